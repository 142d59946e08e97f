// What a copy of an element with a new id is made for, and where the copy's references point.
#pragma once

#include "KelvoCAD/model/CADAuswahl.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADDocument;

// The three ways an element is copied under a new id. Each kind drops other fields for each (see
// the `Kopie` rules of its CADElementArt): a pasted wall keeps its cut style, a transformed copy
// does not; a new element takes every field of its template.
enum class CADKopieZweck { einfuegen, transformKopie, anlage };

template <> struct CADEnumTexte<CADKopieZweck> {
    static constexpr std::string_view name = "CADKopieZweck";
    static constexpr std::array<std::pair<CADKopieZweck, std::string_view>, 3> faelle{{
        {CADKopieZweck::einfuegen, "einfuegen"},
        {CADKopieZweck::transformKopie, "transformKopie"},
        {CADKopieZweck::anlage, "anlage"},
    }};
};

// Where the references of copies point. Without a document every reference stays as it is: a copy
// beside its source, or a new element from a template. With the document the copies go into,
// references must find their wall or roof there, and a storey or layer it lacks becomes the target
// one (kept when there is none). Copies of walls and roofs, once noted, take the place of their
// sources for whatever is copied after them.
class CADKopieBezuege {
public:
    explicit CADKopieBezuege(const CADDocument* in = nullptr, std::optional<UUID> zielGeschoss = std::nullopt,
                             std::optional<UUID> zielEbene = std::nullopt);

    // Notes `neu` as the copy of `alt`; only walls and roofs are referred to by other elements.
    void merke(CADAuswahl::Art art, const UUID& alt, const UUID& neu);
    // Notes that the copy of the wall or roof `alt` was refused: what goes on it is left out too,
    // rather than landing on the source.
    void merkeAbgelehnt(CADAuswahl::Art art, const UUID& alt);

    const CADDocument* dokument() const { return in_; }
    UUID geschoss(const UUID& id) const;
    UUID ebene(const UUID& id) const;
    // The copy of the wall or roof, else the id itself.
    UUID ziel(CADAuswahl::Art art, const UUID& id) const;
    // The copies of those walls or roofs that were copied, in order; the others are dropped.
    std::vector<UUID> nurKopierte(CADAuswahl::Art art, const std::vector<UUID>& ids) const;
    // Whether the document holds the wall or roof and its copy was not refused; without a document
    // only the refusal counts.
    bool vorhanden(CADAuswahl::Art art, const UUID& id) const;

private:
    const std::unordered_map<UUID, UUID>* karte(CADAuswahl::Art art) const;

    const CADDocument* in_;
    std::optional<UUID> zielGeschoss_;
    std::optional<UUID> zielEbene_;
    std::unordered_map<UUID, UUID> waende_;
    std::unordered_map<UUID, UUID> daecher_;
    std::unordered_set<UUID> abgelehnt_;
};

} // namespace kelvo::cad
