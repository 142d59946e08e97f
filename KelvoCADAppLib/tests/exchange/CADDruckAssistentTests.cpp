// The 3D-print assistant: the opening state, fit per printer, thin walls, the mesh section with typed
// heights, one check per change, the exports through the window state's handler judged by admesh and
// unzip, and pictures in both themes.
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"
#include "KelvoCADAppLib/tests/support/DreiDTestHaus.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include "KelvoCADAppLib/exchange/CADDruckAssistentView.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <set>

namespace druck_assistent_tests {

using namespace kelvo::app;
using namespace kelvo::app::test;
using kelvo::cad::CADDruckExportFormat;
using kelvo::cad::CADDruckPreset;
namespace fs = std::filesystem;
namespace DT = kelvo::ui::DesignTokens;
using Anfrage = std::pair<CADDruckExportFormat, CADDruckPreset>;

// Builds small documents by hand, shows them in the print assistant and compares what the sheet
// displays with figures worked out beforehand. The document lives in a tool controller; the sheet
// reads it there, and the tests act on the sheet through its combo boxes, height field and
// buttons. Changes made on the controller reach the sheet through the event loop, so those tests
// let events run before they look. Export clicks end in a callback, which is either recorded or
// passed to a real window. The body made here takes the ids of the first storey and first level,
// so the document must have at least one of both.
kelvo::cad::CADKoerper quader(const kelvo::cad::CADDocument& d, double b, double t, double h) {
    auto k = kelvo::cad::CADKoerper::vorlage(kelvo::cad::CADKoerper::Art::quader, d.geschosse.front().id,
                                             d.ebenen.front().id, "Block", {0, 0, 0});
    k.breite = b;
    k.tiefe = t;
    k.hoehe = h;
    return k;
}

// A 20 mm cube standing on z = 0, as an imported mesh.
kelvo::cad::CADMeshReferenz wuerfelReferenz() {
    kelvo::cad::CADMeshReferenz r(kelvo::UUID::generate(), "Würfel.stl", "wuerfel.stl", {}, {}, std::nullopt,
                                  std::nullopt, std::nullopt, std::nullopt);
    const double k = 20;
    // Corner index = x + 2y + 4z, with 0 or 1 for each axis: index 5 is {k, 0, k}. The side table
    // below relies on this numbering.
    const double e[8][3] = {{0, 0, 0}, {k, 0, 0}, {0, k, 0}, {k, k, 0},
                            {0, 0, k}, {k, 0, k}, {0, k, k}, {k, k, k}};
    // Corners run counter-clockwise seen from outside, so the cross product of two edges points
    // outwards. For {0, 2, 3, 1} it is (0, 0, -400), straight down. Reordering a row would turn
    // that side inside out.
    const int seiten[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                              {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    // The indices 0, 1, 2 and 0, 2, 3 split each square into two triangles along its 0-2 diagonal.
    // That gives 12 triangles, 36 corners and 108 position values.
    for (const auto& s : seiten)
        for (int t : {0, 1, 2, 0, 2, 3})
            for (int i = 0; i < 3; ++i) {
                r.positionen.push_back(e[s[t]][i]);
                // The normals are only zero placeholders that keep the array as long as the
                // positions; the real direction is in the winding alone.
                r.normalen.push_back(0);
            }
    return r;
}

// One opened sheet with its window and controller, plus a record of the exports it asks for.
struct Host {
    QWidget fenster;
    std::shared_ptr<kelvo::cad::CADWerkzeugController> controller;
    std::vector<Anfrage> anfragen;
    // The window is the sheet's parent and may delete it too; QPointer turns null when the sheet
    // goes, so the destructor cannot delete it twice.
    QPointer<CADDruckAssistentView> blatt;
    explicit Host(kelvo::cad::CADDocument d = kelvo::cad::CADWerkzeugController::standardDokument()) {
        controller = std::make_shared<kelvo::cad::CADWerkzeugController>(std::move(d));
        fenster.resize(900, 700);
        fenster.show();
        // The callback only notes format and preset in order of arrival, so no file is written. It
        // captures this Host, which must therefore outlive the sheet.
        blatt = new CADDruckAssistentView(
            *controller, [this](CADDruckExportFormat f, CADDruckPreset p) { anfragen.emplace_back(f, p); },
            &fenster);
        blatt->open();
    }
    // Members die in reverse order, so the window would otherwise take its child down after the
    // controller and the request list are gone. Deleting the sheet here ends it while both still
    // exist.
    ~Host() {
        delete blatt.data();
        QCoreApplication::processEvents();
    }
    // Lets the controller bridge deliver its change.
    void warten() {
        QCoreApplication::processEvents();
        // The second round picks up work that was queued while the first was being handled.
        QCoreApplication::processEvents();
    }
    // Collects the texts of all labels below the widget that carry this object name. The name
    // tells the kind of row, so an empty result means there is no row of that kind.
    std::vector<QString> texte(QWidget* zeilen, const char* name) {
        std::vector<QString> t;
        for (auto* l : zeilen->findChildren<QLabel*>(QString::fromLatin1(name)))
            t.push_back(l->text());
        return t;
    }
    // findData returns -1 for an unknown id, which would clear the choice. Choosing the printer
    // already selected emits no index change.
    void druckerWaehlen(const char* id) {
        blatt->druckerWahl()->setCurrentIndex(blatt->druckerWahl()->findData(QString::fromLatin1(id)));
    }
};

TEST(CADDruckAssistent, BeimOeffnen) {
    Host h;
    EXPECT_EQ(h.blatt->drucker().id, "standard");
    EXPECT_EQ(h.blatt->druckerWahl()->count(), 3);
    EXPECT_EQ(h.blatt->bauraumText()->text(), QStringLiteral("220.0 × 220.0 × 250.0 mm"));
    EXPECT_EQ(h.blatt->preset(), CADDruckPreset::standard);
    EXPECT_EQ(h.blatt->hoehenFeld()->text(), QStringLiteral("0"));
    EXPECT_EQ(h.blatt->referenzWahl()->currentIndex(), -1);
    EXPECT_FALSE(h.blatt->schnittKnopf()->isEnabled());
    // isVisibleTo asks whether the label would show if the sheet does, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(h.blatt->schnittLeerHinweis()->isVisibleTo(h.blatt));
    // An empty model fits and is clear of hints; without mesh references there is no section block.
    EXPECT_EQ(h.blatt->passtText()->objectName(), QStringLiteral("cad.druck.passt"));
    EXPECT_EQ(h.texte(h.blatt->wandZeilen(), "cad.druck.wandstaerke.ok").size(), 1u);
    EXPECT_EQ(h.texte(h.blatt->overhangZeilen(), "cad.druck.overhang.ok").size(), 1u);
    EXPECT_FALSE(h.blatt->schnittBlock()->isVisibleTo(h.blatt));
    const auto* skalierung =
        h.blatt->findChild<kelvo::ui::KelvoThemaText*>(QStringLiteral("cad.druck.skalierung.hinweis"));
    ASSERT_TRUE(skalierung);
    EXPECT_EQ(skalierung->rolle(), kelvo::ui::KelvoThemaText::Rolle::textTertiary);
    // The mesh arrives after the sheet was opened, so this also shows that an open sheet follows
    // the document.
    h.controller->meshReferenzEinlesen(wuerfelReferenz());
    h.warten();
    EXPECT_TRUE(h.blatt->schnittBlock()->isVisibleTo(h.blatt)) << "a mesh reference adds the section block";
    // The column with its 24-point padding is 560 wide, so each block is 512 wide inside it.
    QCoreApplication::processEvents();
    const auto* rolle = h.blatt->findChild<QScrollArea*>();
    ASSERT_TRUE(rolle);
    EXPECT_EQ(rolle->widget()->width(), CADDruckAssistentView::spalte);
    EXPECT_EQ(h.blatt->schnittBlock()->width(), CADDruckAssistentView::spalte - 2 * 24);
    // The scroll bar stands beside the column and takes nothing from its width.
    EXPECT_EQ(h.blatt->width(), CADDruckAssistentView::spalte + rolle->verticalScrollBar()->width());
    EXPECT_EQ(h.blatt->referenzWahl()->count(), 1);
    EXPECT_EQ(h.blatt->referenzWahl()->currentIndex(), -1) << "nothing is chosen for the user";
    QTest::keyClick(h.blatt, Qt::Key_Escape);
    EXPECT_FALSE(h.blatt->isVisible());
}

TEST(CADDruckAssistent, PassformJeDrucker) {
    // The text gives the excess per axis, and 0.0 where the axis fits. On the 220 × 220 × 250
    // printer, a width of 230 is 10 too much. The third body fills that volume exactly and still
    // fits, so the limit is inclusive. The last case puts the "mini" limit at 180 on each axis:
    // 200, 190 and 260 exceed it by 20, 10 and 80.
    const struct {
        double b, t, hoehe;
        const char* drucker;
        std::optional<QString> ueberschuss; // none: fits
    } faelle[] = {{230, 100, 50, "standard", QStringLiteral("10.0 × 0.0 × 0.0")},
                  {230, 100, 50, "gross", std::nullopt},
                  {220, 220, 250, "standard", std::nullopt},
                  {200, 190, 260, "mini", QStringLiteral("20.0 × 10.0 × 80.0")}};
    for (const auto& fall : faelle) {
        auto d = kelvo::cad::CADWerkzeugController::standardDokument();
        d.koerper.push_back(quader(d, fall.b, fall.t, fall.hoehe));
        // A new Host per case starts again from the standard printer, so no choice carries over
        // from the case before.
        Host h(d);
        h.druckerWaehlen(fall.drucker);
        EXPECT_EQ(h.blatt->drucker().id, fall.drucker);
        if (fall.ueberschuss) {
            EXPECT_FALSE(h.blatt->ergebnis().passt);
            EXPECT_EQ(h.blatt->passtText()->objectName(), QStringLiteral("cad.druck.passtNicht"));
            // The expected text comes from the same text table the app uses, so rewording an entry
            // does not break the test; a wrong key or number does.
            EXPECT_EQ(h.blatt->passtText()->text(),
                      inspektorText("cad.druck.passtNicht", fall.ueberschuss->toStdString()));
        } else {
            EXPECT_TRUE(h.blatt->ergebnis().passt) << fall.b << " " << fall.drucker;
            EXPECT_EQ(h.blatt->passtText()->text(), inspektorText("cad.druck.passt"));
        }
    }
}

TEST(CADDruckAssistent, DuenneWandEineZeile) {
    // The standard printer asks for 0.8: the wall of 0.5 gets a row, the one of exactly 0.8 does
    // not. "gross" asks for 1.0, so there both walls are listed.
    auto d = kelvo::cad::CADWerkzeugController::standardDokument();
    auto duenn = dreiDtest::wand(d, {0, 0}, {100, 0});
    duenn.dicke = 0.5;
    auto genug = dreiDtest::wand(d, {0, 50}, {100, 50});
    genug.dicke = 0.8;
    d.waende.push_back(duenn);
    d.waende.push_back(genug);
    Host h(d);
    // A wall has no name in the hint; it is called "Wand " plus the first 8 characters of its id,
    // 5 + 8 = 13 characters.
    const std::string teil = "Wand " + duenn.id.uuidString().substr(0, 8);
    ASSERT_EQ(teil.size(), 13u);
    // The eight characters must be hex digits with no lower-case letters.
    EXPECT_TRUE(std::all_of(teil.begin() + 5, teil.end(), [](char c) {
        return std::isxdigit(c) && !std::islower(c);
    })) << teil;
    // Comparing the whole list also proves that the thicker wall adds no row.
    EXPECT_EQ(h.texte(h.blatt->wandZeilen(), "cad.druck.hinweis.wandstaerke"),
              std::vector<QString>{inspektorText("cad.druck.hinweis.wandstaerke", teil, std::string("0.5"),
                                                 std::string("0.8"))});
    EXPECT_TRUE(h.texte(h.blatt->wandZeilen(), "cad.druck.wandstaerke.ok").empty());
    h.druckerWaehlen("gross");
    // The rows follow the order of the walls in the document, and each names the limit of the
    // printer now chosen.
    EXPECT_EQ(
        h.texte(h.blatt->wandZeilen(), "cad.druck.hinweis.wandstaerke"),
        (std::vector<QString>{
            inspektorText("cad.druck.hinweis.wandstaerke", teil, std::string("0.5"), std::string("1.0")),
            inspektorText("cad.druck.hinweis.wandstaerke", "Wand " + genug.id.uuidString().substr(0, 8),
                          std::string("0.8"), std::string("1.0"))}));
}

// A face pointing straight down above the plate gives its mesh one overhang row; the cube standing
// on the plate gives none.
TEST(CADDruckAssistent, UeberhangEineZeileJeMesh) {
    auto d = kelvo::cad::CADWerkzeugController::standardDokument();
    // The cube's underside points straight down as well, but lies at z = 0. It shows that
    // direction alone does not make an overhang.
    d.meshReferenzen.push_back(wuerfelReferenz());
    kelvo::cad::CADMeshReferenz dach(kelvo::UUID::generate(), "Dach", "", {}, {}, std::nullopt, std::nullopt,
                                     std::nullopt, std::nullopt);
    // Clockwise seen from above: the normal points down.
    dach.positionen = {0, 0, 30, 0, 20, 30, 20, 0, 30};
    dach.normalen = {0, 0, -1, 0, 0, -1, 0, 0, -1};
    d.meshReferenzen.push_back(dach);
    Host h(d);
    EXPECT_EQ(h.texte(h.blatt->overhangZeilen(), "cad.druck.hinweis.overhang"),
              std::vector<QString>{inspektorText("cad.druck.hinweis.overhang", std::string("Dach"),
                                                 std::string("90"), std::string("45"))});
    EXPECT_TRUE(h.texte(h.blatt->overhangZeilen(), "cad.druck.overhang.ok").empty());
}

// The typed height: comma or point, nothing for what is not a plain finite number, and the note when
// the cut misses the mesh.
TEST(CADDruckAssistent, SchnittHoehen) {
    Host h;
    const auto referenz = h.controller->meshReferenzEinlesen(wuerfelReferenz());
    h.controller->aktiveEbeneId.setze(h.controller->dokument().ebenen.front().id);
    h.warten();
    // The section button is clicked before a reference is chosen; QPushButton::click() does
    // nothing while a button is disabled.
    h.blatt->schnittKnopf()->click();
    EXPECT_TRUE(h.controller->dokument().polylinien.flach().empty()) << "no reference chosen: nothing";
    // From "nothing chosen" (-1) the down key moves to the first entry, which also enables the
    // button.
    QTest::keyClick(h.blatt->referenzWahl(), Qt::Key_Down);
    ASSERT_EQ(h.blatt->referenzWahl()->currentIndex(), 0);
    ASSERT_TRUE(h.blatt->schnittKnopf()->isEnabled());

    // "inf", "nan", "0x10" and a leading blank would pass a lenient parser such as strtod, and
    // "1,2,3" has one separator too many.
    for (const char* text : {"abc", "inf", "nan", " 12.5", "12.5 ", "0x10", "", "1,2,3"}) {
        // The document is copied whole and the undo steps are counted apart, so a step that
        // changes nothing would be noticed too.
        const auto vorher = h.controller->dokument();
        const int schritte = h.controller->anzahlUndoSchritte();
        h.blatt->hoehenFeld()->setText(QString::fromLatin1(text));
        h.blatt->schnittKnopf()->click();
        EXPECT_EQ(h.controller->dokument(), vorher) << '"' << text << '"';
        EXPECT_EQ(h.controller->anzahlUndoSchritte(), schritte) << text;
        // The note is kept for a valid height that misses the mesh; unreadable input does not
        // bring it up.
        EXPECT_FALSE(h.blatt->schnittLeerHinweis()->isVisibleTo(h.blatt)) << text;
    }

    const int schritte = h.controller->anzahlUndoSchritte();
    h.blatt->hoehenFeld()->setText(QStringLiteral("12,5"));
    h.blatt->schnittKnopf()->click();
    const auto linien = h.controller->dokument().polylinien.flach();
    // At 12.5 the cut crosses two triangles on each of the four sides. The eight pieces must be
    // joined into a single closed outline.
    ASSERT_EQ(linien.size(), 1u);
    // 12.5 is exact in binary, so comparing for equality is sound here.
    EXPECT_EQ(linien[0].z, 12.5);
    EXPECT_TRUE(linien[0].geschlossen);
    EXPECT_EQ(h.controller->anzahlUndoSchritte(), schritte + 1) << "one undo step";
    EXPECT_FALSE(h.blatt->schnittLeerHinweis()->isVisibleTo(h.blatt));

    h.blatt->hoehenFeld()->setText(QStringLiteral("99"));
    h.blatt->schnittKnopf()->click();
    EXPECT_TRUE(h.blatt->schnittLeerHinweis()->isVisibleTo(h.blatt)) << "above the mesh";
    // The note in the caption font, in the platform's orange of the theme in force.
    EXPECT_EQ(h.blatt->schnittLeerHinweis()->font(), kelvo::ui::kelvoFont(DT::Typography::caption));
    // Dark comes twice so that the way back is covered too: a colour set only once would stay at
    // the light theme's orange.
    for (const DT::Theme* thema : {&DT::Themes::dark(), &DT::Themes::light(), &DT::Themes::dark()}) {
        kelvo::ui::setKelvoTheme(h.blatt, *thema);
        EXPECT_EQ(h.blatt->schnittLeerHinweis()->palette().color(QPalette::WindowText),
                  kelvo::ui::qColor(kelvo::ui::PlattformFarben::fuer(*thema).orange))
            << thema->name;
    }
    h.blatt->hoehenFeld()->setText(QStringLiteral("5"));
    h.blatt->schnittKnopf()->click();
    // Two lines in total: those at 12.5 and 5. The miss at 99 added none.
    EXPECT_EQ(h.controller->dokument().polylinien.flach().size(), 2u);
    EXPECT_TRUE(h.blatt->schnittLeerHinweis()->isVisibleTo(h.blatt)) << "the note stays";
    EXPECT_TRUE(h.blatt->isVisible()) << "a section keeps the sheet";
    (void)referenz;
}

// The check runs once per change of document, printer or preset; other publications redraw nothing.
TEST(CADDruckAssistent, EinePruefungJeAenderung) {
    auto d = kelvo::cad::CADWerkzeugController::standardDokument();
    d.koerper.push_back(quader(d, 50, 50, 50));
    Host h(d);
    // The count is taken after opening, so the test does not depend on how many checks opening
    // itself needs.
    const int anfang = h.blatt->analysen();
    // The active tool is published by the controller too, but is not part of the document. The
    // repaint requested next must not start a check either.
    h.controller->aktivesWerkzeug.setze(kelvo::cad::Werkzeug::wand);
    h.warten();
    h.blatt->update();
    h.warten();
    EXPECT_EQ(h.blatt->analysen(), anfang) << "no document change";
    h.druckerWaehlen("mini");
    // No events are processed in between: a choice in the sheet runs its check at once, while the
    // new body further down comes through the controller and needs warten().
    EXPECT_EQ(h.blatt->analysen(), anfang + 1);
    h.blatt->presetWahl()->setCurrentIndex(
        h.blatt->presetWahl()->findData(static_cast<int>(CADDruckPreset::fein)));
    EXPECT_EQ(h.blatt->preset(), CADDruckPreset::fein);
    EXPECT_EQ(h.blatt->analysen(), anfang + 2);
    h.controller->koerperAnlegen(quader(h.controller->dokument(), 300, 10, 10));
    h.warten();
    EXPECT_EQ(h.blatt->analysen(), anfang + 3);
    EXPECT_FALSE(h.blatt->ergebnis().passt) << "the new body is part of the check";

    // The export buttons hand over their format and the chosen preset.
    for (const char* k : {"cad.druck.export.stl", "cad.druck.export.3mf", "cad.druck.export.obj"})
        h.blatt->findChild<QPushButton*>(QString::fromLatin1(k))->click();
    // Requests are compared in click order; the full list also shows that nothing was requested
    // earlier in the test.
    EXPECT_EQ(h.anfragen, (std::vector<Anfrage>{{CADDruckExportFormat::stl, CADDruckPreset::fein},
                                                {CADDruckExportFormat::dreimf, CADDruckPreset::fein},
                                                {CADDruckExportFormat::obj, CADDruckPreset::fein}}));
}

// Through the window state's handler: the STL passes admesh, the 3MF package holds its model part.
TEST(CADDruckAssistent, ExportUeberDenHandler) {
    if (!kelvo::testwerkzeuge::programmVorhanden("admesh")) KELVO_WERKZEUG_FEHLT("admesh missing");
    if (!kelvo::testwerkzeuge::programmVorhanden("unzip")) KELVO_WERKZEUG_FEHLT("unzip missing");
    Fenster f;
    auto& controller = *f->aktiv()->ablage().controller();
    controller.koerperAnlegen(quader(controller.dokument(), 40, 30, 20));
    std::optional<fs::path> ziel;
    // The lambda reads ziel when the handler asks for a destination, so ziel must be set before
    // each click.
    f->fragen().druckZielFragen = [&](const std::string&) { return ziel; };
    // Declared after the window, the sheet is destroyed first, while the controller it refers to
    // still exists. It is never shown; its buttons work all the same.
    CADDruckAssistentView blatt(
        controller,
        [&](CADDruckExportFormat format, CADDruckPreset preset) { f->exportiereDruckformat(format, preset); },
        nullptr);
    ziel = f.ordner.pfad / "teil.stl";
    blatt.findChild<QPushButton*>(QStringLiteral("cad.druck.export.stl"))->click();
    ASSERT_TRUE(fs::exists(*ziel));
    // The shell appends admesh's exit status to its output as text, and 2>&1 adds its error
    // messages, so one string holds everything to check.
    const auto admesh =
        kelvo::testwerkzeuge::befehlsAusgabe("admesh '" + ziel->string() + "' 2>&1; echo rc=$?");
    EXPECT_NE(admesh.find("rc=0"), std::string::npos) << admesh;
    // The status alone would not show that a mesh was read; the facet line of the report does.
    EXPECT_NE(admesh.find("Number of facets"), std::string::npos) << admesh;
    ziel = f.ordner.pfad / "teil.3mf";
    blatt.findChild<QPushButton*>(QStringLiteral("cad.druck.export.3mf"))->click();
    const auto liste = kelvo::testwerkzeuge::befehlsAusgabe("unzip -l '" + ziel->string() + "' 2>&1");
    // This is the usual place of the model part in a 3MF package.
    EXPECT_NE(liste.find("3D/3dmodel.model"), std::string::npos) << liste;
    EXPECT_TRUE(f.gefragt->fehler.empty());
}

TEST(CADDruckAssistent, BilderInBeidenThemen) {
    const QDir ablage(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-sheets"));
    // Brings up several states in one picture: a wall of 0.5 against the limit of 0.8, a body 230
    // wide on a 220 plate, and a mesh reference for the section block.
    auto hinweise = kelvo::cad::CADWerkzeugController::standardDokument();
    auto duenn = dreiDtest::wand(hinweise, {0, 0}, {120, 0});
    duenn.dicke = 0.5;
    duenn.hoehe = 40;
    hinweise.waende.push_back(duenn);
    hinweise.koerper.push_back(quader(hinweise, 230, 100, 50));
    hinweise.meshReferenzen.push_back(wuerfelReferenz());
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        for (const auto& [name, dokument] :
             {std::pair{"print-clear", kelvo::cad::CADWerkzeugController::standardDokument()},
              std::pair{"print-hints", hinweise}}) {
            kelvo::cad::CADWerkzeugController controller(dokument);
            // The export callback stays empty because no button is pressed here.
            CADDruckAssistentView blatt(controller, {}, nullptr);
            const QImage b = kelvo::ui::test::themenBild(blatt, ablage, QString::fromLatin1(name), *thema);
            EXPECT_GE(b.width(), CADDruckAssistentView::spalte);
            std::set<QRgb> farben;
            // Every third pixel in both directions is enough to tell a drawn sheet from a blank or
            // nearly uniform one.
            for (int y = 0; y < b.height(); y += 3)
                for (int x = 0; x < b.width(); x += 3)
                    farben.insert(b.pixel(x, y));
            EXPECT_GT(farben.size(), 10u) << name;
            // The platform's orange of the theme is drawn where the model does not fit.
            bool orange = false;
            const QColor warnung = kelvo::ui::qColor(kelvo::ui::PlattformFarben::fuer(*thema).orange);
            for (int y = 0; y < b.height() && !orange; ++y)
                for (int x = 0; x < b.width() && !orange; ++x)
                    orange = b.pixelColor(x, y) == warnung;
            // Holds in both directions: the picture without hints must not contain a single pixel
            // of this orange. The match is exact, so blended edge pixels do not count.
            EXPECT_EQ(orange, std::string(name) == "print-hints") << name;
            // The all-clear marks are in the platform's green of the theme.
            bool gruen = false;
            const QColor gruenTon = kelvo::ui::qColor(kelvo::ui::PlattformFarben::fuer(*thema).gruen);
            for (int y = 0; y < b.height() && !gruen; ++y)
                for (int x = 0; x < b.width() && !gruen; ++x)
                    gruen = b.pixelColor(x, y) == gruenTon;
            // Green is expected in the picture with hints as well: the cube stands on the plate
            // and adds no overhang row.
            EXPECT_TRUE(gruen) << name;
        }
    }
}

} // namespace druck_assistent_tests
