#include "KelvoCADAppLib/exchange/CADBlenderRenderLaeufe.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>

namespace kelvo::app {

CADBlenderRenderLaeufe& CADBlenderRenderLaeufe::shared() {
    static CADBlenderRenderLaeufe laeufe;
    return laeufe;
}

void CADBlenderRenderLaeufe::anmelden(QThread* lauf, std::shared_ptr<cad::CADBlenderAbbruch> abbruch) {
    aufraeumen();
    laeufe_.push_back({lauf, std::move(abbruch)});
    if (!angeschlossen_ && QCoreApplication::instance()) {
        angeschlossen_ = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         QCoreApplication::instance(), [] { shared().beenden(); });
    }
}

void CADBlenderRenderLaeufe::beenden(std::chrono::milliseconds frist) {
    for (auto& e : laeufe_)
        if (e.abbruch) e.abbruch->abbrechen();
    // The runner checks its token every 250 ms and ends the child's process group.
    const QDeadlineTimer ende(frist);
    for (auto& e : laeufe_)
        if (e.lauf) e.lauf->wait(ende);
    aufraeumen();
}

std::size_t CADBlenderRenderLaeufe::laufend() const {
    return static_cast<std::size_t>(std::count_if(
        laeufe_.begin(), laeufe_.end(), [](const Eintrag& e) { return e.lauf && !e.lauf->isFinished(); }));
}

void CADBlenderRenderLaeufe::aufraeumen() {
    std::erase_if(laeufe_, [](const Eintrag& e) { return !e.lauf || e.lauf->isFinished(); });
}

} // namespace kelvo::app
