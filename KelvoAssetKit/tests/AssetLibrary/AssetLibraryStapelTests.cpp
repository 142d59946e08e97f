/*
 * Checks operations that work on several assets or on the whole library: ratings and colour
 * labels, batch tags and texts, saved searches, and the search for files with equal contents. Rows
 * are saved to the store first and then loaded into a view model, in that order, since the tests
 * work on what the model has loaded. After an operation has called back, the model's values are
 * compared with rows read afresh from the store. Separate SQLite connections and the sha256sum
 * command serve as independent witnesses, and as a way to change or block rows behind the model's
 * back.
 */
#include "KelvoAssetKit/AssetLibrary/AssetLibraryTexte.hpp"
#include "KelvoAssetKit/tests/AssetLibrary/AssetLibraryTestHilfen.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>

namespace asset_library_stapel_tests {

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::testing;

// Collects the whole output of a shell command in pieces of up to 4096 bytes. Each piece is
// appended with its length, so a short last piece or a zero byte comes through unharmed. If no
// pipe can be opened the result is empty.
std::string befehlAusgabe(const std::string& befehl) {
    std::string aus;
    if (FILE* rohr = popen(befehl.c_str(), "r")) {
        char puffer[4096];
        size_t n = 0;
        while ((n = fread(puffer, 1, sizeof puffer, rohr)) > 0)
            aus.append(puffer, n);
        pclose(rohr);
    }
    return aus;
}

// The tool prints the digest first and the file name after it. 256 bits at 4 bits per hex digit
// make 64 characters, which is where the cut falls. The path stands in single quotes and so must
// not contain one.
std::string sha256sum(const std::filesystem::path& datei) {
    return befehlAusgabe("sha256sum '" + datei.string() + "'").substr(0, 64);
}

// Runs a statement over a connection of its own, past the store. It has to return void because
// ASSERT_EQ leaves the function with a plain return; that ends this helper, not the test calling
// it.
void sql(const std::filesystem::path& db, const std::string& text) {
    sqlite3* verbindung = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &verbindung), SQLITE_OK);
    char* fehler = nullptr;
    const int rc = sqlite3_exec(verbindung, text.c_str(), nullptr, nullptr, &fehler);
    // On success SQLite leaves the message null, and a null pointer must not be streamed as text.
    EXPECT_EQ(rc, SQLITE_OK) << (fehler ? fehler : "");
    sqlite3_free(fehler);
    sqlite3_close(verbindung);
}

struct AssetLibraryStapelTest : BibliothekFixture {
    std::vector<UUID> ids(const std::vector<Asset>& liste) {
        std::vector<UUID> ergebnis;
        for (const auto& a : liste)
            ergebnis.push_back(a.id);
        return ergebnis;
    }
    // Reads the row afresh, so a check sees what was written and not what the model holds. The
    // asset must exist, as the result is dereferenced unchecked.
    Asset gespeichert(const Asset& a) { return *store->asset(a.id); }
};

TEST_F(AssetLibraryStapelTest, RatingsAreClampedAndStockAssetsKeepTheirs) {
    const UUID dokument = UUID::generate();
    const auto a = bibliotheksAsset("A", AssetType::image, AssetSource::local, 1000);
    auto stock = bibliotheksAsset("Stock", AssetType::image, AssetSource::bundle, 900);
    stock.metadata.importDocumentID = dokument;
    stock.metadata.rating = 2;
    store->save(a);
    store->save(stock);
    auto vm = browser(dokument);
    lade(*vm);
    ASSERT_EQ(vm->assets.value().size(), 2u);
    // The more recently modified asset stands first, so this focuses A (1000) and not the stock
    // asset (900).
    vm->waehle(vm->assets.value()[0], false);

    // 7 is cut to 5 for A. The stock asset and the unknown id are passed over without a message,
    // so a mixed selection still works.
    warte([&](auto fertig) { vm->setzeBewertung(7, {a.id, stock.id, UUID::generate()}, fertig); });
    EXPECT_EQ(gespeichert(a).metadata.rating, 5);
    // The whole row is compared, so a changed modification time would show up too.
    EXPECT_EQ(gespeichert(stock), stock);
    EXPECT_FALSE(vm->errorMessage.value());
    ASSERT_TRUE(vm->selectedAsset.value());
    EXPECT_EQ(vm->selectedAsset.value()->metadata.rating, 5) << "the focus is taken from the reload";

    // Zero takes the rating away: the field is empty afterwards and does not hold 0.
    warte([&](auto fertig) { vm->setzeBewertung(0, {a.id}, fertig); });
    EXPECT_FALSE(gespeichert(a).metadata.rating);
    warte([&](auto fertig) { vm->setzeFarbmarke(AssetColorLabel::blue, {a.id}, fertig); });
    EXPECT_EQ(gespeichert(a).metadata.colorLabel, AssetColorLabel::blue);
    warte([&](auto fertig) { vm->setzeFarbmarke(std::nullopt, {a.id}, fertig); });
    EXPECT_FALSE(gespeichert(a).metadata.colorLabel);
}

TEST_F(AssetLibraryStapelTest, AFailedSaveStopsTheLoopWithoutReloadButTagsAreStillMade) {
    // The falling times fix the order of the loaded list: Eins, Zwei, Drei.
    const auto erstes = bibliotheksAsset("Eins", AssetType::image, AssetSource::local, 1000);
    const auto zweites = bibliotheksAsset("Zwei", AssetType::image, AssetSource::local, 990);
    const auto drittes = bibliotheksAsset("Drei", AssetType::image, AssetSource::local, 980);
    for (const auto& a : {erstes, zweites, drittes})
        store->save(a);
    int updates = 0;
    KontextEntwurf kontext;
    kontext.onUpdate = [&] { ++updates; };
    auto vm = browser(std::nullopt, kontext);
    lade(*vm);
    for (const auto& a : vm->assets.value())
        vm->waehle(a, true);
    // The trigger lets updates through except for the second row. The first is therefore saved,
    // the second fails, and the third would change only if the loop went on. It is created after
    // the rows were inserted and loaded.
    sql(store->dbURL(), "CREATE TRIGGER nein BEFORE UPDATE ON assets WHEN NEW.id = '" +
                            zweites.id.uuidString() + "' BEGIN SELECT RAISE(ABORT, 'nein'); END;");
    const auto vorher = vm->assets.value();

    warte([&](auto fertig) { vm->wendeStapelAn({{"Neu"}, "", "", ""}, fertig); });
    EXPECT_EQ(gespeichert(erstes).tags, std::vector<std::string>{"Neu"});
    EXPECT_EQ(gespeichert(zweites), zweites);
    EXPECT_EQ(gespeichert(drittes), drittes);
    EXPECT_EQ(vm->errorMessage.value(), asset_library_texte::text("assetLibrary.speichernFehlgeschlagen"));
    EXPECT_NE(*vm->errorMessage.value(), "assetLibrary.speichernFehlgeschlagen");
    // The model still shows Eins without the tag that its stored row already has.
    EXPECT_EQ(vm->assets.value(), vorher) << "no reload after a failure";
    EXPECT_TRUE(store->tag("Neu"));
    EXPECT_EQ(updates, 1);
}

TEST_F(AssetLibraryStapelTest, BatchTagsAreTrimmedAddedOnceAndCreatedOnce) {
    auto a = bibliotheksAsset("A");
    a.tags = {"rohbau"};
    store->save(a);
    int updates = 0;
    KontextEntwurf kontext;
    kontext.onUpdate = [&] { ++updates; };
    auto vm = browser(std::nullopt, kontext);
    lade(*vm);
    vm->waehle(vm->assets.value()[0], false);

    // Trimming covers the ideographic space U+3000 as well as blanks and tabs, so both entries
    // become "Rohbau" and count as one.
    warte([&](auto fertig) { vm->wendeStapelAn({{"\u3000 Rohbau\t", "Rohbau"}, "Ich", "", "  "}, fertig); });
    const auto neu = gespeichert(a);
    // Tags are compared with regard to case: "rohbau" does not stop "Rohbau" from being added.
    EXPECT_EQ(neu.tags, (std::vector<std::string>{"rohbau", "Rohbau"}));
    EXPECT_EQ(neu.metadata.creator, "Ich");
    // An empty text leaves its field alone, while the two blanks in the note are a value and are
    // stored.
    EXPECT_FALSE(neu.metadata.copyright);
    EXPECT_EQ(neu.metadata.note, "  ") << "texts are written as entered";
    EXPECT_EQ(updates, 1);
    if (haveSqliteShell()) {
        EXPECT_EQ(sqliteShell(store->dbURL(), "SELECT name, color_hex FROM tags"), "Rohbau|#007AFF\n");
    }

    const auto davor = gespeichert(a).modifiedAt;
    // The list has an entry, so the batch is not empty, although nothing remains of the entry
    // after trimming. The targets are saved with a new time, but no tag is made.
    warte([&](auto fertig) { vm->wendeStapelAn({{" \t "}, "", "", ""}, fertig); });
    EXPECT_GT(gespeichert(a).modifiedAt, davor) << "a batch of blanks still re-saves the targets";
    EXPECT_EQ(gespeichert(a).tags, neu.tags);
    EXPECT_EQ(store->allTags().size(), 1u);
    EXPECT_EQ(updates, 2);

    // It still calls back, or the wait would not end; just the update to the outside is left out.
    warte([&](auto fertig) { vm->wendeStapelAn({}, fertig); });
    EXPECT_EQ(updates, 2) << "an empty batch does nothing";
}

TEST_F(AssetLibraryStapelTest, ARatingKeepsARenameMadeThroughAnotherConnection) {
    const auto a = bibliotheksAsset("Alt");
    store->save(a);
    auto vm = browser();
    lade(*vm);
    {
        // Renames the row through a second connection while the model still holds "Alt". Saving
        // the model's own copy with the new rating would undo the rename, so the rating has to be
        // applied to the row as it is stored now.
        AssetStore zweite(store->dbURL());
        auto umbenannt = *zweite.asset(a.id);
        umbenannt.name = "Neu";
        zweite.save(umbenannt);
    }
    warte([&](auto fertig) { vm->setzeBewertung(3, {a.id}, fertig); });
    EXPECT_EQ(gespeichert(a).name, "Neu");
    EXPECT_EQ(gespeichert(a).metadata.rating, 3);
}

TEST_F(AssetLibraryStapelTest, SavedSearchesStoreAndRestoreTheFilter) {
    const Client bauherr = kunde("Bauherr");
    KontextEntwurf kontext;
    kontext.clients = {bauherr};
    auto vm = browser(std::nullopt, kontext);
    lade(*vm);

    // The name is trimmed before it is stored, so "Fotos" further down meets the same entry.
    warte([&](auto fertig) { vm->speichereSuche("  Fotos ", fertig); });
    ASSERT_EQ(vm->gespeicherteSuchen.value().size(), 1u);
    const auto erste = vm->gespeicherteSuchen.value()[0];
    EXPECT_EQ(erste.name, "Fotos");
    EXPECT_EQ(erste.filter, AssetFilter{});
    EXPECT_EQ(vm->hinweis.value(),
              asset_library_texte::text("assetLibrary.suche.gespeichert", std::string("Fotos")));
    // Absent fields are left out of the stored filter.
    if (haveSqliteShell()) {
        EXPECT_EQ(sqliteShell(store->dbURL(), "SELECT filter FROM collections"), "{}\n");
    }

    vm->selectedChip.set(AssetFilterChip::image);
    vm->minRating.set(2);
    // A name already in use replaces the filter of that search and keeps its id; no second entry
    // appears.
    warte([&](auto fertig) { vm->speichereSuche("Fotos", fertig); });
    ASSERT_EQ(vm->gespeicherteSuchen.value().size(), 1u);
    EXPECT_EQ(vm->gespeicherteSuchen.value()[0].id, erste.id);
    EXPECT_EQ(vm->gespeicherteSuchen.value()[0].filter->types, std::vector<AssetType>{AssetType::image});
    // A name of blanks alone stores nothing but still calls back.
    warte([&](auto fertig) { vm->speichereSuche(" \t", fertig); });
    EXPECT_EQ(store->allCollections().size(), 1u);

    // A search with more in its filter than the browser's controls can show, used to see what is
    // carried over. It is applied directly and needs no row in the store.
    AssetCollection fremd{UUID::generate(), "Fremd", {}, AssetFilter{}, assetNow(), assetNow()};
    fremd.filter->types = std::vector<AssetType>{AssetType::brush};
    fremd.filter->tagNames = std::vector<std::string>{"Erster", "Zweiter"};
    fremd.filter->clientID = UUID::generate();
    vm->nurDubletten.set(true);
    vm->selectedClient.set(bauherr);
    vm->wendeSucheAn(fremd);
    // Controls set earlier are reset where the filter has nothing for them: the rating falls from
    // 2 to 0 and the duplicates switch goes off. Of the two tags the first is taken.
    EXPECT_EQ(vm->selectedChip.value(), AssetFilterChip::all);
    EXPECT_EQ(vm->selectedTag.value(), "Erster");
    EXPECT_FALSE(vm->nurDubletten.value());
    // The filter's client id is not among the clients of the context, so the earlier choice is
    // cleared and not kept.
    EXPECT_FALSE(vm->selectedClient.value());
    EXPECT_EQ(vm->minRating.value(), 0);

    fremd.filter->clientID = bauherr.id;
    vm->wendeSucheAn(fremd);
    EXPECT_EQ(vm->selectedClient.value(), bauherr);

    warte([&](auto fertig) { vm->loescheSuche(vm->gespeicherteSuchen.value()[0], fertig); });
    EXPECT_TRUE(vm->gespeicherteSuchen.value().empty());
    EXPECT_TRUE(store->allCollections().empty());
}

struct AssetLibraryDublettenTest : AssetLibraryStapelTest {
    // Saves an asset with a real file behind it. The id in the file name keeps assets of the same
    // name apart on disk.
    Asset dateiAsset(const std::string& name, const std::string& inhalt, double modified = 1000,
                     AssetSource source = AssetSource::local) {
        auto a = bibliotheksAsset(name, AssetType::image, source, modified);
        a.url = ordner / ("dateien/" + name + "-" + a.id.uuidString());
        writeFile(a.url, inhalt);
        store->save(a);
        return a;
    }
    // Reduces the groups to names but keeps both orders, of the groups and within them, so one
    // comparison covers the whole result.
    std::vector<std::vector<std::string>> gruppenNamen(const AssetLibraryViewModel& vm) {
        std::vector<std::vector<std::string>> ergebnis;
        for (const auto& gruppe : vm.dublettenGruppen.value()) {
            ergebnis.emplace_back();
            for (const auto& a : gruppe)
                ergebnis.back().push_back(a.name);
        }
        return ergebnis;
    }
};

TEST_F(AssetLibraryDublettenTest, GroupsEqualFilesAndSavesTheirDigests) {
    // The names run against the times: x3 is the newest of its group and still comes last in the
    // result, so members are ordered by name.
    const auto x1 = dateiAsset("x3", "inhalt x", 1000);
    const auto x2 = dateiAsset("X1", "inhalt x", 990);
    const auto x3 = dateiAsset("x2", "inhalt x", 980);
    const auto y1 = dateiAsset("b", "inhalt y", 970);
    const auto y2 = dateiAsset("a", "inhalt y", 960);
    const auto einzeln = dateiAsset("einzeln", "anders", 950);
    // A missing file must not end the search; the asset just gets no digest and no group.
    auto fehlt = bibliotheksAsset("fehlt", AssetType::image, AssetSource::local, 940);
    fehlt.url = ordner / "gibtEsNicht";
    store->save(fehlt);
    const UUID dokument = UUID::generate();
    // Its contents equal those of the x group, but a stock asset is left out, so the group has
    // three members and not four.
    auto stock = bibliotheksAsset("stock", AssetType::image, AssetSource::bundle, 930);
    stock.metadata.importDocumentID = dokument;
    stock.url = ordner / "stock-kopie";
    writeFile(stock.url, "inhalt x");
    store->save(stock);

    auto vm = browser(dokument);
    lade(*vm);
    vm->nurDubletten.set(true);
    warte([&](auto fertig) { vm->findeDubletten(fertig); });
    EXPECT_EQ(gruppenNamen(*vm), (std::vector<std::vector<std::string>>{{"X1", "x2", "x3"}, {"a", "b"}}));
    EXPECT_EQ(vm->hinweis.value(),
              asset_library_texte::text("assetLibrary.dubletten.gefunden", int64_t{2}, int64_t{5}));
    // The duplicates filter shows the members of the groups, 3 + 2 = 5; the single, the missing
    // and the stock asset are hidden.
    EXPECT_EQ(vm->filteredAssets.value().size(), 5u);
    EXPECT_EQ(gespeichert(x1).contentHash, sha256sum(x1.url));
    EXPECT_EQ(gespeichert(einzeln).contentHash, sha256sum(einzeln.url));
    EXPECT_FALSE(gespeichert(fehlt).contentHash);
    EXPECT_FALSE(gespeichert(stock).contentHash);
    EXPECT_EQ(gespeichert(x1).modifiedAt, x1.modifiedAt) << "storing the digest is no modification";

    // x3 changes after its digest was stored: it leaves its group and gets its new digest.
    writeFile(x1.url, "anders");
    lade(*vm);
    warte([&](auto fertig) { vm->findeDubletten(fertig); });
    EXPECT_EQ(gruppenNamen(*vm),
              (std::vector<std::vector<std::string>>{{"X1", "x2"}, {"a", "b"}, {"einzeln", "x3"}}));
    EXPECT_EQ(gespeichert(x1).contentHash, sha256sum(x1.url));
    (void)x2;
    (void)x3;
    (void)y1;
    (void)y2;
}

TEST_F(AssetLibraryDublettenTest, NoGroupSwitchesTheDuplicatesFilterOff) {
    dateiAsset("a", "1");
    dateiAsset("b", "2");
    auto vm = browser();
    lade(*vm);
    // With the filter left on and no groups to show, the list would be empty; it goes off, and
    // both assets stay visible.
    vm->nurDubletten.set(true);
    warte([&](auto fertig) { vm->findeDubletten(fertig); });
    EXPECT_TRUE(vm->dublettenGruppen.value().empty());
    EXPECT_FALSE(vm->nurDubletten.value());
    EXPECT_EQ(vm->hinweis.value(), asset_library_texte::text("assetLibrary.dubletten.keine"));
    EXPECT_EQ(vm->filteredAssets.value().size(), 2u);
}

TEST_F(AssetLibraryDublettenTest, DigestsMatchTheSystemToolAtChunkBorders) {
    // Nothing, exactly 1 MiB (1048576 bytes), one byte more, and 3 MiB: the empty file, a full
    // block, a block with a remainder, and several full blocks.
    for (const size_t groesse : {size_t{0}, size_t{1} << 20, (size_t{1} << 20) + 1, size_t{3} << 20}) {
        std::string inhalt(groesse, '\0');
        // The pattern repeats every 251 bytes, which does not divide 1 MiB: the first block starts
        // with 3, the second with 42. Blocks that are swapped or read twice would therefore change
        // the digest.
        for (size_t i = 0; i < groesse; ++i)
            inhalt[i] = static_cast<char>((i * 7 + 3) % 251);
        const auto datei = ordner / ("gross-" + std::to_string(groesse));
        writeFile(datei, inhalt);
        EXPECT_EQ(AssetLibraryViewModel::sha256(datei), sha256sum(datei)) << groesse;
    }
    // A file that can't be read gives no value, which sets it apart from the digest of an empty
    // file.
    EXPECT_FALSE(AssetLibraryViewModel::sha256(ordner / "fehlt"));
    ASSERT_EQ(::mkfifo((ordner / "rohr").c_str(), 0600), 0);
    EXPECT_FALSE(AssetLibraryViewModel::sha256(ordner / "rohr")) << "a pipe is no file and is not waited on";
}

} // namespace asset_library_stapel_tests
