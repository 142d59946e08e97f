#include <gtest/gtest.h>
#include <type_traits>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <QElapsedTimer>

#include <chrono>
#include <csignal>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPreferences/RecentDocuments.hpp"
#include "KelvoPreferences/qt/DocumentDuplicator.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/FileManagerReveal.hpp"
#include "KelvoUI/qt/tests/MessageBoxAntwort.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestDateimanager.hpp"
#include "testsupport/KelvoTestTools.hpp"

namespace document_duplicator_tests {

using namespace kelvo::preferences;
namespace fs = std::filesystem;

// An outcome always names its case.
static_assert(!std::is_default_constructible_v<DocumentDuplicationOutcome>);

class DocumentDuplicatorTest : public kelvo::ui::testhilfe::SprachTest {
protected:
    void SetUp() override {
        SprachTest::SetUp();
        fs::create_directories(root_ / "docs");
        kelvo::platform::PlatformFolders::setOverrideRoot(root_);
        DocumentDuplicator::setAlertPresenter(
            [this](QWidget*, const PreferencesAlert& alert) { gezeigt_.push_back(alert); });
        DocumentDuplicator::setRevealer(
            [this](const std::vector<fs::path>& dateien) { aufgedeckt_.push_back(dateien); });
    }
    void TearDown() override {
        DocumentDuplicator::setAlertPresenter({});
        DocumentDuplicator::setRevealer({});
        kelvo::platform::PlatformFolders::setOverrideRoot(std::nullopt);
        SprachTest::TearDown();
    }
    fs::path datei(const std::string& name) {
        const fs::path p = root_ / "docs" / name;
        std::ofstream(p) << "x";
        return p;
    }

    kelvo::testwerkzeuge::TempOrdner ordner_{"kelvo-duplicate"};
    fs::path root_ = ordner_.path;
    std::vector<PreferencesAlert> gezeigt_;
    std::vector<std::vector<fs::path>> aufgedeckt_;
};

TEST_F(DocumentDuplicatorTest, CopyNamesCountUpPastTakenNames) {
    const fs::path plan = datei("Plan.qvcad");
    const fs::path ordner = root_ / "docs";
    EXPECT_EQ(DocumentDuplicator::copyURL(plan, "Kopie"), ordner / "Plan Kopie.qvcad");
    datei("Plan Kopie.qvcad");
    EXPECT_EQ(DocumentDuplicator::copyURL(plan, "Kopie"), ordner / "Plan Kopie 2.qvcad");
    // A folder and a dangling link take a name as much as a file does.
    fs::create_directory(ordner / "Plan Kopie 2.qvcad");
    EXPECT_EQ(DocumentDuplicator::copyURL(plan, "Kopie"), ordner / "Plan Kopie 3.qvcad");
    fs::create_symlink(root_ / "nirgends", ordner / "Plan Kopie 3.qvcad");
    EXPECT_EQ(DocumentDuplicator::copyURL(plan, "Kopie"), ordner / "Plan Kopie 4.qvcad");

    // No extension: no trailing full stop; only the last extension is split off.
    const fs::path ohne = datei("Notizen");
    EXPECT_EQ(DocumentDuplicator::copyURL(ohne, "copy"), ordner / "Notizen copy");
    datei("Notizen copy");
    EXPECT_EQ(DocumentDuplicator::copyURL(ohne, "copy"), ordner / "Notizen copy 2");
    EXPECT_EQ(DocumentDuplicator::copyURL(ordner / "a.tar.gz", "copy"), ordner / "a.tar copy.gz");
}

// A copy name the file system cannot look at (here longer than a file name may be) is nothing that
// exists: the first candidate is chosen and its write fails, where counting on would never end.
TEST_F(DocumentDuplicatorTest, ANameThatCannotBeLookedAtIsTriedOnce) {
    PreferencesStore store("KelvoCAD");
    kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::en);
    const std::string basis(245, 'p');
    const fs::path plan = datei(basis + ".qvcad");
    const fs::path erwartet = root_ / "docs" / (basis + " copy.qvcad");
    auto ergebnis =
        std::make_shared<std::promise<std::pair<DocumentDuplicationOutcome, std::vector<fs::path>>>>();
    auto antwort = ergebnis->get_future();
    std::thread([ergebnis, plan, &store] {
        std::vector<fs::path> ziele;
        const auto outcome = DocumentDuplicator::attempt(plan, store, {}, [&](const fs::path& ziel) {
            ziele.push_back(ziel);
            return static_cast<bool>(std::ofstream(ziel));
        });
        ergebnis->set_value({outcome, ziele});
    }).detach();
    // Only a search that never ends runs into this bound.
    ASSERT_EQ(antwort.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const auto [outcome, ziele] = antwort.get();
    EXPECT_EQ(outcome, DocumentDuplicationOutcome::writeFailed());
    EXPECT_EQ(ziele, std::vector<fs::path>{erwartet});
}

TEST_F(DocumentDuplicatorTest, WithoutAFileNothingIsWritten) {
    PreferencesStore store("KelvoCAD");
    kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::en);
    int geschrieben = 0;
    const auto schreiber = [&](const fs::path&) { return ++geschrieben > 0; };
    EXPECT_EQ(DocumentDuplicator::duplicate(std::nullopt, store, schreiber),
              DocumentDuplicationOutcome::notSavedYet());
    EXPECT_EQ(geschrieben, 0);
    EXPECT_TRUE(aufgedeckt_.empty());
    ASSERT_EQ(gezeigt_.size(), 1u);
    EXPECT_EQ(gezeigt_[0].title, "The document has not been saved yet");
    EXPECT_EQ(gezeigt_[0].message, kelvo::ui::L10n::string("duplicate.alert.notSaved.message"));
}

TEST_F(DocumentDuplicatorTest, AFailedWriteChangesNothing) {
    PreferencesStore store("KelvoCAD");
    kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::en);
    const fs::path plan = datei("Plan.qvcad");
    std::vector<fs::path> ziele;
    const auto outcome = DocumentDuplicator::duplicate(plan, store, [&](const fs::path& ziel) {
        ziele.push_back(ziel);
        return false;
    });
    EXPECT_EQ(outcome, DocumentDuplicationOutcome::writeFailed());
    EXPECT_EQ(ziele, std::vector<fs::path>{root_ / "docs" / "Plan copy.qvcad"});
    EXPECT_TRUE(RecentDocuments::urls(store).empty());
    EXPECT_TRUE(aufgedeckt_.empty());
    ASSERT_EQ(gezeigt_.size(), 1u);
    EXPECT_EQ(gezeigt_[0].title, kelvo::ui::L10n::string("duplicate.alert.failed.title"));
}

TEST_F(DocumentDuplicatorTest, AGoodCopyIsNotedAndRevealedOnce) {
    const fs::path plan = datei("Plan.qvcad");
    const auto schreiber = [](const fs::path& ziel) {
        std::ofstream(ziel) << "kopie";
        return true;
    };
    for (const std::optional<std::string>& app :
         {std::optional<std::string>("KelvoCAD"), std::optional<std::string>()}) {
        PreferencesStore store(app);
        // A new store applies its stored language; the copy word is taken at the call.
        kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::de);
        aufgedeckt_.clear();
        const auto outcome = DocumentDuplicator::duplicate(plan, store, schreiber);
        const fs::path kopie = root_ / "docs" / (app ? "Plan Kopie.qvcad" : "Plan Kopie 2.qvcad");
        EXPECT_EQ(outcome, DocumentDuplicationOutcome::duplicated(kopie));
        EXPECT_TRUE(fs::is_regular_file(kopie));
        EXPECT_EQ(aufgedeckt_, std::vector<std::vector<fs::path>>{{kopie}});
        if (app) {
            ASSERT_FALSE(RecentDocuments::urls(store).empty());
            EXPECT_EQ(RecentDocuments::urls(store).front(), kopie);
        }
    }
    EXPECT_TRUE(gezeigt_.empty()) << "a good copy tells nothing";

    // attempt reports through the given revealer and never alerts.
    PreferencesStore store("KelvoCAD");
    kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::de);
    std::vector<std::vector<fs::path>> eigene;
    const auto outcome = DocumentDuplicator::attempt(
        plan, store, [&](const std::vector<fs::path>& d) { eigene.push_back(d); }, schreiber);
    EXPECT_EQ(outcome.url.filename(), "Plan Kopie 3.qvcad");
    EXPECT_EQ(eigene.size(), 1u);
    EXPECT_EQ(DocumentDuplicator::attempt(std::nullopt, store, nullptr, schreiber),
              DocumentDuplicationOutcome::notSavedYet());
    EXPECT_EQ(DocumentDuplicator::attempt(plan, store, nullptr, [](const fs::path&) { return false; }),
              DocumentDuplicationOutcome::writeFailed());
    EXPECT_TRUE(gezeigt_.empty());
}

TEST_F(DocumentDuplicatorTest, TheStandardAlertIsAWarningWithOneButton) {
    DocumentDuplicator::setAlertPresenter({});
    DocumentDuplicator::present(DocumentDuplicationOutcome::duplicated(root_ / "x"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    QString text;
    QStringList knoepfe;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    kelvo::ui::testhilfe::beantworte(
        [&](QMessageBox* box) {
            text = box->text();
            knoepfe = kelvo::ui::testhilfe::titel(box);
            icon = box->icon();
            box->buttons().front()->click();
        },
        [] { DocumentDuplicator::present(DocumentDuplicationOutcome::writeFailed()); });
    EXPECT_EQ(text, "The copy could not be made");
    EXPECT_EQ(knoepfe, QStringList{"OK"});
    EXPECT_EQ(icon, QMessageBox::Warning);
}

TEST(FileManagerRevealTest, ShowItemsOverTheBusElseTheFolder) {
    if (const auto fehlt = kelvo::testwerkzeuge::DateimanagerBus::fehlendesWerkzeug())
        KELVO_WERKZEUG_FEHLT(*fehlt);
    kelvo::testwerkzeuge::DateimanagerBus bus;
    ASSERT_FALSE(bus.adresse.empty());
    const QString adresse = QString::fromStdString(bus.adresse);
    const fs::path datei = "/tmp/Plan Kopie #2.qvcad";
    std::vector<fs::path> geoeffnet;
    const auto warteBis = [](const std::function<bool()>& fertig) {
        QElapsedTimer uhr;
        uhr.start();
        while (!fertig() && uhr.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    };

    // Nobody owns the name: the folder is opened instead.
    kelvo::ui::revealInFileManager({datei}, adresse,
                                   [&](const fs::path& ordner) { geoeffnet.push_back(ordner); });
    warteBis([&] { return !geoeffnet.empty(); });
    EXPECT_EQ(geoeffnet, std::vector<fs::path>{"/tmp"});

    ASSERT_TRUE(bus.starte());
    kelvo::ui::revealInFileManager({datei}, adresse,
                                   [&](const fs::path& ordner) { geoeffnet.push_back(ordner); });
    warteBis([&] { return bus.zeilen().size() >= 2; });
    ASSERT_EQ(bus.zeilen().size(), 2u);
    EXPECT_EQ(bus.zeilen()[1], "file:///tmp/Plan%20Kopie%20%232.qvcad|");
    QApplication::processEvents();
    EXPECT_EQ(geoeffnet.size(), 1u) << "a file manager that answered is not followed by the folder";
}

} // namespace document_duplicator_tests
