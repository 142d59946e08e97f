// Every inspector, the context row of every tool, the measurement palette and the settings window laid
// out offscreen in each of the six interface languages: no label, button, box or field shows its text
// cut.
#include <gtest/gtest.h>

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCADAppLib/editor/CADEditorView.hpp"
#include "KelvoCADAppLib/inspectors/InspektorView.hpp"
#include "KelvoCADAppLib/state/CADFensterAnsichtsart.hpp"
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoPreferences/PreferencesStore.hpp"
#include "KelvoPreferences/qt/PreferencesView.hpp"
#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/canvas/CanvasSurface.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/keymaps/Keymap.hpp"
#include "KelvoUI/qt/keymaps/KeymapManager.hpp"
#include "KelvoUI/qt/panels/InspectorSectionZustand.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspaceDialoge.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspacePicker.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspacePickerInhalt.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspaceVerwaltung.hpp"
#include "KelvoUI/qt/shell/WorkspaceManager.hpp"
#include "KelvoUI/qt/tests/GekuerzteTexte.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace sprach_layout_tests {

using namespace kelvo;
using namespace kelvo::app;
using namespace kelvo::cad;
using ui::AppLanguage;

// Lays out real widgets offscreen in one language after another and collects what the helper
// gekuerzteTexte reports as cut. Each test sets the language override before it builds its
// widgets, calls laufe() after a change so that the layout settles, and turns the findings into
// lines with bericht(). The lines of a test go into one string that must be empty at the end, so a
// single run lists the cut texts of all six languages. Stores and folders are set up under names
// of their own, which keeps a user's saved widths and section states out of the measurements.
constexpr AppLanguage sechsSprachen[] = {AppLanguage::de, AppLanguage::en, AppLanguage::es,
                                         AppLanguage::fr, AppLanguage::it, AppLanguage::nl};

// One round is not enough: handling a layout request can post further ones to parents and
// children. processEvents() leaves DeferredDelete events alone, so they are sent by hand;
// otherwise widgets released with deleteLater() would still be found and measured beside their
// successors.
void laufe() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// One line per cut text, for the failure message.
std::string bericht(const std::string& wo, const std::vector<ui::test::GekuerzterText>& gefunden) {
    // With nothing found this returns an empty string, so callers append the result without asking
    // first.
    std::ostringstream s;
    for (const auto& g : gefunden)
        s << wo << ": " << g.wo << " \"" << g.text << "\" needs " << g.noetig << ", has " << g.vorhanden
          << "\n";
    return s.str();
}

platform::UserDefaults& leereVorgaben() {
    // A function static, so it outlives each InspektorSpalte that hands it to the section state.
    // The random part of the name means no earlier run can have left values in it.
    static platform::UserDefaults vorgaben("kelvo-sprachlayout-tests-" + UUID::generate().uuidString());
    return vorgaben;
}

// A small house with one element of every kind that has an inspector.
CADDocument hausMitAllem() {
    CADWerkzeugController c;
    // Five points for four walls: the first corner is repeated so that ecken[i + 1] stays in range
    // and closes the ring. For i = 3 the wall runs from {0, 4000} back to {0, 0}.
    const CADPoint ecken[] = {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        c.beginneLinie(ecken[i]);
        c.aktualisiereEnde(ecken[i + 1], false);
        c.beendeWand(240, 2800, false);
    }
    // The three openings come after the walls because their points lie on the axes just drawn:
    // {2000, 0} on the first, {6000, 2000} on the second and {3000, 4000} on the third.
    c.oeffnungPlatzieren(OeffnungsArt::tuer, {2000, 0}, std::nullopt, std::nullopt, std::nullopt);
    c.oeffnungPlatzieren(OeffnungsArt::fenster, {6000, 2000}, std::nullopt, std::nullopt, std::nullopt);
    c.oeffnungPlatzieren(OeffnungsArt::durchgang, {3000, 4000}, std::nullopt, std::nullopt, std::nullopt);
    // The point is the middle of the 6000 by 4000 ring, which has to be closed by now for a room
    // to be found around it.
    c.raumEinsetzen({3000, 2000}, "Wohnen", "0.01");
    c.symbolPlatzieren({1000, 3000}, "sofa");
    c.beginneLinie({8000, 0});
    c.aktualisiereEnde({9000, 1000}, false);
    c.beendeAlsLinie();
    c.bogenAnlegen({10000, 0}, 800, 0, 90);
    c.polyliniePunktHinzufuegen({8000, 2000}, false);
    c.polyliniePunktHinzufuegen({9000, 2500}, false);
    c.polyliniePunktHinzufuegen({9500, 2000}, false);
    c.beendePolylinie(false);
    c.bemassungZeichnen({0, -1000}, {6000, -1000});
    c.treppeAnlegen({1000, 1000}, CADPoint{1000, 3000}, 1000);
    c.schnittAnlegen({-1000, 2000}, {7000, 2000});
    c.dachAnlegen({0, 0}, {6000, 4000}, CADDach::Form::satteldach);
    // The bodies are made from a template outside the controller, so the storey and layer they
    // belong to have to be passed in by id.
    const auto geschoss = c.aktivesGeschoss()->id;
    const auto ebene = c.aktiveEbene()->id;
    c.koerperAnlegen(CADKoerper::vorlage(CADKoerper::Art::quader, geschoss, ebene, "Kiste", {12000, 0, 0}));
    const auto zweiter = c.koerperAnlegen(
        CADKoerper::vorlage(CADKoerper::Art::quader, geschoss, ebene, "Block", {14000, 0, 0}));
    // Only the second body is converted; the first stays as it is, so that both a body and a
    // polyhedron can be selected.
    c.wandleZuPolyeder(*zweiter);
    return c.dokument();
}

// The inspector as the dock shows it, in a column as wide as the window's inspector.
struct InspektorSpalte {
    // Declared before the window on purpose: members are destroyed in reverse order, so the window
    // and the view inside it go before the controller the view works on.
    CADWerkzeugController controller;
    QWidget fenster;
    // Not owned through this pointer. Adding the view to the layout makes it a child of fenster,
    // which deletes it.
    InspektorView* view;

    explicit InspektorSpalte(CADDocument d)
        : controller(std::move(d)) {
        // Has to happen before the view is built, so that its sections start from the empty store
        // and not from what the user last opened or closed.
        ui::InspectorSectionZustand::setDefaults(leereVorgaben());
        ui::InspectorSectionZustand::setSpeichernAktiv(false);
        auto* spalte = new QVBoxLayout(&fenster);
        spalte->setContentsMargins(0, 0, 0, 0);
        view = new InspektorView(controller, nullptr, true);
        spalte->addWidget(view);
        // The width is what the test is about. The height is generous, so that a long inspector
        // does not run out of room downwards.
        fenster.resize(static_cast<int>(ui::DesignTokens::Layout::inspectorWidth), 2400);
        fenster.show();
        laufe();
    }
    // This body runs before the members are destroyed. It puts the section state back on the
    // standard defaults, since that state is shared and later tests would otherwise go on with the
    // settings made here.
    ~InspektorSpalte() {
        ui::InspectorSectionZustand::setDefaults(platform::UserDefaults::standard());
        ui::InspectorSectionZustand::setSpeichernAktiv(true);
    }
};

TEST(SprachLayout, EveryInspectorShowsItsTextsWholeInEachLanguage) {
    const CADDocument haus = hausMitAllem();
    // The kinds are written out by hand, so a new kind with an inspector is measured only once it
    // is added both here and to hausMitAllem().
    std::vector<CADAuswahl> alle = CADElementArten::alle(
        haus,
        {CADAuswahl::Art::wand, CADAuswahl::Art::oeffnung, CADAuswahl::Art::raum, CADAuswahl::Art::linie,
         CADAuswahl::Art::bogen, CADAuswahl::Art::polylinie, CADAuswahl::Art::symbol,
         CADAuswahl::Art::koerper, CADAuswahl::Art::polyeder, CADAuswahl::Art::treppe, CADAuswahl::Art::dach,
         CADAuswahl::Art::schnitt, CADAuswahl::Art::bemassung});
    // Every kind is there (a wall, one opening of each kind and so on).
    ASSERT_GE(alle.size(), 17u);
    std::string fehler;
    for (const AppLanguage sprache : sechsSprachen) {
        ui::L10n::setOverrideLanguage(sprache);
        // A new column for each language, built after the override is set, so the texts are made
        // in that language from the start.
        InspektorSpalte s(haus);
        for (const auto& a : alle) {
            s.controller.waehle(std::optional<CADAuswahl>(a));
            // A new element's content settles over more rounds of layout requests than a tool change:
            // under load a choice menu was caught one point short before its row had been laid out again.
            for (int runde = 0; runde < 3; ++runde)
                laufe();
            // Without this check, an element with no inspector content would count as having no
            // cut text.
            ASSERT_NE(s.view->auswahlInhalt(), nullptr);
            fehler += bericht(std::string(ui::AppLanguages::rawValue(sprache)) + " art " +
                                  std::to_string(static_cast<int>(a.art)),
                              ui::test::gekuerzteTexte(s.view));
        }
        // Nothing selected: the empty state with its counts.
        s.controller.waehle(std::optional<CADAuswahl>());
        laufe();
        fehler += bericht(std::string(ui::AppLanguages::rawValue(sprache)) + " leer",
                          ui::test::gekuerzteTexte(s.view));
    }
    EXPECT_EQ(fehler, "");
}

// The editor's window with its header, tab strip, tool palette, context row, status row and docks at
// the size of a small laptop screen, for every tool.
TEST(SprachLayout, TheEditorsBarsShowTheirTextsWholeForEveryToolInEachLanguage) {
    std::string fehler;
    for (const AppLanguage sprache : sechsSprachen) {
        ui::L10n::setOverrideLanguage(sprache);
        test::Fenster f;
        // A new store for each language: the narrow widths set near the end of one round must not
        // be the starting widths of the next.
        platform::UserDefaults vorgaben{"kelvo-sprachlayout-editor-" + UUID::generate().lowercaseString()};
        ui::PanelLayoutStore layout{vorgaben, "KelvoCAD"};
        ui::KelvoPanelState panels{vorgaben, &layout};
        panels.configure("KelvoCAD");
        CADFensterAnsichtsart ansichtsart;
        // The environment holds plain pointers to the objects above. They are declared before the
        // editor and so are destroyed after it; keep that order.
        CADEditorView::Umgebung u;
        u.ablage = &*f;
        u.ansichtsart = &ansichtsart;
        u.panels = &panels;
        u.layout = &layout;
        CADEditorView editor(u);
        editor.resize(1280, 800);
        editor.show();
        laufe();
        auto controller = f->aktiv()->ablage().controller();
        // The tools come from the enum's own text table, so a tool added there is measured without
        // a change here.
        for (const auto& [werkzeug, name] : CADEnumTexte<Werkzeug>::faelle) {
            controller->aktivesWerkzeug.setze(werkzeug);
            laufe();
            fehler += bericht(std::string(ui::AppLanguages::rawValue(sprache)) + " " + std::string(name),
                              ui::test::gekuerzteTexte(&editor));
        }
        // The side columns at their narrowest.
        controller->aktivesWerkzeug.setze(Werkzeug::auswahl);
        panels.setSidebarWidth(ui::DesignTokens::Layout::sidebarMinWidth);
        panels.setInspectorWidth(ui::DesignTokens::Layout::sidebarMinWidth);
        laufe();
        fehler += bericht(std::string(ui::AppLanguages::rawValue(sprache)) + " schmal",
                          ui::test::gekuerzteTexte(&editor));
        // The German window in both themes, for the reviewers.
        if (sprache == AppLanguage::de) {
            // The pictures come after the measuring and still show the narrow columns, as the
            // widths are not set back.
            controller->aktivesWerkzeug.setze(Werkzeug::wand);
            const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/sprachlayout"));
            for (const auto* theme : {&ui::DesignTokens::Themes::light(), &ui::DesignTokens::Themes::dark()})
                ui::test::themenBild(editor, ordner, QStringLiteral("editor-de"), *theme);
        }
        std::error_code ec;
        // The error code overload does not throw, so a store that never wrote a file does not end
        // the test.
        std::filesystem::remove(vorgaben.filePath(), ec);
    }
    EXPECT_EQ(fehler, "");
}

// The header's workspace control names the active workspace whole at the widths of common windows,
// and its popover (fixed at 240) shows every row title whole.
TEST(SprachLayout, TheWorkspaceControlAndItsPopoverShowTheirTextsWholeInEachLanguage) {
    std::string fehler;
    for (const AppLanguage sprache : sechsSprachen) {
        ui::L10n::setOverrideLanguage(sprache);
        const std::string wo(ui::AppLanguages::rawValue(sprache));
        test::Fenster f;
        platform::UserDefaults vorgaben{"kelvo-sprachlayout-workspace-" + UUID::generate().lowercaseString()};
        ui::PanelLayoutStore layout{vorgaben, "KelvoCAD"};
        ui::KelvoPanelState panels{vorgaben, &layout};
        panels.configure("KelvoCAD");
        ui::WorkspaceManager workspaces("KelvoCAD", vorgaben, {}, &layout, std::nullopt, nullptr);
        CADFensterAnsichtsart ansichtsart;
        CADEditorView::Umgebung u;
        u.ablage = &*f;
        u.ansichtsart = &ansichtsart;
        u.panels = &panels;
        u.layout = &layout;
        // The test above leaves this member unset; here the control under test needs a manager to
        // name the active workspace.
        u.workspaces = &workspaces;
        CADEditorView editor(u);
        editor.show();
        for (const int breite : {1400, 1600}) {
            editor.resize(breite, 900);
            laufe();
            auto* picker = qobject_cast<ui::KelvoWorkspacePicker*>(editor.workspacePicker());
            if (!picker) {
                // Noted as a line instead of a fatal assertion, so the other languages are still
                // checked and the override is still reset at the end.
                fehler += wo + ": no workspace control\n";
                break;
            }
            const auto* name = picker->findChild<QLabel*>(QStringLiteral("workspace.picker.name"));
            // The measuring alone would not notice a label whose text had itself been shortened to
            // fit. Comparing it with the manager's full name does.
            const QString erwartet = QString::fromStdString(workspaces.activeWorkspace().anzeigeName());
            if (!name || name->text() != erwartet) fehler += wo + ": the control names another workspace\n";
            fehler += bericht(wo + " " + std::to_string(breite), ui::test::gekuerzteTexte(picker));
        }
        // The popover's content is built directly and not opened through the control, so it is
        // measured even when the control is not found.
        ui::KelvoWorkspacePickerInhalt inhalt(
            workspaces, &panels, [] {}, ui::KelvoWorkspaceDialoge::standard());
        inhalt.show();
        laufe();
        // If the popover could grow with its content, a title too long for 240 would go unnoticed.
        if (inhalt.width() != 240)
            fehler += wo + ": the popover is " + std::to_string(inhalt.width()) + " wide\n";
        fehler += bericht(wo + " popover", ui::test::gekuerzteTexte(&inhalt));
        std::error_code ec;
        std::filesystem::remove(vorgaben.filePath(), ec);
    }
    // The override outlives this test, so it is handed back to the system's language.
    ui::L10n::setOverrideLanguage(AppLanguage::system);
    EXPECT_EQ(fehler, "");
}

// The settings window at its smallest size (the program's minimum) and a roomier one, every tab.
TEST(SprachLayout, EverySettingsTabShowsItsTextsWholeInEachLanguage) {
    testwerkzeuge::TempOrdner ordner{"kelvo-sprachlayout-einstellungen"};
    // Set before the store and the keymap exist, so that whatever they read or write stays in the
    // temporary folder.
    platform::PlatformFolders::setOverrideRoot(ordner.path);
    std::string fehler;
    {
        // The inner block ends the lives of the store, the keymap and the canvas state before the
        // override is lifted, so nothing they do on destruction reaches the real folders.
        preferences::PreferencesStore store("KelvoCAD");
        ui::KeymapManager keymap("KelvoCAD", platform::UserDefaults::standard());
        ui::KelvoCanvasSurfaceState flaeche;
        flaeche.configure("KelvoCAD");
        for (const AppLanguage sprache : sechsSprachen) {
            ui::L10n::setOverrideLanguage(sprache);
            for (const QSize groesse : {QSize(480, 360), QSize(720, 560)}) {
                preferences::PreferencesView view(store, &keymap, ui::Keymap::CommonActions::all(), flaeche);
                // Comes before resize(), which cannot go below a widget's minimum: a larger
                // minimum set by the view itself would turn 480 by 360 into a roomier window.
                view.setMinimumSize(480, 360);
                view.resize(groesse);
                view.show();
                laufe();
                for (int i = 0; i < view.tabs()->count(); ++i) {
                    view.tabs()->setCurrentIndex(i);
                    // A tab's page is laid out only once it is shown, so each one needs its own
                    // rounds before it is measured.
                    laufe();
                    // The message gives the width the window really has, not the one asked for.
                    fehler += bericht(std::string(ui::AppLanguages::rawValue(sprache)) + " " +
                                          std::to_string(view.width()) + " " +
                                          view.tabs()->tabText(i).toStdString(),
                                      ui::test::gekuerzteTexte(&view));
                }
            }
        }
    }
    platform::PlatformFolders::setOverrideRoot(std::nullopt);
    EXPECT_EQ(fehler, "");
}

} // namespace sprach_layout_tests
