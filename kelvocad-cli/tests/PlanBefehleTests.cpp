// plan-exportieren through the real program, judged by poppler; and the plan PDF every save writes.
#include "KelvoCAD/model/Bemassung.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "kelvocad-cli/RunnerPlan.hpp"
#include "kelvocad-cli/tests/CLIHilfen.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

namespace kelvo::cli::test {

namespace plan_befehle_tests {
namespace {

// A tool's standard output; the tools come from scripts/install-deps, so a missing one fails.
std::string werkzeug(const std::string& befehl, const TempOrdner& tmp) {
    // Each call overwrites the same file, so the output survives only in the returned string.
    // Error output is merged in, which lets a tool's own complaint show up in the failure text of
    // the caller.
    const std::string aus = tmp / "werkzeug.txt";
    EXPECT_EQ(std::system((befehl + " > '" + aus + "' 2>&1").c_str()), 0) << befehl;
    return dateiInhalt(aus);
}

// Two storeys, OG listed first, with an 8 m wall on EG.
std::string haus(const TempOrdner& tmp) {
    // Only OG is created here; EG is already there after `neu`, since the wall command can name it
    // straight away. EXPECT is used because GoogleTest's ASSERT macros return void and do not
    // compile in a function that returns a string.
    const std::string pfad = tmp / "haus.qvcad";
    EXPECT_TRUE(starte({"neu", "--titel", "Haus", "--ziel", pfad}).ok());
    EXPECT_TRUE(starte({"geschoss-anlegen", pfad, "--name", "OG", "--hoehenlage", "2800"}).ok());
    EXPECT_TRUE(starte({"wand-anlegen", pfad, "--von", "0,0", "--bis", "8000,0", "--geschoss", "EG"}).ok());
    return pfad;
}

// GoogleTest builds a new fixture for each test, so no test sees another's files. The language is
// pinned to German because most tests compare messages word for word.
class PlanBefehle : public ::testing::Test {
protected:
    void SetUp() override { setenv("KELVOCAD_LANG", "de", 1); }
    void TearDown() override { unsetenv("KELVOCAD_LANG"); }
    TempOrdner tmp;
};

TEST_F(PlanBefehle, AblehnungenSchreibenNichts) {
    const std::string pfad = haus(tmp);
    const std::string ziel = tmp / "plan.pdf";
    struct Fall {
        std::vector<std::string> argumente;
        std::string meldung;
    };
    // Messages must match exactly, including the rejected value as it was typed. The two dates
    // cover separate stages: 2025-1-01 fails on its form, while 2025-01-01 is well formed but no
    // progress state exists for that day. The scale is given as the bare number, so 1:50 is
    // refused although 50 is allowed.
    const Fall faelle[] = {
        {{"plan-exportieren"}, "Dokumentpfad fehlt: plan-exportieren <pfad.qvcad> --ziel <pfad.pdf>"},
        {{"plan-exportieren", pfad}, "--ziel <pfad.pdf> fehlt"},
        {{"plan-exportieren", pfad, "--ziel", ziel, "--massstab", "75"},
         "--massstab muss 20, 50, 100 oder 200 sein, war '75'"},
        {{"plan-exportieren", pfad, "--ziel", ziel, "--massstab", "1:50"},
         "--massstab muss 20, 50, 100 oder 200 sein, war '1:50'"},
        {{"plan-exportieren", pfad, "--ziel", ziel, "--format", "A5"},
         "--format muss a4, a3, a2 oder a1 sein, war 'A5'"},
        {{"plan-exportieren", pfad, "--ziel", ziel, "--stand", "2025-1-01"},
         "--stand muss yyyy-MM-dd sein, war '2025-1-01'"},
        {{"plan-exportieren", pfad, "--ziel", ziel, "--stand", "2025-01-01"},
         "Kein Fortschritts-Stand am 2025-01-01 — `fortschritt-liste <pfad>` nennt die Daten"},
        {{"plan-exportieren", pfad, "--ziel", ziel, "--nordwinkel", "Nord"},
         "--nordwinkel ist keine Zahl: 'Nord' (Grad, 0 = Norden oben, im Uhrzeigersinn)"},
    };
    for (const auto& f : faelle) {
        const Lauf l = starte(f.argumente);
        EXPECT_EQ(l.status, 1) << f.meldung;
        EXPECT_EQ(l.meldung(), f.meldung);
    }
    // One check after the loop covers all cases: those that name a target share this path and
    // nothing deletes it in between.
    EXPECT_FALSE(std::filesystem::exists(ziel));
}

TEST_F(PlanBefehle, EinBlattJeGeschossNachHoehenlage) {
    const std::string pfad = haus(tmp);
    const std::string ziel = tmp / "plan.pdf";
    const Lauf l = starte({"plan-exportieren", pfad, "--ziel", ziel});
    ASSERT_TRUE(l.ok()) << l.ausgabe << l.fehler;
    EXPECT_EQ(l.meldung(), "Plan exportiert (A4 quer, Einpassen, 2 Blatt)");
    // With -f and -l pdfinfo prints a size line for each page instead of a single one. A4
    // landscape is 297 x 210 mm, and 297 / 25.4 * 72 gives 841.89 points.
    const std::string info = werkzeug("pdfinfo -f 1 -l 2 '" + ziel + "'", tmp);
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    1 size:  841.89 x 595.276 pts"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    2 size:  841.89 x 595.276 pts"), std::string::npos) << info;
    const std::string text = werkzeug("pdftotext '" + ziel + "' -", tmp);
    // pdftotext emits pages in order, so the position of the titles shows the order of the sheets.
    // OG comes first in the document, so an export in document order would fail the comparison
    // below.
    const auto eg = text.find("Plan: Haus – EG"), og = text.find("Plan: Haus – OG");
    // Both titles must be found before comparing: npos is the largest value, so a missing OG would
    // otherwise pass as coming after EG.
    ASSERT_NE(eg, std::string::npos) << text;
    ASSERT_NE(og, std::string::npos) << text;
    EXPECT_LT(eg, og);

    const Lauf einzeln = starte({"plan-exportieren", pfad, "--ziel", ziel, "--geschoss", "OG"});
    ASSERT_TRUE(einzeln.ok()) << einzeln.ausgabe;
    EXPECT_EQ(einzeln.meldung(), "Plan exportiert (A4 quer, Einpassen, 1 Blatt)");
}

TEST_F(PlanBefehle, FesterMassstabSuchtDasKleinsteFormat) {
    const std::string pfad = haus(tmp);
    const std::string ziel = tmp / "plan.pdf";
    // At 1:20 the 8000 mm wall is 400 mm long on paper: too wide for A4 landscape at 297 mm, but
    // within A3 at 420 mm.
    const Lauf l = starte({"plan-exportieren", pfad, "--ziel", ziel, "--massstab", "20"});
    ASSERT_TRUE(l.ok()) << l.ausgabe;
    EXPECT_EQ(l.meldung(), "Plan exportiert (A3 quer, 1:20, 2 Blatt) — A4 war für diesen Maßstab zu klein");
    EXPECT_NE(werkzeug("pdfinfo '" + ziel + "'", tmp).find("1190.55 x 841.89 pts"), std::string::npos);

    // A target of its own, because the successful A3 export has already left a file at the first
    // path. Naming the format turns off the step up to a larger sheet.
    const std::string zuKlein = tmp / "a4.pdf";
    const Lauf a4 =
        starte({"plan-exportieren", pfad, "--ziel", zuKlein, "--massstab", "20", "--format", "a4"});
    EXPECT_EQ(a4.status, 1);
    EXPECT_NE(a4.meldung().find("gewähltes Format A4 zu klein, es wurde nichts geschrieben."),
              std::string::npos)
        << a4.meldung();
    const auto* abschnitt = a4.antwort->asObject()->get("abschnitt");
    ASSERT_TRUE(abschnitt);
    // Compares the serialized text, so key order and the last digits of the doubles count too;
    // reordering the arithmetic behind linksMm or rechtsMm can break this. The 400 mm wall less
    // 61.5 mm on both sides leaves 277 mm, 20 mm less than the width of A4 landscape.
    EXPECT_EQ(
        abschnitt->serialized(),
        R"({"betroffen":["Wand 8000"],"blattVorschlag":"a3","istAbgeschnitten":true,)"
        R"("linksMm":61.500000000000014,"massstabAnzeige":"1:20","obenMm":0,"rechtsMm":61.50000000000001,)"
        R"("untenMm":0})");
    EXPECT_FALSE(std::filesystem::exists(zuKlein));
}

// The runner's context prefixes refusals only; the too-small-sheet answer is a finding and goes without.
TEST_F(PlanBefehle, ZuKleinesFormatOhneFehlerKontext) {
    const std::string pfad = haus(tmp);
    const std::string ziel = tmp / "plan.pdf";
    // Calls planExportieren directly instead of going through starte, because the context has to
    // be set on the Runner itself.
    Runner zuKlein({"plan-exportieren", pfad, "--ziel", ziel, "--massstab", "20", "--format", "a4"},
                   Anschluesse{});
    zuKlein.fehlerKontext = "Zeile 2: ";
    // The finding comes back as an ordinary return value with ok false, whereas the refusal
    // further down arrives as a thrown AntwortErgeht.
    const Antwort a = planExportieren(zuKlein);
    EXPECT_FALSE(a.ok);
    ASSERT_TRUE(a.meldung);
    EXPECT_FALSE(a.meldung->starts_with("Zeile 2: ")) << *a.meldung;
    EXPECT_TRUE(a.meldung->ends_with(" — gewähltes Format A4 zu klein, es wurde nichts geschrieben."));

    Runner falsch({"plan-exportieren", pfad, "--ziel", ziel, "--format", "b4"}, Anschluesse{});
    falsch.fehlerKontext = "Zeile 2: ";
    try {
        planExportieren(falsch);
        // Reached only if nothing was thrown; without it a silently accepted b4 would pass the
        // test.
        ADD_FAILURE() << "keine Ablehnung";
    } catch (const AntwortErgeht& ende) {
        EXPECT_EQ(ende.antwort.meldung, "Zeile 2: --format muss a4, a3, a2 oder a1 sein, war 'b4'");
    }
    EXPECT_FALSE(std::filesystem::exists(ziel));
}

// A 10 × 12 m house whose dimensions above it pass the top of an A3 sheet at 1:50: the export names the
// overhang instead of writing a clipped page.
TEST_F(PlanBefehle, BemassungUeberDemBlattrandWirdGemeldet) {
    const std::string pfad = tmp / "haus12.qvcad";
    ASSERT_TRUE(starte({"neu", "--titel", "Haus", "--ziel", pfad}).ok());
    for (const auto& [von, bis] : {std::pair{"0,0", "10000,0"},
                                   {"10000,0", "10000,12000"},
                                   {"10000,12000", "0,12000"},
                                   {"0,12000", "0,0"}})
        ASSERT_TRUE(starte({"wand-anlegen", pfad, "--von", von, "--bis", bis}).ok());
    const std::string ziel = tmp / "a3.pdf";
    // Control run: without dimensions the house fits, its 12000 mm being 240 mm at 1:50 against
    // the 297 mm height of A3. The later refusal can therefore only come from the dimensions.
    ASSERT_TRUE(
        starte({"plan-exportieren", pfad, "--ziel", ziel, "--massstab", "50", "--format", "a3"}).ok());
    // Must go before the second export, or the final check that no file exists would find this
    // one.
    std::filesystem::remove(ziel);

    // The commands make no dimensions: the chain and the overall dimension go in through the store.
    auto d = cad::CADDocumentStore::load(pfad);
    const UUID ebene = d.ebenen[0].id;
    // The points lie on the upper wall at y = 12000. Three of them make two spans, 4000 and 6000;
    // the linear dimension below covers the full 10000.
    d.bemassungen.push_back(cad::Bemassung(UUID::generate(), ebene, cad::BemassungsArt::kette,
                                           {{0, 12000}, {4000, 12000}, {10000, 12000}}, 600,
                                           cad::CADVorlagenWerte::Bemassungsstil::modern, std::nullopt,
                                           std::nullopt, std::nullopt, std::nullopt));
    d.bemassungen.push_back(cad::Bemassung(UUID::generate(), ebene, cad::BemassungsArt::linear,
                                           {{0, 12000}, {10000, 12000}}, 1200,
                                           cad::CADVorlagenWerte::Bemassungsstil::modern, std::nullopt,
                                           std::nullopt, std::nullopt, std::nullopt));
    // The next command reads the document from disk, so the dimensions count only once they are
    // saved.
    cad::CADDocumentStore::save(d, pfad, nullptr, cad::CADVersion::current);

    const Lauf l = starte({"plan-exportieren", pfad, "--ziel", ziel, "--massstab", "50", "--format", "a3"});
    EXPECT_EQ(l.status, 1) << l.ausgabe;
    EXPECT_NE(l.meldung().find("oben"), std::string::npos) << l.meldung();
    EXPECT_NE(l.meldung().find("Bemaßung"), std::string::npos) << l.meldung();
    ASSERT_TRUE(l.antwort && l.antwort->asObject());
    const auto* abschnitt = l.antwort->asObject()->get("abschnitt");
    ASSERT_TRUE(abschnitt && abschnitt->asObject()) << l.ausgabe;
    // Only a lower bound, and value_or(0) makes a missing number fail it. The zero for untenMm
    // shows that the overhang is reported for the top alone.
    EXPECT_GT(abschnitt->asObject()->get("obenMm")->doubleValue().value_or(0), 13) << abschnitt->serialized();
    EXPECT_EQ(abschnitt->asObject()->get("untenMm")->doubleValue(), 0);
    EXPECT_FALSE(std::filesystem::exists(ziel));

    // Without a format the export takes the next one that holds it all.
    const Lauf frei = starte({"plan-exportieren", pfad, "--ziel", ziel, "--massstab", "50"});
    ASSERT_TRUE(frei.ok()) << frei.ausgabe;
    // rfind with position 0 tests for a prefix, leaving room for a note after the sheet count such
    // as the one about a format that was too small.
    EXPECT_EQ(frei.meldung().rfind("Plan exportiert (A2 quer, 1:50, 1 Blatt)", 0), 0u) << frei.meldung();
}

TEST_F(PlanBefehle, JedesSichernSchreibtDenPlan) {
    const std::string pfad = haus(tmp);
    // No export is run here: the plan comes from the saves made by the commands in haus. The -o
    // keeps unzip from asking before it overwrites, and a missing entry gives a non-zero exit that
    // fails in werkzeug.
    werkzeug("unzip -o '" + pfad + "' assets/plan.pdf -d '" + (tmp / "entpackt") + "'", tmp);
    const std::string info = werkzeug("pdfinfo '" + (tmp / "entpackt/assets/plan.pdf") + "'", tmp);
    // One page although the house has two storeys, unlike plan-exportieren, which gives each
    // storey a sheet.
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    EXPECT_NE(info.find("841.89 x 595.276 pts"), std::string::npos) << info;
}

// The title block's language: KELVOCAD_LANG only when it is a language's own word (any case), else
// the first supported language the user prefers (LANGUAGE, then the messages locale), else English.
TEST_F(PlanBefehle, TitelblattSpracheAusUmgebung) {
    const std::string pfad = haus(tmp);
    struct Fall {
        const char* kelvo;
        const char* language;
        const char* lcAll;
        const char* lang;
        std::string erwartet;
    };
    // A nullptr means the variable is not set. In the first row de_DE is not a language's own
    // word, so LANG decides and the result is English, not German. In the fourth, pt_BR is passed
    // over as unsupported and de_AT gives German ahead of the Dutch LANG.
    const Fall faelle[] = {
        {"de_DE", nullptr, nullptr, "en_US.UTF-8", "Scale: fitted"},
        {"nl-NL", nullptr, nullptr, "en_US.UTF-8", "Scale: fitted"},
        {"NL", nullptr, nullptr, "de_DE.UTF-8", "Schaal: passend"},
        {"system", "pt_BR:de_AT", nullptr, "nl_NL.UTF-8", "Maßstab: eingepasst"},
        {nullptr, nullptr, "nl_BE.UTF-8@euro", "de_DE.UTF-8", "Schaal: passend"},
        {nullptr, nullptr, nullptr, "C.UTF-8", "Scale: fitted"},
    };
    for (const auto& f : faelle) {
        // These live for one pass of the loop, so each case starts from its own values.
        // LC_MESSAGES is cleared because it ranks above LANG and a value from the outer
        // environment would decide the result.
        const Umgebungswert kelvo("KELVOCAD_LANG", f.kelvo), language("LANGUAGE", f.language),
            lcAll("LC_ALL", f.lcAll), lcMessages("LC_MESSAGES", nullptr), lang("LANG", f.lang);
        const std::string ziel = tmp / "sprache.pdf";
        const Lauf l = starte({"plan-exportieren", pfad, "--ziel", ziel, "--geschoss", "EG"});
        // Stops at a failed export, since the file from the previous pass is still at this path
        // and would be read in its place.
        ASSERT_TRUE(l.ok()) << l.ausgabe;
        const std::string text = werkzeug("pdftotext '" + ziel + "' -", tmp);
        EXPECT_NE(text.find(f.erwartet), std::string::npos)
            << (f.kelvo ? f.kelvo : "-") << " / " << (f.lang ? f.lang : "-") << "\n"
            << text;
    }
}

} // namespace
} // namespace plan_befehle_tests

} // namespace kelvo::cli::test
