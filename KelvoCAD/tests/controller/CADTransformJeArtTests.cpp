// Moving and copying one element of every kind through its list: a copy lands last in its own list
// with a new id and is selected, a move changes no list's length, and both move by the offset.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/model/CADJedeArt.hpp"

#include <gtest/gtest.h>

namespace transform_je_art_tests {

using namespace kelvo::cad;
using kelvo::UUID;
using Art = CADAuswahl::Art;

// One element of every kind with key points (mesh references have none).
std::vector<CADAuswahl> jedeArt(CADWerkzeugController& c) {
    std::vector<CADAuswahl> handles;
    aendereDokument(c, [&](CADDocument& d) {
        const UUID ebene = d.ebenen[0].id;
        handles = testhilfen::legeJedeArtAn(
                      d, [&](Art) { return ebene; }, false)
                      .handles;
    });
    return handles;
}

std::size_t laenge(const CADDocument& d, Art art) {
    return mitElementArt(art, [&](auto k) -> std::size_t {
        const auto* l = k.liste(d);
        return l ? l->size() : 0;
    });
}

TEST(CADTransformJeArt, KopieLandetZuletztInIhrerListeUndVerschiebenLaesstDieListen) {
    CADWerkzeugController c;
    c.smartWandSetzen(false);
    const auto handles = jedeArt(c);
    ASSERT_EQ(handles.size(), CADEnumTexte<Art>::faelle.size() - 1);
    const auto um = [](const CADPoint& p) { return CADPoint{p.x + 100, p.y + 50}; };
    for (const auto& a : handles) {
        // An opening stays on its horizontal wall and takes the offset along the axis only.
        const auto erwartet = [&](const CADPoint& p) {
            return a.art == Art::oeffnung ? CADPoint{p.x + 100, p.y} : um(p);
        };
        SCOPED_TRACE(std::string(text(a.art)));
        const auto vorher = *CADElementArten::schluesselPunkte(c.dokument(), a);
        const std::size_t n = laenge(c.dokument(), a.art);
        const std::size_t waende = c.dokument().waende.size();

        c.verschiebe(a, {100, 50});
        EXPECT_EQ(laenge(c.dokument(), a.art), n);
        EXPECT_EQ(c.dokument().waende.size(), waende);
        const auto bewegt = *CADElementArten::schluesselPunkte(c.dokument(), a);
        ASSERT_EQ(bewegt.size(), vorher.size());
        for (std::size_t i = 0; i < bewegt.size(); ++i) {
            EXPECT_NEAR(bewegt[i].x, erwartet(vorher[i]).x, 1e-6);
            EXPECT_NEAR(bewegt[i].y, erwartet(vorher[i]).y, 1e-6);
        }

        const auto kopie = c.kopiere(a, um);
        ASSERT_TRUE(kopie);
        EXPECT_EQ(kopie->art, a.art);
        EXPECT_NE(kopie->id, a.id);
        EXPECT_EQ(c.auswahlMenge(), std::vector<CADAuswahl>{*kopie});
        ASSERT_EQ(laenge(c.dokument(), a.art), n + 1);
        const UUID letzte = mitElementArt(a.art, [&](auto k) { return (*k.liste(c.dokument()))[n].id; });
        EXPECT_EQ(letzte, kopie->id);
        const auto kopiert = *CADElementArten::schluesselPunkte(c.dokument(), *kopie);
        ASSERT_EQ(kopiert.size(), bewegt.size());
        EXPECT_NEAR(kopiert[0].x, erwartet(bewegt[0]).x, 1e-6);
        EXPECT_NEAR(kopiert[0].y, erwartet(bewegt[0]).y, 1e-6);
    }
}

// A body lands on its mapped key point exactly, as a symbol does: no rounding through the old position.
TEST(CADTransformJeArt, KoerperLandetGenauAufDemAbgebildetenPunkt) {
    CADWerkzeugController c;
    CADAuswahl koerper{}, symbol{};
    aendereDokument(c, [&](CADDocument& d) {
        CADKoerper k(UUID::generate(), UUID::generate(), d.ebenen[0].id, "Körper", CADKoerper::Art::quader,
                     {2500.1, -7300.3, 40}, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                     std::nullopt, std::nullopt, std::nullopt);
        CADElementArt<Art::koerper>{}.haengeAn(d, k);
        koerper = {Art::koerper, k.id};
        CADSymbol s({}, {}, {}, {}, {}, 0, 1, std::nullopt, std::nullopt, std::nullopt);
        s.id = UUID::generate();
        s.ebeneId = d.ebenen[0].id;
        s.einfuegepunkt = {2500.1, -7300.3, 40};
        CADElementArt<Art::symbol>{}.haengeAn(d, s);
        symbol = {Art::symbol, s.id};
    });
    const auto ziel = [](const CADPoint&) { return CADPoint{0.3, 0.7}; };
    for (const auto& a : {koerper, symbol}) {
        SCOPED_TRACE(std::string(text(a.art)));
        const auto kopie = c.kopiere(a, ziel);
        ASSERT_TRUE(kopie);
        const auto punkte = *CADElementArten::schluesselPunkte(c.dokument(), *kopie);
        ASSERT_EQ(punkte.size(), 1u);
        EXPECT_EQ(punkte[0].x, 0.3);
        EXPECT_EQ(punkte[0].y, 0.7);
    }
}

} // namespace transform_je_art_tests
