// Text keys the CAD code hands to its lookups must have a text in every shipped language, with the same
// format placeholders everywhere; otherwise the user sees a raw key or a formatter fills the wrong slot.
#include <gtest/gtest.h>

#include "KelvoCAD/commands/CADBefehlsPalette.hpp"
#include "KelvoCAD/model/CADAktenEintrag.hpp"
#include "KelvoCAD/model/CADBaustelle.hpp"
#include "KelvoCAD/model/CADFortschrittsStand.hpp"
#include "KelvoCAD/model/CADInventarEintrag.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADModellTexte.hpp"
#include "KelvoCAD/model/CADPolyeder.hpp"
#include "KelvoCAD/model/CADSymbolKatalog.hpp"
#include "KelvoCAD/model/CADWerkzeugTypen.hpp"
#include "KelvoCAD/model/Werkzeug.hpp"
#include "KelvoCAD/operations/CADAenderKatalog.hpp"
#include "KelvoCAD/operations/CADDreiDTypen.hpp"
#include "KelvoCAD/records/CADArbeitsbereich.hpp"
#include "KelvoCAD/templates/CADEinsteigWahl.hpp"
#include "KelvoCAD/templates/CADVorlagenBau.hpp"
#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/localisation/StringsTable.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace kelvo::cad;
namespace fs = std::filesystem;
namespace ui = kelvo::ui;

namespace {

// The codes name the .lproj folders and are the keys of the map from tabellen(). Tests that walk
// ui::AppLanguages::allCases look their code up with at(), which throws for a code not listed
// here, so a new language has to be added to this list too.
const std::vector<std::string> sprachen{"de", "en", "es", "fr", "it", "nl"};

// The tables in the source tree, so the test reads what ships, not a build copy.
const std::map<std::string, ui::StringsTable>& tabellen() {
    // Loaded on first use and kept until the program ends, so the tables are read from disk once
    // and references into them stay valid across tests.
    static const auto t = [] {
        // lexically_normal removes the ".." steps purely as text, without looking at the disk.
        const fs::path bundle =
            (fs::path(KELVO_FIXTURES_DIR) / "../../../../resources/KelvoCAD_KelvoCAD.bundle")
                .lexically_normal();
        std::map<std::string, ui::StringsTable> m;
        for (const auto& s : sprachen)
            m.emplace(s, ui::StringsTables::load((bundle / (s + ".lproj") / "Localizable.strings").string()));
        return m;
    }();
    return t;
}

// printf-style placeholders in order of appearance ("%d", "%1$@", "%.2f" …); "%%" is literal text.
std::vector<std::string> platzhalter(const std::string& text) {
    // Repeated placeholders stay in the list, so a text with two "%d" does not match one with a
    // single "%d".
    std::vector<std::string> liste;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        std::size_t j = i + 1;
        // Skips both signs. Without this branch "%%" would itself be collected as a placeholder.
        if (j < text.size() && text[j] == '%') {
            i = j;
            continue;
        }
        // Consumes position, flags, width and precision: "1$" in "%1$@", ".2" in "%.2f". A space
        // counts as a flag, so a bare percent sign in running text such as "5 % der" reads as "%
        // d"; literal percent signs in the tables must be doubled.
        while (j < text.size() &&
               std::string_view("0123456789$.-+# ").find(text[j]) != std::string_view::npos)
            ++j;
        // Length modifiers stay part of the placeholder, so "%ld" and "%d" count as different.
        while (j < text.size() && std::string_view("hlqztj").find(text[j]) != std::string_view::npos)
            ++j;
        // j now stands on the conversion character, which the slice includes: for "%.2f" at the
        // start of a text, i = 0 and j = 3 give four characters. A text that ends before such a
        // character adds nothing.
        if (j < text.size()) liste.push_back(text.substr(i, j - i + 1));
        i = j;
    }
    // Sorting lets a translation change the word order: "%2$@ … %1$@" gives the same list as "%1$@
    // … %2$@". Lists compared with the result must therefore be sorted as well.
    std::sort(liste.begin(), liste.end());
    return liste;
}

// Checks one key in every language; the German text sets the expected placeholders.
void pruefe(const std::string& key) {
    // Adds the key to every failure message raised in this function, which the messages below rely
    // on to stay short.
    SCOPED_TRACE(key);
    const auto& de = tabellen().at("de");
    const auto deText = de.find(key);
    // ASSERT leaves this function but not the calling test, so the remaining keys are still
    // checked. It must stop here because the next use dereferences the iterator.
    ASSERT_NE(deText, de.end()) << "missing in de";
    const auto erwartet = platzhalter(deText->second);
    for (const auto& s : sprachen) {
        const auto& t = tabellen().at(s);
        const auto it = t.find(key);
        // Reports the gap and goes on, so one run lists all languages that lack the key.
        if (it == t.end()) {
            ADD_FAILURE() << "missing in " << s;
            continue;
        }
        EXPECT_FALSE(it->second.empty()) << s;
        // A text equal to its own key looks to the user just like a missing entry, so it fails
        // too.
        EXPECT_NE(it->second, key) << s;
        EXPECT_EQ(platzhalter(it->second), erwartet) << s << ": " << it->second;
    }
}

// E is named by the caller and F deduced. Callers pass lambdas because an overloaded name such as
// anzeigeSchluessel cannot be deduced as F. The returned key must convert to std::string
// implicitly.
template <typename E, typename F> void pruefeAlle(F schluessel) {
    for (const E fall : alleFaelle<E>())
        pruefe(schluessel(fall));
}

} // namespace

// Checks the scanner on its own: if it found nothing anywhere, the comparisons between languages
// would all pass.
TEST(TextSchluessel, PlatzhalterWerdenErkannt) {
    EXPECT_EQ(platzhalter("Raum %d"), std::vector<std::string>{"%d"});
    // The expected list is in sorted order, not text order: "." comes before "1", and "1" before
    // "d".
    EXPECT_EQ(platzhalter("%d von %1$@, 100 %% und %.2f"), (std::vector<std::string>{"%.2f", "%1$@", "%d"}));
    EXPECT_TRUE(platzhalter("ohne").empty());
}

// Keys named in the code as literals, with the placeholders their callers fill.
TEST(TextSchluessel, FesteSchluesselInAllenSprachen) {
    // pruefe compares the languages with the German text, which would pass if all of them had the
    // same wrong placeholder. The second member pins the German text itself to what the callers
    // fill in; an empty list means the text takes no values.
    const std::vector<std::pair<std::string, std::vector<std::string>>> faelle{
        {"cad.raum.standardName", {"%d"}},
        {"cad.dach.standardName", {"%d"}},
        {"cad.gaube.standardName", {"%d"}},
        {"cad.giebel.standardName", {"%d"}},
        {"s30.cad.raumAusWaenden.keineWaende", {}},
        {"s30.cad.raumAusWaenden.schonRaeume", {}},
        {"s30.cad.raumAusWaenden.fastGeschlossen", {"%d", "%d"}},
        {"s30.cad.raumAusWaenden.offen", {"%d"}},
        // Filled with the kind name by CADVerformenFehler::meldung.
        {"cad.verformen.fehler.typ", {"%@"}},
        {"cad.verformen.fehler.nichtsImFenster", {}},
        {"cad.topo.fehler.elementNichtLoeschbar", {}},
        {"cad.aendern.gruppe.trimmen", {}},
        {"cad.koerper.richtung.plusZ", {}},
        {"cad.tab.dreiD", {}},
        {"cad.bauakte.akte.typ.befund", {}},
        {"cad.bauakte.inventar.zustand.mittel", {}},
        {"cad.werkzeug.verlaengern", {}},
        // The title block of a plan sheet.
        {"cad.plan.stempel.projekt", {"%@"}},
        {"cad.plan.stempel.plan", {"%@"}},
        {"cad.plan.stempel.massstab", {"%@"}},
        {"cad.plan.stempel.massstabEingepasst", {}},
        {"cad.plan.stempel.datum", {"%@"}},
        {"cad.plan.stempel.zeichner", {"%@"}},
        {"cad.richtung.n", {}},
        {"cad.richtung.o", {}},
        {"cad.richtung.s", {}},
        {"cad.richtung.w", {}},
        {"cad.raum.gefaelleFormat", {"%@"}},
        // Titles of section and elevation sheets.
        {"cad.schnitt.titel", {"%1$@", "%2$@"}},
        {"cad.ansicht.titel", {"%@"}},
        // Starter documents: refusals with their count or area, storey, room and part names.
        {"cad.vorlage.fehler.zimmer", {"%d"}},
        {"cad.vorlage.fehler.geschosse", {"%d"}},
        {"cad.vorlage.fehler.flaeche", {"%.1f"}},
        {"cad.vorlage.fehler.masse", {}},
        {"cad.vorlage.geschoss.og", {}},
    };
    // Names that share one prefix. They go through pruefe alone, so their placeholders are
    // compared between languages but not with a fixed list.
    for (const char* teil :
         {"raum.kueche",      "raum.bad",         "raum.zimmer",    "raum.flur",         "raum.wohnen",
          "raum.abstellraum", "raum.schlafen",    "raum.kind",      "raum.buero",        "raum.werkstatt",
          "koerper.moebel",   "koerper.werkbank", "koerper.ablage", "koerper.platte",    "koerper.bein",
          "koerper.seite",    "koerper.boden",    "koerper.decke",  "koerper.rueckwand", "koerper.tuer",
          "koerper.rahmen"})
        pruefe(std::string("cad.vorlage.") + teil);
    for (const auto& [key, erwartet] : faelle) {
        pruefe(key);
        const auto& de = tabellen().at("de");
        // The lookup is repeated with a check because a failed ASSERT inside pruefe returns to
        // this loop, and the key may be absent from the German table.
        if (const auto it = de.find(key); it != de.end()) {
            EXPECT_EQ(platzhalter(it->second), erwartet) << key;
        }
    }
}

// Keys the code builds from enumerations, taken from the code's own key functions so a new case
// without a text fails here.
TEST(TextSchluessel, GebauteSchluesselInAllenSprachen) {
    // pruefeAlle walks alleFaelle, so a case added there is checked without a change here.
    pruefeAlle<CADAenderGruppe>([](auto g) { return CADAenderKatalog::gruppenSchluessel(g); });
    for (const auto& w : CADAenderWerkzeug::tabelle())
        pruefe(CADAenderKatalog::nameSchluessel(w));
    using Fall = CADVerformenFehler::Fall;
    // These cases are listed by hand; a new one has to be added to the list to be checked. Each is
    // turned into an error object first, since the key comes from the object's schluessel().
    for (const Fall f :
         {Fall::typNichtUnterstuetzt, Fall::nichtsGewaehlt, Fall::ungueltigerWert, Fall::zweiElementeNoetig,
          Fall::parallel, Fall::keinSchnittpunkt, Fall::radiusZuGross, Fall::versatzZuGross,
          Fall::fensterFehlt, Fall::nichtsImFenster, Fall::ausserhalbModell, Fall::achseIstPunkt,
          Fall::achseZuKurz, Fall::linieOhneLaenge, Fall::polylinieOhneLaenge, Fall::bogenOhneRadius})
        pruefe(std::string(CADVerformenFehler(f).schluessel()));

    for (const auto m : {CADTopoModus::knoten, CADTopoModus::kante, CADTopoModus::flaeche})
        pruefe(topoModusSchluessel(m));
    using Topo = CADPolyeder::CADTopoFehler;
    // Here the key is the prefix plus the raw value of the error, so renaming a raw value means
    // renaming the key in all tables.
    for (const auto k : {Topo::Kind::elementFehlt, Topo::Kind::entartung, Topo::Kind::lochNichtEinfach})
        pruefe("cad.topo.fehler." + std::string(Topo(k).rawValue()));
    pruefeAlle<CADKoerper::Flaeche>([](auto f) { return alltagsSchluessel(f); });

    pruefeAlle<CADArbeitsbereich>([](auto b) { return titelSchluessel(b); });
    pruefeAlle<CADAktenTyp>([](auto t) { return anzeigeSchluessel(t); });
    pruefeAlle<CADAktenStatus>([](auto s) { return anzeigeSchluessel(s); });
    pruefeAlle<CADBaustellenStatus>([](auto s) { return anzeigeSchluessel(s); });
    pruefeAlle<CADBauteilZustand>([](auto z) { return anzeigeSchluessel(z); });
    pruefeAlle<CADInventarZustand>([](auto z) { return anzeigeSchluessel(z); });

    // The symbol's id is the last part of its key, so a new catalogue entry needs a text under
    // that id in all languages.
    for (const auto& e : CADSymbolKatalog::eintraege())
        pruefe("cad.symbol.name." + e.id);
    pruefeAlle<CADVorlagenBau::Art>([](auto a) { return CADVorlagenBau::titelSchluessel(a); });
    pruefeAlle<CADEinsteigWahl>([](auto w) { return CADEinsteig::titelSchluessel(w); });

    // A command brings two keys, and pruefe rejects empty texts, so stichwoerterSchluessel needs
    // real content in all languages as well.
    for (const auto& b : CADBefehlsPalette::befehle()) {
        pruefe(b.titelSchluessel);
        pruefe(b.stichwoerterSchluessel);
    }
}

// The model's own lookup answers from the table of the chosen language once the bundle is found.
TEST(TextSchluessel, ModellTexteFolgenDerSprache) {
    // The override is state shared by the whole program. It is saved here and put back on both
    // ways out, so that later tests run in the language they expect.
    const ui::AppLanguage vorher = ui::L10n::overrideLanguage();
    const std::string key = "cad.tab.katalog";
    ui::L10n::setOverrideLanguage(ui::AppLanguage::de);
    // A lookup that hands back the key itself found no text. The language is restored before the
    // skip because GTEST_SKIP returns from the test at once.
    if (CADModellTexte::text(key) == key) {
        ui::L10n::setOverrideLanguage(vorher);
        GTEST_SKIP() << "CAD bundle not found beside the test program";
    }
    for (const ui::AppLanguage sprache : ui::AppLanguages::allCases) {
        const auto code = ui::AppLanguages::languageCode(sprache);
        // A case without a language code has no table of its own to compare with.
        if (!code) continue;
        ui::L10n::setOverrideLanguage(sprache);
        // EXPECT rather than ASSERT: a mismatch must not leave the loop before the language is
        // restored below. The expected text comes from the source tree, the actual one from the
        // model's own lookup.
        EXPECT_EQ(CADModellTexte::text(key), tabellen().at(std::string(*code)).at(key)) << *code;
    }
    ui::L10n::setOverrideLanguage(vorher);
}

// A tool's name is the text of "cad.werkzeug." and its raw text, in the language chosen.
TEST(TextSchluessel, WerkzeugAnzeigeNameIstDerTextSeinesSchluesselsInJederSprache) {
    const ui::AppLanguage vorher = ui::L10n::overrideLanguage();
    // Two keys are written out in full, so the prefix is pinned independently of the loop below,
    // which builds its keys itself.
    EXPECT_EQ(anzeigeSchluessel(Werkzeug::wand), "cad.werkzeug.wand");
    EXPECT_EQ(anzeigeSchluessel(Werkzeug::polylinie), "cad.werkzeug.polylinie");
    for (const ui::AppLanguage sprache : ui::AppLanguages::allCases) {
        const auto code = ui::AppLanguages::languageCode(sprache);
        if (!code) continue;
        // Must be set before anzeigeName is called, as the name is looked up in the language
        // chosen at that moment.
        ui::L10n::setOverrideLanguage(sprache);
        const auto& tabelle = tabellen().at(std::string(*code));
        for (const Werkzeug w : alleFaelle<Werkzeug>()) {
            const std::string key = "cad.werkzeug." + std::string(text(w));
            // Stops before at() would throw on a missing key and names the tool's key and the
            // language instead.
            ASSERT_TRUE(tabelle.contains(key)) << key << " in " << *code;
            EXPECT_EQ(anzeigeName(w), tabelle.at(key)) << key << " in " << *code;
        }
    }
    ui::L10n::setOverrideLanguage(vorher);
}

// Texts no code shows any more stay out of the tables, so no translation is kept up for nothing.
TEST(TextSchluessel, AusgemusterteTexteFehlenInAllenSprachen) {
    // A key that is retired goes into this list when its text is removed from the tables; the test
    // then fails if it returns in one of them.
    for (const char* key : {"cad.blatt.platzhalter"})
        for (const auto& s : sprachen)
            EXPECT_FALSE(tabellen().at(s).contains(key)) << key << " in " << s;
}
