// Stored plans and sheet sets, the per-storey sheet series, PDF/SVG/PNG output judged by poppler,
// xmllint and the PNG's own size, and the plan PDF the store writes through the real renderer.
#include "KelvoCAD/plan/CADPlan.hpp"
#include "KelvoCAD/plan/CADPlanExport.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"

#include "KelvoCAD/tests/plan/PlanTestHilfen.hpp"
#include "KelvoCAD/tests/plan/PlanVorgaben.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <tuple>
#include <type_traits>

namespace kelvo::cad {
namespace {

using namespace testhilfen;

// Tests stored plans and sheet sets from their JSON form up to finished output. Small helpers
// build a plan, wrap plans as raw JSON entries in a document, and run pdfinfo on PDF bytes. The
// first group covers decoding, lookup and naming. The second covers the split into one sheet per
// storey and the choice of north angle, then writes PDF, SVG and PNG files to temporary paths and
// lets external tools or a PNG reader measure them. The last tests save whole documents through
// the store and replace a file on disk.
CADPlan plan(std::string name, Blattformat f, Ausrichtung a) {
    CADPlan p(UUID::generate(), std::move(name), vorgabeEinstellungen());
    p.einstellungen.blattformat = f;
    p.einstellungen.ausrichtung = a;
    return p;
}

// Stores the plans in the given order and leaves the active plan id unset, so tests of the
// fallback to the first plan can rely on both.
CADDocument mitPlaenen(const std::vector<CADPlan>& plaene) {
    CADDocument d = testhilfen::leeresDokument();
    for (const auto& p : plaene)
        d.plaene.push_back(CADRohElement{zuJSON(p)});
    return d;
}

// The page range makes pdfinfo print a numbered size line for each page instead of one size for
// the document. Pages after the ninth would not be listed.
std::string pdfinfo(const std::string& bytes) {
    const std::string pfad = temporaer("blatt.pdf");
    schreibeDatei(pfad, bytes);
    return fuehreAus("pdfinfo -f 1 -l 9 '" + pfad + "'").ausgabe;
}

// Neither type may be created without its values, so a plan or set with a missing id or settings
// cannot arise by accident. Adding a default constructor stops the build here.
static_assert(!std::is_default_constructible_v<CADPlan>);
static_assert(!std::is_default_constructible_v<CADBlattsatz>);

TEST(CADPlan, BeideSaetzeNehmenIhreWerteWieGegeben) {
    const UUID id = UUID::generate(), a = UUID::generate(), b = UUID::generate();
    auto e = vorgabeEinstellungen();
    e.massstab = Massstab::m1_200;
    const CADPlan p(id, "Dach", e);
    EXPECT_EQ(std::make_tuple(p.id, p.name, p.einstellungen), std::make_tuple(id, std::string("Dach"), e));
    // The list names b twice on purpose: the constructor must neither sort nor remove duplicates.
    const CADBlattsatz s(id, "Satz", {b, a, b});
    EXPECT_EQ(std::make_tuple(s.id, s.name, s.planIds),
              std::make_tuple(id, std::string("Satz"), std::vector<UUID>{b, a, b}));
}

TEST(CADPlan, DekodiertNachsichtigUndStrengBeiFalschemTyp) {
    const auto p = ausJSON<CADPlan>(json::JSONValue::parse(R"({"name":"Erdgeschoss"})"));
    EXPECT_EQ(p.name, "Erdgeschoss");
    // Every default setting, titled with the plan's name.
    auto vorgabe = vorgabeEinstellungen();
    // The JSON has no settings, so the title is taken from the plan's name; the plain defaults
    // alone would not compare equal.
    vorgabe.titel = "Erdgeschoss";
    EXPECT_EQ(p.einstellungen, vorgabe);
    // Without a stored id each decoding makes a fresh one, so two such plans never share an
    // identity.
    EXPECT_NE(p.id, ausJSON<CADPlan>(json::JSONValue::parse("{}")).id);

    // A null name counts like a missing one and gives an empty string, unlike the number further
    // down, which throws.
    const auto leer = ausJSON<CADBlattsatz>(json::JSONValue::parse(R"({"name":null})"));
    EXPECT_TRUE(leer.name.empty());
    EXPECT_TRUE(leer.planIds.empty());

    EXPECT_ANY_THROW(ausJSON<CADPlan>(json::JSONValue::parse(R"({"name":7})")));
    // One malformed id rejects the whole set; it is not skipped.
    EXPECT_ANY_THROW(ausJSON<CADBlattsatz>(json::JSONValue::parse(R"({"planIds":["kein-uuid"]})")));

    const auto rund = plan("A", Blattformat::a3, Ausrichtung::hoch);
    EXPECT_EQ(ausJSON<CADPlan>(zuJSON(rund)), rund);
}

TEST(CADPlan, AktiverPlanUndBlattsatzNachschlagen) {
    const auto a = plan("A", Blattformat::a4, Ausrichtung::quer);
    const auto b = plan("B", Blattformat::a3, Ausrichtung::quer);
    CADDocument d = mitPlaenen({a, b});
    EXPECT_FALSE(CADPlaene::aktiverPlan(testhilfen::leeresDokument()));
    // No active id is set yet, so the first plan in document order is used. An id that matches no
    // plan falls back the same way below.
    EXPECT_EQ(CADPlaene::aktiverPlan(d)->id, a.id);
    d.aktiverPlanId = b.id;
    EXPECT_EQ(CADPlaene::aktiverPlan(d)->id, b.id);
    d.aktiverPlanId = UUID::generate(); // a deleted plan
    EXPECT_EQ(CADPlaene::aktiverPlan(d)->id, a.id);

    // The set lists b, an unknown id, a and a. The unknown id is dropped, while order and the
    // repeated sheet survive, which leaves three pages.
    const CADBlattsatz satz{UUID::generate(), "Satz", {b.id, UUID::generate(), a.id, a.id}};
    d.blattsaetze.push_back(CADRohElement{zuJSON(satz)});
    const auto seiten = CADPlaene::plaeneFuer(d, *CADPlaene::blattsatz(d, satz.id));
    ASSERT_EQ(seiten.size(), 3u);
    EXPECT_EQ(seiten[0].id, b.id);
    EXPECT_EQ(seiten[1].id, a.id);
    EXPECT_EQ(seiten[2].id, a.id);
    // A plan's id is not a set's id, so the lookup finds nothing.
    EXPECT_FALSE(CADPlaene::blattsatz(d, a.id));
}

TEST(CADPlan, NeuerVorlagenPlanHeisstNachFormatUndAusrichtung) {
    Sprache de(ui::AppLanguage::de);
    // Sheet number 1 gets the bare format name, while number 3 gets the prefix with its number.
    // Without a given scale the plan uses 1:50.
    const auto erster = CADPlan::neuerVorlagenPlan(1, Blattformat::a3, Ausrichtung::hoch, std::nullopt,
                                                   nullptr, std::nullopt);
    EXPECT_EQ(erster.name, "A3 Hochformat");
    EXPECT_EQ(erster.einstellungen.titel, erster.name);
    EXPECT_EQ(erster.einstellungen.massstab, Massstab::m1_50);
    EXPECT_TRUE(erster.einstellungen.projekt.empty());
    EXPECT_FALSE(erster.einstellungen.stempelFarbeHex);
    const auto dritter = CADPlan::neuerVorlagenPlan(3, Blattformat::a3, Ausrichtung::hoch, Massstab::m1_200,
                                                    nullptr, std::nullopt);
    EXPECT_EQ(dritter.name, "Blatt 3 – A3 Hochformat");
    EXPECT_EQ(dritter.einstellungen.massstab, Massstab::m1_200);
}

TEST(CADPlanExport, GeschossBlaetterNachHoehenlageMitTitel) {
    CADDocument d = testhilfen::leeresDokument();
    const Geschoss og{UUID::generate(), "OG", 2800, 2600}, eg{UUID::generate(), "EG", 0, 2800};
    // The upper storey is stored first, so the expected order can come only from sorting by level,
    // 0 before 2800.
    d.geschosse = {og, eg};
    PlanEinstellungen e = testhilfen::vorgabeEinstellungen();
    e.titel = "Grundriss";
    auto blaetter = CADPlanExport::geschossBlaetter(d, e, std::nullopt);
    ASSERT_EQ(blaetter.size(), 2u);
    EXPECT_EQ(blaetter[0].titel, "Grundriss \u2013 EG");
    EXPECT_EQ(blaetter[0].geschossId, eg.id);
    EXPECT_EQ(blaetter[1].titel, "Grundriss \u2013 OG");
    // With an empty title the storey name stands alone, without the dash that otherwise joins the
    // two.
    e.titel.clear();
    blaetter = CADPlanExport::geschossBlaetter(d, e, std::nullopt);
    EXPECT_EQ(blaetter[0].titel, "EG");
    EXPECT_EQ(blaetter[1].titel, "OG");

    // Equal levels keep document order; a section sheet is split like any other.
    const Geschoss zweitesEg{UUID::generate(), "EG2", 0, 2800};
    // Both storeys lie at level 0, so the sort must be stable for the first entry to stay first.
    d.geschosse = {zweitesEg, eg};
    e.planArt = PlanInhaltArt::ansicht;
    blaetter = CADPlanExport::geschossBlaetter(d, e, std::nullopt);
    ASSERT_EQ(blaetter.size(), 2u);
    EXPECT_EQ(blaetter[0].geschossId, zweitesEg.id);

    // One storey, or a storey id that names none: one sheet, title and id as given.
    d.geschosse = {eg};
    e.titel = "T";
    blaetter = CADPlanExport::geschossBlaetter(d, e, std::nullopt);
    ASSERT_EQ(blaetter.size(), 1u);
    // The storey id stays empty: the single storey is not filled in, and its name is not added to
    // the title.
    EXPECT_FALSE(blaetter[0].geschossId);
    EXPECT_EQ(blaetter[0].titel, "T");
    const UUID fremd = UUID::generate();
    e.geschossId = fremd;
    blaetter = CADPlanExport::geschossBlaetter(d, e, std::nullopt);
    ASSERT_EQ(blaetter.size(), 1u);
    EXPECT_EQ(blaetter[0].geschossId, fremd);
    EXPECT_EQ(blaetter[0].titel, "T");
}

// The angle comes from the first source that applies: the given value, the stored plan of the same
// storey, the sheet's own setting, the document, then 0. In the stored plan and the setting 0
// means "not set". With 0 stored, 15 in the setting and 12 in the document the result is 15; with
// the setting at 0 too it is 12.
TEST(CADPlanExport, Nordwinkelregel) {
    const Geschoss eg{UUID::generate(), "EG", 0, 2800};
    const auto dokument = [&](double gespeichert, std::optional<double> dokWinkel, bool alsSchnitt = false) {
        auto p = plan("EG", Blattformat::a4, Ausrichtung::quer);
        // This id ties the stored plan to the storey asked for; the same plan with a section id no
        // longer supplies its angle.
        p.einstellungen.geschossId = eg.id;
        p.einstellungen.nordpfeilWinkelGrad = gespeichert;
        if (alsSchnitt) p.einstellungen.schnittId = UUID::generate();
        CADDocument d = mitPlaenen({p});
        d.geschosse = {eg};
        d.nordwinkelGrad = dokWinkel;
        return d;
    };
    struct Fall {
        double gespeichert;
        double einstellung;
        std::optional<double> dokument;
        // Optional, so that a given 0 stays distinct from no value: the first case expects 0
        // although 30 is stored.
        std::optional<double> gegeben;
        bool schnitt;
        double erwartet;
    };
    const Fall faelle[] = {
        {30, 0, std::nullopt, 0.0, false, 0}, // a given 0 wins
        {30, 15, 12.0, std::nullopt, false, 30},      {0, 15, 12.0, std::nullopt, false, 15},
        {0, 0, 12.0, std::nullopt, false, 12},        {0, 0, std::nullopt, std::nullopt, false, 0},
        {30, 0, std::nullopt, std::nullopt, true, 0}, // a section sheet is not the storey's entry
    };
    for (const auto& f : faelle) {
        PlanEinstellungen e = testhilfen::vorgabeEinstellungen();
        e.geschossId = eg.id;
        e.nordpfeilWinkelGrad = f.einstellung;
        const auto blaetter =
            CADPlanExport::geschossBlaetter(dokument(f.gespeichert, f.dokument, f.schnitt), e, f.gegeben);
        ASSERT_EQ(blaetter.size(), 1u);
        EXPECT_EQ(blaetter[0].nordpfeilWinkelGrad, f.erwartet) << f.gespeichert << " " << f.einstellung;
    }
}

TEST(CADPlanExport, PdfSeitenBehaltenIhreGroesse) {
    brauche("pdfinfo");
    const auto a3 = plan("A3", Blattformat::a3, Ausrichtung::quer);
    const auto a4 = plan("A4", Blattformat::a4, Ausrichtung::hoch);
    const CADDocument d = mitPlaenen({a3, a4});
    const auto info = pdfinfo(CADPlanExport::pdfBlattsatz(d, CADPlaene::alle(d)));
    // The runs of spaces follow pdfinfo's column layout and must match exactly. The sizes are
    // millimetres times 72 / 25.4, so 297 mm gives 841.89 points.
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    1 size:  1190.55 x 841.89 pts"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    2 size:  595.276 x 841.89 pts"), std::string::npos) << info;

    // The error's kind is checked too, hence try and catch instead of a plain throw check. The set
    // holds one unknown id, so its page list is empty. Without the explicit failure a call that
    // returns normally would pass unnoticed.
    try {
        CADPlanExport::pdfBlattsatz(
            d, CADPlaene::plaeneFuer(d, CADBlattsatz{UUID::generate(), "", {UUID::generate()}}));
        ADD_FAILURE() << "no pages must throw";
    } catch (const PlanAusgabeFehler& f) {
        EXPECT_EQ(f.kind, PlanAusgabeFehler::Kind::keineSeiten);
    }
}

TEST(CADPlanExport, PdfJeGeschossNenntDieGeschosse) {
    brauche("pdftotext");
    Sprache de(ui::AppLanguage::de);
    CADDocument d = testhilfen::leeresDokument();
    d.geschosse = {Geschoss{UUID::generate(), "Obergeschoss", 2800, 2600},
                   Geschoss{UUID::generate(), "Erdgeschoss", 0, 2800}};
    PlanEinstellungen e = testhilfen::vorgabeEinstellungen();
    e.einpassen = true;
    e.titel = "Haus";
    const std::string pfad = temporaer("geschosse.pdf");
    schreibeDatei(pfad, CADPlanExport::pdfJeGeschoss(d, e, std::nullopt));
    const auto text = fuehreAus("pdftotext '" + pfad + "' -").ausgabe;
    const auto eg = text.find("Haus \u2013 Erdgeschoss"), og = text.find("Haus \u2013 Obergeschoss");
    // Both positions must be found before they are compared: a missing upper storey would give
    // npos, the largest value, and the order check would still pass.
    ASSERT_NE(eg, std::string::npos) << text;
    ASSERT_NE(og, std::string::npos) << text;
    EXPECT_LT(eg, og);
}

// A long title on a portrait A4 sheet: each title-block text stays inside its own fifth of the band
// (pdftotext's word boxes), so no value runs into the next column.
TEST(CADPlanExport, StempeltexteBleibenInIhrerSpalte) {
    brauche("pdftotext");
    Sprache fr(ui::AppLanguage::fr);
    PlanEinstellungen e = testhilfen::vorgabeEinstellungen();
    e.blattformat = Blattformat::a4;
    e.ausrichtung = Ausrichtung::hoch;
    e.titel = "Feuille 2 – A4 paysage, Rez-de-chaussée.";
    ASSERT_EQ(e.titel.size(), 43u); // 40 characters; the dash and the two accents take more bytes
    e.projekt = "Maison de ville rue des Tanneurs";
    e.datum = "31.12.2026";
    e.zeichner = "Atelier Dubois-Lefèvre";
    const std::string pfad = temporaer("stempel.pdf");
    schreibeDatei(pfad, CADPlanExport::pdf(testhilfen::leeresDokument(), e));
    const auto lauf = fuehreAus("pdftotext -bbox '" + pfad + "' -");
    ASSERT_EQ(lauf.status, 0) << lauf.ausgabe;

    // A4 portrait: the frame 10 mm in, the band's top 25 mm above the bottom edge, five columns.
    const double hoehe = 841.8898, links = 28.3465, spalte = 538.5827 / 5, bandOben = hoehe - 70.8661;
    // The pattern contains a closing parenthesis followed by a quote, which would end a raw string
    // without the extra delimiter.
    const std::regex wort(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    int imBand = 0;
    for (auto it = std::sregex_iterator(lauf.ausgabe.begin(), lauf.ausgabe.end(), wort);
         it != std::sregex_iterator(); ++it) {
        const double x0 = std::stod((*it)[1]), y0 = std::stod((*it)[2]), x1 = std::stod((*it)[3]);
        if (y0 < bandOben) continue;
        ++imBand;
        // The column follows from where a word starts. At x0 = 200, (200 - 28.35) / 107.72 is
        // about 1.59, so it is column 1 and the word must end by about 243.78, plus half a point
        // of tolerance.
        const int i = static_cast<int>(std::floor((x0 - links) / spalte));
        EXPECT_LE(x1, links + (i + 1) * spalte + 0.5)
            << "\"" << (*it)[4] << "\" of column " << i << " ends at " << x1 << "\n"
            << lauf.ausgabe;
    }
    // Guards against an empty pass: if the pattern matched nothing or the band were misplaced, the
    // loop would have compared no word at all.
    EXPECT_GE(imBand, 5) << lauf.ausgabe;
}

TEST(CADPlanExport, SvgUndPngEinesLeerenBlatts) {
    brauche("xmllint");
    PlanEinstellungen e = testhilfen::vorgabeEinstellungen();
    e.blattformat = Blattformat::a4;
    e.ausrichtung = Ausrichtung::hoch;
    const std::string svg = temporaer("leer.svg");
    schreibeDatei(svg, CADPlanExport::svg(testhilfen::leeresDokument(), e));
    EXPECT_EQ(fuehreAus("xmllint --noout '" + svg + "'").status, 0);
    EXPECT_NE(liesDatei(svg).find(R"(width="595.28pt" height="841.89pt")"), std::string::npos);

    const std::string png = temporaer("leer.png");
    schreibeDatei(png, CADPlanExport::png(testhilfen::leeresDokument(), e, 150));
    const Bild b = liesPng(png);
    // At 150 dpi, 210 mm is 1240.16 pixels and 297 mm is 1753.94, so the size is rounded to the
    // nearest pixel; cutting off would give 1753.
    EXPECT_EQ(b.breite, 1240);
    EXPECT_EQ(b.hoehe, 1754);
    EXPECT_TRUE(b.weiss(5, 5));
    EXPECT_TRUE(b.weiss(620, 600));
    // NaN compares false with everything, so a check written as dpi <= 0 would let it through. It
    // has to be refused like 0 and negative values.
    for (const double dpi : {0.0, -1.0, std::nan("")})
        EXPECT_THROW(CADPlanExport::png(testhilfen::leeresDokument(), e, dpi), PlanAusgabeFehler) << dpi;
}

TEST(CADPlanExport, SpeichernSchreibtDenPlanDesAktivenBlatts) {
    brauche("pdfinfo");
    brauche("unzip");
    auto a3 = plan("A3", Blattformat::a3, Ausrichtung::hoch);
    // The active sheet is second and differs from the first in format and direction, so the page
    // size shows which of them was written.
    CADDocument d = mitPlaenen({plan("A4", Blattformat::a4, Ausrichtung::quer), a3});
    d.aktiverPlanId = a3.id;
    const std::string pfad = temporaer("gesichert.qvcad");
    const std::string ordner = temporaer("entpackt");
    const std::string pdf = ordner + "/assets/plan.pdf";
    // Passed to the store by address, so it has to outlive both save calls.
    const CADPlanExportRenderer renderer;
    const auto seitenGroesse = [&] {
        // Clearing the folder keeps the second check from reading the PDF that the first one
        // unpacked.
        std::filesystem::remove_all(ordner);
        EXPECT_EQ(fuehreAus("unzip -o '" + pfad + "' assets/plan.pdf -d '" + ordner + "'").status, 0);
        return fuehreAus("pdfinfo '" + pdf + "'").ausgabe;
    };
    CADDocumentStore::save(d, pfad, nullptr, "1.0", {}, &renderer);
    auto info = seitenGroesse();
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    EXPECT_NE(info.find("841.89 x 1190.55 pts"), std::string::npos) << info;

    // A document without plans gets the default sheet, A4 across.
    CADDocumentStore::save(testhilfen::leeresDokument(), pfad, nullptr, "1.0", {}, &renderer);
    info = seitenGroesse();
    EXPECT_NE(info.find("841.89 x 595.276 pts"), std::string::npos) << info;
}

TEST(CADPlanExport, SchreibenErsetztDieDateiGanz) {
    const std::string pfad = temporaer("ziel.pdf");
    schreibeDatei(pfad, "alt");
    CADPlanExport::schreibe(pfad, "neu");
    EXPECT_EQ(liesDatei(pfad), "neu");
    // The target's parent path runs through a regular file, so it cannot exist as a folder and the
    // write must throw. The file already there keeps its content.
    EXPECT_ANY_THROW(CADPlanExport::schreibe(std::filesystem::path(pfad) / "kein-ordner" / "x.pdf", "neu"));
    EXPECT_EQ(liesDatei(pfad), "neu");
}

} // namespace
} // namespace kelvo::cad
