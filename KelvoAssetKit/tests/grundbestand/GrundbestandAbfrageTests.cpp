// The stock library's queries: search, element trees, previews and pictures, asset ids, embedding files, the
// asset image cache's stock lookup, and the shipped catalogue.
#include "KelvoAssetKit/rendering/KelvoShowRenderer.hpp"
#include "KelvoAssetKit/store/AssetImageCache.hpp"
#include "KelvoAssetKit/tests/grundbestand/GrundbestandTestBestand.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::testing;
namespace fs = std::filesystem;

namespace {

constexpr const char* kPython = "/usr/bin/python3";

std::vector<std::string> kennungenVon(const std::vector<GrundbestandElement>& elemente) {
    std::vector<std::string> aus;
    for (const auto& e : elemente)
        aus.push_back(e.kennung);
    return aus;
}

json::JSONValue benannt(const std::string& kennung, json::JSONObject namen, json::JSONObject worte = {}) {
    json::JSONValue e = eintragJSON(kennung);
    e.asObject()->set("namen", std::move(namen));
    e.asObject()->set("schlagworte", std::move(worte));
    return e;
}

std::string pngBytes(std::uint32_t seite, std::uint8_t grau) {
    return platform::ImageReader::encodePNG(
        platform::RGBAImage{seite, seite, std::vector<std::uint8_t>(std::size_t{seite} * seite * 4, grau)});
}

// The shipped bundle, found as the program finds it.
ui::BundlePtr ausgeliefert() {
    return ui::KelvoResourceBundle::moduleBundle(GrundbestandBibliothek::bundleName);
}

// Caches and data folders below a test folder while the value lives.
struct EigeneOrdner {
    TestFolder ordner;
    EigeneOrdner() { platform::PlatformFolders::setOverrideRoot(ordner.path); }
    ~EigeneOrdner() { platform::PlatformFolders::setOverrideRoot(std::nullopt); }
};

} // namespace

TEST(GrundbestandSuche, FindsByAnyNameOrKeywordNeverByIdOrCategory) {
    TestBestand bestand;
    bestand.katalog({benannt("sofa", {{"de", "Couch"}}, {{"en", json::JSONArray{"settee"}}}),
                     benannt("x", {{"de", "Ecke"}, {"fr", "Canapé Sofa"}}),
                     benannt("zeile", {{"en", "Zeilen\numbruch"}}),
                     benannt("nur-wort", {{"de", "Etwas"}}, {{"it", json::JSONArray{"poltrona", "SOFÀ"}}})});
    auto b = bestand.geladen();
    const struct {
        const char* frage;
        std::vector<std::string> treffer;
    } faelle[] = {
        {"  SOFA ", {"x"}},
        {"\t\xC2\xA0\xE3\x80\x80Sofa\xE2\x80\x83", {"x"}}, // tab, no-break, ideographic and em spaces trimmed
        {"SETTEE", {"sofa"}},
        {"sofà", {"nur-wort"}},
        {"kategorie", {}},
        {"   ", {"sofa", "x", "zeile", "nur-wort"}},
        {"", {"sofa", "x", "zeile", "nur-wort"}},
        {"sofa\n", {}},
        {"zeilen\n", {"zeile"}},
        {"n\num", {"zeile"}},
        {"e", {"sofa", "x", "zeile", "nur-wort"}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(kennungenVon(b->suche(f.frage)), f.treffer) << '"' << f.frage << '"';
    EXPECT_TRUE(b->elemente("keine").empty());
    EXPECT_EQ(kennungenVon(b->elemente("k")).size(), 4u);
    EXPECT_TRUE(bestand.bibliothek()->suche("").empty()) << "nothing while no catalogue is loaded";
}

TEST(GrundbestandSuche, AnAccentFindsItsLetterWrittenEitherWay) {
    TestBestand bestand;
    // "Café" with a combining accent, "Crème" with the composed letter.
    bestand.katalog(
        {benannt("zerlegt", {{"de", "Cafe\xCC\x81tisch"}}), benannt("fertig", {{"de", "Cr\xC3\xA8me"}})});
    auto b = bestand.geladen();
    EXPECT_EQ(kennungenVon(b->suche("CAF\xC3\x89")), (std::vector<std::string>{"zerlegt"}));
    EXPECT_EQ(kennungenVon(b->suche("cre\xCC\x80me")), (std::vector<std::string>{"fertig"}));
}

TEST(GrundbestandSuche, LowerCasingAgreesWithPython) {
    if (!fs::exists(kPython)) KELVO_WERKZEUG_FEHLT("/usr/bin/python3 is not installed");
    const std::vector<std::string> texte{"İSTANBUL", "STRAẞE", "ΟΔΟΣ ΣΑΣ", "ǅUNGLA",
                                         "ÅNGSTRÖM", "ＡＢＣ", "𐐀𐐁"};
    TestFolder ordner;
    json::JSONArray liste;
    for (const auto& t : texte)
        liste.push_back(json::JSONValue(t));
    writeFile(ordner / "texte.json", json::JSONValue(liste).serialized());
    const std::string aus = testwerkzeuge::befehlsAusgabe(
        std::string(kPython) +
        " -c 'import json,sys; print(json.dumps([t.lower() for t in json.load(open(sys.argv[1]))]))' " +
        (ordner / "texte.json").string());
    const json::JSONValue erwartet = json::JSONValue::parse(aus);
    ASSERT_EQ(erwartet.asArray()->size(), texte.size()) << aus;
    for (size_t i = 0; i < texte.size(); ++i)
        EXPECT_EQ(GrundbestandBibliothek::suchForm(" " + texte[i] + "\t"),
                  *erwartet.asArray()->at(i).stringValue())
            << texte[i];
}

TEST(GrundbestandBaeume, DefinitionsAndPreviewsComeFromTheirFiles) {
    TestBestand bestand;
    bestand.katalog({eintragJSON("a"), eintragJSON("tpl-v"), eintragJSON("ohne"), eintragJSON("oben")});
    const std::string rechteck =
        R"({"type": "rect", "x": 0, "y": 0, "width": 10, "height": 10, "fill": "#ff0000"})";
    bestand.datei("Grundbestand/elemente/a.json", "[kaputt");
    bestand.datei("Grundbestand/elemente/tpl-v.json", rechteck);
    bestand.datei("Grundbestand/elemente/fremd.json", rechteck);
    bestand.datei("Grundbestand/thumbnails/a.png", pngBytes(3, 10));
    bestand.datei("Grundbestand/thumbnails/fremd.png", pngBytes(3, 10));
    bestand.datei("Grundbestand/vorschau/tpl-v.png", pngBytes(5, 20));
    bestand.datei("oben.png", pngBytes(7, 30));
    auto b = bestand.geladen();

    EXPECT_FALSE(b->definition("a"));
    bestand.datei("Grundbestand/elemente/a.json", rechteck);
    ASSERT_TRUE(b->definition("a")) << "a broken tree is read again";
    EXPECT_EQ(b->definition("a")->type, "rect");
    for (const char* keiner : {"tpl-v", "fremd", "ohne"})
        EXPECT_FALSE(b->definition(keiner)) << keiner;

    EXPECT_EQ(b->vorschau("a")->width, 3u);
    EXPECT_EQ(b->vorschau("tpl-v")->width, 5u);
    EXPECT_EQ(b->vorschau("oben")->width, 7u) << "the bundle's top level is the fallback";
    EXPECT_FALSE(b->vorschau("fremd")) << "a file of no entry";
    EXPECT_FALSE(b->vorschau("ohne"));

    // A template's picture is its preview's bytes, whatever the size.
    EXPECT_EQ(b->einbettungsBild("tpl-v", 64), pngBytes(5, 20));
    EXPECT_FALSE(b->einbettungsBild("fremd", 64));
    const auto bild = b->einbettungsBild("a", 40);
    ASSERT_TRUE(bild);
    EXPECT_EQ(platform::ImageReader::decode(*bild).width, 40u);
}

TEST(GrundbestandBaeume, PicturesOfImageNodesComeFromTheEntrysFolder) {
    TestBestand bestand;
    bestand.katalog({eintragJSON("a"), eintragJSON("b"), eintragJSON("c")});
    bestand.datei("Grundbestand/bilder/a/foto.png", "FOTO");
    bestand.datei("Grundbestand/bilder/a/anderes.png", "ANDERES");
    bestand.datei("Grundbestand/bilder/b/einzig.jpg", "EINZIG");
    auto b = bestand.geladen();
    const auto a = b->bildLager("a");
    EXPECT_EQ(a("foto.png"), "FOTO");
    EXPECT_EQ(a("weit/weg/foto.png/"), "FOTO") << "the last path component counts";
    EXPECT_EQ(a("fehlt.png"), std::nullopt) << "two files and no match";
    EXPECT_EQ(a("../a/foto.png"), "FOTO");
    EXPECT_EQ(b->bildLager("b")("irgendwas.png"), "EINZIG") << "the folder's only file";
    EXPECT_EQ(b->bildLager("c")("foto.png"), std::nullopt);
    EXPECT_EQ(b->bildLager("../a")("foto.png"), std::nullopt) << "an id is no path";
}

TEST(GrundbestandIdentitaet, AssetIdsAreStableAndMapBack) {
    const UUID sofa = GrundbestandBibliothek::assetID("sofa");
    EXPECT_EQ(sofa.uuidString(), "928E2B4C-DD42-5D4A-A7A4-E5EFBEC67626");
    if (fs::exists(kPython)) {
        const std::string python = testwerkzeuge::befehlsAusgabe(
            std::string(kPython) +
            " -c 'import hashlib; d = bytearray(hashlib.sha256(b\"kelvo-grundbestand:sofa\").digest()[:16]); "
            "d[6] = d[6] & 0x0F | 0x50; d[8] = d[8] & 0x3F | 0x80; print(d.hex())'");
        EXPECT_EQ(python, sofa.lowercaseString().erase(23, 1).erase(18, 1).erase(13, 1).erase(8, 1) + "\n");
    } else if (testwerkzeuge::unterCI()) {
        ADD_FAILURE() << "/usr/bin/python3 is not installed";
    }
    const UUID gross = GrundbestandBibliothek::assetID("Sofa");
    EXPECT_NE(gross, sofa);
    EXPECT_EQ(gross.bytes[6] >> 4, 5);
    EXPECT_EQ(gross.bytes[8] >> 6, 2);

    TestBestand bestand;
    bestand.katalog({eintragJSON("a"), eintragJSON("b"), eintragJSON("a")});
    auto b = bestand.bibliothek();
    int ladungen = 0;
    auto abo = b->beobachte([&](const GrundbestandBibliothek::Aenderung& a) { ladungen += a.index; });
    EXPECT_EQ(b->kennung(GrundbestandBibliothek::assetID("b")), "b")
        << "the first lookup loads the catalogue";
    EXPECT_EQ(b->kennung(GrundbestandBibliothek::assetID("a")), "a");
    EXPECT_EQ(b->kennung(sofa), std::nullopt);
    EXPECT_EQ(ladungen, 1) << "later lookups load nothing";
}

TEST(GrundbestandIdentitaet, EightThreadsOnAFreshLibraryShareOneRead) {
    TestBestand bestand;
    std::vector<json::JSONValue> eintraege;
    for (int i = 0; i < 8; ++i)
        eintraege.push_back(eintragJSON("e" + std::to_string(i)));
    bestand.katalog(eintraege);
    auto b = bestand.bibliothek();
    std::atomic<int> meldungen = 0;
    auto abo = b->beobachte([&](const GrundbestandBibliothek::Aenderung& a) {
        // A notice never comes with the lock held: reading here would deadlock otherwise.
        if (a.index && b->istGeladen()) ++meldungen;
    });
    std::atomic<bool> los = false;
    std::vector<std::optional<std::string>> antworten(8);
    std::vector<std::thread> faeden;
    for (int i = 0; i < 8; ++i)
        faeden.emplace_back([&, i] {
            while (!los)
                std::this_thread::yield();
            antworten[i] = b->kennung(GrundbestandBibliothek::assetID("e" + std::to_string(i)));
        });
    los = true;
    for (auto& f : faeden)
        f.join();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(antworten[i], "e" + std::to_string(i));
    EXPECT_EQ(meldungen, 1);
}

TEST(GrundbestandEinbettung, TheFileIsWrittenOnlyWhenThePictureChanged) {
    EigeneOrdner ordner;
    TestBestand bestand;
    bestand.katalog({eintragJSON("a"), eintragJSON("tpl-v"), eintragJSON("leer")});
    bestand.datei(
        "Grundbestand/elemente/a.json",
        R"({"type": "circle", "x": 0, "y": 0, "width": 10, "height": 10, "cx": 5, "cy": 5, "r": 5})");
    bestand.datei("Grundbestand/vorschau/tpl-v.png", pngBytes(9, 40));
    auto b = bestand.geladen();

    const auto datei = b->einbettungsDatei("a");
    ASSERT_TRUE(datei);
    EXPECT_EQ(*datei, GrundbestandBibliothek::einbettungsOrdner() / "a.png");
    EXPECT_EQ(datei->parent_path(), ordner.ordner / "cache" / "de.kelvocreate.grundbestand-bilder");
    const auto damals = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    fs::last_write_time(*datei, damals);
    EXPECT_EQ(b->einbettungsDatei("a"), datei);
    EXPECT_EQ(fs::last_write_time(*datei), damals) << "an unchanged picture is not written again";
    if (fs::exists(kPython)) {
        EXPECT_EQ(testwerkzeuge::befehlsAusgabe(
                      std::string(kPython) +
                      " -c 'import sys; from PIL import Image; i = Image.open(sys.argv[1]); "
                      "print(i.format, i.size)' " +
                      datei->string()),
                  "PNG (512, 512)\n");
    } else if (testwerkzeuge::unterCI()) {
        ADD_FAILURE() << "/usr/bin/python3 is not installed";
    }

    EXPECT_EQ(dateiInhalt(*b->einbettungsDatei("tpl-v")), pngBytes(9, 40));
    EXPECT_EQ(b->einbettungsDatei("leer"), std::nullopt) << "no tree, no picture";
    EXPECT_EQ(b->einbettungsDatei("fremd"), std::nullopt);
    b->setRenderer(
        [](const GrundbestandElement& e, double groesse, const ui::DesignTokens::KelvoColor& grund) {
            return std::optional<std::string>(e.kennung + ":" + std::to_string(static_cast<int>(groesse)) +
                                              ":" + std::to_string(static_cast<int>(grund.red)));
        });
    EXPECT_EQ(dateiInhalt(*b->einbettungsDatei("leer")), "leer:512:1");

    // The folder cannot be made: logged, and no file.
    fs::remove_all(ordner.ordner / "cache");
    writeFile(ordner.ordner / "cache", "");
    GrundbestandLog log;
    EXPECT_EQ(b->einbettungsDatei("a"), std::nullopt);
    const auto zeilen = log.zeilen();
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].message, "Grundbestand-Bild nicht materialisierbar");
    EXPECT_EQ(zeilen[0].details, (std::map<std::string, std::string>{{"errorDomain", "std::filesystem"}}));
}

TEST(GrundbestandAusgeliefert, EveryEntryLoadsRendersAndMapsBack) {
    TestFolder ordner;
    auto b = std::make_unique<GrundbestandBibliothek>(ausgeliefert(), ordner / "zustand.json", nullptr);
    b->lade();
    ASSERT_EQ(b->fehler(), std::nullopt);
    ASSERT_GE(b->elemente().size(), 2u);
    std::set<std::string> kategorien, arten;
    int vorlagen = 0;
    for (const auto& e : b->elemente()) {
        kategorien.insert(e.kategorie);
        EXPECT_EQ(b->kennung(GrundbestandBibliothek::assetID(e.kennung)), e.kennung);
        EXPECT_TRUE(b->vorschau(e.kennung)) << e.kennung;
        for (const char* sprache : {"de", "en", "es", "fr", "it", "nl"})
            EXPECT_TRUE(e.namen.contains(sprache)) << e.kennung << " " << sprache;
        if (e.art() == GrundbestandArt::vorlage) {
            ++vorlagen;
            EXPECT_TRUE(b->einbettungsBild(e.kennung, 512)) << e.kennung;
            continue;
        }
        const auto baum = b->definition(e.kennung);
        ASSERT_TRUE(baum) << e.kennung;
        const auto ergebnis = KelvoShowRenderer::png(
            *baum, KelvoShowRenderOptionen{256, {1, 1, 1, 1}, 1, b->bildLager(e.kennung)});
        EXPECT_TRUE(ergebnis.data) << e.kennung;
        EXPECT_EQ(std::count(ergebnis.hinweise.begin(), ergebnis.hinweise.end(), "bild-fehlt"), 0)
            << e.kennung;
    }
    EXPECT_EQ(vorlagen, 2);
    EXPECT_EQ(kategorien.size(), 3u);
}

namespace {

// The shared cache's standard resolver asked for the stock sofa with the asset folder set to `assets`.
std::optional<fs::path> sofaMitAssetOrdner(const fs::path& assets) {
    std::optional<std::string> vorher;
    if (const char* wert = std::getenv("KELVO_ASSET_DIR")) vorher = wert;
    ::setenv("KELVO_ASSET_DIR", assets.c_str(), 1);
    auto datei = AssetImageCache::standardResolveURL(GrundbestandBibliothek::assetID("sofa"));
    if (vorher)
        ::setenv("KELVO_ASSET_DIR", vorher->c_str(), 1);
    else
        ::unsetenv("KELVO_ASSET_DIR");
    return datei;
}

} // namespace

// Before any test installs a lookup of its own: the shared cache's standard resolver asks the stock library
// without being told to.
TEST(GrundbestandAusgeliefert, ImageCacheFindsStockPicturesUnasked) {
    EigeneOrdner ordner;
    const auto datei = sofaMitAssetOrdner(ordner.ordner / "assets");
    ASSERT_TRUE(datei) << "a stock element's id resolves to its picture";
    EXPECT_EQ(datei->filename(), "sofa.png");
}

TEST(GrundbestandAusgeliefert, IsTheImageCachesStockLookup) {
    EigeneOrdner ordner;
    AssetImageCache::setStockLookup(GrundbestandBibliothek::bildCacheLookup());
    const auto datei = sofaMitAssetOrdner(ordner.ordner / "assets");
    ASSERT_TRUE(datei);
    EXPECT_EQ(*datei, ordner.ordner / "cache" / "de.kelvocreate.grundbestand-bilder" / "sofa.png");
    EXPECT_TRUE(fs::is_regular_file(*datei));
    const auto lookup = GrundbestandBibliothek::bildCacheLookup();
    EXPECT_EQ(lookup(UUID::generate()), std::nullopt) << "an id of no stock entry";
}
