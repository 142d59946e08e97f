// The element inspectors on the offscreen platform, in German: dispatch and empty state, summary and
// context target, the focus wish, the field controls, the wall inspector and its wall-type section.
#include <gtest/gtest.h>

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADWandGeometrie.hpp"
#include "KelvoCAD/patterns/CADMusterKatalog.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/inspectors/CADKoerperInspektorView.hpp"
#include "KelvoCADAppLib/inspectors/CADMehrfachAuswahlZusammenfassung.hpp"
#include "KelvoCADAppLib/inspectors/CADPolyederInspektorView.hpp"
#include "KelvoCADAppLib/inspectors/CommitTextField.hpp"
#include "KelvoCADAppLib/inspectors/InspektorView.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/inspectors/WandInspektor.hpp"
#include "KelvoCADAppLib/inspectors/WandtypSektion.hpp"
#include "KelvoCADAppLib/tests/support/SprachWechsel.hpp"
#include "KelvoCADAppLib/tests/support/WandTestHilfe.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoCADAppLib/tools/CADKontextEintraege.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/controls/KelvoSelectRow.hpp"
#include "KelvoUI/qt/controls/KelvoValueRow.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"
#include "KelvoUI/qt/panels/InspectorSectionZustand.hpp"
#include "KelvoUI/qt/panels/KelvoSektionsKopf.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <set>
#include <type_traits>

namespace inspektor_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;

// A focus target always names its controller and its field.
static_assert(!std::is_default_constructible_v<CADFokusZiel>);

// Runs several event rounds, because handling one round can post further events, such as a refresh
// or a focus request, that are due in a later one. Tests call this between a change and the check
// of what the view shows.
void drehe(int runden = 3) {
    for (int i = 0; i < runden; ++i)
        QCoreApplication::processEvents();
}

// Selects all of a line edit's text and types over it.
void tippe(QLineEdit* e, const QString& text) {
    // Nothing is committed here: the text stays in the field until the caller sends Return or
    // moves the focus away. Focus comes first, so that the selection is made in the field that
    // receives the keys and the first key replaces the old text.
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    QTest::keyClicks(e, text);
}

// Sections read their remembered expansion from an empty store of their own and write nothing.
kelvo::platform::UserDefaults& leereVorgaben() {
    // Static, so that the reference handed to setDefaults stays valid from one fixture to the
    // next. The fresh UUID in the name keeps a store left by an earlier run from being read.
    static kelvo::platform::UserDefaults vorgaben("kelvo-inspektor-tests-" + UUID::generate().uuidString());
    return vorgaben;
}

// The member order matters. Members are destroyed in reverse, so the window goes first and takes
// its child widgets with it while the controller they refer to is still alive. The two raw
// pointers own nothing.
struct Aufbau {
    CADWerkzeugController controller{CADDocument::neu("Unbenannt")};
    QWidget fenster;
    InspektorView* view;
    QLineEdit* anderes;

    Aufbau() {
        // Both settings are shared by the whole process and have to be in place before the view is
        // built, because its sections take their expansion from them. The destructor puts them
        // back.
        kelvo::ui::InspectorSectionZustand::setDefaults(leereVorgaben());
        kelvo::ui::InspectorSectionZustand::setSpeichernAktiv(false);
        auto* spalte = new QVBoxLayout(&fenster);
        view = new InspektorView(controller, nullptr, true);
        anderes = new QLineEdit;
        // The layout sits on the window, so adding a widget makes the window its parent and owner.
        // The extra line edit is there to give the focus somewhere to go when a test leaves an
        // inspector field.
        spalte->addWidget(anderes);
        spalte->addWidget(view);
        fenster.resize(320, 1400);
        fenster.show();
        fenster.activateWindow();
        // A widget reports hasFocus only in the active window, so the focus and typing tests
        // depend on this wait. It is an EXPECT because the ASSERT macros return from the function,
        // which a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fenster));
        drehe();
    }
    ~Aufbau() {
        // Runs before the widgets are destroyed and hands the standard store back to whatever test
        // follows in the same process.
        kelvo::ui::InspectorSectionZustand::setDefaults(kelvo::platform::UserDefaults::standard());
        kelvo::ui::InspectorSectionZustand::setSpeichernAktiv(true);
    }

    UUID wand(CADPoint a, CADPoint b, double dicke = 240, double hoehe = 2500) {
        return kelvo::app::test::testWand(controller, a, b, dicke, hoehe);
    }
    UUID raum() {
        const UUID id = UUID::generate();
        // Needs a document with at least one storey and one layer, since the room is placed on the
        // first of each. The outline is a rectangle of 4000 by 3000, and the id is made beforehand
        // so that it can be returned for selecting the room.
        aendereDokument(controller, [&](CADDocument& d) {
            Raum r(id, d.geschosse[0].id, d.ebenen[0].id, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}},
                   "Raum", {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht,
                   {}, {}, {}, 0, std::nullopt, std::nullopt);
            d.raeume.bearbeiten().push_back(r);
        });
        return id;
    }
    // Dereferences the lookup without a check, so the wall must still be in the document. The
    // tests call this again for each check instead of keeping the reference across a change.
    const Wand& gespeichert(const UUID& id) const { return *controller.dokument().wand(id); }
    WandInspektor* inspektor() const {
        // Null both when nothing is selected and when the selection shows another kind of
        // inspector, such as the summary of several elements. Tests compare the pointer to tell a
        // refresh in place from a rebuild.
        return view->auswahlInhalt() ? view->auswahlInhalt()->findChild<WandInspektor*>() : nullptr;
    }
    WandInspektor* zeige(const UUID& wand) {
        // The inspector is looked up after the event rounds, when the view has followed the
        // selection. The result can be null and belongs to the view; selecting another wall
        // replaces it, so an older pointer must not be used after that.
        controller.waehle(std::optional<CADAuswahl>(CADAuswahl::wand(wand)));
        drehe();
        return inspektor();
    }
    // Tests take this count before and after an entry: a difference of one means the whole edit
    // can be undone at once, no difference means that nothing was committed.
    int schritte() const { return controller.anzahlUndoSchritte(); }
};

// The raw text in the line edit, including typing not yet committed. The value that wert() gives
// is checked separately where rounding or the unit would get in the way.
QString feldText(MMEingabe* m) {
    return m->feld()->eingabe()->text();
}

TEST(InspektorTexteTest, EverydayMeasuresChooseTheirUnitOnTheUnroundedValue) {
    // 999.9 is the telling case: it lies below 1000, so it is given in centimetres and 99.99
    // rounds to 100 cm; rounding first would have made it 1,00 m. The pair with -1500 shows that
    // the sign does not affect the choice of unit.
    const std::vector<std::pair<double, QString>> faelle{{2800, "2,80 m"},   {999.9, "100 cm"},
                                                         {-1500, "-1,50 m"}, {367, "37 cm"},
                                                         {24, "24 mm"},      {1000, "1,00 m"}};
    for (const auto& [mm, text] : faelle)
        EXPECT_EQ(alltagsMass(mm), text) << mm;
    // Never grouped, whatever the locale would do with thousands.
    EXPECT_EQ(sprachZahl(1234567.891, 2), "1234567,89");
    // Rounds to six decimals: the digits 12 at the seventh and eighth place fall away. The
    // comparison is exact, so a leftover of the rounding would fail.
    EXPECT_EQ(sechsStellen(1234.56789012), 1234.56789);
}

TEST(InspektorViewTest, EmptyStateCountsTheWholeDocumentAndFollowsIt) {
    Aufbau a;
    for (int i = 0; i < 3; ++i)
        a.wand({0, i * 1000.0}, {4000, i * 1000.0});
    a.raum();
    drehe();
    ASSERT_NE(a.view->leerZusammenfassung(), nullptr);
    EXPECT_EQ(a.view->leerHinweis()->text(), inspektorText("cad.inspektor.leer"));
    // One of a kind is counted in the singular.
    EXPECT_EQ(a.view->leerZusammenfassung()->text(), QStringLiteral("3 Wände · 0 Öffnungen · 1 Raum"));
    // The label is asked for again instead of being kept, so the check holds whether the view
    // updates its text or builds a new one.
    a.wand({0, 5000}, {1000, 5000});
    drehe();
    EXPECT_TRUE(a.view->leerZusammenfassung()->text().startsWith("4 Wände"));
}

// A language change while the selection stays: the empty text and a wall's section titles take it.
TEST(InspektorViewTest, TextsFollowALanguageChangeWithoutANewSelection) {
    // Declared before the fixture and so destroyed after it, when the window and its texts are
    // already gone.
    kelvo::app::test::SprachWechsel sprache;
    Aufbau a;
    const UUID w = a.wand({0, 0}, {4000, 0});
    drehe();
    ASSERT_EQ(a.view->leerHinweis()->text(), QStringLiteral("Nichts ausgewählt"));

    sprache.zu(kelvo::ui::AppLanguage::en);
    drehe();
    ASSERT_NE(a.view->leerHinweis(), nullptr);
    EXPECT_EQ(a.view->leerHinweis()->text(), QStringLiteral("Nothing selected"));

    // The wall is first shown while English is active, so its sections start with English titles
    // and the switch back to German has to change them. Without this step the German titles would
    // prove nothing.
    ASSERT_NE(a.zeige(w), nullptr);
    sprache.zu(kelvo::ui::AppLanguage::de);
    drehe();
    ASSERT_NE(a.inspektor(), nullptr);
    QStringList titel;
    for (auto* s : a.inspektor()->findChildren<kelvo::ui::InspectorSection*>())
        titel << s->kopf()->accessibleName();
    EXPECT_TRUE(titel.contains(QStringLiteral("Ausrichtung"))) << titel.join(", ").toStdString();
    EXPECT_FALSE(titel.contains(QStringLiteral("Alignment")));
}

TEST(InspektorViewTest, SummaryOfTwoTakesTheContextOfTheLastHandleAndDuplicatesByTheGrid) {
    Aufbau a;
    const UUID w = a.wand({0, 0}, {4000, 0});
    const UUID r = a.raum();
    // The grid width is what duplicating uses as its offset, the same in x and y. A wall starting
    // at 0, 0 therefore gets a copy starting at 250, 250.
    aendereDokument(a.controller, [](CADDocument& d) { d.rasterMm = 250; });
    a.controller.waehle(std::optional<CADAuswahl>(CADAuswahl::wand(w)));
    // The room is added last, which makes it the target of the context menu although the wall was
    // selected first.
    a.controller.waehleHinzu(CADAuswahl::raum(r));
    drehe();
    auto* summe = a.view->auswahlInhalt()->findChild<CADMehrfachAuswahlZusammenfassung*>();
    ASSERT_NE(summe, nullptr);
    EXPECT_EQ(summe->sektion()->kopf()->accessibleName(), QString("2 Elemente ausgewählt"));
    EXPECT_EQ(a.inspektor(), nullptr);

    EXPECT_EQ(a.view->kontextZiel(), CADKontextZiel::element(CADKontextZiel::Art::raum, r));
    QMenu* menue = a.view->kontextmenue();
    QStringList schluessel;
    for (QAction* aktion : menue->actions())
        schluessel << aktion->objectName();
    // Compared by object name and in order, so the check does not depend on the language. The
    // shown text is tested once, on the first entry.
    EXPECT_EQ(schluessel, (QStringList{"cad.kontext.raum.umbenennen", "cad.kontext.raum.bodenDecke",
                                       "cad.kontext.raum.raumbuch", "cad.kontext.raum.masskette",
                                       "cad.kontext.raum.dach", "cad.kontext.raum.loeschen"}));
    EXPECT_EQ(menue->actions()[0]->text(), inspektorText("cad.kontext.raum.umbenennen"));
    // The test deletes the menu itself after reading its actions.
    delete menue;

    const int vorher = a.schritte();
    summe->duplizieren()->click();
    // Wall and room are copied together as one undo step. The copies stand at index 1, behind
    // their originals, and two elements are selected afterwards.
    EXPECT_EQ(a.schritte(), vorher + 1);
    const CADDocument& d = a.controller.dokument();
    ASSERT_EQ(d.waende.size(), 2u);
    EXPECT_EQ(d.waende[1].achseStart.x, 250);
    EXPECT_EQ(d.waende[1].achseStart.y, 250);
    EXPECT_EQ(d.raeume[1].umriss[0].x, 250);
    EXPECT_EQ(a.controller.anzahlAusgewaehlt(), 2);
}

TEST(InspektorViewTest, ContextTargetsOfKindsWithoutMenusAreTheEmptyAreaAtTheOrigin) {
    const UUID id = UUID::generate();
    // The id belongs to nothing in a document: the target follows from the kind of the selection
    // alone. Lines, references and no selection share one target, so they compare equal down to
    // the point 0, 0.
    EXPECT_EQ(cadKontextZiel(CADAuswahl::linie(id)), CADKontextZiel::leereFlaeche({0, 0}));
    EXPECT_EQ(cadKontextZiel(CADAuswahl::referenz(id)), CADKontextZiel::leereFlaeche({0, 0}));
    EXPECT_EQ(cadKontextZiel(std::nullopt), CADKontextZiel::leereFlaeche({0, 0}));
    EXPECT_EQ(cadKontextZiel(CADAuswahl::polyeder(id)),
              CADKontextZiel::element(CADKontextZiel::Art::polyeder, id));
    CADWerkzeugController c;
    // These counts pin the length of the two menus, so adding or removing an entry has to be
    // followed here. The wall's entries are made even though no wall with this id exists.
    EXPECT_EQ(cadKontextEintraege(CADKontextZiel::leereFlaeche({0, 0}), c).size(), 7u);
    EXPECT_EQ(cadKontextEintraege(CADKontextZiel::element(CADKontextZiel::Art::wand, id), c).size(), 10u);
}

TEST(InspektorViewTest, AWallThatIsGoneShowsTheEmptyStateAndKeepsTheSelection) {
    Aufbau a;
    const UUID w = a.wand({0, 0}, {4000, 0});
    ASSERT_NE(a.zeige(w), nullptr);
    // The wall is taken out behind the selection's back. The view must then cope with an id it
    // cannot resolve, and the controller still holds that id as its one selected element.
    aendereDokument(a.controller, [&](CADDocument& d) { d.waende = {}; });
    drehe();
    EXPECT_EQ(a.inspektor(), nullptr);
    ASSERT_NE(a.view->leerHinweis(), nullptr);
    EXPECT_EQ(a.controller.auswahlMenge().size(), 1u);
}

TEST(InspektorViewTest, ABodyOrSolidThatIsGoneStillGetsItsOwnInspector) {
    Aufbau a;
    // Unlike a wall, a body or solid that cannot be found does not lead to the empty state. Its
    // inspector must therefore be able to live without an element in the document.
    const UUID gone = UUID::generate();
    // Selected, but never in the document, and one that is removed after it was shown.
    a.controller.waehle(std::optional<CADAuswahl>(CADAuswahl::koerper(gone)));
    drehe();
    ASSERT_NE(a.view->auswahlInhalt(), nullptr);
    EXPECT_NE(a.view->auswahlInhalt()->findChild<CADKoerperInspektorView*>(), nullptr);
    EXPECT_EQ(a.view->leerHinweis(), nullptr);

    a.controller.waehle(std::optional<CADAuswahl>(CADAuswahl::polyeder(gone)));
    drehe();
    EXPECT_NE(a.view->auswahlInhalt()->findChild<CADPolyederInspektorView*>(), nullptr);
    EXPECT_EQ(a.view->leerHinweis(), nullptr);

    const UUID k = UUID::generate();
    aendereDokument(a.controller, [&](CADDocument& d) {
        CADKoerper body(k, d.geschosse[0].id, d.ebenen[0].id, "Körper", CADKoerper::Art::quader, CADPoint3D{},
                        0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                        std::nullopt);
        d.koerper.bearbeiten().push_back(body);
    });
    a.controller.waehle(std::optional<CADAuswahl>(CADAuswahl::koerper(k)));
    drehe();
    auto* inspektor = a.view->auswahlInhalt()->findChild<CADKoerperInspektorView*>();
    ASSERT_NE(inspektor, nullptr);
    aendereDokument(a.controller, [&](CADDocument& d) { d.koerper = {}; });
    drehe();
    // The same pointer means that the inspector was kept when its body disappeared, not replaced
    // by another of its type.
    EXPECT_EQ(a.view->auswahlInhalt()->findChild<CADKoerperInspektorView*>(), inspektor);
    EXPECT_EQ(a.view->leerHinweis(), nullptr);
}

TEST(InspektorViewTest, TheWindowColumnShowsOnlyItsDockedPanels) {
    // With false as the last argument there is no selection content, with or without a panel. The
    // panel is created without a parent and becomes a descendant of the view, which then deletes
    // it.
    CADWerkzeugController c;
    InspektorView leer(c, nullptr, false);
    EXPECT_EQ(leer.auswahlInhalt(), nullptr);
    auto* panel = new QLabel("P");
    InspektorView mit(c, panel, false);
    EXPECT_TRUE(mit.isAncestorOf(panel));
    EXPECT_EQ(mit.auswahlInhalt(), nullptr);
}

TEST(InspektorViewTest, ANewSelectionGetsAFreshInspectorWhileEditsKeepFocusAndText) {
    Aufbau a;
    const UUID w1 = a.wand({0, 0}, {4000, 0});
    const UUID w2 = a.wand({0, 2000}, {3000, 2000}, 115);
    WandInspektor* erster = a.zeige(w1);
    ASSERT_NE(erster, nullptr);
    // A change elsewhere refreshes in place: the typing survives.
    tippe(erster->hoehe()->feld()->eingabe(), "27");
    // Any document change refreshes the view. If that rebuilt the inspector, the half-typed 27 and
    // the focus would be lost, which is why the pointer, the text and the focus are checked
    // together.
    a.wand({0, 9000}, {100, 9000});
    drehe();
    EXPECT_EQ(a.inspektor(), erster);
    EXPECT_EQ(feldText(erster->hoehe()), "27");
    EXPECT_TRUE(erster->hoehe()->feld()->eingabe()->hasFocus());

    WandInspektor* zweiter = a.zeige(w2);
    ASSERT_NE(zweiter, nullptr);
    EXPECT_NE(zweiter, erster);
    // The new inspector shows the second wall's own thickness of 115 and its height of 2500, so
    // the 27 left in the first inspector has not carried over.
    EXPECT_EQ(zweiter->wand().id, w2);
    EXPECT_EQ(feldText(zweiter->dicke()), "115");
    EXPECT_EQ(feldText(zweiter->hoehe()), "2500");
}

TEST(WandInspektorTest, AModelChangeReplacesANumberBeingTypedButARefreshDoesNot) {
    Aufbau a;
    const UUID w = a.wand({0, 0}, {4000, 0}, 240, 2500);
    WandInspektor* i = a.zeige(w);
    ASSERT_NE(i, nullptr);
    QLineEdit* hoehe = i->hoehe()->feld()->eingabe();
    tippe(hoehe, "27");
    // Refreshes that bring the same height leave the typing alone.
    a.wand({0, 9000}, {100, 9000});
    drehe();
    ASSERT_EQ(a.inspektor(), i);
    EXPECT_EQ(feldText(i->hoehe()), "27");
    // A new height (as a drag on the canvas makes it) replaces it, focus or not.
    a.controller.aktualisiereWand(w, [](Wand& x) { x.hoehe = 3000; });
    drehe();
    ASSERT_EQ(a.inspektor(), i);
    EXPECT_TRUE(hoehe->hasFocus());
    EXPECT_EQ(feldText(i->hoehe()), "3000");
    // What was typed is gone: leaving the field commits nothing.
    const int vorher = a.schritte();
    a.anderes->setFocus(Qt::TabFocusReason);
    drehe();
    EXPECT_EQ(a.schritte(), vorher);
    EXPECT_DOUBLE_EQ(a.gespeichert(w).hoehe, 3000);
}

TEST(WandInspektorTest, FiguresAnglesAndTheUserSystemInGerman) {
    Aufbau a;
    WandInspektor* i = a.zeige(a.wand({0, 0}, {4000, 0}, 240, 2500));
    ASSERT_NE(i, nullptr);
    // Length times height is 4000 mm × 2500 mm = 10 m², and with the thickness of 240 mm the
    // volume is 10 × 0.24 = 2.4 m³.
    EXPECT_EQ(i->flaeche()->wert()->text(), "10,00 m²");
    EXPECT_EQ(i->volumen()->wert()->text(), "2,40 m³");
    EXPECT_EQ(i->oeffnungen()->wert()->text(), "0");
    // Two doors in this wall and a roof window elsewhere.
    aendereDokument(a.controller, [&](CADDocument& d) {
        // Three openings go in, but the one without a host wall must not be counted, which leaves
        // 2.
        for (const std::optional<UUID> wirt :
             {std::optional<UUID>(i->wand().id), std::optional<UUID>(i->wand().id), std::optional<UUID>()}) {
            Oeffnung o(UUID::generate(), wirt, d.ebenen[0].id, 0, 0, 0, 0, OeffnungsArt::tuer,
                       AnschlagSeite::links, false, std::nullopt, std::nullopt);
            d.oeffnungen.bearbeiten().push_back(o);
        }
    });
    drehe();
    EXPECT_EQ(i->oeffnungen()->wert()->text(), "2");
    EXPECT_EQ(i->dickeSektion()->kopf()->accessibleName(), "Wanddicke · 24 cm");
    EXPECT_EQ(i->hoeheSektion()->kopf()->accessibleName(), "Wandhöhe · 2,50 m");
    EXPECT_EQ(i->winkel()->wert(), 0);

    WandInspektor* senkrecht = a.zeige(a.wand({0, 0}, {0, -1000}));
    ASSERT_NE(senkrecht, nullptr);
    // The wall runs straight down, which is -90 degrees. Angles are shown as a positive turn,
    // hence 270.
    EXPECT_DOUBLE_EQ(senkrecht->winkel()->wert(), 270);

    // The user system has its origin at 1000, 500 and is turned by 30 degrees. The level wall
    // reads 0 - 30 = -30 in it, shown as 330, and its start point is given relative to that origin
    // and rotation.
    aendereDokument(a.controller, [](CADDocument& d) { d.benutzerKS = CADBenutzerKS{{1000, 500, 0}, 30}; });
    a.controller.ksAktiv.setze(true);
    WandInspektor* ks = a.zeige(a.controller.dokument().waende[0].id);
    ASSERT_NE(ks, nullptr);
    EXPECT_NEAR(ks->winkel()->wert(), 330, 1e-9);
    const CADPoint relativ = CADBenutzerKS{{1000, 500, 0}, 30}.relativ(CADPoint{0, 0});
    EXPECT_NEAR(ks->x()->wert(), relativ.x, 1e-9);
    EXPECT_NEAR(ks->y()->wert(), relativ.y, 1e-9);
}

TEST(WandInspektorTest, ThicknessClampsAndDetachesFromTheTypeOnlyOnARealChange) {
    Aufbau a;
    const UUID w = a.wand({0, 0}, {4000, 0}, 240);
    // The type is made from the wall and assigned to it in the same call, so the wall starts out
    // attached. That is what the next entries try to undo.
    const auto typ = a.controller.wandtypAusWandAnlegen(w, "T");
    ASSERT_TRUE(typ);
    WandInspektor* i = a.zeige(w);
    ASSERT_NE(i, nullptr);

    // This differs from 240 by far less than the six decimals that count, so the wall must keep
    // its type. A plain comparison of the numbers would see a change and detach it.
    tippe(i->dicke()->feld()->eingabe(), "240,0000000001");
    QTest::keyClick(i->dicke()->feld()->eingabe(), Qt::Key_Return);
    drehe();
    EXPECT_EQ(a.gespeichert(w).wandtypId, typ->id);

    const int vorher = a.schritte();
    // 0 is raised to the smallest thickness of 1. As 240 to 1 is a real change, the wall also
    // loses its type, and both happen in one undo step.
    tippe(i->dicke()->feld()->eingabe(), "0");
    QTest::keyClick(i->dicke()->feld()->eingabe(), Qt::Key_Return);
    drehe();
    EXPECT_EQ(a.gespeichert(w).dicke, 1);
    EXPECT_FALSE(a.gespeichert(w).wandtypId);
    EXPECT_EQ(a.schritte(), vorher + 1);
    // Refreshed in place: the same field, still focused, the title follows.
    EXPECT_EQ(a.inspektor(), i);
    EXPECT_TRUE(i->dicke()->feld()->eingabe()->hasFocus());
    EXPECT_EQ(i->dickeSektion()->kopf()->accessibleName(), "Wanddicke · 1 mm");

    tippe(i->hoehe()->feld()->eingabe(), "-5");
    QTest::keyClick(i->hoehe()->feld()->eingabe(), Qt::Key_Return);
    drehe();
    EXPECT_EQ(a.gespeichert(w).hoehe, 1);
}

TEST(WandInspektorTest, UntouchedOrUnchangedEntriesAddNoUndoStep) {
    Aufbau a;
    const UUID w = a.wand({0, 0}, {1234.56789, 0});
    const UUID rund = a.wand({0, 1000}, {2500, 1000});
    WandInspektor* i = a.zeige(w);
    ASSERT_NE(i, nullptr);
    // The field rounds 1234.56789 for display. Were the shown text committed on leaving, the wall
    // would silently become 1234.6 long, so the end point is later compared exactly after the
    // focus has come and gone and Return was pressed.
    EXPECT_EQ(feldText(i->laenge()), "1234" + kelvo::ui::KelvoNumberField::dezimalTrenner() + "6");
    const int vorher = a.schritte();
    QLineEdit* laenge = i->laenge()->feld()->eingabe();
    laenge->setFocus(Qt::TabFocusReason);
    a.anderes->setFocus(Qt::TabFocusReason);
    laenge->setFocus(Qt::TabFocusReason);
    QTest::keyClick(laenge, Qt::Key_Return);
    a.anderes->setFocus(Qt::TabFocusReason);
    drehe();
    EXPECT_EQ(a.schritte(), vorher);
    EXPECT_EQ(a.gespeichert(w).achseEnde.x, 1234.56789);

    WandInspektor* j = a.zeige(rund);
    ASSERT_NE(j, nullptr);
    // Written differently but equal in value: the decimal zero and the unit are read away, 2500
    // remains, and neither Return nor leaving the field takes a step.
    tippe(j->laenge()->feld()->eingabe(), "2500,0 mm");
    QTest::keyClick(j->laenge()->feld()->eingabe(), Qt::Key_Return);
    a.anderes->setFocus(Qt::TabFocusReason);
    drehe();
    EXPECT_EQ(a.schritte(), vorher);
    // A changed value is one step.
    tippe(j->laenge()->feld()->eingabe(), "3000");
    QTest::keyClick(j->laenge()->feld()->eingabe(), Qt::Key_Return);
    drehe();
    EXPECT_EQ(a.schritte(), vorher + 1);
    EXPECT_DOUBLE_EQ(a.gespeichert(rund).achseEnde.x, 3000);
}

TEST(WandInspektorTest, PositionAngleAndStoreyLevelGoThroughTheController) {
    Aufbau a;
    const UUID w = a.wand({100, 200}, {1100, 200});
    WandInspektor* i = a.zeige(w);
    ASSERT_NE(i, nullptr);
    tippe(i->x()->feld()->eingabe(), "500");
    QTest::keyClick(i->x()->feld()->eingabe(), Qt::Key_Return);
    drehe();
    // Setting x shifts the whole wall: the start moves from 100 to 500 and the end from 1100 to
    // 1500, so the length of 1000 is kept.
    EXPECT_DOUBLE_EQ(a.gespeichert(w).achseStart.x, 500);
    EXPECT_DOUBLE_EQ(a.gespeichert(w).achseStart.y, 200);
    EXPECT_DOUBLE_EQ(a.gespeichert(w).achseEnde.x, 1500);

    // The shown angle plus a whole turn is a change of the field but no turn of the wall.
    const int vorher = a.schritte();
    WandInspektorRechnung::setzeWinkel(a.controller, w, 360);
    EXPECT_EQ(a.schritte(), vorher);
    // The wall turns about its start at 500, 200. With its length of 1000 the end comes to 500,
    // 1200.
    WandInspektorRechnung::setzeWinkel(a.controller, w, 90);
    EXPECT_NEAR(a.gespeichert(w).achseEnde.x, 500, 1e-9);
    EXPECT_NEAR(a.gespeichert(w).achseEnde.y, 1200, 1e-9);

    tippe(i->geschossZ()->feld()->eingabe(), "3000");
    QTest::keyClick(i->geschossZ()->feld()->eingabe(), Qt::Key_Return);
    drehe();
    EXPECT_EQ(a.controller.dokument().geschosse[0].hoehenlage, 3000);
    // A storey that is not there: shown as 0, and committing takes no step.
    const int davor = a.schritte();
    // This edit is itself an undo step and accounts for the one expected below. The entry of 10
    // must add none, because there is no storey whose level it could set.
    aendereDokument(a.controller,
                    [&](CADDocument& d) { d.waende.bearbeiten(0).geschossId = UUID::generate(); });
    drehe();
    EXPECT_EQ(i->geschossZ()->wert(), 0);
    tippe(i->geschossZ()->feld()->eingabe(), "10");
    QTest::keyClick(i->geschossZ()->feld()->eingabe(), Qt::Key_Return);
    drehe();
    EXPECT_EQ(a.schritte(), davor + 1);
}

TEST(WandInspektorTest, AFixedCutStyleDropsTheOwnPatternInOneStep) {
    Aufbau a;
    const UUID w = a.wand({0, 0}, {4000, 0});
    // The second pattern of the catalogue, not the first, so that the later switch back to the own
    // pattern can be recognised by its taking the first.
    a.controller.schnittMusterIdSetzen(w, CADMusterKatalog::alle()[1].id);
    WandInspektor* i = a.zeige(w);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->stil()->selection().toString(), "eigen");
    EXPECT_FALSE(i->muster()->isHidden());
    EXPECT_EQ(i->muster()->selection().toString(),
              QString::fromStdString(CADMusterKatalog::alle()[1].id.uuidString()));

    const int vorher = a.schritte();
    // Index 1 is the fixed style and index 3 the own pattern. The style is set and the pattern
    // cleared together; two steps would let an undo stop halfway between them.
    i->stil()->menue()->setCurrentIndex(1);
    drehe();
    EXPECT_EQ(a.schritte(), vorher + 1);
    EXPECT_EQ(a.gespeichert(w).schnittstil, "leicht");
    EXPECT_FALSE(a.gespeichert(w).schnittMusterId);
    EXPECT_EQ(i->stil()->selection().toString(), "leicht");
    // isHidden tells whether the row itself was hidden. isVisible would also depend on its
    // parents, for example on a closed section.
    EXPECT_TRUE(i->muster()->isHidden());

    // Choosing the own pattern takes the first of the list (no document patterns here).
    i->stil()->menue()->setCurrentIndex(3);
    drehe();
    EXPECT_EQ(a.gespeichert(w).schnittMusterId, CADMusterKatalog::alle()[0].id);
    EXPECT_EQ(i->stil()->selection().toString(), "eigen");
}

TEST(FokusWunschTest, TheThicknessFieldTakesTheWishOneTurnLater) {
    Aufbau a;
    const UUID w = a.wand({0, 0}, {4000, 0});
    WandInspektor* i = a.zeige(w);
    ASSERT_NE(i, nullptr);
    a.anderes->setFocus();
    a.controller.waehleUndFokussiere(CADAuswahl::wand(w), CADInspektorFeld::wandDicke);
    // The wish is still pending right after the call, and a single event round, not the three of
    // the helper, must be enough for the field to take the focus and clear it.
    EXPECT_EQ(a.controller.inspektorFokus(), CADInspektorFeld::wandDicke);
    QCoreApplication::processEvents();
    EXPECT_TRUE(i->dicke()->feld()->eingabe()->hasFocus());
    EXPECT_FALSE(a.controller.inspektorFokus());

    // A wish for another field kind is left for its field.
    a.anderes->setFocus();
    a.controller.inspektorFokus.setze(CADInspektorFeld::raumName);
    drehe();
    EXPECT_FALSE(i->dicke()->feld()->eingabe()->hasFocus());
    EXPECT_EQ(a.controller.inspektorFokus(), CADInspektorFeld::raumName);
}

TEST(FokusWunschTest, OfTwoFieldsWithTheSameTargetOneTakesItAndTheWishIsCleared) {
    // Declared before the window, so the fields whose target points to this controller are
    // destroyed first.
    CADWerkzeugController c;
    QWidget fenster;
    auto* spalte = new QVBoxLayout(&fenster);
    const CADFokusZiel ziel{&c, CADInspektorFeld::wandDicke};
    auto* eins = new MMEingabe("A", 1, nullptr, ziel, QString("mm"), std::nullopt, 1);
    auto* zwei = new MMEingabe("B", 2, nullptr, ziel, QString("mm"), std::nullopt, 1);
    auto* ohne = new MMEingabe("C", 3, nullptr, std::nullopt, QString("mm"), std::nullopt, 1);
    for (QWidget* w : {static_cast<QWidget*>(eins), static_cast<QWidget*>(zwei), static_cast<QWidget*>(ohne)})
        spalte->addWidget(w);
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    c.inspektorFokus.setze(CADInspektorFeld::wandDicke);
    drehe();
    // Comparing the two flags as unequal means that exactly one field has the focus, while leaving
    // open which one.
    EXPECT_NE(eins->feld()->eingabe()->hasFocus(), zwei->feld()->eingabe()->hasFocus());
    EXPECT_FALSE(ohne->feld()->eingabe()->hasFocus());
    EXPECT_FALSE(c.inspektorFokus());
}

TEST(CommitTextFieldTest, ReturnAndLeavingEachCommitAlsoAnUnchangedText) {
    QWidget fenster;
    auto* spalte = new QVBoxLayout(&fenster);
    QStringList commits;
    auto* feld = new CommitTextField(
        "Name", "Alt", [&](const QString& t) { commits << t; }, std::nullopt);
    auto* anderes = new QLineEdit;
    spalte->addWidget(feld);
    spalte->addWidget(anderes);
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));

    feld->eingabe()->setFocus();
    anderes->setFocus();
    // Changing the focus within the active window takes effect at once, so no event rounds are
    // needed here. The unchanged text is committed too.
    EXPECT_EQ(commits, QStringList{"Alt"});

    commits.clear();
    tippe(feld->eingabe(), "Neu");
    QTest::keyClick(feld->eingabe(), Qt::Key_Return);
    QTest::mouseClick(anderes, Qt::LeftButton);
    EXPECT_TRUE(anderes->hasFocus());
    // Return commits once and leaving the field commits the same text again, so a callback must
    // put up with receiving a value twice.
    EXPECT_EQ(commits, (QStringList{"Neu", "Neu"}));

    // While focused the user's text stays; without focus the field follows the model.
    commits.clear();
    tippe(feld->eingabe(), "Getippt");
    // A model value arriving during typing is not shown, and the typed text is what gets committed
    // on leaving.
    feld->setWert("Modell");
    EXPECT_EQ(feld->eingabe()->text(), "Getippt");
    anderes->setFocus();
    EXPECT_EQ(commits, QStringList{"Getippt"});
    feld->setWert("Später");
    EXPECT_EQ(feld->eingabe()->text(), "Später");

    // An undo while the cursor only sits in the field is not taken back by leaving it.
    commits.clear();
    // The cursor is in the field but nothing is typed. The new model value stays unseen until the
    // focus leaves; committing the old text then would overwrite it, so this is the one case where
    // leaving commits nothing and the field takes the model's value.
    feld->eingabe()->setFocus();
    feld->setWert("Rückgängig");
    EXPECT_EQ(feld->eingabe()->text(), "Später");
    anderes->setFocus();
    EXPECT_TRUE(commits.isEmpty());
    EXPECT_EQ(feld->eingabe()->text(), "Rückgängig");
}

// Two walls of equal thickness with the first one shown, so that tests can follow a type change on
// the shown wall and on another. Check that i is not null before calling sektion(), which
// dereferences it.
struct TypAufbau : Aufbau {
    UUID w1;
    UUID w2;
    WandInspektor* i = nullptr;
    TypAufbau() {
        w1 = wand({0, 0}, {4000, 0}, 240);
        w2 = wand({0, 3000}, {4000, 3000}, 240);
        i = zeige(w1);
    }
    WandtypSektion* sektion() const { return i->wandtyp(); }
};

TEST(WandtypSektionTest, ChoosingAndEditingATypeSetsTheThicknessOfItsWalls) {
    TypAufbau a;
    ASSERT_NE(a.i, nullptr);
    // The layers add up to 115 + 60 = 175, which differs from the walls' 240 and so shows when the
    // type takes effect. The second wall gets the type through the controller, the first through
    // the menu.
    const auto typ = a.controller.wandtypAnlegen("Außenwand", {{"Ziegel", 115, {}}, {"Dämmung", 60, {}}});
    ASSERT_TRUE(typ);
    a.controller.wandtypZuweisen(typ->id, {a.w2});
    drehe();
    WandtypSektion* s = a.sektion();
    ASSERT_NE(s->neuAusWand(), nullptr);
    EXPECT_EQ(s->auswahl()->menue()->currentText(), inspektorText("cad.wandtyp.keiner"));

    // Index 0 is the entry for no type, index 1 the type just made.
    s->auswahl()->menue()->setCurrentIndex(1);
    drehe();
    EXPECT_EQ(a.gespeichert(a.w1).dicke, 175);
    ASSERT_NE(s->gesamtdicke(), nullptr);
    EXPECT_EQ(s->gesamtdicke()->wert()->text(), "175 mm");
    ASSERT_EQ(s->schichten().size(), 2u);
    EXPECT_NE(s->schichten()[0].entfernen, nullptr);

    // The new layer is 50 thick, which brings 175 to 225 on both walls of the type. The section
    // stays the same object, but its layer rows are asked for again after each change.
    s->schichtHinzu()->click();
    drehe();
    EXPECT_EQ(a.gespeichert(a.w1).dicke, 225);
    EXPECT_EQ(a.gespeichert(a.w2).dicke, 225);
    EXPECT_EQ(s->gesamtdicke()->wert()->text(), "225 mm");
    EXPECT_EQ(s->schichten().size(), 3u);
    EXPECT_EQ(feldText(a.i->dicke()), "225");

    // One of several layers set to 0 is removed.
    tippe(s->schichten()[1].dicke->feld()->eingabe(), "0");
    QTest::keyClick(s->schichten()[1].dicke->feld()->eingabe(), Qt::Key_Return);
    drehe();
    EXPECT_EQ(a.gespeichert(a.w1).dicke, 165);

    // Deleting the type detaches the wall but leaves its last thickness of 165 in place, and the
    // wall can serve as the source of a new type again.
    s->typLoeschen()->click();
    drehe();
    EXPECT_FALSE(a.gespeichert(a.w1).wandtypId);
    EXPECT_EQ(a.gespeichert(a.w1).dicke, 165);
    EXPECT_NE(s->neuAusWand(), nullptr);
}

TEST(WandtypSektionTest, ANewTypeIsNumberedAfterTheOthersAndItsOnlyLayerCannotBeZero) {
    TypAufbau a;
    ASSERT_NE(a.i, nullptr);
    a.controller.wandtypAnlegen("A", {{"x", 100, {}}});
    a.controller.wandtypAnlegen("B", {{"x", 100, {}}});
    drehe();
    // Two types exist, so the new one gets number 3. It has a single layer with the wall's own
    // thickness, which leaves the wall at 240.
    a.sektion()->neuAusWand()->click();
    drehe();
    const CADWandTyp* typ = CADWandGeometrie::typ(a.gespeichert(a.w1), a.controller.dokument());
    ASSERT_NE(typ, nullptr);
    EXPECT_EQ(typ->name, "Wandtyp 3");
    EXPECT_EQ(a.gespeichert(a.w1).dicke, 240);
    WandtypSektion* s = a.sektion();
    ASSERT_EQ(s->schichten().size(), 1u);
    EXPECT_EQ(s->schichten()[0].entfernen, nullptr);

    const int vorher = a.schritte();
    // Removing the only layer would leave a type without thickness. The entry is refused both on
    // Return and on leaving the field, and the field goes back to 240.
    tippe(s->schichten()[0].dicke->feld()->eingabe(), "0");
    QTest::keyClick(s->schichten()[0].dicke->feld()->eingabe(), Qt::Key_Return);
    a.anderes->setFocus();
    drehe();
    EXPECT_EQ(a.schritte(), vorher);
    EXPECT_EQ(feldText(s->schichten()[0].dicke), "240");

    // The sum is rounded, not its parts: 200.6 gives 201, while 100 + 100 would give 200. A half
    // is rounded up, so 200.5 also gives 201 and not the even 200.
    EXPECT_EQ(WandtypSektion::gesamtdickeText(100.4 + 100.2), "201 mm");
    EXPECT_EQ(WandtypSektion::gesamtdickeText(200.5), "201 mm");
}

TEST(WandInspektorBildTest, BothThemes) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-inspektor"));
    for (const auto* theme :
         {&kelvo::ui::DesignTokens::Themes::light(), &kelvo::ui::DesignTokens::Themes::dark()}) {
        TypAufbau a;
        ASSERT_NE(a.i, nullptr);
        a.controller.wandtypAnlegen("Außenwand", {{"Ziegel", 175, {}}, {"Dämmung", 65, {}}});
        a.controller.wandtypZuweisen(a.controller.dokument().wandtypen->front().id, {a.w1});
        drehe();
        QWidget rahmen;
        rahmen.setFixedSize(300, 1100);
        auto* spalte = new QVBoxLayout(&rahmen);
        // A second view on the same controller, placed in a frame of fixed size so that the
        // picture's dimensions can be checked exactly. The frame is declared after the fixture and
        // is gone before the controller.
        auto* v = new InspektorView(a.controller, nullptr, true);
        spalte->addWidget(v);
        const QImage bild = kelvo::ui::test::themenBild(rahmen, ordner, "wand", *theme);
        ASSERT_EQ(bild.size(), QSize(300, 1100));
        // Not blank: the theme's background and the text of the rows differ.
        std::set<QRgb> farben;
        // Every third pixel in both directions is enough and keeps the loop short: 100 × 367
        // samples instead of 330,000. An empty picture would yield a single colour, far below the
        // limit of 20.
        for (int y = 0; y < bild.height(); y += 3)
            for (int x = 0; x < bild.width(); x += 3)
                farben.insert(bild.pixel(x, y));
        EXPECT_GT(farben.size(), 20u);
    }
}

} // namespace inspektor_tests
