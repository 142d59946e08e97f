// The real kelvocad-cli: dispatcher answers, neu and lesen, the creation commands and their refusals.
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"
#include "kelvocad-cli/tests/CLIHilfen.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace kelvo::cli::test {

namespace kommandozeile_tests {
namespace {

using json::JSONValue;

// Checks the command line's answers: their exact wording, their JSON fields, the exit status and
// the effect on the document. Most tests create a document with neu, run further commands on it
// and then either load the file and compare its model, or compare its bytes with those read before
// a refusal. starte serves the ordinary cases, while starteProzess is used where the program's own
// entry or a second process matters. The small field readers return a marker in place of a missing
// value, so a comparison fails with a readable text and does not follow a null pointer.
const JSONValue* feld(const Lauf& l, std::string_view name) {
    return l.antwort && l.antwort->asObject() ? l.antwort->asObject()->get(name) : nullptr;
}

// A field that is missing and one that is no text both give the marker, so a number in the wrong
// place is reported as well.
std::string textFeld(const Lauf& l, std::string_view name) {
    const auto* f = feld(l, name);
    return f && f->asString() ? *f->asString() : std::string("<fehlt>");
}

// The fallback lies far outside the heights and lengths used here, so a missing field cannot pass
// as a measured value.
double zahlFeld(const Lauf& l, std::string_view name) {
    const auto* f = feld(l, name);
    return f && f->doubleValue() ? *f->doubleValue() : -1e300;
}

// Runs and requires a success answer.
Lauf erfolg(const std::vector<std::string>& argumente) {
    // The expectations do not stop the caller. The answer comes back even after a failure, so a
    // test may go on to read fields from it and gets the markers.
    Lauf l = starte(argumente);
    EXPECT_EQ(l.status, 0) << l.ausgabe << l.fehler;
    EXPECT_TRUE(l.ok()) << l.ausgabe;
    return l;
}

// Checks the two answers the dispatcher gives itself, without a command taking part: no word at
// all and a word it does not know.
TEST(Kommandozeile, OhneBefehlUndUnbekannteWoerter) {
    // The program itself: what its entry prints, on which stream, and its exit status.
    const Lauf ohne = starteProzess({});
    EXPECT_EQ(ohne.status, 1);
    EXPECT_EQ(ohne.fehler, "");
    EXPECT_EQ(ohne.befehl(), "—");
    // The start and the end of the command list are pinned, not its middle, so a command added in
    // between leaves this test alone.
    EXPECT_TRUE(ohne.meldung().starts_with("Kein Befehl. Verfügbar: neu · lesen · raumbuch"));
    EXPECT_TRUE(ohne.meldung().ends_with("referenz-importieren · bild-export · hilfe"));
    // Exactly three keys, "befehl" first and "ok" last.
    EXPECT_TRUE(ohne.ausgabe.starts_with("{\n  \"befehl\": \"—\",\n  \"meldung\": ")) << ohne.ausgabe;
    // The output ends with a line break after the closing brace, which the comparison with jq
    // further down also relies on.
    EXPECT_TRUE(ohne.ausgabe.ends_with("\",\n  \"ok\": false\n}\n")) << ohne.ausgabe;

    // The words differ from real commands by a capital letter or a space, or are just the
    // beginning of one. All are refused, so a command has to match exactly, and the answer repeats
    // the word untrimmed.
    for (const std::string wort : {"Neu", " neu", "neu ", "", "Skalieren", "ifc"}) {
        const Lauf l = starte({wort, "x.qvcad"});
        EXPECT_EQ(l.status, 1) << wort;
        EXPECT_EQ(l.befehl(), wort);
        EXPECT_TRUE(l.meldung().starts_with("Unbekannter Befehl " + wort + ". Verfügbar: neu · lesen"))
            << l.meldung();
        // This list ends differently from the one for a call without a command, which closes with
        // bild-export before hilfe. The two messages therefore have to be updated separately.
        EXPECT_TRUE(l.meldung().ends_with("fase · trimmen · verlaengern · hilfe"));
    }
}

// The three spellings lead to the same answer, and the words after them are ignored.
TEST(Kommandozeile, HilfeWoerter) {
    std::string erste;
    for (const std::string wort : {"hilfe", "--hilfe", "-h"}) {
        const Lauf l = starte({wort, "--egal", "x"});
        EXPECT_EQ(l.status, 0);
        EXPECT_EQ(l.befehl(), "hilfe");
        const std::string m = l.meldung();
        EXPECT_TRUE(m.starts_with("kelvocad-cli <befehl> [optionen]\n\nBefehle:\n"));
        // Pins the length of the help text. The message is decoded here, so the count is of real
        // line breaks; adding a line to the help means raising this number.
        EXPECT_EQ(std::count(m.begin(), m.end(), '\n'), 358);
        // The raw output is checked here, not the decoded message: line breaks have to be escaped
        // inside the JSON text, and slashes must not be.
        EXPECT_NE(l.ausgabe.find("\\n"), std::string::npos);
        EXPECT_EQ(l.ausgabe.find("\\/"), std::string::npos);
        EXPECT_EQ(l.antwort->asObject()->count(), 3u);
        // The first spelling's output becomes the reference, and the other two must equal it byte
        // for byte.
        if (erste.empty()) erste = l.ausgabe;
        EXPECT_EQ(l.ausgabe, erste);
    }
}

// Calls commands without any arguments. They may well refuse for want of a path; what counts is
// that the command echoes its name and does not answer "nicht verfügbar".
TEST(Kommandozeile, JederBefehlHatSeineBehandlung) {
    for (const std::string wort : {"vorlage", "foto-setzen", "bibliothek-liste", "plan-einstellen",
                                   "plan-fenster", "belege", "akte-status", "gelaende-hoehe"}) {
        const Lauf l = starte({wort});
        EXPECT_EQ(l.befehl(), wort);
        EXPECT_EQ(l.meldung().find("nicht verfügbar"), std::string::npos) << wort;
    }
}

// Offers a folder and a document path but creates nothing by itself. Tests call neu when they want
// a fresh document, because some begin with no file or save a special one first.
class Dokumente : public ::testing::Test {
protected:
    // Declared before doc because the path is built from it.
    TempOrdner ordner;
    std::string doc = ordner / "haus.qvcad";

    void neu() { erfolg({"neu", "--titel", "Haus", "--ziel", doc}); }
    cad::CADDocument geladen() const { return cad::CADDocumentStore::load(doc); }
    // Draws four walls as a closed square whose axes run from x0 to x0 + seite and from y = 0 to
    // seite. quadrat(10000, 4000, "240") gives the corners 10000,0, 14000,0, 14000,4000 and
    // 10000,4000. Each end repeats the next start exactly, which the search for enclosed areas
    // needs.
    void quadrat(double x0, double seite, const std::string& dicke) {
        // The numbers pass through int because to_string on a double would write six decimals into
        // the arguments.
        const std::string a = std::to_string(int(x0)), b = std::to_string(int(x0 + seite)),
                          s = std::to_string(int(seite));
        for (const auto& [von, bis] :
             std::vector<std::pair<std::string, std::string>>{{a + ",0", b + ",0"},
                                                              {b + ",0", b + "," + s},
                                                              {b + "," + s, a + "," + s},
                                                              {a + "," + s, a + ",0"}})
            erfolg({"wand-anlegen", doc, "--von", von, "--bis", bis, "--dicke", dicke});
    }
};

// Compares what neu reports with what lesen finds in the file, then creates a second document over
// the first with options set.
TEST_F(Dokumente, NeuUndLesen) {
    const Lauf n = erfolg({"neu", "--ziel", doc});
    EXPECT_EQ(textFeld(n, "titel"), "Unbenannt");
    EXPECT_EQ(textFeld(n, "dokument"), doc);
    EXPECT_EQ(textFeld(n, "meldung"), "Dokument angelegt");
    EXPECT_NE(n.ausgabe.find("\"dokument\": \"" + doc + "\""), std::string::npos); // slashes as they are
    // The five fields are befehl, dokument, meldung, ok and titel. A refusal has three, so the
    // number also tells the two kinds of answer apart.
    EXPECT_EQ(n.antwort->asObject()->count(), 5u);

    const Lauf l = erfolg({"lesen", doc});
    EXPECT_EQ(l.antwort->asObject()->count(), 7u);
    const auto& z = *feld(l, "zaehlung")->asObject();
    EXPECT_EQ(z.get("geschosse")->intValue(), 1);
    // A new document brings three layers and one storey, while the element counts below start at
    // 0.
    EXPECT_EQ(z.get("ebenen")->intValue(), 3);
    for (const char* k : {"waende", "oeffnungen", "raeume", "symbole"})
        EXPECT_EQ(z.get(k)->intValue(), 0) << k;
    const auto& g = *feld(l, "geschosse")->asArray();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(*g[0].asObject()->get("name")->asString(), "EG");
    // Compares the number as it is written in the JSON, so 2800.0 would fail here although its
    // value is equal.
    EXPECT_EQ(g[0].asObject()->get("hoehe")->asNumber()->literal, "2800");
    EXPECT_EQ(g[0].asObject()->get("hoehenlage")->asNumber()->literal, "0");

    // A value may begin with "--" when it is no option of the command.
    erfolg({"neu", "--titel", "--x", "--ziel", doc, "--geschosshoehe", "3000", "--nordwinkel", "400"});
    // The same path was used for the first document, so loading the new title also shows that neu
    // replaced the existing file.
    const auto d = geladen();
    EXPECT_EQ(d.titel, "--x");
    EXPECT_EQ(d.geschosse[0].geschosshoehe, 3000);
    // The angle is stored as given: 400 stays 400 and is not reduced to 40.
    EXPECT_EQ(d.nordwinkelGrad, 400);
}

// Uses a document without storeys or layers, which neu does not produce, so it is built in memory
// and saved directly.
TEST_F(Dokumente, LesenOhneGeschosseUndMitKleinenIds) {
    cad::CADDocument leer = cad::testhilfen::leeresDokument();
    leer.titel = "Leer";
    cad::CADDocumentStore::save(leer, doc, nullptr, cad::CADVersion::current);
    const Lauf l = erfolg({"lesen", doc});
    // The first place where the key occurs must also be the place where it is followed by an empty
    // list. This holds because the keys are sorted, so the list comes before the count of the same
    // name inside zaehlung.
    EXPECT_EQ(l.ausgabe.find("\"geschosse\": []"), l.ausgabe.find("\"geschosse\""));
    EXPECT_EQ(feld(l, "geschosse")->asArray()->size(), 0u);
    EXPECT_EQ(feld(l, "zaehlung")->asObject()->get("ebenen")->intValue(), 0);

    // A wall in a document without storeys brings the storey EG and the floor-plan layer with it.
    const Lauf w = erfolg({"wand-anlegen", doc, "--von", "0,0", "--bis", "4000,0"});
    // The height comes from the storey that was just created: no --hoehe was given, so the wall
    // takes EG's 2800.
    EXPECT_EQ(textFeld(w, "meldung"), "Wand angelegt (4000 mm Achse, Höhe 2800 mm aus Geschosshöhe EG)");
    EXPECT_EQ(textFeld(w, "hoeheQuelle"), "geschoss");
    EXPECT_EQ(zahlFeld(w, "hoehe"), 2800);
    const auto d = geladen();
    // One storey and one layer show that just the missing pieces were added, not the three layers
    // of a new document. The wall has to carry the ids of exactly these two.
    ASSERT_EQ(d.geschosse.size(), 1u);
    ASSERT_EQ(d.ebenen.size(), 1u);
    EXPECT_EQ(d.ebenen[0].name, "grundriss");
    EXPECT_EQ(d.waende[0].geschossId, d.geschosse[0].id);
    EXPECT_EQ(d.waende[0].ebeneId, d.ebenen[0].id);
}

// Storeys are addressed by name first and by id later, and the name changes along the way, so the
// order of the calls matters.
TEST_F(Dokumente, GeschosseAnlegenUndAendern) {
    neu();
    const Lauf og = erfolg({"geschoss-anlegen", doc, "--name", "OG"});
    // Without --hoehenlage the new storey lies at 0, the same level as EG; it is not stacked on
    // top.
    EXPECT_EQ(textFeld(og, "meldung"), "Geschoss OG angelegt (Höhenlage 0 mm, Höhe 2800 mm)");
    EXPECT_EQ(textFeld(og, "geschoss"), "OG");
    EXPECT_EQ(feld(og, "zaehlung")->asObject()->get("geschosse")->intValue(), 2);
    // eg is accepted beside EG, so storey names are compared case-sensitively. The document path
    // may also follow the options.
    const Lauf dg = erfolg({"geschoss-anlegen", "--name", "eg", "--hoehenlage", "2750.9", doc});
    EXPECT_EQ(textFeld(dg, "meldung"), "Geschoss eg angelegt (Höhenlage 2750 mm, Höhe 2800 mm)");
    // The message shows 2750 because the decimals are cut off for display, while the file keeps
    // 2750.9.
    EXPECT_EQ(geladen().geschosse[2].hoehenlage, 2750.9);

    // Giving a storey its present name is no clash with itself. It still counts as a changed field
    // in the message.
    const Lauf gleich = erfolg({"geschoss-aendern", doc, "--geschoss", "OG", "--name", "OG"});
    EXPECT_EQ(textFeld(gleich, "meldung"), "Geschoss OG geändert: name (Höhenlage 0 mm, Höhe 2800 mm)");
    // The id is taken from the first answer, so it still finds the storey although the same call
    // renames it from OG to DG.
    const std::string ogId = textFeld(og, "id");
    const Lauf perId = erfolg({"geschoss-aendern", doc, "--geschoss", ogId, "--name", "DG", "--hoehenlage",
                               "5600", "--geschosshoehe", "2500"});
    // The changed fields are listed by their option names, followed by the new level and height.
    EXPECT_EQ(textFeld(perId, "meldung"),
              "Geschoss DG geändert: name, hoehenlage, geschosshoehe (Höhenlage 5600 mm, Höhe 2500 mm)");
    EXPECT_EQ(textFeld(perId, "id"), ogId);
    // Walls created later without --hoehe take the new storey height.
    const Lauf w = erfolg({"wand-anlegen", doc, "--von", "0,0", "--bis", "0,1000", "--geschoss", "DG"});
    // The 2500 set in the previous step is used, which shows that the height is read from the
    // storey when the wall is created.
    EXPECT_EQ(textFeld(w, "meldung"), "Wand angelegt (1000 mm Achse, Höhe 2500 mm aus Geschosshöhe DG)");
}

// Checks the options of a wall in the answer and again in the saved file, together with the values
// that apply when an option is left out.
TEST_F(Dokumente, WaendeMitOptionen) {
    neu();
    // The axis is a 3-4-5 triangle: the square root of 3000² + 4000² is 5000. The height comes
    // from the option this time, and hoeheQuelle has to say so.
    const Lauf w = erfolg({"wand-anlegen", doc, "--von", "0,0", "--bis", "3000,4000", "--hoehe", "2500",
                           "--dicke", "240", "--material", "KS", "--basis", "0"});
    EXPECT_EQ(textFeld(w, "meldung"), "Wand angelegt (5000 mm Achse, Höhe 2500 mm aus Option --hoehe)");
    EXPECT_EQ(textFeld(w, "hoeheQuelle"), "option");
    EXPECT_EQ(textFeld(w, "geschoss"), "EG");
    erfolg({"wand-anlegen", doc, "--von", "0,0", "--bis", "1,0", "--basis", "-300"});
    const auto d = geladen();
    ASSERT_EQ(d.waende.size(), 2u);
    EXPECT_EQ(d.waende[0].id.uuidString(), textFeld(w, "id"));
    EXPECT_EQ(d.waende[0].dicke, 240);
    EXPECT_EQ(d.waende[0].material, "KS");
    // A base offset of 0 is stored as no offset at all. The second wall shows that a real value,
    // even a negative one, is kept.
    EXPECT_EQ(d.waende[0].basisVersatz, std::nullopt);
    EXPECT_EQ(d.waende[0].ausrichtung, cad::WandAusrichtung::mittig);
    EXPECT_EQ(d.waende[0].schnittstil, "vollwand");
    EXPECT_EQ(d.waende[1].basisVersatz, -300);
}

// Follows the clear area through each way of creating a room: from an outline with a given, a
// default and a derived wall thickness, then from the walls themselves. The areas are exact enough
// to show which thickness was used.
TEST_F(Dokumente, RaeumeAusUmrissUndAusWaenden) {
    neu();
    // The outline is taken as the wall axes, so half a thickness goes off on each side: 4000 - 240
    // = 3760, and 3760² is 14.1376 m².
    const Lauf achs =
        erfolg({"raum-anlegen", doc, "--umriss", "0,0;4000,0;4000,4000;0,4000", "--wanddicke", "240"});
    EXPECT_EQ(textFeld(achs, "meldung"), "Raum angelegt (14.14 m²)");
    const Lauf ohneWaende = erfolg({"raum-anlegen", doc, "--umriss", "0,0;4000,0;4000,4000;0,4000"});
    EXPECT_EQ(textFeld(ohneWaende, "meldung"), "Raum angelegt (14.44 m²)"); // 3800² with the 200 mm default

    // The squares lie apart along x, so their rings do not touch. Together they leave 4 walls of
    // 240 and 8 of 115.
    quadrat(10000, 4000, "240");
    quadrat(20000, 3000, "115");
    quadrat(30000, 3000, "115");
    // 4 × 240 and 8 × 115: the most frequent thickness is 115.
    const Lauf haeufig = erfolg({"raum-anlegen", doc, "--umriss", "0,0;1115,0;1115,1115;0,1115"});
    EXPECT_EQ(textFeld(haeufig, "meldung"), "Raum angelegt (1.00 m²)");

    // The point lies inside the square from 10000 to 14000, whose walls are 240 thick, so the area
    // is again 3760². The remaining options are read back from the file below.
    const Lauf ring =
        erfolg({"raum-anlegen", doc,         "--aus-waenden", "--bei",        "12000,2000",
                "--name",       "Küche",     "--nummer",      "1.01",         "--ermittlung",
                "woflv",        "--nutzung", "Wohnen",        "--bodenbelag", "Fliese",
                "--gefaelle",   "-1,0,800",  "--fussboden",   "-700",         "--lichte-hoehe",
                "2500",         "--decke",   "absolut",       "--patmuster",  "kelv-gestrichelt"});
    EXPECT_EQ(textFeld(ring, "meldung"), "Raum angelegt (14.14 m²)");
    EXPECT_EQ(textFeld(ring, "geschoss"), "EG");
    const auto d = geladen();
    // The new room is the last one in the list; three rooms were created from outlines before it.
    const auto& r = d.raeume.back();
    EXPECT_EQ(r.name, "Küche");
    EXPECT_EQ(r.nummer, "1.01");
    EXPECT_EQ(r.flaechenErmittlung, cad::FlaechenErmittlung::woflv);
    // With --decke absolut the 2500 is the ceiling's level and not the clear height. The floor
    // lies at -700, so the room is 2500 + 700 = 3200 high.
    EXPECT_EQ(r.lichteHoehe, 3200);
    EXPECT_EQ(r.fussbodenVersatz, -700);
    // The pattern was given in small letters and is stored in the catalogue's spelling.
    EXPECT_EQ(r.patMusterName, "KELV-GESTRICHELT");
    ASSERT_TRUE(r.gefaelle.has_value());
    EXPECT_EQ(r.gefaelle->differenzMm, 800);
    // The room remembers the four walls of its ring.
    EXPECT_EQ(r.quellWandIds.size(), 4u);
    // The same ring cannot take a second room.
    const Lauf doppelt = starte({"raum-anlegen", doc, "--aus-waenden", "--bei", "12000,2000"});
    EXPECT_EQ(doppelt.status, 1);
    // By axis outline instead of a point.
    const Lauf umriss =
        erfolg({"raum-anlegen", doc, "--aus-waenden", "--umriss", "20000,0;23000,0;23000,3000;20000,3000"});
    EXPECT_EQ(textFeld(umriss, "meldung"), "Raum angelegt (8.32 m²)"); // 2885²
}

// jq sorts keys itself and prints two-space JSON: sorted answers come back byte for byte.
TEST_F(Dokumente, JqBestaetigtSortierteSchluessel) {
    // jq is looked for before anything else, so a machine without it is reported as a missing tool
    // and not as a wrong answer.
    if (std::system("jq --version > /dev/null 2>&1") != 0) KELVO_WERKZEUG_FEHLT("jq fehlt");
    neu();
    erfolg({"wand-anlegen", doc, "--von", "0,0", "--bis", "4000,0", "--material", "Ziegel/KS"});
    // The calls cover a document summary, the help, a creation and the refusal for a missing
    // command.
    for (const auto& argumente : std::vector<std::vector<std::string>>{
             {"lesen", doc}, {"-h"}, {"wand-anlegen", doc, "--von", "0,0", "--bis", "0,3000"}, {}}) {
        const Lauf l = starte(argumente);
        const std::string ein = ordner / "antwort.json", aus = ordner / "jq.json";
        schreibeDatei(ein, l.ausgabe);
        ASSERT_EQ(std::system(("jq -S . '" + ein + "' > '" + aus + "'").c_str()), 0) << l.ausgabe;
        // Equality in bytes covers the key order, the indentation, the escapes and the final line
        // break at once.
        EXPECT_EQ(dateiInhalt(aus), l.ausgabe);
    }
}

// Places a lock on the document in the name of this running test and checks that another process
// cannot save, while it can still read.
TEST_F(Dokumente, FremdeSperreVerhindertDasSichern) {
    neu();
    // The machine and device are taken from the lock object itself, so the entry looks as if it
    // came from this computer. The process number is the test's own and therefore belongs to a
    // process that is certainly running.
    auto& sperre = ui::KelvoDokumentSperre::shared();
    const auto jetzt = std::chrono::system_clock::now();
    // this test process: alive, and not the program
    const ui::KelvoDokumentSperre::Inhaber inhaber(sperre.rechner, static_cast<int32_t>(getpid()), "test",
                                                   jetzt, jetzt, sperre.geraet, std::nullopt);
    ASSERT_TRUE(sperre.schreibe(inhaber, doc));
    // Read after the lock was written, so the comparison further down shows the effect of the
    // refused command alone.
    const std::string vorher = dateiInhalt(doc);
    // The holder is this process, so the program must be another one.
    const Lauf l = starteProzess({"wand-anlegen", doc, "--von", "0,0", "--bis", "1000,0"});
    EXPECT_EQ(l.status, 1);
    EXPECT_TRUE(l.meldung().starts_with("wand-anlegen: nicht gesichert: ")) << l.meldung();
    // The message has to name the holder, the computer and the process, so that a user can find
    // out who has the document open.
    EXPECT_TRUE(l.meldung().ends_with(" (gehalten von test auf " + inhaber.rechner + ", Prozess " +
                                      std::to_string(inhaber.pid) + ")"))
        << l.meldung();
    EXPECT_EQ(dateiInhalt(doc), vorher);
    // Reading is not refused.
    const Lauf lesen = starteProzess({"lesen", doc});
    EXPECT_EQ(lesen.status, 0) << lesen.ausgabe << lesen.fehler;
    EXPECT_TRUE(lesen.ok()) << lesen.ausgabe;
}

// Checks that a missing target folder is reported as a failure to write, and that the command does
// not create the folder.
TEST_F(Dokumente, NeuInFehlendenOrdnerNenntDenSchreibfehler) {
    const std::string ziel = ordner / "kein/haus.qvcad";
    // The failure text is localised: compare it in German whatever the machine's language.
    const Lauf l = [&] {
        // The object lives until the lambda returns, so the German setting is tied to this one
        // call and not to the checks after it.
        const Umgebungswert deutsch("LANGUAGE", "de");
        return starte({"neu", "--ziel", ziel});
    }();
    EXPECT_EQ(l.status, 1);
    EXPECT_TRUE(l.meldung().starts_with("Anlegen fehlgeschlagen: Die Datei „haus.qvcad\" lässt sich nicht "
                                        "schreiben ("))
        << l.meldung();
    // The failure concerns writing a new file, so a text about opening it would mislead the user.
    EXPECT_EQ(l.meldung().find("öffnen"), std::string::npos) << l.meldung();
    EXPECT_FALSE(std::filesystem::exists(ordner.pfad() / "kein"));
}

// Every refusal of the commands of this build, against one document whose bytes must not change.
TEST_F(Dokumente, AblehnungenLassenDieDateiUnveraendert) {
    // Prepares what the cases below refer to: the storeys EG and OG, and two closed squares of
    // walls. The first square gets a room, so asking for it again is refused. The second stays
    // without one and serves the case with the wrong storey.
    neu();
    erfolg({"geschoss-anlegen", doc, "--name", "OG", "--hoehenlage", "2800"});
    quadrat(0, 4000, "240");
    quadrat(10000, 4000, "240");
    erfolg({"raum-anlegen", doc, "--aus-waenden", "--bei", "2000,2000"});
    // Taken once after the preparation; each case below is compared with this state.
    const std::string vorher = dateiInhalt(doc);
    const std::string ordnerPfad = ordner.pfad().string();
    const std::string fehlt = ordner / "fehlt.qvcad";
    // A folder with a document's name exists but cannot be read as a file, which is a different
    // refusal from a path that is not there.
    std::filesystem::create_directory(ordner.pfad() / "ordner.qvcad");
    const std::string ordnerDoc = ordner / "ordner.qvcad";
    const std::string eingabe = ordner / "leer.jsonl";
    // The input exists and is empty, so the stapel cases that use it fail because of the document
    // and not because of the input.
    schreibeDatei(eingabe, "");

    struct Fall {
        std::vector<std::string> argumente; // "DOC" stands for the document
        std::string befehl;
        std::string meldung; // a trailing "*" matches any rest
    };
    const std::string D = "DOC";
    // Besides the wording, the cases fix the order of the checks. With equal points and --dicke x
    // the answer is about the axis, so the thickness is examined later. Bounds are strict: a base
    // of 2800 under a top edge of 2800 is refused. inf, nan and 1e999, which is too large for a
    // double, count as no number.
    const std::vector<Fall> faelle{
        {{"neu"}, "neu", "--ziel <pfad.qvcad> fehlt"},
        {{"neu", "--ziel", D, "--geschosshoehe", "2,5"},
         "neu",
         "--geschosshoehe ist keine Zahl: '2,5' (Millimeter, z. B. 200)"},
        {{"neu", "--ziel", D, "--geschosshoehe", "inf"},
         "neu",
         "--geschosshoehe ist keine Zahl: 'inf' (Millimeter, z. B. 200)"},
        {{"neu", "--ziel", D, "--geschosshoehe", "0"}, "neu", "--geschosshoehe muss größer 0 sein"},
        {{"neu", "--ziel", D, "--geschosshoehe", "-5"}, "neu", "--geschosshoehe muss größer 0 sein"},
        {{"neu", "--ziel", D, "--nordwinkel", "nan"},
         "neu",
         "--nordwinkel ist keine Zahl: 'nan' (Grad, 0 = Norden oben, im Uhrzeigersinn)"},
        {{"neu", "--ziel", D, "--nordwinkel", "Nord"},
         "neu",
         "--nordwinkel ist keine Zahl: 'Nord' (Grad, 0 = Norden oben, im Uhrzeigersinn)"},
        {{"neu", "--ziel", ordnerPfad + "/kein/ordner.qvcad"}, "neu", "Anlegen fehlgeschlagen: *"},
        {{"lesen"}, "lesen", "Dokumentpfad fehlt: lesen <pfad.qvcad>"},
        {{"lesen", "--egal", D}, "lesen", "Unbekannte Option --egal für lesen (bekannt: keine)"},
        {{"lesen", fehlt}, "lesen", "Dokument nicht gefunden: " + fehlt},
        {{"lesen", ordnerDoc},
         "lesen",
         "Dokument nicht lesbar: " + ordnerDoc + " ist keine reguläre Datei *"},
        {{"wand-anlegen", "--von", "0,0"}, "wand-anlegen", "Dokumentpfad fehlt: wand-anlegen <pfad.qvcad> …"},
        {{"wand-anlegen", fehlt}, "wand-anlegen", "Dokument nicht gefunden: " + fehlt},
        {{"wand-anlegen", ordnerDoc},
         "wand-anlegen",
         "wand-anlegen: nicht gesichert: " + ordnerDoc + " ist keine reguläre Datei *"},
        {{"wand-anlegen", D, "--bis", "1,1"},
         "wand-anlegen",
         "--von x,y fehlt oder unlesbar (Millimeter, Komma-Schreibweise)"},
        {{"wand-anlegen", D, "--von", "1;2", "--bis", "1,1"},
         "wand-anlegen",
         "--von x,y fehlt oder unlesbar (Millimeter, Komma-Schreibweise)"},
        {{"wand-anlegen", D, "--von", "inf,0", "--bis", "1,1"},
         "wand-anlegen",
         "--von x,y fehlt oder unlesbar (Millimeter, Komma-Schreibweise)"},
        {{"wand-anlegen", D, "--von", "0,0"},
         "wand-anlegen",
         "--bis x,y fehlt oder unlesbar (Millimeter, Komma-Schreibweise)"},
        {{"wand-anlegen", D, "--von", "0,0", "--bis", "0,0", "--dicke", "x"},
         "wand-anlegen",
         "Achse ist ein Punkt — von und bis müssen verschieden sein"},
        {{"wand-anlegen", D, "--von", "0,0", "--bis", "1,0", "--dicke", "0"},
         "wand-anlegen",
         "--dicke muss größer 0 sein"},
        {{"wand-anlegen", D, "--von", "0,0", "--bis", "1,0", "--dicke", "200mm"},
         "wand-anlegen",
         "--dicke ist keine Zahl: '200mm' (Millimeter, z. B. 200)"},
        {{"wand-anlegen", D, "--von", "0,0", "--bis", "1,0", "--geschoss", "KG"},
         "wand-anlegen",
         "Geschoss 'KG' nicht im Dokument (vorhanden: EG, OG) — `geschoss-anlegen` legt es an"},
        {{"wand-anlegen", D, "--von", "0,0", "--bis", "1,0", "--hoehe", "0"},
         "wand-anlegen",
         "--hoehe muss größer 0 sein"},
        {{"wand-anlegen", D, "--von", "0,0", "--bis", "1,0", "--hoehe", "-inf"},
         "wand-anlegen",
         "--hoehe ist keine Zahl: '-inf' (Millimeter, z. B. 200)"},
        {{"wand-anlegen", D, "--von", "0,0", "--bis", "1,0", "--basis", "2800"},
         "wand-anlegen",
         "--basis (2800 mm) muss unter der Oberkante (2800 mm) liegen"},
        {{"wand-anlegen", D, "--von", "0,0", "--bis", "1,0", "--basis", "nan"},
         "wand-anlegen",
         "--basis ist keine Zahl: 'nan' (Millimeter, z. B. 200)"},
        {{"geschoss-anlegen", D},
         "geschoss-anlegen",
         "--name <name> fehlt: geschoss-anlegen <pfad.qvcad> --name <n> --hoehenlage mm --geschosshoehe mm"},
        {{"geschoss-anlegen", D, "--name", ""},
         "geschoss-anlegen",
         "--name <name> fehlt: geschoss-anlegen <pfad.qvcad> --name <n> --hoehenlage mm --geschosshoehe mm"},
        {{"geschoss-anlegen", D, "--name", "EG"},
         "geschoss-anlegen",
         "Geschoss 'EG' existiert schon im Dokument"},
        {{"geschoss-anlegen", D, "--name", "DG", "--hoehenlage", "x"},
         "geschoss-anlegen",
         "--hoehenlage ist keine Zahl: 'x' (Millimeter, z. B. 200)"},
        {{"geschoss-anlegen", D, "--name", "DG", "--geschosshoehe", "0"},
         "geschoss-anlegen",
         "--geschosshoehe muss größer 0 sein"},
        {{"geschoss-aendern", D},
         "geschoss-aendern",
         "--geschoss <name|id> fehlt: geschoss-aendern <pfad.qvcad> --geschoss <n> [--name --hoehenlage "
         "--geschosshoehe]"},
        {{"geschoss-aendern", D, "--geschoss", "DG", "--name", "X"},
         "geschoss-aendern",
         "Geschoss 'DG' nicht im Dokument (vorhanden: EG, OG) — `geschoss-anlegen` legt es an"},
        {{"geschoss-aendern", D, "--geschoss", "OG"},
         "geschoss-aendern",
         "Kein Feld übergeben — nichts zu ändern (--name/--hoehenlage/--geschosshoehe)"},
        {{"geschoss-aendern", D, "--geschoss", "OG", "--name", ""},
         "geschoss-aendern",
         "--name darf nicht leer sein"},
        {{"geschoss-aendern", D, "--geschoss", "OG", "--name", "EG"},
         "geschoss-aendern",
         "Geschoss 'EG' existiert schon im Dokument"},
        {{"geschoss-aendern", D, "--geschoss", "OG", "--hoehenlage", "1e999"},
         "geschoss-aendern",
         "--hoehenlage ist keine Zahl: '1e999' (Millimeter, z. B. 200)"},
        {{"geschoss-aendern", D, "--geschoss", "OG", "--geschosshoehe", "-1"},
         "geschoss-aendern",
         "--geschosshoehe muss größer 0 sein"},
        {{"raum-anlegen", D, "--licht", "--aus-waenden"},
         "raum-anlegen",
         "--aus-waenden und --licht schließen sich aus (Wände liefern das lichte Maß selbst)"},
        {{"raum-anlegen", D, "--umriss", "0,0;1,0"},
         "raum-anlegen",
         "--umriss hat 2 lesbare Punkte, mindestens drei nötig"},
        {{"raum-anlegen", D, "--umriss", "0,0;1,0;x"},
         "raum-anlegen",
         "--umriss enthält einen unlesbaren Punkt: '0,0;1,0;x'"},
        {{"raum-anlegen", D, "--umriss", "0,0;1,0;1,1", "--bei", "1"},
         "raum-anlegen",
         "--bei ist unlesbar: '1' (x,y in mm)"},
        {{"raum-anlegen", D, "--aus-waenden"},
         "raum-anlegen",
         "--aus-waenden braucht --bei x,y (Punkt in der umschlossenen Fläche) oder --umriss (Achsumriss der "
         "Wände)"},
        {{"raum-anlegen", D, "--name", "R"},
         "raum-anlegen",
         "--umriss x,y;x,y;… fehlt (mindestens drei Punkte, Millimeter)"},
        {{"raum-anlegen", D, "--umriss", "0,0;1,0;1,1", "--loch"},
         "raum-anlegen",
         "--loch braucht Punkte x,y;x,y;…"},
        {{"raum-anlegen", D, "--umriss", "0,0;1,0;1,1", "--loch", "0,0;1,0"},
         "raum-anlegen",
         "--loch hat 2 lesbare Punkte, mindestens drei nötig"},
        {{"raum-anlegen", D, "--umriss", "0,0;1,0;1,1", "--fussboden", "tief"},
         "raum-anlegen",
         "--fussboden ist keine Zahl: 'tief' (Millimeter, z. B. 200)"},
        {{"raum-anlegen", D, "--umriss", "0,0;1,0;1,1", "--decke", "oben"},
         "raum-anlegen",
         "--decke kennt absolut oder mitwandern, nicht 'oben'"},
        {{"raum-anlegen", D, "--umriss", "0,0;1,0;1,1", "--decke", "absolut", "--fussboden", "2500",
          "--lichte-hoehe", "2500"},
         "raum-anlegen",
         "Die Decke liegt nicht über dem Fußboden (--lichte-hoehe 2500 mm, --fussboden 2500 mm)"},
        {{"raum-anlegen", D, "--umriss", "0,0;1,0;1,1", "--lichte-hoehe", "0"},
         "raum-anlegen",
         "Die Decke liegt nicht über dem Fußboden (--lichte-hoehe 0 mm, --fussboden 0 mm)"},
        {{"raum-anlegen", D, "--umriss", "0,0;1,0;1,1", "--geschoss", "KG"},
         "raum-anlegen",
         "Geschoss 'KG' nicht im Dokument (vorhanden: EG, OG) — `geschoss-anlegen` legt es an"},
        {{"raum-anlegen", D, "--umriss", "0,0;1,0;1,1", "--wanddicke", "0"},
         "raum-anlegen",
         "--wanddicke muss größer 0 sein"},
        {{"raum-anlegen", D, "--umriss", "0,0;1,0;1,1", "--ermittlung", "brutto"},
         "raum-anlegen",
         "--ermittlung muss licht, din277, din277bgf oder woflv sein, war 'brutto'"},
        {{"raum-anlegen", D, "--umriss", "0,0;1,0;1,1", "--patmuster", "ANSI99"},
         "raum-anlegen",
         "--patmuster ist dem Standardkatalog unbekannt: 'ANSI99' (bekannt: ANSI31, ANSI32, ANSI33, ANSI34, "
         "KELV-GESTRICHELT)"},
        {{"raum-anlegen", D, "--umriss", "0,0;1,0;1,1", "--gefaelle", "0,0,800"},
         "raum-anlegen",
         "--gefaelle braucht dx,dy,differenz (Vektor ≠ 0, Differenz > 0 in mm), war '0,0,800' (z. B. "
         "-1,0,800 = fällt nach Westen, 800 mm)"},
        {{"raum-anlegen", D, "--aus-waenden", "--bei", "2000,2000"},
         "raum-anlegen",
         "Keine umschlossene Wandfläche gefunden (oder der Raum besteht schon) — Wände schließen den Ring "
         "nicht?"},
        {{"raum-anlegen", D, "--aus-waenden", "--bei", "50000,50000"},
         "raum-anlegen",
         "Keine umschlossene Wandfläche gefunden (oder der Raum besteht schon) — Wände schließen den Ring "
         "nicht?"},
        {{"raum-anlegen", D, "--aus-waenden", "--bei", "12000,2000", "--geschoss", "OG"},
         "raum-anlegen",
         "Die gefundene Wandfläche liegt nicht im Geschoss 'OG'"},
        {{"stapel", "--eingabe", eingabe},
         "stapel",
         "Dokumentpfad fehlt: stapel <pfad.qvcad> --eingabe <datei.jsonl>"},
        {{"stapel", D}, "stapel", "--eingabe <datei.jsonl> fehlt"},
        {{"stapel", D, "--eingabe", fehlt}, "stapel", "Eingabe nicht lesbar: " + fehlt},
        {{"stapel", fehlt, "--eingabe", eingabe}, "stapel", "Dokument nicht gefunden: " + fehlt},
        {{"stapel", ordnerDoc, "--eingabe", eingabe}, "stapel", "Dokument nicht lesbar: " + ordnerDoc},
    };
    for (const auto& f : faelle) {
        // The table is constant, so the placeholder is replaced in a copy. An argument is
        // exchanged when it equals DOC as a whole, not when it merely contains it.
        std::vector<std::string> argumente = f.argumente;
        for (auto& a : argumente)
            if (a == D) a = doc;
        const Lauf l = starte(argumente);
        // The joined command goes into the failure text, since the loop alone would not show which
        // case failed.
        std::string aufruf;
        for (const auto& a : argumente)
            aufruf += a + " ";
        EXPECT_EQ(l.status, 1) << aufruf << l.ausgabe << l.fehler;
        EXPECT_EQ(l.befehl(), f.befehl) << aufruf;
        // The star is cut off and the rest compared as a beginning. It is used where the end of
        // the message is not pinned.
        if (f.meldung.ends_with("*")) {
            EXPECT_TRUE(l.meldung().starts_with(f.meldung.substr(0, f.meldung.size() - 1)))
                << aufruf << l.meldung();
        } else {
            EXPECT_EQ(l.meldung(), f.meldung) << aufruf;
        }
        // A refusal carries befehl, meldung and ok and no further field, so a caller cannot
        // mistake it for a partial result.
        EXPECT_EQ(l.antwort->asObject()->count(), 3u) << aufruf;
        // Compared after each case, so a command that writes before it refuses is named directly.
        EXPECT_EQ(dateiInhalt(doc), vorher) << aufruf;
    }
}

// An option written last has no value: the command answers it as missing, in its own words where it
// has them; where it has none, and where another option follows, the general refusal stands.
TEST_F(Dokumente, OptionAlsLetztesWortFehlt) {
    neu();
    const std::string vorher = dateiInhalt(doc);
    // The files exist but hold just one letter. An import that went on to read them would fail
    // with another message, so the expected text shows that the option was checked first.
    const std::string quelle = ordner / "quelle.glb", dxf = ordner / "a.dxf", json = ordner / "a.json";
    for (const auto& q : {quelle, dxf, json})
        schreibeDatei(q, "x");
    // W has the form of a valid id, so the check of the id passes and the answer is about the
    // option that follows it.
    const std::string D = doc, W = "5B0E4D2C-6A7F-4E1B-9C3D-2F8A1B6C7D90";
    const std::string id = "--id <uuid> fehlt oder ist unlesbar";
    const std::string keinDach = "--dach '' ist keine Dach-ID im Dokument (`bauteile <pfad>` listet die IDs)";
    struct Fall {
        std::vector<std::string> argumente;
        std::string meldung; // a trailing "*" matches any rest
    };
    // The same option can fail in two ways. With --ziel as the last word of neu the answer is
    // "--ziel <pfad.qvcad> fehlt"; with --ziel followed by --titel it is "--ziel braucht einen
    // Wert (<pfad.qvcad>)". Most cases place the open option last, after just enough valid
    // arguments to reach it.
    const std::vector<Fall> faelle{
        {{"neu", "--titel", "X", "--ziel"}, "--ziel <pfad.qvcad> fehlt"},
        {{"foto-setzen", D, "--bild"}, "--bild <datei> fehlt (Pfad zum Foto)"},
        {{"foto-setzen", D, "--bild", "a.png", "--bei"},
         "--bei x,y fehlt oder ist unlesbar (Millimeter, z. B. 1200,3400)"},
        {{"akte-hinzufuegen", D, "--raum"}, "--raum <uuid> fehlt: `bauteile <pfad>` listet die Raum-IDs"},
        {{"akte-status", D, "--id"}, id},
        {{"inventar-hinzufuegen", D, "--gegenstand"}, "--gegenstand <text> fehlt"},
        {{"inventar-csv", D, "--ziel"}, "--ziel <datei.csv> fehlt"},
        {{"fortschritt-setzen", D, "--bauteil"},
         "--bauteil <uuid> fehlt oder ist unlesbar (`bauteile <pfad>` listet die IDs)"},
        {{"fortschritt-setzen", D, "--bauteil", W, "--zustand"},
         "--zustand muss bestand, abbruch oder neu sein, war ''"},
        {{"baustelle-anlegen", D, "--titel"}, "--titel <text> fehlt"},
        {{"gelaende-anlegen", D, "--name"}, "--name <name> fehlt"},
        {{"gelaende-anlegen", D, "--name", "G", "--flaeche"},
         "--flaeche <name>:x,y;x,y;… fehlt (geschlossener Umriss, mindestens drei Punkte in mm)"},
        {{"gelaende-hoehe", D, "--gelaende"}, "--gelaende <name|id> fehlt"},
        {{"gelaende-hoehe", D, "--gelaende", "G", "--bei"}, "--bei x,y fehlt oder ist unlesbar (mm)"},
        {{"geschoss-anlegen", D, "--name"}, "--name <name> fehlt: geschoss-anlegen *"},
        {{"geschoss-aendern", D, "--geschoss"}, "--geschoss <name|id> fehlt: geschoss-aendern *"},
        {{"wand-anlegen", D, "--von"}, "--von x,y fehlt oder unlesbar (Millimeter, Komma-Schreibweise)"},
        {{"wand-anlegen", D, "--von", "0,0", "--bis"},
         "--bis x,y fehlt oder unlesbar (Millimeter, Komma-Schreibweise)"},
        {{"raum-anlegen", D, "--umriss"}, "--umriss x,y;x,y;… fehlt (mindestens drei Punkte, Millimeter)"},
        {{"oeffnung-anlegen", D, "--wand", W, "--abstand"},
         "--abstand mm fehlt (Zahl ≥ 0, Abstand vom Achsenstart)"},
        {{"oeffnung-anlegen", D, "--wand", W, "--abstand", "10", "--breite"}, "--breite mm fehlt (Zahl > 0)"},
        {{"dachfenster-anlegen", D, "--dach"}, "--dach <uuid> fehlt: dachfenster-anlegen *"},
        {{"dach-anlegen", D, "--von", "0,0", "--bis"}, "--von x,y und --bis x,y fehlen: dach-anlegen *"},
        {{"gaube-anlegen", D, "--dach"}, keinDach},
        {{"giebel-anlegen", D, "--dach"}, keinDach},
        {{"gaube-aendern", D, "--id"},
         "--id <gaubenId> fehlt oder ist unlesbar (`bauteile <pfad>` listet die IDs)"},
        {{"symbol-anlegen", D, "--id"}, "--id <katalogId> fehlt"},
        {{"symbol-anlegen", D, "--id", "tisch", "--bei"}, "--bei x,y[,z] fehlt (Millimeter)"},
        {{"bauteil-aendern", D, "--id"}, id},
        {{"bauteil-loeschen", D, "--id"}, id},
        {{"plan-einstellen", D, "--geschoss"}, "--geschoss <name|id> fehlt"},
        {{"plan-fenster", D, "--leeren", "--geschoss"}, "--geschoss <name|id> fehlt"},
        {{"plan-exportieren", D, "--ziel"}, "--ziel <pfad.pdf> fehlt"},
        {{"dxf-exportieren", D, "--ziel"}, "--ziel <pfad.dxf> fehlt"},
        {{"glb-exportieren", D, "--ziel"}, "--ziel <pfad.glb> fehlt"},
        {{"dxf-importieren", dxf, "--ziel"}, "--ziel <pfad.qvcad> fehlt"},
        {{"vindrel-importieren", json, "--ziel"}, "--ziel <pfad.qvcad> fehlt"},
        {{"bibliothek-liste", "--bestand"},
         "--bestand <ordner> fehlt (Suite-Bestand mit KelvoAssetKit.sqlite)"},
        {{"bibliothek-aendern", "--bestand", ordner.pfad().string(), "--id"},
         "--id <uuid> fehlt: bibliothek-aendern --bestand <ordner> --id <uuid> [Felder]"},
        {{"rendern", D, "--ziel"}, "--ziel <ordner> fehlt"},
        {{"konvertieren", quelle, "--ziel"}, "--ziel <pfad> fehlt"},
        {{"konvertieren", quelle, "--ziel", ordner / "a.fbx", "--format"}, "--format fbx|usd|usdz|obj fehlt"},
        {{"referenz-importieren", quelle, "--ziel"}, "--ziel <pfad.qvcad> fehlt"},
        {{"bild-export", D, "--ziel"}, "--ziel <png> fehlt"},
        {{"stapel", D, "--eingabe"}, "--eingabe <datei.jsonl> fehlt"},
        {{"skalieren", D, "--elemente"}, "--elemente <id>[,<id>] fehlt"},
        {{"skalieren", D, "--elemente", W, "--faktor"}, "--faktor fehlt"},
        {{"versatz", D, "--elemente", W, "--abstand"}, "--abstand fehlt"},
        {{"fase", D, "--elemente", W, "--abstand"}, "--abstand fehlt"},
        {{"abrunden", D, "--elemente", W, "--radius"}, "--radius fehlt"},
        {{"strecken", D, "--elemente", W, "--fenster"}, "--fenster x,y;x,y fehlt"},
        {{"vorlage", "--art"}, "--art fehlt: *"},
        // No text of its own: an option that has a standard, or one another option can stand in for.
        {{"wand-anlegen", D, "--von", "0,0", "--bis", "1,0", "--dicke"}, "--dicke braucht einen Wert (mm)"},
        {{"baustelle-anlegen", D, "--titel", "T", "--umriss", "0,0;1,0;1,1", "--bei"},
         "--bei braucht einen Wert (x,y)"},
        {{"oeffnung-anlegen", D, "--dach", W, "--wand"}, "--wand braucht einen Wert (<uuid>)"},
        // A following option is a forgotten value.
        {{"neu", "--ziel", "--titel", "X"}, "--ziel braucht einen Wert (<pfad.qvcad>)"},
        {{"konvertieren", quelle, "--format", "--ziel", ordner / "a.fbx"},
         "--format braucht einen Wert (fbx|usd|usdz|obj)"},
    };
    // Walks through the table in the same way as the refusals above, but without a placeholder,
    // because the real path is already in the arguments.
    for (const auto& f : faelle) {
        const Lauf l = starte(f.argumente);
        std::string aufruf;
        for (const auto& a : f.argumente)
            aufruf += a + " ";
        EXPECT_EQ(l.status, 1) << aufruf << l.ausgabe << l.fehler;
        if (f.meldung.ends_with("*"))
            EXPECT_TRUE(l.meldung().starts_with(f.meldung.substr(0, f.meldung.size() - 1)))
                << aufruf << l.meldung();
        else
            EXPECT_EQ(l.meldung(), f.meldung) << aufruf;
        // Checked for the commands that work on other files too: none of them may touch this
        // document.
        EXPECT_EQ(dateiInhalt(doc), vorher) << aufruf;
    }
}

// Every place a coordinate, height or size enters takes it only within the model's limit, so nothing
// derived from it overflows; the file stays byte for byte.
TEST_F(Dokumente, KoordinatenJenseitsDesModellsWerdenAbgelehnt) {
    neu();
    // Runs before the bytes are read, so whatever it writes to the document belongs to the
    // reference state. It names EG, the storey the plan-fenster case uses.
    erfolg({"plan-einstellen", doc, "--geschoss", "EG", "--massstab", "50"});
    const std::string vorher = dateiInhalt(doc);
    // The wall shows why finite numbers are limited as well: from 1e308 to -1e308 the difference
    // is 2e308, more than a double can hold. The height 2e9 is just twice the limit of 1e9 mm, so
    // the refusal does not depend on extreme values.
    const std::vector<std::vector<std::string>> faelle{
        {"wand-anlegen", doc, "--von", "1e308,0", "--bis", "-1e308,0"},
        {"symbol-anlegen", doc, "--id", "tisch", "--bei", "1e308,0"},
        {"symbol-anlegen", doc, "--id", "tisch", "--bei", "0,0,2e9"},
        {"gelaende-anlegen", doc, "--name", "G", "--flaeche", "H:0,0;10,0;0,10", "--punkt", "0,0,1e300"},
        {"raum-anlegen", doc, "--umriss", "0,0;4000,0;4000,3000", "--gefaelle", "1,0,1e300"},
        {"plan-fenster", doc, "--geschoss", "EG", "--add", "grundriss,1e300,10,200,150,100"},
    };
    for (const auto& argumente : faelle) {
        // Just the status and the unchanged bytes are checked here; the wording of such refusals
        // is compared in the next test.
        const Lauf l = starte(argumente);
        EXPECT_EQ(l.status, 1) << argumente[0] << ": " << l.ausgabe;
        EXPECT_EQ(dateiInhalt(doc), vorher) << argumente[0];
    }
}

// A value that reads but lies beyond the model is refused as such, by its option, not as unreadable;
// one that does not read keeps its own text. A loop of links is there, so it is not "nicht gefunden".
TEST_F(Dokumente, UrsacheDerAblehnungStimmt) {
    neu();
    // Commands that change an existing element need a real id, so a wall is created and its id
    // taken from the answer.
    const std::string wand = textFeld(erfolg({"wand-anlegen", doc, "--von", "0,0", "--bis", "4000,0"}), "id");
    const std::string vorher = dateiInhalt(doc);
    // The limit of 1000000000 mm is 1000 km, the same bound that opening a document applies to
    // stored values.
    const std::string grenze = " (höchstens 1000000000 mm)";
    const std::string W = "5B0E4D2C-6A7F-4E1B-9C3D-2F8A1B6C7D90";
    const std::string schleife = ordner / "schleife.qvcad";
    // The link's target is its own name, read relative to the folder it lies in, so following it
    // never arrives at a file.
    std::filesystem::create_symlink("schleife.qvcad", schleife);
    struct Fall {
        std::vector<std::string> argumente;
        std::string meldung;
    };
    // Pairs values that read but are too large with values that do not read: 1e12,0 is reported as
    // outside the model and abc,0 as unreadable. Some cases name a terrain, an image or an element
    // that the test never created, so the value is examined before those are looked up. The
    // minimum sizes of vorlage are separate limits: 149 is refused where 150 is the smallest
    // allowed.
    const std::vector<Fall> faelle{
        {{"baustelle-anlegen", doc, "--titel", "T", "--bei", "1e12,0"},
         "--bei liegt außerhalb des Modells: '1e12,0'" + grenze},
        {{"baustelle-anlegen", doc, "--titel", "T", "--bei", "abc,0"},
         "--bei ist unlesbar (x,y in mm): 'abc,0'"},
        {{"baustelle-anlegen", doc, "--titel", "T", "--umriss", "0,0;1e12,0;0,1"},
         "--umriss liegt außerhalb des Modells: '0,0;1e12,0;0,1'" + grenze},
        {{"symbol-anlegen", doc, "--id", "tisch", "--bei", "0,0,1e12"},
         "--bei liegt außerhalb des Modells: '0,0,1e12'" + grenze},
        {{"raum-anlegen", doc, "--aus-waenden", "--bei", "1e12,0"},
         "--bei liegt außerhalb des Modells: '1e12,0'" + grenze},
        {{"raum-anlegen", doc, "--umriss", "0,0;1e12,0;0,1"},
         "--umriss liegt außerhalb des Modells: '0,0;1e12,0;0,1'" + grenze},
        {{"wand-anlegen", doc, "--von", "0,0", "--bis", "-1e12,0"},
         "--bis liegt außerhalb des Modells: '-1e12,0'" + grenze},
        {{"gelaende-anlegen", doc, "--name", "G", "--flaeche", "A:0,0;1000,0;0,1000", "--punkt", "0,0,1e12"},
         "--punkt liegt außerhalb des Modells: '0,0,1e12'" + grenze},
        {{"gelaende-anlegen", doc, "--name", "G", "--flaeche", "A:0,0;1000,0;0,1000", "--punkt", "0,0,x"},
         "--punkt braucht x,y,h in mm, war '0,0,x'"},
        {{"gelaende-anlegen", doc, "--name", "G", "--flaeche", "A:0,0;1e300,0;0,1000", "--punkt", "0,0,0"},
         "--flaeche liegt außerhalb des Modells: 'A:0,0;1e300,0;0,1000'" + grenze},
        {{"gelaende-hoehe", doc, "--gelaende", "G", "--bei", "1e12,0"},
         "--bei liegt außerhalb des Modells: '1e12,0'" + grenze},
        {{"foto-setzen", doc, "--bild", "a.png", "--bei", "0,1e12"},
         "--bei liegt außerhalb des Modells: '0,1e12'" + grenze},
        {{"versatz", doc, "--elemente", W, "--abstand", "1e12"},
         "--abstand liegt außerhalb des Modells: '1e12'" + grenze},
        {{"bauteil-aendern", doc, "--id", wand, "--bis", "1e12,0"},
         "--bis liegt außerhalb des Modells: '1e12,0'" + grenze},
        {{"bauteil-aendern", doc, "--id", wand, "--von", "x,0"}, "--von ist unlesbar: 'x,0' (x,y in mm)"},
        {{"dach-anlegen", doc, "--von", "0,0", "--bis", "1e12,5000"},
         "--bis liegt außerhalb des Modells: '1e12,5000'" + grenze},
        {{"skalieren", doc, "--elemente", wand, "--faktor", "2", "--bezug", "0,-1e12"},
         "--bezug liegt außerhalb des Modells: '0,-1e12'" + grenze},
        {{"strecken", doc, "--elemente", wand, "--fenster", "0,0;1e12,10", "--dx", "5"},
         "--fenster liegt außerhalb des Modells: '0,0;1e12,10'" + grenze},
        {{"strecken", doc, "--elemente", wand, "--fenster", "0,0;a,10", "--dx", "5"},
         "--fenster ist unlesbar (zwei Punkte x,y;x,y in mm)"},
        {{"vorlage", "--art", "tisch", "--breite", "0"},
         "Ein Maß liegt unter dem kleinsten erlaubten Wert: --breite '0' (mindestens 400 mm)."},
        {{"vorlage", "--art", "regal", "--tiefe", "149"},
         "Ein Maß liegt unter dem kleinsten erlaubten Wert: --tiefe '149' (mindestens 150 mm)."},
        {{"lesen", schleife}, "Dokument nicht lesbar: " + schleife + " (zu viele symbolische Verweise)"},
        {{"akte-liste", schleife}, "Dokument nicht lesbar: " + schleife + " (zu viele symbolische Verweise)"},
    };
    for (const auto& f : faelle) {
        const Lauf l = starte(f.argumente);
        EXPECT_EQ(l.status, 1) << f.argumente[0] << l.ausgabe;
        // The whole message is compared, including the argument as it was typed, so 1e12 must not
        // come back as a written-out number.
        EXPECT_EQ(l.meldung(), f.meldung) << f.argumente[0];
    }
    // Compared once after all the cases, so a change would show here without naming the command
    // that made it.
    EXPECT_EQ(dateiInhalt(doc), vorher);
}

} // namespace
} // namespace kommandozeile_tests

} // namespace kelvo::cli::test
