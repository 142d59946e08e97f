// The selection handle: one element of a document named by its kind and id. A plain value; it may
// name an element that no longer exists, and every consumer then finds nothing and does nothing.
#pragma once

#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <cstddef>
#include <functional>

namespace kelvo::cad {

struct CADAuswahl {
    // The position of a kind is its case index (hashing, ordering of the declaration).
    enum class Art {
        wand,
        oeffnung,
        raum,
        linie,
        bogen,
        polylinie,
        symbol,
        koerper,
        polyeder,
        treppe,
        dach,
        schnitt,
        bemassung,
        referenz
    };

    Art art = Art::wand;
    UUID id;

    static CADAuswahl wand(UUID id) { return {Art::wand, id}; }
    static CADAuswahl oeffnung(UUID id) { return {Art::oeffnung, id}; }
    static CADAuswahl raum(UUID id) { return {Art::raum, id}; }
    static CADAuswahl linie(UUID id) { return {Art::linie, id}; }
    static CADAuswahl bogen(UUID id) { return {Art::bogen, id}; }
    static CADAuswahl polylinie(UUID id) { return {Art::polylinie, id}; }
    static CADAuswahl symbol(UUID id) { return {Art::symbol, id}; }
    static CADAuswahl koerper(UUID id) { return {Art::koerper, id}; }
    static CADAuswahl polyeder(UUID id) { return {Art::polyeder, id}; }
    static CADAuswahl treppe(UUID id) { return {Art::treppe, id}; }
    static CADAuswahl dach(UUID id) { return {Art::dach, id}; }
    static CADAuswahl schnitt(UUID id) { return {Art::schnitt, id}; }
    static CADAuswahl bemassung(UUID id) { return {Art::bemassung, id}; }
    static CADAuswahl referenz(UUID id) { return {Art::referenz, id}; }

    bool operator==(const CADAuswahl&) const = default;
};

template <> struct CADEnumTexte<CADAuswahl::Art> {
    static constexpr std::string_view name = "CADAuswahl";
    static constexpr std::array<std::pair<CADAuswahl::Art, std::string_view>, 14> faelle{{
        {CADAuswahl::Art::wand, "wand"},
        {CADAuswahl::Art::oeffnung, "oeffnung"},
        {CADAuswahl::Art::raum, "raum"},
        {CADAuswahl::Art::linie, "linie"},
        {CADAuswahl::Art::bogen, "bogen"},
        {CADAuswahl::Art::polylinie, "polylinie"},
        {CADAuswahl::Art::symbol, "symbol"},
        {CADAuswahl::Art::koerper, "koerper"},
        {CADAuswahl::Art::polyeder, "polyeder"},
        {CADAuswahl::Art::treppe, "treppe"},
        {CADAuswahl::Art::dach, "dach"},
        {CADAuswahl::Art::schnitt, "schnitt"},
        {CADAuswahl::Art::bemassung, "bemassung"},
        {CADAuswahl::Art::referenz, "referenz"},
    }};
};

} // namespace kelvo::cad

// The case index first, then the id.
template <> struct std::hash<kelvo::cad::CADAuswahl> {
    std::size_t operator()(const kelvo::cad::CADAuswahl& a) const noexcept {
        const std::size_t art = static_cast<std::size_t>(a.art);
        return (art * 0x9E3779B97F4A7C15ull) ^ std::hash<kelvo::UUID>{}(a.id);
    }
};
