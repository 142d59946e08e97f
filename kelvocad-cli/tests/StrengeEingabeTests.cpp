// Strict input through the real program: every slip a script can make is refused before the document
// changes, and the valid form next to it still works.
#include "kelvocad-cli/tests/ElementHilfen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>

namespace kelvo::cli::test {
namespace {

// Every test starts from a document with one wall, one room and one symbol, whose ids are kept for
// later calls. The large test walks a table in order: it runs a call that must be refused,
// compares the message, then runs the valid neighbour on the same document, so the document grows
// from row to row. The smaller tests cover repeated ids, an output that cannot be written and a
// batch read from standard input. They count two walls where one was added, because the first
// comes from the setup.
class StrengeEingabe : public ElementDokument {
protected:
    std::string wand, raum, symbol;
    void SetUp() override {
        // The base class has to go first: the calls below add to doc, which is not created here.
        ElementDokument::SetUp();
        // The length of 4000 is used further down: openings are placed on this axis, and doubling
        // it must give 8000.
        wand = neueId({"wand-anlegen", doc, "--von", "0,0", "--bis", "4000,0"});
        raum = neueId({"raum-anlegen", doc, "--licht", "--umriss", "0,0;4000,0;4000,3000;0,3000"});
        symbol = neueId({"symbol-anlegen", doc, "--id", "sofa", "--bei", "1000,1000"});
    }
};

TEST_F(StrengeEingabe, AblehnungenUndIhreGueltigenNachbarn) {
    // Words that einsetzen swaps for the real path and ids right before a call. They are swapped
    // only where an argument equals the word exactly, so no other argument in the table may be
    // spelled like one of them.
    const std::string D = "DOC", W = "WAND", R = "RAUM", S = "SYMBOL";
    const std::string bild = ordner / "foto.jpg";
    schreibeDatei(bild, kleinesPNG());
    // A well-formed id that none of the calls here created. A refusal then concerns the missing
    // element and not the spelling of the id.
    const std::string fremd = "abcdef00-0000-0000-0000-000000000000";
    // Only named, not created. The check after the loop relies on no row producing it, so
    // plan-exportieren has no valid neighbour in the table.
    const std::string pdf = ordner / "plan.pdf";
    const std::string zweites = ordner / "zweites.qvcad";
    // Must also stay absent: the refused call with the extra argument names it as its target.
    const std::string neuesZiel = ordner / "neu.qvcad";
    const std::string leer = ordner / "leer.jsonl";
    // An empty regular file is valid batch input, which makes it the neighbour of the refused
    // folder.
    schreibeDatei(leer, "");
    const std::string fifo = ordner / "fifo";
    // Nothing ever writes to this pipe, and opening a pipe for reading normally waits for a
    // writer. The program has to recognise the file type before it reads, or the test would hang.
    // The assertion is fatal because a missing pipe would make the row test a different refusal.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string falsch = ordner / "falsch.jsonl";
    // A misspelled field in a batch line must be refused like the misspelled option: dikce is
    // reported as --dikce, with the line number in front.
    schreibeDatei(falsch, R"({"befehl":"wand-anlegen","von":[0,0],"bis":[10,0],"dikce":3})"
                          "\n");
    const std::string lang = ordner / "lang.jsonl";
    // The name alone fills 1 MiB (1 << 20 = 1048576 bytes), so with the JSON around it the line is
    // certain to exceed the limit.
    schreibeDatei(lang,
                  R"({"befehl":"wand-anlegen","name":")" + std::string(std::size_t{1} << 20, 'x') + "\"}\n");
    // The rows use this outline with holes too. A hole from 2000,2000 lies wholly outside it, one
    // from 500,500 to 1500,500 sticks out at the right, and 200,200 to 500,500 fits. The fitting
    // row also appends 0,0, which shows that repeating the first point to close the outline is
    // accepted.
    const std::string quadrat = "0,0;1000,0;1000,1000;0,1000";
    // Large enough to keep a clear area with walls of 240: half of that, 120, is taken from each
    // side. The refused neighbour is a triangle with legs of 1000 and a wall of 1000000, where
    // nothing remains.
    const std::string ring = "0,0;4000,0;4000,3000;0,3000";

    // One refused call, the message it must give and, where it adds something, the closest call
    // that must work.
    struct Fall {
        std::vector<std::string> abgelehnt;
        std::string meldung;              // a trailing "*" matches any rest
        std::vector<std::string> gueltig; // empty: no neighbour to run
    };
    // A complete, valid call. Rows add a single slip to it, so the refusal can have no other
    // cause.
    const std::vector<std::string> w = {"wand-anlegen", D, "--von", "0,0", "--bis", "4000,0"};
    // Takes the base call by value and returns the extended copy, so w stays as it is for the next
    // row.
    auto mit = [](std::vector<std::string> a, std::initializer_list<std::string> mehr) {
        a.insert(a.end(), mehr);
        return a;
    };
    // Order matters, because valid neighbours change the wall. The opening rows at 1000 and 3000
    // come while the axis is still 4000 long; the factor 0.5 then halves it, and bauteil-aendern
    // later sets it back to 0,0 to 4000,0. After that the factor 1e-7 gives 4000 × 1e-7 = 0.0004
    // mm, below the smallest measure of 0.001. Hexadecimal rows are paired with their decimal
    // value: 0x10 with 16, 0x1p3 with 8. Option names are not taken as values, so --dicke followed
    // by --hoehe lacks one.
    const std::vector<Fall> faelle{
        // Options each command knows.
        {mit(w, {"--dikce", "500"}), "Unbekannte Option --dikce für wand-anlegen (bekannt: --von, --bis, *",
         mit(w, {"--dicke", "500"})},
        {mit(w, {"--dicke", "100", "--dicke", "300"}),
         "--dicke steht mehrfach — jede Option höchstens einmal", mit(w, {"--dicke", "300"})},
        {mit(w, {"--dicke"}), "--dicke braucht einen Wert (mm)", {}},
        {mit(w, {"--dicke", "--hoehe", "300"}), "--dicke braucht einen Wert (mm)",
         mit(w, {"--hoehe", "300"})},
        {mit(w, {zweites}),
         "Überzähliges Argument '" + zweites + "' — wand-anlegen nimmt nur einen Pfad",
         {}},
        {{"neu", "--ziel", neuesZiel, "extra"},
         "Überzähliges Argument 'extra' — neu nimmt keinen Pfad ohne Option",
         {}},
        {{"lesen", D, "--egal"}, "Unbekannte Option --egal für lesen (bekannt: keine)", {"lesen", D}},
        {{"raum-anlegen", D, "--licht", "ja", "--umriss", quadrat},
         "--licht ist ein Schalter ohne Wert, war 'ja'",
         {"raum-anlegen", D, "--umriss", quadrat, "--licht"}},
        {{"raum-anlegen", D, "--umriss", quadrat, "--loch"}, "--loch braucht Punkte x,y;x,y;…", {}},
        {{"raum-anlegen", D, "--umriss", quadrat, "--loch", "--name", "R"},
         "--loch braucht einen Wert (x,y;x,y;…)",
         {}},
        {{"skalieren", "--elemente", W, "--faktor", "1", "--radius", "5", D, D},
         "Überzähliges Argument 'DOC' — skalieren nimmt nur einen Pfad",
         {"skalieren", "--elemente", W, "--faktor", "1", "--radius", "5", D}},
        // Decimal numbers within the model only.
        {{"wand-anlegen", D, "--von", "0x10,0", "--bis", "4000,0"},
         "--von x,y fehlt oder unlesbar (Millimeter, Komma-Schreibweise)",
         {"wand-anlegen", D, "--von", "16,0", "--bis", "4000,0"}},
        {mit(w, {"--dicke", "0x1p3"}), "--dicke ist keine Zahl: '0x1p3' (Millimeter, z. B. 200)",
         mit(w, {"--dicke", "8"})},
        {mit(w, {"--hoehe", "infinity"}), "--hoehe ist keine Zahl: 'infinity' (Millimeter, z. B. 200)", {}},
        {mit(w, {"--dicke", "1e12"}), "--dicke liegt außerhalb des Modells: '1e12' (höchstens 1000000000 mm)",
         mit(w, {"--dicke", "1e3"})},
        {{"geschoss-anlegen", D, "--name", "DG", "--hoehenlage", "-2e9"},
         "--hoehenlage liegt außerhalb des Modells: '-2e9' (höchstens 1000000000 mm)",
         {"geschoss-anlegen", D, "--name", "DG", "--hoehenlage", "5600"}},
        {{"wand-anlegen", D, "--von", "-2e9,0", "--bis", "0,0"},
         "--von liegt außerhalb des Modells: '-2e9,0' (höchstens 1000000000 mm)",
         {"wand-anlegen", D, "--von", "-20000,0", "--bis", "0,0"}},
        {{"oeffnung-anlegen", D, "--wand", W, "--abstand", "1000", "--breite", "800", "--hoehe", "-1"},
         "--hoehe muss größer 0 sein",
         {"oeffnung-anlegen", D, "--wand", W, "--abstand", "1000", "--breite", "800", "--hoehe", "2100"}},
        {{"oeffnung-anlegen", D, "--wand", W, "--abstand", "3000", "--breite", "800", "--hoehe", "0"},
         "--hoehe muss größer 0 sein",
         {}},
        {{"skalieren", "--elemente", W, "--faktor", "1e-300", D},
         "Achse ist ein Punkt — von und bis müssen verschieden sein",
         {"skalieren", "--elemente", W, "--faktor", "0.5", D}},
        {{"skalieren", "--elemente", W, "--faktor", "1e300", D},
         "Das Ergebnis liegt außerhalb des Modells (höchstens 1000000000 mm vom Ursprung)",
         {}},
        // Subnormal numbers are no numbers; measures that must be greater than 0 are at least the
        // smallest measure, so neither a trace of a millimetre nor 0 in disguise is stored.
        {mit(w, {"--dicke", "1e-320"}), "--dicke ist keine Zahl: '1e-320' (Millimeter, z. B. 200)",
         mit(w, {"--dicke", "0.001"})},
        {mit(w, {"--dicke", "0.0000001"}),
         "--dicke liegt unter dem kleinsten Maß des Modells: '0.0000001' (mindestens 0,001 mm)",
         {}},
        {mit(w, {"--hoehe", "1e-320"}), "--hoehe ist keine Zahl: '1e-320' (Millimeter, z. B. 200)", {}},
        {mit(w, {"--hoehe", "1e-9"}),
         "--hoehe liegt unter dem kleinsten Maß des Modells: '1e-9' (mindestens 0,001 mm)",
         {}},
        {{"wand-anlegen", D, "--von", "0,0", "--bis", "1e-320,0"},
         "--bis x,y fehlt oder unlesbar (Millimeter, Komma-Schreibweise)",
         {}},
        {{"wand-anlegen", D, "--von", "0,0", "--bis", "0.0000001,0"},
         "Achse kürzer als das kleinste Maß des Modells (0,001 mm) — von und bis liegen zu nah beieinander",
         {"wand-anlegen", D, "--von", "0,0", "--bis", "0.001,0"}},
        {{"geschoss-anlegen", D, "--name", "OG", "--geschosshoehe", "1e-320"},
         "--geschosshoehe ist keine Zahl: '1e-320' (Millimeter, z. B. 200)",
         {}},
        {{"geschoss-aendern", D, "--geschoss", "EG", "--geschosshoehe", "0.0005"},
         "--geschosshoehe liegt unter dem kleinsten Maß des Modells: '0.0005' (mindestens 0,001 mm)",
         {"geschoss-aendern", D, "--geschoss", "EG", "--geschosshoehe", "2750"}},
        {{"neu", "--ziel", D, "--geschosshoehe", "1e-320"},
         "--geschosshoehe ist keine Zahl: '1e-320' (Millimeter, z. B. 200)",
         {}},
        {{"oeffnung-anlegen", D, "--wand", W, "--abstand", "1000", "--breite", "1e-5"},
         "--breite liegt unter dem kleinsten Maß des Modells: '1e-5' (mindestens 0,001 mm)",
         {}},
        {{"versatz", "--elemente", W, "--abstand", "1e-320", D},
         "--abstand ist keine Zahl: '1e-320'",
         {"versatz", "--elemente", W, "--abstand", "300", D}},
        {{"versatz", "--elemente", W, "--abstand", "0.0000001", D},
         "--abstand liegt unter dem kleinsten Maß des Modells: '0.0000001' (mindestens 0,001 mm)",
         {}},
        {{"bauteil-aendern", D, "--id", W, "--von", "5,5", "--bis", "5.0000001,5"},
         "Achse kürzer als das kleinste Maß des Modells (0,001 mm) — von und bis liegen zu nah beieinander",
         {"bauteil-aendern", D, "--id", W, "--von", "0,0", "--bis", "4000,0"}},
        {{"skalieren", "--elemente", W, "--faktor", "1e-7", D},
         "Achse kürzer als das kleinste Maß des Modells (0,001 mm) — von und bis liegen zu nah beieinander",
         {}},
        {{"symbol-anlegen", D, "--id", "table", "--bei", "0,0", "--skalierung", "1e-320"},
         "--skalierung ist keine Zahl: '1e-320'",
         {"symbol-anlegen", D, "--id", "table", "--bei", "0,0", "--skalierung", "0.5"}},
        {{"symbol-anlegen", D, "--id", "table", "--bei", "0,0", "--skalierung", "1e-7"},
         "--skalierung muss mindestens 0,001 sein, war '1e-7'",
         {}},
        // Days of the calendar, leap years counted.
        {{"fortschritt-setzen", D, "--bauteil", W, "--zustand", "neu", "--datum", "2024-02-30"},
         "--datum muss yyyy-MM-dd sein, war '2024-02-30'",
         {"fortschritt-setzen", D, "--bauteil", W, "--zustand", "neu", "--datum", "2024-02-29"}},
        {{"fortschritt-setzen", D, "--bauteil", W, "--zustand", "neu", "--datum", "2023-02-29"},
         "--datum muss yyyy-MM-dd sein, war '2023-02-29'",
         {}},
        {{"fortschritt-setzen", D, "--bauteil", W, "--zustand", "neu", "--datum", "1900-02-29"},
         "--datum muss yyyy-MM-dd sein, war '1900-02-29'",
         {"fortschritt-setzen", D, "--bauteil", W, "--zustand", "neu", "--datum", "2000-02-29"}},
        {{"fortschritt-setzen", D, "--bauteil", W, "--zustand", "neu", "--datum", "2024-13-45"},
         "--datum muss yyyy-MM-dd sein, war '2024-13-45'",
         {}},
        {{"fortschritt-setzen", D, "--bauteil", W, "--zustand", "neu", "--datum", "0000-00-00"},
         "--datum muss yyyy-MM-dd sein, war '0000-00-00'",
         {}},
        {{"akte-hinzufuegen", D, "--raum", R, "--text", "t", "--datum", "2024-99-99"},
         "--datum muss yyyy-MM-dd sein, war '2024-99-99'",
         {"akte-hinzufuegen", D, "--raum", R, "--text", "t", "--datum", "2024-12-31"}},
        {{"akte-hinzufuegen", D, "--raum", R, "--text", "t", "--datum", "2024-04-31"},
         "--datum muss yyyy-MM-dd sein, war '2024-04-31'",
         {}},
        {{"baustelle-anlegen", D, "--titel", "B", "--bei", "0,0", "--von", "2024-06-31"},
         "--von muss yyyy-MM-dd sein, war '2024-06-31'",
         {}},
        {{"plan-exportieren", D, "--ziel", pdf, "--stand", "2024-02-30"},
         "--stand muss yyyy-MM-dd sein, war '2024-02-30'",
         {}},
        // Ids name what the document or the catalogue holds.
        {{"symbol-anlegen", D, "--id", "gibt-es-nicht", "--bei", "0,0"},
         "--id 'gibt-es-nicht' ist keine Symbol-ID des Katalogs (bekannt: door-swing-left, door-swing-right, "
         "*",
         {"symbol-anlegen", D, "--id", "sofa", "--bei", "0,0"}},
        {{"bauteil-aendern", D, "--id", S, "--symbol-id", "Sofa"},
         "--symbol-id 'Sofa' ist keine Symbol-ID des Katalogs (bekannt: door-swing-left, *",
         {"bauteil-aendern", D, "--id", S, "--symbol-id", "armchair"}},
        {{"inventar-hinzufuegen", D, "--gegenstand", "Stuhl", "--raum", fremd},
         "--raum ist keine Raum-ID des Dokuments: '" + fremd +
             "' (raumbuch <pfad> nennt keine IDs — `bauteile <pfad>` listet sie)",
         {"inventar-hinzufuegen", D, "--gegenstand", "Stuhl", "--raum", R}},
        {{"inventar-hinzufuegen", D, "--gegenstand", "Stuhl", "--foto", fremd},
         "--foto ist keine Fotopunkt-ID des Dokuments: '" + fremd + "' (`foto-liste <pfad>` nennt sie)",
         {}},
        {{"akte-hinzufuegen", D, "--raum", R, "--foto", fremd},
         "--foto ist keine Fotopunkt-ID des Dokuments: '" + fremd + "' (`foto-liste <pfad>` nennt sie)",
         {}},
        {{"akte-hinzufuegen", D, "--raum", R, "--inventar", fremd},
         "--inventar ist keine Inventar-ID des Dokuments: '" + fremd +
             "' (`inventar-liste <pfad>` nennt sie)",
         {}},
        {{"baustelle-anlegen", D, "--titel", "B", "--bei", "0,0", "--foto", fremd},
         "--foto ist keine Fotopunkt-ID des Dokuments: '" + fremd + "' (`foto-liste <pfad>` nennt sie)",
         {}},
        // A named input folder exists.
        {{"bibliothek-liste", "--bestand", "/gibt/es/nicht"},
         "Bestand nicht gefunden: /gibt/es/nicht (Ordner mit KelvoAssetKit.sqlite)",
         {"bibliothek-liste", "--bestand", ordner.pfad().string()}},
        // Texts are UTF-8 as given, never repaired; paths may hold any bytes.
        {{"dokument-aendern", D, "--titel", "Haus \xff"},
         "--titel ist kein gültiger UTF-8-Text (ungültige Bytes werden nicht ersetzt)",
         {"dokument-aendern", D, "--titel", "Haus \xc3\xa4"}},
        {mit(w, {"--material", "Putz \xc3"}),
         "--material ist kein gültiger UTF-8-Text (ungültige Bytes werden nicht ersetzt)",
         {}},
        {{"inventar-hinzufuegen", D, "--gegenstand", "\xed\xa0\x80"},
         "--gegenstand ist kein gültiger UTF-8-Text (ungültige Bytes werden nicht ersetzt)",
         {}},
        // Angles are stored as given, so they must stay finite through every use.
        {{"dokument-aendern", D, "--nordwinkel", "1e308"},
         "--nordwinkel liegt außerhalb des Winkelbereichs: '1e308' (höchstens ±1000000000000000 Grad)",
         {"dokument-aendern", D, "--nordwinkel", "400"}},
        {{"neu", "--ziel", D, "--nordwinkel", "-1.0000000000001e15"},
         "--nordwinkel liegt außerhalb des Winkelbereichs: '-1.0000000000001e15' (höchstens "
         "±1000000000000000 Grad)",
         {}},
        {{"bauteil-aendern", D, "--id", S, "--drehung", "1e308"},
         "--drehung liegt außerhalb des Winkelbereichs: '1e308' (höchstens ±1000000000000000 Grad)",
         {"bauteil-aendern", D, "--id", S, "--drehung", "-720"}},
        {{"foto-setzen", D, "--bild", bild, "--bei", "0,0", "--blickrichtung", "-1e100"},
         "--blickrichtung liegt außerhalb des Winkelbereichs: '-1e100' (höchstens ±1000000000000000 Grad)",
         {"foto-setzen", D, "--bild", bild, "--bei", "0,0", "--blickrichtung", "2000000"}},
        {{"symbol-anlegen", D, "--id", "table", "--bei", "0,0", "--drehung", "1e300"},
         "--drehung liegt außerhalb des Winkelbereichs: '1e300' (höchstens ±1000000000000000 Grad)",
         {}},
        // Room outlines.
        {{"raum-anlegen", D, "--licht", "--umriss", "0,0;1000,0;0,1000;1000,1000"},
         "--umriss schneidet sich selbst (Kante 2 und Kante 4)",
         {"raum-anlegen", D, "--licht", "--umriss", "0,0;1000,0;1000,1000;0,1000"}},
        {{"raum-anlegen", D, "--licht", "--umriss", "0,0;1000,0;3000,0;2000,0"},
         "--umriss hat keine Fläche (weniger als drei verschiedene Punkte oder alle auf einer Geraden)",
         {}},
        {{"raum-anlegen", D, "--umriss", "5,5;5,5;5,5"},
         "--umriss hat keine Fläche (weniger als drei verschiedene Punkte oder alle auf einer Geraden)",
         {}},
        {{"raum-anlegen", D, "--licht", "--umriss", "0,0;2000,0;2000,1000;1000,1000;1000,0;0,1000"},
         "--umriss schneidet sich selbst *",
         {}},
        {{"raum-anlegen", D, "--licht", "--umriss", quadrat, "--loch", "2000,2000;2500,2000;2500,2500"},
         "--loch liegt nicht ganz im Raumumriss",
         {"raum-anlegen", D, "--licht", "--umriss", quadrat + ";0,0", "--loch", "200,200;500,200;500,500"}},
        {{"raum-anlegen", D, "--licht", "--umriss", quadrat, "--loch", "500,500;1500,500;1500,700"},
         "--loch liegt nicht ganz im Raumumriss",
         {}},
        {{"raum-anlegen", D, "--umriss", "0,0;1000,0;0,1000", "--wanddicke", "1000000"},
         "Die Wanddicke 1000000 mm lässt vom Umriss kein lichtes Maß übrig (--licht nimmt den Umriss, wie er "
         "ist)",
         {"raum-anlegen", D, "--umriss", ring, "--wanddicke", "240"}},
        // Batch input only from regular files of bounded size.
        {{"stapel", D, "--eingabe", ordner.pfad().string()},
         "Eingabe ist keine reguläre Datei: " + ordner.pfad().string() + " *",
         {"stapel", D, "--eingabe", leer}},
        {{"stapel", D, "--eingabe", fifo}, "Eingabe ist keine reguläre Datei: " + fifo + " *", {}},
        {{"stapel", D, "--eingabe", "/dev/zero"}, "Eingabe ist keine reguläre Datei: /dev/zero *", {}},
        {{"stapel", D, "--eingabe", falsch}, "Zeile 1: Unbekannte Option --dikce für wand-anlegen *", {}},
        {{"stapel", D, "--eingabe", lang}, "Zeile 1: länger als 1 MiB", {}},
    };
    // More numbers behind the rows: 1900 is no leap year but 2000 is, as centuries count only when
    // divisible by 400. The angle -1.0000000000001e15 lies just 100 degrees beyond the limit. The
    // bytes ED A0 80 encode a surrogate, which UTF-8 forbids, and a lone C3 is a sequence cut
    // short. The outline 0,0;1000,0;0,1000;1000,1000 has its edges 2 and 4 crossing at (500,500),
    // hence the edge numbers in the message.
    for (const auto& f : faelle) {
        // Works on a copy, so the row keeps its words, and reads the ids from the fixture at the
        // moment of the call.
        auto einsetzen = [&](std::vector<std::string> a) {
            for (auto& x : a)
                x = x == D ? doc : x == W ? wand : x == R ? raum : x == S ? symbol : x;
            return a;
        };
        const auto argumente = einsetzen(f.abgelehnt);
        std::string aufruf;
        // Clips each argument to 80 bytes, so a long one cannot flood the trace that names the
        // failing row.
        for (const auto& a : argumente)
            aufruf += a.substr(0, 80) + " ";
        SCOPED_TRACE(aufruf);
        const Lauf l = abgelehnt(argumente);
        std::string meldung = f.meldung;
        // The call that passes the path twice gets the real path back in its message, so the word
        // in the expected text has to be swapped as well. Replacing the first occurrence is
        // enough, as that message names the path once.
        if (const auto stelle = meldung.find(D); stelle != std::string::npos)
            meldung.replace(stelle, D.size(), doc);
        // A trailing star compares only the beginning. It serves messages that go on with long
        // lists of known names or with further explanation, so extending a catalogue does not
        // break the row.
        if (meldung.ends_with("*")) {
            EXPECT_TRUE(l.meldung().starts_with(meldung.substr(0, meldung.size() - 1))) << l.meldung();
        } else {
            EXPECT_EQ(l.meldung(), meldung);
        }
        // Runs after the refusal and on the same document, which shows that the refused call left
        // it usable. Its changes stay for the rows that follow.
        if (!f.gueltig.empty()) erfolg(einsetzen(f.gueltig));
    }
    // Refusals must leave no trace outside the document either: no new file at the named targets
    // and no folder made for a missing input path.
    EXPECT_FALSE(std::filesystem::exists(neuesZiel));
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_FALSE(std::filesystem::exists("/gibt"));
}

// Named three times, a wall is still scaled once.
TEST_F(StrengeEingabe, WiederholteIdsZaehlenEinmal) {
    // Applied once per mention, the factor 2 would act three times and give 4000 × 8 = 32000
    // instead of 8000.
    const Lauf l = erfolg({"skalieren", "--elemente", wand + "," + wand + "," + wand, "--faktor", "2", doc});
    const auto d = geladen();
    ASSERT_EQ(d.waende.size(), 1u);
    EXPECT_DOUBLE_EQ(d.waende[0].achsenlaenge(), 8000);
    const auto* elemente = antwortFeld(l, "elemente");
    // Fatal, because the next line follows both pointers.
    ASSERT_TRUE(elemente && elemente->asArray());
    EXPECT_EQ(elemente->asArray()->size(), 1u);
}

// The answer cannot reach its reader: the change stays saved, the status says the run is not clean and
// standard error tells why.
TEST_F(StrengeEingabe, VolleAusgabeEndetMitStatusEins) {
    const std::string fehler = ordner / "fehler.txt";
    // Goes through the shell, as the test needs redirection. On Linux every write to /dev/full
    // fails as if the disk were full, so the answer is lost while standard error still reaches the
    // file. The single quotes keep blanks in the paths together, but a path containing a single
    // quote would break the command.
    const std::string aufruf = std::string("'") + KELVOCAD_CLI_PFAD + "' wand-anlegen '" + doc +
                               "' --von 0,0 --bis 0,3000 > /dev/full 2> '" + fehler + "'";
    const int status = std::system(aufruf.c_str());
    // The exit status has a meaning only if the shell ended normally; after a signal the next line
    // would read an unrelated value.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The text stops at the opening bracket, which leaves the wording of the reason behind it
    // open.
    EXPECT_NE(dateiInhalt(fehler).find("kelvocad-cli wand-anlegen: Antwort nicht schreibbar ("),
              std::string::npos)
        << dateiInhalt(fehler);
    // The wall from the setup plus the one whose answer was lost.
    EXPECT_EQ(geladen().waende.size(), 2u);
}

// Standard input stands for the batch file with "-"; an empty regular file runs no line and saves once.
TEST_F(StrengeEingabe, StapelAusDerStandardeingabe) {
    // The shell's printf supplies one line through a pipe. A pipe on standard input is accepted
    // with "-", whereas the named pipe given as a path in the table above is refused. The status
    // of a pipeline is that of its last command, so the check below judges the program and not
    // printf.
    const std::string aufruf =
        std::string("printf '%s\\n' '{\"befehl\":\"wand-anlegen\",\"von\":[0,0],\"bis\":[0,"
                    "900]}' | '") +
        KELVOCAD_CLI_PFAD + "' stapel '" + doc + "' --eingabe - > /dev/null";
    // A zero from system means a normal end with status 0, so no separate look at the exit status
    // is needed.
    EXPECT_EQ(std::system(aufruf.c_str()), 0);
    EXPECT_EQ(geladen().waende.size(), 2u);
}

} // namespace
} // namespace kelvo::cli::test
