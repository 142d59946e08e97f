// The canvas step bar on the offscreen platform: the step rule, the options per tool and purpose and
// what each control does to the controller, the hint giving way in a narrow canvas, the demonstration
// tile on hover, and pictures in both themes.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADSymbolKatalog.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/canvas/CADDemoKachelRahmen.hpp"
#include "KelvoCADAppLib/canvas/CADKontextOptionen.hpp"
#include "KelvoCADAppLib/canvas/CADKopfBereich.hpp"
#include "KelvoCADAppLib/canvas/CADSchrittLeiste.hpp"
#include "KelvoCADAppLib/canvas/ZeichenSchritt.hpp"
#include "KelvoCADAppLib/canvas/ZeichenflaecheView.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

namespace zeichen_schrittleiste_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::ui::KelvoNumberField;
namespace DT = kelvo::ui::DesignTokens;

// Three passes rather than one, since handling an event can post the next: a resize leads to a
// layout request, and that to further resizes and repaints. The tests call it between a change and
// the reading of widgets, which may otherwise still show the state before it.
void drehe() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A canvas in a window of its own, laid out and shown.
struct Kopf {
    // Declared ahead of the window on purpose. Members are destroyed in reverse order, so the
    // window and the view in it go while the controller they work on still exists.
    CADWerkzeugController controller;
    QWidget fenster;
    // Owned by the window through Qt's parent and child relation; never deleted here.
    ZeichenflaecheView* view;

    explicit Kopf(CADDocument d = CADDocument::neu("Unbenannt"), QSize groesse = {1080, 880})
        : controller(std::move(d)) {
        auto* layout = new QVBoxLayout(&fenster);
        // Without margins the canvas is exactly as wide as the window, which the width tests below
        // count on when they compute the bar's width from the window's.
        layout->setContentsMargins(0, 0, 0, 0);
        view = new ZeichenflaecheView(controller, std::string(CADSymbolKatalog::standardEintrag().id),
                                      nullptr, false, nullptr, nullptr, &fenster);
        layout->addWidget(view);
        fenster.resize(groesse);
        fenster.show();
        drehe();
    }
    CADSchrittLeiste& leiste() const { return *view->kopf()->schrittLeiste(); }
    ZeichenZustand& zustand() const { return view->zeichenZustand(); }
    void werkzeug(Werkzeug w) {
        controller.aktivesWerkzeug.setze(w);
        drehe();
    }
    // Object names of the shown options in the bar's order, so that one comparison checks both
    // choice and order. A bar without options gives an empty list. Reading has a side effect: a
    // control that exists but is hidden fails the calling test and is still listed.
    std::vector<std::string> optionen() const {
        std::vector<std::string> namen;
        if (!leiste().optionen()) return namen;
        for (const auto o : leiste().optionen()->optionen()) {
            QWidget* w = leiste().optionen()->steuerung(o);
            EXPECT_TRUE(w && w->isVisible()) << text(o);
            namen.push_back(w->objectName().toStdString());
        }
        return namen;
    }
    // Null while the bar has no options. A tool change can replace the controls, so fetch the
    // pointer again after one.
    QWidget* steuerung(CADKontextOption o) const {
        return leiste().optionen() ? leiste().optionen()->steuerung(o) : nullptr;
    }
    // Only for an option that is shown and holds a number field: the control is dereferenced
    // without a check, so asking for an option of another tool crashes the test instead of failing
    // it.
    KelvoNumberField* feld(CADKontextOption o) const {
        return steuerung(o)->findChild<KelvoNumberField*>(QStringLiteral("feld"));
    }
};

// The purpose is set before a controller exists, so the bar is built with it from the start and no
// change has to reach it later.
CADDocument dokumentMitZweck(CADZweck zweck) {
    CADDocument d = CADDocument::neu("Unbenannt");
    d.zweck = zweck;
    return d;
}

TEST(ZeichenSchritt, FirstRuleThatAppliesDecidesTheStep) {
    using S = CADZeichenschritt;
    // One row of the table: the tool, a function that brings the controller or the drawing state
    // into a situation, and the step expected from the two together.
    struct Fall {
        const char* name;
        Werkzeug werkzeug;
        std::function<void(CADWerkzeugController&, ZeichenZustand&)> lage;
        S erwartet;
    };
    const auto keine = [](CADWerkzeugController&, ZeichenZustand&) {};
    const std::vector<Fall> faelle{
        {"selection idle", Werkzeug::auswahl, keine, S::leerlauf},
        {"selection with an element", Werkzeug::auswahl,
         [](CADWerkzeugController& c, ZeichenZustand&) {
             // The line goes in through a document change and is then selected by the id read back
             // from the document. Selection alone turns the step from idle, as in the row above,
             // into waiting for a point.
             aendereDokument(c, [](CADDocument& d) {
                 CADLinie l(kelvo::UUID::generate(), d.ebenen[0].id, CADPoint{}, {1000, 0}, 0);
                 d.linien.bearbeiten().push_back(l);
             });
             c.waehle(CADAuswahl::linie(c.dokument().linien[0].id));
         },
         S::punktErwartet},
        {"handle drag", Werkzeug::auswahl,
         [](CADWerkzeugController&, ZeichenZustand& z) { z.griffZug = CADGriffArt::xAchse; }, S::ziehen},
        {"handle value entry wins over the drag", Werkzeug::auswahl,
         [](CADWerkzeugController&, ZeichenZustand& z) {
             // Both are set, so the row shows the order of the rules: the drag alone gives ziehen,
             // as in the row before, and the value entry overrules it.
             z.griffZug = CADGriffArt::xAchse;
             z.griffTippen = CADGriffArt::drehung;
         },
         S::punktErwartet},
        {"selection frame with any tool", Werkzeug::tuer,
         [](CADWerkzeugController&, ZeichenZustand& z) {
             // The door tool by itself gives punktErwartet, as its own row further down shows, so
             // ziehen can only come from the frame.
             z.aufzug = Aufzug{{0, 0}, {10, 10}};
         },
         S::ziehen},
        {"wall before its first click", Werkzeug::wand, keine, S::punktErwartet},
        {"wall after it", Werkzeug::wand,
         [](CADWerkzeugController& c, ZeichenZustand&) {
             // The wall's start is kept in the controller, while the starts of roof, mirror axis
             // and copy in the rows below are kept in the drawing state. The rule has to look at
             // both.
             c.beginneLinie({0, 0});
         },
         S::ziehen},
        {"roof corner set", Werkzeug::dach,
         [](CADWerkzeugController&, ZeichenZustand& z) {
             z.dachEcke = CADPoint{0, 0};
         },
         S::ziehen},
        {"stair without start", Werkzeug::treppe, keine, S::punktErwartet},
        {"mirror axis started", Werkzeug::spiegeln,
         [](CADWerkzeugController&, ZeichenZustand& z) {
             z.spiegelAchseVon = CADPoint{0, 0};
         },
         S::ziehen},
        {"copy anchor", Werkzeug::kopieren,
         [](CADWerkzeugController&, ZeichenZustand& z) {
             z.vorschauAnker = CADPoint{0, 0};
         },
         S::ziehen},
        {"door", Werkzeug::tuer, keine, S::punktErwartet},
        {"delete", Werkzeug::loeschen, keine, S::punktErwartet},
    };
    for (const auto& f : faelle) {
        // A fresh controller and state for each row, so that no start point or selection of one
        // row decides the step of the next.
        CADWerkzeugController c{CADDocument::neu("Unbenannt")};
        ZeichenZustand z;
        // The tool comes before the situation, so that a line begun by the row belongs to the
        // row's own tool.
        c.aktivesWerkzeug.setze(f.werkzeug);
        f.lage(c, z);
        EXPECT_EQ(ZeichenSchritt::aktuell(c, z), f.erwartet) << f.name;
    }
}

TEST(CADSchrittLeiste, WallToolShowsItsFiveOptionsInEveryStep) {
    Kopf k;
    k.werkzeug(Werkzeug::wand);
    const std::vector<std::string> wand{"option.wandDicke", "option.wandHoehe", "option.wandKettenzug",
                                        "option.smartWand", "option.smartNachruecken"};
    EXPECT_EQ(k.optionen(), wand);
    EXPECT_TRUE(k.leiste().trenner()->isVisible());
    EXPECT_EQ(k.leiste().titel()->text(), werkzeugText("cad.werkzeug.wand"));
    // The values stand in the placeholder, not in the text: 200 and 2800 are what a new document's
    // controller brings, before anything is typed.
    EXPECT_EQ(k.feld(CADKontextOption::wandDicke)->eingabe()->placeholderText(), QStringLiteral("200"));
    EXPECT_EQ(k.feld(CADKontextOption::wandHoehe)->eingabe()->placeholderText(), QStringLiteral("2800"));
    EXPECT_LE(k.feld(CADKontextOption::wandDicke)->width(), CADKontextOptionen::feldBreite);

    // Dragging a wall keeps the very same controls (a field being typed into keeps its focus).
    QWidget* vorher = k.steuerung(CADKontextOption::wandDicke);
    // The step goes from punktErwartet to ziehen and the hint with it, but the options stay. The
    // pointer taken above is compared afterwards, because equal names alone would also pass for
    // controls that were rebuilt.
    k.controller.beginneLinie({0, 0});
    drehe();
    EXPECT_EQ(k.leiste().eintrag().schritt, CADZeichenschritt::ziehen);
    EXPECT_EQ(k.leiste().eintrag().aktionSchluessel, "cad.kontext.endpunktZiehen");
    EXPECT_EQ(k.optionen(), wand);
    EXPECT_EQ(k.steuerung(CADKontextOption::wandDicke), vorher);
}

// The tool icon in front of the title is hidden from accessibility, also after a tool change.
TEST(CADSchrittLeiste, TheToolIconIsHiddenFromAccessibility) {
    Kopf k;
    // The second tool is what exercises the change: its icon replaces or updates the first one and
    // must be hidden just the same.
    for (const Werkzeug w : {Werkzeug::wand, Werkzeug::linie}) {
        k.werkzeug(w);
        QWidget* gruppe = k.leiste().findChild<QWidget*>(QStringLiteral("schrittLeiste.titel"));
        ASSERT_NE(gruppe, nullptr);
        // The icon has to exist as a widget first. Otherwise the single accessible child counted
        // below would also pass for a group that has no icon at all.
        ASSERT_NE(gruppe->findChild<QWidget*>(QStringLiteral("schrittLeiste.bild")), nullptr);
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(gruppe);
        ASSERT_NE(zugang, nullptr);
        ASSERT_EQ(zugang->childCount(), 1) << text(w);
        EXPECT_EQ(zugang->child(0)->text(QAccessible::Name),
                  werkzeugText("cad.werkzeug." + std::string(text(w))));
    }
}

TEST(CADSchrittLeiste, PurposeDecidesTheWallStartAndItsClickStartsACleanWall) {
    // Neither purpose offers a wall start, so the idle bar has no options, no separator and a hint
    // of its own.
    for (const CADZweck zweck : {CADZweck::visualisierung, CADZweck::druckobjekt}) {
        Kopf ohne(dokumentMitZweck(zweck));
        EXPECT_EQ(ohne.leiste().eintrag().schritt, CADZeichenschritt::leerlauf);
        EXPECT_TRUE(ohne.optionen().empty()) << text(zweck);
        EXPECT_FALSE(ohne.leiste().trenner()->isVisible());
        EXPECT_EQ(ohne.leiste().eintrag().aktionSchluessel, "cad.kontext.leerlauf.ohneWand");
    }

    Kopf plan;
    ASSERT_EQ(plan.optionen(), std::vector<std::string>{"option.wandStart"});
    // An unfinished line and a typed length are left over on purpose. If the button only switched
    // the tool, the first wall would start at 100, 100 with 1500 already entered; the checks after
    // the click demand that start, end and input are all empty.
    plan.controller.beginneLinie({100, 100});
    plan.controller.eingabe.setze("1500");
    drehe();
    auto* start = qobject_cast<QPushButton*>(plan.steuerung(CADKontextOption::wandStart));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->text(), werkzeugText("cad.option.wandStart"));
    QTest::mouseClick(start, Qt::LeftButton);
    drehe();
    EXPECT_EQ(plan.controller.aktivesWerkzeug(), Werkzeug::wand);
    EXPECT_FALSE(plan.controller.zeichneVon().has_value());
    EXPECT_FALSE(plan.controller.zeichneBis().has_value());
    EXPECT_EQ(plan.controller.eingabe(), "");
    EXPECT_EQ(plan.optionen().size(), 5u);
}

TEST(CADSchrittLeiste, SymbolStripTintsOnlyTheChosenSymbol) {
    Kopf k;
    k.werkzeug(Werkzeug::symbol);
    auto* strip = k.steuerung(CADKontextOption::symbolWahl);
    ASSERT_NE(strip, nullptr);
    EXPECT_LE(strip->width(), CADKontextOptionen::symbolLeisteBreite);
    const auto knoepfe = strip->findChildren<CADSymbolKnopf*>();
    ASSERT_EQ(knoepfe.size(), 45);
    const auto& katalog = CADSymbolKatalog::eintraege();
    // Collects the ids of the tinted buttons in catalogue order. It looks a button up for every
    // entry and dereferences it, so each catalogue entry needs its button in the strip. Comparing
    // the whole list shows that no second symbol is tinted.
    const auto getoent = [&] {
        std::vector<std::string> ids;
        for (const auto& e : katalog)
            if (k.leiste().optionen()->symbolKnopf(QString::fromStdString(e.id))->getoent())
                ids.push_back(e.id);
        return ids;
    };
    EXPECT_EQ(getoent(), std::vector<std::string>{k.view->katalogSymbolId()});

    CADSymbolKnopf* anderer = k.leiste().optionen()->symbolKnopf(QString::fromStdString(katalog[3].id));
    EXPECT_EQ(anderer->accessibleName(),
              QStringLiteral("Symbol ") + QString::fromStdString(katalog[3].anzeigeName()));
    // A bordered button in the standard button font, as a push button there would have it.
    QPushButton standard(anderer->parentWidget());
    EXPECT_TRUE(anderer->font() == standard.font()) << anderer->font().toString().toStdString();
    // Taken before the click for the comparison at the end. This works only while entry 3 is not
    // the preselected symbol, whose colour the click would leave as it is.
    const QColor vorher = anderer->tintFarbe();
    QTest::mouseClick(anderer, Qt::LeftButton);
    EXPECT_EQ(k.view->katalogSymbolId(), katalog[3].id);
    EXPECT_EQ(getoent(), std::vector<std::string>{katalog[3].id});
    EXPECT_NE(anderer->tintFarbe(), vorher);

    // An id that names no entry tints none.
    k.view->setzeKatalogSymbolId("kein-symbol");
    // Called directly, so the check rests on what the options read from the view at this moment
    // and not on a pass of the event loop.
    k.leiste().optionen()->aktualisiere();
    EXPECT_TRUE(getoent().empty());
}

TEST(CADSchrittLeiste, WallFieldsWriteOnlyEditedChangedValidValues) {
    Kopf k;
    k.werkzeug(Werkzeug::wand);
    KelvoNumberField* dicke = k.feld(CADKontextOption::wandDicke);
    // Counts the controller's published changes, which the value alone can't show: writing 250
    // over 250 would leave the value right and still publish.
    int veroeffentlicht = 0;
    auto abo = k.controller.beobachteAenderungen([&](const std::uint64_t&) { ++veroeffentlicht; });

    // Focused and left untouched: nothing is written.
    dicke->eingabe()->setFocus();
    // Moving the focus on takes it from the thickness field, and losing focus is a moment at which
    // a field may hand over its value. An untouched one must not.
    k.feld(CADKontextOption::wandHoehe)->eingabe()->setFocus();
    drehe();
    EXPECT_EQ(veroeffentlicht, 0);

    // Selects everything first so that the typed text replaces the old value instead of being
    // added to it, then confirms with Return.
    const auto tippe = [&](KelvoNumberField* f, const char* text) {
        f->eingabe()->setFocus();
        f->eingabe()->selectAll();
        QTest::keyClicks(f->eingabe(), QString::fromUtf8(text));
        QTest::keyClick(f->eingabe(), Qt::Key_Return);
        drehe();
    };
    tippe(dicke, "250");
    EXPECT_EQ(k.controller.wandDicke(), 250.0);
    EXPECT_EQ(veroeffentlicht, 1);
    tippe(dicke, "250");
    EXPECT_EQ(veroeffentlicht, 1); // the same value again writes nothing
    // Not a number, zero, negative, infinite, and 1e999, which exceeds the largest double of about
    // 1.8e308. Each leaves the thickness at 250 and puts that value back into the field, so no
    // rejected text stays in view.
    for (const char* abgelehnt : {"abc", "0", "-40", "inf", "1e999"}) {
        tippe(dicke, abgelehnt);
        EXPECT_EQ(k.controller.wandDicke(), 250.0) << abgelehnt;
        EXPECT_EQ(dicke->eingabe()->text(), QStringLiteral("250")) << abgelehnt;
    }
    // The comma counts as the decimal mark and an exponent is accepted: 2.5 times 1000 gives 2500.
    tippe(k.feld(CADKontextOption::wandHoehe), "2,5e3");
    EXPECT_EQ(k.controller.wandHoehe(), 2500.0);

    // A change from elsewhere shows at once.
    k.controller.wandDicke.setze(365);
    drehe();
    EXPECT_EQ(dicke->points(), 365.0);

    // Typed but not yet confirmed when the tool changes: the value is taken as the field goes.
    dicke->eingabe()->setFocus();
    dicke->eingabe()->selectAll();
    QTest::keyClicks(dicke->eingabe(), QStringLiteral("175"));
    // The line tool has no options, so the field disappears with 175 still unconfirmed. From here
    // on the pointer to it must not be used; the result is read from the controller.
    k.werkzeug(Werkzeug::linie);
    EXPECT_EQ(k.leiste().optionen(), nullptr);
    EXPECT_EQ(k.controller.wandDicke(), 175.0);
}

TEST(CADSchrittLeiste, SwitchesShowAndWriteTheController) {
    Kopf k;
    k.werkzeug(Werkzeug::wand);
    auto* kette = qobject_cast<QCheckBox*>(k.steuerung(CADKontextOption::wandKettenzug));
    auto* smart = qobject_cast<QCheckBox*>(k.steuerung(CADKontextOption::smartWand));
    auto* nach = qobject_cast<QCheckBox*>(k.steuerung(CADKontextOption::smartNachruecken));
    ASSERT_TRUE(kette && smart && nach);
    // All three start switched on, so each click below is a switch to off.
    EXPECT_TRUE(kette->isChecked() && smart->isChecked() && nach->isChecked());
    EXPECT_EQ(smart->accessibleName(), werkzeugText("cad.option.smartWand"));

    kette->click();
    EXPECT_FALSE(k.controller.wandKettenzug());
    smart->click();
    // The two smart switches belong to the document, unlike the chaining of walls, which the
    // controller holds itself.
    EXPECT_EQ(k.controller.dokument().smartWand, false);
    nach->click();
    EXPECT_EQ(k.controller.dokument().smartNachruecken, false);
    // Each switch of the document is one undo step.
    k.controller.rueckgaengig();
    drehe();
    EXPECT_TRUE(nach->isChecked());
    EXPECT_FALSE(smart->isChecked());
}

TEST(CADSchrittLeiste, ClosingATwoPointPolylineLeavesItOpen) {
    Kopf k;
    k.werkzeug(Werkzeug::polylinie);
    EXPECT_TRUE(k.optionen().empty());
    // Starts at the first point and then adds it, followed by a second one 2000 further on. The
    // options appear only with the polyline begun; the bar was empty just before.
    k.controller.beginneLinie({0, 0});
    k.controller.polyliniePunktHinzufuegen({0, 0}, false);
    k.controller.polyliniePunktHinzufuegen({2000, 0}, false);
    drehe();
    ASSERT_EQ(k.optionen(),
              (std::vector<std::string>{"option.polylinieFertig", "option.polylinieSchliessen"}));
    QTest::mouseClick(qobject_cast<QPushButton*>(k.steuerung(CADKontextOption::polylinieSchliessen)),
                      Qt::LeftButton);
    ASSERT_EQ(k.controller.dokument().polylinien.size(), 1u);
    // Two points enclose no area, so the close button finishes the polyline as an open one. It is
    // kept in the document, and the points being drawn are cleared for the next.
    EXPECT_FALSE(k.controller.dokument().polylinien[0].geschlossen);
    EXPECT_TRUE(k.controller.polyliniePunkte().empty());
}

TEST(CADSchrittLeiste, CtrlEscapeAbortsTheArcUnlessThePaletteIsOpen) {
    Kopf k;
    // Keyboard focus needs an active window. Without one the application has no focus widget, and
    // the key press further down would have no target.
    QApplication::setActiveWindow(&k.fenster);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&k.fenster));
    k.werkzeug(Werkzeug::bogen);
    // An arc under way has two parts, the centre in the drawing state and the line in the
    // controller. Both are set here, and the abort at the end has to clear both.
    k.zustand().bogenMitte = CADPoint{500, 500};
    k.controller.beginneLinie({500, 500});
    // The centre was written straight into the state, so the view is asked to update before the
    // bar is read.
    k.view->update();
    drehe();
    auto* abbrechen = qobject_cast<QPushButton*>(k.steuerung(CADKontextOption::bogenAbbrechen));
    ASSERT_NE(abbrechen, nullptr);
    EXPECT_TRUE(abbrechen->isEnabled());

    k.view->paletteOeffnen();
    drehe();
    // The button stays in place and is only disabled while the palette is open. The same pointer
    // is checked again once it has closed.
    EXPECT_FALSE(abbrechen->isEnabled());
    // With the palette open Ctrl+Escape closes it and the arc keeps running.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape, Qt::ControlModifier);
    drehe();
    EXPECT_FALSE(k.zustand().paletteOffen);
    EXPECT_TRUE(k.zustand().bogenMitte.has_value());
    EXPECT_TRUE(abbrechen->isEnabled());

    // Focus returns to the canvas explicitly, so the second Ctrl+Escape doesn't depend on where
    // closing the palette left it.
    k.view->setFocus();
    QTest::keyClick(k.view, Qt::Key_Escape, Qt::ControlModifier);
    drehe();
    EXPECT_FALSE(k.zustand().bogenMitte.has_value());
    EXPECT_FALSE(k.controller.zeichnetGerade());
    // The arc is dropped but the tool is kept: the bar waits for the next centre.
    EXPECT_EQ(k.leiste().eintrag().schritt, CADZeichenschritt::punktErwartet);
}

TEST(CADSchrittLeiste, MirrorAbortDropsThePreviewUnapplied) {
    Kopf k;
    k.werkzeug(Werkzeug::spiegeln);
    // Axis start and length make up a preview under way, set without a single click. The abort
    // must clear these along with the fixed end, and with them the button itself goes from the
    // bar.
    k.zustand().spiegelAchseVon = CADPoint{0, 0};
    k.zustand().spiegelAchsLaenge = 1000;
    k.view->update();
    drehe();
    auto* abbrechen = qobject_cast<QPushButton*>(k.steuerung(CADKontextOption::spiegelnAbbrechen));
    ASSERT_NE(abbrechen, nullptr);
    QTest::mouseClick(abbrechen, Qt::LeftButton);
    drehe();
    EXPECT_FALSE(k.zustand().spiegelAchseVon || k.zustand().spiegelAchsLaenge || k.zustand().spiegelFixBis);
    EXPECT_TRUE(k.optionen().empty());
}

TEST(CADSchrittLeiste, FirstRoofPressTurnsTheHintToTheOppositeCorner) {
    Kopf k;
    k.werkzeug(Werkzeug::dach);
    EXPECT_EQ(k.leiste().eintrag().aktionSchluessel, "cad.kontext.dachEcke");
    // The press alone sets the first corner and changes the hint; the release at another place
    // completes the drag, after which the bar asks for a first corner again.
    QTest::mousePress(k.view, Qt::LeftButton, {}, {400, 500});
    drehe();
    EXPECT_EQ(k.leiste().eintrag().aktionSchluessel, "cad.kontext.dachGegenecke");
    EXPECT_EQ(k.leiste().hinweis()->text(), werkzeugText("cad.kontext.dachGegenecke"));
    // The accessible name has to move along with the text, or a screen reader would still announce
    // the first corner.
    EXPECT_EQ(k.leiste().hinweis()->accessibleName(), k.leiste().hinweis()->text());
    QTest::mouseRelease(k.view, Qt::LeftButton, {}, {700, 700});
    drehe();
    EXPECT_EQ(k.leiste().eintrag().aktionSchluessel, "cad.kontext.dachEcke");
}

TEST(CADSchrittLeiste, NarrowCanvasDropsOnlyTheHint) {
    Kopf k;
    k.werkzeug(Werkzeug::wand);
    EXPECT_TRUE(k.leiste().zeigtHinweis());
    EXPECT_EQ(k.leiste().width(), 1080 - 2 * k.view->obenAbstand());
    // The width the bar needs with its hint, measured while it is shown. The two resizes below sit
    // on either side of this limit.
    const int voll = k.leiste().volleBreite();

    // One pixel too few. With a full width of 900 and a padding of 12, say, the window becomes 923
    // wide and leaves the bar 899; the resize to 924 further down leaves exactly 900, and the hint
    // returns.
    k.fenster.resize(voll + 2 * k.view->obenAbstand() - 1, 600);
    drehe();
    EXPECT_FALSE(k.leiste().zeigtHinweis());
    EXPECT_TRUE(k.leiste().titel()->isVisible());
    EXPECT_TRUE(k.leiste().titelGruppe()->isVisible());
    EXPECT_EQ(k.optionen().size(), 5u);

    k.fenster.resize(voll + 2 * k.view->obenAbstand(), 600);
    drehe();
    EXPECT_TRUE(k.leiste().zeigtHinweis());
}

TEST(CADSchrittLeiste, ACanvasNarrowerThanTheCompactBarCutsItAndSqueezesNothing) {
    Kopf k;
    k.werkzeug(Werkzeug::wand);
    const int kompakt = k.leiste().kompakteBreite();
    // The test only means something if the compact bar is wider than the 300 the window is about
    // to get.
    ASSERT_GT(kompakt, 300);
    k.fenster.resize(300, 600);
    drehe();
    // A layout's minimum size can keep a window from shrinking, so the canvas is checked to have
    // really become narrower.
    ASSERT_LT(k.view->width(), kompakt);
    EXPECT_FALSE(k.leiste().zeigtHinweis());
    // The bar keeps its compact width and runs past the canvas instead of pressing its contents
    // together.
    EXPECT_EQ(k.leiste().width(), kompakt);
    // Cut at the trailing edge: the bar still starts at the leading padding.
    EXPECT_EQ(k.leiste().mapTo(k.view, QPoint(0, 0)).x(), k.view->obenAbstand());
    EXPECT_GE(k.leiste().titel()->width(), k.leiste().titel()->sizeHint().width());
    ASSERT_NE(k.leiste().optionen(), nullptr);
    EXPECT_GE(k.leiste().optionen()->width(), k.leiste().optionen()->sizeHint().width());
    ASSERT_EQ(k.optionen().size(), 5u);
    for (const auto o : k.leiste().optionen()->optionen()) {
        const QWidget* w = k.steuerung(o);
        EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
        // A control can have its full width and still clip a label inside it, so the labels are
        // measured one by one.
        for (const auto* text : w->findChildren<QLabel*>())
            EXPECT_GE(text->width(), text->minimumSizeHint().width()) << text->text().toStdString();
    }

    // Widened again, the bar spans the canvas between the paddings and the hint comes back.
    k.fenster.resize(1080, 600);
    drehe();
    EXPECT_TRUE(k.leiste().zeigtHinweis());
    EXPECT_EQ(k.leiste().width(), 1080 - 2 * k.view->obenAbstand());
}

TEST(CADSchrittLeiste, APressOnTheBarDrawsNothing) {
    Kopf k;
    k.werkzeug(Werkzeug::wand);
    for (QWidget* ziel : {static_cast<QWidget*>(k.leiste().hinweis()), k.leiste().titelGruppe(),
                          static_cast<QWidget*>(&k.leiste())}) {
        SCOPED_TRACE(ziel->objectName().toStdString());
        // Near the left edge at half height. Qt passes a mouse event that a widget ignores on to
        // its parent, so a press not taken by the bar could travel up to the canvas and start a
        // wall there.
        QTest::mouseClick(ziel, Qt::LeftButton, {}, QPoint(4, ziel->height() / 2));
        drehe();
        EXPECT_FALSE(k.controller.zeichnetGerade());
    }
    EXPECT_TRUE(k.controller.dokument().waende.empty());
}

TEST(CADSchrittLeiste, HoveringTheTitleShowsTheToolsDemoTile) {
    Kopf k;
    k.werkzeug(Werkzeug::wand);
    CADDemoKachelRahmen* demo = k.view->kopf()->demoKachel();
    EXPECT_FALSE(demo->isVisible());
    EXPECT_EQ(demo->animation()->duration(), 150);
    EXPECT_EQ(demo->animation()->easingCurve().type(), QEasingCurve::OutCubic);

    QWidget* titel = k.leiste().titelGruppe();
    // The event is built by hand and sent to the title, so the test doesn't depend on a real
    // pointer. It carries the same point three times: in the title, in the window and on the
    // screen.
    QEnterEvent hinein(QPointF(4, 4), titel->mapTo(&k.fenster, QPointF(4, 4)),
                       titel->mapToGlobal(QPointF(4, 4)));
    QApplication::sendEvent(titel, &hinein);
    EXPECT_EQ(k.zustand().demoWerkzeug, Werkzeug::wand);
    EXPECT_TRUE(demo->isVisible());
    ASSERT_NE(demo->kachel(), nullptr);
    EXPECT_TRUE(demo->kachel()->findChild<QLabel*>() != nullptr);
    // The tile is visible at once but fades in over 150 ms. The wait ends as soon as full opacity
    // is reached; the 60 seconds only leave room for a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(demo->deckkraft(), 1.0, 60000);
    // Below the bar, centred.
    EXPECT_GT(demo->geometry().top(), k.leiste().geometry().bottom());

    QEvent hinaus(QEvent::Leave);
    QApplication::sendEvent(titel, &hinaus);
    // The state is cleared immediately, while the tile stays visible until it has faded out, hence
    // the second wait.
    EXPECT_FALSE(k.zustand().demoWerkzeug.has_value());
    QTRY_VERIFY_WITH_TIMEOUT(!demo->isVisible(), 60000);
}

TEST(CADSchrittLeiste, PressBesideTheOpenPaletteReachesThePlan) {
    Kopf k;
    k.werkzeug(Werkzeug::dach);
    k.view->paletteOeffnen();
    drehe();
    QWidget* palette = k.view->findChild<QWidget*>(QStringLiteral("befehlsPalette"));
    ASSERT_TRUE(palette && palette->isVisible());
    // Level with the palette, left of it: inside the top overlay, outside its controls.
    const int y = palette->mapTo(k.view, palette->rect().center()).y();
    // Checks the premise: the point 30 from the left at the palette's height must lie in the
    // overlay, or the press would prove nothing about events passing through it.
    ASSERT_TRUE(k.view->overlayOben()->geometry().contains(30, y));
    QTest::mousePress(k.view->overlayOben(), Qt::LeftButton, {},
                      k.view->overlayOben()->mapFrom(k.view, QPoint(30, y)));
    // The roof tool sets its corner on the press itself, so a set corner shows that the press
    // arrived at the plan.
    EXPECT_TRUE(k.zustand().dachEcke.has_value());
    QTest::mouseRelease(k.view->overlayOben(), Qt::LeftButton, {},
                        k.view->overlayOben()->mapFrom(k.view, QPoint(30, y)));
}

TEST(CADSchrittLeiste, PicturesOfTheWallOptionsInBothThemes) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-canvas"));
    for (const DT::Theme* theme : {&DT::Themes::light(), &DT::Themes::dark()}) {
        Kopf k;
        k.werkzeug(Werkzeug::wand);
        k.fenster.resize(1080, 300);
        const QImage bild =
            kelvo::ui::test::themenBild(k.fenster, ordner, QStringLiteral("schrittleiste-wand"), *theme);
        // With one picture pixel per point, widget coordinates can be used directly as pixel
        // positions below.
        ASSERT_EQ(bild.size(), QSize(1080, 300));
        // The bar's material differs from the plan's background at its left end, and the option
        // fields lie inside the bar.
        const QRect leiste = k.leiste().geometry().translated(k.view->overlayOben()->pos());
        // Two samples in one column, 3 pixels in from the bar's left edge: one at its middle
        // height, one 30 pixels below its lower edge on the plan.
        const QColor innen(bild.pixel(leiste.left() + 3, leiste.center().y()));
        const QColor aussen(bild.pixel(leiste.left() + 3, leiste.bottom() + 30));
        EXPECT_NE(innen, aussen) << theme->name;
        // Mapped to the window, whose coordinates match those of the bar's rectangle, since the
        // view fills the window without margins.
        const QRect feld(k.feld(CADKontextOption::wandDicke)->mapTo(&k.fenster, QPoint(0, 0)),
                         k.feld(CADKontextOption::wandDicke)->size());
        EXPECT_TRUE(leiste.contains(feld)) << theme->name;
    }
}

} // namespace zeichen_schrittleiste_tests
