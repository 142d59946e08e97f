// Each usage line against its command: the options it names are the options the command reads, and
// an option it shows as required is one the command cannot run without.
#include "kelvocad-cli/Befehlsoptionen.hpp"
#include "kelvocad-cli/Runner.hpp"

#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "kelvocad-cli/tests/CLIHilfen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace kelvo::cli {
namespace {

namespace fs = std::filesystem;

// What running one command's rows showed.
struct Befund {
    // Option names without their dashes that the command asked for, merged over its rows. A name
    // read in one row is enough, so an option that is read only together with another one needs a
    // row giving that other one.
    std::set<std::string, std::less<>> gefragt;
    // Option names the rows of this command have given so far. It also decides whether a row is
    // run again without an option: just the first row that gives the name does so.
    std::set<std::string> gegeben;
    std::set<std::string> ohneGelaufen; // given options whose removal from a row still ran
};

// Options the fixed first words of the usage show as required though the command has a default.
const std::set<std::pair<std::string, std::string>> pflichtTrotzStandard{{"neu", "titel"}};

// The disagreements of one command's usage syntax with what its rows showed.
std::vector<std::string> abweichungen(const std::string& befehl, const Befehlsoptionen& syntax,
                                      const Befund& befund) {
    // Findings come in a fixed order: first those about the syntax line, in the order of its
    // options, then names read but not listed, sorted by the set. The self-check in the first test
    // compares the whole vector, so a change of order breaks it.
    std::vector<std::string> a;
    for (const auto& o : syntax.optionen) {
        if (!befund.gefragt.contains(o.name))
            a.push_back("--" + o.name + " steht in der Nutzung, wird nie gelesen");
        // An optional option is done once it has been read. Whether a row gives it does not matter
        // here; what follows concerns required options.
        if (!o.pflicht) continue;
        // Without a row giving the option there was no run with it removed, so nothing is known
        // about it. Reporting that keeps an untested required option from passing unnoticed.
        if (!befund.gegeben.contains(o.name))
            a.push_back("--" + o.name + " ist Pflicht, fehlt aber in den Zeilen des Tests");
        else if (befund.ohneGelaufen.contains(o.name) && !pflichtTrotzStandard.contains({befehl, o.name}))
            a.push_back("--" + o.name + " ist in der Nutzung Pflicht, der Befehl läuft aber ohne");
    }
    // The opposite direction: what the command read must be findable in its syntax line, whether
    // required or not.
    for (const auto& name : befund.gefragt)
        if (!syntax.option(name)) a.push_back("--" + name + " wird gelesen, fehlt aber in der Nutzung");
    return a;
}

// Rows run in order on one document; "DOC" stands for its path, "T/" for the work folder, "@name" for the
// id answered by the row named so.
struct Zeile {
    // The command word comes first. The document path may stand anywhere after it, as in the
    // skalieren row where "DOC" is last, but not directly behind an option without a value,
    // because the run without that option would drop the path as its value.
    std::vector<std::string> argumente;
    std::string name = {};
    bool mitLinien = false; // first adds the lines a, b, c and d: two corners of two lines each
};

// Commands no row runs, and why.
const std::map<std::string, std::string> ungeprueft{
    {"foto-setzen", "braucht ein Foto"},
    {"bibliothek-liste", "braucht einen Suite-Bestand"},
    {"bibliothek-aendern", "braucht einen Suite-Bestand"},
    {"vindrel-importieren", "braucht eine Quelldatei"},
    {"lhzd-importieren", "braucht eine Quelldatei"},
    {"rendern", "braucht Blender"},
    {"konvertieren", "braucht Blender"},
    {"referenz-importieren", "braucht Blender"},
};

// The order matters, since later rows live on what earlier ones left behind. The first row creates
// the document, the four walls from w0 on close a 6000 × 4500 rectangle around the point 3000,2000
// that the room row needs, @kurz is deleted only after verlaengern has used it, and
// dxf-importieren reads the file exported one row before.
const std::vector<Zeile> zeilen{
    {{"neu", "--titel", "Haus", "--ziel", "DOC"}},
    {{"geschoss-anlegen", "DOC", "--name", "OG"}},
    {{"geschoss-aendern", "DOC", "--geschoss", "OG", "--name", "Oben"}},
    {{"wand-anlegen", "DOC", "--von", "0,0", "--bis", "6000,0"}, "w0"},
    {{"wand-anlegen", "DOC", "--von", "6000,0", "--bis", "6000,4500"}},
    {{"wand-anlegen", "DOC", "--von", "6000,4500", "--bis", "0,4500"}},
    {{"wand-anlegen", "DOC", "--von", "0,4500", "--bis", "0,0"}},
    {{"raum-anlegen", "DOC", "--aus-waenden", "--bei", "3000,2000"}, "raum"},
    {{"raum-anlegen", "DOC", "--umriss", "20000,0;23000,0;23000,3000;20000,3000", "--licht"}, "bad"},
    {{"raum-anlegen", "DOC", "--umriss", "30000,0;33000,0;33000,3000", "--wanddicke", "175"}},
    {{"oeffnung-anlegen", "DOC", "--wand", "@w0", "--abstand", "500", "--breite", "900"}, "oe"},
    {{"dach-anlegen", "DOC", "--von", "0,20000", "--bis", "6000,24500"}, "dach"},
    {{"oeffnung-anlegen", "DOC", "--dach", "@dach", "--abstand", "800", "--breite", "900"}},
    {{"dachfenster-anlegen", "DOC", "--dach", "@dach", "--u", "500", "--breite", "780"}},
    {{"gaube-anlegen", "DOC", "--dach", "@dach", "--u", "-1000", "--breite", "1200", "--w", "600"}, "gaube"},
    {{"gaube-aendern", "DOC", "--id", "@gaube", "--breite", "1400"}},
    {{"giebel-anlegen", "DOC", "--dach", "@dach"}},
    {{"symbol-anlegen", "DOC", "--id", "table", "--bei", "1000,40000"}, "sym"},
    {{"wand-anlegen", "DOC", "--von", "0,10000", "--bis", "900,10000"}, "l0"},
    {{"wand-anlegen", "DOC", "--von", "6000,9000", "--bis", "6000,12000"}, "kante"},
    {{"wand-anlegen", "DOC", "--von", "5000,10000", "--bis", "7000,10000"}, "ziel"},
    {{"wand-anlegen", "DOC", "--von", "7000,11000", "--bis", "8000,11000"}, "kurz"},
    {{"bauteil-aendern", "DOC", "--id", "@l0", "--dicke", "300"}},
    {{"bauteil-aendern", "DOC", "--id", "@oe", "--breite", "800"}},
    {{"bauteil-aendern", "DOC", "--id", "@bad", "--name", "Bad"}},
    {{"bauteil-aendern", "DOC", "--id", "@sym", "--drehung", "90"}},
    {{"skalieren", "--elemente", "@l0", "--faktor", "2", "DOC"}},
    {{"strecken", "--elemente", "@l0", "--fenster", "-5000,9000;-100,12000", "DOC"}},
    {{"versatz", "--elemente", "@l0", "--abstand", "250", "DOC"}},
    {{"trimmen", "--elemente", "@kante,@ziel", "DOC"}},
    {{"verlaengern", "--elemente", "@kante,@kurz", "DOC"}},
    {{"abrunden", "--elemente", "@a,@b", "--radius", "300", "DOC"}, "", true},
    {{"fase", "--elemente", "@c,@d", "--abstand", "200", "DOC"}},
    {{"bauteil-loeschen", "DOC", "--id", "@kurz"}},
    {{"akte-hinzufuegen", "DOC", "--raum", "@raum"}, "akte"},
    {{"akte-status", "DOC", "--id", "@akte"}},
    {{"akte-liste", "DOC"}},
    {{"inventar-hinzufuegen", "DOC", "--gegenstand", "Stuhl"}},
    {{"inventar-liste", "DOC"}},
    {{"inventar-csv", "DOC", "--ziel", "T/inventar.csv"}},
    {{"fortschritt-setzen", "DOC", "--bauteil", "@w0", "--zustand", "abbruch"}},
    {{"fortschritt-liste", "DOC"}},
    {{"foto-liste", "DOC"}},
    {{"baustelle-anlegen", "DOC", "--titel", "Gerüst", "--bei", "100,100"}},
    {{"baustelle-liste", "DOC"}},
    {{"gelaende-anlegen", "DOC", "--name", "Grund", "--flaeche", "Hof:0,0;10000,0;10000,8000", "--punkt",
      "0,0,0", "--punkt", "10000,0,0", "--punkt", "10000,8000,500"}},
    {{"gelaende-hoehe", "DOC", "--gelaende", "Grund", "--bei", "7500,3000"}},
    {{"dokument-aendern", "DOC", "--titel", "Umbenannt"}},
    {{"plan-einstellen", "DOC", "--geschoss", "EG", "--nordwinkel", "10"}},
    {{"plan-fenster", "DOC", "--geschoss", "EG", "--add", "grundriss,10,10,200,150,100"}},
    {{"plan-fenster", "DOC", "--geschoss", "EG", "--leeren"}},
    {{"plan-einstellen", "DOC", "--geschoss", "EG", "--art", "ansicht"}},
    {{"stapel", "DOC", "--eingabe", "T/stapel.jsonl"}},
    {{"lesen", "DOC"}},
    {{"bauteile", "DOC"}},
    {{"flaechenberechnung", "DOC"}},
    {{"raumbuch", "DOC", "--csv", "T/raumbuch.csv"}}, // --dezimal is read with --csv only
    {{"vorlage", "--art", "einzelraum"}},
    {{"dxf-exportieren", "DOC", "--ziel", "T/haus.dxf"}},
    {{"dxf-importieren", "T/haus.dxf", "--ziel", "T/import.qvcad"}},
    {{"glb-exportieren", "DOC", "--ziel", "T/haus.glb"}},
    {{"obj-exportieren", "DOC", "--ziel", "T/haus.obj"}},
    {{"stl-exportieren", "DOC", "--ziel", "T/haus.stl"}},
    {{"3mf-exportieren", "DOC", "--ziel", "T/haus.3mf"}},
    {{"plan-exportieren", "DOC", "--ziel", "T/plan.pdf", "--massstab", "200", "--format", "a2"}},
    {{"bild-export", "DOC", "--ziel", "T/bild.png", "--aufloesung", "64x64"}},
    {{"belege", "T/belege"}},
};

// Shares one work folder and one table of ids between the helpers and the loops of the tests.
// GoogleTest builds a new fixture object for each test, so ids from one test never reach another
// and each test has to run the rows itself.
class Nutzungszeilen : public ::testing::Test {
protected:
    test::TempOrdner ordner;
    // Row name or line name to the id it stands for. An entry must exist before a row mentioning
    // "@name" is substituted, which is why the callers substitute one row at a time, just before
    // running it.
    std::map<std::string, std::string> ids;

    // Works on copies of the arguments, so the shared rows stay as written and can be substituted
    // again for another document path. With ids for both names, "@kante,@ziel" becomes the two ids
    // with the comma kept between them.
    std::vector<std::string> eingesetzt(const std::vector<std::string>& argumente, const std::string& doc) {
        std::vector<std::string> a;
        for (std::string t : argumente) {
            if (t == "DOC") t = doc;
            if (t.starts_with("T/")) t = ordner / t.substr(2);
            // Goes through the argument from one "@" to the next, so a list of names is replaced
            // in one pass. The search resumes one character behind the last "@", which also gets
            // it past a name that was not found.
            for (std::size_t at = t.find('@'); at != std::string::npos; at = t.find('@', at + 1)) {
                std::size_t ende = at + 1;
                // The name ends at the first character that is neither letter nor digit, such as
                // the comma of a list. The cast is needed because isalnum is undefined for
                // negative char values, which UTF-8 bytes can be.
                while (ende < t.size() && std::isalnum(static_cast<unsigned char>(t[ende])))
                    ++ende;
                const auto id = ids.find(t.substr(at + 1, ende - at - 1));
                // An unknown name is left as plain text, so the command receives the "@name"
                // itself.
                if (id != ids.end()) t.replace(at, ende - at, id->second);
            }
            a.push_back(std::move(t));
        }
        return a;
    }

    // Writes the lines straight into the stored document and enters their ids under the names a to
    // d. It has to run before the row using them is substituted, and the document must already
    // exist with at least one layer, because front() on an empty list is undefined.
    void linienAnlegen(const std::string& doc) {
        auto geoeffnet = cad::CADDocumentStore::open(doc);
        auto& d = geoeffnet.dokument;
        const auto linie = [&](const std::string& name, cad::CADPoint a, cad::CADPoint b) {
            cad::CADLinie l{UUID::generate(), d.ebenen.front().id, a, b, 0};
            d.linien.push_back(l);
            ids[name] = l.id.uuidString();
        };
        // Lines a and b meet at 4000,50000 and lines c and d at 14000,50000, both at a right
        // angle. The legs are 3000 and 4000 mm long, leaving ample room for the radius of 300 and
        // the chamfer of 200 in the rows.
        linie("a", {0, 50000}, {4000, 50000});
        linie("b", {4000, 50000}, {4000, 53000});
        linie("c", {10000, 50000}, {14000, 50000});
        linie("d", {14000, 50000}, {14000, 53000});
        // Hands back the container that came with the opened document instead of saving without
        // one.
        cad::CADDocumentStore::save(d, doc, &geoeffnet.container, cad::CADVersion::current);
    }

    // The answer and the options the command asked for.
    static std::pair<Antwort, std::set<std::string, std::less<>>> lauf(std::vector<std::string> argumente) {
        // A new Runner per call, so the set of options asked for belongs to this one command. It
        // is read after run(), which is what fills it.
        Runner r(std::move(argumente), Anschluesse{});
        Antwort a = r.run();
        return {std::move(a), r.gefragt};
    }

    // Runs every row and, for each option a row gives, the row once more without it on a copy of the
    // document; the findings per command word.
    std::map<std::string, Befund> befunde() {
        // The stapel row reads this file and the belege row names this folder, so both are put in
        // place before the first row runs.
        test::schreibeDatei(ordner.pfad() / "stapel.jsonl",
                            "{\"befehl\": \"geschoss-anlegen\", \"name\": \"KG\"}\n");
        fs::create_directories(ordner.pfad() / "belege");
        const std::string doc = ordner / "haus.qvcad";
        const std::string probe = ordner / "probe.qvcad";
        std::map<std::string, Befund> ergebnis;
        for (const auto& zeile : zeilen) {
            if (zeile.mitLinien) linienAnlegen(doc);
            // Substituted here and not up front for the whole list, because the ids come from the
            // answers of the rows already run.
            const auto argumente = eingesetzt(zeile.argumente, doc);
            const auto [a, gefragt] = lauf(argumente);
            // An ASSERT macro cannot stand in a function that returns a value. After a failed row
            // the loop therefore goes on, and rows using its id may fail as a consequence.
            EXPECT_TRUE(a.ok) << argumente[0] << ": " << a.meldung.value_or("");
            // Several rows can share a command word and add to the same entry. The reference stays
            // valid because std::map does not move its elements.
            Befund& b = ergebnis[argumente[0]];
            // Only the full rows count as reading. The runs with an option removed, further down,
            // add nothing to this set.
            b.gefragt.insert(gefragt.begin(), gefragt.end());
            if (!zeile.name.empty() && a.id) ids[zeile.name] = *a.id;
            for (std::size_t i = 1; i < argumente.size(); ++i) {
                // Skips values, and option names already tried for this command. For
                // gelaende-anlegen the first "--punkt" leads to one extra run and the other two
                // mentions to none. Negative values such as "-1000" have a single dash and are not
                // taken for options.
                if (!argumente[i].starts_with("--") || !b.gegeben.insert(argumente[i].substr(2)).second)
                    continue;
                // The row once more without every mention of this option.
                const auto alle = eingesetzt(zeile.argumente, probe);
                std::vector<std::string> ohne;
                for (std::size_t k = 0; k < alle.size(); ++k) {
                    // Compares with each argument, so repeated mentions go together: without
                    // "--punkt" the row loses three names and three points.
                    if (alle[k] != argumente[i]) {
                        ohne.push_back(alle[k]);
                        continue;
                    }
                    // Also skips the value, if there is one. "--aus-waenden" is followed by
                    // "--bei" and so loses only itself, while "--bei" takes "3000,2000" along.
                    if (k + 1 < alle.size() && !alle[k + 1].starts_with("--")) ++k;
                }
                std::error_code ec;
                // copy_file throws when its target exists, so the copy of the previous run has to
                // go first. The error code overload keeps a failed removal from throwing here.
                fs::remove(probe, ec);
                // The copy shows the document after the full row has run, so what that row created
                // is already in it.
                if (fs::exists(doc)) fs::copy_file(doc, probe);
                // A successful run is noted, not judged. For an optional option it is expected;
                // abweichungen objects only where the syntax line calls the option required.
                if (lauf(ohne).first.ok) b.ohneGelaufen.insert(argumente[i].substr(2));
            }
        }
        return ergebnis;
    }
};

// Starts from the usage, not from the rows: a command that appears in the usage needs either a row
// or an entry in the list of unchecked ones. Findings are reported with ADD_FAILURE, so one run
// shows the disagreements of all commands.
TEST_F(Nutzungszeilen, JedeSyntaxZeileStimmtMitDemLesenIhresBefehls) {
    const auto syntax = Befehlsoptionen::ausNutzung(Runner::nutzungszeilen());
    const auto gefunden = befunde();
    for (const auto& [befehl, optionen] : syntax) {
        if (ungeprueft.contains(befehl)) {
            // Keeps the list of exceptions honest: once a command has a row, its entry there must
            // go.
            EXPECT_FALSE(gefunden.contains(befehl)) << befehl << " läuft doch";
            continue;
        }
        const auto befund = gefunden.find(befehl);
        if (befund == gefunden.end()) {
            ADD_FAILURE() << befehl << ": keine Zeile im Test";
            continue;
        }
        for (const auto& a : abweichungen(befehl, optionen, befund->second))
            ADD_FAILURE() << befehl << ": " << a;
    }

    // The comparison finds a wrong line: an option the command never reads, a defaulted one shown as
    // required, and one it reads that the line leaves out.
    constexpr std::array<std::string_view, 2> falsch{
        "  gaube-anlegen <pfad.qvcad> --dach <id> --u mm --w mm --breite mm [--tiefe mm] [--hoehe mm]",
        "                                            [--ebene <name|id>]",
    };
    // Both strings together describe one command, as the second has no command word of its own and
    // continues the first.
    const auto falscheSyntax = Befehlsoptionen::ausNutzung(falsch);
    // The gaube-anlegen row gives "--w 600" and also runs without it, hence the first finding. The
    // options --tiefe and --hoehe are optional and read, so they cause none although no row gives
    // them. The third finding comes last because names missing from the line are collected after
    // the options in it.
    EXPECT_EQ(abweichungen("gaube-anlegen", falscheSyntax.at("gaube-anlegen"), gefunden.at("gaube-anlegen")),
              (std::vector<std::string>{"--w ist in der Nutzung Pflicht, der Befehl läuft aber ohne",
                                        "--ebene steht in der Nutzung, wird nie gelesen",
                                        "--typ wird gelesen, fehlt aber in der Nutzung"}));
}

// The base rows of the commands that need Blender; without it they check their options and stop.
const std::vector<Zeile> blenderZeilen{
    {{"rendern", "DOC", "--ziel", "T/render"}},
    {{"konvertieren", "T/haus.glb", "--ziel", "T/haus.fbx", "--format", "fbx"}},
};

// Each value an option's syntax lists ("--preset schnell|gut|praesentation") run in its command's first
// row on a copy of the document: the command must not refuse it.
TEST_F(Nutzungszeilen, JederAngeboteneWertWirdAngenommen) {
    // Without Blender the Blender commands stop right after reading their options: cheap, and enough.
    const char* vorher = std::getenv("KELVOCAD_BLENDER_PFAD");
    // Takes a copy of the text, because the pointer from getenv may no longer be valid once setenv
    // has changed the variable.
    const std::optional<std::string> gemerkt = vorher ? std::optional<std::string>(vorher) : std::nullopt;
    ::setenv("KELVOCAD_BLENDER_PFAD", (ordner / "kein-blender").c_str(), 1);
    test::schreibeDatei(ordner.pfad() / "stapel.jsonl",
                        "{\"befehl\": \"geschoss-anlegen\", \"name\": \"KG\"}\n");
    fs::create_directories(ordner.pfad() / "belege");
    const std::string doc = ordner / "haus.qvcad";
    const std::string probe = ordner / "probe.qvcad";
    std::map<std::string, std::vector<std::string>> erste; // command → its first row, with "DOC" kept
    // This loop only prepares the document and the ids. A row that fails is not reported here; the
    // other two fixture tests check that the rows succeed.
    for (const auto& zeile : zeilen) {
        if (zeile.mitLinien) linienAnlegen(doc);
        const auto [a, gefragt] = lauf(eingesetzt(zeile.argumente, doc));
        if (!zeile.name.empty() && a.id) ids[zeile.name] = *a.id;
        // try_emplace keeps the first row of a command and ignores later ones. The arguments are
        // stored before substitution so that "DOC" can become the path of the copy below.
        erste.try_emplace(zeile.argumente[0], zeile.argumente);
    }
    // These rows are just added as a basis for the values and are not run in the loop above.
    for (const auto& zeile : blenderZeilen)
        erste.try_emplace(zeile.argumente[0], zeile.argumente);

    int gelaufen = 0;
    for (const auto& [befehl, syntax] : Befehlsoptionen::ausNutzung(Runner::nutzungszeilen())) {
        for (const auto& option : syntax.optionen) {
            const std::string& p = option.platzhalter;
            // Takes plain lists such as "links|rechts". A placeholder without a bar has no
            // choices, and one with a bracket, such as "<name|id>", describes kinds of input and
            // not literal values.
            if (p.find('|') == std::string::npos || p.find_first_of("<[(") != std::string::npos) continue;
            const auto basis = erste.find(befehl);
            if (basis == erste.end()) {
                ADD_FAILURE() << befehl << ": keine Zeile für die Werte von --" << option.name;
                continue;
            }
            // For "links|rechts", 12 characters long, the first pass ends at 5 and continues at 6;
            // the second finds no bar, ends at 12 and sets the start to 13, which stops the loop.
            // The "<=" means a bar at the very end would yield an empty last value.
            for (std::size_t anfang = 0; anfang <= p.size();) {
                const std::size_t ende = std::min(p.find('|', anfang), p.size());
                const std::string wert = p.substr(anfang, ende - anfang);
                anfang = ende + 1;
                // The row with this value in place of the option's own, or with the option added.
                auto argumente = eingesetzt(basis->second, probe);
                const auto it = std::find(argumente.begin(), argumente.end(), "--" + option.name);
                // The base row does not mention the option, so name and value are appended. If it
                // does, the value behind it is replaced, and where another option or the end
                // follows, the value is inserted.
                if (it == argumente.end()) {
                    argumente.push_back("--" + option.name);
                    argumente.push_back(wert);
                } else if (it + 1 != argumente.end() && !(it + 1)->starts_with("--")) {
                    *(it + 1) = wert;
                } else {
                    argumente.insert(it + 1, wert);
                }
                std::error_code ec;
                // Every value starts from a new copy, so what one run changes cannot influence the
                // next.
                fs::remove(probe, ec);
                if (fs::exists(doc)) fs::copy_file(doc, probe);
                const Antwort a = lauf(argumente).first;
                const std::string meldung = a.meldung.value_or("");
                // Refusal is recognised by the option's name in the message, not by success. A
                // command may fail for another reason, such as the missing Blender, and still
                // count as having accepted the value.
                EXPECT_EQ(meldung.find("--" + option.name), std::string::npos)
                    << befehl << " --" << option.name << " " << wert << ": " << meldung;
                ++gelaufen;
            }
        }
    }
    // Guards the filter above: if placeholders were no longer recognised as lists, the loops would
    // run nothing and the test would pass empty.
    EXPECT_GT(gelaufen, 60) << "the usage lists its values";
    // The environment belongs to the whole process, so tests running later would otherwise see the
    // path set here. An unset variable is unset again, not left empty.
    if (gemerkt)
        ::setenv("KELVOCAD_BLENDER_PFAD", gemerkt->c_str(), 1);
    else
        ::unsetenv("KELVOCAD_BLENDER_PFAD");
}

// The fields an entry's description promises after "Antwort:", per command: the first word of each
// part between commas and "und", parentheses left out; a part beginning with "bei" is conditional, and
// words in capitals are the things a message names ("meldung mit Art, Maßstab und Anzahl").
std::map<std::string, std::set<std::string>> versprocheneFelder() {
    // Descriptions are taken from this column onwards; a line that does not reach beyond it
    // contributes nothing.
    constexpr std::size_t spalte = 44;
    std::map<std::string, std::string> texte;
    std::string befehl;
    for (const std::string_view zeile : Runner::nutzungszeilen()) {
        // Exactly two spaces before a word open a new command. Lines indented further belong to
        // the command before them.
        if (zeile.size() > 2 && zeile.starts_with("  ") && zeile[2] != ' ')
            befehl = std::string(zeile.substr(2, zeile.find(' ', 2) - 2));
        // Joins the description lines of a command with a space, so that words at a line break do
        // not run together.
        if (!befehl.empty() && zeile.size() > spalte)
            texte[befehl] += " " + std::string(zeile.substr(spalte));
    }
    std::map<std::string, std::set<std::string>> felder;
    for (const auto& [wort, text] : texte) {
        const std::size_t anfang = text.find("Antwort:");
        if (anfang == std::string::npos) continue;
        std::string teil;
        int tiefe = 0;
        // Skips the 8 characters of "Antwort:" and stops at the first full stop or semicolon, even
        // one inside parentheses.
        for (std::size_t i = anfang + 8; i < text.size() && text[i] != '.' && text[i] != ';'; ++i) {
            // The depth rises before the copy and falls after it, so the parentheses vanish with
            // their content: "id (neu), name" becomes "id , name".
            if (text[i] == '(') ++tiefe;
            if (tiefe == 0) teil += text[i];
            if (text[i] == ')') --tiefe;
        }
        // Turns the last link of a list into another comma. "id, meldung mit Art, Maßstab und
        // Anzahl" then gives four parts, of which id and meldung remain, since the other two begin
        // with a capital.
        for (std::size_t u; (u = teil.find(" und ")) != std::string::npos;)
            teil.replace(u, 5, ",");
        std::istringstream stueck(teil);
        for (std::string t; std::getline(stueck, t, ',');) {
            std::istringstream worte(t);
            std::string erstes;
            worte >> erstes;
            if (!erstes.empty() && std::islower(static_cast<unsigned char>(erstes[0])) && erstes != "bei")
                felder[wort].insert(erstes);
        }
    }
    return felder;
}

TEST_F(Nutzungszeilen, JedeAntwortEnthaeltWasIhreZeileVerspricht) {
    test::schreibeDatei(ordner.pfad() / "stapel.jsonl",
                        "{\"befehl\": \"geschoss-anlegen\", \"name\": \"KG\"}\n");
    fs::create_directories(ordner.pfad() / "belege");
    const std::string doc = ordner / "haus.qvcad";
    std::vector<Zeile> alle = zeilen;
    // One Blender command, when Blender is there: it reads the model exported above.
    const bool mitBlender = kelvo::cad::CADBlenderSzenenBau::blenderPfad().has_value();
    // Stands last because its input is the file written by the glb-exportieren row.
    if (mitBlender) alle.push_back({{"referenz-importieren", "T/haus.glb", "--ziel", "DOC"}});
    std::map<std::string, std::set<std::string>> gegeben;
    for (const auto& zeile : alle) {
        if (zeile.mitLinien) linienAnlegen(doc);
        const auto [a, gefragt] = lauf(eingesetzt(zeile.argumente, doc));
        // Stops at the first failure, since later rows use ids and files from earlier ones.
        ASSERT_TRUE(a.ok) << zeile.argumente[0] << ": " << a.meldung.value_or("");
        if (!zeile.name.empty() && a.id) ids[zeile.name] = *a.id;
        const auto antwort = a.json();
        // Field names are merged over the rows of a command. A promised field has to appear in at
        // least one of its answers, not in each.
        for (const auto& name : antwort.asObject()->keys())
            gegeben[zeile.argumente[0]].insert(std::string(name));
    }
    if (mitBlender) {
        ASSERT_TRUE(gegeben.contains("referenz-importieren"));
    }
    for (const auto& [befehl, felder] : versprocheneFelder()) {
        const auto da = gegeben.find(befehl);
        // Commands that did not run here are skipped; the first test reports those lacking both a
        // row and an exception.
        if (da == gegeben.end()) continue;
        for (const auto& feld : felder)
            EXPECT_TRUE(da->second.contains(feld)) << befehl << " verspricht " << feld;
    }
}

TEST(Befehlsoptionen, PflichtIstWasAusserhalbJederKlammerUndInJederFormSteht) {
    // In probe, a and e stand outside brackets, while b and c are alternatives and d and f
    // optional. The two lines of form share only --abstand. In gruppe the parenthesis is never
    // closed, so --umriss counts as inside it.
    constexpr std::array<std::string_view, 5> zeilen{
        "  probe <pfad.qvcad> --a x (--b y | --c z) [--d w]",
        "                                            --e v [--f (--g | --h)]",
        "  form --wand <id> --abstand mm",
        "  form --dach <id> --abstand mm [--w mm]",
        "  gruppe (--umriss x,y;x,y;x,y… [--licht]",
    };
    std::string pflicht;
    for (const auto& [befehl, b] : Befehlsoptionen::ausNutzung(zeilen))
        for (const auto& o : b.optionen)
            if (o.pflicht) pflicht += befehl + ":" + o.name + " ";
    // The commands come sorted by name, so form precedes probe although it is listed later. Each
    // entry ends with a space, including the last.
    EXPECT_EQ(pflicht, "form:abstand probe:a probe:e ");
}

} // namespace
} // namespace kelvo::cli
