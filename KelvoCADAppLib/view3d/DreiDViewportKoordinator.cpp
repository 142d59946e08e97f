/*
 * Rebuilds the scene when the rule asks for it, then lays the glow, the isolation, a requested
 * camera focus and the editing aids over whatever scene the view holds. Glow and isolation
 * remember the nodes they touched as index paths from the root, so those lists are dropped before
 * another scene goes in. Glow, isolation and aids each keep a key of what they were last applied
 * for and return early while it still matches. A big build may finish later through a callback,
 * which puts the scene in and runs the same steps again. Elements are found by id text through
 * name indexes that allow for the aids coming and going under the root.
 */
#include "KelvoCADAppLib/view3d/DreiDViewportKoordinator.hpp"

#include "KelvoCAD/geometry/CADPolyederGeometrie.hpp"
#include "KelvoCAD/mesh/CADSzenenGrundkoerper.hpp"
#include "KelvoCAD/scene/CADSceneBild.hpp"
#include "KelvoCAD/scene/CADSceneNeubauRegel.hpp"
#include "KelvoCADAppLib/library/BibliotheksGeometrien.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

namespace kelvo::app {

using cad::CADPoint3D;
using cad::CADSzenenKnoten;
namespace Suche = cad::CADSzenenSuche;

namespace {

float f(double v) {
    return static_cast<float>(v);
}

cad::CADSzenenMaterialZeiger einfarbig(const cad::CADFarbe& farbe) {
    auto m = std::make_shared<cad::CADSzenenMaterial>();
    m->farbe = farbe;
    return m;
}

// Each group of four entries is one own axis and the last group is the position, so the shift sits
// in entries 12 to 14. The arm matrices in gizmoAchse use the same layout.
CADSzenenKnoten::Matrix verschoben(const CADPoint3D& p) {
    auto m = CADSzenenKnoten::einheit;
    m[12] = f(p.x);
    m[13] = f(p.y);
    m[14] = f(p.z);
    return m;
}

// A cheap look at the text before the full parse: element names are 36 characters long.
bool istUUIDText(const std::string& name) {
    // The length test comes first and so also guarantees that name[8] exists.
    return name.size() == 36 && name[8] == '-' && UUID::parse(name).has_value();
}

// A copy of the geometry whose every material glows orange; the materials themselves stay as they are.
// A geometry without materials has nothing to copy and so does not glow.
cad::CADSzenenGeometrieZeiger leuchtend(const cad::CADSzenenGeometrie& alt) {
    // The copied geometry still shares its material pointers with the original. Each pointer is
    // therefore replaced by a fresh material; writing through it would make every other user of
    // that material glow as well.
    auto g = std::make_shared<cad::CADSzenenGeometrie>(alt);
    for (auto& m : g->materialien) {
        auto kopie = std::make_shared<cad::CADSzenenMaterial>();
        if (m)
            *kopie = *m;
        else
            kopie->farbe = {0.8, 0.8, 0.8};
        kopie->emission = DreiDFarben::orange;
        kopie->emissionStaerke = DreiDViewportKoordinator::leuchtStaerke;
        m = std::move(kopie);
    }
    return g;
}

std::string idText(const UUID& id) {
    return id.uuidString();
}

// What the scene build's time grows with: the elements that become bodies.
std::size_t dreiDUmfang(const cad::CADDocument& d) {
    // The lists for stairs and roofs may be absent; an absent one counts as 0.
    const auto n = [](const auto& liste) { return liste ? liste->size() : 0; };
    return d.waende.size() + d.oeffnungen.size() + d.raeume.size() + d.symbole.size() + d.koerper.size() +
           d.polyeder.size() + d.meshReferenzen.size() + n(d.treppen) + n(d.daecher);
}

} // namespace

// The controller is held as a pointer because a rebuild may switch to another one; the read-out is
// a reference and has to outlive the coordinator.
DreiDViewportKoordinator::DreiDViewportKoordinator(cad::CADWerkzeugController& controller,
                                                   CADDreiDZugAnzeige& zugAnzeige)
    : symbolGeometrien([](const cad::CADDocument& d) { return BibliotheksGeometrien::laden(d); })
    , controller_(&controller)
    , zugAnzeige_(zugAnzeige) {}

void DreiDViewportKoordinator::aktualisiere(cad::CADWerkzeugController& controller) {
    // Before the first build a null controller is passed, as there is nothing to compare with yet.
    // The rebuild has to come before the aids step, which reads controller_, set in neuBauen.
    if (cad::CADSceneNeubauRegel::szeneNeuBauen(gebaut_ ? controller_ : nullptr, dokument_, ausgeblendet_,
                                                controller))
        neuBauen(controller);
    // This runs even when the rebuild went to the background. It then works on the old scene, and
    // the callback repeats it on the new one.
    hilfenNachBau();
}

void DreiDViewportKoordinator::hilfenNachBau() {
    auto& controller = *controller_;
    markiereAuswahl(controller.auswahlMenge());
    wendeIsolationAnsicht(controller.isoliereAuswahlImDreiD(), controller.auswahlMenge());
    // Each counter value is acted on once: at 3 with 2 handled the camera moves, and in the next
    // cycle 3 equals 3 and nothing happens. The value is noted before the attempt, so a request
    // whose selection has no node is not repeated.
    const int zaehler = controller.ansichtAufAuswahlZaehler();
    if (zaehler > 0 && zaehler != behandelterFokus_) {
        behandelterFokus_ = zaehler;
        fokussiereAuswahl();
    }
    aktualisiereBearbeitungsHilfen();
}

void DreiDViewportKoordinator::vergissSzenenListen() {
    // The lists refer to the old scene; its aids are gone with it, so the signature is forgotten too
    // and the next step builds them on the new scene.
    hervorgehoben_.clear();
    // The keys are bare addresses. Once the old scene is freed, a new geometry may land on the
    // same address and would be given the wrong glowing copy.
    leuchtKopien_.clear();
    isoliertVersteckt_.clear();
    // A real signature begins with "keine", "p:" or "k:", so the empty string differs from it and
    // forces the aids to be built.
    hilfenSignatur_.clear();
    markiertFuer_.reset();
    isoliertFuer_.reset();
    szenenNamen_.reset();
    hilfenNamen_.reset();
}

void DreiDViewportKoordinator::szeneUebernehmen(cad::CADSzene szene) {
    // The lists go first, because their paths would point at unrelated nodes in the new tree. If
    // the view has been taken away meanwhile, the scene is dropped.
    vergissSzenenListen();
    if (ansicht_) ansicht_->szeneSetzen(std::move(szene));
}

void DreiDViewportKoordinator::neuBauen(cad::CADWerkzeugController& controller) {
    auto uebergabe = cad::CADSceneNeubauRegel::uebergabe(controller);
    controller_ = &controller;
    gebaut_ = true;
    ++neubauten_;
    // Any job still running is overtaken by this rebuild, even if this one is built at once or
    // there is no view. Without the reset its late result would replace the newer scene.
    wartenderAuftrag_ = 0;
    if (ansicht_) {
        // The symbols' models are read from the library's files, on the build's thread when it has one.
        SzenenAuftrag auftrag = [dokument = uebergabe.dokument, ausgeblendet = uebergabe.ausgeblendete,
                                 geometrien = symbolGeometrien] {
            return cad::CADSceneBild::szene(
                dokument, ausgeblendet, cad::CADSceneBild::Kamera::iso, 4.0 / 3.0, false,
                geometrien ? geometrien(dokument) : cad::CADSceneGraph::SymbolGeometrien{});
        };
        // With the default limit, 1999 elements are built at once and 2000 go to the background,
        // provided a background runner is set.
        if (imHintergrund && dreiDUmfang(uebergabe.dokument) >= hintergrundAb) {
            // The old scene stays in view, with its glow and aids, until the new one arrives.
            const int nummer = ++auftraege_;
            // Set before the hand-over, so a runner that delivers at once is accepted too.
            wartenderAuftrag_ = nummer;
            // The step holds `this`, so it must not be called after the coordinator is gone. If
            // jobs 1 and 2 are under way, 2 is awaited and the result of 1 is ignored. Job numbers
            // start at 1, so after a reset to 0 no job matches.
            imHintergrund(std::move(auftrag), [this, nummer](cad::CADSzene szene) {
                if (wartenderAuftrag_ != nummer) return;
                wartenderAuftrag_ = 0;
                szeneUebernehmen(std::move(szene));
                hilfenNachBau();
            });
        } else {
            szeneUebernehmen(auftrag());
        }
    } else {
        // Nothing is built without a view, yet the document is still recorded below as the built
        // one.
        vergissSzenenListen();
    }
    // Recorded when the build starts, not when its scene arrives, so cycles in between compare
    // with the document being built. The move has to stay last, since the job's copies and the
    // size check read from the same object.
    dokument_ = std::move(uebergabe.dokument);
    ausgeblendet_ = std::move(uebergabe.ausgeblendete);
}

void DreiDViewportKoordinator::markiereAuswahl(const std::vector<cad::CADAuswahl>& auswahl) {
    if (ansicht_ && ansicht_->szene()) {
        // The scene number is part of the key because the same selection must be lit again on a
        // new scene.
        auto fuer = std::pair{ansicht_->szenenNummer(), auswahl};
        if (markiertFuer_ == fuer) return;
        markiertFuer_ = std::move(fuer);
    } else {
        markiertFuer_.reset();
    }
    auto* szene = ansicht_ ? ansicht_->szeneZeiger() : nullptr;
    if (szene) {
        // Back to front, so a node swapped twice ends with what it had first.
        for (auto it = hervorgehoben_.rbegin(); it != hervorgehoben_.rend(); ++it)
            if (auto* k = Suche::knoten(szene->wurzel, it->first)) k->geometrie = it->second;
    }
    // The old glow is taken off before the new selection is looked at, so an empty selection
    // simply leaves the scene unlit.
    hervorgehoben_.clear();
    if (!szene) return;
    for (const auto& a : auswahl) {
        const auto id = uuid(a);
        if (!id) continue;
        const auto pfad = finde(idText(*id));
        if (!pfad) continue;
        // The element's node and everything under it: a wall is a group of boxes.
        const auto glimmen = [&](auto& selbst, CADSzenenKnoten& k, Suche::Pfad& p) -> void {
            if (k.geometrie) {
                // Nodes that share a geometry also share one glowing copy, so ten equal boxes cost
                // one copy.
                auto& kopie = leuchtKopien_[k.geometrie.get()];
                if (!kopie) kopie = leuchtend(*k.geometrie);
                // If a selected element lies under another selected one, its node is swapped twice
                // and recorded twice, first with its geometry G, then with the glowing copy of G.
                // Undoing the later entry first ends at G.
                hervorgehoben_.emplace_back(p, k.geometrie);
                k.geometrie = kopie;
            }
            for (std::size_t i = 0; i < k.kinder.size(); ++i) {
                // p is the running path of the node being visited; the entry must be popped again
                // so the next sibling is recorded under its own index.
                p.push_back(i);
                selbst(selbst, k.kinder[i], p);
                p.pop_back();
            }
        };
        auto p = *pfad;
        glimmen(glimmen, *Suche::knoten(szene->wurzel, p), p);
    }
}

void DreiDViewportKoordinator::wendeIsolationAnsicht(bool an, const std::vector<cad::CADAuswahl>& auswahl) {
    if (ansicht_ && ansicht_->szene()) {
        // The switch is part of the key, so turning the isolation on or off takes effect with an
        // unchanged selection.
        auto fuer = std::tuple{ansicht_->szenenNummer(), an, auswahl};
        if (isoliertFuer_ == fuer) return;
        isoliertFuer_ = std::move(fuer);
    } else {
        isoliertFuer_.reset();
    }
    auto* szene = ansicht_ ? ansicht_->szeneZeiger() : nullptr;
    // The earlier isolation is undone before a new one starts. The walk below passes over hidden
    // nodes, so nodes still hidden from last time would drop out of the list and stay hidden for
    // good.
    if (szene)
        for (const auto& p : isoliertVersteckt_)
            if (auto* k = Suche::knoten(szene->wurzel, p)) k->verborgen = false;
    isoliertVersteckt_.clear();
    // An empty selection hides nothing; going on would hide every element.
    if (!an || auswahl.empty() || !szene) return;
    std::unordered_set<std::string> behalten;
    for (const auto& a : auswahl)
        if (const auto id = uuid(a)) behalten.insert(idText(*id));
    Suche::Pfad p;
    const auto besuche = [&](auto& selbst, CADSzenenKnoten& k) -> void {
        for (std::size_t i = 0; i < k.kinder.size(); ++i) {
            auto& kind = k.kinder[i];
            p.push_back(i);
            // Only element nodes (named by their id): lights, camera, axes and aids stay. A node hidden
            // already is left alone, so switching off shows only what the isolation hid.
            if (!kind.verborgen && !behalten.contains(kind.name) && istUUIDText(kind.name)) {
                kind.verborgen = true;
                isoliertVersteckt_.push_back(p);
            }
            // The walk goes on below kept and hidden nodes alike, so an id-named node deeper down
            // is judged by its own name.
            selbst(selbst, kind);
            p.pop_back();
        }
    };
    besuche(besuche, szene->wurzel);
}

void DreiDViewportKoordinator::fokussiereAuswahl() {
    // The focus follows the controller's single selection, whereas glow and isolation take the
    // whole set.
    const auto a = controller_->auswahl();
    if (!a) return;
    const auto id = uuid(*a);
    if (!id) return;
    auto* szene = ansicht_ ? ansicht_->szeneZeiger() : nullptr;
    if (!szene) return;
    const auto pfad = finde(idText(*id));
    if (!pfad) return;
    const auto kugel = Suche::huellkugel(*Suche::knoten(szene->wurzel, *pfad));
    // The sphere is in the node's own coordinates, so its centre has to go through the node's
    // world matrix before the camera can use it.
    const CADPoint3D c = Suche::anwenden(Suche::weltMatrix(szene->wurzel, *pfad), kugel.zentrum);
    // The same offset d on all three axes gives a distance of d·√3, which is 2.5 times the radius.
    // A radius of 1000 gives d ≈ 1443 and a distance of 2500; a radius of 50 is raised to 200 and
    // gives 500.
    const float d = static_cast<float>(std::max(kugel.radius, 200.0)) * 2.5f / 1.7320508f;
    // The scene camera's projection, z up, on the diagonal above the element.
    cad::CADSzenenKamera k = szene->kamera;
    k.position = {c.x + d, c.y + d, c.z + d};
    k.ziel = c;
    k.oben = {0, 0, 1};
    // The far plane lies at least 20 camera distances away, 50000 for a radius of 1000, and a
    // larger value of the scene camera is kept.
    k.fern = std::max(k.fern, 20.0 * d * std::numbers::sqrt3);
    ansicht_->fokusSetzen(k);
}

// Gathers what decides which aids are shown, for instance "p:", the id, then
// "|flaechenWahl:false|topoModus:kante|netz:8/6". Anything other than a body or polyhedron counts
// as "keine", since it gets no aids. Moved corners do not show here; for those the aids depend on
// a new scene clearing the stored signature.
std::string DreiDViewportKoordinator::bearbeitungsSignatur() const {
    const auto a = controller_->auswahl();
    std::string s = "keine";
    const auto& dok = controller_->dokument();
    const cad::CADPolyeder* polyeder = nullptr;
    if (a && a->art == cad::CADAuswahl::Art::polyeder) {
        s = "p:" + idText(a->id);
        for (const auto& p : dok.polyeder)
            if (p.id == a->id) {
                polyeder = &p;
                break;
            }
    } else if (a && a->art == cad::CADAuswahl::Art::koerper) {
        s = "k:" + idText(a->id);
    }
    s += controller_->flaechenWahlModus() ? "|flaechenWahl:true" : "|flaechenWahl:false";
    const auto modus = controller_->topoModus();
    s += "|topoModus:";
    s += !modus                                ? "aus"
         : *modus == cad::CADTopoModus::knoten ? "knoten"
         : *modus == cad::CADTopoModus::kante  ? "kante"
                                               : "flaeche";
    if (polyeder)
        s += "|netz:" + std::to_string(polyeder->vertices.size()) + "/" +
             std::to_string(polyeder->facetten.size());
    return s;
}

void DreiDViewportKoordinator::aktualisiereBearbeitungsHilfen() {
    // Leaves before the signature is stored, so a change made during the drag is still noticed in
    // the first cycle after it.
    if (zugLaeuft_) return;
    if (!ansicht_ || !ansicht_->szene()) return;
    auto signatur = bearbeitungsSignatur();
    if (signatur == hilfenSignatur_) return;
    hilfenSignatur_ = std::move(signatur);
    auto* szene = ansicht_->szeneZeiger();

    auto& kinder = szene->wurzel.kinder;
    const auto alt = std::find_if(kinder.begin(), kinder.end(),
                                  [](const CADSzenenKnoten& k) { return k.name == DreiDNamen::hilfen; });
    if (alt != kinder.end()) {
        kinder.erase(alt);
        // Raised on removal as well as on adding, so the name index of earlier aids no longer
        // matches in finde.
        ++hilfenStand_;
    }

    const auto a = controller_->auswahl();
    if (!a) return;
    const auto& dok = controller_->dokument();
    const cad::CADKoerper* koerper = nullptr;
    const cad::CADPolyeder* polyeder = nullptr;
    if (a->art == cad::CADAuswahl::Art::koerper) {
        for (const auto& k : dok.koerper)
            if (k.id == a->id) {
                koerper = &k;
                break;
            }
    } else if (a->art == cad::CADAuswahl::Art::polyeder) {
        for (const auto& p : dok.polyeder)
            if (p.id == a->id) {
                polyeder = &p;
                break;
            }
    }
    // The old aids are already gone here, so selecting something else or nothing just removes
    // them.
    if (!koerper && !polyeder) return;
    // A new element may have no node yet while its scene is built in the background. The signature
    // is already stored then, but taking over the new scene clears it and the aids are tried
    // again.
    const auto mitte = knotenMitte(*a);
    if (!mitte) return;

    CADSzenenKnoten hilfen;
    hilfen.name = DreiDNamen::hilfen;
    // The whole group is shifted to the element's centre without turning, so a handle's place is a
    // plain difference: with the centre at (1000, 500, 200) a corner at (1100, 500, 400) becomes
    // (100, 0, 200).
    hilfen.transform = verschoben(*mitte);
    const double L = armLaenge(*a);
    hilfen.kinder.push_back(gizmoAchse(cad::CADDreiDAchse::x, L, DreiDFarben::rot));
    hilfen.kinder.push_back(gizmoAchse(cad::CADDreiDAchse::y, L, DreiDFarben::gruen));
    hilfen.kinder.push_back(gizmoAchse(cad::CADDreiDAchse::z, L, DreiDFarben::blau));
    const auto relativ = [&](const CADPoint3D& p) {
        return CADPoint3D{p.x - mitte->x, p.y - mitte->y, p.z - mitte->z};
    };
    if (koerper && controller_->flaechenWahlModus()) {
        // Body faces and polyhedron facets share one name prefix; a body face is followed by its
        // text, a facet by its index.
        for (const auto fl : cad::pushPullFlaechen(koerper->art))
            if (const auto m = flaechenMitte(*koerper, fl))
                hilfen.kinder.push_back(
                    griff(std::string(DreiDNamen::flaechenGriff) + std::string(cad::text(fl)), relativ(*m),
                          DreiDFarben::tuerkis));
    }
    if (polyeder && controller_->topoModus()) {
        switch (*controller_->topoModus()) {
        case cad::CADTopoModus::knoten:
            for (std::size_t i = 0; i < polyeder->vertices.size(); ++i)
                hilfen.kinder.push_back(griff(std::string(DreiDNamen::knotenGriff) + std::to_string(i),
                                              relativ(polyeder->vertices[i]), DreiDFarben::orange));
            break;
        case cad::CADTopoModus::kante: {
            const auto kanten = cad::CADPolyederGeometrie::topologie(*polyeder).kanten;
            const auto n = static_cast<int>(polyeder->vertices.size());
            for (std::size_t i = 0; i < kanten.size(); ++i) {
                const auto& k = kanten[i];
                // An edge with an end outside the corner list gets no handle. The others keep
                // their index in the topology, so the numbers in the names may have gaps.
                if (k.a < 0 || k.b < 0 || k.a >= n || k.b >= n) continue;
                const auto& p = polyeder->vertices[k.a];
                const auto& q = polyeder->vertices[k.b];
                hilfen.kinder.push_back(griff(std::string(DreiDNamen::kantenGriff) + std::to_string(i),
                                              relativ({(p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2}),
                                              DreiDFarben::lila));
            }
            break;
        }
        case cad::CADTopoModus::flaeche:
            for (std::size_t i = 0; i < polyeder->facetten.size(); ++i)
                hilfen.kinder.push_back(
                    griff(std::string(DreiDNamen::flaechenGriff) + std::to_string(i),
                          relativ(cad::CADPolyederGeometrie::flaecheMitte(*polyeder, static_cast<int>(i))),
                          DreiDFarben::orange));
            break;
        }
    }
    // Added behind the scene's own children, so the paths kept for glow and isolation stay valid
    // whether the aids are there or not.
    kinder.push_back(std::move(hilfen));
    ++hilfenStand_;
}

CADSzenenKnoten DreiDViewportKoordinator::gizmoAchse(cad::CADDreiDAchse achse, double L,
                                                     const cad::CADFarbe& farbe) {
    // The floor of 4 only matters for lengths below about 133; armLaenge gives at least 300, which
    // makes 9.
    const double r = std::max(4.0, 0.03 * L);
    const auto material = einfarbig(farbe);
    CADSzenenKnoten schaft;
    schaft.geometrie = std::make_shared<const cad::CADSzenenGeometrie>(
        cad::CADSzenenGrundkoerper::zylinder(r, 0.82 * L, material));
    CADSzenenKnoten spitze;
    spitze.geometrie = std::make_shared<const cad::CADSzenenGeometrie>(
        cad::CADSzenenGrundkoerper::kegel(0, 3 * r, 0.18 * L, material));
    // Within the arm the tip's centre is half a length beyond the shaft's. For L = 1000 the shaft
    // runs from 90 to 910 and the tip from 910 to 1090, with a base radius of 90, so the two meet
    // without a gap.
    spitze.transform = verschoben({0, 0.5 * L, 0});

    CADSzenenKnoten arm;
    arm.name = std::string(DreiDNamen::achsePrefix) + std::string(cad::text(achse));
    arm.kinder = {std::move(schaft), std::move(spitze)};
    // Built along own y; x turns −90° about z, z +90° about x (rows: own x, y, z axes, position).
    switch (achse) {
    case cad::CADDreiDAchse::x:
        arm.transform = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, f(0.5 * L), 0, 0, 1};
        break;
    case cad::CADDreiDAchse::y:
        arm.transform = verschoben({0, 0.5 * L, 0});
        break;
    case cad::CADDreiDAchse::z:
        // Own y becomes world z and own z becomes −y; the minus keeps this a pure rotation, where
        // plus would mirror the arm.
        arm.transform = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, f(0.5 * L), 1};
        break;
    }
    return arm;
}

CADSzenenKnoten DreiDViewportKoordinator::griff(std::string name, const CADPoint3D& lage,
                                                const cad::CADFarbe& farbe) {
    // Each handle has its own material and lights up in its own colour; its radius is fixed and
    // does not grow with the element.
    auto m = std::make_shared<cad::CADSzenenMaterial>();
    m->farbe = farbe;
    m->emission = farbe;
    m->emissionStaerke = griffLeuchtStaerke;
    CADSzenenKnoten k;
    k.name = std::move(name);
    k.transform = verschoben(lage);
    k.geometrie = std::make_shared<const cad::CADSzenenGeometrie>(
        cad::CADSzenenGrundkoerper::kugel(griffRadius, std::move(m)));
    return k;
}

std::optional<UUID> DreiDViewportKoordinator::uuid(const cad::CADAuswahl& a) {
    // Section lines, dimensions and mesh references have no node of their own in the scene.
    using Art = cad::CADAuswahl::Art;
    const bool ohneKnoten = a.art == Art::schnitt || a.art == Art::bemassung || a.art == Art::referenz;
    return ohneKnoten ? std::nullopt : std::optional<UUID>(a.id);
}

std::optional<Suche::Pfad> DreiDViewportKoordinator::finde(std::string_view name) const {
    if (!ansicht_ || !ansicht_->szene()) return std::nullopt;
    const auto& wurzel = ansicht_->szene()->wurzel;
    // The empty path stands for the root itself.
    if (wurzel.name == name) return Suche::Pfad{};
    const auto nummer = ansicht_->szenenNummer();
    // The index is renewed only with the scene number. Nodes other than the aids must therefore
    // not be added, removed or renamed within a scene, or the paths found here would be wrong.
    if (!szenenNamen_ || szenenNamen_->first != nummer)
        szenenNamen_.emplace(nummer, Suche::Verzeichnis(wurzel, DreiDNamen::hilfen));
    const auto imSzenenTeil = szenenNamen_->second.pfad(name);
    // The root's children in order, as the search from the root goes: the aids wherever they hang,
    // the scene's own children counted without them, as their index counts them.
    std::size_t eigene = 0;
    for (std::size_t i = 0; i < wurzel.kinder.size(); ++i) {
        const auto& kind = wurzel.kinder[i];
        if (kind.name == DreiDNamen::hilfen) {
            const auto fuer = std::tuple{nummer, hilfenStand_, i};
            if (!hilfenNamen_ || hilfenNamen_->first != fuer)
                hilfenNamen_.emplace(fuer, Suche::Verzeichnis(kind));
            if (auto p = hilfenNamen_->second.pfad(name)) {
                // The aids' index starts at the aids node, so that node's place under the root is
                // put in front.
                p->insert(p->begin(), i);
                return p;
            }
            continue;
        }
        if (imSzenenTeil && !imSzenenTeil->empty() && (*imSzenenTeil)[0] == eigene) {
            // With root children A, aids, B the index knows B as child 1. The loop reaches B at i
            // = 2 with one own child counted, so the first step is corrected to 2.
            auto p = *imSzenenTeil;
            p[0] = i;
            return p;
        }
        ++eigene;
    }
    return std::nullopt;
}

std::optional<Suche::Pfad> DreiDViewportKoordinator::knotenMitID(const UUID& id) const {
    return finde(idText(id));
}

std::optional<CADPoint3D> DreiDViewportKoordinator::knotenMitte(const cad::CADAuswahl& a) const {
    const auto id = uuid(a);
    if (!id) return std::nullopt;
    const auto pfad = knotenMitID(*id);
    if (!pfad) return std::nullopt;
    // A path is only found when view and scene exist, so neither is checked again here.
    const auto& w = ansicht_->szene()->wurzel;
    const auto kugel = Suche::huellkugel(*Suche::knoten(w, *pfad));
    return Suche::anwenden(Suche::weltMatrix(w, *pfad), kugel.zentrum);
}

double DreiDViewportKoordinator::armLaenge(const cad::CADAuswahl& a) const {
    const auto id = uuid(a);
    const auto pfad = id ? knotenMitID(*id) : std::nullopt;
    if (!pfad) return 400;
    // A radius of 1000 gives 1200; below a radius of 250 the minimum of 300 applies.
    return std::max(300.0, 1.2 * Suche::huellkugel(*Suche::knoten(ansicht_->szene()->wurzel, *pfad)).radius);
}

std::optional<CADPoint3D> DreiDViewportKoordinator::flaechenMitte(const cad::CADKoerper& k,
                                                                  cad::CADKoerper::Flaeche fl) {
    using Art = cad::CADKoerper::Art;
    using F = cad::CADKoerper::Flaeche;
    CADPoint3D o;
    if (k.art == Art::quader) {
        // A box needs all three sizes, even for a face whose centre would use fewer.
        if (!k.breite || !k.tiefe || !k.hoehe) return std::nullopt;
        const double b = *k.breite, t = *k.tiefe, h = *k.hoehe;
        // The body's own origin is the middle of its base: side faces lie at half height, the top
        // at h and the bottom at 0.
        switch (fl) {
        case F::plusX:
            o = {b / 2, 0, h / 2};
            break;
        case F::minusX:
            o = {-b / 2, 0, h / 2};
            break;
        case F::plusY:
            o = {0, t / 2, h / 2};
            break;
        case F::minusY:
            o = {0, -t / 2, h / 2};
            break;
        case F::plusZ:
            o = {0, 0, h};
            break;
        case F::minusZ:
            o = {0, 0, 0};
            break;
        }
    } else if (k.art == Art::zylinder || k.art == Art::extrusion) {
        // Only top and bottom have a centre for these forms. The bottom is the origin itself and
        // so needs no height.
        if (fl == F::plusZ) {
            if (!k.hoehe) return std::nullopt;
            o = {0, 0, *k.hoehe};
        } else if (fl != F::minusZ) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    // The body turns about the vertical axis through its position, so z is only shifted. A box 200
    // wide and 100 high at (1000, 0, 0), turned by 90°, has its plusX centre go from (100, 0, 50)
    // to (0, 100, 50), in the model (1000, 100, 50).
    const double w = k.drehungGrad * std::numbers::pi / 180, c = std::cos(w), s = std::sin(w);
    return CADPoint3D{k.position.x + o.x * c - o.y * s, k.position.y + o.x * s + o.y * c, k.position.z + o.z};
}

} // namespace kelvo::app
