// The hit shape of every selectable kind: when a plan point within a tolerance hits an element and
// when a rubber band catches it. The kinds' other facts sit in model/CADElementArten.hpp; the shapes
// sit here because they need the geometry (roof outlines, stair runs, dimension drawings) and the
// editor's id index and symbol boxes. There is no shape by default: a kind without one fails to
// compile in the hit test and the rubber band, which visit every kind.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/CADAuswahl.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"

#include <vector>

namespace kelvo::cad {

class CADWerkzeugController;

// A point hit test: the point, the full tolerance t and its half h (most kinds answer within h).
struct CADTrefferAnfrage {
    const CADWerkzeugController& controller;
    const CADDocument& dokument;
    CADPoint punkt;
    double t;
    double h;
};

// A rubber band, corners ordered.
struct CADTrefferBand {
    const CADWerkzeugController& controller;
    const CADDocument& dokument;
    double x0, x1, y0, y1;

    bool enthaelt(const CADPoint& p) const { return x0 <= p.x && p.x <= x1 && y0 <= p.y && p.y <= y1; }
    bool enthaeltEinen(const std::vector<CADPoint>& punkte) const;
};

template <CADAuswahl::Art A> struct CADTrefferForm;

namespace trefferform {

// The band catches an element when it holds one of the kind's key points.
template <CADAuswahl::Art A> struct NachSchluesselPunkten {
    static bool imBand(const typename CADElementArt<A>::Record& e, const CADTrefferBand& b) {
        const auto punkte = CADElementArt<A>::schluesselPunkte(e, b.dokument);
        return punkte && b.enthaeltEinen(*punkte);
    }
};

} // namespace trefferform

// The whole thickness counts, at least h.
template <>
struct CADTrefferForm<CADAuswahl::Art::wand> : trefferform::NachSchluesselPunkten<CADAuswahl::Art::wand> {
    static bool trifft(const Wand& e, const CADTrefferAnfrage& q);
};

// Within t of the centre on the host wall; the band finds the wall through the id index.
template <> struct CADTrefferForm<CADAuswahl::Art::oeffnung> {
    static bool trifft(const Oeffnung& e, const CADTrefferAnfrage& q);
    static bool imBand(const Oeffnung& e, const CADTrefferBand& b);
};

// A real area with the point inside.
template <>
struct CADTrefferForm<CADAuswahl::Art::raum> : trefferform::NachSchluesselPunkten<CADAuswahl::Art::raum> {
    static bool trifft(const Raum& e, const CADTrefferAnfrage& q);
};

template <>
struct CADTrefferForm<CADAuswahl::Art::linie> : trefferform::NachSchluesselPunkten<CADAuswahl::Art::linie> {
    static bool trifft(const CADLinie& e, const CADTrefferAnfrage& q);
};

// The whole circle; the band holds its centre.
template <>
struct CADTrefferForm<CADAuswahl::Art::bogen> : trefferform::NachSchluesselPunkten<CADAuswahl::Art::bogen> {
    static bool trifft(const CADBogen& e, const CADTrefferAnfrage& q);
};

template <>
struct CADTrefferForm<CADAuswahl::Art::polylinie>
    : trefferform::NachSchluesselPunkten<CADAuswahl::Art::polylinie> {
    static bool trifft(const CADPolylinie& e, const CADTrefferAnfrage& q);
};

// The insertion point within t, else the drawing box in symbol coordinates; the band holds the
// insertion point, like every kind its key points.
template <>
struct CADTrefferForm<CADAuswahl::Art::symbol> : trefferform::NachSchluesselPunkten<CADAuswahl::Art::symbol> {
    static bool trifft(const CADSymbol& e, const CADTrefferAnfrage& q);
};

// On or inside the plan outline.
template <>
struct CADTrefferForm<CADAuswahl::Art::koerper>
    : trefferform::NachSchluesselPunkten<CADAuswahl::Art::koerper> {
    static bool trifft(const CADKoerper& e, const CADTrefferAnfrage& q);
};

// Within the largest vertex distance from the vertices' mean; the band holds that mean (the origin
// without vertices).
template <> struct CADTrefferForm<CADAuswahl::Art::polyeder> {
    static bool trifft(const CADPolyeder& e, const CADTrefferAnfrage& q);
    static bool imBand(const CADPolyeder& e, const CADTrefferBand& b);
};

// Inside the run's outline.
template <>
struct CADTrefferForm<CADAuswahl::Art::treppe> : trefferform::NachSchluesselPunkten<CADAuswahl::Art::treppe> {
    static bool trifft(const CADTreppe& e, const CADTrefferAnfrage& q);
};

// Inside the outline with its overhang.
template <>
struct CADTrefferForm<CADAuswahl::Art::dach> : trefferform::NachSchluesselPunkten<CADAuswahl::Art::dach> {
    static bool trifft(const CADDach& e, const CADTrefferAnfrage& q);
};

// The segment grown by h at both ends.
template <>
struct CADTrefferForm<CADAuswahl::Art::schnitt>
    : trefferform::NachSchluesselPunkten<CADAuswahl::Art::schnitt> {
    static bool trifft(const CADSchnitt& e, const CADTrefferAnfrage& q);
};

// The drawn lines within h, the text within 400 mm; points resolved through the id index.
template <> struct CADTrefferForm<CADAuswahl::Art::bemassung> {
    static bool trifft(const Bemassung& e, const CADTrefferAnfrage& q);
    static bool imBand(const Bemassung& e, const CADTrefferBand& b);
};

// An edge within h; a mesh reference has no place in the plan, so no band catches it.
template <> struct CADTrefferForm<CADAuswahl::Art::referenz> {
    static bool trifft(const CADMeshReferenz& e, const CADTrefferAnfrage& q);
    static bool imBand(const CADMeshReferenz&, const CADTrefferBand&) { return false; }
};

} // namespace kelvo::cad
