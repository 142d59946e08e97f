/*
 * Implements the file dialog interface with Qt's own widgets. Each call builds its dialog on the
 * stack, blocks until it is closed and returns the choice as a standard path, so no dialog state
 * lasts between calls. Callers get the implementation only through standard().
 */
#include "KelvoUI/qt/shell/WorkspaceDateiDialoge.hpp"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspaceDatei.hpp"

namespace kelvo::ui {

namespace {

QString qt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString endung() {
    return qt(std::string(KelvoWorkspaceDatei::dateiendung));
}

std::optional<std::filesystem::path> gewaehlt(QFileDialog& dialog) {
    // Cancelling and accepting without a file look the same to the caller.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().constFirst().toStdString());
}

class QtDialoge final : public WorkspaceDateiDialoge {
public:
    explicit QtDialoge(QWidget* parent)
        : parent_(parent) {}

    std::optional<std::filesystem::path> sichernUnter(const std::string& vorschlag) override {
        const QDir ordner(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QFileDialog dialog(parent_, QString(), ordner.filePath(qt(vorschlag)));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter("*." + endung());
        // The suffix is added when the typed name has none; it is given without the dot that the
        // filter needs.
        dialog.setDefaultSuffix(endung());
        return gewaehlt(dialog);
    }

    std::optional<std::filesystem::path> oeffnen() override {
        QFileDialog dialog(parent_);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter("*." + endung() + " *.json");
        return gewaehlt(dialog);
    }

    void hinweis(const std::string& text) override {
        QMessageBox box(parent_);
        box.setIcon(QMessageBox::Warning);
        box.setTextFormat(Qt::PlainText);
        // Window modality blocks only the parent's window, so without a parent the whole
        // application is blocked instead.
        box.setWindowModality(parent_ ? Qt::WindowModal : Qt::ApplicationModal);
        box.setText(qt(text));
        auto* ok = box.addButton(qt(L10n::resolve("common.ok")), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        // Escape and closing the box count as this button.
        box.setEscapeButton(ok);
        box.exec();
    }

private:
    // Becomes null when the widget is destroyed, so later dialogs open without a parent rather
    // than on a dangling pointer.
    QPointer<QWidget> parent_;
};

} // namespace

std::unique_ptr<WorkspaceDateiDialoge> WorkspaceDateiDialoge::standard(QWidget* parent) {
    return std::make_unique<QtDialoge>(parent);
}

} // namespace kelvo::ui
