#include "KelvoAssetKit/qt/AssetLibraryView/AssetLibraryDienste.hpp"

#include "KelvoAssetKit/AssetLibrary/AssetLibraryTexte.hpp"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kelvo::assets {

namespace asset_library_dienste {

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

std::filesystem::path pfad(const QString& datei) {
    const QByteArray bytes = datei.toUtf8();
    return std::filesystem::path(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

class QtDienste final : public AssetLibraryDienste {
public:
    explicit QtDienste(Zeiger zeiger)
        : zeiger_(std::move(zeiger)) {}

    std::optional<ImportAuswahl> importDateienWaehlen(QWidget* fenster) override {
        const QStringList dateien = QFileDialog::getOpenFileNames(fenster);
        if (dateien.isEmpty()) return std::nullopt;
        std::vector<std::filesystem::path> pfade;
        for (const QString& datei : dateien)
            pfade.push_back(pfad(datei));
        return ImportAuswahl(std::move(pfade));
    }

    std::optional<std::filesystem::path> exportOrdnerWaehlen(QWidget* fenster,
                                                             const QString& bestaetigen) override {
        QFileDialog dialog(fenster);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        dialog.setOption(QFileDialog::ReadOnly, false);
        dialog.setLabelText(QFileDialog::Accept, bestaetigen);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        const QStringList gewaehlt = dialog.selectedFiles();
        if (gewaehlt.isEmpty()) return std::nullopt;
        return pfad(gewaehlt.front());
    }

    void fehlerZeigen(QWidget* fenster, const QString& titel, const QString& text,
                      const QString& knopf) override {
        QMessageBox box(QMessageBox::Warning, titel, text, QMessageBox::NoButton, fenster);
        box.addButton(knopf, QMessageBox::RejectRole);
        box.exec();
    }

    void imDateimanagerZeigen(const std::filesystem::path& datei) override {
        if (zeiger_) {
            zeiger_({datei});
            return;
        }
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(datei.parent_path().string())));
    }

    void bearbeiten(QWidget* fenster, const Asset& asset, std::shared_ptr<AssetStore>,
                    std::function<void(const Asset&)> gespeichert) override {
        // Until the full editor sheet is available: the asset's name and a save that keeps it as it is.
        QDialog dialog(fenster);
        dialog.setObjectName("assetBrowser.editor");
        auto* spalte = new QVBoxLayout(&dialog);
        spalte->addWidget(new QLabel(qText(asset.name), &dialog));
        auto* knoepfe = new QDialogButtonBox(&dialog);
        knoepfe->addButton(qText(asset_library_texte::text("common.cancel")), QDialogButtonBox::RejectRole);
        knoepfe->addButton(qText(asset_library_texte::text("common.save")), QDialogButtonBox::AcceptRole);
        QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(knoepfe, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        spalte->addWidget(knoepfe);
        if (dialog.exec() == QDialog::Accepted && gespeichert) gespeichert(asset);
    }

private:
    Zeiger zeiger_;
};

} // namespace asset_library_dienste

std::shared_ptr<AssetLibraryDienste> AssetLibraryDienste::standard(Zeiger zeiger) {
    return std::make_shared<asset_library_dienste::QtDienste>(std::move(zeiger));
}

} // namespace kelvo::assets
