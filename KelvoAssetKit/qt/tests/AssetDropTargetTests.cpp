// The asset drop target: files and asset references, what each reports and in which order, and the
// drops it refuses.
#include "KelvoAssetKit/qt/AssetDropTarget.hpp"
#include "KelvoAssetKit/qt/tests/AssetLibraryView/AssetLibraryViewTestHilfen.hpp"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <algorithm>

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::testing;

namespace {

struct AssetDropTargetTest : BibliothekFixture {
    std::vector<std::string> gehoert;
    AssetDropTarget ziel{
        true, [this](const QUrl& url) { gehoert.push_back("url " + url.toLocalFile().toStdString()); },
        [this](const UUID& id) { gehoert.push_back("id " + id.uuidString()); }};

    AssetDropTargetTest() {
        ziel.setStoreOeffner([s = store] { return s; });
    }

    // Waits for the answers that must come, then makes sure no further one follows: lookups run one
    // at a time and answer in order, so once a reference dropped afterwards has answered, every
    // earlier lookup has answered too. The marker's own answer is taken out again.
    void warteAuf(size_t anzahl) {
        ASSERT_TRUE(reactive::MainExecutor::main().runUntil([&] { return gehoert.size() >= anzahl; },
                                                            std::chrono::seconds(60)))
            << "only " << gehoert.size() << " of " << anzahl << " answers came";
        const bool warAn = ziel.enabled();
        ziel.setEnabled(true);
        const UUID marke = UUID::generate();
        const std::string markenAntwort = "id " + marke.uuidString();
        ASSERT_TRUE(ziel.drop(*referenz(QByteArray::fromStdString(marke.uuidString()))));
        ziel.setEnabled(warAn);
        const auto gekommen = [&] {
            return std::find(gehoert.begin(), gehoert.end(), markenAntwort) != gehoert.end();
        };
        ASSERT_TRUE(reactive::MainExecutor::main().runUntil(gekommen, std::chrono::seconds(60)));
        EXPECT_EQ(gehoert.back(), markenAntwort) << "an answer came after the lookups had all ended";
        gehoert.erase(std::find(gehoert.begin(), gehoert.end(), markenAntwort));
    }

    static std::unique_ptr<QMimeData> referenz(const QByteArray& text) {
        auto daten = std::make_unique<QMimeData>();
        daten->setData(AssetDropTarget::referenzTyp, text);
        return daten;
    }
    static std::unique_ptr<QMimeData> datei(const std::filesystem::path& pfad) {
        auto daten = std::make_unique<QMimeData>();
        daten->setUrls({QUrl::fromLocalFile(QString::fromStdString(pfad.string()))});
        return daten;
    }
};

} // namespace

TEST_F(AssetDropTargetTest, AReferenceReportsTheStoredFileThenTheIdAndADeletedOneOnlyTheId) {
    Asset a = bibliotheksAsset("a.png");
    a.url = ordner / "a.png";
    store->save(a);
    EXPECT_TRUE(ziel.drop(*referenz(QByteArray::fromStdString(a.id.lowercaseString()))));
    warteAuf(2);
    EXPECT_EQ(gehoert, (std::vector<std::string>{"url " + a.url.string(), "id " + a.id.uuidString()}));

    gehoert.clear();
    const UUID weg = UUID::generate();
    EXPECT_TRUE(ziel.drop(*referenz(QByteArray::fromStdString(weg.uuidString()))));
    warteAuf(1);
    EXPECT_EQ(gehoert, std::vector<std::string>{"id " + weg.uuidString()});

    // A store that cannot be opened still lets the id through.
    gehoert.clear();
    ziel.setStoreOeffner([]() -> std::shared_ptr<AssetStore> { throw std::runtime_error("zu"); });
    EXPECT_TRUE(ziel.drop(*referenz(QByteArray::fromStdString(a.id.uuidString()))));
    warteAuf(1);
    EXPECT_EQ(gehoert, std::vector<std::string>{"id " + a.id.uuidString()});
}

TEST_F(AssetDropTargetTest, AFileReportsItsURLAndTheLibraryAssetIdWhenThereIsOne) {
    Asset a = bibliotheksAsset("a.png");
    a.url = ordner / "a.png";
    store->save(a);
    EXPECT_TRUE(ziel.drop(*datei(a.url)));
    warteAuf(2);
    EXPECT_EQ(gehoert, (std::vector<std::string>{"url " + a.url.string(), "id " + a.id.uuidString()}));

    gehoert.clear();
    EXPECT_TRUE(ziel.drop(*datei(ordner / "fremd.png")));
    warteAuf(1);
    EXPECT_EQ(gehoert, std::vector<std::string>{"url " + (ordner / "fremd.png").string()});

    // Both formats: the file wins.
    gehoert.clear();
    auto beides = datei(a.url);
    beides->setData(AssetDropTarget::referenzTyp, QByteArray::fromStdString(UUID::generate().uuidString()));
    EXPECT_TRUE(ziel.drop(*beides));
    warteAuf(2);
    EXPECT_EQ(gehoert, (std::vector<std::string>{"url " + a.url.string(), "id " + a.id.uuidString()}));
}

TEST_F(AssetDropTargetTest, RefusedAndTakenWithoutCallbacks) {
    QMimeData text;
    text.setText(QString::fromStdString((ordner / "a.png").string()));
    EXPECT_FALSE(ziel.drop(text));
    QMimeData web;
    web.setUrls({QUrl("https://example.org/a.png")});
    EXPECT_FALSE(ziel.drop(web));
    for (const QByteArray& kaputt : {QByteArray("not-a-uuid"), QByteArray(), QByteArray("\xff\xfe")})
        EXPECT_TRUE(ziel.drop(*referenz(kaputt))) << kaputt.toStdString();
    ziel.setEnabled(false);
    EXPECT_FALSE(ziel.drop(*datei(ordner / "a.png")));
    EXPECT_FALSE(ziel.drop(*referenz(QByteArray::fromStdString(UUID::generate().uuidString()))));
    warteAuf(0);
    EXPECT_TRUE(gehoert.empty());
}

TEST_F(AssetDropTargetTest, InstalledOnAWidgetItTakesDropEventsAndEachExtensionReportsOneKind) {
    QWidget flaeche;
    std::vector<QUrl> urls;
    std::vector<UUID> ids;
    auto* nurURL =
        AssetDropTarget::assetDropTarget(&flaeche, true, [&](const QUrl& u) { urls.push_back(u); });
    nurURL->setStoreOeffner([s = store] { return s; });
    EXPECT_TRUE(flaeche.acceptDrops());
    Asset a = bibliotheksAsset("a.png");
    a.url = ordner / "a.png";
    store->save(a);
    auto daten = datei(a.url);
    QDragEnterEvent eintritt(QPoint(1, 1), Qt::CopyAction, daten.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(&flaeche, &eintritt);
    EXPECT_TRUE(eintritt.isAccepted());
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, daten.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(&flaeche, &drop);
    EXPECT_TRUE(drop.isAccepted());
    warteAuf(0);
    EXPECT_EQ(urls.size(), 1u);

    QWidget andere;
    auto* nurID =
        AssetDropTarget::assetIDDropTarget(&andere, true, [&](const UUID& id) { ids.push_back(id); });
    nurID->setStoreOeffner([s = store] { return s; });
    EXPECT_TRUE(nurID->drop(*referenz(QByteArray::fromStdString(a.id.uuidString()))));
    reactive::MainExecutor::main().runUntil([&] { return !ids.empty(); }, std::chrono::seconds(60));
    EXPECT_EQ(ids, std::vector<UUID>{a.id});
    EXPECT_EQ(urls.size(), 1u);
}
