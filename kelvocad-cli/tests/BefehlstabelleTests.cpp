// The command table against what reads it: each row reached by its word and named by its usage entries,
// and its option marks naming options the entries state.
#include "kelvocad-cli/Befehlsoptionen.hpp"
#include "kelvocad-cli/Befehlstabelle.hpp"
#include "kelvocad-cli/RunnerAendern.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace kelvo::cli {
namespace befehlstabelle_tests {
namespace {

// The words an entry's own lines begin with, in their order.
std::vector<std::string> eintragsWoerter(std::string_view eintrag) {
    std::vector<std::string> w;
    // With <=, the empty line after a final newline is visited too, where substr at the end
    // position is still valid. The last line moves start past the size, which ends the loop.
    for (std::size_t start = 0; start <= eintrag.size();) {
        const std::size_t ende = std::min(eintrag.find('\n', start), eintrag.size());
        const std::string_view zeile = eintrag.substr(start, ende - start);
        // For a line "  neu <x>" the blank is found at 5, and 5 - 2 leaves the three characters of
        // neu. Without a blank or tab, npos - 2 is still large enough for substr to run to the end
        // of the line. Deeper indentation gives an empty word, which the comparison with b.wort
        // below refuses.
        if (zeile.starts_with("  ")) w.emplace_back(zeile.substr(2, zeile.find_first_of(" \t", 2) - 2));
        start = ende + 1;
    }
    return w;
}

TEST(Befehlstabelle, JedeZeileErreichtUndNenntIhrenBefehl) {
    std::vector<std::string> verformen;
    for (const auto art : cad::alleFaelle<cad::CADVerformenArt>())
        verformen.emplace_back(cad::text(art));
    std::set<std::string, std::less<>> mitEintrag;
    std::size_t woerter = 0;
    std::size_t gruppen = 0;
    for (const Befehl& b : befehle()) {
        const std::string name = b.wort.empty() ? std::string("<verformen>") : std::string(b.wort);
        // Two bools that must differ, so a row with both pointers set fails just like a row with
        // neither.
        EXPECT_NE(b.ausfuehren == nullptr, b.kern == nullptr) << name << ": one handler or one core";
        std::vector<std::string> genannt;
        for (const auto eintrag : b.nutzung) {
            // An empty slot has no line to name a command, and without this skip the assertion on
            // w would fail for it.
            if (eintrag.empty()) continue;
            const auto w = eintragsWoerter(eintrag);
            ASSERT_FALSE(w.empty()) << name << ": an entry begins with its own line";
            genannt.insert(genannt.end(), w.begin(), w.end());
        }
        mitEintrag.insert(genannt.begin(), genannt.end());
        // The row with the empty word serves all modify operations, so the word of each one must
        // lead back to this same row.
        if (b.wort.empty()) {
            ++gruppen;
            EXPECT_EQ(genannt, verformen) << "one line per operation, in case order";
            for (const auto& w : verformen)
                EXPECT_EQ(befehlFuer(w), &b) << w;
            continue;
        }
        ++woerter;
        // Compared by address: if two rows shared a word, the lookup could return only one of them
        // and the other would fail here.
        EXPECT_EQ(befehlFuer(b.wort), &b) << name;
        for (const auto& w : genannt)
            EXPECT_EQ(w, b.wort) << "an entry of " << name << " names another command";
        EXPECT_LE(genannt.size(), 2u) << name;
    }
    // 54 words, the help's row and the modify group.
    EXPECT_EQ(woerter, 55u);
    EXPECT_EQ(gruppen, 1u);

    // The help writes exactly the rows' entries, and accepts what has none.
    std::set<std::string, std::less<>> inDerHilfe;
    for (const auto& [wort, optionen] : Befehlsoptionen::ausNutzung(Runner::nutzungszeilen()))
        inDerHilfe.insert(wort);
    // Set equality works both ways: a command in the help that no row states fails, and so does a
    // row's entry that the help leaves out.
    EXPECT_EQ(inDerHilfe, mitEintrag);
    for (const std::string_view wort : {"ifc-exportieren", "hilfe"}) {
        ASSERT_NE(befehlFuer(wort), nullptr) << wort;
        EXPECT_FALSE(inDerHilfe.contains(wort)) << wort;
    }
    EXPECT_EQ(befehlFuer("-h"), befehlFuer("hilfe"));
    EXPECT_EQ(befehlFuer("--hilfe"), befehlFuer("hilfe"));
    // Lookup is exact, with no trimming, case folding or prefixes. The empty string must miss as
    // well, although the word of the modify row is itself empty.
    for (const std::string_view wort : {"", "Skalieren", "neu ", "Hilfe", "ifc"})
        EXPECT_EQ(befehlFuer(wort), nullptr) << "'" << wort << "'";
}

// An inline description stands in the description column; a mark naming no valued option of the
// command would do nothing.
TEST(Befehlstabelle, SpalteUndOptionsmarken) {
    const auto zeilen = Runner::nutzungszeilen();
    const auto tabelle = Befehlsoptionen::ausNutzung(zeilen);
    for (const Befehl& b : befehle()) {
        const std::string name = b.wort.empty() ? std::string("<verformen>") : std::string(b.wort);
        for (const auto eintrag : b.nutzung) {
            const auto tab = eintrag.find('\t');
            if (tab == std::string_view::npos) continue;
            const auto ende = std::min(eintrag.find('\n'), eintrag.size());
            const auto syntax = eintrag.substr(0, tab);
            const auto text = eintrag.substr(tab + 1, ende - tab - 1);
            // The help line is recognised by its two ends, since the fill between syntax and
            // description is not part of the entry.
            const auto z = std::find_if(zeilen.begin(), zeilen.end(), [&](std::string_view l) {
                return l.starts_with(syntax) && l.ends_with(text);
            });
            ASSERT_NE(z, zeilen.end()) << syntax;
            // Taking away the bytes of the description leaves syntax plus fill: a syntax of 30
            // bytes needs 14 bytes of fill to reach 44.
            EXPECT_EQ(z->size() - text.size(), 44u) << *z;
        }
        std::vector<std::string> woerter;
        if (b.wort.empty())
            for (const auto art : cad::alleFaelle<cad::CADVerformenArt>())
                woerter.emplace_back(cad::text(art));
        else
            woerter.emplace_back(b.wort);
        for (const auto option : b.ohneWert) {
            if (option.empty()) continue;
            bool gefunden = false;
            for (const auto& w : woerter) {
                // Stays empty for a word the help does not list; syntaxOhneHilfe can then supply
                // the options, so marks of such commands are checked too.
                Befehlsoptionen o;
                if (const auto it = tabelle.find(w); it != tabelle.end()) o = it->second;
                if (!b.syntaxOhneHilfe.empty()) o.ergaenze(b.syntaxOhneHilfe);
                // For the modify row it is enough that one operation takes the option with a
                // value. A switch of the same name does not count.
                if (const auto* x = o.option(option)) gefunden = gefunden || x->mitWert();
            }
            EXPECT_TRUE(gefunden) << name << " --" << option;
        }
    }
}

} // namespace
} // namespace befehlstabelle_tests
} // namespace kelvo::cli
