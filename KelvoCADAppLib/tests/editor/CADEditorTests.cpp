// The editor page and its plan work area offscreen: which pieces each work area and window kind
// places, the 3D panel's visibility rule and modes, pane limits, palettes over the canvas, dock
// panels by document purpose, focus wishes, and pictures of the editor in both themes.
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"

#include "KelvoCADAppLib/docks/CADMasspaletteView.hpp"
#include "KelvoCADAppLib/editor/CADBedienfelderState.hpp"
#include "KelvoCADAppLib/editor/CADEditorView.hpp"
#include "KelvoCADAppLib/editor/DreiDArbeitsbereichView.hpp"
#include "KelvoCADAppLib/editor/ZweiPanelLayout.hpp"
#include "KelvoCADAppLib/state/CADFensterAnsichtsart.hpp"
#include "KelvoCADAppLib/tools/CADGlyphKnopf.hpp"
#include "KelvoCADAppLib/tools/CADKontextzeile.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/design/ThemeManager.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/palettes/KelvoWerkzeugleisteModifier.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/shell/KelvoWindow.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QTest>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

#include "KelvoCADAppLib/tests/support/SprachWechsel.hpp"
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace cad_editor_tests {

using namespace kelvo;
using namespace kelvo::app;
using cad::CADArbeitsbereich;
using cad::CADZweck;
using kelvo::app::test::aendereAktives;
using kelvo::app::test::Fenster;
namespace DT = kelvo::ui::DesignTokens;

// The panel switches are made from a suite name, given or not, and from nothing else.
static_assert(!std::is_default_constructible_v<CADBedienfelderState>);
static_assert(!std::is_constructible_v<CADBedienfelderState, platform::UserDefaults&>);

// A panel state and layout store of their own, over scratch user defaults, for the app "KelvoCAD".
struct EditorUmfeld {
    // The random name gives each test a store of its own, so panel choices saved by one test don't
    // reach the next. It is declared before layout and panels because both are built on it, and
    // members are destroyed in reverse order.
    platform::UserDefaults vorgaben{"kelvo-editor-tests-" + UUID::generate().lowercaseString()};
    ui::PanelLayoutStore layout{vorgaben, "KelvoCAD"};
    ui::KelvoPanelState panels{vorgaben, &layout};
    CADFensterAnsichtsart ansichtsart;
    // Sets the app name that the stored keys carry, as in "kelvo.KelvoCAD.panel.viewMode", which a
    // test below reads back.
    EditorUmfeld() { panels.configure("KelvoCAD"); }
    // Removes the scratch file. The error code variant is used because a destructor must not
    // throw, and a store that was never written may have no file.
    ~EditorUmfeld() {
        std::error_code ec;
        std::filesystem::remove(vorgaben.filePath(), ec);
    }
    // The result holds bare pointers to this object's members and to the given app state, so both
    // must outlive the editor made from it. Passing false for mitTabLeiste describes a detached
    // window.
    CADEditorView::Umgebung umgebung(CADAppState& ablage, bool mitTabLeiste = true) {
        CADEditorView::Umgebung u;
        u.ablage = &ablage;
        u.ansichtsart = &ansichtsart;
        u.mitTabLeiste = mitTabLeiste;
        u.panels = &panels;
        u.layout = &layout;
        return u;
    }
};

// Sets the purpose of whichever document is active at the call, so the tests activate the right
// one first; an empty value removes the purpose.
void zweckSetzen(CADAppState& s, std::optional<CADZweck> zweck) {
    aendereDokument(*s.aktiv()->ablage().controller(), [&](cad::CADDocument& d) { d.zweck = zweck; });
}

TEST(ZweiPanelLayout, VisibilityRulePaneLimitsAndPaletteWidth) {
    struct Fall {
        std::optional<std::string> modus;
        double breite;
        bool sichtbar;
    };
    // "dreiD-zu" hides the panel even at 2000 and "dreiD-auf" shows it even at 100. No mode, an
    // empty one and an unknown one such as "x" all mean automatic, which shows the panel from 780
    // on, that width included.
    const Fall faelle[] = {{std::nullopt, 779, false}, {std::nullopt, 780, true}, {"x", 780, true},
                           {"", 779, false},           {"dreiD-zu", 2000, false}, {"dreiD-auf", 100, true}};
    for (const auto& f : faelle)
        EXPECT_EQ(ZweiPanelLayout::dreiDSichtbar(f.modus, f.breite), f.sichtbar)
            << f.modus.value_or("(none)") << " " << f.breite;

    using M = ZweiPanelLayout::PaneMass;
    // Each triple is the least, the preferred and the greatest width, with no value for unlimited.
    // The canvas is capped at 420 only if the 3D panel is enlarged and also showing; with the
    // panel closed the canvas must be able to take the whole window.
    EXPECT_EQ(ZweiPanelLayout::leinwandMass(false, true), (M{260, 900, std::nullopt}));
    EXPECT_EQ(ZweiPanelLayout::leinwandMass(true, true), (M{260, 300, 420}));
    EXPECT_EQ(ZweiPanelLayout::leinwandMass(true, false), (M{260, 300, std::nullopt}));
    EXPECT_EQ(ZweiPanelLayout::dreiDMass(false), (M{220, 320, 480}));
    EXPECT_EQ(ZweiPanelLayout::dreiDMass(true), (M{220, 900, std::nullopt}));
    // The palette gets the pane's width less 18, so 600 gives 582, but never less than 200: for
    // 150 the difference would be 132.
    EXPECT_EQ(ZweiPanelLayout::masspaletteBreite(600), 582);
    EXPECT_EQ(ZweiPanelLayout::masspaletteBreite(150), 200);
}

// The layout in the inner block is gone before the second one is made, while controller, panel
// state and stored choice live on. That is what lets the end of the test play a window opened
// later.
TEST(ZweiPanelLayout, ModesButtonsHeaderClickRulersAndMeasurePalette) {
    EditorUmfeld u;
    auto controller = std::make_shared<cad::CADWerkzeugController>(cad::CADDocument::neu("Unbenannt"));
    auto katalog = std::make_shared<std::string>();
    {
        ZweiPanelLayout layout(controller, katalog, {}, {}, nullptr, true, u.panels, u.ansichtsart);
        layout.resize(1000, 700);
        layout.show();
        QCoreApplication::processEvents();
        // The first showing decided the window's mode: automatic, and wide enough.
        ASSERT_TRUE(u.ansichtsart.istGesetzt());
        EXPECT_TRUE(layout.dreiDGezeigt());
        EXPECT_FALSE(layout.oeffnenKnopf()->isVisibleTo(&layout));
        // With rulers the tool strip is moved in by 20 at the top and on the left, to keep clear
        // of them.
        EXPECT_EQ(layout.werkzeugleiste()->oben(), 20);
        EXPECT_EQ(layout.werkzeugleiste()->links(), 20);
        layout.resize(700, 700);
        QCoreApplication::processEvents();
        EXPECT_FALSE(layout.dreiDGezeigt()) << "narrower than 780 hides the automatic panel";
        // Back to the full width: as long as nobody has chosen, the automatic rule is applied
        // again at each resize.
        layout.resize(1000, 700);
        QCoreApplication::processEvents();
        ASSERT_TRUE(layout.dreiDGezeigt());

        // The enlarge button is named for assistive technology but has no tooltip; close has both.
        EXPECT_EQ(layout.grossKnopf()->accessibleName(), werkzeugText("cad.zweipanel.vergroessern"));
        EXPECT_TRUE(layout.grossKnopf()->accessibleDescription().isEmpty());
        EXPECT_EQ(layout.schliessenKnopf()->accessibleDescription(),
                  werkzeugText("cad.zweipanel.schliessen"));

        // A click on the header's title toggles enlargement like its button, eased over 0.2 s.
        QWidget* kopf = layout.panelKopf();
        // Taken before the click, to show later that enlarging the 3D panel takes its room from
        // the canvas.
        const int linksVorher = layout.split()->sizes().at(0);
        // Near the left end at half height, so the click meets the title and not one of the
        // buttons.
        QTest::mouseClick(kopf, Qt::LeftButton, {}, QPoint(14, kopf->height() / 2));
        EXPECT_TRUE(layout.dreiDGross());
        EXPECT_EQ(layout.grossKnopf()->accessibleName(), werkzeugText("cad.zweipanel.verkleinern"));
        // Drives the animation by hand with setCurrentTime instead of waiting, so the result
        // doesn't depend on how fast the machine is. It must run right after a toggle, while the
        // animation object exists.
        const auto zuEnde = [&] {
            QVariantAnimation* a = layout.groessenAnimation();
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->duration(), 200);
            EXPECT_EQ(a->easingCurve().type(), QEasingCurve::InOutQuad);
            // Half the duration: the splitter must be on its way, which tells an eased move from a
            // jump to the end.
            a->setCurrentTime(100);
            EXPECT_NE(layout.split()->sizes().at(0), a->endValue().toInt()) << "half way";
            a->setCurrentTime(200);
        };
        zuEnde();
        // 300 is the canvas's preferred width beside an enlarged panel, and the limit of 420 below
        // comes from the same set of numbers.
        EXPECT_EQ(layout.split()->sizes().at(0), 300);
        EXPECT_LT(layout.split()->sizes().at(0), linksVorher);
        EXPECT_EQ(layout.leinwandPane()->maximumWidth(), 420);
        EXPECT_EQ(layout.grossKnopf()->glyph(), ui::KelvoGlyph::arrowsIn);
        // The same toggle again, this time by the button, has to restore all the normal limits.
        layout.grossKnopf()->click();
        EXPECT_FALSE(layout.dreiDGross());
        zuEnde();
        // QWIDGETSIZE_MAX is Qt's value for no limit. If the 420 were left in place, the canvas
        // couldn't grow back.
        EXPECT_EQ(layout.leinwandPane()->maximumWidth(), QWIDGETSIZE_MAX);
        EXPECT_EQ(layout.dreiDPane()->maximumWidth(), 480);
        EXPECT_EQ(layout.dreiDPane()->width(), 320);

        // Closing stores the choice for this window and app-wide; the open button comes back.
        layout.schliessenKnopf()->click();
        EXPECT_FALSE(layout.dreiDGezeigt());
        // The choice is kept twice: in the window's own mode object, which decides for this
        // window, and in the user defaults, where windows opened later find it.
        EXPECT_EQ(u.ansichtsart.modus(), CADFensterAnsichtsart::Modus{std::string("dreiD-zu")});
        EXPECT_EQ(u.vorgaben.string("kelvo.KelvoCAD.panel.viewMode"), std::optional<std::string>("dreiD-zu"));
        EXPECT_TRUE(layout.oeffnenKnopf()->isVisibleTo(&layout));

        // With the panel closed the canvas pane is the whole width: 600 wide offers the palette 582.
        layout.resize(600, 700);
        QCoreApplication::processEvents();
        ASSERT_EQ(layout.leinwandPane()->width(), 600);
        ASSERT_NE(layout.masspalette(), nullptr);
        EXPECT_EQ(layout.masspalette()->maximumWidth(), 582);
        // The 18 left over from 600 are split into 9 on each side, so the palette must end 9
        // before the pane's right edge.
        EXPECT_LE(layout.masspalette()->geometry().right(), 600 - 9);
        u.panels.setMeasurementPaletteVisible(false);
        // Hiding removes the palette object altogether, so a pointer to it must not be kept across
        // this switch.
        EXPECT_EQ(layout.masspalette(), nullptr);

        // The window is still 600 wide, too narrow for the automatic rule; an explicit open wins
        // over the width.
        layout.oeffnenKnopf()->click();
        EXPECT_TRUE(layout.dreiDGezeigt()) << "open shows the panel at any width";
        EXPECT_EQ(layout.groessenAnimation(), nullptr) << "opening is not animated";
        EXPECT_EQ(u.panels.viewMode(), std::optional<std::string>("dreiD-auf"));
    }
    // A window opened later starts with the last choice; without rulers the strip has no inset.
    u.panels.setViewMode(std::string("dreiD-zu"));
    // A fresh mode object stands for a new window. It has no mode until the first showing, which
    // takes over the last choice stored in the panel state.
    CADFensterAnsichtsart neu;
    ZweiPanelLayout zweites(controller, katalog, {}, {}, nullptr, false, u.panels, neu);
    // At 2000 the automatic rule would show the panel, so if it stays hidden, the stored choice is
    // the reason.
    zweites.resize(2000, 700);
    zweites.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(zweites.dreiDGezeigt());
    EXPECT_EQ(zweites.werkzeugleiste()->oben(), 0);
    EXPECT_EQ(zweites.werkzeugleiste()->links(), 0);
    // The first window's object still says open although the shared choice was set to closed in
    // between: once set, a window's mode doesn't follow the shared value.
    EXPECT_EQ(u.ansichtsart.modus(), CADFensterAnsichtsart::Modus{std::string("dreiD-auf")})
        << "a window shown before keeps its own mode";
}

// The panel's title is in the headline font; the open button's plate is only its translucent fill.
TEST(ZweiPanelLayout, HeadlineTitleAndAPlateWithoutOutline) {
    EditorUmfeld u;
    auto controller = std::make_shared<cad::CADWerkzeugController>(cad::CADDocument::neu("Unbenannt"));
    ZweiPanelLayout layout(controller, std::make_shared<std::string>(), {}, {}, nullptr, true, u.panels,
                           u.ansichtsart);
    layout.resize(1000, 700);
    layout.show();
    QCoreApplication::processEvents();
    // Found by object name, so these names are part of what the layout has to keep.
    auto* kopf = layout.findChild<QWidget*>(QStringLiteral("panelKopf"));
    ASSERT_NE(kopf, nullptr);
    auto* titel = kopf->findChild<QLabel*>();
    ASSERT_NE(titel, nullptr);
    EXPECT_EQ(titel->font(), ui::kelvoFont(ui::DesignTokens::Typography::headline));

    auto* platte = layout.findChild<QWidget*>(QStringLiteral("dreiDOeffnen"));
    ASSERT_NE(platte, nullptr);
    // Starts out transparent, so a pixel with some alpha afterwards was painted by the plate.
    QImage bild(platte->size(), QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    // With empty render flags neither the window background nor the child widgets are drawn, which
    // leaves just what the plate paints itself, without the button's glyph.
    platte->render(&bild, {}, {}, QWidget::RenderFlags());
    const QColor grund = ui::qColor(ui::kelvoTheme(platte).backgroundSecondary);
    // Along the edges, where an outline would lie, only the fill's colour shows.
    for (const QPoint ort : {QPoint(14, 0), QPoint(0, 14), QPoint(14, 27), QPoint(27, 14)}) {
        // fromRgba keeps the alpha value, which the QColor constructor taking a QRgb would replace
        // by opaque. The four points are the middles of the sides of a 28 by 28 plate, away from
        // its corners.
        const QColor c = QColor::fromRgba(bild.pixel(ort));
        // Checked first, because a fully transparent pixel has no colour to compare. The tolerance
        // of 2 per channel below leaves room for rounding when a translucent colour is painted.
        ASSERT_GT(c.alpha(), 0);
        EXPECT_NEAR(c.red(), grund.red(), 2) << ort.x() << "," << ort.y();
        EXPECT_NEAR(c.green(), grund.green(), 2) << ort.x() << "," << ort.y();
        EXPECT_NEAR(c.blue(), grund.blue(), 2) << ort.x() << "," << ort.y();
    }
}

// The panel's title, its buttons' names and tooltips and the open button follow a language change.
TEST(ZweiPanelLayout, HeaderAndButtonsFollowALanguageChange) {
    kelvo::app::test::SprachWechsel sprache;
    // Switched before the layout is built, so it starts in English whatever language the run began
    // with.
    sprache.zu(kelvo::ui::AppLanguage::en);
    EditorUmfeld u;
    auto controller = std::make_shared<cad::CADWerkzeugController>(cad::CADDocument::neu("Unbenannt"));
    ZweiPanelLayout layout(controller, std::make_shared<std::string>(), {}, {}, nullptr, true, u.panels,
                           u.ansichtsart);
    layout.resize(1000, 700);
    layout.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(layout.dreiDGezeigt());
    auto* titel = layout.panelKopf()->findChild<QLabel*>();
    // The same label is read before and after the switch, so the text has to change in the
    // existing widget and not by building a new header.
    ASSERT_NE(titel, nullptr);
    ASSERT_EQ(titel->text(), QStringLiteral("3D view"));

    sprache.zu(kelvo::ui::AppLanguage::de);
    QCoreApplication::processEvents();
    // Compared with written-out texts and not through werkzeugText, so a key without a German text
    // would fail here instead of matching itself.
    EXPECT_EQ(titel->text(), QStringLiteral("3D-Ansicht"));
    EXPECT_EQ(layout.grossKnopf()->accessibleName(), QStringLiteral("3D-Ansicht vergrößern"));
    EXPECT_EQ(layout.schliessenKnopf()->accessibleName(), QStringLiteral("3D-Ansicht schließen"));
    EXPECT_EQ(layout.schliessenKnopf()->accessibleDescription(), QStringLiteral("3D-Ansicht schließen"));
    EXPECT_EQ(layout.oeffnenKnopf()->accessibleName(), QStringLiteral("3D-Ansicht öffnen"));
    EXPECT_EQ(layout.oeffnenKnopf()->accessibleDescription(), QStringLiteral("3D-Ansicht öffnen"));
    // Offscreen the 3D view stands in with its title.
    if (auto* platzhalter = layout.dreiDPane()->findChild<QLabel*>(QStringLiteral("DreiDView"))) {
        EXPECT_EQ(platzhalter->text(), QStringLiteral("3D-Ansicht"));
    }
}

// A right click on the canvas pops up the entries of what lies under the last pointer position (the
// plan origin before the pointer was over the canvas), and they act on the layout's controller.
TEST(ZweiPanelLayout, CanvasContextMenuFollowsThePointer) {
    EditorUmfeld u;
    // Set before the first showing, which is when a window takes over the mode. With the 3D panel
    // closed, the canvas has the whole width to itself.
    u.panels.setViewMode(std::string("dreiD-zu"));
    auto controller = std::make_shared<cad::CADWerkzeugController>(cad::CADDocument::neu("Unbenannt"));
    // The wall runs from x = 10000 to 15000, away from the plan origin. The first right click,
    // which falls back to the origin, therefore meets empty plan and not the wall.
    controller->beginneLinie({10000, 0});
    controller->aktualisiereEnde({15000, 0}, false);
    ASSERT_TRUE(controller->beendeWand(200, 2800, false).has_value());
    const UUID wand = controller->dokument().waende[0].id;
    ZweiPanelLayout layout(controller, std::make_shared<std::string>(), {}, {}, nullptr, true, u.panels,
                           u.ansichtsart);
    layout.resize(800, 600);
    layout.show();
    QCoreApplication::processEvents();
    ZeichenflaecheView* leinwand = layout.leinwand();
    // Filled by the signal while the click is being handled. The menu belongs to the layout's
    // side, so the pointer is used only until that menu is closed.
    QMenu* offen = nullptr;
    QObject::connect(&layout, &ZweiPanelLayout::leinwandKontextmenueGeoeffnet,
                     [&](QMenu* menue) { offen = menue; });
    // Sends the event straight to the canvas and returns the object names of the entries in menu
    // order. The pointer is cleared first, so a click that opens nothing gives an empty list and
    // not the entries of the previous menu.
    const auto rechtsklick = [&](QPoint stelle) {
        offen = nullptr;
        QContextMenuEvent e(QContextMenuEvent::Mouse, stelle, leinwand->mapToGlobal(stelle));
        QApplication::sendEvent(leinwand, &e);
        std::vector<std::string> namen;
        if (offen)
            for (QAction* a : offen->actions())
                namen.push_back(a->objectName().toStdString());
        return namen;
    };

    // No mouse move has reached the canvas yet, so the place of this click doesn't matter: the
    // entries are those for the plan origin.
    auto namen = rechtsklick({50, 50});
    ASSERT_NE(offen, nullptr);
    ASSERT_EQ(namen.size(), 7u);
    EXPECT_EQ(namen.front(), "cad.kontext.leer.einfuegen");
    // A text that began with "cad." would be the bare key, a sign that the entry has no
    // translation.
    EXPECT_FALSE(offen->actions().front()->text().startsWith(QStringLiteral("cad.")));
    // The first menu has to be closed and its events handled before the next right click opens
    // another one.
    offen->close();
    QCoreApplication::processEvents();

    // Over the wall's middle the wall's ten entries; its delete entry deletes it.
    const cad::CADPoint mitte = leinwand->transform().zuAnsicht({12500, 0});
    const QPointF stelle(mitte.x, mitte.y);
    // The move is what selects the wall's menu: the layout goes by the last pointer position it
    // was told, and a right click without a move before it would still mean the origin.
    QMouseEvent bewegung(QEvent::MouseMove, stelle, leinwand->mapToGlobal(stelle), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
    QApplication::sendEvent(leinwand, &bewegung);
    namen = rechtsklick(stelle.toPoint());
    ASSERT_EQ(namen.size(), 10u);
    EXPECT_EQ(namen.front(), "cad.kontext.wand.verschieben");
    // The entry is found by its object name, which doesn't depend on the language or on its place
    // in the menu.
    for (QAction* a : offen->actions())
        if (a->objectName() == QStringLiteral("cad.kontext.wand.loeschen")) a->trigger();
    // Looked up by the id saved at the start; a null result shows that the entry worked on the
    // same controller the test holds.
    EXPECT_EQ(controller->dokument().wand(wand), nullptr);
}

// The first editor is destroyed at the end of the inner block, before the detached one is made
// over the same app state and panel objects.
TEST(CADEditor, PiecesByWorkAreaAndWindowKind) {
    Fenster f;
    EditorUmfeld u;
    {
        CADEditorView editor(u.umgebung(*f));
        editor.resize(1400, 900);
        editor.show();
        QCoreApplication::processEvents();
        ASSERT_NE(editor.fenster(), nullptr);
        EXPECT_NE(editor.tabLeiste(), nullptr);
        EXPECT_NE(editor.zweiPanel(), nullptr);
        EXPECT_NE(editor.kontextzeile(), nullptr);
        EXPECT_EQ(editor.masspalette(), nullptr) << "the plan work area shows its own";
        EXPECT_EQ(editor.workspacePicker(), nullptr) << "no workspace manager: only the header actions";
        EXPECT_NE(editor.kopfAktionen(), nullptr);

        // A work area, the object name of the view it must place, and whether the context row is
        // there. Only the 3D area among these three has that row.
        struct Fall {
            CADArbeitsbereich bereich;
            const char* ansicht;
            bool kontextzeile;
        };
        for (const Fall& fall : {Fall{CADArbeitsbereich::dreiD, "DreiDArbeitsbereichView", true},
                                 Fall{CADArbeitsbereich::plan, "PlanBereichView", false},
                                 Fall{CADArbeitsbereich::katalog, "SymbolKatalogPanel", false}}) {
            // The switch replaces the view, so the pointers are asked for again in each round.
            // Outside the floor plan the two-pane layout is gone and the editor shows the measure
            // palette itself.
            editor.setzeArbeitsbereich(fall.bereich);
            QCoreApplication::processEvents();
            ASSERT_NE(editor.arbeitsbereichAnsicht(), nullptr);
            EXPECT_EQ(editor.arbeitsbereichAnsicht()->objectName(), QString(fall.ansicht));
            EXPECT_EQ(editor.kontextzeile() != nullptr, fall.kontextzeile) << fall.ansicht;
            EXPECT_NE(editor.masspalette(), nullptr) << fall.ansicht;
            EXPECT_EQ(editor.zweiPanel(), nullptr);
            // Ctrl+wheel zooms the window's model here too.
            const double vorher = editor.zoom().percent();
            QWidget* ziel = editor.arbeitsbereichAnsicht();
            // A delta of 120 is one notch of a usual wheel, turned away from the user, and must
            // raise the percentage. The event goes to the view itself, so the zoom has to be
            // picked up from there.
            QWheelEvent rad(QPointF(20, 20), ziel->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, 120),
                            Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(ziel, &rad);
            EXPECT_GT(editor.zoom().percent(), vorher) << fall.ansicht;
        }
        // The window's mode object and zoom survive the switches; the 3D enlargement starts afresh.
        editor.zoom().setPercent(150);
        editor.setzeArbeitsbereich(CADArbeitsbereich::grundriss);
        QCoreApplication::processEvents();
        ASSERT_NE(editor.zweiPanel(), nullptr);
        EXPECT_FALSE(editor.zweiPanel()->dreiDGross());
        EXPECT_EQ(editor.zoom().percent(), 150);
    }
    // A detached window's work column starts with the context row.
    CADEditorView geloest(u.umgebung(*f, false));
    EXPECT_EQ(geloest.tabLeiste(), nullptr);
    ASSERT_NE(geloest.kontextzeile(), nullptr);
    // Without a tab bar nothing stands above the context row, so it has index 0 in its column.
    EXPECT_EQ(geloest.kontextzeile()->parentWidget()->layout()->indexOf(geloest.kontextzeile()), 0);
}

// The window's title is the active document's own title, after "● " while it has unsaved changes: it
// follows every rename and a save, and a file's name does not replace it.
TEST(CADEditor, WindowTitleIsTheDocumentTitleWithTheChangeMark) {
    Fenster f;
    EditorUmfeld u;
    CADEditorView editor(u.umgebung(*f));
    // Turns the event loop before reading, since the title may follow the document by way of
    // queued events.
    const auto titel = [&] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return editor.fenster()->title().toStdString();
    };
    const std::string mark = "\u25CF ";
    ASSERT_NE(editor.fenster(), nullptr);
    EXPECT_EQ(titel(), "Unbenannt");

    // One step: a name for the failure message, the action, and the title expected after it. The
    // steps run on one document and build on each other, so their order matters.
    struct Schritt {
        const char* was;
        std::function<void()> tun;
        std::string erwartet;
    };
    // The save drops the mark, but the title stays "Villa Sonnenhang" although the file is named
    // Haus. With an empty title just the mark is left, its space included.
    const Schritt schritte[] = {
        {"first edit", [&] { aendereAktives(*f, "Entwurf"); }, mark + "Entwurf"},
        {"rename while changed", [&] { aendereAktives(*f, "Villa Sonnenhang"); }, mark + "Villa Sonnenhang"},
        {"saved under another name", [&] { ASSERT_TRUE(f->sichern(f.ordner.pfad / "Haus.qvcad")); },
         "Villa Sonnenhang"},
        {"edit after the save", [&] { aendereAktives(*f, "Villa am Hang"); }, mark + "Villa am Hang"},
        {"empty title", [&] { aendereAktives(*f, ""); }, mark},
    };
    for (const auto& s : schritte) {
        s.tun();
        EXPECT_EQ(titel(), s.erwartet) << s.was;
    }

    // A new document in its own tab brings its own, unmarked title.
    f->befehlDispatch().ausfuehren(cad::CADAppBefehl::neu);
    // Closes the assistant sheet for the new document, so the test goes on with the plain tab.
    f->setzeZeigen(CADAppState::Blatt::assistent, false);
    // Compared with the bare title, so a mark carried over from the changed document before it
    // would fail the test.
    EXPECT_EQ(titel(), f->aktiv()->ablage().controller()->dokument().titel);
}

// The window gives the manager it is handed the CAD identity only once it comes on screen, and leaves
// the shared default manager alone.
TEST(CADEditor, TheWindowOnScreenGivesItsManagerTheCadIdentity) {
    Fenster f;
    EditorUmfeld u;
    auto& standard = kelvo::ui::ThemeManager::sharedDefault();
    // Read beforehand and compared at the end, because other tests in the same process may already
    // have given the shared manager an identity.
    const auto standardVorher = standard.identity();
    // A manager of its own that starts without an identity. It is declared before the editor,
    // which gets a pointer to it and so must go first.
    kelvo::ui::ThemeManager themen(kelvo::ui::DesignTokens::Themes::dark(),
                                   kelvo::ui::DesignTokens::ColorScheme::dark, std::nullopt, false);
    auto umgebung = u.umgebung(*f);
    umgebung.themen = &themen;
    CADEditorView editor(umgebung);
    // Lets queued work run, so an identity set by a delayed call while the window is still hidden
    // would be noticed too.
    QCoreApplication::processEvents();
    EXPECT_FALSE(themen.identity()) << "not before the window is on screen";
    editor.resize(1400, 900);
    editor.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(themen.identity());
    EXPECT_EQ(themen.identity()->id, kelvo::ui::AppIdentity::cad().id);
    // The identity also has to reach the theme in use: the accent colour changes with it.
    EXPECT_EQ(themen.theme().accent, kelvo::ui::AppIdentity::cad().accentColor);
    EXPECT_EQ(standard.identity(), standardVorher);
}

// Sets up three documents, for a floor plan, for visualisation and without a purpose, then
// switches among them with one editor open. The panel state belongs to the window, so what one
// document sets is still there when the next one becomes active.
TEST(CADEditor, PurposeOfTheActiveDocumentSetsDockPanelsAndFocusWishesRevealThem) {
    Fenster f;
    EditorUmfeld u;
    zweckSetzen(*f, CADZweck::grundriss);
    const auto plan = f->aktiv();
    f->befehlDispatch().ausfuehren(cad::CADAppBefehl::neu);
    f->setzeZeigen(CADAppState::Blatt::assistent, false);
    zweckSetzen(*f, CADZweck::visualisierung);
    const auto visu = f->aktiv();
    // The command for a new document must have opened a second tab; otherwise the purposes would
    // have been written to one and the same document.
    ASSERT_NE(plan, visu);
    f->befehlDispatch().ausfuehren(cad::CADAppBefehl::neu);
    f->setzeZeigen(CADAppState::Blatt::assistent, false);
    zweckSetzen(*f, std::nullopt);
    const auto ohne = f->aktiv();
    // Back to the floor plan before the editor exists, so this is the purpose it starts with.
    f->aktiviere(plan);

    CADEditorView editor(u.umgebung(*f));
    QCoreApplication::processEvents();
    // This order gives the digits in the strings below their meaning: "110100" is storeys, views
    // and library shown, with layers, room book and underlay hidden.
    const char* ids[] = {"cad.panel.geschosse",  "cad.panel.ansichten", "cad.panel.ebenen",
                         "cad.panel.bibliothek", "cad.panel.raumbuch",  "cad.panel.unterlage"};
    // One digit for each id, 1 for visible, so a single comparison covers all six panels and a
    // failure shows which one is off.
    const auto sicht = [&] {
        std::string s;
        for (const char* id : ids)
            s += u.layout.istSichtbar(id) ? '1' : '0';
        return s;
    };
    EXPECT_EQ(sicht(), "111111");
    f->aktiviere(visu);
    QCoreApplication::processEvents();
    EXPECT_EQ(sicht(), "110100") << "layers, room book and underlay hidden";
    f->aktiviere(ohne);
    QCoreApplication::processEvents();
    EXPECT_EQ(sicht(), "110100") << "a document without a purpose leaves them";
    // Changes the active document in place, without a tab switch. "001100" leaves just layers and
    // library.
    zweckSetzen(*f, CADZweck::druckobjekt);
    QCoreApplication::processEvents();
    EXPECT_EQ(sicht(), "001100") << "editing the purpose applies at once";
    f->aktiviere(plan);
    QCoreApplication::processEvents();
    EXPECT_EQ(sicht(), "111111");
    // The inspector isn't among the six panels that a purpose governs, so it must still be showing
    // after all the switches.
    EXPECT_TRUE(u.layout.istSichtbar("cad.panel.inspektor")) << "untouched";

    // The material field's wish brings back the library and the hidden sidebar.
    u.layout.setzeSichtbar("cad.panel.bibliothek", false);
    u.panels.setSidebarVisible(false);
    // The wish is set on the controller of the active document. Both obstacles have to go: the
    // library panel is switched off, and the sidebar around it is hidden as well.
    plan->ablage().controller()->inspektorFokus.setze(cad::CADInspektorFeld::katalogMaterial);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(u.layout.istSichtbar("cad.panel.bibliothek"));
    EXPECT_TRUE(u.panels.isSidebarVisible());
    u.layout.setzeSichtbar("cad.panel.inspektor", false);
    // A wall field leads to the inspector, whereas the material field led to the library: the
    // field decides which panel is revealed.
    plan->ablage().controller()->inspektorFokus.setze(cad::CADInspektorFeld::wandDicke);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(u.layout.istSichtbar("cad.panel.inspektor"));
}

// The purpose a new editor starts with changes no panel; only a later change of it does.
TEST(CADEditor, TheStartingPurposeLeavesThePanelsAsTheyAre) {
    Fenster f;
    EditorUmfeld u;
    // The floor plan purpose would show all six panels, so the two hidden next contradict it. If
    // the editor applied the purpose when it starts, they would come back.
    zweckSetzen(*f, CADZweck::grundriss);
    u.layout.setzeSichtbar("cad.panel.raumbuch", false);
    u.layout.setzeSichtbar("cad.panel.unterlage", false);
    CADEditorView editor(u.umgebung(*f));
    QCoreApplication::processEvents();
    EXPECT_FALSE(u.layout.istSichtbar("cad.panel.raumbuch"));
    EXPECT_FALSE(u.layout.istSichtbar("cad.panel.unterlage"));
    EXPECT_TRUE(u.layout.istSichtbar("cad.panel.ebenen"));
    // A real change of purpose is applied, and this one hides the storeys.
    zweckSetzen(*f, CADZweck::druckobjekt);
    QCoreApplication::processEvents();
    EXPECT_FALSE(u.layout.istSichtbar("cad.panel.geschosse"));
    // Going back counts as a change too, and then the whole purpose is applied: even the two
    // panels hidden by hand at the start show again.
    zweckSetzen(*f, CADZweck::grundriss);
    QCoreApplication::processEvents();
    EXPECT_TRUE(u.layout.istSichtbar("cad.panel.raumbuch"));
    EXPECT_TRUE(u.layout.istSichtbar("cad.panel.unterlage"));
}

TEST(CADEditor, PicturesInBothThemes) {
    const QString ordner = QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-editor");
    // save doesn't create folders, so the folder has to exist first.
    ASSERT_TRUE(QDir().mkpath(ordner));
    for (const DT::Theme* theme : {&DT::Themes::light(), &DT::Themes::dark()}) {
        Fenster f;
        EditorUmfeld u;
        // The purpose is set before the editor is made, so it is the starting one and moves no
        // panels.
        aendereDokument(*f->aktiv()->ablage().controller(), [](cad::CADDocument& d) {
            d.titel = "Haus";
            d.zweck = CADZweck::grundriss;
        });
        CADEditorView editor(u.umgebung(*f));
        // Set before the first showing, so the picture holds no trace of another theme.
        ui::setKelvoTheme(&editor, *theme);
        editor.resize(1400, 900);
        editor.show();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        const QImage bild = editor.grab().toImage();
        ASSERT_TRUE(bild.save(ordner + "/editor-" + QString::fromStdString(theme->name) + ".png"));
        // A grabbed image is measured in device pixels: at a ratio of 2 it is 2800 by 1800 for the
        // same window.
        ASSERT_EQ(bild.size(), QSize(1400, 900) * bild.devicePixelRatio());
        // The header row and the canvas carry the theme's colours; the 3D panel shows beside the canvas.
        auto* layout = editor.zweiPanel();
        ASSERT_NE(layout, nullptr);
        EXPECT_TRUE(layout->dreiDGezeigt());
        const QPoint leinwand = layout->leinwand()->mapTo(&editor, layout->leinwand()->rect().center());
        const QColor mitte(bild.pixel(leinwand));
        // Lightness runs from 0 to 255. The comparison ties both truth values together, so the
        // light theme must give a value above 128 and the dark one a value of 128 or less.
        EXPECT_EQ(mitte.lightness() > 128, theme == &DT::Themes::light()) << theme->name;
        // Taken from the header row near its upper edge, so that the window's frame is checked for
        // the theme as well as the canvas.
        const QPoint kopf = editor.fenster()->headerRow()->mapTo(&editor, QPoint(200, 4));
        EXPECT_EQ(QColor(bild.pixel(kopf)).lightness() > 128, theme == &DT::Themes::light()) << theme->name;
    }
}

} // namespace cad_editor_tests
