// The drawing data of every glyph: one table entry per glyph with its outline, optional fill, fill
// rule, dash pattern and source. The whole table is built on the first lookup from any thread and
// shared read-only afterwards.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "KelvoUI/design/glyphs/GlyphPath.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

namespace kelvo::ui {

namespace KelvoGlyphPaths {

struct Zeichen {
    Zeichen(KelvoGlyphQuelle quelle, GlyphPath kontur, std::optional<GlyphPath> flaeche, bool flaecheEvenOdd,
            std::optional<std::vector<double>> konturStrich)
        : quelle(quelle)
        , kontur(std::move(kontur))
        , flaeche(std::move(flaeche))
        , flaecheEvenOdd(flaecheEvenOdd)
        , konturStrich(std::move(konturStrich)) {}

    KelvoGlyphQuelle quelle;
    // Phosphor outlines are closed shapes filled by the non-zero rule; own outlines are centrelines
    // stroked with a round pen 16 grid units wide.
    GlyphPath kontur;
    std::optional<GlyphPath> flaeche;
    // The fill rule of flaeche: even-odd when true, non-zero otherwise.
    bool flaecheEvenOdd;
    // Dash and gap lengths in grid units, starting with a dash; none is a solid line.
    std::optional<std::vector<double>> konturStrich;

    bool operator==(const Zeichen&) const = default;
};

// Every entry, indexed by the glyph's position in allCases.
const std::array<Zeichen, KelvoGlyphs::anzahl>& zeichen();

} // namespace KelvoGlyphPaths

// The glyph's entry and its parts; references into the table, valid for the whole process.
const KelvoGlyphPaths::Zeichen& zeichen(KelvoGlyph glyph);
const GlyphPath& kontur(KelvoGlyph glyph);
const std::optional<GlyphPath>& flaeche(KelvoGlyph glyph);

} // namespace kelvo::ui
