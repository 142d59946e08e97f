#include "KelvoAssetKit/qt/FontPicker/FontImportPanel.hpp"

#include <QFileDialog>
#include <QMimeDatabase>
#include <QStringList>

#include <algorithm>

namespace kelvo::assets {

namespace font_import_panel {
class QtPanel : public FontImportPanel {
public:
    FontImportAuswahl waehle(QWidget* parent) override {
        QFileDialog panel(parent);
        panel.setFileMode(QFileDialog::ExistingFiles);
        panel.setAcceptMode(QFileDialog::AcceptOpen);
        panel.setNameFilter(namensFilter());
        FontImportAuswahl auswahl;
        if (panel.exec() != QDialog::Accepted) return auswahl;
        auswahl.ausgang = FontImportAuswahl::Ausgang::gewaehlt;
        for (const QString& datei : panel.selectedFiles())
            auswahl.dateien.emplace_back(datei.toStdString());
        return auswahl;
    }
};
} // namespace font_import_panel

const QStringList& FontImportPanel::importableTypes() {
    static const QStringList typen = [] {
        const QStringList web{QStringLiteral("font/woff"), QStringLiteral("font/woff2")};
        QStringList liste;
        for (const QMimeType& typ : QMimeDatabase().allMimeTypes()) {
            const QString name = typ.name();
            if ((name.startsWith(QStringLiteral("font/")) ||
                 name.startsWith(QStringLiteral("application/x-font"))) &&
                !web.contains(name))
                liste << name;
        }
        std::sort(liste.begin(), liste.end());
        return liste + web;
    }();
    return typen;
}

QString FontImportPanel::namensFilter() {
    // The generic font type the list begins with also takes resource-fork fonts, which no entry of the
    // MIME database names.
    QStringList muster{QStringLiteral("*.dfont")};
    const QMimeDatabase db;
    for (const QString& name : importableTypes()) {
        const QMimeType typ = db.mimeTypeForName(name);
        QStringList eigene = typ.isValid() ? typ.globPatterns() : QStringList();
        // Without the database's entry the type still offers its own extension.
        if (eigene.isEmpty() && name.startsWith(QStringLiteral("font/")))
            eigene << QStringLiteral("*.") + name.mid(5);
        for (const QString& m : eigene)
            if (!muster.contains(m)) muster << m;
    }
    return muster.join(QLatin1Char(' '));
}

std::unique_ptr<FontImportPanel> FontImportPanel::standard() {
    return std::make_unique<font_import_panel::QtPanel>();
}

} // namespace kelvo::assets
