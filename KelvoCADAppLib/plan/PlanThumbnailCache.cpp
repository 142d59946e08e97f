#include "KelvoCADAppLib/plan/PlanThumbnailCache.hpp"

#include "KelvoCAD/plan/CADPlanExport.hpp"

namespace kelvo::app {

PlanThumbnailCache::PlanThumbnailCache(QObject* parent)
    : QObject(parent)
    , renderer_([](const cad::CADDocument& d, const cad::PlanEinstellungen& e, double dpi) {
        return cad::CADPlanExport::png(d, e, dpi);
    }) {}

std::optional<QImage> PlanThumbnailCache::bild(const cad::CADPlan& plan, const cad::CADDocument& dokument,
                                               std::uint64_t revision) {
    if (stammRevision_ == revision) {
        const auto kept = stammplaene_.find(plan.id);
        const auto b = bilder_.find(plan.id);
        if (kept != stammplaene_.end() && kept->second == plan && b != bilder_.end()) return b->second;
    } else {
        bilder_.clear();
        stammplaene_.clear();
        stammRevision_ = revision;
    }
    bilder_.erase(plan.id);
    stammplaene_.erase(plan.id);
    ++renderungen_;
    std::string png;
    try {
        png = renderer_(dokument, plan.einstellungen, aufloesungDpi);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    QImage b;
    if (!b.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG") ||
        b.isNull())
        return std::nullopt;
    stammplaene_.insert_or_assign(plan.id, plan);
    bilder_.insert_or_assign(plan.id, b);
    emit geaendert();
    return b;
}

} // namespace kelvo::app
