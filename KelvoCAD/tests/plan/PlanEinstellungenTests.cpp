// Sheet settings and viewports: defaults, lenient and strict reading, the written keys, sizes.
#include "KelvoCAD/plan/PlanEinstellungen.hpp"
#include "KelvoCAD/tests/plan/PlanVorgaben.hpp"

#include "KelvoUI/localisation/L10n.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <tuple>
#include <type_traits>

namespace kelvo::cad {
namespace {

// Goes through the JSON parser, so that number forms such as 100.0 and explicit nulls reach the
// reader as they would from a stored document.
PlanEinstellungen lies(std::string_view text) {
    return ausJSON<PlanEinstellungen>(json::JSONValue::parse(text));
}

TEST(PlanEinstellungen, LeeresObjektGibtAlleVorgabenUndSchreibtNurPflichtschluessel) {
    const auto e = lies("{}");
    EXPECT_EQ(e.blattformat, Blattformat::a4);
    EXPECT_EQ(e.ausrichtung, Ausrichtung::quer);
    EXPECT_EQ(e.massstab, Massstab::m1_50);
    EXPECT_FALSE(e.einpassen);
    EXPECT_FALSE(e.geschossId);
    EXPECT_EQ(e.titel + e.projekt + e.zeichner, "");
    EXPECT_EQ(e.datum, PlanEinstellungen::heutigesDatum());
    EXPECT_TRUE(e.nordpfeilAnzeigen);
    EXPECT_EQ(e.nordpfeilWinkelGrad, 0);
    // Absent optional values stay unset, which also means they are not written below.
    EXPECT_FALSE(e.stempelFarbeHex || e.schnittId || e.fenster || e.fortschrittStandId);
    EXPECT_EQ(e.planArt, PlanInhaltArt::grundriss);
    EXPECT_EQ(e.ansichtRichtung, Himmelsrichtung::n);

    const auto j = zuJSON(e);
    // The list pins the order of the written keys as well as their names. The plan kind is absent
    // because the floor plan is the default.
    const std::vector<std::string> erwartet{
        "blattformat", "ausrichtung", "massstab", "einpassen",         "titel",
        "projekt",     "zeichner",    "datum",    "nordpfeilAnzeigen", "nordpfeilWinkelGrad"};
    EXPECT_EQ(j.asObject()->keys(), erwartet);
    EXPECT_EQ(ausJSON<PlanEinstellungen>(j), e);
}

static_assert(!std::is_default_constructible_v<PlanEinstellungen>);

// Nearly every argument differs from its default, so a swapped or forgotten one shows up in the
// comparisons.
TEST(PlanEinstellungen, JederWertAusSeinemArgumentUndUeberstehtJSON) {
    const UUID geschoss = UUID::generate();
    const UUID stand = UUID::generate();
    const std::vector<CADPlanFenster> fenster{
        CADPlanFenster(UUID::generate(), CADPlanFenster::Art::dreiD, 1, 2, 3, 4, Massstab::m1_20, "3D")};
    PlanEinstellungen e(Blattformat::a3, Ausrichtung::hoch, Massstab::m1_200, true, geschoss,
                        "Erdgeschoss \"EG\"", "Haus Süd", "K. M.", "05.03.2025", false, 37.5, "#1976D2",
                        PlanInhaltArt::ansicht, Himmelsrichtung::w, fenster, stand);
    EXPECT_EQ(std::make_tuple(e.blattformat, e.ausrichtung, e.massstab, e.einpassen, e.geschossId),
              std::make_tuple(Blattformat::a3, Ausrichtung::hoch, Massstab::m1_200, true,
                              std::optional<UUID>(geschoss)));
    EXPECT_EQ(std::make_tuple(e.titel, e.projekt, e.zeichner, e.datum),
              std::make_tuple(std::string("Erdgeschoss \"EG\""), std::string("Haus Süd"),
                              std::string("K. M."), std::string("05.03.2025")));
    EXPECT_FALSE(e.nordpfeilAnzeigen);
    EXPECT_EQ(e.nordpfeilWinkelGrad, 37.5);
    EXPECT_EQ(e.stempelFarbeHex, std::optional<std::string>("#1976D2"));
    EXPECT_FALSE(e.schnittId); // not an argument
    EXPECT_EQ(std::make_tuple(e.planArt, e.ansichtRichtung),
              std::make_tuple(PlanInhaltArt::ansicht, Himmelsrichtung::w));
    EXPECT_EQ(e.fenster, std::optional(fenster));
    EXPECT_EQ(e.fortschrittStandId, std::optional<UUID>(stand));

    e.schnittId = UUID::generate();
    // This round trip goes through serialized text, not only the value tree, so the quotes in the
    // title and the umlaut in the project must survive escaping and parsing.
    EXPECT_EQ(ausJSON<PlanEinstellungen>(json::JSONValue::parse(zuJSON(e).serialized())), e);

    // An empty viewport list is not the same as none: it is written as "[]" and reads back as an
    // empty list, while an unset one leaves the key out.
    e.fenster = std::vector<CADPlanFenster>{};
    EXPECT_EQ(zuJSON(e).asObject()->get("fenster")->serialized(), "[]");
    EXPECT_EQ(ausJSON<PlanEinstellungen>(zuJSON(e)), e);
}

TEST(PlanEinstellungen, PlanArtUndRichtungWerdenNurGeschriebenWennNoetig) {
    PlanEinstellungen e = testhilfen::vorgabeEinstellungen();
    e.planArt = PlanInhaltArt::schnitt;
    e.ansichtRichtung = Himmelsrichtung::s; // not an elevation: not written
    auto j = zuJSON(e);
    EXPECT_EQ(j.asObject()->get("planArt")->serialized(), "\"schnitt\"");
    EXPECT_FALSE(j.asObject()->contains("ansichtRichtung"));
    // Only the plan kind is compared. The direction was not written, so it comes back as the
    // default n and the whole objects would differ.
    EXPECT_EQ(ausJSON<PlanEinstellungen>(j).planArt, PlanInhaltArt::schnitt);

    // For an elevation the direction matters, but north is the default and is still left out; the
    // round trip is then complete.
    e.planArt = PlanInhaltArt::ansicht;
    e.ansichtRichtung = Himmelsrichtung::n;
    j = zuJSON(e);
    EXPECT_TRUE(j.asObject()->contains("planArt"));
    EXPECT_FALSE(j.asObject()->contains("ansichtRichtung"));
    EXPECT_EQ(ausJSON<PlanEinstellungen>(j), e);
}

TEST(PlanEinstellungen, UnbekannteTexteUndZahlenNehmenVorgaben) {
    // One input with the five values expected from it; the title is checked against empty for
    // every case.
    struct Fall {
        const char* json;
        Blattformat format;
        Ausrichtung ausrichtung;
        Massstab massstab;
        PlanInhaltArt art;
        Himmelsrichtung richtung;
    };
    using B = Blattformat;
    using A = Ausrichtung;
    using M = Massstab;
    using P = PlanInhaltArt;
    using H = Himmelsrichtung;
    // A value of the right type that matches no known entry takes the default: 75 and 12.5 become
    // 1:50, while 100.0 equals a known scale and is kept. Texts are case-sensitive, so "Hoch" and
    // "A3" fall back too. Null acts like an absent key.
    for (const auto& f : std::vector<Fall>{
             {R"({"massstab": 50})", B::a4, A::quer, M::m1_50, P::grundriss, H::n},
             {R"({"massstab": 75})", B::a4, A::quer, M::m1_50, P::grundriss, H::n},
             {R"({"massstab": 12.5})", B::a4, A::quer, M::m1_50, P::grundriss, H::n},
             {R"({"massstab": 100.0})", B::a4, A::quer, M::m1_100, P::grundriss, H::n},
             {R"({"massstab": 20, "blattformat": "a1"})", B::a1, A::quer, M::m1_20, P::grundriss, H::n},
             {R"({"ausrichtung": "Hoch", "blattformat": "A3"})", B::a4, A::quer, M::m1_50, P::grundriss,
              H::n},
             {R"({"ausrichtung": "hoch"})", B::a4, A::hoch, M::m1_50, P::grundriss, H::n},
             {R"({"planArt": "Ansicht", "ansichtRichtung": "x"})", B::a4, A::quer, M::m1_50, P::grundriss,
              H::n},
             {R"({"planArt": "ansicht", "ansichtRichtung": "o"})", B::a4, A::quer, M::m1_50, P::ansicht,
              H::o},
             {R"({"titel": null, "massstab": null, "planArt": null})", B::a4, A::quer, M::m1_50, P::grundriss,
              H::n}}) {
        const auto e = lies(f.json);
        EXPECT_EQ(e.blattformat, f.format) << f.json;
        EXPECT_EQ(e.ausrichtung, f.ausrichtung) << f.json;
        EXPECT_EQ(e.massstab, f.massstab) << f.json;
        EXPECT_EQ(e.planArt, f.art) << f.json;
        EXPECT_EQ(e.ansichtRichtung, f.richtung) << f.json;
        EXPECT_EQ(e.titel, "") << f.json;
    }
}

TEST(PlanEinstellungen, FalscheTypenScheitern) {
    // A wrong type throws where an unknown value would only fall back: the scale "100" as text
    // fails, the number 75 does not. A wrong type inside a viewport fails the whole sheet, and so
    // does a top level that is no object.
    for (const char* j : {R"({"titel": 5})", R"({"einpassen": "ja"})", R"({"massstab": "100"})",
                          R"({"geschossId": "keine-uuid"})", R"({"fenster": {}})",
                          R"({"fenster": [{"breite": "x"}]})", R"({"stempelFarbeHex": 1})", "[]"}) {
        EXPECT_THROW(lies(j), CADJSONFehler) << j;
    }
}

TEST(PlanEinstellungen, FensterMitUnbekanntemMassstabEntfaelltOhneDasBlatt) {
    // 1:25 is no known scale. The reader drops that one viewport and keeps the title and the
    // second viewport, although the same viewport read alone throws.
    const auto e =
        lies(R"({"titel": "EG", "fenster": [{"massstab": 25}, {"titel": "bleibt", "massstab": 200}]})");
    EXPECT_EQ(e.titel, "EG");
    ASSERT_TRUE(e.fenster);
    ASSERT_EQ(e.fenster->size(), 1u);
    EXPECT_EQ(e.fenster->front().titel, "bleibt");
    EXPECT_EQ(e.fenster->front().massstab, Massstab::m1_200);
}

TEST(CADPlanFenster, VorgabenGroessenUndStrengerMassstab) {
    const auto a = ausJSON<CADPlanFenster>(json::JSONValue::parse("{}"));
    const auto b = ausJSON<CADPlanFenster>(json::JSONValue::parse("{}"));
    // Without an id in the JSON each reading creates a new one, so two viewports from the same
    // text are never equal.
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(a.art, CADPlanFenster::Art::grundriss);
    EXPECT_EQ(std::make_tuple(a.x, a.y, a.breite, a.hoehe), std::make_tuple(20.0, 60.0, 100.0, 75.0));
    EXPECT_EQ(a.massstab, Massstab::m1_100);
    EXPECT_EQ(a.titel, "");

    // Sizes that are not positive take the defaults 100 and 75, and an unknown kind becomes the
    // floor plan. Only the scale is strict.
    const auto c = ausJSON<CADPlanFenster>(
        json::JSONValue::parse(R"({"breite": 0, "hoehe": -5, "art": "schnitt", "massstab": 50})"));
    EXPECT_EQ(std::make_pair(c.breite, c.hoehe), std::make_pair(100.0, 75.0));
    EXPECT_EQ(c.art, CADPlanFenster::Art::grundriss);
    EXPECT_THROW(ausJSON<CADPlanFenster>(json::JSONValue::parse(R"({"massstab": 25})")), CADJSONFehler);

    // NaN fails every comparison, so the size rule has to ask whether a size is greater than zero;
    // a check for zero or less would let NaN through.
    const auto d =
        CADPlanFenster(a.id, CADPlanFenster::Art::detail, 0, 0, std::nan(""), -1, Massstab::m1_20, "");
    EXPECT_EQ(std::make_pair(d.breite, d.hoehe), std::make_pair(100.0, 75.0));
    // Every way of making one goes through the size rule; there is no viewport without its values.
    static_assert(!std::is_default_constructible_v<CADPlanFenster>);
    const CADPlanFenster e{a.id, CADPlanFenster::Art::plan, 5, 6, 0, 0, Massstab::m1_50, "E"};
    EXPECT_EQ(std::make_pair(e.breite, e.hoehe), std::make_pair(100.0, 75.0));
    const auto j = zuJSON(d);
    const std::vector<std::string> keys{"id", "art", "x", "y", "breite", "hoehe", "massstab", "titel"};
    EXPECT_EQ(j.asObject()->keys(), keys);
    // The comparison can only succeed because the NaN width was replaced on construction; NaN is
    // not equal to itself.
    EXPECT_EQ(ausJSON<CADPlanFenster>(j), d);
}

TEST(PlanEinstellungen, GroessenAnzeigenUndQuelle) {
    PlanEinstellungen e = testhilfen::vorgabeEinstellungen();
    e.blattformat = Blattformat::a3;
    // The default orientation is landscape, so the longer side of A3 comes first.
    EXPECT_EQ(e.blattGroesseMm(), std::make_pair(420.0, 297.0));
    e.blattformat = Blattformat::a4;
    e.ausrichtung = Ausrichtung::hoch;
    // Upright A4 puts the shorter side first: 210 × 72 / 25.4 = 595.2756 points.
    EXPECT_NEAR(e.blattGroessePt().first, 595.2756, 5e-5);
    EXPECT_NEAR(e.blattGroessePt().second, 841.8898, 5e-5);
    EXPECT_FALSE(massstabAusNenner(25));
    EXPECT_EQ(anzeige(Massstab::m1_200), "1:200");
    EXPECT_EQ(anzeige(Blattformat::a1), "A1");
    // The direction's name depends on the language. The override is set for this one check and
    // restored at once, as this test has no fixture to do it.
    const auto vorher = ui::L10n::overrideLanguage();
    ui::L10n::setOverrideLanguage(ui::AppLanguage::de);
    EXPECT_EQ(anzeige(Himmelsrichtung::o), "Ost");
    ui::L10n::setOverrideLanguage(vorher);

    // A source with fixed stamp values that cannot be confused with defaults.
    struct Quelle final : PlanStempelQuelle {
        std::string stempelProjekt() const override { return "Projekt X"; }
        std::string stempelZeichner() const override { return "Anna"; }
        std::optional<std::string> stempelFarbeHex() const override { return "#FF0000"; }
    };
    // Project, author and stamp colour come from the source, the remaining values from the
    // arguments; the plan kind is no argument and stays the floor plan.
    const auto q =
        PlanEinstellungen::ausQuelle(Quelle{}, Blattformat::a2, Ausrichtung::hoch, Massstab::m1_100, true,
                                     std::nullopt, "Titel", "01.01.2026", false);
    EXPECT_EQ(std::make_tuple(q.projekt, q.zeichner, q.stempelFarbeHex.value_or("")),
              std::make_tuple(std::string("Projekt X"), std::string("Anna"), std::string("#FF0000")));
    EXPECT_EQ(q.planArt, PlanInhaltArt::grundriss);
    // A source without stamp data leaves the texts empty and the colour unset, not set to an empty
    // text.
    const auto leer = PlanEinstellungen::ausQuelle(LeereStempelQuelle{}, Blattformat::a4, Ausrichtung::quer,
                                                   Massstab::m1_50, false, std::nullopt, "", "", true);
    EXPECT_EQ(leer.projekt + leer.zeichner, "");
    EXPECT_FALSE(leer.stempelFarbeHex);
}

TEST(PlanEinstellungen, HeutigesDatumHatFesteForm) {
    const auto d = PlanEinstellungen::heutigesDatum();
    // The length is asserted first, because the checks that follow index into the text. The form
    // is that of "05.03.2025", with two-digit day and month.
    ASSERT_EQ(d.size(), 10u);
    EXPECT_EQ(d[2], '.');
    EXPECT_EQ(d[5], '.');
}

} // namespace
} // namespace kelvo::cad
