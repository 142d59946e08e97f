// The stock-library section and the brand-kit palette in a host that has shown no other view of the kit
// and registered none of its texts: each finds its own texts. This program's set-up registers no bundle
// of the kit; each test runs in a process of its own.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

#include <fstream>

#include "KelvoAssetKit/grundbestand/GrundbestandBibliothek.hpp"
#include "KelvoAssetKit/qt/Brandkit/BrandkitPaletteView.hpp"
#include "KelvoAssetKit/qt/GrundbestandSection/GrundbestandSection.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

using namespace kelvo;
using namespace kelvo::assets;

namespace {

bool kitTexteSchonDa() {
    return ui::L10n::string("grundbestand.title") != "grundbestand.title";
}

// Every visible text, accessible name and description and tooltip under the widget.
QStringList texte(QWidget& wurzel) {
    QStringList alle;
    QList<QWidget*> widgets = wurzel.findChildren<QWidget*>();
    widgets.prepend(&wurzel);
    for (QWidget* w : widgets) {
        alle << w->accessibleName() << w->accessibleDescription() << w->toolTip();
        if (auto* label = qobject_cast<QLabel*>(w)) alle << label->text();
        if (auto* knopf = qobject_cast<QAbstractButton*>(w)) alle << knopf->text();
    }
    alle.removeAll(QString());
    return alle;
}

} // namespace

TEST(StockSectionOhneBundle, ShowsItsTextsNotTheirKeys) {
    if (kitTexteSchonDa()) GTEST_SKIP() << "an earlier test of this process registered the kit's texts";
    testwerkzeuge::TempOrdner ordner{"kelvo-stock-ohne-bundle"};
    const auto bundle = ordner.path / "Test.bundle";
    std::filesystem::create_directories(bundle / "Grundbestand");
    const std::vector<std::string> kennungen{"wand-a"};
    std::ofstream(bundle / "Grundbestand" / "index.json")
        << R"({"version": 1, "auswahlStand": "t", "erwarteteAnzahl": 1, "gutKennungenSHA256": [")"
        << GrundbestandBibliothek::pruefsumme(kennungen).front() << R"("],
          "kategorien": [{"slug": "waende", "name": "Wände", "anzahl": 1}],
          "elemente": [{"kennung": "wand-a", "kategorie": "waende", "kategorieName": "Wände",
                        "namen": {"de": "Wand A"}, "schlagworte": {}}]})";
    GrundbestandBibliothek bibliothek(ui::ResourceBundle::open(bundle), ordner.path / "zustand.json",
                                      nullptr);
    GrundbestandSection section(QString(), bibliothek);
    section.resize(300, 320);
    section.show();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();

    const QStringList alle = texte(section);
    EXPECT_TRUE(alle.contains(QStringLiteral("Categories"))) << alle.join(" | ").toStdString();
    for (const QString& t : alle) {
        EXPECT_FALSE(t.startsWith(QStringLiteral("grundbestand."))) << t.toStdString();
        EXPECT_FALSE(t.startsWith(QStringLiteral("assetLibrary."))) << t.toStdString();
    }
}

TEST(BrandkitPaletteOhneBundle, ShowsItsTextsNotTheirKeys) {
    if (kitTexteSchonDa()) GTEST_SKIP() << "an earlier test of this process registered the kit's texts";
    BrandkitPaletteView keine({}, {});
    keine.show();
    QApplication::processEvents();
    const QStringList alle = texte(keine);
    EXPECT_TRUE(alle.contains(QStringLiteral("No brand kits yet"))) << alle.join(" | ").toStdString();
    for (const QString& t : alle)
        EXPECT_FALSE(t.startsWith(QStringLiteral("asset.brandkit."))) << t.toStdString();
}
