// dokument-aendern through the real program: order of the changed list, stored values, refusals.
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "kelvocad-cli/tests/CLIHilfen.hpp"

#include <gtest/gtest.h>

namespace kelvo::cli::test {

namespace dokument_aendern_tests {
namespace {

// Checks dokument-aendern on a document made fresh by `neu` in a temporary folder for each test.
// One test changes angle and title in two runs, then opens the file through the document store to
// see what was kept. The other sends arguments that must be refused and compares the file's bytes
// before and after. The helper copies a field out of the answer, which must be a JSON object, and
// gives nullopt when the field is absent.
std::optional<json::JSONValue> feld(const Lauf& l, const char* name) {
    const auto* v = l.antwort->asObject()->get(name);
    return v ? std::optional<json::JSONValue>(*v) : std::nullopt;
}

// A failure here is recorded but does not stop the calling test, which still gets the path.
std::string neuesDokument(const TempOrdner& tmp) {
    const std::string pfad = tmp / "haus.qvcad";
    const Lauf l = starte({"neu", "--titel", "Haus", "--ziel", pfad});
    EXPECT_TRUE(l.ok()) << l.ausgabe << l.fehler;
    return pfad;
}

TEST(DokumentAendern, SetztWinkelUndTitelInFesterReihenfolge) {
    TempOrdner tmp;
    const auto pfad = neuesDokument(tmp);
    // The title is given first but the message names nordwinkel first, so the order does not
    // follow the arguments. Two blanks count as a title, and 370 is accepted.
    const Lauf l = starte({"dokument-aendern", pfad, "--titel", "  ", "--nordwinkel", "370"});
    ASSERT_TRUE(l.ok()) << l.ausgabe << l.fehler;
    EXPECT_EQ(l.meldung(), "Dokument geändert: nordwinkel, titel");
    EXPECT_EQ(feld(l, "titel")->stringValue(), std::optional<std::string>("  "));
    ASSERT_TRUE(feld(l, "zaehlung"));

    // An empty title counts as not given: only the angle is reported and the blanks from the first
    // run stay. The leading minus of -90 is read as part of the value.
    const Lauf nurWinkel = starte({"dokument-aendern", pfad, "--nordwinkel", "-90", "--titel", ""});
    ASSERT_TRUE(nurWinkel.ok()) << nurWinkel.ausgabe;
    EXPECT_EQ(nurWinkel.meldung(), "Dokument geändert: nordwinkel");
    EXPECT_EQ(feld(nurWinkel, "titel")->stringValue(), std::optional<std::string>("  "));

    // Stored unchanged, no reduction into 0…360.
    const auto gelesen = cad::CADDocumentStore::open(pfad);
    EXPECT_EQ(gelesen.dokument.nordwinkelGrad, std::optional<double>(-90));
    EXPECT_EQ(gelesen.dokument.titel, "  ");
}

TEST(DokumentAendern, Ablehnungen) {
    TempOrdner tmp;
    const auto pfad = neuesDokument(tmp);
    const auto vorher = dateiInhalt(pfad);
    struct Fall {
        std::vector<std::string> argumente;
        std::string meldungBeginn;
    };
    for (const auto& f : std::vector<Fall>{
             {{"dokument-aendern"},
              "Dokumentpfad fehlt: dokument-aendern <pfad.qvcad> [--nordwinkel grad] [--titel t]"},
             {{"dokument-aendern", tmp / "fehlt.qvcad", "--titel", "x"}, "Dokument nicht gefunden: "},
             {{"dokument-aendern", pfad, "--titel", ""},
              "Kein Feld übergeben — nichts zu ändern (--nordwinkel/--titel)"},
             {{"dokument-aendern", pfad, "--titel"}, "--titel braucht einen Wert (t)"},
             {{"dokument-aendern", pfad, "--nordwinkel", "nan"}, ""},
         }) {
        const Lauf l = starte(f.argumente);
        EXPECT_EQ(l.status, 1) << l.ausgabe;
        EXPECT_EQ(l.befehl(), "dokument-aendern");
        // An empty beginning matches any message, so the "nan" case checks only the status and the
        // command name.
        EXPECT_EQ(l.meldung().rfind(f.meldungBeginn, 0), 0u) << l.meldung();
    }
    // Compared once after all cases, so no refusal may have written to the document.
    EXPECT_EQ(dateiInhalt(pfad), vorher);
}

} // namespace
} // namespace dokument_aendern_tests

} // namespace kelvo::cli::test
