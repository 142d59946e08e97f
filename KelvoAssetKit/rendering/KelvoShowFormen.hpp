// The geometry of the composite kinds (bubbles, flowchart nodes, connectors, mock-ups, signs, extruded
// solids) as plain values, apart from the canvas they are painted on.
#pragma once

#include "KelvoAssetKit/rendering/KelvoShowElement.hpp"
#include "KelvoAssetKit/rendering/KelvoShowMalregeln.hpp"
#include "KelvoAssetKit/rendering/KelvoShowPath.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace kelvo::assets::KelvoShowFormen {

using Farbe = KelvoShowMalregeln::Farbe;

// Each component, alpha included, moved linearly toward the target by the fraction (a colour blended
// toward clear fades).
Farbe mische(const Farbe& farbe, const Farbe& ziel, double anteil);
// The light theme's accent, the base colour of solids without one.
Farbe systemBlau();

// A bubble has a tail when "id" contains "tail" or else "name" contains "Schweif".
bool hatSchweif(const KelvoShowElement& e);
// The tail below the left part of the frame; its tip straight below the left end of its base.
KelvoShowPath schweif(const KelvoShowRechteck& r);

// The outline of a flowchart or mind-map node: its custom points, else its "shape"; none when the node
// draws nothing (no frame, or the "connector" shape without its centre and radius).
std::optional<KelvoShowPath> knotenUmriss(const KelvoShowElement& e, KelvoShowPunkt offset);
// The centre of the extent (offset (0, 0)) of the first element with this "id" that has an extent, depth
// first in document order from the root.
std::optional<KelvoShowPunkt> findeMitte(const KelvoShowElement& wurzel, std::string_view id);

struct Browser {
    KelvoShowRechteck titelleiste;
    std::array<KelvoShowRechteck, 3> punkte;
    KelvoShowRechteck adresse;
    double adressRadius = 0;
};
Browser browser(const KelvoShowRechteck& r);

struct Telefon {
    double koerperRadius = 0;
    KelvoShowRechteck bildschirm;
    double bildschirmRadius = 0;
    KelvoShowRechteck lautsprecher;
};
Telefon telefon(const KelvoShowRechteck& r, double grundRadius);

// The plate of a sign: "circle", "square" or "rect", anything else a triangle.
KelvoShowPath schildPlatte(std::string_view form, const KelvoShowRechteck& r);
struct Verbot {
    double ring = 0;
    double balken = 0;
};
// Line widths of the prohibition symbol for a sign of this width.
Verbot verbotsBreiten(double breite);

struct Koerper {
    std::vector<KelvoShowPunkt> vorne;
    std::vector<KelvoShowPunkt> hinten;
    Farbe basis;
    bool umriss = true;
    double linienBreite = 1;
};
// The projected front and back faces of an extruded solid; none when it draws nothing.
std::optional<Koerper> koerper(const KelvoShowElement& e, const json::JSONObject& objekt,
                               KelvoShowPunkt offset);

} // namespace kelvo::assets::KelvoShowFormen
