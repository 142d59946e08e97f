#include "KelvoCADAppLib/view3d/DreiDSzenenBauer.hpp"

#include "KelvoCADAppLib/state/CADSzenenAusstehend.hpp"
#include "KelvoCADAppLib/view3d/DreiDSzenenWidget.hpp"

#include <QPointer>

#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace kelvo::app {

namespace {
std::atomic<int> laufendeBauten{0};
std::atomic<int> ungelieferteSzenen{0};
} // namespace

struct DreiDSzenenBauer::Zustand {
    std::mutex lock;
    QPointer<QObject> kontext;
    bool laeuft = false;
    std::optional<std::pair<Auftrag, Fertig>> naechster;
};

DreiDSzenenBauer::DreiDSzenenBauer(QObject* kontext)
    : zustand_(std::make_shared<Zustand>()) {
    zustand_->kontext = kontext;
    CADSzenenAusstehend::antwortSetzen(&szenenAusstehend);
}

DreiDSzenenBauer::~DreiDSzenenBauer() {
    std::lock_guard sperre(zustand_->lock);
    zustand_->kontext = nullptr;
    zustand_->naechster.reset();
}

int DreiDSzenenBauer::laufende() {
    return laufendeBauten.load();
}

int DreiDSzenenBauer::inArbeit() {
    return laufendeBauten.load() + ungelieferteSzenen.load();
}

bool DreiDSzenenBauer::szenenAusstehend() {
    return inArbeit() > 0 || DreiDSzenenWidget::ungezeichnete() > 0;
}

void DreiDSzenenBauer::baue(Auftrag auftrag, Fertig fertig) {
    {
        std::lock_guard sperre(zustand_->lock);
        if (zustand_->laeuft) {
            zustand_->naechster.emplace(std::move(auftrag), std::move(fertig));
            return;
        }
        zustand_->laeuft = true;
    }
    ++laufendeBauten;
    std::thread([zustand = zustand_, auftrag = std::move(auftrag), fertig = std::move(fertig)]() mutable {
        for (;;) {
            std::shared_ptr<cad::CADSzene> szene;
            try {
                szene = std::make_shared<cad::CADSzene>(auftrag());
            } catch (const std::exception&) {
                // A scene that cannot be built leaves the old one in view; the next change tries again.
            }
            std::lock_guard sperre(zustand->lock);
            // Posted under the lock, so the context cannot go away in between; an event queued for an
            // object that is deleted later is dropped with it.
            if (zustand->kontext && szene) {
                // Counted until the handing over has run or been dropped with its context.
                ++ungelieferteSzenen;
                std::shared_ptr<void> unterwegs(nullptr, [](void*) { --ungelieferteSzenen; });
                QMetaObject::invokeMethod(
                    zustand->kontext.data(), [fertig, szene, unterwegs] { fertig(std::move(*szene)); },
                    Qt::QueuedConnection);
            }
            if (!zustand->naechster || !zustand->kontext) {
                zustand->laeuft = false;
                zustand->naechster.reset();
                --laufendeBauten;
                return;
            }
            std::tie(auftrag, fertig) = std::move(*zustand->naechster);
            zustand->naechster.reset();
        }
    }).detach();
}

} // namespace kelvo::app
