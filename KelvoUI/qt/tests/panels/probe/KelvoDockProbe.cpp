// A window with both docks, for the end-to-end test on a real X server.
//   --abkoppeln ID...  detaches these panels once the window shows, says "bereit", and after eight
//                      seconds prints the arrangement and quits
//   --zeige            says where each reopened panel window stands, quits after three seconds
// Panels a and b stand left, c right; the window covers (0, 0, 1000, 700), its right dock x 750–1000.
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/panels/DetachablePanelSection.hpp"
#include "KelvoUI/qt/panels/KelvoDockHost.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <string>

using namespace kelvo::ui;

namespace {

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
    if (args.size() < 2 || (args[1] != "--abkoppeln" && args[1] != "--zeige")) {
        std::fprintf(stderr, "usage: KelvoDockProbe --abkoppeln ID... | --zeige\n");
        return 2;
    }
    auto& defaults = kelvo::platform::UserDefaults::standard();
    PanelLayoutStore layout(defaults, "KelvoCAD");
    KelvoPanelDetachState zustand(defaults);
    zustand.configure("KelvoCAD");

    std::vector<KelvoDockPanel> panels;
    for (const char* id : {"a", "b", "c"}) {
        const QString titel = QString("Panel ") + QChar(id[0]).toUpper();
        panels.push_back({id, titel, id[0] == 'c' ? KelvoDockSeite::rechts : KelvoDockSeite::links, true,
                          [titel] { return new QLabel(titel); }});
    }
    QWidget fenster;
    fenster.setWindowTitle("KelvoDockProbe");
    auto* reihe = new QHBoxLayout(&fenster);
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
        QTimer::singleShot(800, &fenster, [&] {
            for (int i = 2; i < args.size(); ++i)
                links->zeile(args[i].toStdString())->abkoppeln();
        });
        QTimer::singleShot(1600, &fenster, [] {
            std::printf("bereit\n");
            std::fflush(stdout);
        });
        QTimer::singleShot(8000, &app, [&] {
            std::printf("links %s\nrechts %s\nschwebend %s\n", liste(links->sichtbare()).c_str(),
                        liste(rechts->sichtbare()).c_str(),
                        liste({zustand.abgekoppelt().begin(), zustand.abgekoppelt().end()}).c_str());
            std::fflush(stdout);
            app.quit();
        });
    } else {
        QTimer::singleShot(1500, &fenster, [&] {
            for (const auto& id : zustand.abgekoppelt())
                if (const QWidget* f = zustand.fenster(id)) {
                    const QRect r = f->frameGeometry();
                    std::printf("rahmen %s %d %d %d %d\n", id.c_str(), r.x(), r.y(), r.width(), r.height());
                }
            std::fflush(stdout);
        });
        QTimer::singleShot(3000, &app, &QCoreApplication::quit);
    }
    return app.exec();
}
