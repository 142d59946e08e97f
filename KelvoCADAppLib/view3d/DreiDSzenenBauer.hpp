// Builds the 3D scenes of big documents on a thread of their own, one at a time: while one is built,
// only the newest of the jobs handed in after it waits. Each scene is handed back on the main thread
// while the context object lives; after the builder is gone nothing is handed back any more.
#pragma once

#include "KelvoCAD/scene/CADSzene.hpp"
#include "KelvoReactiveKit/BackgroundWorker.hpp"

#include <QObject>

#include <functional>
#include <memory>

namespace kelvo::app {

class DreiDSzenenBauer {
public:
    using Auftrag = std::function<cad::CADSzene()>;
    using Fertig = std::function<void(cad::CADSzene)>;

    explicit DreiDSzenenBauer(QObject* kontext);
    ~DreiDSzenenBauer();
    DreiDSzenenBauer(const DreiDSzenenBauer&) = delete;
    DreiDSzenenBauer& operator=(const DreiDSzenenBauer&) = delete;

    void baue(Auftrag auftrag, Fertig fertig);

    // Builds waiting or running in the process, also of builders already gone, and scenes built but
    // not yet taken by their context (what a view has still to show); each counts until all it held
    // is destroyed.
    static int laufende();
    // Builds in work or views showing a scene they have not drawn: the answer a builder and a view
    // give the window's first sheet (state/CADSzenenAusstehend).
    static bool szenenAusstehend();

private:
    QObject* kontext_;
    reactive::BackgroundWorker arbeit_;
};

} // namespace kelvo::app
