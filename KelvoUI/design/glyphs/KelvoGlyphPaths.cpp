#include "KelvoUI/design/glyphs/KelvoGlyphPaths.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "KelvoUI/design/glyphs/KelvoGlyphPathsBau.hpp"

namespace kelvo::ui {

namespace KelvoGlyphPaths {

namespace {

using G = KelvoGlyph;

constexpr KelvoGlyph eigeneGlyphen[] = {
    G::replyAll,
    G::eingabe,
    G::ebenen,
    G::imageMinus,
    G::imagePlus,
    G::linie,
    G::spiritLevel,
    G::wand,
    G::beschnitt,
    G::falz,
    G::kurve,
    G::verkettung,
    G::separation,
    G::maske,
    G::gewicht,
    G::tuer,
    G::fenster,
    G::durchgang,
    G::raum,
    G::symbol,
    G::bemassung,
    G::bogen,
    G::pushPull,
    G::knoten,
    G::kante,
    G::flaeche,
    G::gizmo,
    G::geschoss,
    G::schnitt,
    G::plan,
    G::ansicht3D,
    G::rendern,
    G::verteilenHorizontal,
    G::verteilenVertikal,
};

constexpr KelvoGlyph ohneFlaeche[] = {
    G::replyAll,  G::eingabe,  G::linie, G::durchgang, G::symbol,
    G::bemassung, G::pushPull, G::kante, G::gizmo,     G::schnitt,
};

bool enthaelt(std::span<const KelvoGlyph> liste, KelvoGlyph glyph) {
    return std::find(liste.begin(), liste.end(), glyph) != liste.end();
}

Zeichen eintrag(KelvoGlyph glyph) {
    const bool eigen = enthaelt(eigeneGlyphen, glyph);
    std::optional<GlyphPath> flaeche;
    if (!enthaelt(ohneFlaeche, glyph))
        flaeche = eigen ? detail::eigeneFlaeche(glyph) : detail::phosphorFlaeche(glyph);
    std::optional<std::vector<double>> strich;
    if (glyph == G::falz) strich = std::vector<double>{14, 18};
    // The mask's fill has the opening as a hole; the fold is drawn dashed.
    return Zeichen(eigen ? KelvoGlyphQuelle::eigen : KelvoGlyphQuelle::phosphor,
                   eigen ? detail::eigeneKontur(glyph) : detail::phosphorKontur(glyph), std::move(flaeche),
                   glyph == G::maske, std::move(strich));
}

Zeichen genommen(std::optional<Zeichen>& eintrag) {
    if (!eintrag) detail::invarianteVerletzt("glyph missing from the path table");
    return std::move(*eintrag);
}

} // namespace

const std::array<Zeichen, KelvoGlyphs::anzahl>& zeichen() {
    static const auto tabelle = [] {
        std::array<std::optional<Zeichen>, KelvoGlyphs::anzahl> eintraege;
        for (const KelvoGlyph glyph : KelvoGlyphs::allCases()) {
            const auto index = static_cast<std::size_t>(glyph);
            if (eintraege[index]) detail::invarianteVerletzt("duplicate glyph in the path table");
            eintraege[index].emplace(eintrag(glyph));
        }
        return [&]<std::size_t... i>(std::index_sequence<i...>) {
            return std::array<Zeichen, KelvoGlyphs::anzahl>{genommen(eintraege[i])...};
        }
        (std::make_index_sequence<KelvoGlyphs::anzahl>{});
    }();
    return tabelle;
}

} // namespace KelvoGlyphPaths

const KelvoGlyphPaths::Zeichen& zeichen(KelvoGlyph glyph) {
    const auto index = static_cast<std::size_t>(glyph);
    const auto& tabelle = KelvoGlyphPaths::zeichen();
    if (index >= tabelle.size())
        KelvoGlyphPaths::detail::invarianteVerletzt("glyph missing from the path table");
    return tabelle[index];
}

const GlyphPath& kontur(KelvoGlyph glyph) {
    return zeichen(glyph).kontur;
}

const std::optional<GlyphPath>& flaeche(KelvoGlyph glyph) {
    return zeichen(glyph).flaeche;
}

} // namespace kelvo::ui
