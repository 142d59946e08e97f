// The features the character panel can offer; the host enables a set of them.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "KelvoUI/text/TextEnum.hpp"

namespace kelvo::ui {

// An enumerator added here also needs a row in the table below; the compiler does not compare the
// two, so a forgotten row still builds.
enum class KelvoZeichenMerkmal {
    familie,
    schnitt,
    groesse,
    fuellfarbe,
    hintergrundfarbe,
    unterstrichen,
    durchgestrichen,
    kerning,
    laufweite,
    grundlinie,
    zeilenabstand,
    neigung,
    breite,
    hoehe,
    sprache,
    ligaturen,
    kapitaelchen,
    hochTief
};

template <> struct TextEnumFaelle<KelvoZeichenMerkmal> {
    using M = KelvoZeichenMerkmal;
    // The size is written by hand. A 19th row without raising it fails to compile; raising it to
    // 19 without adding a row leaves a last pair of zero values, which is familie again with an
    // empty name.
    static constexpr std::array<std::pair<M, std::string_view>, 18> faelle{{
        {M::familie, "familie"},
        {M::schnitt, "schnitt"},
        {M::groesse, "groesse"},
        {M::fuellfarbe, "fuellfarbe"},
        {M::hintergrundfarbe, "hintergrundfarbe"},
        {M::unterstrichen, "unterstrichen"},
        {M::durchgestrichen, "durchgestrichen"},
        {M::kerning, "kerning"},
        {M::laufweite, "laufweite"},
        {M::grundlinie, "grundlinie"},
        {M::zeilenabstand, "zeilenabstand"},
        {M::neigung, "neigung"},
        {M::breite, "breite"},
        {M::hoehe, "hoehe"},
        {M::sprache, "sprache"},
        {M::ligaturen, "ligaturen"},
        {M::kapitaelchen, "kapitaelchen"},
        {M::hochTief, "hochTief"},
    }};
};

} // namespace kelvo::ui
