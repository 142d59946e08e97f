#include "KelvoUI/qt/shell/KelvoHauptSchleife.hpp"

#include <atomic>
#include <memory>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include "KelvoReactiveKit/MainExecutor.hpp"

namespace kelvo::ui::KelvoHauptSchleife {

namespace {

// One queued turn at a time: a burst of posts from a worker asks the loop once.
struct Wecker {
    QPointer<QCoreApplication> app;
    std::atomic<bool> geplant{false};
};

void planeTurn(const std::shared_ptr<Wecker>& w) {
    if (w->geplant.exchange(true)) return;
    QCoreApplication* app = w->app.data();
    if (!app) {
        w->geplant = false;
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [w] {
            // Cleared first: a job of this turn that posts again asks for the next turn.
            w->geplant = false;
            reactive::MainExecutor::main().runOneTurn();
        },
        Qt::QueuedConnection);
}

} // namespace

void anbinden() {
    auto w = std::make_shared<Wecker>();
    w->app = QCoreApplication::instance();
    reactive::MainExecutor::main().setWaker([w] { planeTurn(w); });
    if (reactive::MainExecutor::main().pendingCount() > 0) planeTurn(w);
}

void abmelden() {
    reactive::MainExecutor::main().setWaker({});
}

} // namespace kelvo::ui::KelvoHauptSchleife
