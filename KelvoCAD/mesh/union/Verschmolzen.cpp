#include "KelvoCAD/mesh/union/Phasen.hpp"
#include "KelvoPlatform/MemoryRelease.hpp"

#include <utility>

namespace kelvo::cad::CADWandUnion {

namespace {

// Triangles from which a union hands the pages its freed pieces leave behind back to the system.
constexpr std::size_t grosseUnion = std::size_t{1} << 20;

} // namespace

std::vector<std::vector<Dreieck>> verschmolzen(const std::vector<Kasten>& eingabe) {
    const auto flach = verschmolzenFlach(eingabe);
    std::vector<std::vector<Dreieck>> aus(flach.anzahl());
    for (std::size_t f = 0; f < flach.anzahl(); ++f) {
        aus[f].reserve(flach.flaeche(f).size());
        for (const auto& t : flach.flaeche(f))
            aus[f].push_back(flach.dreieck(t));
    }
    return aus;
}

Flaechen verschmolzenFlach(const std::vector<Kasten>& eingabe) {
    return verschmolzenFlach(std::vector<Kasten>(eingabe));
}

Flaechen verschmolzenFlach(std::vector<Kasten>&& kaesten) {
    using namespace phasen;
    using platform::MemoryRelease::returnFreedHeap;
    std::erase_if(kaesten, [](const Kasten& k) { return !brauchbar(k); });
    ohneDoppelteKaesten(kaesten);
    if (kaesten.empty()) return {};
    auto geschnittene = geschnitten(kaesten);
    // The cut's many short-lived pieces leave free pages in the worker threads' heaps; a big union
    // hands them back before its pieces are conformed, which takes as much again.
    if (kaesten.size() >= grosseUnion / 8) returnFreedHeap();
    freigeben(kaesten);
    auto stuecke = konformeStuecke(std::move(geschnittene));
    const std::size_t stueckZahl = stuecke.normalen.size();
    auto dreiecke = trianguliert(stuecke.laeufe, stuecke.normalen);
    // The conforming's and the ear clipping's short-lived lists leave free pages in the worker
    // threads' heaps; a big union hands them back before the triangles are compared.
    if (stueckZahl >= grosseUnion / 4) returnFreedHeap();
    auto zellen = zellNummern(stuecke.laeufe);
    auto behalten = ohneDoppelteDreiecke(stuecke, zellen, std::move(dreiecke));
    const std::size_t anzahl = behalten.platz.back();
    // The comparison's tables, freed by now, stay resident in the worker threads' heaps; a big union
    // hands those pages back before the corners are numbered.
    if (anzahl >= grosseUnion) returnFreedHeap();
    auto verschweisst = geschweisst(stuecke.laeufe, behalten, std::move(zellen));
    freigeben(stuecke.laeufe);
    freigeben(behalten.nummern);
    // The triangles' corner lists, freed by now, stay resident in the worker threads' heaps; a big
    // union hands those pages back before the surfaces are traced.
    if (anzahl >= grosseUnion) returnFreedHeap();
    auto flaechen = verfolgt(std::move(verschweisst.ecke), verschweisst.ecken.size(), behalten.platz);
    Flaechen aus;
    aus.ecken = std::move(verschweisst.ecken);
    aus.normalen = std::move(stuecke.normalen);
    aus.quellen = std::move(stuecke.quellen);
    aus.dreiecke = std::move(flaechen.dreiecke);
    aus.anfang = std::move(flaechen.anfang);
    return aus;
}

} // namespace kelvo::cad::CADWandUnion
