/*
 * Implements the panel interface with Qt's file dialogs. The factory hands out one object bound to
 * a parent widget; its save and open calls build a fresh dialog, configure it and pass it to a
 * shared helper, which runs it modally and turns the outcome into a path or nothing. No dialog
 * state survives from one call to the next.
 */
#include "KelvoUI/qt/keymaps/KeymapDateiPanels.hpp"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

namespace kelvo::ui {

namespace {

std::optional<std::filesystem::path> gewaehlt(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().constFirst().toStdString());
}

class QtPanels final : public KeymapDateiPanels {
public:
    explicit QtPanels(QWidget* parent)
        : parent_(parent) {}

    std::optional<std::filesystem::path> sichernUnter(const std::string& vorschlag) override {
        const QDir ordner(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QFileDialog dialog(parent_, QString(), ordner.filePath(QString::fromStdString(vorschlag)));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter("JSON (*.json)");
        // A name typed without an extension gets this one, so "keys" comes back as "keys.json".
        dialog.setDefaultSuffix("json");
        return gewaehlt(dialog);
    }

    std::optional<std::filesystem::path> oeffnen() override {
        QFileDialog dialog(parent_);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // Foreign shortcut files come with their extension in any case.
        dialog.setNameFilter("*.json *.kys *.KYS *.indk *.INDK");
        return gewaehlt(dialog);
    }

private:
    // Turns null when the widget is destroyed, so a later panel opens without a parent instead of
    // using a dangling pointer.
    QPointer<QWidget> parent_;
};

} // namespace

std::unique_ptr<KeymapDateiPanels> KeymapDateiPanels::standard(QWidget* parent) {
    return std::make_unique<QtPanels>(parent);
}

} // namespace kelvo::ui
