// Single-key tool switching: the lookup and the key handler of a window's content, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "KelvoUI/qt/palettes/ToolShortcutModifier.hpp"
#include "KelvoUI/qt/palettes/ToolShortcuts.hpp"

namespace kelvo_tool_shortcuts_tests {

using namespace kelvo::ui;

namespace {

ToolPaletteItem werkzeug(const char* id, std::optional<std::string> kuerzel,
                         std::vector<ToolPaletteItem> subs = {}) {
    return {id, KelvoGlyph::cursor, id, std::move(kuerzel), std::move(subs)};
}

std::optional<std::string> finde(const std::string& taste, const std::vector<ToolPaletteItem>& items) {
    return ToolShortcuts::werkzeug(taste, items);
}

// A window whose content carries the tool keys, with a line edit to type into.
struct Fenster {
    explicit Fenster(std::vector<ToolPaletteItem> items) {
        auto* stapel = new QVBoxLayout(&fenster);
        stapel->addWidget(inhalt);
        stapel->addWidget(zeile);
        toolShortcuts(inhalt, std::move(items), auswahl);
        inhalt->setFocusPolicy(Qt::StrongFocus);
        fenster.resize(200, 100);
    }
    bool zeigen() {
        fenster.show();
        fenster.activateWindow();
        if (!QTest::qWaitForWindowActive(&fenster)) return false;
        inhalt->setFocus();
        return true;
    }
    void schreibt() {
        QObject::connect(&auswahl, &ToolSelection::geschrieben, [this] { ++schreibvorgaenge; });
    }
    ToolSelection auswahl{"start"};
    QWidget fenster;
    QWidget* inhalt = new QWidget;
    QLineEdit* zeile = new QLineEdit;
    int schreibvorgaenge = 0;
};

} // namespace

TEST(ToolShortcutsTest, LookupIgnoresCaseAndSearchesEachItemBeforeItsMembersAndTheNextItem) {
    const std::vector<ToolPaletteItem> items{
        werkzeug("auswahl", "V"),
        werkzeug("formen", std::nullopt,
                 {werkzeug("rechteck", "r"), werkzeug("kreis", "e", {werkzeug("tief", "t")}),
                  werkzeug("leer", "")}),
        werkzeug("gruppe", "g", {werkzeug("mitglied", "G")}),
        werkzeug("radierer", "E"),
        werkzeug("zweites", "v"),
        werkzeug("strasse", "ß"),
        werkzeug("akzent", "\xC3\xA9"), // é precomposed
    };
    const std::vector<std::pair<std::string, std::optional<std::string>>> faelle{
        {"v", "auswahl"},        {"V", "auswahl"},  // the earlier of two top-level items
        {"r", "rechteck"},       {"R", "rechteck"}, // a member of an item without shortcut
        {"e", "kreis"},                             // a member beats a later top-level item
        {"g", "gruppe"},                            // an item beats its own member
        {"t", std::nullopt},                        // members of members are not searched
        {"", std::nullopt},      {"q", std::nullopt},
        {"e\xCC\x81", "akzent"}, // e + combining acute is canonically é
        {"\xC3\x89", "akzent"},  // É lower-cases to é
        {"ß", "strasse"},
    };
    for (const auto& [taste, erwartet] : faelle)
        EXPECT_EQ(finde(taste, items), erwartet) << "key '" << taste << "'";
    EXPECT_EQ(finde("v", {}), std::nullopt);
}

TEST(ToolShortcutsTest, KeySelectsTheToolWithAndWithoutShiftButNotWithCtrlAltOrMeta) {
    Fenster f({werkzeug("auswahl", "V"), werkzeug("wand", "w")});
    ASSERT_TRUE(f.zeigen());
    f.schreibt();
    QTest::keyClick(f.inhalt, Qt::Key_V);
    EXPECT_EQ(f.auswahl.id(), "auswahl");
    f.auswahl.setId("start");
    f.schreibvorgaenge = 0;
    QTest::keyClick(f.inhalt, Qt::Key_V, Qt::ShiftModifier);
    EXPECT_EQ(f.auswahl.id(), "auswahl");
    f.auswahl.setId("start");
    f.schreibvorgaenge = 0;
    for (const auto mod : {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}) {
        QTest::keyClick(f.inhalt, Qt::Key_V, mod);
        EXPECT_EQ(f.auswahl.id(), "start") << mod;
    }
    EXPECT_EQ(f.schreibvorgaenge, 0);
    // Once per press, also when the tool is already active: the binding is written again.
    QTest::keyClick(f.inhalt, Qt::Key_W);
    QTest::keyClick(f.inhalt, Qt::Key_W);
    EXPECT_EQ(f.auswahl.id(), "wand");
    EXPECT_EQ(f.schreibvorgaenge, 2);
}

TEST(ToolShortcutsTest, KeyIsConsumedAtTheWindowBeforeWidgetsAndMenuShortcutsSeeIt) {
    Fenster f({werkzeug("auswahl", "V")});
    auto* menuePunkt = new QAction(&f.fenster);
    menuePunkt->setShortcut(QKeySequence(Qt::Key_V));
    f.fenster.addAction(menuePunkt);
    int ausgeloest = 0;
    QObject::connect(menuePunkt, &QAction::triggered, [&] { ++ausgeloest; });
    ASSERT_TRUE(f.zeigen());
    f.schreibt();
    // Through the window, as the window system delivers it.
    QTest::keyClick(f.fenster.windowHandle(), Qt::Key_V);
    EXPECT_EQ(f.auswahl.id(), "auswahl");
    EXPECT_EQ(f.schreibvorgaenge, 1);
    EXPECT_EQ(ausgeloest, 0);
}

TEST(ToolShortcutsTest, TextInputsGetTheirCharacters) {
    Fenster f({werkzeug("auswahl", "V")});
    auto* zahl = new QSpinBox;
    f.fenster.layout()->addWidget(zahl);
    ASSERT_TRUE(f.zeigen());
    f.zeile->setFocus();
    QTest::keyClick(f.zeile, Qt::Key_V);
    EXPECT_EQ(f.zeile->text(), "v");
    EXPECT_EQ(f.auswahl.id(), "start");
    zahl->setFocus();
    QTest::keyClick(zahl, Qt::Key_V);
    EXPECT_EQ(f.auswahl.id(), "start");
}

TEST(ToolShortcutsTest, OnlyTheActiveWindowsSelectionChanges) {
    Fenster a({werkzeug("auswahl", "V")});
    Fenster b({werkzeug("auswahl", "V")});
    ASSERT_TRUE(a.zeigen());
    ASSERT_TRUE(b.zeigen());
    ASSERT_TRUE(b.fenster.isActiveWindow());
    QTest::keyClick(b.fenster.windowHandle(), Qt::Key_V);
    EXPECT_EQ(b.auswahl.id(), "auswahl");
    EXPECT_EQ(a.auswahl.id(), "start");
    // A press sent to the inactive window's widget changes nothing either.
    b.auswahl.setId("start");
    QTest::keyClick(a.inhalt, Qt::Key_V);
    EXPECT_EQ(a.auswahl.id(), "start");
}

TEST(ToolShortcutsTest, HandlerLivesWhileTheContentIsShownAndEmptyItemsLetEveryKeyPass) {
    Fenster leer({});
    ASSERT_TRUE(leer.zeigen());
    leer.zeile->setFocus();
    QTest::keyClicks(leer.zeile, "vw");
    EXPECT_EQ(leer.zeile->text(), "vw");

    Fenster f({werkzeug("auswahl", "V")});
    auto* modifier = f.inhalt->findChild<ToolShortcutModifier*>();
    ASSERT_NE(modifier, nullptr);
    EXPECT_FALSE(modifier->istInstalliert());
    ASSERT_TRUE(f.zeigen());
    EXPECT_TRUE(modifier->istInstalliert());
    f.inhalt->hide();
    EXPECT_FALSE(modifier->istInstalliert());
    QTest::keyClick(f.fenster.windowHandle(), Qt::Key_V);
    EXPECT_EQ(f.auswahl.id(), "start");
    // Items given now apply from the next showing on.
    modifier->setItems({werkzeug("wand", "v")});
    f.inhalt->show();
    f.inhalt->setFocus(); // hiding moved the focus on to the line edit
    QTest::keyClick(f.fenster.windowHandle(), Qt::Key_V);
    EXPECT_EQ(f.auswahl.id(), "wand");
}

} // namespace kelvo_tool_shortcuts_tests
