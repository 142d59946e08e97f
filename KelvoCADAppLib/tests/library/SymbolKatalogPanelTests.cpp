// The catalogue panel on the offscreen platform: choosing, placing and editing symbols through two
// panels of one window, the height field's filter, the switcher's two forms, the pattern and material
// sections with their targets, and its picture in both themes.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCADAppLib/library/BibliothekSektionView.hpp"
#include "KelvoCADAppLib/library/CADKatalogWahl.hpp"
#include "KelvoCADAppLib/library/CADSymbolGrafikVorschau.hpp"
#include "KelvoCADAppLib/library/CADZeilenKnopf.hpp"
#include "KelvoCADAppLib/library/SymbolKatalogPanel.hpp"
#include "KelvoCADAppLib/materials/CADMusterEditorView.hpp"
#include "KelvoCADAppLib/materials/ZellenView.hpp"
#include "KelvoCADAppLib/tests/support/KatalogTestHilfen.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace symbol_katalog_panel_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;
namespace DT = kelvo::ui::DesignTokens;

void weiterLaufen() {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QApplication::processEvents();
}

// Two storeys, one layer; sofas on both storeys and one chair on the first.
struct ZweiGeschosse {
    CADDocument d = CADWerkzeugController::standardDokument();
    UUID sofaOben = UUID::generate();
    UUID sofaUnten = UUID::generate();
    UUID stuhl = UUID::generate();
    UUID wand = UUID::generate();
    ZweiGeschosse() {
        Geschoss oben;
        oben.id = UUID::generate();
        oben.name = "OG";
        oben.hoehenlage = 2800;
        oben.geschosshoehe = 2800;
        d.geschosse.push_back(oben);
        const auto symbol = [&](UUID id, const char* katalog, const UUID& geschoss) {
            CADSymbol s;
            s.id = id;
            s.symbolId = katalog;
            s.geschossId = geschoss;
            s.ebeneId = d.ebenen[0].id;
            d.symbole.push_back(s);
        };
        symbol(sofaUnten, "sofa", d.geschosse[0].id);
        symbol(sofaOben, "sofa", oben.id);
        symbol(stuhl, "chair", d.geschosse[0].id);
        Wand w;
        w.id = wand;
        w.geschossId = d.geschosse[0].id;
        w.ebeneId = d.ebenen[0].id;
        w.achseEnde = {4000, 0};
        d.waende = {w};
    }
};

const CADSymbol* symbolMit(const CADWerkzeugController& c, const UUID& id) {
    for (const auto& s : c.dokument().symbole)
        if (s.id == id) return &s;
    return nullptr;
}

TEST(SymbolKatalogPanel, SektionenUndHoehenText) {
    for (const auto s : {SymbolKatalogPanel::Sektion::symbole, SymbolKatalogPanel::Sektion::muster,
                         SymbolKatalogPanel::Sektion::material, SymbolKatalogPanel::Sektion::bibliothek})
        EXPECT_EQ(SymbolKatalogPanel::sektionAus(SymbolKatalogPanel::rohwert(s)), s);
    EXPECT_FALSE(SymbolKatalogPanel::sektionAus("Symbole"));
    struct Fall {
        const char* text;
        std::optional<double> hoehe;
    };
    for (const Fall& f : {Fall{"125", 125.0}, Fall{"0", std::nullopt}, Fall{"", std::nullopt},
                          Fall{"000", std::nullopt}, Fall{"12.5", 12.5}, Fall{"1e3", std::nullopt},
                          Fall{"-4", std::nullopt}, Fall{"\u0661\u0662", std::nullopt}})
        EXPECT_EQ(SymbolKatalogPanel::hoeheAus(QString::fromUtf8(f.text)), f.hoehe) << f.text;
}

TEST(SymbolKatalogPanel, KlickWaehltInBeidenPanelsDesFensters) {
    ZweiGeschosse haus;
    CADWerkzeugController controller(haus.d);
    auto gewaehlt = std::make_shared<std::string>("chair");
    SymbolKatalogPanel arbeitsbereich(controller, gewaehlt);
    SymbolKatalogPanel dock(controller, gewaehlt);
    arbeitsbereich.resize(700, 500);
    arbeitsbereich.show();
    weiterLaufen();
    EXPECT_TRUE(arbeitsbereich.istMarkiert("chair"));
    // The count follows the placed symbols of all storeys.
    ASSERT_NE(arbeitsbereich.anzahlText("sofa"), nullptr);
    EXPECT_FALSE(arbeitsbereich.anzahlText("sofa")->isHidden());
    EXPECT_EQ(arbeitsbereich.anzahlText("sofa")->text(), werkzeugText("cad.katalog.anzahl", 2));
    EXPECT_TRUE(arbeitsbereich.anzahlText("wc")->isHidden());

    QTest::mouseClick(arbeitsbereich.zeile("sofa"), Qt::LeftButton);
    weiterLaufen();
    EXPECT_EQ(*gewaehlt, "sofa");
    EXPECT_EQ(controller.aktivesWerkzeug(), Werkzeug::symbol);
    for (const SymbolKatalogPanel* p : {&arbeitsbereich, &dock}) {
        EXPECT_TRUE(p->istMarkiert("sofa"));
        EXPECT_FALSE(p->istMarkiert("chair"));
        EXPECT_EQ(p->vorschauGrafik()->symbolId(), "sofa");
        EXPECT_EQ(p->vorschauName()->text(), QStringLiteral("Sofa"));
    }
    EXPECT_EQ(controller.dokument().symbole.size(), 3u) << "a click places nothing";

    // An id of no entry: no row marked, the preview says so.
    CADKatalogWahl::setze(gewaehlt, "gibt-es-nicht");
    weiterLaufen();
    EXPECT_FALSE(dock.istMarkiert("sofa"));
    EXPECT_TRUE(arbeitsbereich.vorschau()->isHidden());
    EXPECT_FALSE(arbeitsbereich.keinSymbolText()->isHidden());
}

TEST(SymbolKatalogPanel, DoppelklickPlatziertImUrsprungUndWaehltAus) {
    CADWerkzeugController controller;
    auto gewaehlt = std::make_shared<std::string>("sofa");
    SymbolKatalogPanel panel(controller, gewaehlt);
    panel.resize(700, 500);
    panel.show();
    weiterLaufen();
    EXPECT_FALSE(panel.formularLeer()->isHidden());
    // A widget's double-click comes after the press and release of its first click.
    QTest::mouseClick(panel.zeile("wc"), Qt::LeftButton);
    QTest::mouseDClick(panel.zeile("wc"), Qt::LeftButton);
    weiterLaufen();
    ASSERT_EQ(controller.dokument().symbole.size(), 1u) << "the double-click's first click places nothing";
    const CADSymbol s = controller.dokument().symbole[0];
    EXPECT_EQ(s.symbolId, "wc");
    EXPECT_EQ(s.einfuegepunkt.x, 0);
    EXPECT_EQ(s.einfuegepunkt.y, 0);
    EXPECT_EQ(controller.auswahl(), CADAuswahl::symbol(s.id));
    EXPECT_EQ(controller.aktivesWerkzeug(), Werkzeug::symbol);
    EXPECT_EQ(*gewaehlt, "wc") << "written by the first click";
    EXPECT_FALSE(panel.formular()->isHidden());
    EXPECT_EQ(panel.eintragWahl()->currentText(), QStringLiteral("WC"));
}

TEST(SymbolKatalogPanel, DoppelklickOhneGeschossLegtNurDasProtokoll) {
    katalogtest::LogMitschnitt log;
    CADDocument d = CADWerkzeugController::standardDokument();
    d.geschosse.clear();
    CADWerkzeugController controller(d);
    SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
    panel.resize(700, 500);
    panel.show();
    weiterLaufen();
    QTest::mouseClick(panel.zeile("sofa"), Qt::LeftButton);
    QTest::mouseDClick(panel.zeile("sofa"), Qt::LeftButton);
    weiterLaufen();
    EXPECT_TRUE(controller.dokument().symbole.empty());
    EXPECT_EQ(controller.aktivesWerkzeug(), Werkzeug::symbol);
    EXPECT_EQ(log.meldungen(), std::vector<std::string>{"error cad_symbol_ohne_geschoss"});
}

TEST(SymbolKatalogPanel, HoehenfeldBehaeltNurZiffernUndUebernimmt) {
    ZweiGeschosse haus;
    CADWerkzeugController controller(haus.d);
    SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
    panel.resize(700, 500);
    panel.show();
    controller.setzeAuswahl(CADAuswahl::symbol(haus.sofaUnten));
    weiterLaufen();
    ASSERT_FALSE(panel.formular()->isHidden());
    QLineEdit* feld = panel.hoeheFeld();
    QTest::keyClicks(feld, QStringLiteral("12a,5"));
    EXPECT_EQ(feld->text(), QStringLiteral("125"));
    // Digits of another script and blanks go too.
    for (const QChar c : QString::fromUtf8("\u0663 -")) {
        QKeyEvent taste(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(feld, &taste);
    }
    EXPECT_EQ(feld->text(), QStringLiteral("125"));
    QTest::mouseClick(panel.uebernehmenKnopf(), Qt::LeftButton);
    weiterLaufen();
    EXPECT_EQ(symbolMit(controller, haus.sofaUnten)->hoehe, 125.0);
    EXPECT_FALSE(symbolMit(controller, haus.sofaOben)->hoehe) << "only the selected one";
    EXPECT_TRUE(feld->text().isEmpty());

    // "0" and Return in the field: back to the catalogue's height.
    feld->setFocus();
    QTest::keyClicks(feld, QStringLiteral("0"));
    QTest::keyClick(feld, Qt::Key_Return);
    weiterLaufen();
    EXPECT_FALSE(symbolMit(controller, haus.sofaUnten)->hoehe);
    EXPECT_TRUE(feld->text().isEmpty());
}

// In the side dock (narrow, at most 360 high) the placed symbol's form keeps its Apply button whole.
TEST(SymbolKatalogPanel, UebernehmenBleibtImSchmalenDockGanz) {
    for (const QSize groesse : {QSize(280, 360), QSize(340, 300), QSize(700, 360)}) {
        SCOPED_TRACE(testing::Message() << groesse.width() << "x" << groesse.height());
        ZweiGeschosse haus;
        CADWerkzeugController controller(haus.d);
        SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
        panel.resize(groesse);
        panel.show();
        controller.setzeAuswahl(CADAuswahl::symbol(haus.sofaUnten));
        weiterLaufen();
        QPushButton* knopf = panel.uebernehmenKnopf();
        ASSERT_TRUE(knopf->isVisible());
        const QRect r(knopf->mapTo(&panel, QPoint(0, 0)), knopf->size());
        EXPECT_TRUE(panel.rect().contains(r)) << r.y() << "+" << r.height() << " in " << panel.height();
        EXPECT_GE(knopf->height(), knopf->minimumSizeHint().height());
        EXPECT_EQ(knopf->visibleRegion().boundingRect(), knopf->rect());
    }
}

TEST(SymbolKatalogPanel, AlleExemplareAendertJedesSofaAllerGeschosse) {
    ZweiGeschosse haus;
    CADWerkzeugController controller(haus.d);
    SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
    panel.resize(700, 500);
    panel.show();
    controller.setzeAuswahl(CADAuswahl::symbol(haus.sofaOben));
    weiterLaufen();
    panel.alleExemplare()->setChecked(true);
    QTest::keyClicks(panel.hoeheFeld(), QStringLiteral("900"));
    QTest::mouseClick(panel.uebernehmenKnopf(), Qt::LeftButton);
    weiterLaufen();
    EXPECT_EQ(symbolMit(controller, haus.sofaOben)->hoehe, 900.0);
    EXPECT_EQ(symbolMit(controller, haus.sofaUnten)->hoehe, 900.0);
    EXPECT_FALSE(symbolMit(controller, haus.stuhl)->hoehe);
    EXPECT_TRUE(panel.alleExemplare()->isChecked()) << "the switch keeps its state";

    // Choosing an entry takes effect at once, for every instance.
    const auto& eintraege = CADSymbolKatalog::eintraege();
    const int armchair = static_cast<int>(
        std::find_if(eintraege.begin(), eintraege.end(), [](const auto& e) { return e.id == "armchair"; }) -
        eintraege.begin());
    panel.eintragWahl()->setCurrentIndex(armchair);
    emit panel.eintragWahl()->activated(armchair);
    weiterLaufen();
    EXPECT_EQ(symbolMit(controller, haus.sofaOben)->symbolId, "armchair");
    EXPECT_EQ(symbolMit(controller, haus.sofaUnten)->symbolId, "armchair");
    EXPECT_EQ(symbolMit(controller, haus.stuhl)->symbolId, "chair");
}

TEST(SymbolKatalogPanel, SchmalerWirtZeigtDasMenue) {
    CADWerkzeugController controller;
    SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
    panel.resize(900, 400);
    panel.show();
    weiterLaufen();
    EXPECT_FALSE(panel.zeigtMenue());
    panel.resize(180, 400);
    weiterLaufen();
    ASSERT_TRUE(panel.zeigtMenue());
    EXPECT_TRUE(panel.segmente()->isHidden());
    EXPECT_EQ(panel.sektionsMenue()->count(), 4);
    emit panel.sektionsMenue()->activated(3);
    weiterLaufen();
    EXPECT_EQ(panel.sektion(), SymbolKatalogPanel::Sektion::bibliothek);
    EXPECT_NE(panel.bibliothek(), nullptr);
}

TEST(SymbolKatalogPanel, MaterialAnfrageOeffnetDieMaterialSektion) {
    ZweiGeschosse haus;
    CADWerkzeugController controller(haus.d);
    SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
    panel.resize(700, 500);
    panel.show();
    weiterLaufen();
    // A request for another field is the inspector's.
    controller.waehleUndFokussiere(CADAuswahl::wand(haus.wand), CADInspektorFeld::wandDicke);
    weiterLaufen();
    EXPECT_EQ(panel.sektion(), SymbolKatalogPanel::Sektion::symbole);
    EXPECT_EQ(controller.inspektorFokus(), CADInspektorFeld::wandDicke);

    controller.waehleUndFokussiere(CADAuswahl::wand(haus.wand), CADInspektorFeld::katalogMaterial);
    weiterLaufen();
    EXPECT_EQ(panel.sektion(), SymbolKatalogPanel::Sektion::material);
    EXPECT_FALSE(controller.inspektorFokus().has_value());
    // A wall is a target of both pickers: no hints.
    EXPECT_TRUE(panel.materialHinweis()->isHidden());
    ASSERT_NE(panel.materialKatalog(), nullptr);
    EXPECT_EQ(panel.materialKatalog()->isVisible(), true);
}

TEST(SymbolKatalogPanel, ZieleHinweiseNeuesMusterUndMaterial) {
    ZweiGeschosse haus;
    CADWerkzeugController controller(haus.d);
    SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
    panel.resize(700, 500);
    panel.show();
    panel.setzeSektion(SymbolKatalogPanel::Sektion::muster);
    weiterLaufen();
    EXPECT_FALSE(panel.musterHinweis()->isHidden()) << "nothing selected";
    controller.setzeAuswahl(CADAuswahl::wand(haus.wand));
    weiterLaufen();
    EXPECT_TRUE(panel.musterHinweis()->isHidden());
    controller.setzeAuswahl(CADAuswahl::symbol(haus.stuhl));
    weiterLaufen();
    EXPECT_FALSE(panel.musterHinweis()->isHidden());

    const auto muster = [&] { return listenzugriff::alle<CADMuster>(controller.dokument().muster); };
    QTest::mouseClick(panel.musterNeuKnopf(), Qt::LeftButton);
    ASSERT_NE(panel.musterEditor(), nullptr);
    EXPECT_EQ(panel.musterEditor()->werkzeug(), CADMusterEditorLogik::Werkzeug::linie);
    QTest::mouseClick(panel.musterEditor()->abbrechenKnopf(), Qt::LeftButton);
    weiterLaufen();
    EXPECT_EQ(panel.musterBlatt(), nullptr);
    EXPECT_TRUE(muster().empty());
    QTest::mouseClick(panel.musterNeuKnopf(), Qt::LeftButton);
    ASSERT_NE(panel.musterEditor(), nullptr);
    // One line drawn in the cell, then done.
    for (const auto& [art, p] : {std::pair{QEvent::MouseButtonPress, QPoint(20, 20)},
                                 std::pair{QEvent::MouseButtonRelease, QPoint(120, 120)}}) {
        QWidget* zelle = panel.musterEditor()->zelle();
        QMouseEvent e(art, QPointF(p), zelle->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      art == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(zelle, &e);
    }
    QTest::mouseClick(panel.musterEditor()->fertigKnopf(), Qt::LeftButton);
    weiterLaufen();
    ASSERT_EQ(muster().size(), 1u);
    EXPECT_EQ(muster()[0].name, "");
    EXPECT_EQ(muster()[0].zellenGroesseMm, 100);
    EXPECT_EQ(muster()[0].elemente.size(), 1u);
    EXPECT_EQ(panel.musterBlatt(), nullptr);

    panel.setzeSektion(SymbolKatalogPanel::Sektion::material);
    weiterLaufen();
    const auto vorher = controller.dokument().materialien.size();
    QTest::mouseClick(panel.materialNeuKnopf(), Qt::LeftButton);
    QTest::mouseClick(panel.materialNeuKnopf(), Qt::LeftButton);
    weiterLaufen();
    const auto materialien = listenzugriff::alle<CADMaterial>(controller.dokument().materialien);
    ASSERT_EQ(materialien.size(), vorher + 2);
    const CADMaterial& m = materialien.back();
    EXPECT_EQ(m.name, werkzeugText("cad.material.standardName").toStdString());
    EXPECT_EQ(m.name, materialien[materialien.size() - 2].name);
    EXPECT_NE(m.id, materialien[materialien.size() - 2].id);
    EXPECT_EQ(m.farbe, (CADFarbe{0.8, 0.8, 0.8}));
    EXPECT_EQ(m.musterArt, CADMaterial::MusterArt::ohne);
    EXPECT_EQ(m.skalierung, 500);
    EXPECT_EQ(m.richtungGrad, 0);
}

TEST(SymbolKatalogPanelBild, BeideThemen) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-katalog"));
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        ZweiGeschosse haus;
        CADWerkzeugController controller(haus.d);
        SymbolKatalogPanel panel(controller, std::make_shared<std::string>("sofa"));
        panel.resize(680, 460);
        controller.setzeAuswahl(CADAuswahl::symbol(haus.sofaUnten));
        const QImage bild =
            kelvo::ui::test::themenBild(panel, ordner, QStringLiteral("katalog-panel"), *thema);
        ASSERT_EQ(bild.size(), QSize(680, 460));
        EXPECT_FALSE(panel.zeigtMenue());
        // The preview draws the sofa in the secondary text colour.
        auto* grafik = panel.vorschauGrafik();
        ASSERT_TRUE(grafik->isVisible());
        const QRect r(grafik->mapTo(&panel, QPoint(0, 0)), grafik->size());
        const QColor strich = kelvo::ui::qColor(DT::Color::textSecondary(*thema));
        int treffer = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c(bild.pixel(x, y));
                if (std::abs(c.red() - strich.red()) < 40 && std::abs(c.green() - strich.green()) < 40 &&
                    std::abs(c.blue() - strich.blue()) < 40 && c != QColor(bild.pixel(r.left(), r.top())))
                    ++treffer;
            }
        EXPECT_GT(treffer, 40);
        // The marked row's icon in the accent colour, the form of the selected sofa below the preview.
        EXPECT_TRUE(panel.istMarkiert("sofa"));
        EXPECT_TRUE(panel.formular()->isVisible());
        EXPECT_GT(panel.formular()->mapTo(&panel, QPoint(0, 0)).y(), r.bottom());
    }
}

} // namespace symbol_katalog_panel_tests
