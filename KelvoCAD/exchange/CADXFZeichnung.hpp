// The drawing read from a DXF file, in the file's own terms (layer names, drawing units, DXF
// angles), with the counts of what the reader did not take over. Between reader and document.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoCAD/model/Linientyp.hpp"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADXFZeichnung {
    struct Linie {
        Linie(std::string ebene, CADPoint start, CADPoint ende)
            : ebene(std::move(ebene))
            , start(start)
            , ende(ende) {}
        std::string ebene;
        CADPoint start;
        CADPoint ende;
        bool operator==(const Linie&) const = default;
    };

    struct Polylinie {
        enum class Quelle { verbund, lw, leader };
        // The bulges come last, after the four fields a polyline always has: left out, every segment
        // is straight.
        Polylinie(std::string ebene, std::vector<CADPoint> punkte, bool geschlossen, Quelle quelle,
                  std::vector<double> woelbungen = {})
            : ebene(std::move(ebene))
            , punkte(std::move(punkte))
            , geschlossen(geschlossen)
            , quelle(quelle)
            , woelbungen(std::move(woelbungen)) {}
        std::string ebene;
        std::vector<CADPoint> punkte;
        bool geschlossen;
        Quelle quelle;
        // The bulge of the segment that starts at each point (tan of a quarter of its arc's angle,
        // positive counter-clockwise); empty when every segment is straight. Kept rather than
        // ignored: without them every arc of a polyline came in straight, and nothing said so.
        std::vector<double> woelbungen;
        bool operator==(const Polylinie&) const = default;
    };

    // A circle is stored with the angles 0 and 360.
    struct Bogen {
        Bogen(std::string ebene, CADPoint mittelpunkt, double radius, double startWinkelGrad,
              double endWinkelGrad)
            : ebene(std::move(ebene))
            , mittelpunkt(mittelpunkt)
            , radius(radius)
            , startWinkelGrad(startWinkelGrad)
            , endWinkelGrad(endWinkelGrad) {}
        std::string ebene;
        CADPoint mittelpunkt;
        double radius;
        double startWinkelGrad;
        double endWinkelGrad;
        bool operator==(const Bogen&) const = default;
    };

    // Parameters in radians; the major-axis end point is relative to the centre.
    struct Ellipse {
        Ellipse(std::string ebene, CADPoint zentrum, CADPoint hauptachsenEndpunkt, double verhaeltnis,
                double anfangParam, double endeParam)
            : ebene(std::move(ebene))
            , zentrum(zentrum)
            , hauptachsenEndpunkt(hauptachsenEndpunkt)
            , verhaeltnis(verhaeltnis)
            , anfangParam(anfangParam)
            , endeParam(endeParam) {}
        std::string ebene;
        CADPoint zentrum;
        CADPoint hauptachsenEndpunkt;
        double verhaeltnis;
        double anfangParam;
        double endeParam;
        bool operator==(const Ellipse&) const = default;
    };

    struct Spline {
        Spline(std::string ebene, int grad, std::vector<CADPoint> kontrollpunkte, std::vector<double> knoten,
               bool geschlossen)
            : ebene(std::move(ebene))
            , grad(grad)
            , kontrollpunkte(std::move(kontrollpunkte))
            , knoten(std::move(knoten))
            , geschlossen(geschlossen) {}
        std::string ebene;
        int grad;
        std::vector<CADPoint> kontrollpunkte;
        std::vector<double> knoten;
        bool geschlossen;
        bool operator==(const Spline&) const = default;
    };

    struct Dimension {
        Dimension(std::string ebene, CADPoint defpunkt1, CADPoint defpunkt2, CADPoint linienpunkt,
                  std::string text, double gemessen, double winkelGrad)
            : ebene(std::move(ebene))
            , defpunkt1(defpunkt1)
            , defpunkt2(defpunkt2)
            , linienpunkt(linienpunkt)
            , text(std::move(text))
            , gemessen(gemessen)
            , winkelGrad(winkelGrad) {}
        std::string ebene;
        CADPoint defpunkt1;
        CADPoint defpunkt2;
        CADPoint linienpunkt;
        std::string text;
        double gemessen;
        double winkelGrad;
        bool operator==(const Dimension&) const = default;
    };

    struct Text {
        enum class Quelle { text, mtext, attdef };
        Text(std::string ebene, CADPoint position, double schrifthoehe, std::string inhalt, Quelle quelle)
            : ebene(std::move(ebene))
            , position(position)
            , schrifthoehe(schrifthoehe)
            , inhalt(std::move(inhalt))
            , quelle(quelle) {}
        std::string ebene;
        CADPoint position;
        double schrifthoehe;
        std::string inhalt; // line breaks as "\n"
        Quelle quelle;
        bool operator==(const Text&) const = default;
    };

    // A block reference; the block's contents are not expanded and the scale is not kept.
    struct Einfuegung {
        Einfuegung(std::string ebene, std::string block, CADPoint position, double drehungGrad)
            : ebene(std::move(ebene))
            , block(std::move(block))
            , position(position)
            , drehungGrad(drehungGrad) {}
        std::string ebene;
        std::string block;
        CADPoint position;
        double drehungGrad;
        bool operator==(const Einfuegung&) const = default;
    };

    // One closed boundary (at least 3 points, non-zero area) filled with a built-in PAT pattern.
    struct Schraffur {
        Schraffur(std::string ebene, std::string musterName, std::vector<CADPoint> kontur, double skalierung,
                  double winkelGrad)
            : ebene(std::move(ebene))
            , musterName(std::move(musterName))
            , kontur(std::move(kontur))
            , skalierung(skalierung)
            , winkelGrad(winkelGrad) {}
        std::string ebene;
        std::string musterName;
        std::vector<CADPoint> kontur;
        double skalierung;
        double winkelGrad;
        bool operator==(const Schraffur&) const = default;
    };

    // A solid line is expressed by an absent line type.
    struct EbenenStift {
        EbenenStift(std::optional<std::string> farbeHex, std::optional<Linientyp> linientyp,
                    std::optional<double> strichstaerkeMm)
            : farbeHex(std::move(farbeHex))
            , linientyp(linientyp)
            , strichstaerkeMm(strichstaerkeMm) {}
        std::optional<std::string> farbeHex;
        std::optional<Linientyp> linientyp;
        std::optional<double> strichstaerkeMm;
        bool operator==(const EbenenStift&) const = default;
    };

    // The pen map comes last here, although it is the second field.
    CADXFZeichnung(std::vector<std::string> ebenen, std::vector<std::string> bloecke,
                   std::vector<Linie> linien, std::vector<Polylinie> polylinien, std::vector<Bogen> boegen,
                   std::vector<Ellipse> ellipsen, std::vector<Spline> splines,
                   std::vector<Dimension> dimensionen, std::vector<Text> texte,
                   std::vector<Einfuegung> einfuegungen, std::vector<Schraffur> schraffuren,
                   std::map<std::string, long long> verluste, std::map<std::string, long long> blockVerluste,
                   std::map<std::string, EbenenStift> ebenenStifte)
        : ebenen(std::move(ebenen))
        , ebenenStifte(std::move(ebenenStifte))
        , bloecke(std::move(bloecke))
        , linien(std::move(linien))
        , polylinien(std::move(polylinien))
        , boegen(std::move(boegen))
        , ellipsen(std::move(ellipsen))
        , splines(std::move(splines))
        , dimensionen(std::move(dimensionen))
        , texte(std::move(texte))
        , einfuegungen(std::move(einfuegungen))
        , schraffuren(std::move(schraffuren))
        , verluste(std::move(verluste))
        , blockVerluste(std::move(blockVerluste)) {}

    std::vector<std::string> ebenen; // first-met order, each once
    std::map<std::string, EbenenStift> ebenenStifte;
    std::vector<std::string> bloecke; // file order; a name defined twice stands twice
    std::vector<Linie> linien;
    std::vector<Polylinie> polylinien;
    std::vector<Bogen> boegen;
    std::vector<Ellipse> ellipsen;
    std::vector<Spline> splines;
    std::vector<Dimension> dimensionen;
    std::vector<Text> texte;
    std::vector<Einfuegung> einfuegungen;
    std::vector<Schraffur> schraffuren;
    std::map<std::string, long long> verluste;      // model space, by entity type as spelled
    std::map<std::string, long long> blockVerluste; // block definitions and paper space

    bool operator==(const CADXFZeichnung&) const = default;

    // A new document (storey "EG", the standard layers) holding the 2D content: lines, polylines,
    // arcs, ellipses and splines (as polylines), dimensions, texts, inserts and hatches, each on a
    // layer of its DXF layer's name. Coordinates are taken as millimetres. Never fails.
    CADDocument alsDokument(const std::string& titel) const;
};

template <> struct CADEnumTexte<CADXFZeichnung::Polylinie::Quelle> {
    using Q = CADXFZeichnung::Polylinie::Quelle;
    static constexpr std::string_view name = "Polylinie.Quelle";
    static constexpr std::array<std::pair<Q, std::string_view>, 3> faelle{{
        {Q::verbund, "verbund"},
        {Q::lw, "lw"},
        {Q::leader, "leader"},
    }};
};

template <> struct CADEnumTexte<CADXFZeichnung::Text::Quelle> {
    using Q = CADXFZeichnung::Text::Quelle;
    static constexpr std::string_view name = "Text.Quelle";
    static constexpr std::array<std::pair<Q, std::string_view>, 3> faelle{{
        {Q::text, "text"},
        {Q::mtext, "mtext"},
        {Q::attdef, "attdef"},
    }};
};

// Curve pieces the reader shares with the conversion.
namespace CADXFKurven {
// The highest degree a spline is evaluated in: a de Boor point costs the square of the degree, so a
// file with one spline of a degree in the millions would keep the import busy for hours; and
// drawing programs write degrees up to about 10. The reader counts a spline above it whose knots fit
// its degree as not taken over, and the conversion leaves one out.
inline constexpr int maxSplineGrad = 32;
// The degree a spline is evaluated in: its own, at most one less than its control points, at least 1.
int splineGrad(const CADXFZeichnung::Spline& s);
// The polyline's points with every bulged segment replaced by its arc, `stuetzstellen` segments per
// full turn as for an ellipse (at least 4 per arc); a closed polyline's last arc ends before the
// first point.
std::vector<CADPoint> woelbungsPunkte(const CADXFZeichnung::Polylinie& p, int stuetzstellen);
} // namespace CADXFKurven

} // namespace kelvo::cad
