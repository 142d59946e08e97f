// The floating measure bar of a document window, over the host's context type (which compares for
// equality). The host supplies the tabs, owns the selected tab's id, and passes a new context when
// the document's selection changes; the palette shows the tabs the context makes visible.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "KelvoUI/localisation/MeasurementUnit.hpp"
#include "KelvoUI/qt/palettes/KelvoMeasurementPaletteBasis.hpp"
#include "KelvoUI/qt/palettes/MeasurementTab.hpp"

namespace kelvo::ui {

template <typename Kontext> class KelvoMeasurementPalette : public KelvoMeasurementPaletteBasis {
public:
    KelvoMeasurementPalette(std::vector<MeasurementTab<Kontext>> tabs, KelvoTextBindung* selectedTabID,
                            Kontext context, MeasurementUnit unit, std::optional<int> maxWidth,
                            QWidget* parent = nullptr)
        : KelvoMeasurementPaletteBasis(ansichten(tabs), selectedTabID, maxWidth, parent)
        , tabs_(std::move(tabs))
        , context_(std::move(context))
        , unit_(unit) {
        zeigeSichtbare(sichtbare(), false);
    }

    const std::vector<MeasurementTab<Kontext>>& tabs() const { return tabs_; }
    const Kontext& context() const { return context_; }
    MeasurementUnit unit() const { return unit_; }
    void setUnit(MeasurementUnit unit) { unit_ = unit; }

    // An equal context redraws only; a different one also applies the reselection rule.
    void setContext(Kontext context) {
        const bool gewechselt = !(context == context_);
        context_ = std::move(context);
        zeigeSichtbare(sichtbare(), gewechselt);
    }

private:
    static std::vector<TabAnsicht> ansichten(const std::vector<MeasurementTab<Kontext>>& tabs) {
        std::vector<TabAnsicht> ergebnis;
        for (const auto& t : tabs)
            ergebnis.push_back({t.id, t.titleKey, t.glyph, t.content});
        return ergebnis;
    }
    std::vector<std::string> sichtbare() const {
        std::vector<std::string> ids;
        for (const auto& t : tabs_)
            if (t.isVisible && t.isVisible(context_)) ids.push_back(t.id);
        return ids;
    }

    std::vector<MeasurementTab<Kontext>> tabs_;
    Kontext context_;
    MeasurementUnit unit_;
};

} // namespace kelvo::ui
