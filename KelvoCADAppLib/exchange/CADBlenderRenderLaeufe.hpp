// The Blender renders running in this process, each on its own thread. Quitting the application ends
// them: every run is asked to cancel, which stops its Blender child, and the quit waits for them, so
// no Blender keeps rendering for a program that is gone.
#pragma once

#include "KelvoCAD/blender/CADBlenderAbbruch.hpp"

#include <QPointer>
#include <QThread>

#include <chrono>
#include <memory>
#include <vector>

namespace kelvo::app {

class CADBlenderRenderLaeufe {
public:
    // Main thread only.
    static CADBlenderRenderLaeufe& shared();

    // A started run and its token; forgotten once its thread has finished.
    void anmelden(QThread* lauf, std::shared_ptr<cad::CADBlenderAbbruch> abbruch);
    // Cancels every run and waits for their threads, at most `frist` in all.
    void beenden(std::chrono::milliseconds frist = std::chrono::seconds(10));
    // Runs whose thread has not finished yet.
    std::size_t laufend() const;

private:
    struct Eintrag {
        QPointer<QThread> lauf;
        std::shared_ptr<cad::CADBlenderAbbruch> abbruch;
    };
    void aufraeumen();

    std::vector<Eintrag> laeufe_;
    bool angeschlossen_ = false;
};

} // namespace kelvo::app
