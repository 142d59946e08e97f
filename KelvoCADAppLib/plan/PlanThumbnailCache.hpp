// The small pictures of the plan sheets, rendered at 36 dpi on the first lookup of a sheet and kept
// while the controller's document revision and the sheet stay the same. Main thread only.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/plan/CADPlan.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <QImage>
#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace kelvo::app {

class PlanThumbnailCache : public QObject {
    Q_OBJECT
public:
    // PNG bytes of one sheet; may throw (no picture then, and nothing kept).
    using Renderer =
        std::function<std::string(const cad::CADDocument&, const cad::PlanEinstellungen&, double dpi)>;
    static constexpr double aufloesungDpi = 36;

    explicit PlanThumbnailCache(QObject* parent = nullptr);
    // Replaces the plan export's PNG (tests make a rendering fail).
    void setzeRenderer(Renderer renderer) { renderer_ = std::move(renderer); }

    // The sheet's picture for the document of that revision. A new revision drops every kept picture; a
    // sheet that differs from the kept one is rendered again alone. None when rendering or decoding fails.
    // Keyed on the controller's revision rather than on comparing whole documents: a document holding a
    // NaN never equals itself, so every lookup would render, redraw the list and render again.
    std::optional<QImage> bild(const cad::CADPlan& plan, const cad::CADDocument& dokument,
                               std::uint64_t revision);

    // Renderings done so far, hits excluded.
    int renderungen() const { return renderungen_; }
    std::size_t anzahl() const { return bilder_.size(); }

signals:
    // A picture was stored.
    void geaendert();

private:
    Renderer renderer_;
    std::map<UUID, QImage> bilder_;
    std::map<UUID, cad::CADPlan> stammplaene_;
    std::optional<std::uint64_t> stammRevision_;
    int renderungen_ = 0;
};

} // namespace kelvo::app
