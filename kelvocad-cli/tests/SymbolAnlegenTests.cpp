// symbol-anlegen through the real program: stored point, rotation and scale, refusals.
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "kelvocad-cli/tests/CLIHilfen.hpp"

#include <gtest/gtest.h>

namespace kelvo::cli::test {

namespace symbol_anlegen_tests {
namespace {

// Creates a titled document in the test's folder and returns its path, which is valid only as long
// as tmp lives. Both tests then run symbol-anlegen on such a document, one reloading it after
// every call to compare stored values, the other checking that refusals leave the bytes alone. A
// failure here is not fatal, because a function that returns a value cannot use the fatal
// assertions.
std::string neuesDokument(const TempOrdner& tmp) {
    const std::string pfad = tmp / "haus.qvcad";
    const Lauf l = starte({"neu", "--titel", "Haus", "--ziel", pfad});
    EXPECT_TRUE(l.ok()) << l.ausgabe << l.fehler;
    return pfad;
}

TEST(SymbolAnlegen, LegtAnUndSpeichertWerteUnveraendert) {
    TempOrdner tmp;
    const auto pfad = neuesDokument(tmp);
    // mehr has to begin with --id and its value, since the loop reads mehr[1] as the symbol's id.
    struct Fall {
        std::vector<std::string> mehr;
        cad::CADPoint3D punkt;
        double drehung;
        double skalierung;
    };
    // Points are read leniently: blanks around numbers are dropped, an empty part is skipped and
    // anything after the third number is ignored, so 1000,,2000,500,9 becomes (1000, 2000, 500).
    // Without a third number z is 0. The rotation 450 is stored as given, not reduced to 90.
    const std::vector<Fall> faelle{
        {{"--id", "sofa", "--bei", "1000,2000"}, {1000, 2000, 0}, 0, 1},
        {{"--id", "table", "--bei", "1000, 2000 ,500", "--drehung", "450"}, {1000, 2000, 500}, 450, 1},
        {{"--id", "chair", "--bei", "1000,,2000,500,9"}, {1000, 2000, 500}, 0, 1},
        {{"--id", "wc", "--bei", "-1.5,2", "--skalierung", "2.5"}, {-1.5, 2, 0}, 0, 2.5},
        // A scale text that is no number at all leaves the factor at 1.
        {{"--id", "sofa", "--bei", "1,2", "--skalierung", "abc"}, {1, 2, 0}, 0, 1},
        {{"--id", "sofa", "--bei", "1,2", "--skalierung", "2,5"}, {1, 2, 0}, 0, 1},
    };
    for (const auto& f : faelle) {
        std::vector<std::string> args{"symbol-anlegen", pfad};
        args.insert(args.end(), f.mehr.begin(), f.mehr.end());
        const Lauf l = starte(args);
        ASSERT_TRUE(l.ok()) << l.ausgabe << l.fehler;
        EXPECT_EQ(l.meldung(), "Symbol " + f.mehr[1] + " angelegt");
        const auto d = cad::CADDocumentStore::load(pfad);
        // The rows add to one document, so the newest symbol is the last.
        const auto& s = d.symbole.back();
        EXPECT_EQ(s.symbolId, f.mehr[1]);
        // Compares doubles exactly, because the values must come back from the file unrounded.
        EXPECT_EQ(s.einfuegepunkt.x, f.punkt.x);
        EXPECT_EQ(s.einfuegepunkt.y, f.punkt.y);
        EXPECT_EQ(s.einfuegepunkt.z, f.punkt.z);
        EXPECT_EQ(s.drehungGrad, f.drehung);
        EXPECT_EQ(s.skalierung, f.skalierung);
        // None of the calls names a storey, so the symbol goes to the first one.
        EXPECT_EQ(s.geschossId, d.geschosse[0].id);
    }
    // Each call must have added exactly one symbol.
    EXPECT_EQ(cad::CADDocumentStore::load(pfad).symbole.size(), faelle.size());
}

TEST(SymbolAnlegen, Ablehnungen) {
    TempOrdner tmp;
    const auto pfad = neuesDokument(tmp);
    const auto vorher = dateiInhalt(pfad);
    struct Fall {
        std::vector<std::string> mehr;
        std::string meldung;
    };
    // K is no catalogue id, yet the messages are about the point and the scale, so those checks
    // must come before the catalogue is consulted. An empty id counts as missing.
    for (const auto& f : std::vector<Fall>{
             {{"--bei", "1,2"}, "--id <katalogId> fehlt"},
             {{"--id", "", "--bei", "1,2"}, "--id <katalogId> fehlt"},
             {{"--id", "K"}, "--bei x,y[,z] fehlt (Millimeter)"},
             {{"--id", "K", "--bei", "1000"}, "--bei ist unlesbar: '1000' (x,y[,z] in mm)"},
             {{"--id", "K", "--bei", "1000,abc"}, "--bei ist unlesbar: '1000,abc' (x,y[,z] in mm)"},
             {{"--id", "K", "--bei", "1,inf"}, "--bei ist unlesbar: '1,inf' (x,y[,z] in mm)"},
             {{"--id", "K", "--bei", "1,2", "--skalierung", "0"}, "--skalierung muss > 0 sein"},
             {{"--id", "K", "--bei", "1,2", "--skalierung", "-2"}, "--skalierung muss > 0 sein"},
             {{"--id", "K", "--bei", "1,2", "--skalierung", "nan"}, "--skalierung ist keine Zahl: 'nan'"},
             {{"--id", "K", "--bei", "1,2", "--skalierung", "inf"}, "--skalierung ist keine Zahl: 'inf'"},
             {{"--id", "K", "--bei", "1,2", "--skalierung", "0x2"}, "--skalierung ist keine Zahl: '0x2'"},
         }) {
        std::vector<std::string> args{"symbol-anlegen", pfad};
        args.insert(args.end(), f.mehr.begin(), f.mehr.end());
        const Lauf l = starte(args);
        EXPECT_EQ(l.status, 1) << f.meldung;
        EXPECT_EQ(l.meldung(), f.meldung);
    }
    // One comparison after the loop covers all rows, as a symbol saved by any of them would still
    // be in the file.
    EXPECT_EQ(dateiInhalt(pfad), vorher);
}

} // namespace
} // namespace symbol_anlegen_tests

} // namespace kelvo::cli::test
