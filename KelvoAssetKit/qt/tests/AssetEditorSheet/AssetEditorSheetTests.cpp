// The asset editor: its tag, relation and client/project rules, the save as one transaction against a
// temporary store read back with the sqlite3 shell (also with triggers that make it fail and with a
// relation table that cannot be read), the relation groups' offers, and pictures in both themes.
#include "KelvoAssetKit/qt/AssetEditorSheet/AssetEditorModel.hpp"
#include "KelvoAssetKit/qt/AssetEditorSheet/AssetEditorSheet.hpp"
#include "KelvoAssetKit/qt/AssetThumbnailCell/AssetThumbnailImage.hpp"
#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoAssetKit/tests/brandkits/LeeresBrandkit.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"
#include "KelvoUI/qt/tests/LabelAnzeige.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <type_traits>

namespace asset_editor_sheet_tests {

using namespace kelvo;
using namespace kelvo::assets;
using namespace std::chrono_literals;

// A candidate is made from its id, kind and name; none is left to a default.
static_assert(!std::is_default_constructible_v<AssetRelationCandidate>);
// The sheet's candidates and save callback are always handed in.
static_assert(
    !std::is_constructible_v<AssetEditorSheet, std::shared_ptr<AssetStore>, const Asset&, QWidget*>);

struct EditorLibrary {
    testwerkzeuge::TempOrdner folder{"KelvoAssetEditorTest"};
    std::filesystem::path file = folder / "assets.sqlite";
    std::shared_ptr<AssetStore> store = std::make_shared<AssetStore>(file);
    std::shared_ptr<reactive::LinkedObjectNotificationCenter> center =
        std::make_shared<reactive::LinkedObjectNotificationCenter>();
    std::shared_ptr<ThumbnailRepository> repository =
        ThumbnailRepository::create({store, folder / "thumbnails", center, {}});
    Asset asset = Asset(UUID::generate(), "Plan", folder / "Plan.png", AssetType::image, AssetSource::local,
                        {}, {}, timeFromSeconds(1.7e9), timeFromSeconds(1.7e9), AssetSyncStatus::local);

    EditorLibrary() {
        ui::L10n::setOverrideLanguage(ui::AppLanguage::en);
        store->save(asset);
    }

    // Rows of a query as "a|b|c" lines, through the sqlite3 shell.
    std::string sql(const std::string& statement) const {
        const std::string command = "sqlite3 -batch '" + file.string() + "' \"" + statement + "\" 2>&1";
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
                out.append(buffer, n);
            pclose(pipe);
        }
        return out;
    }
    std::string relationRows() const {
        return sql("SELECT relation_type, target_id FROM asset_relations WHERE asset_id = '" +
                   asset.id.uuidString() + "' ORDER BY relation_type, target_id");
    }
    void relate(RelationType type, const UUID& target) {
        store->saveRelation(
            AssetRelation(asset.id, type, target, std::nullopt, std::nullopt, timeFromSeconds(1.7e9)));
    }
    AssetEditorSheet::Options options(std::vector<AssetRelationCandidate> contacts = {},
                                      std::vector<AssetRelationCandidate> tasks = {},
                                      std::vector<Brandkit> kits = {}) const {
        return {std::move(contacts), std::move(tasks), std::move(kits), repository, center};
    }
};

bool haveShell() {
    return testwerkzeuge::programmVorhanden("sqlite3");
}

void waitLoaded(AssetEditorSheet& sheet) {
    ASSERT_TRUE(reactive::MainExecutor::main().runUntil([&] { return sheet.isLoaded(); }, 5s));
    QApplication::processEvents();
}

void waitSaved(AssetEditorSheet& sheet) {
    ASSERT_TRUE(reactive::MainExecutor::main().runUntil([&] { return !sheet.isSaving(); }, 5s));
    QApplication::processEvents();
}

QStringList menuEntries(QToolButton* button) {
    QStringList out;
    if (button)
        for (auto* action : button->menu()->actions())
            out << action->text();
    return out;
}

bool choose(QToolButton* button, const QString& entry) {
    if (!button) return false;
    for (auto* action : button->menu()->actions())
        if (action->text() == entry) {
            action->trigger();
            QApplication::processEvents();
            return true;
        }
    return false;
}

// The scroll area a widget lies in, null when none.
QScrollArea* scrollAreaOf(QWidget* widget) {
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) return area;
    return nullptr;
}

Brandkit kitNamed(const char* name) {
    Brandkit kit = kelvo::assets::test::leeresBrandkit();
    kit.id = UUID::generate();
    kit.name = name;
    return kit;
}

Client clientNamed(const char* name) {
    return Client(UUID::generate(), name, std::nullopt, std::nullopt, std::nullopt, AssetTime{}, AssetTime{},
                  std::nullopt);
}

AssetMetadata measured(std::optional<int64_t> width, std::optional<int64_t> height) {
    AssetMetadata metadata;
    metadata.width = width;
    metadata.height = height;
    return metadata;
}

// An asset of no kind in particular, for rules that do not look at its fields.
Asset leeresAsset() {
    return Asset(UUID{}, {}, {}, AssetType::other, AssetSource::local, {}, {}, AssetTime{}, AssetTime{},
                 AssetSyncStatus::local);
}

Project project(const char* name, std::optional<UUID> client) {
    return Project(UUID::generate(), name, client, ProjectStatus::active, std::nullopt, std::nullopt,
                   AssetTime{}, AssetTime{}, std::nullopt);
}

TEST(AssetEditorModel, TagRules) {
    AssetEditorModel model(leeresAsset(), {}, {});
    model.addTag("  Print\n");
    model.addTag("Print");
    model.addTag("print");
    model.addTag("\u00A0\u2003");
    EXPECT_EQ(model.asset.tags, (std::vector<std::string>{"Print", "print"}));
    model.newTagName = "  ";
    model.submitNewTag();
    EXPECT_EQ(model.asset.tags.size(), 2u);
    EXPECT_EQ(model.newTagName, "");
    EXPECT_FALSE(model.showsTagMenu());
    // The new-tag entry looks at the text as typed.
    model.newTagName = "Print";
    EXPECT_FALSE(model.offersNewTag());
    model.newTagName = " Print";
    EXPECT_TRUE(model.offersNewTag());
    model.asset.tags = {"a", "b", "a", "c"};
    model.removeTag("a");
    EXPECT_EQ(model.asset.tags, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(AssetEditorModel::dimensions(measured(1920, 1080)), "1920 \u00D7 1080");
    EXPECT_EQ(AssetEditorModel::dimensions(measured(1920, std::nullopt)), "\u2013");
}

TEST(AssetEditorModel, ClientDecidesTheProject) {
    const UUID a = UUID::generate(), b = UUID::generate();
    const Project ofA = project("A1", a), without = project("Frei", std::nullopt);
    const UUID unknown = UUID::generate();
    struct Case {
        const char* name;
        UUID project;
        std::optional<UUID> client;
        bool kept;
    };
    for (const auto& c : std::vector<Case>{{"own client", ofA.id, a, true},
                                           {"other client", ofA.id, b, false},
                                           {"no client", ofA.id, std::nullopt, true},
                                           {"project without client", without.id, a, false},
                                           {"project not listed", unknown, b, true}}) {
        AssetEditorModel model(leeresAsset(), {}, {});
        model.projects = {ofA, without};
        model.asset.clientID = a;
        model.asset.projectID = c.project;
        model.chooseClient(c.client);
        EXPECT_EQ(model.asset.clientID, c.client) << c.name;
        EXPECT_EQ(model.asset.projectID.has_value(), c.kept) << c.name;
    }
    AssetEditorModel model(leeresAsset(), {}, {});
    EXPECT_TRUE(model.projectPickerEnabled());
    model.projects = {ofA, without};
    EXPECT_FALSE(model.projectPickerEnabled());
    model.chooseClient(a);
    EXPECT_TRUE(model.projectPickerEnabled());
    ASSERT_EQ(model.availableProjects().size(), 1u);
    EXPECT_EQ(model.availableProjects()[0].name, "A1");
}

TEST(AssetEditorSheet, SavesNameTagsAndNoteOnce) {
    if (!haveShell()) KELVO_WERKZEUG_FEHLT("sqlite3 shell not installed");
    EditorLibrary library;
    library.store->save(Tag{UUID::generate(), "A", "#FF0000", timeFromSeconds(1.7e9)});
    const auto tagCountBefore = library.sql("SELECT count(*) FROM tags");
    auto sheet = std::make_unique<AssetEditorSheet>(library.store, library.asset, nullptr, library.options());
    QSignalSpy saved(sheet.get(), &AssetEditorSheet::gespeichert);
    sheet->show();
    waitLoaded(*sheet);
    ASSERT_TRUE(sheet->isLoaded());
    EXPECT_TRUE(sheet->saveButton()->istAktiv());
    sheet->nameField()->setText("");
    EXPECT_FALSE(sheet->saveButton()->istAktiv());
    sheet->nameField()->setText(" ");
    EXPECT_TRUE(sheet->saveButton()->istAktiv());
    sheet->nameField()->setText("Plan neu");

    // A known tag from the menu, a new one typed with blanks and Return.
    EXPECT_TRUE(choose(sheet->addMenu(std::nullopt), "A"));
    QTest::keyClicks(sheet->newTagField(), " B ");
    QTest::keyClick(sheet->newTagField(), Qt::Key_Return);
    EXPECT_EQ(sheet->chips(std::nullopt), (QStringList{"A", "B"}));
    EXPECT_TRUE(sheet->newTagField()->text().isEmpty());
    EXPECT_TRUE(sheet->isVisible()) << "Return in the tag field must not save";
    EXPECT_EQ(library.sql("SELECT count(*) FROM tags"), tagCountBefore) << "nothing before Save";

    sheet->noteEditor()->setPlainText("  ");
    sheet->save();
    waitSaved(*sheet);
    ASSERT_EQ(saved.count(), 1);
    // value<Asset>() would need a default constructor, which Asset has not.
    const QVariant argument = saved.at(0).at(0);
    ASSERT_EQ(argument.metaType(), QMetaType::fromType<Asset>());
    const Asset copy = *static_cast<const Asset*>(argument.constData());
    EXPECT_GT(copy.modifiedAt, library.asset.modifiedAt);
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(library.sql("SELECT name, color_hex FROM tags WHERE name = 'B'"), "B|#007AFF\n");
    EXPECT_EQ(library.sql("SELECT count(*) FROM tags"), "2\n");
    const auto stored = library.store->asset(library.asset.id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, "Plan neu");
    EXPECT_EQ(stored->tags, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(stored->metadata.note, std::optional<std::string>("  "));

    // Again, with the note emptied: no further tag, and no note at all.
    sheet = std::make_unique<AssetEditorSheet>(library.store, library.asset, nullptr, library.options());
    waitLoaded(*sheet);
    EXPECT_EQ(sheet->noteEditor()->toPlainText(), "  ");
    sheet->noteEditor()->setPlainText("");
    sheet->save();
    waitSaved(*sheet);
    EXPECT_EQ(library.sql("SELECT count(*) FROM tags"), "2\n");
    EXPECT_EQ(library.store->asset(library.asset.id)->metadata.note, std::nullopt);
}

// The error line shows the store's message as it came, also when it looks like markup.
TEST(AssetEditorSheet, TheErrorLineShowsTheStoresMessageAsWritten) {
    if (!haveShell()) KELVO_WERKZEUG_FEHLT("sqlite3 shell not installed");
    for (const std::string meldung : {"<b>x</b> & <br>y", "Spalte <i>name</i> &amp; mehr"}) {
        EditorLibrary library;
        ASSERT_EQ(library.sql("CREATE TRIGGER refuse BEFORE INSERT ON assets BEGIN SELECT RAISE(ABORT, '" +
                              meldung + "'); END;"),
                  "");
        AssetEditorSheet sheet(library.store, library.asset, nullptr, library.options({}, {}, {}));
        sheet.show();
        waitLoaded(sheet);
        sheet.nameField()->setText("Anders");
        sheet.save();
        waitSaved(sheet);
        const QString fehler = sheet.errorText();
        ASSERT_TRUE(fehler.contains(QString::fromStdString(meldung))) << fehler.toStdString();
        QLabel* zeile = nullptr;
        for (QLabel* l : sheet.findChildren<QLabel*>())
            if (l->text() == fehler && l->isVisibleTo(&sheet)) zeile = l;
        ASSERT_NE(zeile, nullptr);
        EXPECT_EQ(kelvo::ui::test::labelZeigt(zeile).toStdString(), fehler.toStdString());
        // Under the scrolling sections, not in them, 9 above the buttons.
        EXPECT_EQ(scrollAreaOf(zeile), nullptr);
        EXPECT_EQ(zeile->mapTo(&sheet, QPoint(0, zeile->height() + 9)).y(),
                  sheet.saveButton()->mapTo(&sheet, QPoint(0, 0)).y());
    }
}

TEST(AssetEditorSheet, AFailedSaveLeavesTheStoreAsItWas) {
    if (!haveShell()) KELVO_WERKZEUG_FEHLT("sqlite3 shell not installed");
    // The asset upsert itself, and the relation insert that runs after the old rows were deleted.
    for (const char* trigger :
         {"CREATE TRIGGER refuse BEFORE INSERT ON assets BEGIN SELECT RAISE(ABORT, 'refused'); END;",
          "CREATE TRIGGER refuse BEFORE INSERT ON asset_relations BEGIN SELECT RAISE(ABORT, 'refused'); "
          "END;"}) {
        EditorLibrary library;
        const Brandkit kit = kitNamed("Haus");
        const UUID projectTarget = UUID::generate();
        library.relate(RelationType::brandkit, kit.id);
        library.relate(RelationType::project, projectTarget);
        const auto relationsBefore = library.relationRows();
        const auto assetBefore = library.sql("SELECT name, tags, modified_at FROM assets");
        ASSERT_EQ(library.sql(trigger), "");

        AssetEditorSheet sheet(library.store, library.asset, nullptr, library.options({}, {}, {kit}));
        sheet.show();
        waitLoaded(sheet);
        sheet.nameField()->setText("Anders");
        sheet.newTagField()->setText("B");
        QTest::keyClick(sheet.newTagField(), Qt::Key_Return);
        EXPECT_TRUE(sheet.removeChip(RelationType::brandkit, "Haus"));
        sheet.save();
        waitSaved(sheet);

        EXPECT_TRUE(sheet.isVisible()) << trigger;
        EXPECT_TRUE(sheet.errorText().contains("refused")) << sheet.errorText().toStdString();
        EXPECT_TRUE(sheet.saveButton()->istAktiv());
        EXPECT_EQ(sheet.nameField()->text(), "Anders");
        EXPECT_EQ(sheet.chips(std::nullopt), QStringList{"B"});
        EXPECT_EQ(library.sql("SELECT count(*) FROM tags WHERE name = 'B'"), "0\n") << trigger;
        EXPECT_EQ(library.relationRows(), relationsBefore) << trigger;
        EXPECT_EQ(library.sql("SELECT name, tags, modified_at FROM assets"), assetBefore) << trigger;
    }
}

// When no asset database can be opened the sheet still shows the asset it was given; Save then names
// the missing store and writes nothing.
TEST(AssetEditorSheet, WithoutAStoreTheGivenAssetIsShownAndSaveNamesTheMissingStore) {
    EditorLibrary library;
    testwerkzeuge::TempOrdner folder{"KelvoAssetEditorOhneSpeicher"};
    // A folder below a plain file cannot be made, so the default database cannot be opened.
    const auto datei = folder / "datei";
    std::FILE* f = std::fopen(datei.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    struct Umgebung {
        std::optional<std::string> vorher;
        explicit Umgebung(const std::string& wert) {
            if (const char* alt = std::getenv("KELVO_ASSET_DIR")) vorher = alt;
            ::setenv("KELVO_ASSET_DIR", wert.c_str(), 1);
        }
        ~Umgebung() {
            if (vorher)
                ::setenv("KELVO_ASSET_DIR", vorher->c_str(), 1);
            else
                ::unsetenv("KELVO_ASSET_DIR");
        }
    };
    Asset gezeigt = library.asset;
    gezeigt.name = "Wie die Ansicht es zeigt";
    {
        const Umgebung umgebung((datei / "unter").string());
        AssetEditorSheet sheet(nullptr, gezeigt, nullptr, library.options());
        QSignalSpy saved(&sheet, &AssetEditorSheet::gespeichert);
        ASSERT_TRUE(sheet.isLoaded());
        EXPECT_EQ(sheet.nameField()->text(), "Wie die Ansicht es zeigt");
        EXPECT_TRUE(sheet.errorText().isEmpty()) << "nothing is reported before Save";
        EXPECT_TRUE(sheet.saveButton()->istAktiv());
        sheet.save();
        QApplication::processEvents();
        EXPECT_EQ(sheet.errorText(), QString::fromStdString(ui::L10n::string("asset.editor.errorNoStore")));
        EXPECT_FALSE(sheet.isSaving());
        EXPECT_EQ(saved.count(), 0);
    }
    EXPECT_EQ(library.store->asset(library.asset.id)->name, "Plan");
}

// The sheet reads the asset's current row when it opens; when that row is missing or cannot be read it
// edits the asset it was given, and the failure is only logged.
TEST(AssetEditorSheet, AMissingOrUnreadableRowLeavesTheGivenAssetEditable) {
    if (!haveShell()) KELVO_WERKZEUG_FEHLT("sqlite3 shell not installed");
    {
        EditorLibrary library;
        Asset fresh = library.asset;
        fresh.id = UUID::generate();
        fresh.name = "Not stored yet";
        fresh.url = library.folder / "Fresh.png";
        AssetEditorSheet sheet(library.store, fresh, nullptr, library.options());
        waitLoaded(sheet);
        EXPECT_EQ(sheet.nameField()->text(), "Not stored yet");
        EXPECT_TRUE(sheet.errorText().isEmpty());
        EXPECT_TRUE(sheet.saveButton()->istAktiv());
        sheet.save();
        waitSaved(sheet);
        EXPECT_EQ(sheet.result(), QDialog::Accepted) << sheet.errorText().toStdString();
        ASSERT_TRUE(library.store->asset(fresh.id));
        EXPECT_EQ(library.store->asset(fresh.id)->name, "Not stored yet");
    }
    {
        EditorLibrary library;
        ASSERT_EQ(library.sql("ALTER TABLE assets RENAME TO hidden_assets"), "");
        AssetEditorSheet sheet(library.store, library.asset, nullptr, library.options());
        waitLoaded(sheet);
        ASSERT_EQ(library.sql("ALTER TABLE hidden_assets RENAME TO assets"), "");
        EXPECT_EQ(sheet.nameField()->text(), "Plan");
        EXPECT_TRUE(sheet.errorText().isEmpty()) << "a failed load is not shown";
        EXPECT_FALSE(sheet.model()->relationsLoaded) << "the first failing read ends the load";
        EXPECT_TRUE(sheet.saveButton()->istAktiv());
    }
}

TEST(AssetEditorSheet, RelationsAreWrittenOnlyWhenLoaded) {
    if (!haveShell()) KELVO_WERKZEUG_FEHLT("sqlite3 shell not installed");
    const Brandkit k = kitNamed("K"), other = kitNamed("L");
    const AssetRelationCandidate contact{UUID::generate(), RelationType::contact, "Frau Roth"};
    const UUID projectTarget = UUID::generate();
    {
        EditorLibrary library;
        library.relate(RelationType::project, projectTarget);
        library.relate(RelationType::contact, contact.id);
        AssetEditorSheet sheet(library.store, library.asset, nullptr,
                               library.options({contact}, {}, {k, other}));
        waitLoaded(sheet);
        EXPECT_EQ(menuEntries(sheet.addMenu(RelationType::brandkit)), (QStringList{"K", "L"}));
        EXPECT_TRUE(choose(sheet.addMenu(RelationType::brandkit), "K"));
        EXPECT_EQ(sheet.chips(RelationType::brandkit), QStringList{"K"});
        EXPECT_EQ(menuEntries(sheet.addMenu(RelationType::brandkit)), QStringList{"L"});
        sheet.save();
        waitSaved(sheet);
        const std::string id = library.asset.id.uuidString();
        EXPECT_EQ(library.sql("SELECT asset_id, relation_type, target_id FROM asset_relations WHERE "
                              "relation_type = 'brandkit'"),
                  id + "|brandkit|" + k.id.uuidString() + "\n");

        // Every chip removed: only the project row is left.
        AssetEditorSheet again(library.store, library.asset, nullptr,
                               library.options({contact}, {}, {k, other}));
        waitLoaded(again);
        EXPECT_EQ(again.chips(RelationType::contact), QStringList{"Frau Roth"});
        EXPECT_TRUE(again.removeChip(RelationType::brandkit, "K"));
        EXPECT_TRUE(again.removeChip(RelationType::contact, "Frau Roth"));
        EXPECT_EQ(menuEntries(again.addMenu(RelationType::brandkit)), (QStringList{"K", "L"}));
        again.save();
        waitSaved(again);
        EXPECT_EQ(library.relationRows(), "project|" + projectTarget.uuidString() + "\n");
    }
    {
        // The relation table cannot be read while the sheet loads.
        EditorLibrary library;
        library.relate(RelationType::brandkit, k.id);
        library.relate(RelationType::project, projectTarget);
        const auto before = library.relationRows();
        ASSERT_EQ(library.sql("ALTER TABLE asset_relations RENAME TO hidden_relations"), "");
        AssetEditorSheet sheet(library.store, library.asset, nullptr, library.options({}, {}, {k}));
        waitLoaded(sheet);
        ASSERT_EQ(library.sql("ALTER TABLE hidden_relations RENAME TO asset_relations"), "");
        EXPECT_FALSE(sheet.model()->relationsLoaded);
        EXPECT_TRUE(sheet.errorText().isEmpty()) << "a failed load is not shown";
        EXPECT_TRUE(sheet.chips(RelationType::brandkit).isEmpty());
        sheet.nameField()->setText("Umbenannt");
        sheet.save();
        waitSaved(sheet);
        EXPECT_EQ(sheet.result(), QDialog::Accepted);
        EXPECT_EQ(library.store->asset(library.asset.id)->name, "Umbenannt");
        EXPECT_EQ(library.relationRows(), before);
    }
}

TEST(AssetEditorSheet, ClientAndProjectPickers) {
    EditorLibrary library;
    const Client a = clientNamed("A"), b = clientNamed("B");
    library.store->save(a);
    library.store->save(b);
    const Project ofA = project("Neubau", a.id);
    library.store->save(ofA);
    library.asset.clientID = a.id;
    library.asset.projectID = ofA.id;
    library.store->save(library.asset);

    struct Case {
        const char* entry;
        bool kept;
        bool pickerEnabled;
    };
    for (const auto& c : std::vector<Case>{{"A", true, true}, {"B", false, true}, {"None", true, false}}) {
        AssetEditorSheet sheet(library.store, library.asset, nullptr, library.options());
        waitLoaded(sheet);
        EXPECT_EQ(sheet.projectPicker()->currentText(), "Neubau");
        sheet.clientPicker()->setCurrentIndex(sheet.clientPicker()->findText(c.entry));
        EXPECT_EQ(sheet.model()->asset.projectID.has_value(), c.kept) << c.entry;
        EXPECT_EQ(sheet.projectPicker()->isEnabled(), c.pickerEnabled) << c.entry;
        EXPECT_EQ(sheet.projectPicker()->currentText(), c.kept ? "Neubau" : "No project") << c.entry;
    }

    // No projects at all: enabled with its none entry only, also without a client.
    EditorLibrary empty;
    AssetEditorSheet sheet(empty.store, empty.asset, nullptr, empty.options());
    waitLoaded(sheet);
    EXPECT_TRUE(sheet.projectPicker()->isEnabled());
    ASSERT_EQ(sheet.projectPicker()->count(), 1);
    EXPECT_EQ(sheet.projectPicker()->itemText(0), "No project");
}

TEST(AssetEditorSheet, ContactAndTaskGroups) {
    EditorLibrary library;
    const AssetRelationCandidate person{UUID::generate(), RelationType::contact, "Frau Roth"};
    const AssetRelationCandidate job{UUID::generate(), RelationType::task, "Aufmaß"};
    library.relate(RelationType::contact, job.id);
    {
        AssetEditorSheet sheet(library.store, library.asset, nullptr, library.options({person, job}, {}));
        waitLoaded(sheet);
        EXPECT_EQ(menuEntries(sheet.addMenu(RelationType::contact)), QStringList{"Frau Roth"});
        EXPECT_EQ(sheet.chips(RelationType::contact), QStringList{"Aufmaß"});
        EXPECT_EQ(sheet.managedByOfficeNote(), nullptr);
        EXPECT_EQ(sheet.addMenu(RelationType::task), nullptr);
    }
    {
        AssetEditorSheet sheet(library.store, library.asset, nullptr, library.options());
        waitLoaded(sheet);
        ASSERT_NE(sheet.managedByOfficeNote(), nullptr);
        EXPECT_EQ(sheet.managedByOfficeNote()->text().toStdString(),
                  ui::L10n::string("asset.editor.managedByOffice"));
        // The relation nobody hands in survives the save.
        sheet.save();
        waitSaved(sheet);
        EXPECT_EQ(library.store->relations(library.asset.id, std::nullopt).size(), 1u);
    }
}

TEST(AssetEditorSheet, ItsOwnFrameTitlePaddingAndSizes) {
    EditorLibrary library;
    QWidget window;
    window.resize(900, 700);
    window.show();
    auto* sheet = new AssetEditorSheet(library.store, library.asset, &window, library.options());
    sheet->open();
    waitLoaded(*sheet);
    const QString titleText = QString::fromStdString(ui::L10n::string("asset.editor.title"));
    QLabel* title = nullptr;
    for (auto* label : sheet->findChildren<QLabel*>())
        if (label->text() == titleText && label->isVisibleTo(sheet)) title = label;
    ASSERT_NE(title, nullptr);
    const QFontInfo font(title->font());
    EXPECT_EQ(font.pixelSize(), 13) << "headline";
    EXPECT_EQ(font.weight(), QFont::DemiBold);

    // Opened at the ideal size, at least 400 by 480, no maximum either way.
    EXPECT_EQ(sheet->size(), QSize(460, 600));
    sheet->resize(100, 100);
    EXPECT_EQ(sheet->size(), QSize(400, 480));
    sheet->resize(1200, 900);
    EXPECT_EQ(sheet->size(), QSize(1200, 900));
    sheet->resize(460, 600);
    QApplication::processEvents();

    // One stack padded by 9 and spaced by 9: the title, the preview, the scrolling sections (the only
    // part that scrolls), then the buttons at the trailing edge.
    const auto top = [&](QWidget* w) { return w->mapTo(sheet, QPoint(0, 0)).y(); };
    const auto bottom = [&](QWidget* w) { return w->mapTo(sheet, QPoint(0, w->height())).y(); };
    EXPECT_EQ(title->mapTo(sheet, QPoint(0, 0)), QPoint(9, 9));
    EXPECT_EQ(scrollAreaOf(sheet->preview()), nullptr);
    EXPECT_EQ(top(sheet->preview()), bottom(title) + 9);
    EXPECT_EQ(sheet->preview()->mapTo(sheet, QPoint(80, 0)).x(), 460 / 2) << "the preview centred";
    QScrollArea* sections = scrollAreaOf(sheet->nameField());
    ASSERT_NE(sections, nullptr);
    EXPECT_EQ(top(sections), bottom(sheet->preview()) + 9);
    EXPECT_EQ(sections->mapTo(sheet, QPoint(0, 0)).x(), 9);
    EXPECT_EQ(sections->width(), 460 - 18);
    auto* save = sheet->saveButton();
    EXPECT_EQ(top(save), bottom(sections) + 9);
    EXPECT_EQ(save->mapTo(sheet, QPoint(save->width(), save->height())), QPoint(460 - 9, 600 - 9));
    delete sheet;
}

// A tag chip's remove button is the bare x glyph at status size in the secondary text colour; an add
// menu's label is the plus glyph and its text 2 apart, padded 8 and 4.
TEST(AssetEditorSheet, ChipRemoveButtonsAndAddMenusHaveTheirSizes) {
    EditorLibrary library;
    library.asset.tags = {"Druck"};
    library.store->save(library.asset);
    AssetEditorSheet sheet(library.store, library.asset, nullptr, library.options());
    sheet.show();
    waitLoaded(sheet);
    QTest::keyClicks(sheet.newTagField(), "Neu");
    QApplication::processEvents();

    const QString removeName = QString::fromStdString(ui::L10n::string("asset.editor.removeNamed", "Druck"));
    QToolButton* remove = nullptr;
    for (auto* button : sheet.findChildren<QToolButton*>())
        if (button->accessibleName() == removeName && button->isVisibleTo(&sheet)) remove = button;
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->size(), QSize(12, 12));
    // Drawn alone on a clear image: its strongest pixel carries the glyph's colour.
    QImage drawn(remove->size(), QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    remove->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    QColor strongest(0, 0, 0, 0);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixelColor(x, y).alpha() > strongest.alpha()) strongest = drawn.pixelColor(x, y);
    const QColor secondary = ui::qColor(ui::kelvoTheme(remove).textSecondary);
    EXPECT_GT(strongest.alpha(), 100);
    EXPECT_NEAR(strongest.red(), secondary.red(), 8);
    EXPECT_NEAR(strongest.green(), secondary.green(), 8);
    EXPECT_NEAR(strongest.blue(), secondary.blue(), 8);

    QToolButton* add = sheet.addMenu(std::nullopt);
    ASSERT_NE(add, nullptr);
    const QFontMetricsF metrics(add->font());
    EXPECT_EQ(add->sizeHint(),
              QSize(static_cast<int>(std::ceil(8 + 12 + 2 + metrics.horizontalAdvance(add->text()) + 8)),
                    static_cast<int>(std::ceil(4 + std::max(12.0, metrics.height()) + 4))));
    EXPECT_EQ(QFontInfo(add->font()).pixelSize(),
              QFontInfo(ui::kelvoFont(ui::DesignTokens::Typography::caption)).pixelSize());
}

// A theme chosen while the sheet is open reaches the note's outline, drawn in the separator colour.
TEST(AssetEditorSheet, TheNoteOutlineFollowsAThemeChosenWhileOpen) {
    EditorLibrary library;
    AssetEditorSheet sheet(library.store, library.asset, nullptr, library.options());
    ui::setKelvoTheme(&sheet, ui::DesignTokens::Themes::light());
    sheet.show();
    waitLoaded(sheet);
    for (const auto* theme : {&ui::DesignTokens::Themes::dark(), &ui::DesignTokens::Themes::light()}) {
        ui::setKelvoTheme(&sheet, *theme);
        sheet.grab(); // paints, which takes the new theme
        QApplication::processEvents();
        const QImage drawn = sheet.noteEditor()->grab().toImage();
        const QColor edge = drawn.pixelColor(0, drawn.height() / 2);
        const QColor separator = ui::qColor(theme->separator);
        EXPECT_NEAR(edge.red(), separator.red(), 16) << theme->name;
        EXPECT_NEAR(edge.green(), separator.green(), 16) << theme->name;
        EXPECT_NEAR(edge.blue(), separator.blue(), 16) << theme->name;
    }
}

TEST(AssetEditorSheetPictures, BothThemes) {
    EditorLibrary library;
    library.asset.tags = {"Print", "Fassade"};
    library.asset.metadata = {
        .fileSize = 1500000, .width = 1920, .height = 1080, .format = "png", .note = "Freigabe bis Freitag"};
    library.store->save(library.asset);
    library.store->save(Tag{UUID::generate(), "Print", "#007AFF", timeFromSeconds(1.7e9)});
    const Brandkit kit = kitNamed("Hausfarben");
    library.relate(RelationType::brandkit, kit.id);
    const AssetRelationCandidate person{UUID::generate(), RelationType::contact, "Frau Roth"};
    QDir pictures(QStringLiteral(KELVO_BINARY_DIR "/pictures/assets"));
    ASSERT_TRUE(pictures.mkpath(pictures.path()));
    for (const auto* theme : {&ui::DesignTokens::Themes::light(), &ui::DesignTokens::Themes::dark()}) {
        AssetEditorSheet sheet(library.store, library.asset, nullptr, library.options({person}, {}, {kit}));
        ui::setKelvoTheme(&sheet, *theme);
        sheet.show();
        waitLoaded(sheet);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_EQ(sheet.preview()->edge(), 160);
        EXPECT_GE(sheet.height(), AssetEditorSheet::minimumHeight);
        const QString name = "editor-" + QString::fromStdString(theme->name).toLower() + ".png";
        EXPECT_TRUE(sheet.grab().toImage().save(pictures.filePath(name))) << name.toStdString();
        // The whole scrolling body, sections below the fold included.
        const QString body = "editor-body-" + QString::fromStdString(theme->name).toLower() + ".png";
        EXPECT_TRUE(sheet.sectionsArea()->widget()->grab().toImage().save(pictures.filePath(body)));
    }
}

} // namespace asset_editor_sheet_tests
