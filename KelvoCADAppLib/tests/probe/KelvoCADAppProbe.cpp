// The real program with a reporter: while it runs it writes what its main window shows (size, page,
// entry tiles, template cards, sessions, in the editor where the plan canvas and its origin lie, and
// the first row of each catalogue panel on screen, the View menu with its plan entry, the plan work
// area's first-sheet button and the header's render button; the render sheet's preset picker, render
// button and whether it renders) to the file named by KELVO_PROBE_BERICHT, for the
// window tests under Xvfb. With KELVO_PROBE_NEU set it opens a new document at once, as the New
// command does, without the assistant. Once the file named by KELVO_PROBE_WAND exists, one wall is
// drawn in the active document and selected, and the report adds the centre of the inspector's
// thickness field (and whether it has the keyboard focus); a selected wall is reported with its thickness.
// In the editor each storey is reported with where its activate and eye buttons lie, and the kind of the
// primary selection; the active session whether changed, the start assistant's previews and open
// alerts' texts; the canvas with its active tool, where the step bar's text lies, whether a line is
// being drawn, the counts of walls and dimensions, a pending dimension start and each stair's direction;
// last the text Qt gives a standard Cancel button and whether the main queue runs in the loop.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/app/CADHauptfenster.hpp"
#include "KelvoCADAppLib/app/KelvoCADApp.hpp"
#include "KelvoCADAppLib/canvas/CADKopfBereich.hpp"
#include "KelvoCADAppLib/canvas/CADSchrittLeiste.hpp"
#include "KelvoCADAppLib/canvas/ZeichenflaecheView.hpp"
#include "KelvoCADAppLib/docks/CADMasspaletteView.hpp"
#include "KelvoCADAppLib/docks/GeschossManagerView.hpp"
#include "KelvoCADAppLib/exchange/CADBlenderRenderSheetInhalt.hpp"
#include "KelvoCADAppLib/inspectors/CADFokusWunsch.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/library/CADZeilenKnopf.hpp"
#include "KelvoCADAppLib/library/SymbolKatalogPanel.hpp"
#include "KelvoCADAppLib/plan/PlanLeerzustand.hpp"
#include "KelvoCADAppLib/sheets/CADEinsteigAssistentView.hpp"
#include "KelvoCADAppLib/start/CADStartbildschirm.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoCADAppLib/window/ContentView.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <atomic>

#include <charconv>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

using namespace kelvo::app;

namespace {

std::atomic<bool>& hauptschleifeLief() {
    static std::atomic<bool> lief{false};
    return lief;
}

void berichte(KelvoCADApp& app, const std::filesystem::path& ziel) {
    auto& fenster = app.hauptfenster();
    std::ofstream aus(ziel.string() + ".neu");
    aus << "groesse " << fenster.width() << " " << fenster.height() << "\n";
    // The native window the scripts resize: it may differ from the one found by name at the start.
    aus << "fenster " << fenster.winId() << "\n";
    const auto seite = fenster.inhalt()->seite();
    aus << "seite "
        << (seite == ContentView::Seite::start    ? "start"
            : seite == ContentView::Seite::editor ? "editor"
                                                  : "leer")
        << "\n";
    if (auto* start = fenster.inhalt()->startbildschirm(); start && seite == ContentView::Seite::start) {
        for (int i = 0;; ++i) {
            auto* kachel = start->findChild<QAbstractButton*>(QString("einstieg.%1").arg(i));
            if (!kachel) break;
            aus << "einstieg " << i << " " << kachel->accessibleName().toStdString() << "\n";
        }
        for (auto* w : start->findChildren<QWidget*>())
            if (w->objectName().startsWith("vorlage.cad.vorlage."))
                aus << "karte " << w->objectName().toStdString() << "\n";
    }
    if (auto* leinwand = fenster.findChild<ZeichenflaecheView*>();
        leinwand && seite == ContentView::Seite::editor && leinwand->isVisible() && leinwand->zeichenbar()) {
        const QPoint ecke = leinwand->mapTo(&fenster, QPoint(0, 0));
        aus << "leinwand " << ecke.x() << " " << ecke.y() << " " << leinwand->width() << " "
            << leinwand->height() << "\n";
        const ZeichenTransform t = leinwand->transform();
        aus << "ursprung " << ecke.x() + t.offset.x << " " << ecke.y() + t.offset.y << "\n";
        aus << "massstab " << t.punkteProMM << "\n";
        // The step bar's text: its hint while that shows (a narrow canvas drops it), else its title.
        if (auto* leiste = leinwand->kopf() ? leinwand->kopf()->schrittLeiste() : nullptr) {
            QWidget* text = leiste->hinweis();
            if (!text->isVisible()) text = leiste->titel();
            if (text->isVisible() && !text->visibleRegion().isEmpty()) {
                const QPoint m = text->mapTo(&fenster, text->rect().center());
                aus << "leistentext " << m.x() << " " << m.y() << "\n";
            }
        }
        const auto& c = leinwand->controller();
        aus << "werkzeug " << kelvo::cad::text(c.aktivesWerkzeug()) << "\n";
        aus << "zeichnet " << (c.zeichnetGerade() ? 1 : 0) << "\n";
        aus << "waende " << c.dokument().waende.size() << "\n";
        aus << "bemassungen " << c.dokument().bemassungen.size() << "\n";
        aus << "bemassungVon " << (leinwand->zeichenZustand().bemassungVon ? 1 : 0) << "\n";
        if (c.dokument().treppen)
            for (const auto& t : *c.dokument().treppen)
                aus << "treppe " << t.richtungGrad << "\n";
        for (auto* palette : fenster.findChildren<CADMasspaletteView*>())
            if (palette->isVisible()) {
                const QPoint p = palette->mapTo(&fenster, QPoint(0, 0));
                aus << "masspalette " << p.x() << " " << p.y() << " " << palette->width() << " "
                    << palette->height() << "\n";
            }
    }
    // Each catalogue panel, and the centre of its first row while that row is on screen.
    const std::string erste = kelvo::cad::CADSymbolKatalog::eintraege().front().id;
    for (auto* katalog : fenster.findChildren<SymbolKatalogPanel*>()) {
        const QRect r(katalog->mapTo(&fenster, QPoint(0, 0)), katalog->size());
        aus << "katalog " << r.x() << " " << r.y() << " " << r.width() << " " << r.height() << " "
            << (katalog->isVisible() ? 1 : 0) << "\n";
        if (auto* zeile = katalog->zeile(erste);
            zeile && zeile->isVisible() && !zeile->visibleRegion().isEmpty()) {
            const QPoint m = zeile->mapTo(&fenster, zeile->rect().center());
            aus << "katalogzeile " << m.x() << " " << m.y() << "\n";
        }
    }
    // The View menu's title in the menu bar and, while it is open, its plan entry.
    if (auto* ansicht = fenster.findChild<QMenu*>(QStringLiteral("menueAnsicht"))) {
        if (auto* leiste = fenster.findChild<QMenuBar*>(); leiste && leiste->isVisible()) {
            const QPoint m = leiste->mapTo(&fenster, leiste->actionGeometry(ansicht->menuAction()).center());
            aus << "menueAnsicht " << m.x() << " " << m.y() << "\n";
        }
        if (ansicht->isVisible())
            for (auto* a : ansicht->actions())
                if (a->objectName() == QStringLiteral("ansichtBereich_plan")) {
                    const QPoint m =
                        fenster.mapFromGlobal(ansicht->mapToGlobal(ansicht->actionGeometry(a).center()));
                    aus << "ansichtPlan " << m.x() << " " << m.y() << "\n";
                }
    }
    // The header's render button, while it is on screen.
    if (seite == ContentView::Seite::editor)
        if (auto* rendern = fenster.findChild<QAbstractButton*>(QStringLiteral("overflowToolbar.render"));
            rendern && rendern->isVisible() && !rendern->visibleRegion().isEmpty()) {
            const QPoint m = rendern->mapTo(&fenster, rendern->rect().center());
            aus << "knopfRendern " << m.x() << " " << m.y() << "\n";
        }
    for (auto* leer : fenster.findChildren<PlanLeerzustand*>())
        if (leer->isVisible() && leer->anlegen()->isVisible()) {
            const QPoint m = leer->anlegen()->mapTo(&fenster, leer->anlegen()->rect().center());
            aus << "planAnlegen " << m.x() << " " << m.y() << "\n";
        }
    // The inspector's thickness field of the selected wall, while it is on screen.
    for (auto* wunsch : fenster.findChildren<CADFokusWunschModifier*>())
        if (auto* eingabe = qobject_cast<MMEingabe*>(wunsch->parent());
            eingabe && wunsch->ziel().feld == kelvo::cad::CADInspektorFeld::wandDicke &&
            eingabe->isVisible() && !eingabe->feld()->eingabe()->visibleRegion().isEmpty()) {
            const QLineEdit* feld = eingabe->feld()->eingabe();
            const QPoint m = feld->mapTo(&fenster, feld->rect().center());
            aus << "wanddicke " << m.x() << " " << m.y() << "\n";
            if (feld->hasFocus()) aus << "fokus wanddicke\n";
        }
    // A single selected wall and its thickness, so a script can wait for a pick or an edit to land.
    if (app.ablage().aktiv())
        if (auto c = app.ablage().aktiv()->ablage().controller())
            if (const auto a = c->auswahl(); a && a->art == kelvo::cad::CADAuswahl::Art::wand)
                if (const auto* w = c->dokument().wand(a->id))
                    aus << "gewaehlt wand " << w->dicke << " " << w->achseStart.x << " " << w->achseStart.y
                        << "\n";
    // Each storey of the active document in list order: active, hidden, and while on screen the
    // centres of its activate and eye buttons in the storey panel; then the primary selection's kind.
    if (app.ablage().aktiv())
        if (auto c = app.ablage().aktiv()->ablage().controller(); c && seite == ContentView::Seite::editor) {
            const auto aktiv = c->aktivesGeschoss();
            const auto knopfMitte = [&](const QString& name) -> std::optional<QPoint> {
                for (auto* manager : fenster.findChildren<GeschossManagerView*>())
                    for (auto* k : manager->findChildren<QAbstractButton*>())
                        if (k->accessibleName() == name && k->isVisible() && !k->visibleRegion().isEmpty())
                            return k->mapTo(&fenster, k->rect().center());
                return std::nullopt;
            };
            int i = 0;
            for (const auto& g : c->dokument().geschosse) {
                const bool versteckt = c->ausgeblendeteGeschosse().contains(g.id);
                aus << "geschoss " << i++ << " " << (aktiv && aktiv->id == g.id ? 1 : 0) << " "
                    << (versteckt ? 1 : 0);
                const auto an = knopfMitte(werkzeugText("cad.geschoss.aktivieren", g.name));
                const auto auge = knopfMitte(
                    werkzeugText(versteckt ? "cad.geschoss.einblenden" : "cad.geschoss.ausblenden", g.name));
                if (an && auge)
                    aus << " " << an->x() << " " << an->y() << " " << auge->x() << " " << auge->y();
                aus << "\n";
            }
            if (const auto a = c->auswahl()) aus << "auswahl " << kelvo::cad::text(a->art) << "\n";
        }
    for (const auto& s : app.ablage().sitzungen())
        aus << "sitzung " << (s->dokumentURL ? s->dokumentURL->stem().string() : std::string("-")) << "\n";
    if (const auto aktiv = app.ablage().aktiv()) aus << "geaendert " << (aktiv->geaendert() ? 1 : 0) << "\n";
    // The start assistant on screen, with whether each preview shows a picture; each open alert's
    // texts on one line.
    for (auto* oben : QApplication::topLevelWidgets()) {
        if (!oben->isVisible()) continue;
        auto assistenten = oben->findChildren<CADEinsteigAssistentView*>();
        if (auto* selbst = qobject_cast<CADEinsteigAssistentView*>(oben)) assistenten.prepend(selbst);
        for (auto* a : assistenten)
            if (a->isVisible())
                aus << "assistent " << (a->zeigtPlan() ? 1 : 0) << " " << (a->zeigtDreiD() ? 1 : 0) << "\n";
        // The render sheet: the centres of its preset picker (with the preset chosen) and of its render
        // button in the sheet's own window, and whether a run is under way.
        if (auto* blatt = qobject_cast<CADBlenderRenderSheetInhalt*>(oben)) {
            const auto mitte = [](const QWidget* w) { return w->mapTo(w->window(), w->rect().center()); };
            const QPoint p = mitte(blatt->presetWahl());
            aus << "renderPreset " << p.x() << " " << p.y() << " "
                << kelvo::cad::CADBlenderRenderOptionen::rawValue(blatt->steuerung().modell().preset) << "\n";
            if (auto* k = blatt->knopf(QStringLiteral("cad.rendersheet.rendern")); k && k->isVisible()) {
                const QPoint r = mitte(k);
                aus << "renderKnopf " << r.x() << " " << r.y() << "\n";
            }
            aus << "rendert " << (blatt->steuerung().modell().laeuft ? 1 : 0) << "\n";
        }
        if (auto* box = qobject_cast<QMessageBox*>(oben))
            aus << "meldung " << (box->text() + " " + box->informativeText()).simplified().toStdString()
                << "\n";
    }
    {
        const QDialogButtonBox knoepfe(QDialogButtonBox::Cancel);
        aus << "qtAbbrechen "
            << knoepfe.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')).toStdString()
            << "\n";
    }
    // A job a worker handed to the main queue at start: run by the program's own loop, nobody pumps it.
    aus << "hauptschleife " << (hauptschleifeLief().load() ? 1 : 0) << "\n";
    aus << "ende\n";
    aus.close();
    std::filesystem::rename(ziel.string() + ".neu", ziel);
}

} // namespace

int main(int argc, char** argv) {
#if defined(__SANITIZE_ADDRESS__)
    // What the OpenGL driver keeps past its teardown is suppressed by the driver's name, which the
    // leak check at exit cannot tell once the driver is unloaded: it stays loaded.
    for (const char* treiber : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(treiber, RTLD_NOW | RTLD_NODELETE);
#endif
    const char* bericht = std::getenv("KELVO_PROBE_BERICHT");
    const std::filesystem::path ziel = bericht ? bericht : "";
    return KelvoCADApp::ausfuehren(argc, argv, [ziel](KelvoCADApp& app) {
        std::thread([] {
            kelvo::reactive::MainExecutor::main().post([] { hauptschleifeLief() = true; });
        }).join();
        if (std::getenv("KELVO_PROBE_NEU")) {
            app.ablage().neuOhneAssistent();
            app.ablage().setzeZeigen(CADAppState::Blatt::assistent, false);
        }
        if (ziel.empty()) return;
        auto* takt = new QTimer(&app);
        const char* wand = std::getenv("KELVO_PROBE_WAND");
        const std::filesystem::path wandZeichen = wand ? wand : "";
        // "breite x hoehe": the main window takes that size itself until it holds once, whatever the
        // program or the X server did to it before.
        int breite = 0, hoehe = 0;
        if (const char* g = std::getenv("KELVO_PROBE_GROESSE")) {
            const std::string_view text(g);
            const auto x = text.find('x');
            const auto ende = text.data() + text.size();
            if (x == std::string_view::npos ||
                std::from_chars(text.data(), text.data() + x, breite).ptr != text.data() + x ||
                std::from_chars(text.data() + x + 1, ende, hoehe).ptr != ende)
                breite = hoehe = 0;
        }
        QObject::connect(takt, &QTimer::timeout, &app, [&app, ziel, wandZeichen, breite, hoehe] {
            static bool groesseGehalten = breite <= 0 || hoehe <= 0;
            if (!groesseGehalten) {
                auto& fenster = app.hauptfenster();
                if (fenster.size() == QSize(breite, hoehe))
                    groesseGehalten = true;
                else
                    fenster.resize(breite, hoehe);
            }
            static bool gezeichnet = false;
            if (!gezeichnet && !wandZeichen.empty() && std::filesystem::exists(wandZeichen) &&
                app.ablage().aktiv()) {
                if (auto c = app.ablage().aktiv()->ablage().controller()) {
                    gezeichnet = true;
                    c->beginneLinie({0, 0});
                    c->aktualisiereEnde({3000, 0}, false);
                    c->beendeWand(200, 2500, false);
                    c->waehle(std::optional<kelvo::cad::CADAuswahl>(
                        kelvo::cad::CADAuswahl::wand(c->dokument().waende.back().id)));
                }
            }
            berichte(app, ziel);
        });
        takt->start(200);
    });
}
