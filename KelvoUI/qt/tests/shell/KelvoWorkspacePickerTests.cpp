// The workspace picker, its popover, the management sheet and the workspace menu, answered through a
// test implementation of the dialogs: delete only with two or more, localised names with the stored
// name in the rename prompt, cancelling creates nothing, deleting the active one applies the first.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/panels/KelvoPanelDetachState.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspaceDialoge.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspacePicker.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspacePickerInhalt.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspaceVerwaltung.hpp"
#include "KelvoUI/qt/shell/WorkspaceManager.hpp"
#include "KelvoUI/qt/shell/WorkspaceMenu.hpp"
#include "KelvoUI/qt/tests/LabelAnzeige.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"

namespace kelvo_workspace_picker_tests {

using namespace kelvo::ui;

// Puts nothing on the screen and never waits for input: questions are answered at once, and the
// popover content and the sheet are kept for the test to work with.
class TestDialoge : public KelvoWorkspaceDialoge {
public:
    // The answer is not used up by a question, so it holds for later ones until a test changes it.
    // Without an answer the prompt counts as cancelled.
    std::optional<std::string> nameEingeben(QWidget*, const std::string& titel,
                                            const std::string& vorgabe) override {
        fragen.push_back({titel, vorgabe});
        return antwort;
    }
    // Takes ownership of the content and destroys that of the popover before it, so pointers to
    // earlier rows must not be used after a new opening.
    void popoverZeigen(QWidget*, QWidget* inhalt) override { popover.reset(inhalt); }
    void sheetZeigen(QWidget*, QDialog* s) override { sheet = s; }

    std::optional<std::string> antwort;
    std::vector<std::pair<std::string, std::string>> fragen;
    std::unique_ptr<QWidget> popover;
    // Not owned. The pointer turns null by itself when the dialog is destroyed elsewhere, so the
    // delete in TearDown cannot hit a dialog that is already gone.
    QPointer<QDialog> sheet;
};

class KelvoWorkspacePickerTest : public test::DefaultsTest {
protected:
    void SetUp() override {
        DefaultsTest::SetUp();
        // German, so that display names can differ from the stored English ones.
        L10n::setOverrideLanguage(AppLanguage::de);
        layout_ = std::make_unique<PanelLayoutStore>(defaults(), "KelvoCAD");
        dock_ = std::make_unique<KelvoPanelDetachState>(defaults());
        state_ = std::make_unique<KelvoPanelState>(defaults(), layout_.get());
        state_->configure("KelvoCAD");
        // Without a panel assignment the manager starts with three workspaces here; row numbers
        // and counts in the tests rest on that.
        manager_ = std::make_unique<WorkspaceManager>("KelvoCAD", defaults(), std::vector<Workspace>{},
                                                      layout_.get(), std::nullopt, dock_.get());
    }
    void TearDown() override {
        // The widgets go first because they are built on the manager and the panel state.
        // `dialoge_` is a member and would otherwise keep them until after both are destroyed.
        dialoge_.popover.reset();
        delete dialoge_.sheet;
        manager_.reset();
        state_.reset();
        dock_.reset();
        layout_.reset();
        L10n::setOverrideLanguage(AppLanguage::system);
        DefaultsTest::TearDown();
    }

    // The stored names, not the localised ones the widgets show.
    QStringList namen() const {
        QStringList ergebnis;
        for (const auto& w : manager_->workspaces())
            ergebnis << QString::fromStdString(w.name);
        return ergebnis;
    }
    // Finds an entry by its text in the current language and returns the first match, or nullptr
    // if there is none.
    static QAction* item(QMenu& menu, const char* key) {
        for (QAction* a : menu.actions())
            if (a->text() == QString::fromStdString(L10n::resolve(key))) return a;
        return nullptr;
    }

    TestDialoge dialoge_;
    std::unique_ptr<PanelLayoutStore> layout_;
    std::unique_ptr<KelvoPanelDetachState> dock_;
    std::unique_ptr<KelvoPanelState> state_;
    std::unique_ptr<WorkspaceManager> manager_;
};

TEST_F(KelvoWorkspacePickerTest, DeleteNeedsTwoWorkspacesInTheSheetAndTheMenu) {
    // Cut down to a single workspace, the one case in which delete must be off.
    manager_->setWorkspaces({manager_->workspaces().front()});
    KelvoWorkspaceVerwaltung sheet(*manager_, state_.get(), dialoge_);
    ASSERT_EQ(sheet.zeilen(), 1);
    // The second number is the button within the row: 0 renames, 1 duplicates, 2 deletes.
    EXPECT_TRUE(sheet.knopf(0, 0)->isEnabled());
    EXPECT_TRUE(sheet.knopf(0, 1)->isEnabled());
    EXPECT_FALSE(sheet.knopf(0, 2)->isEnabled());
    WorkspaceMenu befehle(*manager_, *state_, WorkspaceDateiDialoge::standard(), dialoge_);
    QMenu menu;
    befehle.fuellen(menu);
    EXPECT_FALSE(item(menu, "workspace.delete")->isEnabled());
    // Duplicating shows a new row at once, and delete becomes possible.
    QTest::mouseClick(sheet.knopf(0, 1), Qt::LeftButton);
    // Lets work that the click left to the event loop finish before the rows are counted.
    QApplication::processEvents();
    EXPECT_EQ(namen(), QStringList({"Essentials", "Essentials Copy"}));
    ASSERT_EQ(sheet.zeilen(), 2);
    EXPECT_TRUE(sheet.knopf(1, 2)->isEnabled());
    // The same menu is filled a second time and must not keep its old entries: `item` returns the
    // first match, which would then still be the disabled one.
    befehle.fuellen(menu);
    EXPECT_TRUE(item(menu, "workspace.delete")->isEnabled());
}

TEST_F(KelvoWorkspacePickerTest, EssentialsShowsItsLocalisedNameAndRenameProposesTheStoredOne) {
    const QString lokal = QString::fromStdString(L10n::resolve("workspace.anzeige.essentials"));
    // Guards the test itself: if both names were equal, the checks below could not tell which of
    // them is shown.
    ASSERT_NE(lokal, "Essentials");
    KelvoWorkspacePicker picker(*manager_, state_.get(), &dialoge_);
    EXPECT_EQ(picker.name(), lokal);
    EXPECT_EQ(picker.accessibleName(), QString::fromStdString(L10n::resolve("workspace.menu")));
    KelvoWorkspaceVerwaltung sheet(*manager_, state_.get(), dialoge_);
    EXPECT_EQ(sheet.findChild<QLabel*>("workspace.name")->text(), lokal);
    // The blanks around the name are trimmed before it is stored, so "Wand" is expected.
    dialoge_.antwort = "  Wand  ";
    QTest::mouseClick(sheet.knopf(0, 0), Qt::LeftButton);
    ASSERT_EQ(dialoge_.fragen.size(), 1u);
    EXPECT_EQ(dialoge_.fragen[0],
              std::make_pair(L10n::resolve("workspace.rename.title"), std::string("Essentials")));
    EXPECT_EQ(manager_->workspaces().front().name, "Wand");
    // The picker was made before the rename and has to follow it by itself. The new name has no
    // localised form, so it appears as stored.
    EXPECT_EQ(picker.name(), "Wand");
    // The menu's rename proposes the stored name too, and a blank answer changes nothing.
    dialoge_.antwort = "   ";
    WorkspaceMenu befehle(*manager_, *state_, WorkspaceDateiDialoge::standard(), dialoge_);
    QMenu menu;
    befehle.fuellen(menu);
    item(menu, "workspace.rename")->trigger();
    EXPECT_EQ(dialoge_.fragen.back().second, "Wand");
    EXPECT_EQ(manager_->workspaces().front().name, "Wand");
}

// A workspace name is shown as typed in the sheet and the popover, also when it looks like markup.
TEST_F(KelvoWorkspacePickerTest, NamesAreShownAsTyped) {
    for (const std::string name : {"<b>x</b> & <br>y", "<u>Plan</u> &amp; Schnitt"}) {
        manager_->rename(manager_->workspaces().front(), name);
        // The first workspace is also the active one, which the picker shows; otherwise the picker
        // checks below would look at another name.
        ASSERT_EQ(manager_->activeWorkspace().name, name);
        KelvoWorkspaceVerwaltung sheet(*manager_, state_.get(), dialoge_);
        // `text()` would return the string as it was set even if the label drew it as rich text,
        // so the checks ask for what is displayed. Read as markup, the tags would vanish and
        // "&amp;" would turn into "&".
        EXPECT_EQ(test::labelZeigt(sheet.findChild<QLabel*>("workspace.name")).toStdString(), name);
        KelvoWorkspacePicker picker(*manager_, state_.get(), &dialoge_);
        EXPECT_EQ(test::labelZeigt(picker.findChild<QLabel*>("workspace.picker.name")).toStdString(), name);
        QTest::mouseClick(&picker, Qt::LeftButton);
        ASSERT_TRUE(picker.offen());
        const QLabel* zeile = picker.inhalt()->zeilen().at(0)->findChild<QLabel*>();
        ASSERT_NE(zeile, nullptr);
        EXPECT_EQ(test::labelZeigt(zeile).toStdString(), name);
        // The content is destroyed while the picker that made it still exists. Both are made anew
        // for the second name.
        dialoge_.popover.reset();
    }
}

TEST_F(KelvoWorkspacePickerTest, TheMenuMarksTheActiveWorkspaceByIdAndAppliesItsChoice) {
    // Now two workspaces have the same name, so a mark set by name would appear on both the first
    // and the second entry.
    manager_->rename(manager_->workspaces()[1], "Essentials");
    WorkspaceMenu befehle(*manager_, *state_, WorkspaceDateiDialoge::standard(), dialoge_);
    // Made without a parent, so the test has to own the menu.
    std::unique_ptr<QMenu> menu(befehle.menu(nullptr));
    EXPECT_EQ(menu->title(), QString::fromStdString(L10n::resolve("workspace.menu")));
    const auto items = menu->actions();
    ASSERT_GE(items.size(), 3);
    EXPECT_FALSE(items[0]->icon().isNull());
    EXPECT_TRUE(items[1]->icon().isNull());
    EXPECT_TRUE(items[2]->icon().isNull());
    for (QAction* a : items)
        EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
    items[2]->trigger();
    EXPECT_EQ(manager_->activeWorkspace().id, manager_->workspaces()[2].id);
    // Choosing an entry must also apply the workspace to the panels, not just change the active
    // id.
    EXPECT_EQ(state_->isSidebarVisible(), manager_->workspaces()[2].sidebarVisible);
    // Refilling moves the mark from the first entry to the third.
    befehle.fuellen(*menu);
    EXPECT_TRUE(menu->actions()[0]->icon().isNull());
    EXPECT_FALSE(menu->actions()[2]->icon().isNull());
}

TEST_F(KelvoWorkspacePickerTest, ThePopoverMarksTheActiveRowAndCancellingNewChangesNothing) {
    KelvoWorkspacePicker picker(*manager_, state_.get(), &dialoge_);
    QTest::mouseClick(&picker, Qt::LeftButton);
    ASSERT_TRUE(picker.offen());
    auto zeilen = picker.inhalt()->zeilen();
    ASSERT_EQ(zeilen.size(), 6); // three workspaces, new, reset, manage
    for (int i = 0; i < zeilen.size(); ++i) {
        // The active row is selected for accessibility; no row is a check box or checked.
        const QAccessible::State zustand = QAccessible::queryAccessibleInterface(zeilen[i])->state();
        EXPECT_EQ(zustand.selected, i == 0) << i;
        EXPECT_FALSE(zustand.checkable || zustand.checked) << i;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(zeilen[i])->role(), QAccessible::Button) << i;
        EXPECT_EQ(zeilen[i]->findChild<QWidget*>("workspace.check") != nullptr, i == 0) << i;
    }
    // The divider is a 1 px line with 2 px above and below it, beside the rows' own 2 px spacing.
    QWidget* inhalt = picker.inhalt();
    // Positions and heights are settled only once the widget is shown and laid out, so the
    // measurements wait for that.
    inhalt->show();
    inhalt->adjustSize();
    QApplication::processEvents();
    // Only direct children count: QLabel is a QFrame as well, so a full search could find a label
    // inside a row instead of the divider.
    const auto* trenner = inhalt->findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(trenner, nullptr);
    EXPECT_EQ(trenner->height(), 1);
    // `bottom()` is y + height - 1, hence the extra 1. A row at y 40 with height 20 has its bottom
    // at 59; with the divider at 64 the gap is 64 - 59 - 1 = 4, made up of 2 px spacing and 2 px
    // of the divider's own.
    EXPECT_EQ(trenner->y() - zeilen[2]->geometry().bottom() - 1, 4);
    EXPECT_EQ(zeilen[3]->y() - trenner->geometry().bottom() - 1, 4);
    const auto vorher = namen();
    // No answer means cancel. Row 3 is "new", the first one after the three workspaces.
    dialoge_.antwort.reset();
    QTest::mouseClick(zeilen[3], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(namen(), vorher);
    EXPECT_FALSE(picker.offen());
    EXPECT_EQ(dialoge_.fragen.back(),
              std::make_pair(L10n::resolve("workspace.new.title"), L10n::resolve("workspace.new.default")));
    // Choosing a workspace activates it and closes the popover.
    QTest::mouseClick(&picker, Qt::LeftButton);
    // The rows are fetched again, since those in `zeilen` belong to the first popover.
    QTest::mouseClick(picker.inhalt()->zeilen()[1], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(picker.offen());
    EXPECT_EQ(manager_->activeWorkspace().id, manager_->workspaces()[1].id);
    // Manage closes the popover and opens the sheet from the manager's flag.
    QTest::mouseClick(&picker, Qt::LeftButton);
    QTest::mouseClick(picker.inhalt()->zeilen()[5], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(manager_->verwaltungSichtbar());
    ASSERT_NE(dialoge_.sheet, nullptr);
    // Closing the dialog must also take back the manager's flag that opened it.
    dialoge_.sheet->accept();
    EXPECT_FALSE(manager_->verwaltungSichtbar());
}

TEST_F(KelvoWorkspacePickerTest, DeletingTheActiveWorkspaceAppliesTheFirstAtOnce) {
    auto zweite = manager_->workspaces()[1];
    // Activating applies the workspace's own sidebar setting, so the sidebar can only be hidden
    // after this.
    manager_->activate(zweite, state_.get());
    // The first workspace differs from the panel state in a visible way.
    state_->setSidebarVisible(false);
    ASSERT_TRUE(manager_->workspaces().front().sidebarVisible);
    KelvoWorkspaceVerwaltung sheet(*manager_, state_.get(), dialoge_);
    QTest::mouseClick(sheet.knopf(1, 2), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(manager_->workspaces().size(), 2u);
    EXPECT_EQ(manager_->activeWorkspace().id, manager_->workspaces().front().id);
    // Changing the active id alone would leave the sidebar hidden; it comes back only if the first
    // workspace is really applied.
    EXPECT_TRUE(state_->isSidebarVisible());
    EXPECT_EQ(sheet.zeilen(), 2);
}

} // namespace kelvo_workspace_picker_tests
