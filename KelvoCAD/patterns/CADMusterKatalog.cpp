// The built-in cell patterns.
#include "KelvoCAD/patterns/CADMusterKatalog.hpp"

#include "KelvoCAD/model/CADListenZugriff.hpp"

namespace kelvo::cad::CADMusterKatalog {

namespace {

using L = CADMuster::Linie;
using B = CADMuster::Bogen;
using K = CADMuster::Kreis;

// Builds each built-in pattern once, as a static inside its own function, and looks patterns up by
// id. The accessors pass their cell size and elements through eingebaut; alle gathers six of them,
// and muster searches the document's entries before that list.
CADMuster eingebaut(const char* id, const char* name, double zelle,
                    std::vector<CADMuster::Element> elemente) {
    // The parse result is dereferenced unchecked, so id must be a well-formed UUID.
    return CADMuster::erstelle(*UUID::parse(id), name, zelle, std::move(elemente));
}

} // namespace

const CADMuster& beton() {
    static const CADMuster m = eingebaut("CADC0001-0000-4000-8000-000000000001", "Beton (Punktraster)", 100,
                                         {K{{25, 25}, 7}, K{{75, 75}, 7}});
    return m;
}

// The arcs run counter-clockwise, so 270 to 90 and 90 to 270 both bulge into the cell. They meet
// as full circles only at a pitch of 100, since the fill scales the pitch and not the elements.
const CADMuster& holz() {
    // The half circles on the left and right edges close into knots across neighbouring cells.
    static const CADMuster m =
        eingebaut("CADC0002-0000-4000-8000-000000000002", "Holz (Bretter)", 100,
                  {L{{0, 25}, {100, 25}}, L{{0, 75}, {100, 75}}, L{{50, 0}, {50, 25}}, L{{25, 25}, {25, 75}},
                   L{{75, 75}, {75, 100}}, B{{0, 50}, 18, 270, 90}, B{{100, 50}, 18, 90, 270}});
    return m;
}

// Both strokes lie at 45°, and the diagonally next cell continues each after a gap of 30 in x and
// y.
const CADMuster& daemmung() {
    static const CADMuster m = eingebaut("CADC0003-0000-4000-8000-000000000003", "Dämmung (Schrägstreifen)",
                                         100, {L{{0, 30}, {70, 100}}, L{{30, 0}, {100, 70}}});
    return m;
}

// The stroke ends where the diagonally next cell's begins, so at pitch 100 verschmelze joins them
// into unbroken lines.
const CADMuster& schraffur45() {
    static const CADMuster m =
        eingebaut("CADC0004-0000-4000-8000-000000000004", "Schraffur 45°", 100, {L{{0, 0}, {100, 100}}});
    return m;
}

const CADMuster& schraffur90() {
    static const CADMuster m =
        eingebaut("CADC0005-0000-4000-8000-000000000005", "Schraffur 90°", 100, {L{{50, 0}, {50, 100}}});
    return m;
}

const CADMuster& doppelschraeg() {
    static const CADMuster m = eingebaut("CADC0006-0000-4000-8000-000000000006", "Doppelschräg", 100,
                                         {L{{0, 0}, {100, 100}}, L{{0, 100}, {100, 0}}});
    return m;
}

const CADMuster& leichtSchraffur() {
    static const CADMuster m =
        eingebaut("CADC00F1-0000-4000-8000-0000000000F1", "leicht (intern)", 200, {L{{0, 0}, {60, 60}}});
    return m;
}

// The list holds its own copies, so its elements are different objects from those the accessors
// return.
const std::vector<CADMuster>& alle() {
    static const std::vector<CADMuster> liste{beton(),       holz(),        daemmung(),
                                              schraffur45(), schraffur90(), doppelschraeg()};
    return liste;
}

std::optional<CADMuster> muster(const UUID& id, const CADDocument& dokument) {
    for (const auto& eintrag : dokument.muster) {
        // Comparing the id first means only matching entries are decoded; if one fails to decode,
        // the search goes on.
        if (listenzugriff::idVon(eintrag) != id) continue;
        if (auto m = listenzugriff::typisiert<CADMuster>(eintrag)) return m;
    }
    for (const auto& m : alle()) {
        if (m.id == id) return m;
    }
    return std::nullopt;
}

} // namespace kelvo::cad::CADMusterKatalog
