// The stock library's catalogue: checksum, strict decoding, the load with its checks and log lines, and the
// state file of favourites and recents.
#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/tests/grundbestand/GrundbestandTestBestand.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <type_traits>

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::testing;
namespace fs = std::filesystem;

// The renderer is always named, also when there is none.
static_assert(!std::is_constructible_v<GrundbestandBibliothek, ui::BundlePtr, fs::path>);
// The catalogue and its categories are made with all their members.
static_assert(!std::is_default_constructible_v<GrundbestandIndex>);
static_assert(!std::is_default_constructible_v<GrundbestandKategorie>);

namespace {

// The digest sha256sum gives for the bytes printf writes from `format`.
std::string sha256sumVon(const std::string& format) {
    const std::string aus = testwerkzeuge::befehlsAusgabe("printf '" + format + "' | sha256sum");
    return aus.substr(0, aus.find(' '));
}

json::JSONValue mitGlied(json::JSONValue wert, const std::string& name, json::JSONValue neu) {
    wert.asObject()->set(name, std::move(neu));
    return wert;
}

json::JSONValue ohneGlied(json::JSONValue wert, const std::string& name) {
    wert.asObject()->remove(name);
    return wert;
}

} // namespace

TEST(GrundbestandPruefsumme, SortsByCodePointsAndAgreesWithSha256sum) {
    if (!testwerkzeuge::programmVorhanden("sha256sum")) KELVO_WERKZEUG_FEHLT("sha256sum is not installed");
    using P = GrundbestandBibliothek;
    EXPECT_EQ(P::pruefsumme({"b", "a"}), std::vector<std::string>{sha256sumVon("a\\nb\\n")});
    EXPECT_EQ(P::pruefsumme({"b", "a"}).front(),
              "911169ddaaf146aff539f58c26c489af3b892dff0fe283c1c264c65ae5aa59a2");
    EXPECT_EQ(P::pruefsumme({"a", "b"}), P::pruefsumme({"b", "a"}));
    EXPECT_EQ(P::pruefsumme({}), std::vector<std::string>{sha256sumVon("")});
    // A duplicated id is hashed twice.
    EXPECT_EQ(P::pruefsumme({"a", "a"}), std::vector<std::string>{sha256sumVon("a\\na\\n")});
    // U+FF5A before U+1D538 by code points (UTF-16 units would put the astral one first); the hashed bytes
    // are each id's own, the sort key its NFC form.
    EXPECT_EQ(P::pruefsumme({"\xF0\x9D\x94\xB8", "\xEF\xBD\x9A"}),
              std::vector<std::string>{sha256sumVon("\xEF\xBD\x9A\\n\xF0\x9D\x94\xB8\\n")});
    // "e" with a combining acute composes to U+00E9, which sorts after "f" (its own bytes would not).
    EXPECT_EQ(P::pruefsumme({"e\xCC\x81", "f"}), std::vector<std::string>{sha256sumVon("f\\ne\xCC\x81\\n")});
}

TEST(GrundbestandIndexTest, DecodingIsStrictAndRoundTrips) {
    const json::JSONValue gut = katalogJSON({eintragJSON("a"), eintragJSON("tpl-b")});
    const GrundbestandIndex index = GrundbestandIndex::fromJSON(gut);
    EXPECT_EQ(GrundbestandIndex::fromJSON(index.toJSON()), index);
    EXPECT_EQ(index.elemente[1].art(), GrundbestandArt::vorlage);
    // Members not listed are ignored; a whole number may carry a zero fraction.
    EXPECT_EQ(GrundbestandIndex::fromJSON(
                  mitGlied(mitGlied(gut, "neu", true), "version", json::JSONValue(json::JSONNumber("1.0"))))
                  .version,
              1);

    json::JSONValue ohneWorte = gut;
    ohneWorte.asObject()->get("elemente")->asArray()->at(0).asObject()->remove("schlagworte");
    json::JSONValue nameZahl = gut;
    nameZahl.asObject()
        ->get("elemente")
        ->asArray()
        ->at(0)
        .asObject()
        ->set("namen", json::JSONObject{{"de", json::JSONValue::integer(3)}});
    const struct {
        const char* fall;
        json::JSONValue wert;
    } faelle[] = {
        {"checksum as one text", mitGlied(gut, "gutKennungenSHA256", "abc")},
        {"no auswahlStand", ohneGlied(gut, "auswahlStand")},
        {"entry without schlagworte", ohneWorte},
        {"a name that is a number", nameZahl},
        {"fractional version", mitGlied(gut, "version", json::JSONValue::number(1.5))},
        {"an array at the top", json::JSONArray{gut}},
    };
    for (const auto& f : faelle) {
        try {
            GrundbestandIndex::fromJSON(f.wert);
            ADD_FAILURE() << f.fall << " decoded";
        } catch (const AssetDecodingError&) {
            // The decoder's own failure, no failure of the library.
        }
    }
}

TEST(GrundbestandElementTest, NamesFallBackToGermanEnglishAndTheId) {
    GrundbestandElement e{"TPL-gross", "k", "K", {{"en", "Sofa"}, {"de", "Couch"}}, {}};
    EXPECT_EQ(e.name("fr"), "Couch");
    EXPECT_EQ(e.name("en"), "Sofa");
    e.namen.erase("de");
    EXPECT_EQ(e.name("fr"), "Sofa");
    e.namen.clear();
    EXPECT_EQ(e.name("de"), "TPL-gross");
    // The template prefix is case-sensitive.
    EXPECT_EQ(e.art(), GrundbestandArt::element);
    EXPECT_EQ(GrundbestandBibliothek::name({"x", "k", "K", {{"nl", "Bank"}, {"de", "Sofa"}}, {}},
                                           ui::AppLanguage::nl),
              "Bank");
}

TEST(GrundbestandLaden, EachFaultIsPublishedAndLoggedWithItsReason) {
    std::vector<json::JSONValue> hundertneunzehn;
    for (int i = 0; i < 119; ++i)
        hundertneunzehn.push_back(eintragJSON("e" + std::to_string(i)));
    json::JSONValue falscheAnzahl = katalogJSON(hundertneunzehn);
    falscheAnzahl.asObject()->set("erwarteteAnzahl", json::JSONValue::integer(120));
    // The count is checked first, so a wrong checksum beside it changes nothing.
    falscheAnzahl.asObject()->set("gutKennungenSHA256", json::JSONArray{"0"});
    const json::JSONValue gut = katalogJSON({eintragJSON("a"), eintragJSON("b")});
    std::string gross = *gut.asObject()->get("gutKennungenSHA256")->asArray()->at(0).stringValue();
    for (char& c : gross)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    json::JSONValue zweiTexte = gut;
    zweiTexte.asObject()->get("gutKennungenSHA256")->asArray()->push_back("zweiter");

    const struct {
        const char* fall;
        std::optional<std::string> datei;
        GrundbestandFehler fehler;
        const char* meldung;
        std::pair<const char*, const char*> detail;
    } faelle[] = {
        {"119 of 120",
         falscheAnzahl.serialized(),
         GrundbestandFehler::anzahlWeichtAb(120, 119),
         "Grundbestand-Katalog nicht übernommen",
         {"grund", "grundbestand.anzahl-weicht-ab:erwartet=120,gefunden=119"}},
        {"version 2",
         mitGlied(gut, "version", json::JSONValue::integer(2)).serialized(),
         GrundbestandFehler::versionUnbekannt(2),
         "Grundbestand-Katalog nicht übernommen",
         {"grund", "grundbestand.version-unbekannt:2"}},
        {"upper-case digest",
         mitGlied(gut, "gutKennungenSHA256", json::JSONArray{gross}).serialized(),
         GrundbestandFehler::pruefsummeWeichtAb(),
         "Grundbestand-Katalog nicht übernommen",
         {"grund", "grundbestand.pruefsumme-weicht-ab"}},
        {"a second text",
         zweiTexte.serialized(),
         GrundbestandFehler::pruefsummeWeichtAb(),
         "Grundbestand-Katalog nicht übernommen",
         {"grund", "grundbestand.pruefsumme-weicht-ab"}},
        {"no file",
         std::nullopt,
         GrundbestandFehler::katalogFehlt(),
         "Grundbestand-Katalog nicht übernommen",
         {"grund", "grundbestand.katalog-fehlt"}},
        {"no JSON",
         std::string("{\"version\": 1,"),
         GrundbestandFehler::katalogFehlt(),
         "Grundbestand-Katalog nicht lesbar",
         {"errorDomain", "KelvoJSON"}},
        {"no elemente",
         ohneGlied(gut, "elemente").serialized(),
         GrundbestandFehler::katalogFehlt(),
         "Grundbestand-Katalog nicht lesbar",
         {"errorDomain", "assetDecoding"}},
    };
    for (const auto& f : faelle) {
        TestBestand bestand;
        if (f.datei) bestand.datei("Grundbestand/index.json", *f.datei);
        GrundbestandLog log;
        auto bibliothek = bestand.bibliothek();
        int meldungen = 0;
        auto abo =
            bibliothek->beobachte([&](const GrundbestandBibliothek::Aenderung& a) { meldungen += a.fehler; });
        bibliothek->lade();
        EXPECT_FALSE(bibliothek->istGeladen()) << f.fall;
        EXPECT_EQ(bibliothek->fehler(), f.fehler) << f.fall;
        EXPECT_EQ(meldungen, 1) << f.fall;
        const auto zeilen = log.zeilen();
        ASSERT_EQ(zeilen.size(), 1u) << f.fall;
        EXPECT_EQ(zeilen[0].level, "error") << f.fall;
        EXPECT_EQ(zeilen[0].message, f.meldung) << f.fall;
        EXPECT_EQ(zeilen[0].details, (std::map<std::string, std::string>{{f.detail.first, f.detail.second}}))
            << f.fall;
    }
}

TEST(GrundbestandLaden, AcceptedCatalogueIsKeptByAFailedReload) {
    TestBestand bestand;
    // Empty: the checksum of zero bytes.
    bestand.datei("index.json",
                  R"({"version": 1, "auswahlStand": "", "erwarteteAnzahl": 0, "gutKennungenSHA256":
        ["e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"], "kategorien": [], "elemente": []})");
    auto leer = bestand.geladen();
    EXPECT_TRUE(leer->istGeladen()) << "a catalogue at the bundle's top level is found";
    EXPECT_EQ(leer->fehler(), std::nullopt);
    EXPECT_TRUE(leer->elemente().empty());
    EXPECT_TRUE(leer->suche("").empty());

    bestand.katalog({eintragJSON("b"), eintragJSON("a")});
    bestand.datei("Grundbestand/elemente/a.json",
                  R"({"type": "rect", "x": 0, "y": 0, "width": 1, "height": 1})");
    auto bibliothek = bestand.geladen();
    ASSERT_TRUE(bibliothek->istGeladen());
    EXPECT_EQ(bibliothek->elemente()[0].kennung, "b") << "the file's order is kept";
    ASSERT_TRUE(bibliothek->definition("a"));
    const auto frueher = bibliothek->index();

    bestand.datei("Grundbestand/index.json", "kein JSON");
    bestand.datei("Grundbestand/elemente/a.json", "kaputt");
    bibliothek->lade();
    EXPECT_EQ(bibliothek->fehler(), GrundbestandFehler::katalogFehlt());
    EXPECT_TRUE(bibliothek->istGeladen());
    EXPECT_EQ(*bibliothek->index(), *frueher);
    EXPECT_TRUE(bibliothek->definition("a")) << "the definitions of the kept catalogue stay";
    EXPECT_NO_THROW(bibliothek->pruefeKonsistenz());

    // A successful load empties the definitions: the broken file is read now.
    bestand.katalog({eintragJSON("b"), eintragJSON("a")});
    bibliothek->lade();
    EXPECT_EQ(bibliothek->fehler(), std::nullopt);
    EXPECT_FALSE(bibliothek->definition("a"));

    try {
        bestand.bibliothek()->pruefeKonsistenz();
        ADD_FAILURE() << "nothing to check, yet no failure";
    } catch (const GrundbestandFehler& fehler) {
        EXPECT_EQ(fehler, GrundbestandFehler::katalogFehlt());
    }
}

TEST(GrundbestandLaden, FailuresHaveTextsForTheBrowser) {
    ui::L10n::registerModuleBundle(GrundbestandBibliothek::bundleName);
    const ui::AppLanguage vorher = ui::L10n::overrideLanguage();
    ui::L10n::setOverrideLanguage(ui::AppLanguage::en);
    EXPECT_EQ(GrundbestandFehler::anzahlWeichtAb(120, 119).userText(),
              "The stock library is incomplete: 120 entries expected, 119 found.");
    EXPECT_EQ(GrundbestandFehler::versionUnbekannt(2).userText(),
              "The stock library is in an unknown format (version 2).");
    ui::L10n::setOverrideLanguage(ui::AppLanguage::de);
    EXPECT_EQ(GrundbestandFehler::katalogFehlt().userText(),
              "Der Katalog des Grundbestands fehlt oder kann nicht gelesen werden.");
    ui::L10n::setOverrideLanguage(vorher);
}

TEST(GrundbestandZustand, FavouritesAndRecentsAreKeptInTheStateFile) {
    TestBestand bestand;
    std::vector<json::JSONValue> eintraege;
    for (const char* k : {"c", "a", "b", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"})
        eintraege.push_back(eintragJSON(k));
    bestand.katalog(eintraege);
    auto bibliothek = bestand.geladen();

    bibliothek->merkeVerwendet("fremd");
    bibliothek->toggleFavorit("fremd");
    EXPECT_FALSE(fs::exists(bestand.zustand)) << "ids of no entry change nothing";

    for (const char* k : {"c", "a", "b"})
        bibliothek->toggleFavorit(k);
    bibliothek->toggleFavorit("c");
    bibliothek->toggleFavorit("c");
    EXPECT_EQ(bibliothek->favoriten(), (std::set<std::string>{"a", "b", "c"}));
    std::vector<std::string> favoriten;
    for (const auto& e : bibliothek->favoritenElemente())
        favoriten.push_back(e.kennung);
    EXPECT_EQ(favoriten, (std::vector<std::string>{"c", "a", "b"})) << "in catalogue order";
    if (testwerkzeuge::programmVorhanden("jq"))
        EXPECT_EQ(testwerkzeuge::befehlsAusgabe("jq -c .favoriten " + bestand.zustand.string()),
                  "[\"a\",\"b\",\"c\"]\n");
    else if (testwerkzeuge::unterCI())
        ADD_FAILURE() << "jq is not installed (the set-up installs it; required when KELVO_CI is set)";

    // 13 different uses keep the 12 latest, the latest first.
    for (const auto& e : eintraege)
        bibliothek->merkeVerwendet(*e.asObject()->get("kennung")->stringValue());
    std::vector<std::string> erwartet{"m", "l", "k", "j", "i", "h", "g", "f", "e", "d", "b", "a"};
    EXPECT_EQ(bibliothek->zuletztVerwendet(), erwartet);
    // The id in front again: the list stays, the file is written anew.
    fs::remove(bestand.zustand);
    bibliothek->merkeVerwendet("m");
    EXPECT_EQ(bibliothek->zuletztVerwendet(), erwartet);
    EXPECT_TRUE(fs::exists(bestand.zustand));

    // A favourite whose entry went stays in the set and the file and cannot be removed any more.
    bestand.katalog({eintragJSON("a"), eintragJSON("m")});
    auto spaeter = bestand.geladen();
    EXPECT_EQ(spaeter->favoriten(), (std::set<std::string>{"a", "b", "c"}));
    EXPECT_EQ(spaeter->zuletztVerwendet(), erwartet) << "read as stored";
    std::vector<std::string> zuletzt;
    for (const auto& e : spaeter->zuletztElemente())
        zuletzt.push_back(e.kennung);
    EXPECT_EQ(zuletzt, (std::vector<std::string>{"m", "a"}));
    spaeter->toggleFavorit("b");
    spaeter->toggleFavorit("a");
    EXPECT_EQ(spaeter->favoriten(), (std::set<std::string>{"b", "c"}));
    EXPECT_NE(dateiInhalt(bestand.zustand).find("\"b\""), std::string::npos);
}

TEST(GrundbestandZustand, AnIncompleteOrUnwritableStateFileIsNoMessage) {
    TestBestand bestand;
    bestand.katalog({eintragJSON("a")});
    writeFile(bestand.zustand, R"({"favoriten": ["a"]})");
    auto bibliothek = bestand.geladen();
    EXPECT_TRUE(bibliothek->favoriten().empty()) << "without zuletzt the file counts as absent";
    EXPECT_TRUE(bibliothek->zuletztVerwendet().empty());

    // The state file's folder cannot be made: a file stands where it would go.
    writeFile(bestand.ordner / "datei", "");
    GrundbestandBibliothek blockiert(ui::ResourceBundle::open(bestand.bundle),
                                     bestand.ordner / "datei" / "zustand.json", nullptr);
    blockiert.lade();
    ASSERT_TRUE(blockiert.istGeladen());
    GrundbestandLog log;
    blockiert.toggleFavorit("a");
    blockiert.merkeVerwendet("a");
    EXPECT_TRUE(blockiert.istFavorit("a"));
    EXPECT_EQ(blockiert.zuletztVerwendet(), std::vector<std::string>{"a"});
    EXPECT_FALSE(fs::exists(bestand.ordner / "datei" / "zustand.json"));
    EXPECT_TRUE(log.zeilen().empty());
}

// The script that keeps the shipped catalogue current computes the checksum the library checks, also for ids
// whose order differs between bytes, UTF-16 units and code points.
TEST(GrundbestandSkript, WritesTheCountAndChecksumTheLibraryAccepts) {
    if (!fs::exists("/usr/bin/python3")) KELVO_WERKZEUG_FEHLT("/usr/bin/python3 is not installed");
    const fs::path skript = fs::path(KELVO_FIXTURES_DIR).parent_path().parent_path().parent_path() /
                            "scripts" / "grundbestand-katalog.py";
    TestBestand bestand;
    const std::vector<std::string> kennungen{"\xF0\x9D\x94\xB8", "\xEF\xBD\x9A", "e\xCC\x81", "f", "tpl-x"};
    std::vector<json::JSONValue> eintraege;
    for (const auto& k : kennungen) {
        eintraege.push_back(eintragJSON(k));
        bestand.datei(k.starts_with("tpl-") ? "Grundbestand/vorschau/" + k + ".png"
                                            : "Grundbestand/thumbnails/" + k + ".png",
                      "");
        if (!k.starts_with("tpl-")) bestand.datei("Grundbestand/elemente/" + k + ".json", "{}");
    }
    json::JSONValue veraltet = katalogJSON(eintraege);
    veraltet.asObject()->set("erwarteteAnzahl", json::JSONValue::integer(1));
    veraltet.asObject()->set("gutKennungenSHA256", json::JSONArray{"0"});
    bestand.datei("Grundbestand/index.json", veraltet.serialized());
    const std::string aufruf = "/usr/bin/python3 " + skript.string() + " --bundle " + bestand.bundle.string();

    EXPECT_NE(std::system((aufruf + " --pruefen 2>/dev/null").c_str()), 0) << "a stale catalogue is reported";
    ASSERT_EQ(std::system(aufruf.c_str()), 0);
    EXPECT_EQ(std::system((aufruf + " --pruefen").c_str()), 0);
    auto bibliothek = bestand.geladen();
    ASSERT_EQ(bibliothek->fehler(), std::nullopt);
    EXPECT_EQ(bibliothek->elemente().size(), kennungen.size());
    EXPECT_EQ(bibliothek->kategorien().at(0).anzahl, 5);
}
