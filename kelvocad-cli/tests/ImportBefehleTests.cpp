// vindrel-importieren and lhzd-importieren through the real program.
#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "kelvocad-cli/tests/CLIHilfen.hpp"

#include <gtest/gtest.h>

namespace kelvo::cli::test {

namespace import_befehle_tests {
namespace {

// Runs the two import commands on small source files written by the tests and checks the answer's
// text, its fields and the document on disk. The sources are JSON text or a ZIP container built in
// memory by zip. The helper here returns a field in its serialized form, so a text value keeps its
// quotes and cannot be confused with the bare marker for a missing field. It reads the answer
// without a check, so callers make sure first that the command succeeded.
std::string feld(const Lauf& l, const char* name) {
    const auto* v = l.antwort->asObject()->get(name);
    return v ? v->serialized() : "<fehlt>";
}

// Packs one file into a ZIP archive and returns its bytes as a string. Building the string from
// two iterators keeps zero bytes, which a conversion from a C string would cut off.
std::string zip(const std::string& pfad, const std::string& inhalt) {
    archive::ZIPArchiveWriter w;
    w.addFile(pfad, std::string_view(inhalt), true);
    const auto d = w.finalize();
    return {d.begin(), d.end()};
}

// A store with one wall and one sofa, the snapshot as JSON text inside the file.
const char* vindrelText =
    R"({"format":"vindrel-light","formatVersion":1,"drawing":{"title":"Skizze"},"versions":[{"createdAt":"1",)"
    R"("snapshot":"{\"a\":{\"typeName\":\"shape\",\"type\":\"wand\",\"props\":{\"w\":300,\"h\":24}},)"
    R"(\"b\":{\"typeName\":\"shape\",\"type\":\"sofa\"}}"}]})";

} // namespace

// Goes from missing arguments through unreadable sources to a target that cannot be written, and
// compares the messages along the way.
TEST(ImportBefehle, RefusalsBeforeAnythingIsWritten) {
    TempOrdner tmp;
    // Well-formed JSON with a foreign format name, so the refusal comes from the format check and
    // not from the parser.
    schreibeDatei(tmp.pfad() / "kein.json", R"({"format":"anders"})");
    schreibeDatei(tmp.pfad() / "kein.lhzd", "kein zip");
    schreibeDatei(tmp.pfad() / "ohne.lhzd", zip("bild.png", "x"));
    schreibeDatei(tmp.pfad() / "zwei.lhzd", zip("p.xml", "<p/><p/>")); // no well-formed XML
    struct Fall {
        std::vector<std::string> argumente;
        std::string meldung;
    };
    // a.json and a.lhzd do not exist, yet the answer is about --ziel: the arguments are checked
    // before the source is opened. A container whose XML cannot be parsed gets the same answer as
    // one without XML.
    const Fall faelle[] = {
        {{"vindrel-importieren"}, "JSON-Pfad fehlt: vindrel-importieren <pfad.json> --ziel <pfad.qvcad>"},
        {{"vindrel-importieren", "a.json"}, "--ziel <pfad.qvcad> fehlt"},
        {{"lhzd-importieren"}, "Dateipfad fehlt: lhzd-importieren <pfad.lhzd> --ziel <pfad.qvcad>"},
        {{"lhzd-importieren", "a.lhzd", "--ziel"}, "--ziel <pfad.qvcad> fehlt"},
        {{"vindrel-importieren", tmp / "fehlt.json", "--ziel", tmp / "x.qvcad"},
         "Datei nicht lesbar: " + tmp / "fehlt.json"},
        {{"vindrel-importieren", tmp / "kein.json", "--ziel", tmp / "x.qvcad"},
         "Kein vindrel-light-Export v1 (format/formatVersion unbekannt): " + tmp / "kein.json"},
        {{"lhzd-importieren", tmp / "kein.lhzd", "--ziel", tmp / "x.qvcad"},
         "Kein lesbares ZIP (.lhzd): " + tmp / "kein.lhzd"},
        {{"lhzd-importieren", tmp / "ohne.lhzd", "--ziel", tmp / "x.qvcad"},
         "Keine XML-Datei im Container: " + tmp / "ohne.lhzd"},
        {{"lhzd-importieren", tmp / "zwei.lhzd", "--ziel", tmp / "x.qvcad"},
         "Keine XML-Datei im Container: " + tmp / "zwei.lhzd"},
    };
    for (const auto& f : faelle) {
        const Lauf l = starte(f.argumente);
        EXPECT_EQ(l.status, 1) << f.meldung;
        EXPECT_EQ(l.meldung(), f.meldung);
    }
    // The cases that name a target share this one, so a single check shows that none of them left
    // a document behind.
    EXPECT_FALSE(std::filesystem::exists(tmp.pfad() / "x.qvcad"));

    // A target folder that does not exist: the two commands word the failure differently.
    schreibeDatei(tmp.pfad() / "s.json", vindrelText);
    // Both sources are importable here, so the missing folder is the one reason left for a
    // failure.
    schreibeDatei(tmp.pfad() / "p.lhzd", zip("p.xml", "<p/>"));
    const Lauf v = starte({"vindrel-importieren", tmp / "s.json", "--ziel", tmp / "fehlt/x.qvcad"});
    EXPECT_EQ(v.status, 1);
    EXPECT_EQ(v.meldung().rfind("Zieldatei konnte nicht geschrieben werden: ", 0), 0u) << v.meldung();
    const Lauf h = starte({"lhzd-importieren", tmp / "p.lhzd", "--ziel", tmp / "fehlt/x.qvcad"});
    EXPECT_EQ(h.status, 1);
    EXPECT_EQ(h.meldung().rfind("Import fehlgeschlagen: ", 0), 0u) << h.meldung();
}

// The source holds one wall and one sofa. The wall is read as such, and the sofa makes up the
// single unknown shape in the message.
TEST(ImportBefehle, VindrelWritesTheDocument) {
    TempOrdner tmp;
    schreibeDatei(tmp.pfad() / "s.json", vindrelText);
    const Lauf l = starte({"vindrel-importieren", tmp / "s.json", "--ziel", tmp / "s.qvcad"});
    ASSERT_TRUE(l.ok()) << l.ausgabe << l.fehler;
    EXPECT_EQ(l.meldung(),
              "vindrel-light gelesen: 1 Wände, 0 Öffnungen, 0 Räume, 1 unbekannt (als Linien mit Hinweis)");
    EXPECT_EQ(feld(l, "titel"), "\"Skizze\"");
    EXPECT_EQ(feld(l, "dokument"), "\"" + tmp / "s.qvcad" + "\"");
    EXPECT_NE(feld(l, "zaehlung").find("\"waende\":1"), std::string::npos) << feld(l, "zaehlung");
    // Reads the result back through lesen, since a success message alone does not show that the
    // file can be opened.
    const Lauf lesen = starte({"lesen", tmp / "s.qvcad"});
    EXPECT_TRUE(lesen.ok()) << lesen.ausgabe;
}

TEST(ImportBefehle, LhzdCountsAndSortsSkippedKinds) {
    TempOrdner tmp;
    // Covers several reading rules at once: the extension .XML is found in capitals, the tag Aa is
    // reported as aa, and group is skipped as a kind while the item inside it still becomes a
    // placeholder.
    schreibeDatei(tmp.pfad() / "p.lhzd",
                  zip("Projekt.XML", "<zproject><level name='EG'/><wall x1='0' y1='0' x2='500' y2='0'/>"
                                     "<group><item x='1' y='1'/></group><Aa/></zproject>"));
    const Lauf l = starte({"lhzd-importieren", tmp / "p.lhzd", "--ziel", tmp / "p.qvcad"});
    ASSERT_TRUE(l.ok()) << l.ausgabe << l.fehler;
    // The skipped kinds stand in alphabetical order, not in the order of the file, where zproject
    // comes first and Aa last.
    EXPECT_EQ(l.meldung(),
              "LH3D gelesen (Faktor ×10.0): 1 Geschosse, 1 Wände, 0 Öffnungen, 0 Räume, 1 Platzhalter"
              " — übersprungen: aa ×1, group ×1, zproject ×1");
    EXPECT_EQ(feld(l, "typen"), "{\"aa\":1,\"group\":1,\"zproject\":1}");
    EXPECT_EQ(feld(l, "titel"), "\"Live Home 3D\"");
    EXPECT_TRUE(std::filesystem::exists(tmp.pfad() / "p.qvcad"));
    // The losses field is left out when nothing was lost; it is not sent as an empty object.
    EXPECT_EQ(feld(l, "verluste"), "<fehlt>");

    // A room with a corner beyond the model is a loss of its kind, apart from the kinds of no known name.
    schreibeDatei(tmp.pfad() / "r.lhzd",
                  zip("p.xml", "<p><room><point x='0' y='0'/><point x='100' y='0'/><point x='1e9' y='100'/>"
                               "<point x='0' y='100'/></room></p>"));
    const Lauf r = starte({"lhzd-importieren", tmp / "r.lhzd", "--ziel", tmp / "r.qvcad"});
    ASSERT_TRUE(r.ok()) << r.ausgabe << r.fehler;
    // The corner at 1e9 is multiplied by 10 and lands at 1e10 mm, beyond the model's limit of 1e9
    // mm, so the whole room is left out. The storey is counted although the source has no level.
    EXPECT_EQ(r.meldung(),
              "LH3D gelesen (Faktor ×10.0): 1 Geschosse, 0 Wände, 0 Öffnungen, 0 Räume, 0 Platzhalter"
              " — übersprungen: p ×1 — außerhalb des Modells ausgelassen: room ×1");
    // The room appears under verluste and not here, so a known kind with bad values stays apart
    // from an unknown tag such as p.
    EXPECT_EQ(feld(r, "typen"), "{\"p\":1}");
    EXPECT_EQ(feld(r, "verluste"), "{\"room\":1}");
}

} // namespace import_befehle_tests

} // namespace kelvo::cli::test
