// The batch command against the real program: references, line numbers, all or nothing.
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "kelvocad-cli/tests/CLIHilfen.hpp"

#include <gtest/gtest.h>

namespace kelvo::cli::test {
namespace {

using json::JSONValue;

// Each test gets its own temporary folder with a freshly created document, writes batch text to
// one input file and runs the real program on both. A test then compares the JSON answer with
// expected messages and, where something was saved, reloads the document from disk. Accepted
// batches go through lauf directly. Refused ones go through abgelehnt, which wraps lauf and also
// compares the document's bytes before and after the run.
class StapelLauf : public ::testing::Test {
protected:
    // Must stay declared before doc and eingabe: members are initialised in declaration order and
    // both paths are built from it.
    TempOrdner ordner;
    std::string doc = ordner / "haus.qvcad";
    std::string eingabe = ordner / "stapel.jsonl";

    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test reports follow-up
        // errors about a document that does not exist.
        const Lauf n = starte({"neu", "--ziel", doc});
        ASSERT_EQ(n.status, 0) << n.ausgabe << n.fehler;
    }
    // The document is not reset between calls. A second batch in the same test works on what the
    // first one saved, unless the test creates the document anew.
    Lauf lauf(const std::string& zeilen) {
        schreibeDatei(eingabe, zeilen);
        return starte({"stapel", doc, "--eingabe", eingabe});
    }
    // Runs a batch that must be refused and must leave the document's bytes as they were.
    Lauf abgelehnt(const std::string& zeilen) {
        // Has to be read before the run. Comparing the whole file also catches a save that leaves
        // the content equal but writes different bytes.
        const std::string vorher = dateiInhalt(doc);
        Lauf l = lauf(zeilen);
        EXPECT_EQ(l.status, 1) << l.ausgabe;
        EXPECT_FALSE(l.ok());
        // Pins the shape of a refusal. Results of lines that ran before the faulty one would add a
        // field and fail here.
        EXPECT_EQ(l.antwort->asObject()->count(), 3u) << l.ausgabe;
        EXPECT_EQ(dateiInhalt(doc), vorher);
        return l;
    }
};

// Carries no newline, so callers append one. The axis runs from 0 to 4000 along x, which the case
// with --abstand 4001 relies on to land just behind the wall's end.
const std::string wandW1 =
    R"({"befehl":"wand-anlegen","von":[0,0],"bis":[4000,0],"geschoss":"EG","ref":"w1"})";

TEST_F(StapelLauf, LaeuftZeileFuerZeileUndSichertEinmal) {
    // Mixes the accepted spellings: a comment, an empty line, leading blanks, points as an array
    // or as text, a height written 2500.0. The four walls close a 4000 by 4000 ring around
    // (2000,2000), which the room line needs in order to find its outline. The walls therefore
    // have to come before it.
    const std::string text =
        "# Erdgeschoss\n" + wandW1 + "\n\n" +
        R"(  {"befehl":"wand-anlegen","von":[4000,0],"bis":[4000,4000],"hoehe":2500.0})" + "\n" +
        R"({"befehl":"wand-anlegen","von":[4000,4000],"bis":[0,4000],"ref":"w3"})" + "\n" +
        R"({"befehl":"wand-anlegen","von":"0,4000","bis":[0,0],"dicke":240})" + "\n" +
        R"({"befehl":"raum-anlegen","aus_waenden":true,"bei":[2000,2000],"licht":false,"ref":"r"})" + "\n" +
        R"({"befehl":"geschoss-anlegen","name":"OG","hoehenlage":2800})" + "\n";
    const Lauf l = lauf(text);
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_EQ(l.befehl(), "stapel");
    EXPECT_EQ(l.meldung(), "6 Befehl(e) ausgeführt, einmal gesichert");
    const auto& o = *l.antwort->asObject();
    EXPECT_EQ(*o.get("dokument")->asString(), doc);
    const auto& zeilen = *o.get("ergebnisse")->asArray();
    // Fatal, because the loop and the lookups below index up to entry 5.
    ASSERT_EQ(zeilen.size(), 6u);
    const int64_t nummern[] = {2, 4, 5, 6, 7, 8};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(zeilen[i].asObject()->get("zeile")->intValue(), nummern[i]);
    EXPECT_EQ(*zeilen[0].asObject()->get("ref")->asString(), "w1");
    // The second wall line names no ref, so its result must leave the field out instead of
    // carrying an empty one.
    EXPECT_EQ(zeilen[1].asObject()->get("ref"), nullptr);
    EXPECT_EQ(*zeilen[1].asObject()->get("meldung")->asString(),
              "Wand angelegt (4000 mm Achse, Höhe 2500 mm aus Option --hoehe)");
    // Walls reach half their thickness into the room: 4000 - 100 - 120 = 3780 in x, where the 240
    // wall stands, and 4000 - 100 - 100 = 3800 in y. That gives 14.364 m², shown as 14.36.
    EXPECT_EQ(*zeilen[4].asObject()->get("meldung")->asString(),
              "Raum angelegt (14.36 m²)"); // 3780 × 3800: one wall is 240 thick
    EXPECT_EQ(o.get("zaehlung")->asObject()->get("waende")->intValue(), 4);
    // The storey EG of the new document plus OG from the last line.
    EXPECT_EQ(o.get("zaehlung")->asObject()->get("geschosse")->intValue(), 2);

    // Loads from disk, since the answer alone does not show that the changes were saved.
    const auto d = cad::CADDocumentStore::load(doc);
    EXPECT_EQ(d.waende.size(), 4u);
    EXPECT_EQ(d.waende[0].id.uuidString(), *zeilen[0].asObject()->get("id")->asString());
    ASSERT_EQ(d.raeume.size(), 1u);
    // The room remembers each of the walls its outline was taken from.
    EXPECT_EQ(d.raeume[0].quellWandIds.size(), 4u);
}

TEST_F(StapelLauf, ZeilenendenMitWagenruecklaufGebenDieselbeAntwort) {
    const std::string lf = "# a\n" + wandW1 + "\n" + R"({"befehl":"geschoss-anlegen","name":"OG"})" + "\n";
    std::string crlf;
    // Turns every line feed into a carriage return plus line feed and keeps all other characters,
    // so the two inputs differ in nothing but their line ends.
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const Lauf a = lauf(lf);
    // Starts over at the same path. Without this the second batch would run on a document that
    // already holds the wall and the storey of the first.
    ASSERT_EQ(starte({"neu", "--ziel", doc}).status, 0);
    const Lauf b = lauf(crlf);
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(b.status, 0) << b.ausgabe;
    // Reduces an answer to line number and message, so the comparison does not depend on both runs
    // handing out equal ids.
    auto ohneIds = [](const Lauf& l) {
        std::vector<std::pair<int64_t, std::string>> z;
        for (const auto& e : *l.antwort->asObject()->get("ergebnisse")->asArray())
            z.emplace_back(*e.asObject()->get("zeile")->intValue(),
                           *e.asObject()->get("meldung")->asString());
        return z;
    };
    EXPECT_EQ(ohneIds(a), ohneIds(b));
    EXPECT_EQ(a.meldung(), b.meldung());
}

TEST_F(StapelLauf, LeereEingabeSichertTrotzdem) {
    // An empty line, a comment and a line of blanks hold no command. The run still counts as a
    // success with 0 commands.
    const Lauf l = lauf("\n# nur Kommentar\n   \n");
    ASSERT_EQ(l.status, 0);
    EXPECT_EQ(l.meldung(), "0 Befehl(e) ausgeführt, einmal gesichert");
    EXPECT_EQ(l.antwort->asObject()->get("ergebnisse")->asArray()->size(), 0u);
    // Looks at the raw text, because the parsed array would be equally empty if the brackets were
    // printed differently.
    EXPECT_NE(l.ausgabe.find("\"ergebnisse\": []"), std::string::npos);
}

TEST_F(StapelLauf, ErsteFehlerhafteZeileBrichtAllesAb) {
    // befehl is the command the answer must name. It is "stapel" while the fault lies in reading
    // the line, its command word or its ref, and the line's own command once a field's value or a
    // reference is at fault.
    struct Fall {
        std::string text;
        std::string befehl;
        std::string meldung;
    };
    const std::string nichtErlaubt =
        " im Stapel nicht erlaubt (geschoss-anlegen · geschoss-aendern · wand-anlegen · "
        "oeffnung-anlegen · raum-anlegen · symbol-anlegen)";
    const std::vector<Fall> faelle{
        {"# 1\n# 2\n[1,2]\n", "stapel", "Zeile 3: kein JSON-Objekt"},
        {wandW1 + "\n42\n", "stapel", "Zeile 2: kein JSON-Objekt"},
        {"\"text\"\n", "stapel", "Zeile 1: kein JSON-Objekt"},
        {"{\"befehl\":\"wand-anlegen\"\n", "stapel", "Zeile 1: kein JSON-Objekt"},
        {"{\"befehl\":5}\n", "stapel", "Zeile 1: Feld \"befehl\" ist kein Text (ein Befehlswort in \"…\")"},
        {"{\"befehl\":\"wand-anlegen\",\"von\":[0,0],\"bis\":[1000,0],\"von\":[5,5]}\n", "stapel",
         "Zeile 1: Feld \"von\" steht doppelt in der Zeile"},
        {"{\"befehl\":\"geschoss-anlegen\",\"name\":\"OG\\u0000x\"}\n", "geschoss-anlegen",
         "Zeile 1: --name enthält ein Steuerzeichen (U+0000); Namen und Werte sind druckbarer Text"},
        {"{\"befehl\":\"geschoss-anlegen\",\"name\":\"O\\u0007G\\u001b[31m\"}\n", "geschoss-anlegen",
         "Zeile 1: --name enthält ein Steuerzeichen (U+0007); Namen und Werte sind druckbarer Text"},
        {"{\"befehl\":\"raum-anlegen\",\"umriss\":[[0,0],[9,0],[9,9]],\"licht\":true,\"wanddicke\":100}\n",
         "raum-anlegen",
         "Zeile 1: --licht und --wanddicke schließen sich aus (--licht nimmt den Umriss als lichtes Maß, "
         "--wanddicke rückt ihn von den Wandachsen ein)"},
        {"{\"von\":[0,0]}\n", "stapel", "Zeile 1: Feld \"befehl\" fehlt"},
        {wandW1 + "\n{\"befehl\":\"dach-anlegen\",\"von\":[0,0],\"bis\":[1,1]}\n", "stapel",
         "Zeile 2: Befehl 'dach-anlegen'" + nichtErlaubt},
        {"{\"befehl\":\"dokument-aendern\",\"titel\":\"x\"}\n", "stapel",
         "Zeile 1: Befehl 'dokument-aendern'" + nichtErlaubt},
        {"{\"befehl\":\"neu\",\"ziel\":\"x.qvcad\"}\n", "stapel", "Zeile 1: Befehl 'neu'" + nichtErlaubt},
        {wandW1 + "\n" + wandW1 + "\n", "stapel", "Zeile 2: ref 'w1' doppelt vergeben"},
        {"\n\n{\"befehl\":\"oeffnung-anlegen\",\"wand\":\"@w9\",\"abstand\":1000,\"breite\":900}\n",
         "oeffnung-anlegen", "Zeile 3: Rückverweis '@w9' unbekannt (ref muss vorher stehen)"},
        {"{\"befehl\":\"wand-anlegen\",\"von\":[0,0],\"bis\":\"@w1\"}\n" + wandW1 + "\n", "wand-anlegen",
         "Zeile 1: Rückverweis '@w1' unbekannt (ref muss vorher stehen)"},
        {wandW1 + "\n{\"befehl\":\"raum-anlegen\",\"name\":null,\"umriss\":[[0,0],[1,0],[1,1]]}\n",
         "raum-anlegen", "Zeile 2: Feld \"name\" hat keinen lesbaren Wert"},
        {wandW1 + "\n{\"befehl\":\"wand-anlegen\",\"von\":[0,0],\"bis\":[0,0]}\n", "wand-anlegen",
         "Zeile 2: Achse ist ein Punkt — von und bis müssen verschieden sein"},
        {wandW1 + "\n{\"befehl\":\"wand-anlegen\",\"von\":[0,0],\"bis\":[1,0],\"dicke\":1e400}\n",
         "wand-anlegen", "Zeile 2: --dicke ist keine Zahl: 'inf' (Millimeter, z. B. 200)"},
        {wandW1 + "\n{\"befehl\":\"geschoss-aendern\",\"geschoss\":\"OG\",\"name\":\"X\"}\n",
         "geschoss-aendern",
         "Zeile 2: Geschoss 'OG' nicht im Dokument (vorhanden: EG) — `geschoss-anlegen` legt es an"},
        {wandW1 + "\n{\"befehl\":\"oeffnung-anlegen\",\"wand\":\"@w1\",\"abstand\":4001,\"breite\":900}\n",
         "oeffnung-anlegen", "Zeile 2: --abstand 4001 liegt hinter dem Wandende 4000"},
        {wandW1 + "\n{\"befehl\":\"gaube-anlegen\",\"dach\":\"@w1\",\"u\":0,\"breite\":900}\n", "stapel",
         "Zeile 2: Befehl 'gaube-anlegen'" + nichtErlaubt},
        {"\xFF\n", "stapel", "Eingabe nicht lesbar: " + eingabe},
    };
    // All rows share one document. That works because each refusal leaves it unchanged, so a row
    // never sees walls or refs of an earlier one.
    for (const auto& f : faelle) {
        const Lauf l = abgelehnt(f.text);
        EXPECT_EQ(l.befehl(), f.befehl) << f.text;
        EXPECT_EQ(l.meldung(), f.meldung) << f.text;
    }
}

} // namespace
} // namespace kelvo::cli::test
