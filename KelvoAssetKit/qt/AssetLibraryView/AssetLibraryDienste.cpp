#include "KelvoAssetKit/qt/AssetLibraryView/AssetLibraryDienste.hpp"

#include "KelvoUI/qt/FileManagerReveal.hpp"
#include "KelvoUI/qt/controls/KelvoMeldungsTexte.hpp"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace kelvo::assets {

namespace asset_library_dienste {

std::filesystem::path pfad(const QString& datei) {
    const QByteArray bytes = datei.toUtf8();
    return std::filesystem::path(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

class QtDienste final : public AssetLibraryDienste {
public:
    explicit QtDienste(Zeiger zeiger)
        : zeiger_(std::move(zeiger)) {
        if (!zeiger_)
            zeiger_ = [](const std::vector<std::filesystem::path>& dateien) {
                ui::revealInFileManager(dateien);
            };
    }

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
        ui::KelvoMeldungsTexte::schlicht(box);
        box.addButton(knopf, QMessageBox::RejectRole);
        box.exec();
    }

    void imDateimanagerZeigen(const std::filesystem::path& datei) override { zeiger_({datei}); }

private:
    Zeiger zeiger_;
};

} // namespace asset_library_dienste

std::shared_ptr<AssetLibraryDienste> AssetLibraryDienste::standard(Zeiger zeiger) {
    return std::make_shared<asset_library_dienste::QtDienste>(std::move(zeiger));
}

} // namespace kelvo::assets
