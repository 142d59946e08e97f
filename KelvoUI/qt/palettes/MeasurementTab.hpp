// One tab of a measurement palette: its id (the value written to the selection), the key of its
// title, its glyph, the rule that says for which contexts it shows, and its content, built once when
// the tab is made. The palette that receives the tab takes the content as its child.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

namespace kelvo::ui {

// The context of tabs that depend on none.
struct MeasurementTabContext {
    static const MeasurementTabContext none;
    bool operator==(const MeasurementTabContext&) const = default;
};
inline const MeasurementTabContext MeasurementTabContext::none{};

template <typename Kontext> struct MeasurementTab {
    std::string id;
    std::string titleKey;
    KelvoGlyph glyph;
    std::function<bool(const Kontext&)> isVisible;
    QWidget* content;

    MeasurementTab(std::string id, std::string titleKey, KelvoGlyph glyph,
                   std::function<bool(const Kontext&)> isVisible, const std::function<QWidget*()>& content)
        : id(std::move(id))
        , titleKey(std::move(titleKey))
        , glyph(glyph)
        , isVisible(std::move(isVisible))
        , content(content ? content() : nullptr) {}
};

} // namespace kelvo::ui
