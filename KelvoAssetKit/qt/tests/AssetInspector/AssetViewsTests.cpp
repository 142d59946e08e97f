// The asset previews and the library's building blocks: the flow layout's arrangement, the inspector
// row, the preview image's rendered sizes and reloads, the grid cell's lookups, placeholders, clicks
// and drag data, and the inspector's facts; pictures of the cell and the inspector in both themes.
#include "KelvoAssetKit/qt/AssetInspector/AssetInspector.hpp"
#include "KelvoAssetKit/qt/AssetInspector/FlowLayout.hpp"
#include "KelvoAssetKit/qt/AssetInspector/InspectorRow.hpp"
#include "KelvoAssetKit/qt/AssetThumbnailCell/AssetThumbnailCell.hpp"
#include "KelvoAssetKit/qt/AssetThumbnailCell/AssetThumbnailImage.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QMimeData>
#include <QTest>

#include <cstdlib>

namespace asset_views_tests {

using namespace kelvo;
using namespace kelvo::assets;
using ui::DesignTokens::Themes::dark;
using ui::DesignTokens::Themes::light;

// A store, repository and notification centre of the test's own in a temporary folder.
struct Library {
    // Members are built in this order and destroyed in reverse: the store and the repository take
    // paths in the folder, and the repository takes store and centre, so a member moved above one
    // it uses would read an unbuilt object.
    testwerkzeuge::TempOrdner folder{"KelvoAssetViewsTest"};
    std::shared_ptr<AssetStore> store = std::make_shared<AssetStore>(folder / "assets.sqlite");
    std::shared_ptr<reactive::LinkedObjectNotificationCenter> center =
        std::make_shared<reactive::LinkedObjectNotificationCenter>();
    std::shared_ptr<ThumbnailRepository> repository =
        ThumbnailRepository::create({store, folder / "thumbnails", center, {}});

    // The language override is set through a static call, so it belongs to no Library and outlasts
    // it. Setting it here gives a test English texts even if an earlier one changed the language.
    Library() { ui::L10n::setOverrideLanguage(ui::AppLanguage::en); }

    // Saves a record only; no file is written at the url. Tests that change the returned asset's
    // metadata change their own copy, and the stored record stays as it was saved here.
    Asset add(std::string name, AssetType type = AssetType::image) {
        const UUID id = UUID::generate();
        // The id in front keeps two assets of the same name on different paths. The path must be
        // put together before the constructor call below, which moves the name away.
        const std::filesystem::path url = folder / (id.uuidString() + "-" + name);
        Asset asset(id, std::move(name), url, type, AssetSource::local, {}, {}, timeFromSeconds(1.7e9),
                    timeFromSeconds(1.7e9), AssetSyncStatus::local);
        store->save(asset);
        return asset;
    }
    // A plain red picture stored as ready at `edge` points, scale 2 (posts the ready notification).
    void storeThumbnail(const UUID& id, double edge) {
        // Points become pixels at scale 2: edge 80 gives a side of 160 and 160 * 160 * 4 = 102400
        // bytes, edge 320 a side of 640.
        const auto side = static_cast<uint32_t>(edge * 2);
        platform::RGBAImage image{side, side, std::vector<uint8_t>(size_t(side) * side * 4, 0)};
        // Steps from pixel to pixel, four bytes each. Green and blue keep the 0 of the fill; alpha
        // has to be set, or the picture would be fully transparent.
        for (size_t i = 0; i < image.pixels.size(); i += 4) {
            image.pixels[i] = 220;
            image.pixels[i + 3] = 255;
        }
        repository->storeThumbnail(id, {edge, edge}, 2.0, image, std::nullopt, ThumbnailStatus::ready);
    }
    // Posts the ready notification without storing anything. The id is a std::any so that a test
    // can also send a payload of the wrong type.
    void announce(const std::any& id) {
        center->post({ThumbnailRepository::readyNotificationName, nullptr,
                      std::map<std::string, std::any>{{"assetID", id}}});
    }
    // Hands out the same three objects the helpers above use, so what storeThumbnail or announce
    // posts arrives at the centre the cell was given.
    AssetThumbnailCell::Services services() const { return {store, repository, center}; }
};

// A fixed three turns of the main executor, then Qt's pending events; it waits for no condition.
// Work that needs more turns is still pending on return. Tests call it before a negative check as
// well, since a queued reload would otherwise go unnoticed.
void runMainTurns() {
    for (int i = 0; i < 3; ++i)
        reactive::MainExecutor::main().runOneTurn();
    QApplication::processEvents();
}

TEST(FlowLayout, Arrangements) {
    struct Case {
        const char* what;
        double width;
        std::vector<QSizeF> sizes;
        std::vector<QPointF> positions;
        QSizeF size;
    };
    // With spacing 6, 50 + 6 + 44 = 100 still fits, while 50 + 6 + 45 = 101 wraps to y 20 + 6 =
    // 26. The reported width is the offered one, even under a child of 120. At width 0 the rows
    // start at 0, 10 + 6 = 16 and 16 + 5 + 6 = 27, and the height is 27 + 5 = 32.
    const std::vector<Case> cases = {
        {"fits exactly", 100, {{50, 20}, {44, 30}}, {{0, 0}, {56, 0}}, {100, 30}},
        {"one point over wraps", 100, {{50, 20}, {45, 10}}, {{0, 0}, {0, 26}}, {100, 36}},
        {"no children", 100, {}, {}, {100, 0}},
        {"a wide first child stays", 100, {{120, 10}, {10, 10}}, {{0, 0}, {0, 16}}, {100, 26}},
        {"width 0: one per row", 0, {{10, 10}, {20, 5}, {5, 5}}, {{0, 0}, {0, 16}, {0, 27}}, {0, 32}},
    };
    for (const auto& c : cases) {
        const auto result = FlowResult::arrange(c.width, c.sizes, 6);
        EXPECT_EQ(result.positions, c.positions) << c.what;
        EXPECT_EQ(result.size, c.size) << c.what;
    }
}

TEST(FlowLayout, PlacesWidgetsAtTheirSizeHints) {
    QWidget host;
    auto* flow = new FlowLayout(6, &host);
    std::vector<QWidget*> children;
    for (int w : {50, 44, 45}) {
        auto* child = new QWidget;
        // A plain QWidget without a layout has no valid size hint; the fixed size is what gives
        // the layout something definite to measure.
        child->setFixedSize(w, 20);
        flow->addWidget(child);
        children.push_back(child);
    }
    EXPECT_TRUE(flow->hasHeightForWidth());
    // 50 + 6 + 44 fills the first row exactly and 45 wraps, so the height is 20 + 6 + 20 = 46. The
    // size hint below stacks all three: 3 * 20 + 2 * 6 = 72.
    EXPECT_EQ(flow->heightForWidth(100), 46);
    // Measured without a width: maxWidth 0, one child per row, width 0.
    EXPECT_EQ(flow->sizeHint(), QSize(0, 72));
    // Positions are offset by the rectangle's origin: the second child starts at 10 + 50 + 6 = 66,
    // the wrapped third at 5 + 20 + 6 = 31. The host is never shown, so the layout has to place
    // children that are not visible yet.
    flow->setGeometry(QRect(10, 5, 100, 46));
    EXPECT_EQ(children[0]->geometry(), QRect(10, 5, 50, 20));
    EXPECT_EQ(children[1]->geometry(), QRect(66, 5, 44, 20));
    EXPECT_EQ(children[2]->geometry(), QRect(10, 31, 45, 20));
    children[0]->hide(); // hidden widgets take no place
    // Without the first child the other two share a row, 44 + 6 + 45 = 95, and the last one starts
    // at 44 + 6 = 50.
    flow->setGeometry(QRect(0, 0, 100, 20));
    EXPECT_EQ(children[1]->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(children[2]->geometry().topLeft(), QPoint(50, 0));
}

TEST(InspectorRow, TwoLinesInTheThemesColours) {
    for (const auto* theme : {&light(), &dark()}) {
        QWidget host;
        // The theme is set on the host, not on the row; the row's labels have to pick up their
        // colours from the widget above them.
        ui::setKelvoTheme(&host, *theme);
        auto* row = new InspectorRow("", "Wert", &host);
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(row);
        host.show();
        EXPECT_TRUE(row->titleLabel()->isVisible()); // an empty title keeps its line
        EXPECT_GT(row->titleLabel()->sizeHint().height(), 0);
        EXPECT_EQ(row->titleLabel()->farbe(), ui::qColor(theme->textSecondary));
        EXPECT_EQ(row->valueLabel()->farbe(), ui::qColor(theme->textPrimary));
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1. A title at y 0
        // with height 14 has bottom 13, so a value line at y 16 gives 16 - 13 - 1 = 2 points
        // between them.
        EXPECT_EQ(row->valueLabel()->y() - row->titleLabel()->geometry().bottom() - 1,
                  InspectorRow::lineSpacing);
    }
}

TEST(AssetThumbnailImage, RenderedSizesAndSpinnerScale) {
    // Pictures are rendered at 80, 160 or 320. A size takes the next step up and stays at 320
    // beyond that. A fraction does not count: 80.9 still maps to 80, whereas 81 already needs 160.
    const std::vector<std::pair<double, double>> sizes = {{40, 80},   {80, 80},   {80.9, 80}, {81, 160},
                                                          {160, 160}, {200, 320}, {320, 320}, {900, 320}};
    for (const auto& [size, rendered] : sizes)
        EXPECT_EQ(AssetThumbnailImage::renderedSize(size), rendered) << size;
    Library library;
    const auto id = UUID::generate();
    // The expected scale is the size divided by 160, but not below 0.5: 40 would give 0.25 and is
    // raised to 0.5, 200 gives 1.25.
    for (const auto& [size, scale] :
         std::vector<std::pair<double, double>>{{40, 0.5}, {80, 0.5}, {160, 1}, {200, 1.25}})
        EXPECT_EQ(AssetThumbnailImage(id, size, 8, library.repository, library.center).spinnerScale(), scale);
}

TEST(AssetThumbnailImage, ShowsTheNextRenderedSizeOnceStored) {
    Library library;
    const auto asset = library.add("Plan.png");
    // A 200-point view needs the picture rendered at 320, the 80-point view the one at 80. Both
    // show the same asset, so each store below should satisfy just one of them.
    AssetThumbnailImage at200(asset.id, 200, 8, library.repository, library.center);
    AssetThumbnailImage at80(asset.id, 80, 8, library.repository, library.center);
    at200.show();
    at80.show();
    EXPECT_FALSE(at200.showsImage());
    EXPECT_EQ(at200.accessibleName(), "Vorschau wird generiert");
    // Accessibility hears of a progress indicator while no picture is there, then of the picture.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&at200)->role(), QAccessible::ProgressBar);

    library.storeThumbnail(UUID::generate(), 320); // another asset: nothing changes
    runMainTurns();
    EXPECT_FALSE(at200.showsImage());

    library.storeThumbnail(asset.id, 320);
    runMainTurns();
    EXPECT_TRUE(at200.showsImage());
    // The picture keeps its rendered size: 640 pixels at scale 2 are 320 points, although the view
    // is only 200 wide.
    EXPECT_EQ(at200.image().deviceIndependentSize(), QSizeF(320, 320));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&at200)->role(), QAccessible::Graphic);
    EXPECT_FALSE(at80.showsImage()); // the 80-point view asks for 80 only

    library.storeThumbnail(asset.id, 80);
    runMainTurns();
    EXPECT_TRUE(at80.showsImage());
    EXPECT_EQ(at80.image().deviceIndependentSize(), QSizeF(80, 80));
}

TEST(AssetThumbnailCell, LookupSizesAndPlaceholderSizes) {
    Library library;
    // A fixed id, so that the lookup key and the shortened name can be written out below.
    const auto id = *UUID::parse("1B4E28BA-2FA1-11D2-883F-0016D3CCA427");
    AssetThumbnailCell cell(id, 80.9, true, true, false, {}, {}, library.services());
    // The key carries the rendered size, 80, and the scale, not the 80.9 the cell is drawn at. The
    // size hint goes the other way and rounds up, so the drawing fits inside.
    EXPECT_EQ(cell.lookupKey(), "1B4E28BA-2FA1-11D2-883F-0016D3CCA427|80x80|2.0");
    EXPECT_EQ(cell.sizeHint().width(), 81); // drawn at 80.9
    cell.show();
    // The store knows no asset with this id, so the cell falls back to the id's first eight
    // characters. The visible line adds an ellipsis, the accessible name leaves it out.
    EXPECT_EQ(cell.nameLine(), QString::fromUtf8("1B4E28BA\u2026"));
    EXPECT_EQ(cell.accessibleName(), "1B4E28BA");
    EXPECT_EQ(cell.dragData(), nullptr); // unknown: nothing to drag
    EXPECT_EQ(cell.shows(), AssetThumbnailCell::Shows::generating);
    for (const auto& [size, spinner, text] : std::vector<std::tuple<double, double, double>>{
             {40, 0.5, 8}, {80, 0.5, 11.2}, {160, 1, 22.4}, {200, 1.25, 28}}) {
        AssetThumbnailCell sized(id, size, true, true, false, {}, {}, library.services());
        EXPECT_EQ(sized.spinnerScale(), spinner) << size;
        // The text size is 0.14 of the edge with a floor of 8: 40 would give 5.6 and becomes 8,
        // 200 gives 28. Products such as 80 * 0.14 need not be exact in binary, hence the
        // tolerance; the spinner scales 0.5, 1 and 1.25 are exact.
        EXPECT_NEAR(sized.placeholderTextSize(), text, 1e-9) << size;
    }
}

TEST(AssetThumbnailCell, PlaceholdersFollowTheStoredStatus) {
    Library library;
    const auto asset = library.add("Modell.obj", AssetType::model3D);
    AssetThumbnailCell cell(asset.id, 80, true, true, false, {}, {}, library.services());
    cell.show();
    EXPECT_EQ(cell.nameLine(), "Modell.obj");
    EXPECT_EQ(cell.shows(), AssetThumbnailCell::Shows::generating);
    const std::vector<std::pair<ThumbnailStatus, AssetThumbnailCell::Shows>> states = {
        {ThumbnailStatus::failed, AssetThumbnailCell::Shows::failed},
        {ThumbnailStatus::unsupported, AssetThumbnailCell::Shows::unsupported},
        {ThumbnailStatus::ready, AssetThumbnailCell::Shows::typeIcon}, // a ready row without an image here
    };
    for (const auto& [status, shows] : states) {
        // Written straight to the store, without storeThumbnail and its notification, so the cell
        // has to be told with loadStatus. Edge 80 and scale 2.0 must match what the cell looks up,
        // or it would not find the record.
        library.store->saveThumbnailRecord({asset.id, 80, 80, 2.0, "", std::nullopt, status, {}, {}});
        cell.loadStatus();
        EXPECT_EQ(cell.shows(), shows);
    }
    EXPECT_EQ(AssetThumbnailCell::glyph(AssetType::model3D), ui::KelvoGlyph::cube);
    EXPECT_EQ(AssetThumbnailCell::glyph(std::nullopt), ui::KelvoGlyph::file);
}

// What a screen reader finds on the tile: its name, and the placeholder as an element of its own with
// the placeholder's label.
TEST(AssetThumbnailCell, ThePlaceholderCarriesItsOwnAccessibilityLabel) {
    Library library;
    const auto asset = library.add("Modell.obj", AssetType::model3D);
    AssetThumbnailCell cell(asset.id, 80, true, true, false, {}, {}, library.services());
    cell.show();
    QApplication::processEvents();
    // Collects the names of the tile's visible accessible children. If Qt has no interface for the
    // cell, the loop does not run and the list is empty. The one-entry lists expected below also
    // require that the name line adds no element beside the placeholder.
    const auto platzhalter = [&] {
        QStringList namen;
        QAccessibleInterface* kachel = QAccessible::queryAccessibleInterface(&cell);
        for (int i = 0; kachel && i < kachel->childCount(); ++i)
            if (QAccessibleInterface* kind = kachel->child(i); kind && !kind->state().invisible)
                namen << kind->text(QAccessible::Name);
        return namen;
    };
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&cell)->text(QAccessible::Name), "Modell.obj");
    EXPECT_EQ(platzhalter(), QStringList{QString::fromUtf8("Vorschau wird generiert")});
    const std::vector<std::pair<ThumbnailStatus, QStringList>> states = {
        {ThumbnailStatus::failed, {QString::fromUtf8("Vorschau fehlgeschlagen")}},
        {ThumbnailStatus::unsupported, {QString::fromUtf8("Vorschau nicht unterstützt")}},
        {ThumbnailStatus::ready, {}}, // the type icon carries no label
    };
    for (const auto& [status, namen] : states) {
        library.store->saveThumbnailRecord({asset.id, 80, 80, 2.0, "", std::nullopt, status, {}, {}});
        cell.loadStatus();
        EXPECT_EQ(platzhalter(), namen) << static_cast<int>(status);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&cell)->text(QAccessible::Name), "Modell.obj");
    }
}

// The tooltip belongs to the failed or unsupported stack, not to the tile; a click on the stack still
// reaches the tile. The failed tooltip is in the language chosen while the cell is shown.
TEST(AssetThumbnailCell, TheTooltipSitsOnThePlaceholderStackAndFollowsALanguageChange) {
    Library library;
    const auto asset = library.add("Modell.obj", AssetType::model3D);
    int taps = 0;
    AssetThumbnailCell cell(
        asset.id, 80, true, true, false, [&] { ++taps; }, {}, library.services());
    cell.show();
    // Fetched once and used after each loadStatus below, so the cell has to keep this widget and
    // change its contents instead of building a new stack.
    auto* stapel = cell.findChild<QWidget*>(QStringLiteral("asset.thumbnail.placeholder"));
    ASSERT_TRUE(stapel);
    for (const auto& [status, key] : std::vector<std::pair<ThumbnailStatus, const char*>>{
             {ThumbnailStatus::failed, "asset.thumbnail.failed.help"},
             {ThumbnailStatus::unsupported, "asset.thumbnail.unsupported.help"}}) {
        library.store->saveThumbnailRecord({asset.id, 80, 80, 2.0, "", std::nullopt, status, {}, {}});
        cell.loadStatus();
        EXPECT_EQ(stapel->accessibleDescription().toStdString(), ui::L10n::string(key));
        EXPECT_TRUE(cell.accessibleDescription().isEmpty()) << key;
        // Centred in the 80-point tile, smaller than it: the 20-point glyph over one line of text.
        const QRect r = stapel->geometry();
        EXPECT_LT(r.height(), 80) << key;
        EXPECT_GE(r.height(), 20 + 2) << key;
        EXPECT_LE(r.width(), 80) << key;
        // Integer rectangles put the centre up to a point off: a stack of width 30 starting at x
        // 25 ends at 54, and its centre is 79 / 2 = 39.
        EXPECT_LE(std::abs(r.center().x() - 40), 1) << key;
        EXPECT_LE(std::abs(r.center().y() - 40), 1) << key;
        // childAt descends to the innermost child that takes the mouse. Getting the stack itself
        // means none of its own parts catches the pointer first.
        EXPECT_EQ(cell.childAt(40, 40), stapel) << "the pointer over the stack finds it";
    }
    const int vorher = taps;
    // Sent to the stack, not to the cell, so the tap count rises only if the stack lets the mouse
    // events through to the tile.
    QTest::mouseClick(stapel, Qt::LeftButton, {}, stapel->rect().center());
    runMainTurns();
    EXPECT_GT(taps, vorher) << "a click on the stack is the tile's click";

    // The loop ended on unsupported; the language check needs the failed text again.
    library.store->saveThumbnailRecord(
        {asset.id, 80, 80, 2.0, "", std::nullopt, ThumbnailStatus::failed, {}, {}});
    cell.loadStatus();
    ui::L10n::setOverrideLanguage(ui::AppLanguage::de);
    // The event is sent by hand, and sendEvent delivers it before returning, so the new text can
    // be checked straight away.
    QEvent wechsel(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&cell, &wechsel);
    EXPECT_EQ(stapel->accessibleDescription(),
              QString::fromUtf8("Die Vorschau konnte nicht erzeugt werden."));
    // The override would otherwise stay German for whatever runs next without setting a language
    // itself.
    ui::L10n::setOverrideLanguage(ui::AppLanguage::en);
}

TEST(AssetThumbnailCell, ReloadsOnlyForItsOwnAssetAndKeepsAnImage) {
    Library library;
    const auto asset = library.add("Foto.jpg");
    AssetThumbnailCell cell(asset.id, 80, true, true, false, {}, {}, library.services());
    cell.show();
    // Building and showing the cell may already look up the preview, so the checks compare with
    // this count instead of a fixed number.
    const int lookups = cell.previewLookups();
    library.announce(UUID::generate());
    // The payload spells the right id but has the wrong type; the cell has to ignore it, neither
    // reloading nor failing on the cast.
    library.announce(std::string(asset.id.uuidString())); // a text, not a UUID
    runMainTurns();
    EXPECT_EQ(cell.previewLookups(), lookups);

    library.storeThumbnail(asset.id, 80);
    runMainTurns();
    // One stored thumbnail leads to exactly one more lookup.
    EXPECT_EQ(cell.previewLookups(), lookups + 1);
    EXPECT_EQ(cell.shows(), AssetThumbnailCell::Shows::image);

    library.repository->invalidate(asset.id); // later lookups find nothing
    cell.loadThumbnail();
    EXPECT_EQ(cell.shows(), AssetThumbnailCell::Shows::image);
}

TEST(AssetThumbnailCell, ClicksAndDragData) {
    Library library;
    const auto asset = library.add("Logo.svg", AssetType::vector);
    int taps = 0, doubleTaps = 0;
    AssetThumbnailCell cell(
        asset.id, 80, true, true, false, [&] { ++taps; }, [&] { ++doubleTaps; }, library.services());
    cell.show();
    QTest::mouseClick(&cell, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(taps, 1);
    QTest::mouseDClick(&cell, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(doubleTaps, 1);
    // Only a lower bound for the taps: QTest::mouseDClick also sends an ordinary press and
    // release, so the single click may fire along with the double click.
    EXPECT_GE(taps, 1);

    const auto data = cell.dragData();
    ASSERT_TRUE(data);
    // The drag carries a single format holding the asset's id as text; it offers no file url.
    // Switching dragging off yields null even for a known asset.
    EXPECT_EQ(data->formats(), QStringList{"com.kelvo.asset-reference"});
    EXPECT_EQ(data->data("com.kelvo.asset-reference").toStdString(), asset.id.uuidString());
    cell.setDraggable(false);
    EXPECT_EQ(cell.dragData(), nullptr);
}

TEST(AssetInspector, Facts) {
    Library library;
    // The locale is passed in, so number formats do not depend on the machine. It governs the
    // numbers only: the type names come from the language Library has set.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    using Facts = std::vector<AssetInspector::Fact>;
    Asset imported = library.add("Bericht.pdf", AssetType::document);
    imported.metadata.format = "pdf";
    imported.metadata.fileSize = 1500;
    // Facts keep a fixed order and leave out what is missing, here the dimensions. Sizes count in
    // thousands, so 1500 bytes read 1.5 kB.
    EXPECT_EQ(AssetInspector::facts(imported, english), (Facts{{"asset.editor.type", "Document"},
                                                               {"asset.editor.format", "pdf"},
                                                               {"asset.editor.size", "1.5 kB"}}));

    Asset asset = library.add("Foto.jpg");
    asset.metadata.width = 1920;
    EXPECT_EQ(AssetInspector::facts(asset, english).size(), 1u); // width without height
    asset.metadata.height = 1080;
    // A size of 0 is a known size and keeps its row, and a note of one blank counts as a note.
    // Only the empty note below drops out, taking the rows from four to three.
    asset.metadata.fileSize = 0;
    asset.metadata.note = " ";
    EXPECT_EQ(AssetInspector::facts(asset, english),
              (Facts{{"asset.editor.type", "Image"},
                     {"asset.editor.dimensions", QString::fromUtf8("1920 \u00D7 1080")},
                     {"asset.editor.size", english.formattedDataSize(0, 1, QLocale::DataSizeSIFormat)},
                     {"asset.editor.note", " "}}));
    asset.metadata.note = "";
    EXPECT_EQ(AssetInspector::facts(asset, english).size(), 3u);
    EXPECT_EQ(AssetInspector::facts(imported, QLocale(QLocale::German, QLocale::Germany))[2].value, "1,5 kB");
}

TEST(AssetViewPictures, CellsInEveryStateAndTheInspector) {
    Library library;
    QDir pictures(QStringLiteral(KELVO_BINARY_DIR "/pictures/assets"));
    ASSERT_TRUE(pictures.mkpath(pictures.path()));
    const auto withImage = library.add("Foto.jpg");
    library.storeThumbnail(withImage.id, 80);
    // No status means no record is written. That holds for both generating and image, which the
    // loop tells apart by name: image uses the asset whose picture was stored above.
    const std::vector<std::pair<const char*, std::optional<ThumbnailStatus>>> states = {
        {"generating", std::nullopt},
        {"typeicon", ThumbnailStatus::ready},
        {"failed", ThumbnailStatus::failed},
        {"unsupported", ThumbnailStatus::unsupported},
        {"image", std::nullopt}};
    for (const auto* theme : {&light(), &dark()}) {
        const QString themeName = QString::fromStdString(theme->name).toLower();
        for (const auto& [name, status] : states) {
            const bool image = std::string(name) == "image";
            // A new asset for each state and theme, so no status record from an earlier round can
            // show up in this one.
            const auto asset = image ? withImage : library.add(std::string(name) + ".psd");
            if (status)
                library.store->saveThumbnailRecord(
                    {asset.id, 80, 80, 2.0, "", std::nullopt, *status, {}, {}});
            for (const bool selected : {false, true}) {
                QWidget frame;
                ui::setKelvoTheme(&frame, *theme);
                frame.setAutoFillBackground(true);
                auto* cell = new AssetThumbnailCell(asset.id, 80, true, true, selected, {}, {},
                                                    library.services(), &frame);
                cell->move(8, 8);
                cell->resize(cell->sizeHint());
                // The frame has no layout, so the sizes are set by hand: 8 + 80 + 8 = 96 across,
                // and the same margin of 8 above and below.
                frame.resize(96, cell->sizeHint().height() + 16);
                frame.show();
                QApplication::processEvents();
                const QImage picture = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
                const QString file =
                    QString("cell-%1-%2%3.png").arg(name, themeName, selected ? "-selected" : "");
                // Saved before the colour check, so the picture is there to look at when that
                // check fails.
                EXPECT_TRUE(picture.save(pictures.filePath(file))) << file.toStdString();
                // The frame's top edge, midway: accent only when selected.
                const bool accent = picture.pixel(48, 8) == ui::qColor(theme->accent).rgb();
                EXPECT_EQ(accent, selected) << file.toStdString();
            }
        }
        QWidget frame;
        ui::setKelvoTheme(&frame, *theme);
        frame.setAutoFillBackground(true);
        Asset shown = library.add("Bericht.pdf", AssetType::document);
        shown.metadata.format = "pdf";
        shown.metadata.fileSize = 1500;
        shown.metadata.note = "Freigabe bis Freitag";
        auto* inspector = new AssetInspector(shown, library.repository, library.center, &frame);
        inspector->resize(260, 420);
        frame.resize(260, 420);
        frame.show();
        QApplication::processEvents();
        // Type, format, size and note; no width and height are set, so there is no row for
        // dimensions.
        EXPECT_EQ(inspector->rows().size(), 4u);
        EXPECT_EQ(inspector->preview()->edge(), 200);
        const QImage picture = frame.grab().toImage();
        EXPECT_TRUE(picture.save(pictures.filePath("inspector-" + themeName + ".png")));
    }
}

} // namespace asset_views_tests
