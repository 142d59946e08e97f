#include "KelvoUI/design/glyphs/KelvoGlyphPaths.hpp"

#include <algorithm>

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
    Zeichen z;
    z.quelle = enthaelt(eigeneGlyphen, glyph) ? KelvoGlyphQuelle::eigen : KelvoGlyphQuelle::phosphor;
    const bool eigen = z.quelle == KelvoGlyphQuelle::eigen;
    z.kontur = eigen ? detail::eigeneKontur(glyph) : detail::phosphorKontur(glyph);
    if (!enthaelt(ohneFlaeche, glyph))
        z.flaeche = eigen ? detail::eigeneFlaeche(glyph) : detail::phosphorFlaeche(glyph);
    // The mask's fill has the opening as a hole; the fold is drawn dashed.
    z.flaecheEvenOdd = glyph == G::maske;
    if (glyph == G::falz) z.konturStrich = std::vector<double>{14, 18};
    return z;
}

} // namespace

const std::array<Zeichen, KelvoGlyphs::anzahl>& zeichen() {
    static const auto tabelle = [] {
        std::array<Zeichen, KelvoGlyphs::anzahl> eintraege;
        std::array<bool, KelvoGlyphs::anzahl> belegt{};
        for (const KelvoGlyph glyph : KelvoGlyphs::allCases()) {
            const auto index = static_cast<std::size_t>(glyph);
            if (belegt[index]) detail::invarianteVerletzt("duplicate glyph in the path table");
            belegt[index] = true;
            eintraege[index] = eintrag(glyph);
        }
        return eintraege;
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
