// The document value: defaults, lookups by id, equality and copy-on-write lists.
#include "KelvoCAD/tests/model/ModelTestHilfen.hpp"

#include <cmath>
#include <functional>
#include <type_traits>

using namespace kelvo::cad;
using namespace kelvo::cad::test;
using kelvo::UUID;

// Created only through the initialiser that names every field.
static_assert(!std::is_default_constructible_v<CADDocument>);

// neu() fills in one storey and three layers and leaves the optional fields tested here unset, so
// a reader can tell a value that was never given from one given as zero or empty.
TEST(CADDocument, NeuesDokument) {
    const auto d = CADDocument::neu("Unbenannt");
    EXPECT_EQ(d.titel, "Unbenannt");
    // ASSERT ends the test if the size is wrong; EXPECT would carry on and index an empty list
    // below.
    ASSERT_EQ(d.geschosse.size(), 1u);
    EXPECT_EQ(d.geschosse[0].name, "EG");
    EXPECT_EQ(d.geschosse[0].hoehenlage, 0);
    EXPECT_EQ(d.geschosse[0].geschosshoehe, 2800);
    ASSERT_EQ(d.ebenen.size(), 3u);
    const std::vector<std::string> namen{"grundriss", "moeblierung", "elektro"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(d.ebenen[i].name, namen[i]);
        EXPECT_TRUE(d.ebenen[i].sichtbar);
        EXPECT_FALSE(d.ebenen[i].gesperrt);
        // The three optionals are joined before the check, so a single one that is set is enough
        // to fail.
        EXPECT_FALSE(d.ebenen[i].farbeHex || d.ebenen[i].linientyp || d.ebenen[i].strichstaerkeMm);
        EXPECT_NE(d.ebenen[i].anzeigeName(), namen[i]); // localised text, not the internal name
    }
    EXPECT_NE(d.ebenen[0].id, d.ebenen[1].id);
    EXPECT_FALSE(d.giebel);
    EXPECT_FALSE(d.treppen || d.daecher || d.stifttabelle || d.zweck || d.rasterMm || d.aktiverPlanId);
    EXPECT_TRUE(d.waende.empty());
    // Random ids: two new documents differ.
    EXPECT_NE(CADDocument::neu("Unbenannt"), CADDocument::neu("Unbenannt"));

    EXPECT_EQ(CADDocument::formatMarker, "kelvocad");
}

TEST(CADDocument, Initialisierer) {
    const auto ks = CADBenutzerKS{{100, 200}, 30};
    // One element rather than none, so that the comparison with d.patFuellungen further down fails
    // if the list was dropped or left empty.
    const auto pat =
        CADListe<CADRohElement>({CADRohElement{kelvo::json::JSONValue(kelvo::json::JSONObject{})}});
    // Storeys absent, layers given empty; every other argument a value of its own, so that an argument
    // stored in the wrong field shows.
    const CADDocument d(
        "Haus", std::nullopt, CADListe<Ebene>(), {}, {}, {}, {}, {}, {}, {}, {}, {}, "druck3D", {}, {},
        std::nullopt, {}, {}, {}, {}, {}, ks, false, 250.0, CADVorlagenWerte::Einheiten::cm, false, true, {},
        {}, CADZweck::druckobjekt, CADListe<CADStift>(), std::nullopt, CADListe<CADTreppe>(), std::nullopt,
        CADListe<CADGaube>(), std::nullopt, 90.0, pat, std::nullopt, CADListe<CADAktenEintrag>(),
        std::nullopt, CADListe<CADFortschrittsStand>(), std::nullopt, CADListe<CADGelaende>());
    EXPECT_EQ(d.titel, "Haus");
    ASSERT_EQ(d.geschosse.size(), 1u);
    EXPECT_EQ(d.geschosse[0].name, "EG");
    EXPECT_EQ(d.geschosse[0].hoehenlage, 0);
    EXPECT_EQ(d.geschosse[0].geschosshoehe, 2800);
    // An empty list counts as given, so the default layers stay out. The storeys were passed as
    // nullopt, and only that brings in the default EG.
    EXPECT_TRUE(d.ebenen.empty());
    EXPECT_EQ(d.zeichnungsvorlage, "druck3D");
    EXPECT_EQ(d.benutzerKS, ks);
    EXPECT_EQ(d.benutzerKSAktiv, false);
    EXPECT_EQ(d.rasterMm, 250.0);
    EXPECT_EQ(d.einheit, CADVorlagenWerte::Einheiten::cm);
    // smartWand and smartNachruecken stand side by side with opposite values; were the two swapped
    // on the way in, both checks would fail.
    EXPECT_EQ(d.smartWand, false);
    EXPECT_EQ(d.smartNachruecken, true);
    EXPECT_EQ(d.zweck, CADZweck::druckobjekt);
    // These lists were passed empty, and an optional holding an empty list still tests true: the
    // check is for presence, not for content.
    EXPECT_TRUE(d.stifttabelle && d.treppen && d.gauben && d.aktenEintraege && d.fortschrittsStaende &&
                d.gelaende);
    // These were passed as nullopt and have to stay absent, unlike the storeys, for which nullopt
    // means a default.
    EXPECT_FALSE(d.wandtypen || d.daecher || d.schnitte || d.fotoPunkte || d.inventar || d.baustellen);
    EXPECT_EQ(d.nordwinkelGrad, 90.0);
    EXPECT_EQ(d.patFuellungen, pat);
    EXPECT_FALSE(d.giebel);

    // Storeys given empty, layers absent: no storey is added, the three default layers are.
    const CADDocument e("", CADListe<Geschoss>(), std::nullopt, {}, {}, {}, {}, {}, {}, {}, {}, {},
                        std::nullopt, {}, {}, std::nullopt, {}, {}, {}, {}, {}, std::nullopt, std::nullopt,
                        std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}, {}, std::nullopt,
                        std::nullopt, std::nullopt, std::nullopt, CADListe<CADDach>(), std::nullopt,
                        std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                        std::nullopt, std::nullopt, std::nullopt);
    // An empty storey list is kept as given, so a document may hold no storey; code that takes
    // geschosse[0] has to check the size first.
    EXPECT_TRUE(e.geschosse.empty());
    ASSERT_EQ(e.ebenen.size(), 3u);
    EXPECT_EQ(e.ebenen[0].name, "grundriss");
    EXPECT_EQ(e.ebenen[1].name, "moeblierung");
    EXPECT_EQ(e.ebenen[2].name, "elektro");
    EXPECT_FALSE(e.giebel);
}

// There are two kinds of lookup: by an element's own id, giving a pointer that is null when
// nothing matches, and by the id of a host, giving a vector that is empty in that case.
TEST(CADDocument, SucheNachId) {
    auto d = CADDocument::neu("Unbenannt");
    auto w1 = wand({0, 0}, {1000, 0});
    auto w2 = w1;
    w2.dicke = 365; // same id, later in the list
    d.waende = CADListe<Wand>{w1, w2};
    ASSERT_NE(d.wand(w1.id), nullptr);
    // Both walls answer to this id; 200 is the thickness of w1 and 365 that of w2, so the first
    // match in list order wins.
    EXPECT_EQ(d.wand(w1.id)->dicke, 200);
    EXPECT_EQ(d.wand(UUID::generate()), nullptr);
    EXPECT_EQ(d.geschoss(d.geschosse[0].id)->name, "EG");
    EXPECT_EQ(d.ebene(d.ebenen[2].id)->name, "elektro");
    EXPECT_EQ(d.geschoss(UUID::generate()), nullptr);

    const UUID dach = UUID::generate();
    auto tuer = oeffnung(w1.id, 900, 2000);
    auto fenster = oeffnung(w1.id, 1200, 1400);
    // It has no wall id: its host is the roof named in dachOeffnung on the next line, and a search
    // by wall must pass it over.
    auto dachfenster = oeffnung(std::nullopt, 780, 1180);
    dachfenster.dachOeffnung = DachOeffnungsBezug{dach, 0, 0};
    // The roof window stands between the two wall openings, so the expected {tuer, fenster} shows
    // both that it is skipped and that list order is kept.
    d.oeffnungen = CADListe<Oeffnung>{tuer, dachfenster, fenster};
    EXPECT_EQ(d.oeffnungenDerWand(w1.id), (std::vector<Oeffnung>{tuer, fenster}));
    EXPECT_TRUE(d.oeffnungenDerWand(UUID::generate()).empty());
    EXPECT_EQ(d.dachOeffnungen(dach), std::vector<Oeffnung>{dachfenster});
    EXPECT_TRUE(d.dachOeffnungen(UUID::generate()).empty());
    EXPECT_EQ(d.oeffnung(fenster.id)->breite, 1200);

    // Lists of other subsystems: absent lists find nothing.
    EXPECT_TRUE(d.gaubenZuDach(dach).empty());
    EXPECT_EQ(d.fotoPunkt(UUID::generate()), nullptr);
    const UUID foto = UUID::generate();
    // gaubenZuDach compares the second id: dach here and a random one for anderswo, so just the
    // first may be found.
    const CADGaube aufDach(UUID::generate(), dach, UUID(), "", CADGaube::Typ::schleppgaube, 0, 0, 0, 0, 0);
    const CADGaube anderswo(UUID::generate(), UUID::generate(), UUID(), "", CADGaube::Typ::schleppgaube, 0, 0,
                            0, 0, 0);
    d.gauben = CADListe<CADGaube>{aufDach, anderswo};
    const CADFotoPunkt punkt(foto, UUID::generate(), std::nullopt, {}, 0, "", "", "");
    d.fotoPunkte = CADListe<CADFotoPunkt>{punkt};
    EXPECT_EQ(d.gaubenZuDach(dach), std::vector<CADGaube>{aufDach});
    ASSERT_NE(d.fotoPunkt(foto), nullptr);
    EXPECT_EQ(*d.fotoPunkt(foto), punkt);
}

// aktiverPlan gives the plan named by aktiverPlanId, otherwise the first plan, and null when the
// list is empty.
TEST(CADDocument, AktiverPlanUndVorlage) {
    auto d = CADDocument::neu("Unbenannt");
    EXPECT_EQ(d.aktiverPlan(), nullptr);
    d.plaene =
        CADListe<CADRohElement>{{parse(R"({"id":"00000000-0000-0000-0000-00000000000A","name":"A"})")},
                                {parse(R"({"id":"00000000-0000-0000-0000-00000000000B","name":"B"})")}};
    // Addresses are compared: the result points into the list and not at a copy, so do not hold it
    // across a change to plaene.
    EXPECT_EQ(d.aktiverPlan(), &d.plaene[0]);
    // The id is written with a small b here and a capital B in the plan, so the match must not
    // depend on spelling.
    d.aktiverPlanId = uuid("00000000-0000-0000-0000-00000000000b");
    EXPECT_EQ(d.aktiverPlan(), &d.plaene[1]);
    // An id that matches no plan falls back to the first plan instead of giving null.
    d.aktiverPlanId = UUID::generate();
    EXPECT_EQ(d.aktiverPlan(), &d.plaene[0]);

    // The template is stored as text; vorlage() turns it into the enum and gives leeresBlatt when
    // the text names no template.
    EXPECT_EQ(d.vorlage(), CADZeichnungsVorlage::leeresBlatt);
    d.zeichnungsvorlage = "sanierungHausbau";
    EXPECT_EQ(d.vorlage(), CADZeichnungsVorlage::sanierungHausbau);
    // Close to sanierungHausbau but not the exact name; a partial match does not count.
    d.zeichnungsvorlage = "Sanierung";
    EXPECT_EQ(d.vorlage(), CADZeichnungsVorlage::leeresBlatt);
}

// The changes below are listed by hand, so a field added to CADDocument is covered only once a
// change for it is entered too.
TEST(CADDocument, GleichheitJedesFeld) {
    const auto d = CADDocument::neu("Unbenannt");
    auto c = d;
    // Equal although two new documents differ: copying takes the ids along and draws no fresh
    // ones.
    EXPECT_EQ(c, d);
    c.treppen = CADListe<CADTreppe>{};
    EXPECT_NE(c, d); // empty list is not an absent one

    // Changing any single field of a copy makes it unequal.
    std::vector<std::function<void(CADDocument&)>> aenderungen{
        [](CADDocument& x) { x.titel = "Anders"; },
        [](CADDocument& x) { x.geschosse.bearbeiten(0).geschosshoehe = 3000; },
        [](CADDocument& x) { x.ebenen.bearbeiten(1).gesperrt = true; },
        [](CADDocument& x) {
            x.waende.push_back(wand({0, 0}, {1, 0}));
        },
        [](CADDocument& x) { x.zeichnungsvorlage = "druck3D"; },
        [](CADDocument& x) { x.plaene.push_back(CADRohElement{}); },
        [](CADDocument& x) { x.aktiverPlanId = UUID::generate(); },
        [](CADDocument& x) {
            x.benutzerKS = CADBenutzerKS{CADPoint3D{}, 0};
        },
        [](CADDocument& x) { x.benutzerKSAktiv = false; },
        [](CADDocument& x) { x.rasterMm = 500; },
        [](CADDocument& x) { x.einheit = CADVorlagenWerte::Einheiten::cm; },
        [](CADDocument& x) { x.smartWand = true; },
        [](CADDocument& x) { x.smartNachruecken = true; },
        [](CADDocument& x) { x.zweck = CADZweck::grundriss; },
        [](CADDocument& x) { x.giebel = CADListe<CADGiebel>{}; },
        [](CADDocument& x) { x.nordwinkelGrad = 0; },
        [](CADDocument& x) { x.gelaende = CADListe<CADGelaende>{}; },
    };
    for (std::size_t i = 0; i < aenderungen.size(); ++i) {
        // Each round starts from a fresh copy, so one change cannot hide that another goes
        // unnoticed. The index in the message counts from 0: change 9 is rasterMm.
        auto kopie = d;
        aenderungen[i](kopie);
        EXPECT_NE(kopie, d) << "change " << i;
    }

    auto n1 = d, n2 = d;
    // NaN compares unequal to itself and document equality follows that, so n1 and n2 differ
    // though both got the same change. A comparison by bytes could call them equal.
    n1.rasterMm = std::nan("");
    n2.rasterMm = std::nan("");
    EXPECT_NE(n1, n2);
}

// Copying a document shares the storage of its lists, and a list gets its own at its first change.
// The steps build on each other: sharing, detaching, changing as sole owner, removing.
TEST(CADDocument, KopieTeiltListenBisZurAenderung) {
    auto d = CADDocument::neu("Unbenannt");
    std::vector<Wand> viele;
    for (int i = 0; i < 1000; ++i)
        viele.push_back(wand({0, 0}, {double(i + 1), 0}));
    d.waende = CADListe<Wand>(viele);
    d.raeume.push_back(Raum({}, {}, {}, {}, "Raum", {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt,
                            FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt));

    auto kopie = d;
    EXPECT_TRUE(kopie.waende.teiltSpeicherMit(d.waende));
    // Reading with [] must not detach, even on a document that is not const; writing goes through
    // bearbeiten.
    EXPECT_EQ(&kopie.waende[0], &d.waende[0]);

    // bearbeiten gives the list its own storage before handing out a writable reference; without
    // that step d would change too.
    kopie.waende.bearbeiten(5).dicke = 365;
    EXPECT_FALSE(kopie.waende.teiltSpeicherMit(d.waende));
    EXPECT_EQ(d.waende[5].dicke, 200);
    EXPECT_EQ(kopie.waende[5].dicke, 365);
    // Only the touched list was copied.
    EXPECT_TRUE(kopie.raeume.teiltSpeicherMit(d.raeume));
    EXPECT_TRUE(kopie.ebenen.teiltSpeicherMit(d.ebenen));
    EXPECT_NE(kopie, d);

    // A sole owner changes in place.
    const Wand* vorher = &kopie.waende[0];
    // kopie detached above and nothing else holds its walls, so no second copy of the 1000
    // elements is due; the address of element 0 stays the same.
    kopie.waende.bearbeiten(0).hoehe = 3000;
    EXPECT_EQ(&kopie.waende[0], vorher);

    // Only the wall changed at index 5 has 365, so one goes and 999 remain. The return value is
    // the number removed.
    EXPECT_EQ(kopie.waende.entferneWenn([](const Wand& w) { return w.dicke == 365; }), 1u);
    EXPECT_EQ(kopie.waende.size(), 999u);
    auto dritte = kopie;
    // No wall matches, so nothing is written and both documents still share. Detaching before a
    // match is found would fail the next check.
    EXPECT_EQ(dritte.waende.entferneWenn([](const Wand&) { return false; }), 0u);
    EXPECT_TRUE(dritte.waende.teiltSpeicherMit(kopie.waende));
}
