#include "KelvoAssetKit/qt/FontPicker/FontImportPanel.hpp"

#include <QFileDialog>
#include <QStringList>

namespace kelvo::assets {

namespace font_import_panel {
class QtPanel : public FontImportPanel {
public:
    FontImportAuswahl waehle(QWidget* parent) override {
        QFileDialog panel(parent);
        panel.setFileMode(QFileDialog::ExistingFiles);
        panel.setAcceptMode(QFileDialog::AcceptOpen);
        panel.setMimeTypeFilters({QStringLiteral("font/ttf"), QStringLiteral("font/otf"),
                                  QStringLiteral("font/collection"),
                                  QStringLiteral("application/x-font-type1"), QStringLiteral("font/woff"),
                                  QStringLiteral("font/woff2")});
        FontImportAuswahl auswahl;
        if (panel.exec() != QDialog::Accepted) return auswahl;
        auswahl.ausgang = FontImportAuswahl::Ausgang::gewaehlt;
        for (const QString& datei : panel.selectedFiles())
            auswahl.dateien.emplace_back(datei.toStdString());
        return auswahl;
    }
};
} // namespace font_import_panel

std::unique_ptr<FontImportPanel> FontImportPanel::standard() {
    return std::make_unique<font_import_panel::QtPanel>();
}

} // namespace kelvo::assets
