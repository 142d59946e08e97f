// The update alerts answered by a test, a private folder root, own user defaults and a settable clock.
#pragma once

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/SystemLog.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/update/KelvoUpdateMeldungen.hpp"
#include "KelvoUpdaterKit/KelvoUpdaterInstallation.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::ui::updatetest {

namespace fs = std::filesystem;

// Stands in for the alert window: it keeps a copy of every alert it is asked to show and answers
// from a queue the test fills beforehand, so nothing waits for a user.
class FalscherPraesentator : public UpdateMeldungsPraesentator {
public:
    std::vector<UpdateAlarm> gezeigt;
    // Given in order; an alert without an answer is closed (-1).
    std::deque<int> antworten;
    int zeige(const UpdateAlarm& alarm) override {
        gezeigt.push_back(alarm);
        if (antworten.empty()) return -1;
        const int a = antworten.front();
        antworten.pop_front();
        return a;
    }
};

// Creates missing parent folders first, since an ofstream does not, and replaces an existing file
// whole. Binary mode keeps the line ends of the shell scripts as written.
inline void legeDateiAn(const fs::path& datei, std::string_view inhalt) {
    fs::create_directories(datei.parent_path());
    std::ofstream(datei, std::ios::binary | std::ios::trunc) << inhalt;
}

// A release folder; its "stand" file tells copies apart, its program writes its arguments to `spur`.
inline fs::path legeReleaseAn(const fs::path& ordner, const std::string& stand, const fs::path& spur = {}) {
    // With a `spur` the script writes its arguments there on one line; the single `>` replaces the
    // file, so only the last run can be read. Without one it just exits with 0.
    legeDateiAn(ordner / "bin" / "kelvocad",
                spur.empty() ? "#!/bin/sh\nexit 0\n" : "#!/bin/sh\necho \"$@\" > '" + spur.string() + "'\n");
    // A newly written file has no execute bit; without this step the script could not be started.
    fs::permissions(ordner / "bin" / "kelvocad", fs::perms::owner_all);
    legeDateiAn(ordner / "share" / "kelvocad" / "relocatable", "");
    legeDateiAn(ordner / "share" / "kelvocad" / "stand", stand);
    return ordner;
}

class UpdateMeldungenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ordner_.emplace("kelvo-update-ui");
        wurzel_ = ordner_->path;
        platform::PlatformFolders::setOverrideRoot(wurzel_);
        // Kept so that TearDown can put back the language that was in force before this test.
        sprache_ = L10n::overrideLanguage();
        L10n::setOverrideLanguage(AppLanguage::en);
        platform::SystemLog::setCaptureForTesting(
            [this](const platform::SystemLogRecord& r) { log_.push_back(r); });
        defaults_ = std::make_unique<platform::UserDefaults>("kelvo-update-test");

        praesentator_ = std::make_shared<FalscherPraesentator>();
        // The lambdas read the fixture's members at each call, so a test may change `jetzt_`,
        // `stand_` or `bundle_` after SetUp and the next call sees the new value.
        KelvoUpdateMeldungen::Dienste d;
        d.defaults = defaults_.get();
        d.jetzt = [this] { return jetzt_; };
        d.installationsStand = [this](const AppIdentity&) { return stand_; };
        d.pruefe = [](const KelvoUpdateMeldungen::PruefAuftrag&) {
            return update::KelvoAppUpdate::Ergebnis::keinUpdate();
        };
        d.praesentator = praesentator_;
        d.oeffneAdresse = [this](const std::string& a) { geoeffnet_.push_back(a); };
        d.laufendesBundle = [this] { return bundle_; };
        // A test that reaches an installation has to put its own function here first; otherwise
        // this throws.
        d.installiere = [](const fs::path&, bool) -> fs::path { throw std::logic_error("not expected"); };
        d.beenden = [this] { ++beendet_; };
        d.hubPfade = [] { return std::vector<fs::path>{}; };
        d.oeffneHub = [this](const fs::path& p) {
            hubs_.push_back(p);
            return true;
        };
        d.planB = [](const std::string&, const std::string&) {};
        meldungen_ = std::make_unique<KelvoUpdateMeldungen>(std::move(d));
    }
    void TearDown() override {
        // Goes first because it holds a raw pointer to `defaults_` and lambdas that capture the
        // fixture.
        meldungen_.reset();
        // The capture function refers to `log_` through `this` and must not outlive the test.
        platform::SystemLog::setCaptureForTesting({});
        L10n::setOverrideLanguage(sprache_);
        platform::PlatformFolders::setOverrideRoot(std::nullopt);
        ordner_.reset();
    }

    // The services were moved into the object in SetUp, so a test replaces one through this
    // reference.
    KelvoUpdateMeldungen::Dienste& dienste() { return meldungen_->dienste(); }
    // One check to its end.
    void pruefe(update::KelvoUpdater::Trigger ausloeser) {
        // The spy has to exist before the check starts: a check may finish inside `pruefen`, and
        // the signal would then go uncounted. In that case the wait is skipped, as it would look
        // for a second signal for 60 seconds.
        QSignalSpy fertig(meldungen_.get(), &KelvoUpdateMeldungen::pruefungBeendet);
        meldungen_->pruefen(AppIdentity::cad(), ausloeser);
        if (fertig.isEmpty()) {
            ASSERT_TRUE(fertig.wait(60'000));
        }
    }
    std::optional<update::KelvoUpdater::Zeitpunkt> gespeichert() const {
        return defaults_->date("kelvo.update.lastCheck.KelvoCAD");
    }
    static std::string t(std::string_view key) { return L10n::string(key); }

    std::optional<testwerkzeuge::TempOrdner> ordner_;
    fs::path wurzel_;
    AppLanguage sprache_ = AppLanguage::system;
    std::unique_ptr<platform::UserDefaults> defaults_;
    std::shared_ptr<FalscherPraesentator> praesentator_;
    std::unique_ptr<KelvoUpdateMeldungen> meldungen_;
    // Stands still until a test moves it, so intervals between checks are exact.
    update::KelvoUpdater::Zeitpunkt jetzt_{std::chrono::seconds(1'800'000'000)};
    std::optional<update::UpdateVersionsstand> stand_ =
        update::UpdateVersionsstand{{1, 4}, update::UpdateKanal::beta, 120};
    std::optional<fs::path> bundle_;
    std::vector<platform::SystemLogRecord> log_;
    std::vector<std::string> geoeffnet_;
    std::vector<fs::path> hubs_;
    int beendet_ = 0;
};

} // namespace kelvo::ui::updatetest
