// The plan picture of each element kind on a surface, beside the kind table: a kind's batch (`Bild`) takes
// the kind's records one by one with the look the surface chose for each (`Aussehen`) and draws what it
// gathered by ende(). Kinds that name the same batch draw through one, in turn. Every kind says whether
// surfaces draw it at all; a kind without an entry here does not compile.
#pragma once

#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/plan/CADElementZeichnung.hpp"

#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kelvo::cad {

template <CADAuswahl::Art A> struct CADElementZeichnungArt;

namespace elementzeichnung {

using CADElementZeichnung::Flaeche;
using CADElementZeichnung::Strich;
using CADElementZeichnung::Wie;

// Lines and polylines of one paint: plain ones either in their own pen at once or gathered into one stroke
// drawn by ende(), those in another state after that, each on its own.
class LinienBild {
public:
    struct Aussehen {
        Strich stift; // when gathered: the pen of the one stroke (the same for all)
        Wie wie = Wie::normal;
        bool buendeln = false; // only for plain ones
    };
    LinienBild(Flaeche& f, const CADDocument&)
        : f_(f) {}
    void zeichne(const CADLinie& linie, const Aussehen& a);
    void zeichne(const CADPolylinie& polylinie, const Aussehen& a);
    void ende();

private:
    Flaeche& f_;
    CADElementZeichnung::Buendel gemeinsam_;
    Strich gemeinsamStift_;
    std::vector<std::pair<std::variant<const CADLinie*, const CADPolylinie*>, Aussehen>> imZustand_;
};

// A kind whose records are drawn one at a time by `F` with their look.
template <typename Record, typename A, void (*F)(const Record&, const A&, Flaeche&, const CADDocument&)>
class Einzeln {
public:
    Einzeln(Flaeche& f, const CADDocument& d)
        : f_(f)
        , d_(d) {}
    void zeichne(const Record& e, const A& a) { F(e, a, f_, d_); }
    void ende() {}

private:
    Flaeche& f_;
    const CADDocument& d_;
};

struct KeineZeichnung {
    static constexpr bool gezeichnet = false;
};

} // namespace elementzeichnung

template <> struct CADElementZeichnungArt<CADAuswahl::Art::wand> {
    static constexpr bool gezeichnet = true;
    struct Aussehen {
        const CADElementZeichnung::Strich* achse; // not null; outlives the batch's ende()
        PlanFarbe fuellung;
        CADElementZeichnung::Wie wie;
    };
    class Bild {
    public:
        Bild(CADElementZeichnung::Flaeche& f, const CADDocument&)
            : b_(f) {}
        void zeichne(const Wand& w, const Aussehen& a) { b_.wand(w, *a.achse, a.fuellung, a.wie); }
        void ende() { b_.ende(); }

    private:
        CADElementZeichnung::WandBild b_;
    };
};

template <> struct CADElementZeichnungArt<CADAuswahl::Art::oeffnung> {
    static constexpr bool gezeichnet = true;
    struct Aussehen {
        const Wand* wand; // the host, not null
        bool markiert;
        CADElementZeichnung::Wie wie;
        // The opening across its host when the look has worked it out already, valid while drawn.
        const CADElementGeometrie::OeffnungsGeometrie* geometrie = nullptr;
    };
    class Bild {
    public:
        Bild(CADElementZeichnung::Flaeche& f, const CADDocument&)
            : b_(f) {}
        void zeichne(const Oeffnung& o, const Aussehen& a) {
            b_.oeffnung(o, *a.wand, a.markiert, a.wie, a.geometrie);
        }
        void ende() { b_.ende(); }

    private:
        CADElementZeichnung::OeffnungsBild b_;
    };
};

template <> struct CADElementZeichnungArt<CADAuswahl::Art::raum> {
    static constexpr bool gezeichnet = true;
    struct Aussehen {
        std::string beschriftung; // empty: none
        CADElementZeichnung::Wie wie = CADElementZeichnung::Wie::normal;
        bool nurEtikett = false; // the label alone: the view holds it but not the room
    };
    class Bild {
    public:
        Bild(CADElementZeichnung::Flaeche& f, const CADDocument&)
            : b_(f) {}
        void zeichne(const Raum& r, const Aussehen& a) {
            if (a.nurEtikett)
                b_.etikett(r, a.beschriftung);
            else
                b_.raum(r, a.beschriftung, a.wie);
        }
        void ende() { b_.ende(); }

    private:
        CADElementZeichnung::RaumBild b_;
    };
};

template <> struct CADElementZeichnungArt<CADAuswahl::Art::treppe> {
    static constexpr bool gezeichnet = true;
    struct Aussehen {
        bool eigenesGeschoss;
        bool vonOben;
        CADElementZeichnung::Strich stift;
        CADElementZeichnung::Wie wie;
    };
    static void zeichne(const CADTreppe& t, const Aussehen& a, CADElementZeichnung::Flaeche& f,
                        const CADDocument& d) {
        CADElementZeichnung::treppe(t, d, a.eigenesGeschoss, a.vonOben, a.stift, a.wie, f);
    }
    using Bild = elementzeichnung::Einzeln<CADTreppe, Aussehen, &zeichne>;
};

template <> struct CADElementZeichnungArt<CADAuswahl::Art::dach> {
    static constexpr bool gezeichnet = true;
    struct Aussehen {
        CADElementZeichnung::Strich stift;
        const std::function<bool(const UUID&)>*
            ebeneZeigt; // which layers' windows and dormers show; not null
    };
    static void zeichne(const CADDach& dach, const Aussehen& a, CADElementZeichnung::Flaeche& f,
                        const CADDocument& d) {
        CADElementZeichnung::dach(dach, d, a.stift, f, *a.ebeneZeigt);
    }
    using Bild = elementzeichnung::Einzeln<CADDach, Aussehen, &zeichne>;
};

template <> struct CADElementZeichnungArt<CADAuswahl::Art::schnitt> {
    static constexpr bool gezeichnet = true;
    struct Aussehen {
        CADElementZeichnung::Strich stift;
    };
    static void zeichne(const CADSchnitt& s, const Aussehen& a, CADElementZeichnung::Flaeche& f,
                        const CADDocument&) {
        CADElementZeichnung::schnitt(s, a.stift, f);
    }
    using Bild = elementzeichnung::Einzeln<CADSchnitt, Aussehen, &zeichne>;
};

template <> struct CADElementZeichnungArt<CADAuswahl::Art::linie> {
    static constexpr bool gezeichnet = true;
    using Aussehen = elementzeichnung::LinienBild::Aussehen;
    using Bild = elementzeichnung::LinienBild;
};

template <> struct CADElementZeichnungArt<CADAuswahl::Art::polylinie> {
    static constexpr bool gezeichnet = true;
    using Aussehen = elementzeichnung::LinienBild::Aussehen;
    using Bild = elementzeichnung::LinienBild;
};

template <> struct CADElementZeichnungArt<CADAuswahl::Art::bogen> {
    static constexpr bool gezeichnet = true;
    struct Aussehen {
        CADElementZeichnung::Strich stift;
    };
    static void zeichne(const CADBogen& b, const Aussehen& a, CADElementZeichnung::Flaeche& f,
                        const CADDocument&) {
        CADElementZeichnung::bogen(b, a.stift, f);
    }
    using Bild = elementzeichnung::Einzeln<CADBogen, Aussehen, &zeichne>;
};

template <> struct CADElementZeichnungArt<CADAuswahl::Art::symbol> {
    static constexpr bool gezeichnet = true;
    struct Aussehen {
        CADElementZeichnung::Wie wie;
    };
    static void zeichne(const CADSymbol& s, const Aussehen& a, CADElementZeichnung::Flaeche& f,
                        const CADDocument&) {
        CADElementZeichnung::symbol(s, a.wie, f);
    }
    using Bild = elementzeichnung::Einzeln<CADSymbol, Aussehen, &zeichne>;
};

template <> struct CADElementZeichnungArt<CADAuswahl::Art::koerper> {
    static constexpr bool gezeichnet = true;
    struct Aussehen {
        CADElementZeichnung::Wie wie;
    };
    static void zeichne(const CADKoerper& k, const Aussehen& a, CADElementZeichnung::Flaeche& f,
                        const CADDocument&) {
        CADElementZeichnung::koerper(k, a.wie, f);
    }
    using Bild = elementzeichnung::Einzeln<CADKoerper, Aussehen, &zeichne>;
};

// Free polyhedra show in the 3D views only.
template <> struct CADElementZeichnungArt<CADAuswahl::Art::polyeder> : elementzeichnung::KeineZeichnung {};

template <> struct CADElementZeichnungArt<CADAuswahl::Art::bemassung> {
    static constexpr bool gezeichnet = true;
    struct Aussehen {
        CADBemassungsDarstellung darstellung; // where the dimension stands as shown, a drag included
        CADElementZeichnung::BemassungsFarben farben;
        CADElementZeichnung::Wie wie;
    };
    static void zeichne(const Bemassung&, const Aussehen& a, CADElementZeichnung::Flaeche& f,
                        const CADDocument&) {
        CADElementZeichnung::bemassung(a.darstellung, a.farben, a.wie, f);
    }
    using Bild = elementzeichnung::Einzeln<Bemassung, Aussehen, &zeichne>;
};

template <> struct CADElementZeichnungArt<CADAuswahl::Art::referenz> {
    static constexpr bool gezeichnet = true;
    struct Aussehen {
        CADElementZeichnung::Wie wie;
    };
    class Bild {
    public:
        Bild(CADElementZeichnung::Flaeche& f, const CADDocument&)
            : b_(f) {}
        void zeichne(const CADMeshReferenz& r, const Aussehen& a) { b_.referenz(r, a.wie); }
        void ende() { b_.ende(); }

    private:
        CADElementZeichnung::MeshReferenzBild b_;
    };
};

namespace elementzeichnung {

// A drawn kind's batch is made on a surface over the document, takes the kind's records with their look
// and ends.
template <CADAuswahl::Art A>
concept Zeichnungseintrag =
    !CADElementZeichnungArt<A>::gezeichnet ||
    (std::constructible_from<typename CADElementZeichnungArt<A>::Bild, Flaeche&, const CADDocument&> &&
     requires(typename CADElementZeichnungArt<A>::Bild & b, const typename CADElementArt<A>::Record& e,
              const typename CADElementZeichnungArt<A>::Aussehen& a) {
         b.zeichne(e, a);
         b.ende();
     });

template <std::size_t... I> constexpr bool alleEingetragen(std::index_sequence<I...>) {
    return (Zeichnungseintrag<static_cast<CADAuswahl::Art>(I)> && ...);
}

static_assert(alleEingetragen(std::make_index_sequence<CADEnumTexte<CADAuswahl::Art>::faelle.size()>{}),
              "every element kind states its plan drawing");

} // namespace elementzeichnung

} // namespace kelvo::cad
