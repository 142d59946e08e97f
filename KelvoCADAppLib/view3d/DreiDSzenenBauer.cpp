#include "KelvoCADAppLib/view3d/DreiDSzenenBauer.hpp"

#include "KelvoCADAppLib/state/CADSzenenAusstehend.hpp"
#include "KelvoCADAppLib/view3d/DreiDSzenenWidget.hpp"

#include <QPointer>

#include <atomic>
#include <exception>
#include <optional>
#include <utility>

namespace kelvo::app {

namespace {
// Builds waiting, running, or built and not yet taken by their context.
std::atomic<int> bautenInArbeit{0};
} // namespace

DreiDSzenenBauer::DreiDSzenenBauer(QObject* kontext)
    : kontext_(kontext)
    , arbeit_(reactive::BackgroundWorker::Waiting::latestOnly, &bautenInArbeit) {
    CADSzenenAusstehend::antwortSetzen(&szenenAusstehend);
}

DreiDSzenenBauer::~DreiDSzenenBauer() = default;

int DreiDSzenenBauer::laufende() {
    return bautenInArbeit.load();
}

bool DreiDSzenenBauer::szenenAusstehend() {
    return laufende() > 0 || DreiDSzenenWidget::ungezeichnete() > 0;
}

void DreiDSzenenBauer::baue(Auftrag auftrag, Fertig fertig) {
    arbeit_.submit(
        [auftrag = std::move(auftrag)]() -> std::optional<cad::CADSzene> {
            try {
                return auftrag();
            } catch (const std::exception&) {
                // A scene that cannot be built leaves the old one in view; the next change tries again.
                return std::nullopt;
            }
        },
        [kontext = QPointer<QObject>(kontext_),
         fertig = std::move(fertig)](std::optional<cad::CADSzene> szene) {
            if (kontext && szene) fertig(std::move(*szene));
        });
}

} // namespace kelvo::app
