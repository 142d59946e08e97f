/*
 * Rewrites the ids a copied element refers to, using notes taken while copying. merke and
 * merkeAbgelehnt must run for a wall or roof before its dependants are looked up, as the queries
 * see only what is noted so far. The document is held by plain pointer and must outlive this
 * object.
 */
#include "KelvoCAD/model/CADKopieBezuege.hpp"

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"

namespace kelvo::cad {

CADKopieBezuege::CADKopieBezuege(const CADDocument* in, std::optional<UUID> zielGeschoss,
                                 std::optional<UUID> zielEbene)
    : in_(in)
    , zielGeschoss_(std::move(zielGeschoss))
    , zielEbene_(std::move(zielEbene)) {}

// Null for kinds nothing refers to; ziel then returns the id unchanged and nurKopierte an empty
// list.
const std::unordered_map<UUID, UUID>* CADKopieBezuege::karte(CADAuswahl::Art art) const {
    if (art == CADAuswahl::Art::wand) return &waende_;
    if (art == CADAuswahl::Art::dach) return &daecher_;
    return nullptr;
}

void CADKopieBezuege::merke(CADAuswahl::Art art, const UUID& alt, const UUID& neu) {
    if (art == CADAuswahl::Art::wand) waende_[alt] = neu;
    if (art == CADAuswahl::Art::dach) daecher_[alt] = neu;
}

void CADKopieBezuege::merkeAbgelehnt(CADAuswahl::Art art, const UUID& alt) {
    // The map serves only as a test of the kind. Walls and roofs share one set of refused ids.
    if (karte(art)) abgelehnt_.insert(alt);
}

UUID CADKopieBezuege::geschoss(const UUID& id) const {
    // An id the document knows is kept even when a target storey is given.
    if (!in_ || !zielGeschoss_ || in_->geschoss(id)) return id;
    return *zielGeschoss_;
}

UUID CADKopieBezuege::ebene(const UUID& id) const {
    if (!in_ || !zielEbene_ || in_->ebene(id)) return id;
    return *zielEbene_;
}

UUID CADKopieBezuege::ziel(CADAuswahl::Art art, const UUID& id) const {
    if (const auto* k = karte(art)) {
        if (const auto it = k->find(id); it != k->end()) return it->second;
    }
    return id;
}

std::vector<UUID> CADKopieBezuege::nurKopierte(CADAuswahl::Art art, const std::vector<UUID>& ids) const {
    std::vector<UUID> out;
    const auto* k = karte(art);
    if (!k) return out;
    for (const auto& id : ids) {
        if (const auto it = k->find(id); it != k->end()) out.push_back(it->second);
    }
    return out;
}

bool CADKopieBezuege::vorhanden(CADAuswahl::Art art, const UUID& id) const {
    // Tested first, so a refusal also counts without a document.
    if (abgelehnt_.contains(id)) return false;
    if (!in_) return true;
    if (art == CADAuswahl::Art::wand) return in_->wand(id) != nullptr;
    if (art == CADAuswahl::Art::dach) return listenzugriff::index(in_->daecher, id).has_value();
    return false;
}

} // namespace kelvo::cad
