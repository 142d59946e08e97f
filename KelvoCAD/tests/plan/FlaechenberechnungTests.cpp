// Usage recognition, WoFlV and DIN 277 sums per room, storey and building, the area CSV and PDF, and
// the room schedule rows and CSV.
#include "KelvoCAD/plan/Flaechenberechnung.hpp"
#include "KelvoCAD/plan/Raumbuch.hpp"

#include "KelvoCAD/geometry/CADRaumFlaechen.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADJSON.hpp"
#include "KelvoCAD/model/CADTreppe.hpp"
#include "KelvoCAD/tests/plan/PlanTestHilfen.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kelvo::cad {

namespace flaechenberechnung_tests {
namespace {

namespace F = Flaechenberechnung;

// A report always says which balcony share it used.
static_assert(!std::is_default_constructible_v<FlaechenBericht>);

// A text is matched in any letter case, umlauts included, and the listed order decides when a name
// holds two usage words: "Wohnküche" comes out as wohnen, "Kellerflur" as flur and "Lagerbüro" as
// lager. Moving an entry in the recognition list can therefore change the class of such compound
// names.
TEST(Nutzungsart, ErkenntStichwoerterInListenReihenfolge) {
    // Blank text and a bare "Raum" must give nullopt, not a default class, because the reports
    // list unrecognised rooms separately. "nuf3" is recognised, while "NUF 3" with a blank inside
    // is not.
    const std::vector<std::pair<std::string, std::optional<Nutzungsart>>> faelle{
        {"", std::nullopt},
        {" \t ", std::nullopt},
        {"Raum", std::nullopt},
        {"Badezimmer", Nutzungsart::sanitaer},
        {"Gäste-WC", Nutzungsart::sanitaer},
        {"Wohnküche", Nutzungsart::wohnen},
        {"Arbeitszimmer", Nutzungsart::wohnen},
        {"Kellerflur", Nutzungsart::flur},
        {"Dachterrasse", Nutzungsart::balkon},
        {"Heizungsraum", Nutzungsart::technik},
        {"Lagerbüro", Nutzungsart::lager},
        {"BÜRO", Nutzungsart::buero},
        {"NUF 3", std::nullopt},
        {"nuf3", Nutzungsart::produktion},
        {"Notfallraum", Nutzungsart::technik},
    };
    for (const auto& [text, art] : faelle)
        EXPECT_EQ(erkenneNutzungsart(text), art) << text;
}

TEST(Nutzungsart, KlassenUndKuerzel) {
    EXPECT_EQ(kuerzel(Nutzungsart::balkon), "NUF1");
    EXPECT_EQ(kuerzel(Nutzungsart::flur), "VF");
    EXPECT_EQ(kuerzel(Nutzungsart::technik), "TF");
    EXPECT_EQ(kuerzel(Nutzungsart::sanitaer), "NUF7");
    // Technical rooms have the short sign TF but no usable-area class, so a caller of nufKlasse
    // must handle nullopt.
    EXPECT_EQ(nufKlasse(Nutzungsart::technik), std::nullopt);
    EXPECT_EQ(anzeigeSchluessel(Nutzungsart::heilen), "cad.flaechen.art.heilen");
    EXPECT_EQ(bezeichnung(Nutzungsart::heilen), "Pflege");
    // ausText takes only the exact stored key. The capitalised "Wohnen" fails here, although
    // erkenneNutzungsart ignores case.
    EXPECT_EQ(ausText<Nutzungsart>("Wohnen"), std::nullopt);
    EXPECT_EQ(ausText<Nutzungsart>("wohnen"), Nutzungsart::wohnen);
}

// The texts compared in these tests are German, so each test runs with the language override set
// to German.
class DeutscheTexte : public ::testing::Test {
protected:
    void SetUp() override {
        // The earlier override must be read before the new one is set. In the other order TearDown
        // would restore German and leak it into later tests of the same process.
        vorher_ = ui::L10n::overrideLanguage();
        ui::L10n::setOverrideLanguage(ui::AppLanguage::de);
    }
    void TearDown() override { ui::L10n::setOverrideLanguage(vorher_); }
    // Carries the earlier override from SetUp to TearDown.
    ui::AppLanguage vorher_{};
};

// The corner (x, y) plus width b and depth t, in millimetres, give the outline; 5000 by 4000 makes
// 20 m². The four corners run once around the rectangle and the first is not repeated at the end.
// Name and usage text stay separate arguments, so a room can be classified by either.
Raum rechteck(const Geschoss& g, double x, double y, double b, double t, std::string name,
              std::string nutzung = {}, std::string nummer = {}) {
    Raum r(UUID::generate(), g.id, {}, {{x, y}, {x + b, y}, {x + b, y + t}, {x, y + t}}, std::move(name),
           std::move(nummer), 2500, {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht,
           std::move(nutzung), {}, {}, 0, std::nullopt, std::nullopt);
    return r;
}

// A two-storey house; the attic lies under a 45° gable roof with its eaves 1 m above the floor.
CADDocument musterhaus() {
    // The attic starts as a copy of the first storey and needs its own id, because rooms and the
    // roof refer to their storey by id. Everything else stays equal, including the level;
    // EinRaumEineFlaeche raises it where the level matters.
    auto d = CADDocument::neu("Musterhaus");
    Geschoss dg = d.geschosse[0];
    dg.id = UUID::generate();
    dg.name = "DG";
    d.geschosse.push_back(dg);
    const Geschoss eg = d.geschosse[0];
    // The tests address rooms by position, so this order is fixed: 0 Wohnen, 1 Bad, 2 Diele, 3
    // HAR, 4 Terrasse, 5 Schlafen, 6 Raum 7. In the CSV tests the row number is one higher because
    // of the header.
    d.raeume.push_back(rechteck(eg, 0, 0, 5000, 4000, "Wohnen", "", "0.01"));
    d.raeume.push_back(rechteck(eg, 5000, 0, 2000, 2500, "Bad", "", "0.02"));
    d.raeume.push_back(rechteck(eg, 0, 4000, 1500, 4000, "Diele", "", "0.03"));
    // The only room here with a usage text; the others leave it empty and are judged by name.
    d.raeume.push_back(rechteck(eg, 5000, 2500, 2000, 2000, "HAR", "Heizung", "0.04"));
    d.raeume.push_back(rechteck(eg, 0, -3000, 2000, 3000, "Terrasse", "", "0.05"));
    d.raeume.push_back(rechteck(dg, 0, 0, 5000, 4000, "Schlafen", "", "1.10"));
    // Its name holds no usage word, and it begins at x = 5000, where the roof ends, so the slope
    // takes nothing from it.
    d.raeume.push_back(rechteck(dg, 5000, 0, 1000, 1000, "Raum 7", "", "1.11"));
    // The roof is read from JSON and must name the attic's id and an existing layer. Centre (2500,
    // 2000) with 5000 by 4000 covers Schlafen exactly. At 45° the height grows by 1 mm per mm from
    // the eaves: 1000 + 1000 = 2000 mm after one metre, and 3000 mm at the ridge.
    const std::string dach =
        R"({"id":")" + UUID::generate().uuidString() + R"(","geschossId":")" + dg.id.uuidString() +
        R"(","ebeneId":")" + d.ebenen[0].id.uuidString() +
        R"(","name":"Dach","form":"satteldach","mitte":{"x":2500,"y":2000},"laenge":5000,)"
        R"("breite":4000,"richtungGrad":0,"neigungGrad":45,"traufhoeheMm":1000,"ueberstandMm":0})";
    d.daecher = CADListe<CADDach>{ausJSON<CADDach>(json::JSONValue::parse(dach))};
    return d;
}

TEST_F(DeutscheTexte, MusterhausSummiertJeRaumGeschossUndGebaeude) {
    const auto b = F::bericht(musterhaus(), 0.5);
    ASSERT_EQ(b.raeume.size(), 7u);
    // Under the roof: 1 m strips at each eave are 1–2 m high and count half (2 × 5 m² × 0.5), the
    // 2 m between them fully: 15 m² of 20 m².
    EXPECT_NEAR(b.raeume[5].hoehenFlaecheQm, 15.0, 1e-6);
    // The plain floor area ignores the height under the roof; only hoehenFlaecheQm is weighted by
    // it.
    EXPECT_DOUBLE_EQ(b.raeume[5].flaecheQm, 20.0);
    EXPECT_EQ(b.raeume[1].art, Nutzungsart::sanitaer); // from the name, usage text empty
    EXPECT_EQ(b.raeume[3].art, Nutzungsart::technik);
    // A room without a recognised usage is flagged but not dropped: its 1 m² still appears in NUF7
    // and in the NRF below.
    EXPECT_FALSE(b.raeume[6].zugeordnet);
    EXPECT_EQ(b.nichtZugeordnet(), 1);

    ASSERT_EQ(b.geschosse.size(), 2u);
    const auto& eg = b.geschosse[0].summe;
    // 20 living + 5 bath + 6 hall + 6 m² terrace × 0.5.
    EXPECT_NEAR(eg.wohnflaeche, 34.0, 1e-9);
    // The balcony share applies to living area only. The terrace enters NUF1 with its full 6 m²,
    // so 20 + 6 = 26.
    EXPECT_NEAR(eg.nuf[0], 26.0, 1e-9); // living room and terrace
    EXPECT_NEAR(eg.nuf[6], 5.0, 1e-9);  // bath
    EXPECT_NEAR(eg.tf, 4.0, 1e-9);
    EXPECT_NEAR(eg.vf, 6.0, 1e-9);
    // The NRF is the sum of all usable classes plus technical and circulation area: 26 + 5 + 4 + 6
    // = 41.
    EXPECT_NEAR(eg.nrf(), 41.0, 1e-9);
    const auto& dg = b.geschosse[1].summe;
    // Only Schlafen counts, with its height-weighted 15 m²; the unrecognised room adds nothing to
    // the living area.
    EXPECT_NEAR(dg.wohnflaeche, 15.0, 1e-6);
    EXPECT_NEAR(dg.nuf[0], 20.0, 1e-9);
    EXPECT_NEAR(dg.nuf[6], 1.0, 1e-9); // the unrecognised room
    EXPECT_NEAR(b.gebaeude.wohnflaeche, 49.0, 1e-6);
    // 41 m² on the ground floor and 20 + 1 = 21 m² in the attic.
    EXPECT_NEAR(b.gebaeude.nrf(), 62.0, 1e-9);

    // Notes follow the order of the rooms and name those that add no living area. The terrace,
    // which counts in part, gets none.
    const auto h = b.hinweise();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_NE(h[0].find("0.04 HAR"), std::string::npos);
    EXPECT_NE(h[0].find("Technik"), std::string::npos);
    EXPECT_NE(h[1].find("1.11 Raum 7"), std::string::npos);
}

TEST(Flaechenberechnung, AuswertenKlemmtAnteilUndOrdnetGeschosse) {
    // The share is held between 0.25 and 0.5: 0.1 is raised, 0.7 is lowered, and 0.3 passes
    // unchanged.
    EXPECT_EQ(F::auswerten({}, {}, 0.1).balkonAnteil, 0.25);
    EXPECT_EQ(F::auswerten({}, {}, 0.7).balkonAnteil, 0.5);
    EXPECT_EQ(F::auswerten({}, {}, 0.3).balkonAnteil, 0.3);

    const FlaechenRaum balkon("", "B", "EG", Nutzungsart::balkon, true, 10);
    const FlaechenRaum treppe("", "T", "", Nutzungsart::verkehr, true, 3);
    const FlaechenRaum buero("", "O", "EG", Nutzungsart::buero, true, 0.004);
    // No height-weighted area was given, so it takes the value of the floor area.
    EXPECT_EQ(balkon.hoehenFlaecheQm, 10);
    // A room entry always carries its values; there is no blank one.
    static_assert(!std::is_default_constructible_v<FlaechenRaum>);
    // Storeys keep the given order and their duplicates. Rooms are matched to them by name, and a
    // name that only a room uses is appended, which makes three listed entries plus one.
    const auto b = F::auswerten({balkon, treppe, buero}, {"EG", "OG", "EG"}, 0.25);
    ASSERT_EQ(b.geschosse.size(), 4u);
    EXPECT_EQ(b.geschosse[3].name, ""); // the storey only a room names comes last
    // Both "EG" entries collect the same rooms and show the same sum.
    EXPECT_EQ(b.geschosse[0].summe, b.geschosse[2].summe);
    EXPECT_EQ(b.geschosse[1].summe, FlaechenSumme{});
    // 10 m² of balcony at a share of 0.25 gives 2.5 m²; the office adds no living area.
    EXPECT_DOUBLE_EQ(b.geschosse[0].summe.wohnflaeche, 2.5);
    // The building total counts each room once. Adding up the storey entries would count the
    // balcony twice, as "EG" is listed twice.
    EXPECT_DOUBLE_EQ(b.gebaeude.nuf[0], 10);
    EXPECT_DOUBLE_EQ(b.gebaeude.vf, 3);
    EXPECT_DOUBLE_EQ(b.gebaeude.wohnflaeche, 2.5);
    // The stairwell adds no living area and gets a note; the 0.004 m² office stays below the threshold.
    EXPECT_EQ(b.hinweise().size(), 1u);
}

// The rows as Python's csv module reads them with ";" as delimiter.
std::vector<std::vector<std::string>> csvLesen(const std::string& text) {
    // Using a separate CSV reader means that quoting, doubled quotes and line breaks inside cells
    // are checked against a reader that shares no code with the writer.
    const auto pfad = testhilfen::temporaer("bericht.csv");
    testhilfen::schreibeDatei(pfad, text);
    // newline='' keeps line breaks inside quoted cells as written, which "Bad;\nWC" depends on.
    // json.dumps escapes non-ASCII characters, so umlauts come back whatever encoding the output
    // stream uses.
    const auto lauf = testhilfen::fuehreAus(
        "/usr/bin/python3 -c \"import csv,sys,json; print(json.dumps(list(csv.reader(open(sys.argv[1], "
        "encoding='utf-8', newline=''), delimiter=';'))))\" '" +
        pfad + "'");
    std::filesystem::remove(pfad);
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_EQ(lauf.status, 0) << lauf.ausgabe;
    const std::string aus = lauf.ausgabe;
    std::vector<std::vector<std::string>> zeilen;
    // Named so that the parsed value lives through the loop; a temporary in the range expression
    // could be destroyed before the first pass.
    const auto gelesen = json::JSONValue::parse(aus);
    for (const auto& z : *gelesen.asArray()) {
        zeilen.emplace_back();
        for (const auto& c : *z.asArray())
            zeilen.back().push_back(*c.asString());
    }
    return zeilen;
}

std::string pdfText(const std::string& daten) {
    testhilfen::brauche("pdftotext");
    const auto pfad = testhilfen::temporaer("bericht.pdf");
    testhilfen::schreibeDatei(pfad, daten);
    // The final "-" sends the extracted text to standard output instead of a file next to the PDF.
    const auto lauf = testhilfen::fuehreAus("pdftotext '" + pfad + "' -");
    std::filesystem::remove(pfad);
    EXPECT_EQ(lauf.status, 0) << lauf.ausgabe;
    return lauf.ausgabe;
}

std::string pdfInfo(const std::string& daten) {
    testhilfen::brauche("pdfinfo");
    const auto pfad = testhilfen::temporaer("seiten.pdf");
    testhilfen::schreibeDatei(pfad, daten);
    // With a page range pdfinfo prints a size line per page, not one for the whole document. The
    // high last page simply means up to the end.
    const auto lauf = testhilfen::fuehreAus("pdfinfo -f 1 -l 9999 '" + pfad + "'");
    std::filesystem::remove(pfad);
    return lauf.ausgabe;
}

int pdfSeiten(const std::string& info) {
    const auto i = info.find("Pages:");
    // Skips the six characters of "Pages:"; atoi then passes over the padding blanks and stops at
    // the line end. -1 marks an output without that line, so it cannot pass for a page count.
    return i == std::string::npos ? -1 : std::atoi(info.c_str() + i + 6);
}

// Every page's size as pdfinfo prints it, in points.
std::vector<std::pair<double, double>> seitenGroessen(const std::string& info) {
    std::vector<std::pair<double, double>> v;
    std::istringstream zeilen(info);
    for (std::string z; std::getline(zeilen, z);) {
        const auto i = z.find("size:");
        // Wanted are lines such as "Page    1 size: 595.276 x 841.89 pts". "Pages:" starts the
        // same way but has no "size:", and "File size:" does not start with "Page".
        if (z.rfind("Page", 0) != 0 || i == std::string::npos) continue;
        double b = 0, h = 0;
        if (std::sscanf(z.c_str() + i + 5, "%lf x %lf", &b, &h) == 2) v.emplace_back(b, h);
    }
    return v;
}

TEST_F(DeutscheTexte, FlaechenCSVLiestSichMitPythonZurueck) {
    auto d = musterhaus();
    // The name holds both the delimiter and quotes, so the cell must be quoted and its inner
    // quotes doubled to come back whole.
    d.raeume.bearbeiten(0).name = "Wohnen; \"groß\"";
    const auto b = F::bericht(d, 0.25);
    const std::string text = F::csv(b, true);
    EXPECT_EQ(text.back(), '\n');
    const auto z = csvLesen(text);
    // A header, seven rooms, two storey sums and one building sum.
    ASSERT_EQ(z.size(), 1u + 7 + 2 + 1);
    EXPECT_EQ(z[0].size(), 19u);
    EXPECT_EQ(z[1][1], "0,01"); // a text cell that reads as a number takes the comma too
    EXPECT_EQ(z[1][2], "Wohnen; \"groß\"");
    // Areas are written with two decimals, also when they are whole numbers.
    EXPECT_EQ(z[1][6], "20,00");
    EXPECT_EQ(z[6][1], "1,10");
    EXPECT_EQ(z[6][7], "15,00"); // WoFlV under the roof
    EXPECT_EQ(z[7][4], "nicht zugeordnet");
    EXPECT_EQ(z[7][5], "NUF7");
    // The unrecognised room's area stands in the NUF7 column, in line with the class shown in its
    // row.
    EXPECT_EQ(z[7][14], "1,00");
    // A sum row puts its kind in the first cell and the storey name in both the name and the
    // storey column; number, usage, class and area stay empty.
    EXPECT_EQ((std::vector<std::string>(z[8].begin(), z[8].begin() + 7)),
              (std::vector<std::string>{"Geschoss", "", "EG", "EG", "", "", ""}));
    EXPECT_EQ(z[10][0], "Gebäude");
    EXPECT_EQ(z[10][7], "47,50"); // 20 + 5 + 6 + 6 × 0.25 + 15
    EXPECT_EQ(F::csv(b, false).find("47,50"), std::string::npos);
    // Without the flag only the decimal sign changes. The cells are still split by semicolons, as
    // csvLesen could not find this one otherwise.
    EXPECT_EQ(csvLesen(F::csv(b, false))[6][1], "1.10");
}

TEST_F(DeutscheTexte, FlaechenCSVSetztDasKommaNurInZellenDieGanzZahlSind) {
    // name → cell with the decimal comma
    const std::vector<std::pair<std::string, std::string>> faelle{
        {"1.5e3", "1,5e3"}, {"-.5", "-,5"},   {"+2.", "+2,"},      {"Raum 1.2", "Raum 1.2"},
        {" 1.5", " 1.5"},   {"1.5 ", "1.5 "}, {"1.2.3", "1.2.3"},  {"1.5e", "1.5e"},
        {".", "."},         {"E.1", "E.1"},   {"1.5E-3", "1,5E-3"}};
    std::vector<FlaechenRaum> raeume;
    // The names stand in column 2. A comma is set only if the entire cell is a number: an optional
    // sign, at least one digit beside the dot, and an exponent only with its digits. A blank, a
    // second dot or a bare "e" leaves the cell as it was.
    for (const auto& [name, _] : faelle)
        raeume.emplace_back("A", name, "EG", Nutzungsart::wohnen, true, 1);
    const auto z = csvLesen(F::csv(F::auswerten(raeume, {"EG"}, 0.5), true));
    // One header, the rooms, then one storey sum and one building sum.
    ASSERT_EQ(z.size(), 1 + faelle.size() + 2);
    for (std::size_t i = 0; i < faelle.size(); ++i)
        EXPECT_EQ(z[1 + i][2], faelle[i].second) << faelle[i].first;
    EXPECT_EQ(z[0][6], "Fläche (m²)");
}

TEST_F(DeutscheTexte, FlaechenPDFZeigtZeilenUndBrichtSeitenUm) {
    const auto b = F::bericht(musterhaus(), 0.25);
    // The PDF writes decimals with a dot even in German, unlike the CSV with its comma flag. The
    // living area is 47.50 because the terrace counts 6 × 0.25 = 1.5 m² here.
    const std::string text = pdfText(F::pdf(b, "Musterhaus"));
    for (const char* erwartet : {"Musterhaus", "0.01 Wohnen · EG · Wohnen (NUF1) · 20.00 m²",
                                 "1.11 Raum 7 · DG · nicht zugeordnet (NUF7) · 1.00 m²", "Geschoss DG",
                                 "Gebäude", "NRF 62.00 m²", "Wohnfläche: 47.50 m²"})
        EXPECT_NE(text.find(erwartet), std::string::npos) << erwartet;

    // 58 regular lines fill a page; the title lines take the room of two more.
    std::vector<FlaechenRaum> viele;
    // 200 room lines exceed the 3 × 58 = 174 of three pages and, with the few sum lines, stay
    // under the 232 of four.
    for (int i = 0; i < 200; ++i)
        viele.emplace_back(std::to_string(i), "Zimmer", "EG", Nutzungsart::wohnen, true, 1);
    const std::string gross = F::pdf(F::auswerten(viele, {"EG"}, 0.25), "Viele");
    const std::string info = pdfInfo(gross);
    EXPECT_EQ(pdfSeiten(info), 4) << info;
    // Every page A4 exactly, not rounded to whole points.
    const auto groessen = seitenGroessen(info);
    ASSERT_EQ(groessen.size(), 4u) << info;
    for (const auto& [b, h] : groessen) {
        // 210 mm × 72 / 25.4 = 595.276 points and 297 mm gives 841.89. The tolerance of 0.01
        // rejects the whole-point sizes 595 and 842.
        EXPECT_NEAR(b, 595.276, 0.01);
        EXPECT_NEAR(h, 841.89, 0.01);
    }
}

// The words of page 1 as pdftotext places them: text, then yMin and yMax from the page's top.
std::vector<std::tuple<std::string, double, double>> pdfWoerter(const std::string& daten) {
    testhilfen::brauche("pdftotext");
    const auto pfad = testhilfen::temporaer("woerter.pdf");
    testhilfen::schreibeDatei(pfad, daten);
    // -bbox writes markup with one word element per line, holding its box and text. Limiting it to
    // page 1 keeps repeated words of later pages out of the search.
    const auto lauf = testhilfen::fuehreAus("pdftotext -f 1 -l 1 -bbox '" + pfad + "' -");
    std::filesystem::remove(pfad);
    std::vector<std::tuple<std::string, double, double>> woerter;
    std::istringstream zeilen(lauf.ausgabe);
    for (std::string z; std::getline(zeilen, z);) {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        const auto i = z.find("<word ");
        // Lines without a word element, or whose four coordinates cannot all be read, are passed
        // over.
        if (i == std::string::npos ||
            std::sscanf(z.c_str() + i, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &x0, &y0,
                        &x1, &y1) != 4)
            continue;
        // The text runs from the end of the opening tag to the closing one. Markup escapes in it
        // are not decoded, so searched words should contain none.
        const auto a = z.find('>', i) + 1;
        woerter.emplace_back(z.substr(a, z.find("</word>") - a), y0, y1);
    }
    return woerter;
}

// One word drawn as the listing's lines are meant to be: the named face at a baseline on an A4 page.
std::string referenzZeile(const char* wort, bool fett, double groesse, double grundlinie) {
    std::string daten;
    // Cairo hands over the PDF in pieces and passes the string back through the untyped pointer.
    // The lambda captures nothing, as only then does it convert to the plain function pointer that
    // cairo expects.
    const auto anhaengen = [](void* ziel, const unsigned char* d, unsigned int n) {
        static_cast<std::string*>(ziel)->append(reinterpret_cast<const char*>(d), n);
        return CAIRO_STATUS_SUCCESS;
    };
    const double breite = 210 * 72 / 25.4, hoehe = 297 * 72 / 25.4;
    cairo_surface_t* flaeche = cairo_pdf_surface_create_for_stream(anhaengen, &daten, breite, hoehe);
    cairo_t* cr = cairo_create(flaeche);
    cairo_select_font_face(cr, "Helvetica", CAIRO_FONT_SLANT_NORMAL,
                           fett ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, groesse);
    // Cairo measures y downwards from the top while the baseline is given from the bottom edge. A
    // baseline of 800 therefore lies 841.89 − 800 = 41.89 points below the top.
    cairo_move_to(cr, 40, hoehe - grundlinie);
    cairo_show_text(cr, wort);
    cairo_destroy(cr);
    // Finishing writes the rest of the PDF into daten, so the string is complete before it is
    // returned.
    cairo_surface_finish(flaeche);
    cairo_surface_destroy(flaeche);
    return daten;
}

TEST_F(DeutscheTexte, FlaechenPDFSetztFetteZeilenInDenFettenSchnittAufIhreGrundlinie) {
    std::vector<FlaechenRaum> raeume{{"1", "Wohnen", "EG", Nutzungsart::wohnen, true, 20}};
    const std::string pdf = F::pdf(F::auswerten(raeume, {"EG"}, 0.25), "Musterhaus");

    testhilfen::brauche("pdffonts");
    const auto pfad = testhilfen::temporaer("schriften.pdf");
    testhilfen::schreibeDatei(pfad, pdf);
    // pdffonts lists the fonts in the PDF. The expected name is searched for within the output,
    // since an embedded subset puts a prefix before it.
    const auto schriften = testhilfen::fuehreAus("pdffonts '" + pfad + "'");
    std::filesystem::remove(pfad);
    // Helvetica is often replaced by another installed face. fc-match names the one that is really
    // used, so no font name has to be fixed here.
    const auto fett = testhilfen::fuehreAus("fc-match -f '%{postscriptname}' 'Helvetica:bold'").ausgabe;
    const auto normal = testhilfen::fuehreAus("fc-match -f '%{postscriptname}' 'Helvetica'").ausgabe;
    // If both weights resolved to one face, the two searches below could not tell bold from
    // regular.
    ASSERT_NE(fett, normal) << "no bold face of Helvetica installed";
    EXPECT_NE(schriften.ausgabe.find(fett), std::string::npos) << schriften.ausgabe;
    EXPECT_NE(schriften.ausgabe.find(normal), std::string::npos) << schriften.ausgabe;

    // The title in bold at 11 points on the baseline 800; the first room line, regular at 9 points,
    // on 800 − 16 − 16 − 13.
    const auto woerter = pdfWoerter(pdf);
    // Returns the first match. "Wohnen" appears twice in the room line, as name and usage, but
    // both lie at the same height. If nothing matches, the failure is recorded and a blank entry
    // returned, so the comparison goes on without a crash.
    const auto finde = [&](const std::string& wort) {
        for (const auto& w : woerter)
            if (std::get<0>(w) == wort) return w;
        ADD_FAILURE() << wort << " not on page 1";
        return std::tuple<std::string, double, double>{};
    };
    for (const auto& [wort, istFett, groesse, grundlinie] :
         {std::tuple{"Musterhaus", true, 11.0, 800.0}, std::tuple{"Wohnen", false, 9.0, 755.0}}) {
        const auto soll = pdfWoerter(referenzZeile(wort, istFett, groesse, grundlinie));
        ASSERT_EQ(soll.size(), 1u);
        const auto ist = finde(wort);
        // Top and bottom of the word box depend on face, size and baseline together. Comparing
        // both with the reference word catches a change in any of them; the horizontal position is
        // not checked.
        EXPECT_NEAR(std::get<1>(ist), std::get<1>(soll[0]), 0.01) << wort;
        EXPECT_NEAR(std::get<2>(ist), std::get<2>(soll[0]), 0.01) << wort;
    }
}

TEST_F(DeutscheTexte, RaumbuchZeilenUndCSV) {
    auto d = musterhaus();
    d.raeume.bearbeiten(0).flaechenErmittlung = FlaechenErmittlung::woflv;
    d.raeume.bearbeiten(0).lichteHoehe = 2500;
    d.raeume.bearbeiten(0).gefaelle = CADGefaelle({1, 0}, 400);
    // A delimiter and a line break in one name, so that a row of the CSV spans two lines of text.
    d.raeume.bearbeiten(1).name = "Bad;\nWC";
    d.raeume.bearbeiten(1).lichteHoehe = 3000;
    const auto e = Raumbuch::eintraege(d);
    ASSERT_EQ(e.size(), 7u);
    EXPECT_DOUBLE_EQ(e[0].volumenQbm, 46.0); // 20 m² × (2500 − 400 / 2) mm
    EXPECT_DOUBLE_EQ(e[0].lichteHoeheM, 2.5);
    // Room 0 carries a text on the limits of its area method; room 1, still measured as licht,
    // carries none.
    EXPECT_FALSE(e[0].ermittlungGrenze.empty());
    EXPECT_TRUE(e[1].ermittlungGrenze.empty());
    EXPECT_EQ(e[5].geschoss, "DG");
    EXPECT_NEAR(e[5].flaecheWoflvQm, 15.0, 1e-6);

    const auto z = csvLesen(Raumbuch::csv(e, true));
    // A header and seven rooms; the room schedule has no sum rows.
    ASSERT_EQ(z.size(), 8u);
    ASSERT_EQ(z[0].size(), 16u);
    // The room number keeps its dot even with the decimal comma on, whereas the area CSV turns it
    // into "0,01".
    EXPECT_EQ(z[1][0], "0.01");
    EXPECT_EQ(z[1][3], "20,00");
    // Heights and volumes drop trailing zeros, giving "2,5", "46" and "3", while areas keep two
    // decimals.
    EXPECT_EQ(z[1][5], "2,5");
    EXPECT_EQ(z[1][6], "46");
    EXPECT_EQ(z[1][7], "woflv");
    EXPECT_EQ(z[1][13], "0");
    EXPECT_EQ(z[2][1], "Bad;\nWC");
    EXPECT_EQ(z[2][5], "3");
    EXPECT_EQ(Raumbuch::csv(e, false).find("2,5"), std::string::npos);
    // With no rooms only the header remains. It holds no number that the comma flag could change,
    // and it ends with a line break.
    EXPECT_EQ(Raumbuch::csv({}, false), Raumbuch::csv({}, true));
    const std::string leer = Raumbuch::csv({}, false);
    EXPECT_EQ(std::count(leer.begin(), leer.end(), '\n'), 1);
}

TEST_F(DeutscheTexte, RaumbuchZiehtTreppeNurMitTreppenlisteAb) {
    auto d = musterhaus();
    // The sample house has no stair list at all, so the floor area stays at the full 20 m².
    EXPECT_FALSE(d.treppen.has_value());
    EXPECT_DOUBLE_EQ(Raumbuch::eintraege(d)[0].flaecheQm, 20.0);
}

// A room above a stair: every column of its row and the area calculation count the floor less the
// well; the reports differ on living area only by the usage rule, which both state.
TEST_F(DeutscheTexte, EinRaumEineFlaeche) {
    auto d = musterhaus();
    const Geschoss eg = d.geschosse[0];
    const Geschoss dg = d.geschosse[1];
    // Both storeys start at the same level. Raising the attic by the ground floor's height puts it
    // where the flight arrives.
    d.geschosse.bearbeiten(1).hoehenlage = eg.geschosshoehe;
    // A flight 1000 wide from (500, 1500) along x, inside Wohnen below and Schlafen above.
    d.treppen = CADListe<CADTreppe>{CADTreppe{
        UUID::generate(), eg.id, d.ebenen[0].id, "T", {500, 1500}, 0, 1000, 16, std::nullopt, std::nullopt}};
    const Raum schlafen = d.raeume[5];
    ASSERT_EQ(schlafen.geschossId, dg.id);
    const double well = CADRaumFlaechen::treppenAbzugQuadratmeter(schlafen, d);
    // Without a real deduction the comparisons below would also hold for code that ignores the
    // stair.
    ASSERT_GT(well, 1);
    d.daecher.reset(); // full height: WoFlV area equals the clear area
    const auto e = Raumbuch::eintraege(d);
    const RaumbuchEintrag& r = e[5];
    EXPECT_NEAR(r.flaecheQm, 20 - well, 1e-9);
    EXPECT_NEAR(r.flaecheDin277Qm, r.flaecheQm, 1e-9);
    EXPECT_NEAR(r.flaecheWoflvQm, r.flaecheQm, 1e-9);
    EXPECT_NEAR(r.flaecheBgfQm, r.flaecheQm, 1e-9); // no bounding walls
    EXPECT_NEAR(r.volumenQbm, r.flaecheQm * 2.5, 1e-9);
    // The plain outline measures 2 × (5 + 4) = 18 m, so a larger value shows that the well's edges
    // are included.
    EXPECT_GT(r.umfangM, 18); // the well's edges inside the room
    // The room the stair starts from keeps its floor.
    EXPECT_NEAR(e[0].flaecheDin277Qm, 20, 1e-9);

    const auto b = F::bericht(d, 0.25);
    EXPECT_NEAR(b.raeume[5].flaecheQm, r.flaecheDin277Qm, 1e-9);
    EXPECT_NEAR(b.raeume[5].hoehenFlaecheQm, r.flaecheWoflvQm, 1e-9);
    // Wohnen, Bad, Diele and Schlafen count fully; the boiler room, the terrace (a quarter) and the
    // unrecognised room make the two reports differ, and the rule says why.
    const auto regel = b.wohnflaechenRegel();
    // One line states the usage rule and is followed by the notes, in room order; Raum 7 is
    // therefore last.
    ASSERT_EQ(regel.size(), 1u + b.hinweise().size());
    EXPECT_NE(regel[0].find("Wohnen, Sanitär oder Flur"), std::string::npos) << regel[0];
    EXPECT_NE(regel.back().find("Raum 7"), std::string::npos) << regel.back();
    // The three rooms left count fully as living area. With nothing to explain the rule is empty,
    // and the schedule's WoFlV column must add up to the building's living area, stair deduction
    // included.
    d.raeume = {d.raeume[0], d.raeume[1], d.raeume[5]};
    EXPECT_TRUE(F::bericht(d, 0.25).wohnflaechenRegel().empty());
    double summe = 0;
    for (const auto& z : Raumbuch::eintraege(d))
        summe += z.flaecheWoflvQm;
    EXPECT_NEAR(F::bericht(d, 0.25).gebaeude.wohnflaeche, summe, 1e-9);
}

} // namespace
} // namespace flaechenberechnung_tests

namespace kelvo::cad {
namespace {

TEST(RaumbuchEintrag, JSONMitVorgabenUndPflichtfeldern) {
    // A row is made whole: no field has a value of its own.
    static_assert(!std::is_default_constructible_v<RaumbuchEintrag>);
    const RaumbuchEintrag e("1", "", "", 0, 0, 0, 0, std::nullopt, FlaechenErmittlung::din277bgf, "", "", 0,
                            0, 0, "", 0, 3, "");
    const auto json = zuJSON(e);
    // An unset hint is left out of the object, not written as null, and reading the row back still
    // gives an equal one.
    EXPECT_EQ(json.asObject()->get("hinweis"), nullptr);
    EXPECT_EQ(ausJSON<RaumbuchEintrag>(json), e);

    // These keys may be absent: reading falls back to 0 and an empty text instead of throwing.
    auto o = *json.asObject();
    for (const char* k : {"flaecheBgfQm", "ermittlungGrenze", "fussbodenMm", "offeneAufgaben", "letztesFoto"})
        o.remove(k);
    const auto gelesen = ausJSON<RaumbuchEintrag>(json::JSONValue(o));
    EXPECT_EQ(gelesen.offeneAufgaben, 0);
    EXPECT_EQ(gelesen.letztesFoto, "");

    // The floor covering, by contrast, is required, and an unknown area method is refused instead
    // of replaced by a default.
    auto ohneBelag = *json.asObject();
    ohneBelag.remove("bodenbelag");
    EXPECT_THROW(ausJSON<RaumbuchEintrag>(json::JSONValue(ohneBelag)), CADJSONFehler);
    auto falscheArt = *json.asObject();
    falscheArt.set("ermittlung", "brutto");
    EXPECT_THROW(ausJSON<RaumbuchEintrag>(json::JSONValue(falscheArt)), CADJSONFehler);
}

} // namespace
} // namespace kelvo::cad

} // namespace kelvo::cad
