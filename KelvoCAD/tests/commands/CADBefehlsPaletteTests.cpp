// The palette catalogue, aliases, folded subsequence search and the choice on confirmation.
#include "KelvoCAD/commands/CADBefehlsPalette.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include "KelvoCAD/model/CADModellTexte.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <type_traits>

using namespace kelvo::cad;

// A palette row is made from its four values only.
static_assert(!std::is_default_constructible_v<CADBefehl>);
namespace P = CADBefehlsPalette;

namespace {

std::vector<std::string> ids(const std::vector<CADBefehl>& liste) {
    std::vector<std::string> v;
    for (const auto& b : liste)
        v.push_back(b.id);
    return v;
}

// Fetches a row of the real catalogue. An unknown id records a failure and returns a filler row,
// needed because CADBefehl has no default constructor; the test then goes on.
CADBefehl eintrag(const std::string& id) {
    for (auto& b : P::befehle())
        if (b.id == id) return b;
    ADD_FAILURE() << id;
    return {"", "", "", Werkzeug{}};
}

// Search over given titles and keyword lists, so the matching rule is tested apart from the tables.
std::vector<std::string> sucheMit(std::string_view anfrage, const std::map<std::string, std::string>& titel,
                                  const std::map<std::string, std::string>& stichwoerter = {}) {
    // Builds one row per title with made-up keys: id "a" gets "t.a" for its title and "s.a" for
    // its keywords. The map is sorted, so the rows stand in the order of their ids, which the
    // order test relies on.
    std::vector<CADBefehl> liste;
    for (const auto& [id, t] : titel)
        liste.push_back({id, "t." + id, "s." + id, Werkzeug::auswahl});
    return ids(P::suche(anfrage, liste, [&](std::string_view k) {
        const std::string key(k);
        // The prefix picks the table, and substr(2) cuts it off to leave the id. A key without an
        // entry gives empty text, so rows without keywords can be matched by title alone.
        const auto& quelle = key.starts_with("t.") ? titel : stichwoerter;
        const auto it = quelle.find(key.substr(2));
        return it == quelle.end() ? std::string() : it->second;
    }));
}

bool findet(std::string_view anfrage, const std::string& titel) {
    return !sucheMit(anfrage, {{"x", titel}}).empty();
}

} // namespace

TEST(CADBefehlsPalette, KatalogHat39EintraegeInFesterOrdnung) {
    const auto liste = P::befehle();
    // The rows come in three blocks: 20 tools at 0 to 19, 7 modify operations at 20 to 26 and the
    // 12 application commands at 27 to 38, together 39. The fixed indices below mark the borders
    // of these blocks.
    ASSERT_EQ(liste.size(), 39u);
    const auto v = ids(liste);
    // Ids must be unique because the aliases refer to rows by id.
    EXPECT_EQ(std::set<std::string>(v.begin(), v.end()).size(), 39u);

    EXPECT_EQ(liste[0], (CADBefehl{"werkzeug.auswahl", "cad.werkzeug.auswahl",
                                   "cad.werkzeug.auswahl.stichwoerter", Werkzeug::auswahl}));
    EXPECT_EQ(liste[12].id, "werkzeug.linie");
    EXPECT_EQ(liste[19].id, "werkzeug.loeschen");
    // The modify operations, without the three rows that stand for controller tools.
    EXPECT_EQ(std::vector<std::string>(v.begin() + 20, v.begin() + 27),
              (std::vector<std::string>{"aendern.skalieren", "aendern.strecken", "aendern.trimmen",
                                        "aendern.verlaengern", "aendern.abrunden", "aendern.fase",
                                        "aendern.versatz"}));
    EXPECT_EQ(liste[22].titelSchluessel, "cad.werkzeug.trimmen");
    // This modify operation has no keyword key of its own; its title key serves for both.
    EXPECT_EQ(liste[22].stichwoerterSchluessel, "cad.werkzeug.trimmen");
    // The third kind of action a row can hold, beside the Werkzeug of row 0 and the CADAppBefehl
    // of row 27; fuehreAus acts according to this kind.
    EXPECT_EQ(liste[22].ausfuehrung, CADBefehlAusfuehrung(*CADAenderWerkzeug::mitId("trimmen")));
    EXPECT_EQ(liste[27], (CADBefehl{"app.neu", "cad.palette.befehl.neu", "cad.palette.stichwoerter.neu",
                                    CADAppBefehl::neu}));
    EXPECT_EQ(liste[38].id, "app.dachDesigner");
}

TEST(CADBefehlsPalette, KuerzelTabelle) {
    const auto& k = P::kuerzel();
    EXPECT_EQ(k.size(), 42u);
    const auto katalog = ids(P::befehle());
    for (const auto& [alias, id] : k) {
        // Typed aliases match in either case, as PL does below, and the table keeps its keys
        // without capitals for that. The unsigned char parameter keeps bytes above 127 within the
        // range isupper accepts.
        EXPECT_TRUE(std::none_of(alias.begin(), alias.end(), [](unsigned char c) { return std::isupper(c); }))
            << alias;
        // An alias whose target is not in the catalogue would find nothing without any error,
        // since befehl returns no row when the entry is not in the list.
        EXPECT_NE(std::find(katalog.begin(), katalog.end(), id), katalog.end()) << alias;
    }
    // No circle or rectangle tool: these lead to the arc and the room.
    EXPECT_EQ(k.at("circle"), "werkzeug.bogen");
    EXPECT_EQ(k.at("rectang"), "werkzeug.raum");
}

TEST(CADBefehlsPalette, KuerzelSuche) {
    const auto liste = P::befehle();
    struct Fall {
        std::string_view text;
        std::optional<std::string> id;
    };
    // Blanks at the ends are dropped, the no-break space included, and case is ignored. A blank
    // inside is kept, so "p l" is not the alias pl, although the subsequence search ignores blanks
    // within a query.
    for (const Fall& f : {Fall{" PL\t", "werkzeug.polylinie"}, Fall{"\u00a0Tr ", "aendern.trimmen"},
                          Fall{"circle", "werkzeug.bogen"}, Fall{"pl\n", std::nullopt}, // line breaks stay
                          Fall{"p l", std::nullopt}, Fall{"", std::nullopt}, Fall{"xyz", std::nullopt}}) {
        const auto b = P::befehl(f.text, liste);
        EXPECT_EQ(b ? std::optional(b->id) : std::nullopt, f.id) << f.text;
    }
    // The alias's entry must be in the given list.
    std::vector<CADBefehl> ohneBogen;
    std::copy_if(liste.begin(), liste.end(), std::back_inserter(ohneBogen),
                 [](const CADBefehl& b) { return b.id != "werkzeug.bogen"; });
    EXPECT_EQ(P::befehl("c", ohneBogen), std::nullopt);
    EXPECT_EQ(P::befehl("l", ohneBogen)->id, "werkzeug.linie");
}

TEST(CADBefehlsPalette, LeereAnfrageListetAlles) {
    const auto liste = P::befehle();
    // Here a line break and the ideographic space count as blank too, unlike the line break in the
    // alias lookup above. The result must equal the catalogue in content and order.
    for (std::string_view q : {"", "   ", " \t\n\u3000"}) {
        EXPECT_EQ(P::suche(q, liste), liste) << q;
    }
}

TEST(CADBefehlsPalette, TeilfolgeUnabhaengigVonGrossKleinAkzentenUndLeerraum) {
    struct Fall {
        std::string_view anfrage;
        std::string titel;
        bool erwartet;
    };
    // Both sides are folded, then the characters of the query must occur in the title in order,
    // gaps allowed. "wnd" takes w, n and d from "wand"; "sdok" takes the last s of "neues" and
    // goes on into "dokument", so a match may cross words.
    for (const Fall& f : {
             Fall{"wnd", "Wand", true},
             Fall{"dnw", "Wand", false}, // order counts
             Fall{"WAND", "wand", true},
             Fall{"wandd", "Wand", false}, // each character used once
             Fall{"tur", "Tür", true},
             Fall{"TÜR", "Tur", true},
             Fall{"loschen", "Löschen", true},
             Fall{"fenetre", "Fenêtre", true},
             Fall{"e\u0301", "É", true}, // decomposed query, composed title
             Fall{"sdok", "Neues Dokument", true},
             Fall{"po ly", "Polylinie", true},
             // Full case folding: sharp s is ss, both ways, also the capital sharp s.
             Fall{"ß", "Strasse", true},
             Fall{"ss", "Straße", true},
             Fall{"STRASSE", "Straße", true},
             Fall{"ß", "STRASSE", true},
             Fall{"ẞ", "strasse", true},
             Fall{"ß", "Strabe", false}, // two s needed
             // Whole grapheme clusters: half a flag is not in the flag.
             Fall{"🇩🇪", "Flagge 🇩🇪", true},
             Fall{"🇪", "🇩🇪", false},
             Fall{"x", "", false},
         }) {
        EXPECT_EQ(findet(f.anfrage, f.titel), f.erwartet) << f.anfrage << " in " << f.titel;
    }
}

TEST(CADBefehlsPalette, StichwoerterUndReihenfolge) {
    const std::map<std::string, std::string> titel{{"a", "Wand"}, {"b", "Raum"}, {"c", "Treppe"}};
    // The keywords of b consist of separators and blanks only and must not produce hits. The query
    // "a" finds a and b by their titles but c only through "stair", as "Treppe" has no a.
    const std::map<std::string, std::string> stichwoerter{
        {"a", "Mauer,wall"}, {"b", ",,  ,"}, {"c", "stair, Stufen"}};
    EXPECT_EQ(sucheMit("mauer", titel, stichwoerter), (std::vector<std::string>{"a"}));
    EXPECT_EQ(sucheMit("stufen", titel, stichwoerter),
              (std::vector<std::string>{"c"})); // blank kept, ignored
    // A query must match within one keyword, not across the comma.
    EXPECT_TRUE(sucheMit("mauerwall", titel, stichwoerter).empty());
    // Catalogue order, no ranking.
    EXPECT_EQ(sucheMit("a", titel, stichwoerter), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(CADBefehlsPalette, AliasKommtZuerstAuchOhneTreffer) {
    auto liste = P::befehle();
    // Titles without the letter l: only the alias brings the line entry.
    const auto texte = [](std::string_view k) {
        // The prefix covers any key of the line entry that begins this way. Neither returned text
        // contains an l, so a hit for "L" cannot come from the text search.
        return k.starts_with("cad.werkzeug.linie") ? "Gerade" : "x";
    };
    EXPECT_EQ(ids(P::suche("L", liste, texte)), (std::vector<std::string>{"werkzeug.linie"}));
}

// Runs the same test once per language. The language override is shared by the process, so each
// run puts the former one back; TearDown does this even when an ASSERT ends the test early.
class CADBefehlsPaletteTabellen : public ::testing::TestWithParam<kelvo::ui::AppLanguage> {
protected:
    void SetUp() override {
        // Must be read before the new language is set, or TearDown would restore the test's own
        // language.
        vorher_ = kelvo::ui::L10n::overrideLanguage();
        kelvo::ui::L10n::setOverrideLanguage(GetParam());
    }
    void TearDown() override { kelvo::ui::L10n::setOverrideLanguage(vorher_); }
    kelvo::ui::AppLanguage vorher_{};
};

TEST_P(CADBefehlsPaletteTabellen, LUndPLMitDenEchtenTexten) {
    const auto liste = P::befehle();
    const auto katalog = ids(liste);

    const auto l = ids(P::suche("L", liste));
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.front(), "werkzeug.linie");
    // The line entry can be found by the alias and by its text; it must still be listed once.
    EXPECT_EQ(std::count(l.begin(), l.end(), "werkzeug.linie"), 1);
    // The rest keeps catalogue order.
    std::vector<std::string> rest(l.begin() + 1, l.end());
    // Sorts by position in the catalogue, not by name. The first entry is left out because the
    // alias may lift it out of its place; the ASSERT above ensures that there is one to leave out.
    EXPECT_TRUE(std::is_sorted(rest.begin(), rest.end(), [&](const std::string& a, const std::string& b) {
        return std::find(katalog.begin(), katalog.end(), a) < std::find(katalog.begin(), katalog.end(), b);
    }));

    const auto pl = ids(P::suche(" PL ", liste));
    ASSERT_FALSE(pl.empty());
    EXPECT_EQ(pl.front(), "werkzeug.polylinie");

    // Every entry finds itself by its own title.
    for (const auto& b : liste) {
        const auto titel = CADModellTexte::text(b.titelSchluessel);
        const auto treffer = ids(P::suche(titel, liste));
        // Looks anywhere in the hits, because another row that also matches the title may stand
        // earlier. This also holds when the texts are not loaded and the key serves as title, so
        // the tables are checked by a test of their own.
        EXPECT_NE(std::find(treffer.begin(), treffer.end(), b.id), treffer.end()) << titel;
    }
}

INSTANTIATE_TEST_SUITE_P(Sprachen, CADBefehlsPaletteTabellen,
                         ::testing::Values(kelvo::ui::AppLanguage::de, kelvo::ui::AppLanguage::en,
                                           kelvo::ui::AppLanguage::es, kelvo::ui::AppLanguage::fr,
                                           kelvo::ui::AppLanguage::it, kelvo::ui::AppLanguage::nl));

TEST(CADBefehlsPalette, TabellenKennenDieSchluessel) {
    const auto vorher = kelvo::ui::L10n::overrideLanguage();
    kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::en);
    // A key without a text comes back unchanged, which is how a missing resource bundle is
    // recognised. One known key is enough to decide whether the test can run.
    const auto linie = CADModellTexte::text("cad.werkzeug.linie");
    // Restored before the check because GTEST_SKIP leaves the function at once.
    kelvo::ui::L10n::setOverrideLanguage(vorher);
    if (linie == "cad.werkzeug.linie")
        GTEST_SKIP() << "CAD resource bundle not found beside the test program";
    for (const auto lang :
         {kelvo::ui::AppLanguage::de, kelvo::ui::AppLanguage::en, kelvo::ui::AppLanguage::es,
          kelvo::ui::AppLanguage::fr, kelvo::ui::AppLanguage::it, kelvo::ui::AppLanguage::nl}) {
        kelvo::ui::L10n::setOverrideLanguage(lang);
        for (const auto& b : P::befehle()) {
            // EXPECT rather than ASSERT, so that a missing text does not end the test before the
            // language is restored below.
            EXPECT_NE(CADModellTexte::text(b.titelSchluessel), b.titelSchluessel);
            EXPECT_NE(CADModellTexte::text(b.stichwoerterSchluessel), b.stichwoerterSchluessel);
        }
    }
    kelvo::ui::L10n::setOverrideLanguage(vorher);
}

TEST(CADBefehlsPalette, WaehleBeiBestaetigung) {
    // This row is not among the hits in h, so getting it back proves that it came from the last
    // command.
    const auto x = eintrag("app.sichern");
    const std::vector<CADBefehl> h{eintrag("werkzeug.wand"), eintrag("werkzeug.tuer"),
                                   eintrag("werkzeug.raum")};
    struct Fall {
        std::string_view anfrage;
        std::optional<CADBefehl> letzter;
        std::vector<CADBefehl> treffer;
        int index;
        std::optional<std::string> id;
    };
    // An alias wins first: "tr" with index 2 gives trimmen, not the third hit. A blank query at
    // index 0 repeats the last command if there is one. Otherwise the index is clamped to the
    // hits, 99 to 2 and -5 to 0. The last command is repeated for a given 0 only, not for a
    // clamped one, so -5 gives the wall; without hits there is no result.
    for (const Fall& f : {
             Fall{"", x, h, 0, "app.sichern"},    // empty confirmation repeats the last command
             Fall{" \t", x, h, 0, "app.sichern"}, // blanks count as empty
             Fall{"", x, h, 1, "werkzeug.tuer"},
             Fall{"", std::nullopt, h, 0, "werkzeug.wand"},
             Fall{"wa", x, h, 0, "werkzeug.wand"}, // a typed text takes the hit
             Fall{"", x, h, 99, "werkzeug.raum"},
             Fall{"", x, h, -5, "werkzeug.wand"},
             Fall{"tr", x, h, 2, "aendern.trimmen"}, // alias against the full catalogue
             Fall{"TR", std::nullopt, {}, 0, "aendern.trimmen"},
             Fall{"zzz", std::nullopt, {}, 0, std::nullopt},
             Fall{"", x, {}, 3, std::nullopt},
         }) {
        const auto b = P::waehle(f.anfrage, f.letzter, f.treffer, f.index);
        EXPECT_EQ(b ? std::optional(b->id) : std::nullopt, f.id) << f.anfrage << " @" << f.index;
    }
}

TEST(CADBefehlsPalette, FaltungOhneLocale) {
    // Blanks vanish inside as well as at the ends: a, o and u lose their dots, each sharp s
    // becomes ss, and the e loses both its own accent and the extra combining one, which gives a,
    // o, u, ss, ss, e.
    EXPECT_EQ(P::falte("  Ä ö\tÜ ß ẞ É\u0301 "), "aousssse");
    // Dotted capital I folds to i plus a dot above, which is a mark and goes.
    EXPECT_EQ(P::falte("İ"), "i");
    // Broken bytes do not escape as broken bytes.
    EXPECT_EQ(P::falte("a\xff"), "a\uFFFD");
}

TEST(CADBefehlsPalette, FuehreAusJeArt) {
    CADWerkzeugController c;
    CADBefehlsDispatch d;
    int raumbuch = 0;
    // The slot stands in for the application, so the test can tell whether a row reached the
    // dispatch.
    d.setzeAktion(CADAppBefehl::raumbuch, [&] { ++raumbuch; });

    P::fuehreAus(eintrag("werkzeug.polylinie"), c, d);
    EXPECT_EQ(c.aktivesWerkzeug(), Werkzeug::polylinie);

    c.aktivesWerkzeug.setze(Werkzeug::linie);
    c.beginneLinie({0, 0});
    // Without an open stroke the check after fuehreAus would pass without proving anything, hence
    // ASSERT.
    ASSERT_TRUE(c.zeichnetGerade());
    P::fuehreAus(eintrag("aendern.trimmen"), c, d);
    EXPECT_FALSE(c.zeichnetGerade()); // the stroke is cancelled first
    // A modify operation is not a Werkzeug: it is held in aktiveAenderung while the active tool
    // goes back to selection.
    EXPECT_EQ(c.aktivesWerkzeug(), Werkzeug::auswahl);
    EXPECT_EQ(c.aktiveAenderung(), CADAenderWerkzeug::mitId("trimmen"));

    P::fuehreAus(eintrag("app.raumbuch"), c, d);
    EXPECT_EQ(raumbuch, 1);
    EXPECT_EQ(c.aktiveAenderung(), CADAenderWerkzeug::mitId("trimmen")); // app commands leave the tools
}
