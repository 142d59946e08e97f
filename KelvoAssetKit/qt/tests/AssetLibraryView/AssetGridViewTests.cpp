// The tile grid: columns, empty texts, selection by click, marks, the tile menu's targets, file drops
// and the chips of the filter bar.
#include "KelvoAssetKit/qt/AssetEditorSheet/AssetEditorSheet.hpp"
#include "KelvoAssetKit/qt/AssetInspector/FlowLayout.hpp"
#include "KelvoAssetKit/qt/AssetLibraryView/AssetFilterChipViews.hpp"
#include "KelvoAssetKit/qt/AssetLibraryView/AssetGridView.hpp"
#include "KelvoAssetKit/qt/tests/AssetLibraryView/AssetLibraryViewTestHilfen.hpp"

#include <QAccessible>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::testing;
namespace anzeige = kelvo::assets::asset_library_anzeige;

namespace {

using AssetGridViewTest = BrowserFixture;

// Follows a path of object names through nested menus. For "assetLibrary.bewertung/3" the first
// part finds the submenu, and the second returns the action named 3 inside it. Parts before the
// last have to name submenus, since the search goes on in a->menu(). The action belongs to the
// menu and is valid only as long as the menu lives.
QAction* suche(QMenu* menue, const QString& pfad) {
    QMenu* ebene = menue;
    const QStringList teile = pfad.split('/');
    for (int i = 0; i < teile.size(); ++i) {
        for (QAction* a : ebene->actions()) {
            // A submenu is known by the name of its QMenu, a plain entry by the name of the action
            // itself.
            const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
            if (name != teile[i]) continue;
            // The last part may name a submenu too; then its action is returned, which is how a
            // test checks whether the submenu exists at all.
            if (i + 1 == teile.size()) return a;
            ebene = a->menu();
            break;
        }
    }
    return nullptr;
}

// The menu is asked for by position, while the tests know ids, and a reload may change the order.
// An id that is not listed records a failure and yields 0, so the test runs on with the first
// tile. ADD_FAILURE is used because ASSERT macros cannot stand in a function that returns a value.
size_t indexVon(const AssetLibraryViewModel& vm, const UUID& id) {
    const auto& assets = vm.filteredAssets.value();
    for (size_t i = 0; i < assets.size(); ++i)
        if (assets[i].id == id) return i;
    ADD_FAILURE() << "not listed";
    return 0;
}

// The frame is dereferenced, so index must be that of a listed tile. The point is in the
// viewport's coordinates, which is why the tests click on grid.viewport().
QPoint mitte(AssetGridView& grid, size_t index) {
    return grid.kachelRahmen(index)->center();
}

// How far right the label dot and stars reach.
int markenBreite(const Asset& asset) {
    // Black serves as the marker for nothing drawn: the result is the largest x with another
    // colour, and 0 if there is none. Marks reaching beyond the 200 points would be cut off and
    // measure too short.
    QImage bild(200, 20, QImage::Format_ARGB32);
    bild.fill(Qt::black);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&bild);
        AssetGridView::zeichneMarken(painter, QPoint(0, 0), asset);
    }
    int rechts = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixelColor(x, y) != Qt::black) rechts = std::max(rechts, x);
    return rechts;
}

} // namespace

TEST(AssetGridSpaltenTest, ColumnsFromTheWidth) {
    // The values follow (width + 8) / 88 rounded down, with at least one column: tiles of 80 with
    // gaps of 8 and no gap after the last. 168 gives 176 / 88 = 2, 343 gives 351 / 88 and stays at
    // 3, 344 gives 352 / 88 = 4. Negative and zero widths give 1.
    const std::vector<std::pair<double, int>> faelle{{-5, 1},  {0, 1},   {50, 1},  {87, 1},
                                                     {88, 1},  {168, 2}, {176, 2}, {256, 3},
                                                     {260, 3}, {343, 3}, {344, 4}};
    for (const auto& [breite, spalten] : faelle)
        EXPECT_EQ(anzeige::spaltenZahl(breite), spalten) << breite;
}

TEST_F(AssetGridViewTest, EmptyTextsTellAnEmptyLibraryFromAFilteredOne) {
    auto vm = browser();
    lade(*vm);
    AssetGridView grid(vm, {});
    EXPECT_EQ(grid.leerText(), "No assets yet. Drop files here or use the import button.");
    gespeichert("a.png");
    lade(*vm);
    EXPECT_EQ(grid.leerText(), "");
    // No reload follows: the text has to react to the filter as soon as the search is set.
    vm->searchText.set("zzz");
    EXPECT_EQ(grid.leerText(), "No assets match the filter.");
    EXPECT_EQ(anzeige::leerzustandText(5, 2), "");
    // Text of blanks and tabs alone does not count, text with a letter does, and the flag is
    // enough by itself.
    EXPECT_EQ(anzeige::grundbestandOffen(" \t ", false), false);
    EXPECT_EQ(anzeige::grundbestandOffen(" a", false), true);
    EXPECT_EQ(anzeige::grundbestandOffen("", true), true);
}

TEST_F(AssetGridViewTest, CtrlClickExtendsOtherModifiersClickPlainAndADoubleClickEdits) {
    for (const char* n : {"a.png", "b.png", "c.png"})
        gespeichert(n);
    auto vm = browser();
    lade(*vm);
    auto view = ansicht(vm, true);
    view->show();
    AssetGridView& grid = *view->grid();
    const auto& assets = vm->filteredAssets.value();
    const UUID erstes = assets[0].id;
    const UUID zweites = assets[1].id;

    // A plain click leaves the first tile selected alone; the one with Ctrl then adds the second.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, mitte(grid, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, mitte(grid, 1));
    EXPECT_EQ(vm->selectedIDs.value(), (std::unordered_set<UUID>{erstes, zweites}));
    for (const auto modifier : {Qt::ShiftModifier, Qt::AltModifier, Qt::MetaModifier}) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifier, mitte(grid, 0));
        EXPECT_EQ(vm->selectedIDs.value(), std::unordered_set<UUID>{erstes}) << modifier;
        // Puts the second tile back into the selection, so that the next modifier again has two
        // tiles to reduce to one.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, mitte(grid, 1));
    }

    // The focused asset draws selected without being among the selected ids.
    vm->selectedIDs.set({});
    vm->selectedAsset.set(assets[2]);
    EXPECT_TRUE(grid.istAusgewaehlt(assets[2]));
    EXPECT_FALSE(grid.istAusgewaehlt(assets[0]));

    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, mitte(grid, 1));
    // The sheet is looked for only after the pending work has run; the same goes for its closing
    // below.
    pumpe();
    ASSERT_NE(view->editorSheet(), nullptr);
    EXPECT_EQ(vm->editingAsset.value()->id, zweites);
    view->editorSheet()->reject();
    pumpe();
    EXPECT_FALSE(vm->editingAsset.value().has_value()) << "closing the sheet ends the editing";
}

TEST(AssetGridMarkenTest, StarsAreNotCappedAndNoneShowForZero) {
    // Neither rating nor colour label is set; the copies below each change one of the two, so a
    // difference in the drawing comes from that value.
    const Asset ohne(UUID{}, {}, {}, AssetType::other, AssetSource::local, {}, {}, AssetTime{}, AssetTime{},
                     AssetSyncStatus::local);
    Asset null = ohne;
    null.metadata.rating = 0;
    Asset fuenf = ohne;
    fuenf.metadata.rating = 5;
    Asset sieben = ohne;
    sieben.metadata.rating = 7;
    EXPECT_EQ(markenBreite(ohne), 0);
    EXPECT_EQ(markenBreite(null), 0);
    // If the stars stopped at five, both widths would be equal.
    EXPECT_GT(markenBreite(sieben), markenBreite(fuenf));
    // Counted as a QString, whose size is in UTF-16 units. The std::string counts UTF-8 bytes and
    // would give more than seven for stars outside ASCII.
    EXPECT_EQ(QString::fromStdString(anzeige::sterne(7)).size(), 7);
    Asset rot = ohne;
    rot.metadata.colorLabel = AssetColorLabel::red;
    QImage bild(20, 20, QImage::Format_ARGB32);
    bild.fill(Qt::black);
    {
        QPainter painter(&bild);
        AssetGridView::zeichneMarken(painter, QPoint(0, 0), rot);
    }
    // The colour is compared exactly, so the point has to lie in the solid part of the dot, not on
    // a blended edge.
    EXPECT_EQ(bild.pixelColor(6, 7).rgb(), QColor(0xFF, 0x3B, 0x30).rgb());
}

TEST_F(AssetGridViewTest, TheTileMenuActsOnTheSelectionOnlyFromInsideIt) {
    for (const char* n : {"a.png", "b.png", "c.png", "d.png"})
        gespeichert(n);
    auto vm = browser();
    lade(*vm);
    auto view = ansicht(vm, true);
    AssetGridView& grid = *view->grid();
    // A copy, not a reference: the reloads below replace the view model's list, while the test
    // goes on using these four assets and their original order.
    const std::vector<Asset> assets = vm->filteredAssets.value();
    vm->selectedIDs.set({assets[0].id, assets[1].id, assets[2].id});
    vm->selectedAsset.set(assets[0]);

    // The caller owns the menu, hence the unique_ptr. This one is kept to the end of the test,
    // where it is searched once more.
    std::unique_ptr<QMenu> innen(grid.menueFuer(indexVon(*vm, assets[1].id)));
    suche(innen.get(), "assetLibrary.bewertung/3")->trigger();
    pumpe();
    // Reloads after the change and waits for the callback, so the next menu is built from the new
    // ratings.
    warte([&](auto fertig) { vm->loadAssets(std::move(fertig)); });
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(gelesen(assets[i].id)->metadata.rating, 3) << i;

    std::unique_ptr<QMenu> aussen(grid.menueFuer(indexVon(*vm, assets[3].id)));
    suche(aussen.get(), "assetLibrary.bewertung/5")->trigger();
    pumpe();
    warte([&](auto fertig) { vm->loadAssets(std::move(fertig)); });
    // The fourth tile lies outside the selection of three, so only its own rating changes. The
    // three keep their 3 and stay selected.
    EXPECT_EQ(gelesen(assets[3].id)->metadata.rating, 5);
    EXPECT_EQ(gelesen(assets[0].id)->metadata.rating, 3);
    EXPECT_EQ(vm->selectedIDs.value().size(), 3u);

    // The batch entry on a tile inside the selection keeps the selection and its focus.
    std::unique_ptr<QMenu> stapelInnen(grid.menueFuer(indexVon(*vm, assets[1].id)));
    suche(stapelInnen.get(), "assetLibrary.stapel.menue")->trigger();
    EXPECT_EQ(vm->selectedIDs.value(), (std::unordered_set<UUID>{assets[0].id, assets[1].id, assets[2].id}));
    EXPECT_EQ(vm->selectedAsset.value()->id, assets[0].id);
    EXPECT_TRUE(view->zeigtStapelSheet());
    // Closes the sheet, so that the next check for an open one cannot succeed on this one.
    view->setZeigtStapelSheet(false);
    pumpe();

    // The batch entry first selects a tile from outside alone.
    std::unique_ptr<QMenu> stapel(grid.menueFuer(indexVon(*vm, assets[3].id)));
    suche(stapel.get(), "assetLibrary.stapel.menue")->trigger();
    EXPECT_EQ(vm->selectedIDs.value(), std::unordered_set<UUID>{assets[3].id});
    EXPECT_TRUE(view->zeigtStapelSheet());
    view->setZeigtStapelSheet(false);

    std::unique_ptr<QMenu> zeigen(grid.menueFuer(indexVon(*vm, assets[0].id)));
    suche(zeigen.get(), "assetLibrary.imFinder")->trigger();
    // At this point only the fourth tile is selected, so the entry works on the tile the menu was
    // opened for, and exactly one path is shown.
    EXPECT_EQ(dienste->gezeigt, std::vector<std::filesystem::path>{assets[0].url});

    // Two tiles are selected, yet deleting from the second removes that one alone; the first is
    // still there afterwards. Unlike the rating, this entry does not extend to the selection.
    vm->selectedIDs.set({assets[0].id, assets[1].id});
    std::unique_ptr<QMenu> loeschen(grid.menueFuer(indexVon(*vm, assets[1].id)));
    suche(loeschen.get(), "common.delete")->trigger();
    // The deletion finishes later, so the test runs the main executor until the asset is gone, for
    // at most 60 seconds.
    reactive::MainExecutor::main().runUntil([&] { return !gelesen(assets[1].id); }, std::chrono::seconds(60));
    EXPECT_FALSE(gelesen(assets[1].id).has_value());
    EXPECT_TRUE(gelesen(assets[0].id).has_value());

    // A font opens in no suite program: no submenu.
    Asset schrift = gespeichert("f.ttf", AssetType::font);
    lade(*vm);
    std::unique_ptr<QMenu> ohne(grid.menueFuer(indexVon(*vm, schrift.id)));
    EXPECT_EQ(suche(ohne.get(), "assetLibrary.oeffnenIn"), nullptr);
    // The counterpart for an image: the first menu still exists and does have the submenu. Its
    // asset has been deleted by now, so the menu is only searched, not triggered.
    EXPECT_NE(suche(innen.get(), "assetLibrary.oeffnenIn"), nullptr);
}

TEST_F(AssetGridViewTest, DroppedFilesAreImportedInOrderAndOtherURLsSkipped) {
    auto vm = browser();
    lade(*vm);
    AssetGridView grid(vm, {});
    grid.resize(300, 300);
    const auto eins = ordner / "eins.png";
    const auto zwei = ordner / "zwei.png";
    // The import needs files that exist; the drop passes only their paths.
    writeFile(eins, "1");
    writeFile(zwei, "2");
    // The drag events below keep a pointer to this object, so it has to outlive them.
    QMimeData daten;
    daten.setUrls({QUrl::fromLocalFile(QString::fromStdString(eins.string())),
                   QUrl("http://example.org/x.png"),
                   QUrl::fromLocalFile(QString::fromStdString(zwei.string()))});
    // The web address between the two files is dropped, and the files keep the order of the list.
    EXPECT_EQ(AssetGridView::dateienAus(daten), (std::vector<std::filesystem::path>{eins, zwei}));

    // Qt delivers a drop to the widget that took the drag's entry.
    QDragEnterEvent eintritt(QPoint(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, {});
    QCoreApplication::sendEvent(grid.viewport(), &eintritt);
    EXPECT_TRUE(eintritt.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, {});
    QCoreApplication::sendEvent(grid.viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    reactive::MainExecutor::main().runUntil([&] { return vm->assets.value().size() >= 2; },
                                            std::chrono::seconds(60));
    // The wait ends at two or more; this check pins exactly two, so the web address did not turn
    // into a third asset.
    ASSERT_EQ(vm->assets.value().size(), 2u);

    // Only file URLs are taken: neither plain text nor a list of web links.
    QMimeData text;
    text.setText("nur Text");
    QMimeData links;
    links.setUrls({QUrl("http://example.org/x.png"), QUrl("https://example.org/y.png")});
    // The links do carry urls, so having urls is not enough for acceptance: at least one has to be
    // a local file. The move event is checked as well, since Qt asks again while the pointer
    // travels.
    for (QMimeData* fremd : {&text, &links}) {
        QDragEnterEvent hinein(QPoint(10, 10), Qt::CopyAction, fremd, Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid.viewport(), &hinein);
        EXPECT_FALSE(hinein.isAccepted()) << fremd->formats().join(",").toStdString();
        QDragMoveEvent drueber(QPoint(10, 10), Qt::CopyAction, fremd, Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid.viewport(), &drueber);
        EXPECT_FALSE(drueber.isAccepted()) << fremd->formats().join(",").toStdString();
    }
}

TEST_F(AssetGridViewTest, ChipsShowTheChosenTagByNameAndLineUpAfterTheLabelColumn) {
    KontextEntwurf kontext;
    const Tag erster(UUID::generate(), "Logo", "", AssetTime{});
    Tag zweiter = erster;
    // Same name, different id: the pair shows below that the choice goes by name.
    zweiter.id = UUID::generate();
    kontext.tags = {erster, zweiter};
    const Client k = kunde("Ein sehr langer Kundenname");
    kontext.clients = {k};
    kontext.projects = {projekt("P", k.id)};
    auto vm = browser(std::nullopt, kontext);
    auto view = ansicht(vm, true);
    view->show();

    const auto chipsIn = [&](const char* zeile) {
        // Replaced chips that wait for deleteLater are still children of the view, and
        // findChildren would return them. Processing the deferred deletes first leaves the current
        // ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (auto* z : view->findChildren<AssetChipZeile*>())
            if (z->objectName() == zeile) return z->findChildren<AssetFilterChipButton*>();
        return QList<AssetFilterChipButton*>{};
    };
    auto tags = chipsIn("assetLibrary.tags");
    // One chip for no particular tag, followed by the two tags. The first is selected as long as
    // no tag is chosen.
    ASSERT_EQ(tags.size(), 3);
    EXPECT_TRUE(tags[0]->ausgewaehlt());
    QTest::mouseClick(tags[2], Qt::LeftButton);
    EXPECT_EQ(vm->selectedTag.value(), "Logo");
    // Fetched again, because the click may have replaced the chips and the old pointers could be
    // dangling.
    tags = chipsIn("assetLibrary.tags");
    EXPECT_FALSE(tags[0]->ausgewaehlt());
    // Only the third chip was clicked, but the filter holds the name Logo, so both chips of that
    // name show as selected.
    EXPECT_TRUE(tags[1]->ausgewaehlt());
    EXPECT_TRUE(tags[2]->ausgewaehlt());
    QTest::mouseClick(tags[0], Qt::LeftButton);
    EXPECT_FALSE(vm->selectedTag.value().has_value());

    QCoreApplication::processEvents();
    for (const char* zeile : {"assetLibrary.tags", "assetLibrary.clients", "assetLibrary.projects"}) {
        auto chips = chipsIn(zeile);
        ASSERT_FALSE(chips.isEmpty()) << zeile;
        // From the chip up to the widget its flow fills, and from there to the row. mapTo needs
        // such an ancestor, and all rows are measured in the same terms: the first chip sits at x
        // 70, however long the label.
        QWidget* zeilenWidget = chips[0]->parentWidget()->parentWidget();
        EXPECT_EQ(chips[0]->mapTo(zeilenWidget, QPoint(0, 0)).x(), 70) << zeile;
    }

    // A type chip selects its type.
    for (auto* chip : view->findChildren<AssetFilterChipButton*>())
        if (chip->objectName() == "font") {
            QTest::mouseClick(chip, Qt::LeftButton);
            // Leaves the loop straight after the click, which may replace the chips the list still
            // points to.
            break;
        }
    EXPECT_EQ(vm->selectedChip.value(), AssetFilterChip::font);
}

TEST_F(AssetGridViewTest, TextChipsAreElevenPointsAndEachRowLabelSharesTheChipsBaseline) {
    KontextEntwurf kontext;
    kontext.tags = {Tag(UUID::generate(), "Logo", "", AssetTime{})};
    const Client k = kunde("Kunde");
    kontext.clients = {k};
    kontext.projects = {projekt("P", k.id)};
    auto vm = browser(std::nullopt, kontext);
    auto view = ansicht(vm, true);
    view->show();
    // Rows waiting for deletion would spoil the count of three, and the positions compared below
    // need the layout to have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();

    const auto zeilen = view->findChildren<AssetChipZeile*>();
    ASSERT_EQ(zeilen.size(), 3);
    for (auto* zeile : zeilen) {
        const auto chips = zeile->findChildren<AssetFilterChipButton*>();
        ASSERT_FALSE(chips.isEmpty());
        AssetFilterChipButton* chip = chips[0];
        EXPECT_EQ(QFontInfo(chip->font()).pixelSize(), 11) << zeile->objectName().toStdString();
        // The chip draws its title centred in its height; the label from the top of its contents.
        const QFontMetrics chipMasse(chip->font());
        // Baseline of the centred title: for a chip at y 0 with height 20, font height 14 and
        // ascent 11 it is 0 + (20 - 14) / 2 + 11 = 14. A label whose contents start at y 3 with
        // the same ascent arrives at 14 too. Both are mapped to the row, so they can be compared.
        const int chipLinie = chip->mapTo(zeile, QPoint(0, 0)).y() +
                              (chip->height() - chipMasse.height()) / 2 + chipMasse.ascent();
        QLabel* label = zeile->label();
        const int labelLinie = label->mapTo(zeile, QPoint(0, 0)).y() + label->contentsRect().top() +
                               QFontMetrics(label->font()).ascent();
        EXPECT_EQ(labelLinie, chipLinie) << zeile->objectName().toStdString();
    }
}

TEST_F(AssetGridViewTest, ChipRowsFlowInTheSharedFlowLayoutAndAWideChipNeverWidensTheBar) {
    KontextEntwurf kontext;
    const Tag tag(UUID::generate(), "Logo", "", AssetTime{});
    kontext.tags = {tag};
    const Client k = kunde("Ein Kundenname, der breiter ist als die ganze Filterleiste des Browsers");
    kontext.clients = {k};
    kontext.projects = {projekt("P", k.id)};
    auto vm = browser(std::nullopt, kontext);
    auto view = ansicht(vm, true);
    view->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();

    // The type chips flow with spacing 4, the labelled rows' chips with spacing 6.
    std::vector<std::pair<QWidget*, double>> fluesse;
    for (auto* chip : view->findChildren<AssetFilterChipButton*>())
        if (chip->objectName() == "font") fluesse.emplace_back(chip->parentWidget(), 4);
    for (auto* zeile : view->findChildren<AssetChipZeile*>()) {
        const auto chips = zeile->findChildren<AssetFilterChipButton*>();
        ASSERT_FALSE(chips.isEmpty()) << zeile->objectName().toStdString();
        fluesse.emplace_back(chips[0]->parentWidget(), 6);
        // The label column and its spacing, nothing of the chips: a long name overflows its row.
        EXPECT_EQ(zeile->minimumSizeHint().width(), AssetChipZeile::labelBreite + AssetChipZeile::abstand)
            << zeile->objectName().toStdString();
    }
    ASSERT_EQ(fluesse.size(), 4u);
    for (const auto& [wirt, abstand] : fluesse) {
        auto* fluss = qobject_cast<FlowLayout*>(wirt->layout());
        ASSERT_NE(fluss, nullptr);
        EXPECT_EQ(fluss->flowSpacing(), abstand);
        // Measured without a width, a flow reports width 0.
        EXPECT_EQ(wirt->sizeHint().width(), 0);
        // Placed as the flow arranges their ideal sizes at the row's width.
        std::vector<QSizeF> groessen;
        std::vector<QWidget*> kinder;
        for (auto* kind : wirt->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!kind->isHidden()) {
                kinder.push_back(kind);
                groessen.emplace_back(kind->sizeHint());
            }
        // Runs the same arrangement at the width the widget really has. The client chip is wider
        // than the row; it is expected to run past the edge and not to push the row wider.
        const auto ordnung = FlowResult::arrange(wirt->width(), groessen, abstand);
        for (size_t i = 0; i < kinder.size(); ++i)
            EXPECT_EQ(QPointF(kinder[i]->pos()), ordnung.positions[i]) << i;
    }
    EXPECT_LE(view->minimumSizeHint().width(), view->width());
}

TEST_F(AssetGridViewTest, EachTileInViewIsAThumbnailCellUnderItsMarksAndClicksReachTheGrid) {
    Asset markiert = gespeichert("a.png");
    markiert.metadata.rating = 3;
    // Saved a second time with the rating and before the view model loads; otherwise the list
    // would hold the asset without stars.
    store->save(markiert);
    gespeichert("b.png");
    auto vm = browser();
    lade(*vm);
    AssetGridView grid(vm, {});
    // A width of 272 gives three columns, so both tiles lie in the first row and in view.
    grid.resize(272, 300);
    grid.show();
    QApplication::processEvents();
    const auto& assets = vm->filteredAssets.value();
    ASSERT_EQ(assets.size(), 2u);
    AssetThumbnailCell* zelle = grid.zelle(assets[1].id);
    ASSERT_NE(zelle, nullptr);
    EXPECT_EQ(zelle->assetID(), assets[1].id);
    EXPECT_EQ(zelle->edge(), 80);
    EXPECT_TRUE(zelle->showsName());
    EXPECT_EQ(zelle->geometry().topLeft(), grid.kachelRahmen(1)->topLeft());
    auto* marken = zelle->findChild<QWidget*>("assetBrowser.kachelMarken");
    ASSERT_NE(marken, nullptr);
    EXPECT_FALSE(zelle->isSelected());
    // The marks are hidden from accessibility; the tile keeps its name.
    QAccessibleInterface* kachel = QAccessible::queryAccessibleInterface(zelle);
    ASSERT_NE(kachel, nullptr);
    // -1 means the marks are not among the tile's accessible children.
    EXPECT_EQ(kachel->indexOfChild(QAccessible::queryAccessibleInterface(marken)), -1);
    EXPECT_EQ(kachel->text(QAccessible::Name).toStdString(), assets[1].name);

    // A click on the cell selects through the grid, and the cell shows it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, mitte(grid, 1));
    EXPECT_EQ(vm->selectedIDs.value(), std::unordered_set<UUID>{assets[1].id});
    EXPECT_TRUE(grid.zelle(assets[1].id)->isSelected());
    EXPECT_FALSE(grid.zelle(assets[0].id)->isSelected());
    // Selecting must update the existing cell; a new one would have to load its preview again.
    EXPECT_EQ(grid.zelle(assets[1].id), zelle) << "a listed tile keeps its cell";

    // The marks draw over the cell: stars in the top-leading corner of the rated one.
    const UUID bewertet = markiert.id;
    const QImage bild = grid.zelle(bewertet)->grab(QRect(0, 0, 40, 14)).toImage();
    bool gelb = false;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixelColor(x, y).red() > 200 && bild.pixelColor(x, y).green() > 150 &&
                bild.pixelColor(x, y).blue() < 100)
                gelb = true;
    EXPECT_TRUE(gelb) << "three yellow stars";
}

TEST_F(AssetGridViewTest, OnlyTheTilesInViewAreDrawn) {
    // One transaction around all 120 saves instead of one for each.
    store->inTransaction([&] {
        for (int i = 0; i < 120; ++i)
            store->save(bibliotheksAsset("bild" + std::to_string(i) + ".png"));
    });
    auto vm = browser();
    lade(*vm);
    ASSERT_EQ(vm->filteredAssets.value().size(), 120u);
    AssetGridView grid(vm, {});
    grid.resize(272, 300);
    grid.show();
    // Grabbing makes the grid paint, and the count of drawn tiles comes from that painting.
    grid.grab();
    // Three columns; three rows of 96 + 8 points reach into 300 points.
    EXPECT_EQ(grid.spalten(), 3);
    EXPECT_EQ(grid.gezeichneteKacheln(), 9u);
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    grid.grab();
    // The rows repeat every 104 points, so a window of 300 can touch four rows when it starts
    // partway through one: 4 * 3 = 12.
    EXPECT_LE(grid.gezeichneteKacheln(), 12u);
    // Finding a tile by point and getting its frame have to agree after scrolling too, here for
    // the last of the 120.
    EXPECT_TRUE(grid.kachelBei(grid.kachelRahmen(119)->center()) == 119u);
}
