// Layers, line types, pens and the on-screen look of a layer.
#include "KelvoCAD/tests/model/ModelTestHilfen.hpp"

#include "KelvoCAD/model/CADModellTexte.hpp"

#include "KelvoUI/localisation/L10n.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

using namespace kelvo::cad;
using namespace kelvo::cad::test;
using kelvo::UUID;

static_assert(!std::is_default_constructible_v<Ebene>);
// A pen is made with its colour and its weight.
static_assert(!std::is_default_constructible_v<CADStift>);
static_assert(!std::is_constructible_v<CADStift, std::string>);

namespace {
// Takes the weight before the line type, while the constructor wants the line type first. Each
// call makes a new id, so several of these layers can stand in one document and be looked up
// separately.
Ebene ebene(std::optional<std::string> farbe = {}, std::optional<double> staerke = {},
            std::optional<Linientyp> typ = {}) {
    Ebene e(UUID::generate(), "Ebene", true, false, std::move(farbe), typ, staerke);
    return e;
}
} // namespace

// The order of the rules: the layer's own weight if it is above zero, then the first pen of the
// same colour, otherwise no weight.
TEST(Ebene, StrichstaerkeRegeln) {
    auto doc = CADDocument::neu("Unbenannt");
    // The first two pens have the same colour in different case. The earlier one wins, so #FF0000
    // gives 0.5 and not 0.7.
    doc.stifttabelle = CADListe<CADStift>{{"#ff0000", 0.5}, {"#FF0000", 0.7}, {"00ff00", 0.25}};
    EXPECT_EQ(doc.strichstaerkeMm(ebene("#FF0000", 0.35)), 0.35);
    // Zero and negative weights count as not set and fall through to the pen.
    EXPECT_EQ(doc.strichstaerkeMm(ebene("#FF0000", 0.0)), 0.5);
    EXPECT_EQ(doc.strichstaerkeMm(ebene("#FF0000", -1.0)), 0.5);
    EXPECT_EQ(doc.strichstaerkeMm(ebene("#FF0000")), 0.5);
    // No normalisation beyond case: a colour without "#" does not match one with it.
    EXPECT_FALSE(doc.strichstaerkeMm(ebene("#00ff00")));
    EXPECT_EQ(doc.strichstaerkeMm(ebene("00FF00")), 0.25);
    EXPECT_FALSE(doc.strichstaerkeMm(ebene("#123456")));
    EXPECT_FALSE(doc.strichstaerkeMm(ebene()));
    doc.stifttabelle.reset();
    EXPECT_FALSE(doc.strichstaerkeMm(ebene("#FF0000")));
    // A pen's weight comes back as stored, even 0.
    doc.stifttabelle = CADListe<CADStift>{{"#abcdef", 0}};
    // Unlike the layer's own 0.0 above, this zero is a result. Callers have to ask whether a value
    // is present, not whether it differs from zero.
    EXPECT_EQ(doc.strichstaerkeMm(ebene("#ABCDEF")), 0.0);
}

TEST(Ebene, Darstellung) {
    auto doc = CADDocument::neu("Unbenannt");
    const auto strich = ebene({}, {}, Linientyp::strich);
    const auto breit = ebene({}, 0.5);
    // A solid line type counts as no look of its own even when it is set, so this layer gets the
    // same empty answer as an unknown id.
    const auto leer = ebene({}, {}, Linientyp::durchgezogen);
    const auto farbig = ebene("#00AAFF");
    doc.ebenen = CADListe<Ebene>{strich, breit, leer, farbig};

    const auto s = doc.ebenenDarstellung(strich.id);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->farbeHex);
    EXPECT_FALSE(s->linienbreitePt);
    ASSERT_EQ(s->strichmusterPt.size(), 2u);
    // Millimetres become points at 72 / 25.4 = 2.8346 per millimetre: 3 mm give 8.5039 and 1.5 mm
    // give 4.2520. The weight of 0.5 mm below gives 1.4173.
    EXPECT_DOUBLE_EQ(s->strichmusterPt[0], 8.503937007874017);
    EXPECT_DOUBLE_EQ(s->strichmusterPt[1], 4.251968503937008);
    EXPECT_DOUBLE_EQ(*doc.ebenenDarstellung(breit.id)->linienbreitePt, 1.4173228346456694);
    EXPECT_FALSE(doc.ebenenDarstellung(leer.id));
    EXPECT_FALSE(doc.ebenenDarstellung(UUID::generate()));
    EXPECT_EQ(doc.ebenenDarstellung(farbig.id)->farbeHex, "#00AAFF");
    EXPECT_DOUBLE_EQ(CADEbenenDarstellung::punkteProMillimeter, 2.834645669291339);
}

TEST(Ebene, FarbeAlsRGB) {
    // 0x80 is 128, and 128 / 255 = 0.50196. The comparison is exact, so dividing by 256, which
    // gives 0.5, would fail.
    const CADEbenenDarstellung::RGB orange{1.0, 0.5019607843137255, 0.0};
    for (const char* gut : {"#FF8000", " FF8000 ", "##ff8000", "\t#ff8000"}) {
        CADEbenenDarstellung d;
        d.farbeHex = gut;
        ASSERT_TRUE(d.rgb()) << gut;
        EXPECT_EQ(*d.rgb(), orange) << gut;
    }
    // A trailing line break is not trimmed as a trailing space is. Short forms are not expanded,
    // and a sign is refused although common number parsers take one.
    for (const char* schlecht : {"#FFF", "#GG0000", "#FF8000\n", "", "#+F8000", "#FF80001"}) {
        CADEbenenDarstellung d;
        d.farbeHex = schlecht;
        EXPECT_FALSE(d.rgb()) << schlecht;
    }
    EXPECT_FALSE(CADEbenenDarstellung{}.rgb());
}

TEST(Linientyp, DxfNamenUndMuster) {
    EXPECT_EQ(LinientypWerte::dxfName(Linientyp::strichpunkt), "DASHDOT");
    EXPECT_TRUE(LinientypWerte::musterMm(Linientyp::durchgezogen).empty());
    // The lengths alternate between stroke and gap: 3.0 drawn, 1.0 free, 0.3 drawn, 1.0 free. A
    // solid line has the empty pattern.
    EXPECT_EQ(LinientypWerte::musterMm(Linientyp::strichpunkt), (std::vector<double>{3.0, 1.0, 0.3, 1.0}));
    EXPECT_EQ(LinientypWerte::musterMm(Linientyp::punkt), (std::vector<double>{0.3, 1.2}));
    EXPECT_EQ(LinientypWerte::ausDxfName("hidden"), Linientyp::strich);
    // Several names lead to one type, so reading does not keep the name: Center2 becomes
    // strichpunkt, which is written as DASHDOT.
    EXPECT_EQ(LinientypWerte::ausDxfName("Center2"), Linientyp::strichpunkt);
    EXPECT_EQ(LinientypWerte::ausDxfName("ByLayer"), Linientyp::durchgezogen);
    EXPECT_EQ(LinientypWerte::ausDxfName("dotted"), Linientyp::punkt);
    // An unknown name gives nothing rather than a solid line, so it can be told apart from
    // ByLayer.
    EXPECT_FALSE(LinientypWerte::ausDxfName("BORDER"));
    // Covers each line type: a new one needs a DXF name that ausDxfName reads back as the same
    // type.
    for (auto t : alleFaelle<Linientyp>())
        EXPECT_EQ(LinientypWerte::ausDxfName(LinientypWerte::dxfName(t)), t);
}

TEST(Ebene, AnzeigeName) {
    // The language override outlives the test, so the earlier one is kept here and put back at the
    // end.
    const auto vorher = kelvo::ui::L10n::overrideLanguage();
    kelvo::ui::L10n::apply(kelvo::ui::AppLanguage::en);
    auto e = ebene();
    const std::vector<std::pair<std::string, std::string>> faelle{
        {"grundriss", "Floor plan"},
        {"moeblierung", "Furniture"},
        {"elektro", "Electrical"},
        {"baustellen", "Building sites"},
        {"gelaende", "Terrain"},
        // Only the exact internal names are translated.
        {"Grundriss", "Grundriss"},
        {"grundriss ", "grundriss "},
        {"Dachdetails", "Dachdetails"},
    };
    // One layer is renamed through all cases, so a display name remembered from an earlier call
    // would show up as a failure.
    for (const auto& [name, anzeige] : faelle) {
        e.name = name;
        EXPECT_EQ(e.anzeigeName(), anzeige) << name;
    }
    // An installed text source is not the localisation: the name comes from the tables.
    CADModellTexte::setzeQuelle([](std::string_view) -> std::optional<std::string> { return "Quelle"; });
    e.name = "elektro";
    EXPECT_EQ(e.anzeigeName(), "Electrical");
    // This source answers every key with the same word, so it has to go before texts that do ask
    // it are read by another test.
    CADModellTexte::setzeQuelle(nullptr);
    kelvo::ui::L10n::apply(vorher);
}

// A fresh process whose CAD bundle knows only one of the five keys: the others show the key itself.
TEST(Ebene, AnzeigeNameOhneTabelleIstDerSchluessel) {
    // In this style the child starts the test program anew and runs this test from the top, so it
    // does not inherit text tables the parent has already loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-ebene-texte");
    const auto lproj = ordner / "KelvoCAD_KelvoCAD.bundle" / "en.lproj";
    std::filesystem::create_directories(lproj);
    // The stream is a temporary: it is closed at the end of the statement, so the table is on disk
    // before the child reads it.
    std::ofstream(lproj / "Localizable.strings") << "\"cad.ebene.std.elektro\" = \"Strom\";\n";
    // Copied into a string, because the setenv below may invalidate the pointer that getenv
    // returns.
    const std::string alt = std::getenv("KELVO_RESOURCES_DIR") ? std::getenv("KELVO_RESOURCES_DIR") : "";
    setenv("KELVO_RESOURCES_DIR", ordner.string().c_str(), 1);
    // Failed expectations inside the child would not reach the parent, so the three results are
    // folded into the exit code: 0 if all hold, otherwise 1.
    EXPECT_EXIT(
        {
            kelvo::ui::L10n::apply(kelvo::ui::AppLanguage::en);
            auto e = ebene();
            e.name = "elektro";
            const bool bekannt = e.anzeigeName() == "Strom";
            e.name = "grundriss";
            const bool schluessel = e.anzeigeName() == "cad.ebene.std.grundriss";
            e.name = "gelaende";
            const bool auchSchluessel = e.anzeigeName() == "cad.ebene.std.gelaende";
            std::_Exit(bekannt && schluessel && auchSchluessel ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    if (alt.empty())
        unsetenv("KELVO_RESOURCES_DIR");
    else
        setenv("KELVO_RESOURCES_DIR", alt.c_str(), 1);
}

TEST(Ebene, JSON) {
    const auto e = ausJSON<Ebene>(parse(R"({"id":"00000000-0000-0000-0000-000000000001","name":"x",
        "sichtbar":false})"));
    EXPECT_FALSE(e.gesperrt);
    EXPECT_FALSE(e.sichtbar);
    // Fixes the order of the keys. A missing gesperrt is read as false and then written out, while
    // absent optional fields are left out.
    EXPECT_EQ(zuJSON(e).asObject()->keys(), (std::vector<std::string>{"id", "name", "sichtbar", "gesperrt"}));
    EXPECT_EQ(fehlerVon([] {
                  ausJSON<Ebene>(parse(R"({"id":"00000000-0000-0000-0000-000000000001",
        "name":"x"})"));
              }).pfad,
              "sichtbar");
    // An unknown line type is an error that names its field, not a silent return to a solid line.
    EXPECT_EQ(fehlerVon([] {
                  ausJSON<Ebene>(parse(R"({"id":"00000000-0000-0000-0000-000000000001",
        "name":"x","sichtbar":true,"linientyp":"gestrichelt"})"));
              }).pfad,
              "linientyp");
    const auto voll = ebene("#112233", 0.25, Linientyp::punkt);
    const auto j = zuJSON(voll);
    EXPECT_EQ(*j.asObject()->get("linientyp")->asString(), "punkt");
    EXPECT_EQ(ausJSON<Ebene>(j), voll);
    EXPECT_EQ(fehlerVon([] { ausJSON<CADStift>(parse(R"({"farbeHex":"#fff"})")); }).pfad, "staerkeMm");
}

TEST(Ebene, AnzeigeNameFolgtDerSprache) {
    namespace L10n = kelvo::ui::L10n;
    const auto vorher = L10n::overrideLanguage();
    L10n::setOverrideLanguage(kelvo::ui::AppLanguage::en);
    Ebene e(UUID(), "grundriss", true, false, std::nullopt, std::nullopt, std::nullopt);
    const auto englisch = e.anzeigeName();
    L10n::setOverrideLanguage(kelvo::ui::AppLanguage::de);
    const auto deutsch = e.anzeigeName();
    // Put back before the checks, because GTEST_SKIP leaves the test at once and would pass over a
    // reset further down.
    L10n::setOverrideLanguage(vorher);
    if (englisch == "Grundriss") GTEST_SKIP() << "CAD resource bundle not found beside the test program";
    EXPECT_EQ(englisch, "Floor plan");
    EXPECT_EQ(deutsch, "Grundriss");
}
