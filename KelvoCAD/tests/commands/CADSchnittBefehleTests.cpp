// Section lines: running names with gaps reused, the 100 mm minimum, edits that would break them.
#include "KelvoCAD/tests/commands/BauBefehleTestHilfen.hpp"

namespace kelvo::cad {
namespace {

using baubefehltest::LogMitschnitt;

TEST(CADSchnittBefehle, NamenFuellenLueckenUndZaehlenWeiter) {
    CADWerkzeugController c;
    // 99.9 falls just short of the minimum, so nothing is created and no undo step is taken;
    // exactly 100 is accepted below.
    EXPECT_FALSE(c.schnittAnlegen({0, 0}, {99.9, 0}));
    EXPECT_EQ(c.anzahlUndoSchritte(), 0);
    std::vector<CADSchnitt> schnitte;
    // 27 lines run one past the alphabet: index 25 gets "Z" and index 26 starts the next round
    // with "A1".
    for (int i = 0; i < 27; ++i)
        schnitte.push_back(*c.schnittAnlegen({0, 0}, {100, 0}));
    EXPECT_EQ(schnitte[0].name, "A");
    EXPECT_EQ(schnitte[25].name, "Z");
    EXPECT_EQ(schnitte[26].name, "A1");
    EXPECT_EQ(c.auswahl(), CADAuswahl::schnitt(schnitte[26].id));
    EXPECT_EQ(schnitte[0].ebeneId, c.aktiveEbene()->id);
    // Removing "B" opens a gap, which is filled before the count goes on to "B1".
    c.loescheSchnitt(schnitte[1].id);
    EXPECT_EQ(c.naechsterSchnittName(), "B");

    LogMitschnitt::shared().neueMeldungen();
    auto ohneEbenen = CADDocument::neu("Leer");
    // The line is long enough here, so the missing layer is what stops it, and that case is
    // logged.
    ohneEbenen.ebenen = {};
    CADWerkzeugController ohne(ohneEbenen);
    EXPECT_FALSE(ohne.schnittAnlegen({0, 0}, {1000, 0}));
    EXPECT_EQ(LogMitschnitt::shared().neueMeldungen(),
              (std::vector<std::string>{"error cad_schnitt_ohne_ebene"}));
}

TEST(CADSchnittBefehle, UngueltigeBearbeitungBleibtOhneSchritt) {
    CADWerkzeugController c;
    const UUID id = c.schnittAnlegen({0, 0}, {1000, 0})->id;
    const int schritte = c.anzahlUndoSchritte();
    // Four edits that must leave no step: a blank name, a length of 99, a name that trims back to
    // "A", and an unknown id.
    c.aktualisiereSchnitt(id, [](CADSchnitt& s) { s.name = " \n\t "; });
    c.aktualisiereSchnitt(id, [](CADSchnitt& s) { s.ende = {99, 0}; });
    c.aktualisiereSchnitt(id, [](CADSchnitt& s) { s.name = " A "; });
    c.aktualisiereSchnitt(UUID::generate(), [](CADSchnitt& s) { s.name = "X"; });
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    EXPECT_EQ(*c.dokument().schnitt(id), (CADSchnitt{id, c.aktiveEbene()->id, "A", {0, 0}, {1000, 0}, true}));

    // The name is trimmed on storing, and both fields share one undo step.
    c.aktualisiereSchnitt(id, [](CADSchnitt& s) {
        s.name = " Treppenhaus ";
        s.blickLinks = false;
    });
    EXPECT_EQ(c.dokument().schnitt(id)->name, "Treppenhaus");
    EXPECT_FALSE(c.dokument().schnitt(id)->blickLinks);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
}

} // namespace
} // namespace kelvo::cad
