// Changing placed symbols in catalogue terms: their height and the catalogue entry they show.
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/controller/EditHilfen.hpp"

#include <cmath>
#include <limits>

namespace kelvo::cad::test {

namespace {

// Places one symbol per id, 1000 apart. The setup may add undo steps of its own, so the tests read
// the step count only afterwards.
std::vector<CADSymbol> mitKatalog(CADWerkzeugController& c, const std::vector<std::string>& ids) {
    std::vector<CADSymbol> v;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        v.push_back(symbolIn(c, {1000.0 * i, 0}));
        // The new symbol is taken to be the last in the list. Its id is set in the document and
        // again in the returned copy, so both agree.
        aendereDokument(c, [&](CADDocument& d) { d.symbole.bearbeiten().back().symbolId = ids[i]; });
        v.back().symbolId = ids[i];
    }
    return v;
}

// Heights in document order; nullopt marks a symbol without a height of its own.
std::vector<std::optional<double>> hoehen(const CADWerkzeugController& c) {
    std::vector<std::optional<double>> v;
    for (const auto& s : c.dokument().symbole)
        v.push_back(s.hoehe);
    return v;
}

std::vector<std::string> katalog(const CADWerkzeugController& c) {
    std::vector<std::string> v;
    for (const auto& s : c.dokument().symbole)
        v.push_back(s.symbolId);
    return v;
}

} // namespace

TEST(CADSymbolBefehle, HoeheEinzelnOderAlleExemplare) {
    CADWerkzeugController c;
    const auto s = mitKatalog(c, {"chair", "armchair", "chair"});
    // A chair on another storey and layer counts too.
    aendereDokument(c, [&](CADDocument& d) {
        d.symbole.bearbeiten(2).geschossId = UUID::generate();
        d.symbole.bearbeiten(2).ebeneId = UUID::generate();
    });
    const int vorher = c.anzahlUndoSchritte();
    // The flag extends the change to symbols with the same catalogue id: both chairs get 850 in
    // one step, while the armchair stays unset.
    c.symbolHoeheAendern(s[0].id, 850, true);
    EXPECT_EQ(hoehen(c), (std::vector<std::optional<double>>{850, std::nullopt, 850}));
    EXPECT_EQ(c.anzahlUndoSchritte(), vorher + 1);
    // Without the flag only the named symbol changes, and nullopt clears its height.
    c.symbolHoeheAendern(s[2].id, std::nullopt, false);
    EXPECT_EQ(hoehen(c), (std::vector<std::optional<double>>{850, std::nullopt, std::nullopt}));
    EXPECT_EQ(c.anzahlUndoSchritte(), vorher + 2);

    // The height the symbols have already changes nothing: no step, no change sent.
    int meldungen = 0;
    auto beobachter = c.beobachteAenderungen([&](const std::uint64_t&) { ++meldungen; });
    c.symbolHoeheAendern(s[2].id, std::nullopt, false);
    c.symbolHoeheAendern(s[0].id, 850, false);
    // An id that is not in the document is ignored, even when all instances are asked for.
    c.symbolHoeheAendern(UUID::generate(), 100, true);
    // NaN compares unequal to everything, so a plain comparison with the old height would take it
    // for a change.
    c.symbolHoeheAendern(s[1].id, std::numeric_limits<double>::quiet_NaN(), false);
    EXPECT_EQ(c.anzahlUndoSchritte(), vorher + 2);
    EXPECT_EQ(meldungen, 0);
    // With all instances one of them differing is enough for one step.
    c.symbolHoeheAendern(s[2].id, 850, true);
    // The first chair already had 850 and only the third was unset, which still makes a step.
    EXPECT_EQ(c.anzahlUndoSchritte(), vorher + 3);
    EXPECT_EQ(hoehen(c), (std::vector<std::optional<double>>{850, std::nullopt, 850}));
    EXPECT_EQ(hoehen(c)[1], std::nullopt);
}

TEST(CADSymbolBefehle, KatalogTausch) {
    CADWerkzeugController c;
    const auto s = mitKatalog(c, {"chair", "armchair", "chair"});
    const int vorher = c.anzahlUndoSchritte();
    // Swapping to the entry already shown, or naming an unknown symbol, makes no undo step.
    c.symbolKatalogTausch(s[0].id, "chair", true);
    c.symbolKatalogTausch(UUID::generate(), "sofa", true);
    EXPECT_EQ(c.anzahlUndoSchritte(), vorher);

    // The swap starts from the third symbol but reaches the first too, since both show the same
    // entry.
    c.symbolKatalogTausch(s[2].id, "desk", true);
    EXPECT_EQ(katalog(c), (std::vector<std::string>{"desk", "armchair", "desk"}));
    // The id is stored as given, and without the flag only this symbol takes it.
    c.symbolKatalogTausch(s[1].id, "kein-katalog", false);
    EXPECT_EQ(katalog(c), (std::vector<std::string>{"desk", "kein-katalog", "desk"}));
    EXPECT_EQ(c.anzahlUndoSchritte(), vorher + 2);
    // Each swap is its own step, so one undo restores the armchair and leaves the desks.
    c.rueckgaengig();
    EXPECT_EQ(katalog(c), (std::vector<std::string>{"desk", "armchair", "desk"}));
}

} // namespace kelvo::cad::test
