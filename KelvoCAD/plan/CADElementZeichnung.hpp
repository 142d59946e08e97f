// One element's plan picture on a surface that shows more than the sheet: the canvas draws stairs, roofs,
// bodies, section lines, symbols, arcs and texts through these, over any plan painter, in the surface's
// colours and in one of four states. Stateless; what is drawn depends only on the arguments.
#pragma once

#include "KelvoCAD/geometry/CADBemassungsFabrik.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/plan/PlanMaler.hpp"

#include <array>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelvo::cad::CADElementGeometrie {
struct OeffnungsGeometrie;
} // namespace kelvo::cad::CADElementGeometrie

namespace kelvo::cad::CADElementZeichnung {

// How the element shows: as it is, under the pointer, selected, or as the preview of an edit.
enum class Wie { normal, ueberfahren, gewaehlt, vorschau };

// The surface's colours for the roles the drawings use.
struct Farben {
    PlanFarbe schwarz;
    PlanFarbe braun;
    PlanFarbe lila;
    PlanFarbe orange;  // selected
    PlanFarbe akzent;  // under the pointer, previews
    PlanFarbe text;    // labels and symbols
    PlanFarbe tuerkis; // rooms
    PlanFarbe grau;    // wall bodies
    PlanFarbe weiss;   // openings' blanks
    PlanFarbe blau;    // openings
    PlanFarbe rot;     // openings flagged
};

// An element's stroke from its layer: colour, width and dash lengths in points (empty: solid).
struct Strich {
    PlanFarbe farbe;
    double breite = 1;
    std::vector<double> muster;
};

// The faces of texts the surface sets itself.
enum class Schrift { beschriftung, beschriftungFett, text, beschriftungSerif };

// Room for a paint's batches that the surface keeps from paint to paint: a whole large plan gathers tens
// of megabytes of them, which, freed after every paint, come back as fresh pages for the next one. Used
// by one paint at a time.
struct Vorrat {
    std::vector<std::array<PlanPunkt, 4>> kaesten[2]; // the openings' boxes, blue and flagged red
    PlanMaler::Zuege boegen;                          // the openings' swings
};

// Model millimetres to the painter's points: any function, or a scale and an offset worked out inline,
// for a surface that maps its points by the million in a paint.
class Abbildung {
public:
    Abbildung() = default;
    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, Abbildung> &&
             std::is_invocable_r_v<PlanPunkt, const std::decay_t<F>&, const CADPoint&>)
        Abbildung(F&& f) // NOLINT: any function stands for a map
        : f_(std::forward<F>(f)) {}
    // x' = dx + x·s, y' = −(dy − y·s): the painter's y runs up from a view whose y runs down.
    static Abbildung massstab(double dx, double dy, double s) {
        Abbildung a;
        a.massstab_ = true;
        a.dx_ = dx;
        a.dy_ = dy;
        a.s_ = s;
        return a;
    }
    PlanPunkt operator()(const CADPoint& p) const {
        if (massstab_) return {dx_ + p.x * s_, -(dy_ - p.y * s_)};
        return ueberFunktion(p);
    }

private:
    PlanPunkt ueberFunktion(const CADPoint& p) const; // apart, so that the scale is inlined where it is used
    std::function<PlanPunkt(const CADPoint&)> f_;
    bool massstab_ = false;
    double dx_ = 0, dy_ = 0, s_ = 1;
};

struct Flaeche {
    PlanMaler& maler;
    Abbildung abbildung; // model millimetres to the painter's points
    Farben farben;
    double punkteProMM = 1; // the painter's points per model millimetre, for radii
    // A label centred on a model point, line by line: the surface lays out its own texts. Empty: none.
    std::function<void(const std::string&, const CADPoint&, Schrift, const PlanFarbe&)> etikett;
    double geraetProPunkt = 1; // the painter's device pixels per point, for thin walls and openings
    double zeilenHoehe = 0;    // a label line's height in points: rooms smaller on screen are batched
    // Walls thinner on screen than this many device pixels show simplified: their bodies snapped to whole
    // pixels, their openings as boxes filled in the opening's colour. 0: never.
    double vereinfachtBisPixel = 0;
    Vorrat* vorrat = nullptr; // none: each batch gathers in room of its own
};

// The colour a state puts on an element whose own colour is `eigen`.
PlanFarbe zustandsFarbe(Wie wie, const PlanFarbe& eigen, const Farben& farben);

// Whether the room's fill and outline go into a batch: narrower or lower on screen than a label line,
// and without holes. Its label is drawn all the same.
bool kleinerRaum(const Raum& raum, const Flaeche& f);

// The rooms of one paint in the colour of their state: fill and outline, holes outlined dashed, the
// label (none: empty) centred at the vertex mean. Small rooms are gathered and drawn by ende().
class RaumBild {
public:
    explicit RaumBild(Flaeche& f)
        : f_(f) {}
    void raum(const Raum& raum, const std::string& beschriftung, Wie wie);
    // The label alone, for a view the label reaches into but not the room.
    void etikett(const Raum& raum, const std::string& beschriftung);
    void ende();

private:
    Flaeche& f_;
    std::vector<std::pair<PlanFarbe, std::vector<std::vector<PlanPunkt>>>> klein_; // per colour
};

// The walls of one paint: the body in `fuellung` (the state's colour over it), the axis in the
// layer's `stift`. Below a device pixel a body hides under its axis and is left out unless selected;
// thin solid axes of walls a few pixels thick are gathered per pen and drawn by ende(), as fine strokes,
// and so are the bodies of normal walls that show simplified, per colour.
class WandBild {
public:
    explicit WandBild(Flaeche& f)
        : f_(f) {}
    void wand(const Wand& wand, const Strich& stift, const PlanFarbe& fuellung, Wie wie);
    void ende();

private:
    struct Achsen {
        PlanFarbe farbe;
        double breite = 1;
        std::vector<PlanStrecke> strecken;
    };
    Flaeche& f_;
    std::vector<Achsen> achsen_;
    std::vector<std::pair<PlanFarbe, std::vector<std::vector<PlanPunkt>>>> koerper_; // per colour
};

// The openings of one paint across their host walls: the blank outlined, blue or red when `markiert`,
// and a door's swing. In a wall that shows simplified, a normal one is its box grown by half the
// outline's width, filled; boxes and those openings' swings are gathered and drawn by ende(), the swings
// as fine strokes.
class OeffnungsBild {
public:
    explicit OeffnungsBild(Flaeche& f)
        : f_(f)
        , v_(f.vorrat ? *f.vorrat : eigener_) {
        // What a paint cut short left.
        for (auto& k : v_.kaesten)
            k.clear();
        v_.boegen.punkte.clear();
        v_.boegen.enden.clear();
    }
    // `geometrie`: the opening's across its host when the caller has it already.
    void oeffnung(const Oeffnung& oeffnung, const Wand& wand, bool markiert, Wie wie,
                  const CADElementGeometrie::OeffnungsGeometrie* geometrie = nullptr);
    void ende();

private:
    // Empties the room after the paint.
    void leeren();
    Flaeche& f_;
    Vorrat eigener_;
    Vorrat& v_;
    std::vector<PlanPunkt> schwung_; // a swing's points, kept between doors
};

// The run with its treads and walking line on its own storey, its outline dashed from the storey above;
// `stift` from the stair's layer (the caller's default colour by state).
void treppe(const CADTreppe& treppe, const CADDocument& dokument, bool eigenesGeschoss, bool vonOben,
            const Strich& stift, Wie wie, Flaeche& f);
// Eaves with their faint fill, the footprint dashed, ridge and hips, the roof windows and dormers on shown
// layers (`zeigt` says which); every part in the colour of `stift`, which carries the state.
void dach(const CADDach& dach, const CADDocument& dokument, const Strich& stift, Flaeche& f,
          const std::function<bool(const UUID&)>& zeigt);
// The body's footprint filled and outlined; nothing without one.
void koerper(const CADKoerper& koerper, Wie wie, Flaeche& f);
// The line dash-dotted, at each end a stroke, an arrow towards the view and the name; `stift` from the
// line's layer, its colour carrying the state, its dashes replaced by the section line's own.
void schnitt(const CADSchnitt& schnitt, const Strich& stift, Flaeche& f);
// The arc counter-clockwise from its start to its end angle in its layer's pen.
void bogen(const CADBogen& bogen, const Strich& stift, Flaeche& f);
// The text centred on its position in the surface's text face.
void beschriftung(const CADBeschriftung& beschriftung, const PlanFarbe& farbe, Flaeche& f);
// The catalogue drawing placed at the symbol, in the text colour or the state's, heavier when not normal.
void symbol(const CADSymbol& symbol, Wie wie, Flaeche& f);

// Lines and polylines gathered to reach the painter in one stroke: those of plain layers on a large plan.
using Buendel = PlanMaler::Zuege;
// Normal: in the layer's pen, or with a bundle added to it instead (the caller strokes the bundle in the
// pen it gathers for). In another state: on its own in the state's colour, at least 2 wide, dashes kept.
void linie(const CADLinie& linie, const Strich& stift, Wie wie, Flaeche& f, Buendel* buendel = nullptr);
// The same for a polyline, closed when it is; fewer than 2 points draw nothing.
void polylinie(const CADPolylinie& polylinie, const Strich& stift, Wie wie, Flaeche& f,
               Buendel* buendel = nullptr);
// The bundle's paths in one stroke of `stift`; then it is empty. An empty bundle draws nothing.
void buendel(Buendel& buendel, const Strich& stift, Flaeche& f);
// The mesh references of one paint, their plan edges drawn by ende(): the normal ones in one faint thin
// stroke of the selected colour, those in another state over them in the state's colour at full strength.
class MeshReferenzBild {
public:
    explicit MeshReferenzBild(Flaeche& f)
        : f_(f) {}
    void referenz(const CADMeshReferenz& referenz, Wie wie);
    void ende();

private:
    Flaeche& f_;
    PlanMaler::Zuege normal_;
    std::vector<std::pair<const CADMeshReferenz*, Wie>> besondere_;
};

// A dimension's colours: its line, ticks and arrows (carrying the state's colour), its extension lines and
// its texts.
struct BemassungsFarben {
    PlanFarbe linie;
    PlanFarbe hilfslinie;
    PlanFarbe text;
};
// Extension lines thin, the dimension line (heavier in a state other than normal), ticks and arrows, then
// the chain's partial texts or else the main text as labels, in the serif face for a classic style.
void bemassung(const CADBemassungsDarstellung& darstellung, const BemassungsFarben& farben, Wie wie,
               Flaeche& f);

// A wall's outline filled in one colour: how a group's member wall is marked while it is previewed.
void wandMarke(const Wand& wand, const PlanFarbe& farbe, Flaeche& f);

} // namespace kelvo::cad::CADElementZeichnung
