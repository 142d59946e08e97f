/*
 * Hands out one plan renderer for the whole program, which a pointer held atomically can replace
 * at run time.
 */
#include "KelvoCADAppLib/state/CADSicherungsPlan.hpp"

#include "KelvoCAD/plan/CADPlanExport.hpp"

#include <atomic>

namespace kelvo::app::CADSicherungsPlan {

namespace {

const cad::CADPlanExportRenderer standard{};
std::atomic<const cad::CADPlanRenderer*> ersatz{nullptr};

} // namespace

const cad::CADPlanRenderer& renderer() {
    // The replacement is not owned here and must outlive its use.
    const auto* r = ersatz.load();
    return r ? *r : standard;
}

void ersetzeFuerTests(const cad::CADPlanRenderer* r) {
    ersatz.store(r);
}

} // namespace kelvo::app::CADSicherungsPlan
