// What a hover tooltip says: an optional title, the text and an optional glyph.
#pragma once

#include <optional>
#include <utility>

#include <QString>

#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

namespace kelvo::ui {

struct KelvoTooltipContent {
    KelvoTooltipContent(std::optional<QString> title, QString text,
                        std::optional<KelvoGlyph> glyph = std::nullopt)
        : title(std::move(title))
        , text(std::move(text))
        , glyph(glyph) {}
    // Without a title.
    explicit KelvoTooltipContent(QString text, std::optional<KelvoGlyph> glyph = std::nullopt)
        : KelvoTooltipContent(std::nullopt, std::move(text), glyph) {}

    std::optional<QString> title;
    QString text;
    std::optional<KelvoGlyph> glyph;

    static KelvoTooltipContent simple(const QString& text) { return {std::nullopt, text, std::nullopt}; }

    // Text and title (a missing one counts as empty) are blank once spaces and line breaks are trimmed.
    bool istLeer() const { return text.trimmed().isEmpty() && title.value_or(QString()).trimmed().isEmpty(); }

    bool operator==(const KelvoTooltipContent&) const = default;
};

} // namespace kelvo::ui
