#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPreferences/RecentDocuments.hpp"
#include "KelvoPreferences/XbelRecentDocuments.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

namespace recent_documents_tests {

using namespace kelvo::preferences;
using kelvo::testwerkzeuge::befehlsAusgabe;
namespace fs = std::filesystem;
namespace PlatformFolders = kelvo::platform::PlatformFolders;

// A resolution is made only as one of its three cases.
static_assert(!std::is_default_constructible_v<RecentDocumentResolution>);

struct MerkListe : SystemRecentDocuments {
    std::vector<fs::path> notiert;
    int geleert = 0;
    void noteNewRecentDocument(const fs::path& document) override { notiert.push_back(document); }
    void clearRecentDocuments() override { ++geleert; }
};

class RecentDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "docs");
        PlatformFolders::setOverrideRoot(root_);
        sprache_ = kelvo::ui::L10n::overrideLanguage();
        kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::en);
    }
    void TearDown() override {
        kelvo::ui::L10n::setOverrideLanguage(sprache_);
        PlatformFolders::setOverrideRoot(std::nullopt);
    }
    fs::path datei(const std::string& name) {
        const fs::path p = root_ / "docs" / name;
        std::ofstream(p) << "x";
        return p;
    }
    const std::vector<std::string>& liste(const PreferencesStore& store) {
        return store.appSpecific().recentFiles;
    }

    kelvo::testwerkzeuge::TempOrdner ordner_{"kelvo-recent"};
    fs::path root_ = ordner_.path;
    kelvo::ui::AppLanguage sprache_ = kelvo::ui::AppLanguage::system;
};

TEST_F(RecentDocumentsTest, NewestFirstOnceEachAtMostTen) {
    PreferencesStore store("KelvoCAD");
    MerkListe system;
    std::vector<fs::path> dateien;
    for (int i = 0; i < 11; ++i)
        dateien.push_back(datei("d" + std::to_string(i) + ".qvcad"));
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(RecentDocuments::note(dateien[i], store, system));
    EXPECT_TRUE(RecentDocuments::note(dateien[3], store, system));
    EXPECT_EQ(liste(store).size(), 10u);
    EXPECT_EQ(liste(store)[0], dateien[3].string());
    EXPECT_EQ(liste(store)[1], dateien[9].string());

    RecentDocuments::note(dateien[10], store, system);
    EXPECT_EQ(liste(store).size(), RecentDocuments::maximum);
    EXPECT_EQ(liste(store).front(), dateien[10].string());
    EXPECT_EQ(std::count(liste(store).begin(), liste(store).end(), dateien[0].string()),
              0); // the oldest went
    EXPECT_EQ(system.notiert.size(), 12u);

    // Stored at once, and read back in stored order, including files that have gone.
    fs::remove(dateien[10]);
    const auto urls = RecentDocuments::urls(PreferencesStore("KelvoCAD"));
    ASSERT_EQ(urls.size(), 10u);
    EXPECT_EQ(urls.front(), dateien[10]);

    EXPECT_TRUE(RecentDocuments::forget(dateien[10], store));
    EXPECT_FALSE(RecentDocuments::forget(dateien[10], store));
    EXPECT_EQ(PreferencesStore("KelvoCAD").appSpecific().recentFiles.size(), 9u);

    RecentDocuments::clear(store, system);
    EXPECT_TRUE(liste(store).empty());
    EXPECT_TRUE(PreferencesStore("KelvoCAD").appSpecific().recentFiles.empty());
    EXPECT_EQ(system.geleert, 1);
}

TEST_F(RecentDocumentsTest, LinksAndDotsGiveOneResolvedEntry) {
    PreferencesStore store("KelvoCAD");
    MerkListe system;
    const fs::path echt = datei("b.qvcad");
    fs::create_directories(root_ / "docs/a");
    fs::create_symlink(echt, root_ / "docs/verweis.qvcad");
    fs::create_directory_symlink(root_ / "docs", root_ / "ordnerverweis");
    RecentDocuments::note(echt, store, system);
    RecentDocuments::note(root_ / "docs/verweis.qvcad", store, system);
    RecentDocuments::note(root_ / "docs/a/../b.qvcad", store, system);
    RecentDocuments::note(root_ / "ordnerverweis/./b.qvcad", store, system);
    const fs::path aufgeloest = fs::canonical(echt);
    EXPECT_EQ(liste(store), std::vector<std::string>{aufgeloest.string()});
    EXPECT_EQ(system.notiert.back(), aufgeloest);

    const auto vorher = std::filesystem::current_path();
    std::filesystem::current_path(root_ / "docs");
    EXPECT_EQ(RecentDocuments::normalized("a/../b.qvcad"), aufgeloest);
    std::filesystem::current_path(vorher);
}

TEST_F(RecentDocumentsTest, WithoutAppIDOnlyTheDesktopHearsOfIt) {
    for (std::optional<std::string> id : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        PreferencesStore store(id);
        MerkListe system;
        EXPECT_FALSE(RecentDocuments::note(datei("x.qvcad"), store, system));
        EXPECT_TRUE(liste(store).empty());
        EXPECT_EQ(system.notiert.size(), 1u);
        RecentDocuments::clear(store, system);
        EXPECT_EQ(system.geleert, 1);
    }
    EXPECT_TRUE(kelvo::platform::UserDefaults::standard().keys().empty());
}

TEST_F(RecentDocumentsTest, ResolvingChecksTheDisk) {
    const fs::path da = datei("Plan.qvcad");
    EXPECT_EQ(RecentDocuments::resolve(root_ / "docs/a/../Plan.qvcad"),
              RecentDocumentResolution::available(da));
    EXPECT_EQ(RecentDocuments::message(RecentDocuments::resolve(da)), std::nullopt);

    const fs::path weg = datei("Weg.qvcad");
    fs::remove(weg);
    const auto fehlt = RecentDocuments::resolve(weg);
    EXPECT_EQ(fehlt, RecentDocumentResolution::missing("Weg.qvcad"));
    EXPECT_EQ(RecentDocuments::message(fehlt),
              "“Weg.qvcad” can no longer be found. It may have been moved, renamed or deleted.");

    const auto gesperrt =
        RecentDocumentResolution::unreadable("Zu.qvcad", "You do not have permission to read it.");
    EXPECT_EQ(RecentDocuments::message(gesperrt),
              "“Zu.qvcad” cannot be opened. You do not have permission to read it.");

    // Mode 000 stops every user but root: the check runs as "nobody" when the tests run as root.
    const fs::path zu = datei("Zu.qvcad");
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(root_ / "docs", fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    ::chmod(zu.c_str(), 0);
    const pid_t kind = ::fork();
    if (kind == 0) {
        if (::geteuid() == 0 && ::setresuid(65534, 65534, 65534) != 0) ::_exit(3);
        ::_exit(RecentDocuments::resolve(zu) == gesperrt ? 0 : 1);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST_F(RecentDocumentsTest, DesktopListIsValidXbelAndKeepsOtherProgramsEntries) {
    if (!kelvo::testwerkzeuge::programmVorhanden("xmllint")) KELVO_WERKZEUG_FEHLT("xmllint is not installed");
    const fs::path xbel = root_ / "data/recently-used.xbel";
    XbelRecentDocuments liste;
    EXPECT_EQ(XbelRecentDocuments::defaultFile(), xbel);

    const fs::path plan = datei("Plan & Co #1 Ä.qvcad");
    liste.noteNewRecentDocument(plan);
    liste.noteNewRecentDocument(plan);
    ASSERT_TRUE(fs::exists(xbel));
    EXPECT_EQ(befehlsAusgabe("xmllint --noout '" + xbel.string() + "' 2>&1; echo $?"), "0\n");
    const std::string uri = XbelRecentDocuments::fileURI(plan);
    EXPECT_TRUE(uri.ends_with("/docs/Plan%20%26%20Co%20%231%20%C3%84.qvcad")) << uri;
    const auto xpath = [&](const std::string& ausdruck) {
        std::string antwort =
            befehlsAusgabe("xmllint --xpath '" + ausdruck + "' '" + xbel.string() + "' 2>/dev/null");
        if (antwort.ends_with('\n')) antwort.pop_back();
        return antwort;
    };
    EXPECT_EQ(xpath("count(/xbel/bookmark)"), "1");
    EXPECT_EQ(xpath("string(/xbel/bookmark/@href)"), uri);
    EXPECT_EQ(xpath("string(//*[local-name()=\"application\"]/@count)"), "2");
    EXPECT_EQ(xpath("string(//*[local-name()=\"application\"]/@name)"), "KelvoCAD");
    EXPECT_EQ(xpath("string(//*[local-name()=\"mime-type\"]/@type)"), "application/x-kelvocad");

    // Another program's entry, one shared with it, and ours: clearing leaves only what the other has.
    const fs::path geteilt = datei("geteilt.txt");
    liste.noteNewRecentDocument(geteilt);
    XbelRecentDocuments fremd(
        XbelRecentDocuments::Options{.applicationName = "Texteditor", .exec = "texteditor %u"});
    fremd.noteNewRecentDocument(geteilt);
    fremd.noteNewRecentDocument(datei("fremd.txt"));
    liste.clearRecentDocuments();
    EXPECT_EQ(befehlsAusgabe("xmllint --noout '" + xbel.string() + "' 2>&1; echo $?"), "0\n");
    EXPECT_EQ(xpath("count(/xbel/bookmark)"), "2");
    EXPECT_EQ(xpath("count(//*[local-name()=\"application\"][@name=\"KelvoCAD\"])"), "0");
    EXPECT_EQ(xpath("count(//*[local-name()=\"application\"][@name=\"Texteditor\"])"), "2");

    // A file that does not parse is never replaced.
    std::ofstream(xbel) << "<xbel><bookmark";
    liste.noteNewRecentDocument(plan);
    liste.clearRecentDocuments();
    EXPECT_EQ(befehlsAusgabe("cat '" + xbel.string() + "'"), "<xbel><bookmark");
    // Nor one that refers to an entity of its document type: written back, the reference would lose its
    // declaration.
    const std::string mitEntitaet = "<?xml version=\"1.0\"?>\n<!DOCTYPE xbel [<!ENTITY h \"file:///x\">]>\n"
                                    "<xbel version=\"1.0\"><bookmark href=\"&h;\"/></xbel>\n";
    std::ofstream(xbel) << mitEntitaet;
    liste.noteNewRecentDocument(plan);
    liste.clearRecentDocuments();
    std::ifstream gelesen(xbel);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(gelesen), {}), mitEntitaet);
}

} // namespace recent_documents_tests
