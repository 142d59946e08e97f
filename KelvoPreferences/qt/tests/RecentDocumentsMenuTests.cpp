#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPreferences/RecentDocuments.hpp"
#include "KelvoPreferences/qt/RecentDocumentsMenu.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/tests/LabelAnzeige.hpp"
#include "KelvoUI/qt/tests/MessageBoxAntwort.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

namespace recent_documents_menu_tests {

using namespace kelvo::preferences;
namespace fs = std::filesystem;

struct StilleListe : SystemRecentDocuments {
    int geleert = 0;
    void noteNewRecentDocument(const fs::path&) override {}
    void clearRecentDocuments() override { ++geleert; }
};

// Text, enabled state and tooltip of every entry; separators as "—".
std::vector<std::string> eintraege(const QMenu& menu) {
    std::vector<std::string> texte;
    for (const QAction* a : menu.actions())
        texte.push_back(a->isSeparator() ? "—" : a->text().toStdString() + (a->isEnabled() ? "" : " (off)"));
    return texte;
}

QAction* eintrag(const QMenu& menu, const QString& text) {
    for (QAction* a : menu.actions())
        if (a->text() == text) return a;
    return nullptr;
}

class RecentDocumentsMenuTest : public kelvo::ui::testhilfe::SprachTest {
protected:
    void SetUp() override {
        SprachTest::SetUp();
        fs::create_directories(root_ / "docs");
        kelvo::platform::PlatformFolders::setOverrideRoot(root_);
        store_ = std::make_unique<PreferencesStore>("KelvoCAD");
        kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::en);
    }
    void TearDown() override {
        store_.reset();
        kelvo::platform::PlatformFolders::setOverrideRoot(std::nullopt);
        std::error_code ec;
        fs::permissions(root_ / "docs" / "geheim.qvcad", fs::perms::owner_all, ec);
        SprachTest::TearDown();
    }
    fs::path datei(const std::string& name) {
        const fs::path p = root_ / "docs" / name;
        std::ofstream(p) << "x";
        RecentDocuments::note(p, *store_, system_);
        return p;
    }
    std::unique_ptr<RecentDocumentsMenu> menu() {
        auto m = std::make_unique<RecentDocumentsMenu>(
            *store_, [this](const fs::path& p) { geoeffnet_.push_back(p); }, nullptr, system_);
        m->setAlertPresenter([this](QWidget*, const PreferencesAlert& a) { gezeigt_.push_back(a); });
        return m;
    }

    kelvo::testwerkzeuge::TempOrdner ordner_{"kelvo-recent-menu"};
    fs::path root_ = ordner_.path;
    StilleListe system_;
    std::unique_ptr<PreferencesStore> store_;
    std::vector<fs::path> geoeffnet_;
    std::vector<PreferencesAlert> gezeigt_;
};

TEST_F(RecentDocumentsMenuTest, EmptyListAndClear) {
    auto m = menu();
    EXPECT_EQ(m->title(), "Open Recent");
    EXPECT_EQ(eintraege(*m), std::vector<std::string>{"No Recent Documents (off)"});

    const fs::path a = datei("a.qvcad");
    datei("b.qvcad");
    // Rebuilt from the store's change, newest first, full path as tooltip.
    EXPECT_EQ(eintraege(*m), (std::vector<std::string>{"b.qvcad", "a.qvcad", "—", "Clear Menu"}));
    EXPECT_EQ(eintrag(*m, "a.qvcad")->toolTip().toStdString(), RecentDocuments::normalized(a).string());

    eintrag(*m, "Clear Menu")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(eintraege(*m), std::vector<std::string>{"No Recent Documents (off)"});
    EXPECT_EQ(system_.geleert, 1);
    EXPECT_TRUE(PreferencesStore("KelvoCAD").appSpecific().recentFiles.empty());
    eintrag(*m, "No Recent Documents")->trigger();
    EXPECT_TRUE(geoeffnet_.empty());
    EXPECT_TRUE(gezeigt_.empty());
}

TEST_F(RecentDocumentsMenuTest, ChoosingChecksTheDocumentFirst) {
    fs::create_directories(root_ / "echt");
    std::ofstream(root_ / "echt" / "ziel.qvcad") << "x";
    fs::create_symlink(root_ / "echt" / "ziel.qvcad", root_ / "docs" / "link.qvcad");
    store_->changeAppSpecific(
        [&](Preferences& p) { p.recentFiles = {(root_ / "docs" / "link.qvcad").string()}; });
    const fs::path weg = datei("weg.qvcad");
    const fs::path geheim = datei("geheim.qvcad");
    auto m = menu();

    // Readable: the resolved path reaches onOpen, nothing is shown.
    eintrag(*m, "link.qvcad")->trigger();
    EXPECT_EQ(geoeffnet_, std::vector<fs::path>{fs::canonical(root_ / "echt" / "ziel.qvcad")});
    EXPECT_TRUE(gezeigt_.empty());

    // Gone: forgotten first, then explained; the menu loses it.
    fs::remove(weg);
    eintrag(*m, "weg.qvcad")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(gezeigt_.size(), 1u);
    EXPECT_EQ(gezeigt_[0].title, "The document cannot be opened");
    EXPECT_EQ(gezeigt_[0].message, kelvo::ui::L10n::string("recent.error.missing", std::string("weg.qvcad")));
    EXPECT_EQ(eintrag(*m, "weg.qvcad"), nullptr);
    EXPECT_EQ(PreferencesStore("KelvoCAD").appSpecific().recentFiles.size(), 2u);

    // Unreadable (only where permissions bind): explained and kept.
    if (::geteuid() != 0) {
        kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::en);
        fs::permissions(geheim, fs::perms::none);
        eintrag(*m, "geheim.qvcad")->trigger();
        ASSERT_EQ(gezeigt_.size(), 2u);
        EXPECT_EQ(gezeigt_[1].message,
                  kelvo::ui::L10n::string("recent.error.unreadable", std::string("geheim.qvcad"),
                                          kelvo::ui::L10n::string("recent.reason.noPermission")));
        EXPECT_NE(eintrag(*m, "geheim.qvcad"), nullptr);
    }
    EXPECT_EQ(geoeffnet_.size(), 1u);
}

TEST_F(RecentDocumentsMenuTest, TheStandardAlertNamesTheDocument) {
    const fs::path weg = datei("weg.qvcad");
    fs::remove(weg);
    RecentDocumentsMenu m(*store_, nullptr, nullptr, system_);
    QString text;
    QString info;
    kelvo::ui::testhilfe::beantworte(
        [&](QMessageBox* box) {
            text = box->text();
            info = box->informativeText();
            box->buttons().front()->click();
        },
        [&] { eintrag(m, "weg.qvcad")->trigger(); });
    EXPECT_EQ(text, "The document cannot be opened");
    EXPECT_TRUE(info.contains("weg.qvcad")) << info.toStdString();
}

// A file name that looks like markup is named as it is.
TEST_F(RecentDocumentsMenuTest, TheStandardAlertShowsTheFileNameAsWritten) {
    for (const std::string name : {"<u>Haus<br>alt.qvcad", "<i>Plan <b>neu.qvcad"}) {
        fs::remove(datei(name));
        RecentDocumentsMenu m(*store_, nullptr, nullptr, system_);
        QString info;
        kelvo::ui::testhilfe::beantworte(
            [&](QMessageBox* box) {
                if (auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
                    info = kelvo::ui::test::labelZeigt(l);
                box->buttons().front()->click();
            },
            [&] { eintrag(m, QString::fromStdString(name))->trigger(); });
        EXPECT_EQ(info.toStdString(), kelvo::ui::L10n::string("recent.error.missing", name));
    }
}

} // namespace recent_documents_menu_tests
