// A window with both docks, for the end-to-end test on a real X server.
//   --abkoppeln ID...  detaches these panels once the window shows, says "bereit" once their windows
//                      show, "geprueft ID" after each re-dock check, and prints the arrangement when
//                      its script ends it
//   --zeige            says where each reopened panel window stands, quits when its script ends it
// Panels a and b stand left, c right; the window covers (0, 0, 1000, 700), its right dock x 750–1000.
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/panels/DetachablePanelSection.hpp"
#include "KelvoUI/qt/panels/KelvoDockHost.hpp"
#include "KelvoUI/qt/tests/ProbeAblauf.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <map>
#include <string>

using namespace kelvo::ui;

namespace {

// Exposed means the window system has put the window on screen, which can come later than show().
// A null widget or one without a native window yet counts as not shown, so callers can pass the
// result of a lookup directly.
bool gezeigt(const QWidget* w) {
    return w && w->windowHandle() && w->windowHandle()->isExposed();
}

// Joins with commas and no trailing one: a and c give "a,c", an empty list gives an empty string.
std::string liste(const std::vector<std::string>& ids) {
    std::string text;
    for (const auto& id : ids)
        text += (text.empty() ? "" : ",") + id;
    return text;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Without a known mode the probe ends with code 2 before it touches the stored layout.
    if (args.size() < 2 || (args[1] != "--abkoppeln" && args[1] != "--zeige")) {
        std::fprintf(stderr, "usage: KelvoDockProbe --abkoppeln ID... | --zeige\n");
        return 2;
    }
    // Both modes use the same store and application key, which lets a --zeige run find the
    // arrangement an --abkoppeln run has stored.
    auto& defaults = kelvo::platform::UserDefaults::standard();
    PanelLayoutStore layout(defaults, "KelvoCAD");
    // Declared before the window: locals are destroyed in reverse, so the hosts, which become the
    // window's children and refer to this state, go first.
    KelvoPanelDetachState zustand(defaults);
    zustand.configure("KelvoCAD");

    std::vector<KelvoDockPanel> panels;
    for (const char* id : {"a", "b", "c"}) {
        const QString titel = QString("Panel ") + QChar(id[0]).toUpper();
        // The factory keeps its own copy of the title, because it can be called after this loop
        // pass has ended.
        panels.push_back({id, titel, id[0] == 'c' ? KelvoDockSeite::rechts : KelvoDockSeite::links, true,
                          [titel] { return new QLabel(titel); }});
    }
    QWidget fenster;
    fenster.setWindowTitle("KelvoDockProbe");
    auto* reihe = new QHBoxLayout(&fenster);
    // Margins and spacing of zero make the docks' positions exact: the right one starts at 1000 -
    // 250 = 750. Style defaults would shift the coordinates the script relies on.
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(0);
    auto* links = new KelvoDockHost(KelvoDockSeite::links, panels, zustand, &layout);
    auto* rechts = new KelvoDockHost(KelvoDockSeite::rechts, panels, zustand, &layout);
    links->setFixedWidth(250);
    rechts->setFixedWidth(250);
    reihe->addWidget(links);
    reihe->addStretch(1);
    reihe->addWidget(rechts);
    fenster.setGeometry(0, 0, 1000, 700);
    fenster.show();

    if (args[1] == "--abkoppeln") {
        QStringList ids = args.mid(2);
        // The ids are captured by value because this block is left before app.exec() runs the
        // callback; the other names belong to main and live on.
        probe::sobaldSichtbar(fenster, 800, [&, ids] {
            for (const auto& id : ids)
                links->zeile(id.toStdString())->abkoppeln();
            probe::sobald(
                &fenster,
                [&, ids] {
                    // Waits until the windows of the requested panels are all on screen.
                    for (const auto& id : ids)
                        if (!gezeigt(zustand.fenster(id.toStdString()))) return false;
                    return true;
                },
                [] {
                    std::printf("bereit\n");
                    // Output to a pipe is buffered in blocks, so without the flush the waiting
                    // script would not see the line.
                    std::fflush(stdout);
                });
        });
        // The script moves on once a moved window's check has run.
        auto* wache = new QTimer(&app);
        // Remembers per panel whether its check was running at the last tick; shared, so it
        // outlives this block.
        auto laufend = std::make_shared<std::map<std::string, bool>>();
        QObject::connect(wache, &QTimer::timeout, &app, [&, ids, laufend] {
            for (const auto& q : ids) {
                const std::string id = q.toStdString();
                const KelvoZeitgeber* pruefung = zustand.andockPruefung(id);
                const bool jetzt = pruefung && pruefung->isActive();
                // Reports only the change from running to stopped. An id not seen before starts as
                // false, so the first tick prints nothing.
                if ((*laufend)[id] && !jetzt) {
                    std::printf("geprueft %s\n", id.c_str());
                    std::fflush(stdout);
                }
                (*laufend)[id] = jetzt;
            }
        });
        // A check is noticed only if a tick falls into its run, so this interval must stay shorter
        // than the check.
        wache->start(5);
        probe::endeAufZuruf([&] {
            std::printf("links %s\nrechts %s\nschwebend %s\n", liste(links->sichtbare()).c_str(),
                        liste(rechts->sichtbare()).c_str(),
                        liste({zustand.abgekoppelt().begin(), zustand.abgekoppelt().end()}).c_str());
            std::fflush(stdout);
        });
    } else {
        probe::sobald(
            &fenster,
            [&, uhr = std::make_shared<QElapsedTimer>()] {
                // The clock starts at the first poll, not when the lambda is made, and stays
                // shared between polls.
                if (!uhr->isValid()) uhr->start();
                if (uhr->elapsed() < 1500 || !gezeigt(&fenster)) return false;
                // With no detached panels the loop has nothing to wait for, and no "rahmen" line
                // is printed later.
                for (const auto& id : zustand.abgekoppelt())
                    if (!gezeigt(zustand.fenster(id))) return false;
                return true;
            },
            [&] {
                for (const auto& id : zustand.abgekoppelt())
                    if (const QWidget* f = zustand.fenster(id)) {
                        // The frame includes the window manager's border and title bar, which
                        // geometry() would leave out.
                        const QRect r = f->frameGeometry();
                        std::printf("rahmen %s %d %d %d %d\n", id.c_str(), r.x(), r.y(), r.width(),
                                    r.height());
                    }
                std::fflush(stdout);
            });
        probe::endeAufZuruf();
    }
    return app.exec();
}
