// dxf-exportieren and dxf-importieren through the real program.
#include "kelvocad-cli/tests/CLIHilfen.hpp"

#include <gtest/gtest.h>

namespace kelvo::cli::test {

namespace dxf_befehle_tests {
namespace {

// Checks the DXF commands by running them in-process on files in a temporary folder and comparing
// messages and answer fields. The tests cover refusals by argument, a round trip from DXF to
// document and back in two versions, and unreadable, missing or unwritable files. Fields are
// compared as serialized JSON, so expected texts carry their quotes, and an absent field reads
// "<fehlt>". The helper needs an answer that is a JSON object, so a run must have produced one
// before its fields are read.
std::string feld(const Lauf& l, const char* name) {
    const auto* v = l.antwort->asObject()->get(name);
    return v ? v->serialized() : "<fehlt>";
}

// DXF is pairs of lines, a group code and its value. LINE on layer "Wände" and CIRCLE on layer "0"
// make the 2 layers and 2 entities of the import message. The two POINT and the one 3DSOLID are
// the losses it counts.
const char* dxfText = "0\nSECTION\n2\nENTITIES\n"
                      "0\nLINE\n8\nWände\n10\n0\n20\n0\n11\n1000\n21\n0\n"
                      "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n300\n"
                      "0\nPOINT\n0\n3DSOLID\n0\nPOINT\n"
                      "0\nENDSEC\n0\nEOF\n";

} // namespace

TEST(DXFBefehle, ExportRefusalsComeBeforeTheDocumentIsRead) {
    TempOrdner tmp;
    struct Fall {
        std::vector<std::string> argumente;
        std::string meldung;
    };
    // The two version cases name a document that does not exist, yet the message is about the
    // version, which shows that the option is checked first.
    const Fall faelle[] = {
        {{"dxf-exportieren"}, "Dokumentpfad fehlt: dxf-exportieren <pfad.qvcad> --ziel <pfad.dxf>"},
        {{"dxf-exportieren", "x.qvcad"}, "--ziel <pfad.dxf> fehlt"},
        {{"dxf-exportieren", "fehlt.qvcad", "--ziel", "a.dxf", "--version", "R2000"},
         "--version muss r12 oder 2000 sein, war 'R2000'"},
        {{"dxf-exportieren", "fehlt.qvcad", "--ziel", "a.dxf", "--version", "ACAD2000"},
         "--version muss r12 oder 2000 sein, war 'ACAD2000'"},
        {{"dxf-importieren"}, "DXF-Pfad fehlt: dxf-importieren <pfad.dxf> --ziel <pfad.qvcad>"},
        {{"dxf-importieren", "a.dxf"}, "--ziel <pfad.qvcad> fehlt"},
    };
    for (const auto& f : faelle) {
        const Lauf l = starte(f.argumente);
        EXPECT_EQ(l.status, 1) << f.meldung;
        EXPECT_EQ(l.meldung(), f.meldung);
    }
    // With a valid version the run gets as far as looking for the document. The capital R also
    // shows that upper case is accepted here, beside the lower-case r12 used below.
    const Lauf fehlt =
        starte({"dxf-exportieren", tmp / "fehlt.qvcad", "--ziel", tmp / "a.dxf", "--version", "R12"});
    // rfind from position 0 finds only a match at the very start, so this compares the beginning
    // and leaves the path after it open.
    EXPECT_EQ(fehlt.meldung().rfind("Dokument nicht gefunden: ", 0), 0u) << fehlt.meldung();
}

TEST(DXFBefehle, ImportThenExportRoundTrip) {
    TempOrdner tmp;
    // The name has two dots on purpose: only the last extension may go, so the title becomes
    // "Erdgeschoss.final".
    schreibeDatei(tmp.pfad() / "Erdgeschoss.final.dxf", dxfText);
    const Lauf imp = starte({"dxf-importieren", tmp / "Erdgeschoss.final.dxf", "--ziel", tmp / "eg.qvcad"});
    ASSERT_TRUE(imp.ok()) << imp.ausgabe;
    EXPECT_EQ(imp.meldung(),
              "DXF gelesen: 2 Ebene(n), 0 Block/Blöcke, 2 Entität(en) — keine Wand-Erkennung — "
              "nicht abbildbar gezählt: 3DSOLID×1, POINT×2");
    EXPECT_EQ(feld(imp, "titel"), "\"Erdgeschoss.final\"");
    EXPECT_EQ(feld(imp, "verluste"), "{\"3DSOLID\":1,\"POINT\":2}");
    const std::string typen = feld(imp, "typen");
    // Types that do not occur are listed too, with a count of 0.
    EXPECT_NE(typen.find("\"CIRCLE\":1"), std::string::npos) << typen;
    EXPECT_NE(typen.find("\"ATTDEF\":0"), std::string::npos) << typen;
    EXPECT_NE(feld(imp, "zaehlung").find("\"ebenen\":5"), std::string::npos) << feld(imp, "zaehlung");
    EXPECT_EQ(feld(imp, "dokument"), "\"" + (tmp / "eg.qvcad") + "\"");

    for (const auto& [version, code] :
         {std::pair<std::string, std::string>{"2000", "AC1015"}, {"r12", "AC1009"}}) {
        // The options stand before the document path, so the value of --ziel must not be taken for
        // the document. Both rounds write the same file, and the second has to replace the first
        // for its code to be found.
        const Lauf exp =
            starte({"dxf-exportieren", "--ziel", tmp / "aus.dxf", tmp / "eg.qvcad", "--version", version});
        ASSERT_TRUE(exp.ok()) << exp.ausgabe;
        EXPECT_EQ(exp.meldung(), "DXF " + code + " exportiert");
        EXPECT_EQ(feld(exp, "datei"), "\"" + (tmp / "aus.dxf") + "\"");
        const std::string text = dateiInhalt(tmp.pfad() / "aus.dxf");
        EXPECT_NE(text.find(code), std::string::npos);
        // Group code 8 is the layer name. The umlaut is expected as the escape \U+00E4 in both
        // versions.
        EXPECT_NE(text.find("8\nW\\U+00E4nde\n"), std::string::npos);
    }
}

TEST(DXFBefehle, ImportFailures) {
    TempOrdner tmp;
    // An end mark without any section is refused, while the lone SECTION in leer.dxf further down
    // is enough for an empty import.
    schreibeDatei(tmp.pfad() / "kaputt.dxf", "0\nEOF\n");
    const Lauf kaputt = starte({"dxf-importieren", tmp / "kaputt.dxf", "--ziel", tmp / "x.qvcad"});
    EXPECT_EQ(kaputt.status, 1);
    EXPECT_EQ(kaputt.meldung(), "Keine lesbare DXF (Gerüst oder Text unlesbar): " + (tmp / "kaputt.dxf"));
    // A refused import must not leave a target file behind.
    EXPECT_FALSE(std::filesystem::exists(tmp.pfad() / "x.qvcad"));
    // A missing file is named as missing, not as unreadable.
    const Lauf fehlt = starte({"dxf-importieren", tmp / "fehlt.dxf", "--ziel", tmp / "x.qvcad"});
    EXPECT_EQ(fehlt.status, 1);
    EXPECT_EQ(fehlt.meldung(), "DXF-Datei nicht gefunden: " + (tmp / "fehlt.dxf"));
    EXPECT_FALSE(std::filesystem::exists(tmp.pfad() / "x.qvcad"));

    schreibeDatei(tmp.pfad() / "leer.dxf", "0\nSECTION\n0\nEOF\n");
    const Lauf leer = starte({"dxf-importieren", tmp / "leer.dxf", "--ziel", tmp / "leer.qvcad"});
    ASSERT_TRUE(leer.ok()) << leer.ausgabe;
    // With no losses the message ends after the wall note, without the list of counted types.
    EXPECT_EQ(leer.meldung(),
              "DXF gelesen: 0 Ebene(n), 0 Block/Blöcke, 0 Entität(en) — keine Wand-Erkennung");
    EXPECT_EQ(feld(leer, "verluste"), "{}");

    // The source is readable and only the target folder is missing, so the failure can come from
    // writing alone.
    const Lauf ordner = starte({"dxf-importieren", tmp / "leer.dxf", "--ziel", tmp / "gibtsnicht/x.qvcad"});
    EXPECT_EQ(ordner.status, 1);
    EXPECT_EQ(ordner.meldung().rfind("Zieldatei konnte nicht geschrieben werden: ", 0), 0u)
        << ordner.meldung();

    // Uses the document stored by the successful empty import above, so reading works and the
    // export fails at its target.
    const Lauf export_ = starte({"dxf-exportieren", tmp / "leer.qvcad", "--ziel", tmp / "gibtsnicht/x.dxf"});
    EXPECT_EQ(export_.status, 1);
    EXPECT_EQ(export_.meldung().rfind("DXF konnte nicht geschrieben werden: ", 0), 0u) << export_.meldung();
}

} // namespace dxf_befehle_tests

} // namespace kelvo::cli::test
