// The launch check's once-a-day rule against the local HTTPS feed, the outcome alerts and what their
// first buttons do, and the way into the programs folder.
#include "KelvoUI/qt/tests/update/UpdateTestHilfe.hpp"
#include "KelvoUpdaterKit/tests/UpdaterTestServer.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <deque>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>
#include <type_traits>

using namespace kelvo::ui;
using namespace kelvo::ui::updatetest;
using kelvo::json::JSONObject;

// The system's services are a form of their own, not a default of the tests' services.
static_assert(std::is_constructible_v<KelvoUpdateMeldungen, QObject*>);
using kelvo::json::JSONValue;
using kelvo::update::UpdateFeedEintrag;
using kelvo::update::UpdateFeedFehler;
using kelvo::update::UpdateKanal;
using kelvo::update::KelvoAppUpdate::Ergebnis;
using kelvo::update::KelvoUpdater::InstallationsFehler;
using kelvo::update::KelvoUpdater::Trigger;
namespace testserver = kelvo::update::testserver;

namespace {

using Sekunden = std::chrono::seconds;

// The feed of the local server behind the check.
class UpdateMitServer : public UpdateMeldungenTest {
protected:
    // The base set-up runs first; after it only the check service is replaced. The check itself
    // stays the real KelvoAppUpdate::pruefe, which gets every field of the order unchanged and the
    // local server's environment as its last argument.
    void SetUp() override {
        UpdateMeldungenTest::SetUp();
        KELVO_BRAUCHT_SERVER();
        umgebung_ = testserver::server().umgebung(wurzel_);
        // The lambda reads umgebung_ through this at each call, so the fixture has to outlive any
        // check that is still running.
        dienste().pruefe = [this](const KelvoUpdateMeldungen::PruefAuftrag& a) {
            return kelvo::update::KelvoAppUpdate::pruefe(a.appKennung, a.installiert, a.letzterAbruf,
                                                         a.ausloeser, a.jetzt, {}, umgebung_);
        };
    }
    // The count belongs to the server and keeps growing, so a test takes a baseline first and
    // compares differences.
    size_t anfragen() const { return testserver::server().anfragen().size(); }
    // A signed answer of the feed.
    static std::string antwort(const std::string& version, int64_t build, const std::string& kanal) {
        // These three are named because each goes into the answer twice, as a field of its own and
        // inside the signed text. The hash has 64 characters, the length of a SHA-256 in hex.
        const std::string url = "https://h/KelvoCAD.tar.xz";
        const std::string sha(64, 'd');
        const std::string app = "KelvoCAD";
        // The signed text joins app, version, build, channel, url and hash with "|", so version
        // 2.1.0, build 130 and beta begin it with "KelvoCAD|2.1.0|130|beta|". Order and separator
        // have to match what the check rebuilds from the fields; changing one of the six after
        // signing makes the answer invalid.
        return JSONValue(
                   JSONObject{{"app", app},
                              {"latest_version", version},
                              {"build", JSONValue::integer(build)},
                              {"channel", kanal},
                              {"url", url},
                              {"sha256", sha},
                              {"size", JSONValue::integer(10)},
                              {"mandatory", false},
                              {"changelog", "neu"},
                              {"signature", "x"},
                              {"signature_payload", testserver::server().signiere(
                                                        app + "|" + version + "|" + std::to_string(build) +
                                                        "|" + kanal + "|" + url + "|" + sha)},
                              {"update_available", true}})
            .serialized();
    }

    // Filled in SetUp and read by the check lambda on each call.
    kelvo::update::UpdateUmgebung umgebung_;
};

// Only version and channel vary, the two values versionsText depends on in these tests. The app is
// fixed to KelvoCAD, so callers pair the entry with AppIdentity::cad().
UpdateFeedEintrag eintrag(const std::string& version, UpdateKanal kanal) {
    return UpdateFeedEintrag("KelvoCAD", version, 0, kanal, "", "", 0, false, "", "", std::nullopt);
}

} // namespace

// Time is moved by hand through jetzt_, and the server's request count tells whether a check
// really asked or was held back.
TEST_F(UpdateMitServer, StartpruefungHoechstensEinmalAmTag) {
    testserver::server().datei("v1/updates/latest", R"({"update_available":false})");
    // Kept apart because jetzt_ moves on below while the steps are measured from this first check.
    const auto beginn = jetzt_;
    const size_t vorher = anfragen();

    // Two starts at once: the first stores the time before it asks, the second finds it.
    QSignalSpy fertig(meldungen_.get(), &KelvoUpdateMeldungen::pruefungBeendet);
    // Both calls are made before the event loop runs again, so the second cannot rely on the first
    // one's answer, only on the time it stored.
    meldungen_->fallsFaelligBeimStart(AppIdentity::cad());
    meldungen_->fallsFaelligBeimStart(AppIdentity::cad());
    // The signal comes for the held-back start too, hence two. Looping on the size also covers
    // both arriving within one wait, where a second wait would run into its timeout.
    while (fertig.size() < 2)
        ASSERT_TRUE(fertig.wait(60'000));
    EXPECT_EQ(anfragen(), vorher + 1);
    EXPECT_EQ(gespeichert(), beginn);

    // The second column is the total since the baseline, not the requests of that step. One second
    // short of a day still holds the check back; at exactly 86,400 seconds it asks. The row at
    // 86,401 stays at 2 because the row before it has just stored its time, so the order of the
    // rows matters.
    const struct {
        Sekunden spaeter;
        size_t anfragen;
    } starts[] = {{Sekunden(3'600), 1}, {Sekunden(86'399), 1}, {Sekunden(86'400), 2}, {Sekunden(86'401), 2}};
    for (const auto& s : starts) {
        jetzt_ = beginn + s.spaeter;
        pruefe(Trigger::launch);
        EXPECT_EQ(anfragen(), vorher + s.anfragen) << s.spaeter.count();
    }
    // The time is that of the check at 86,400, not of the call at 86,401: a launch check that is
    // held back leaves the stored time alone.
    EXPECT_EQ(gespeichert(), beginn + Sekunden(86'400));
    // Nothing newer at start: silent.
    EXPECT_TRUE(praesentator_->gezeigt.empty());
    EXPECT_TRUE(log_.empty());

    // A manual check right after asks again, stores its time and answers.
    jetzt_ = beginn + Sekunden(86'402);
    // Only two seconds after the last stored check a launch would be held back; the manual trigger
    // skips that rule, which makes it the third request.
    pruefe(Trigger::manual);
    EXPECT_EQ(anfragen(), vorher + 3);
    EXPECT_EQ(gespeichert(), jetzt_);
    ASSERT_EQ(praesentator_->gezeigt.size(), 1u);
    EXPECT_EQ(
        praesentator_->gezeigt[0],
        (UpdateAlarm{UpdateAlarm::Art::info, t("update.none.title"), t("update.none"), {t("common.ok")}}));
    // The comparison above uses t() on both sides and would also pass if the lookup merely
    // returned the key. This line rules that out.
    EXPECT_NE(t("update.none"), "update.none");

    // A stored value that is no date counts as none; a date ahead counts as a check just made.
    defaults_->setNumber("kelvo.update.lastCheck.KelvoCAD", 1.0);
    // The number has the wrong type for a date, so the check runs as if none had been made and
    // brings the total to 4.
    pruefe(Trigger::launch);
    EXPECT_EQ(anfragen(), vorher + 4);
    // 90,000 seconds ahead is more than a day away, so a rule that looked only at the size of the
    // distance would ask again. The total has to stay at 4.
    defaults_->setDate("kelvo.update.lastCheck.KelvoCAD", jetzt_ + Sekunden(90'000));
    pruefe(Trigger::launch);
    EXPECT_EQ(anfragen(), vorher + 4);
}

TEST_F(UpdateMitServer, UpdateAlarmNenntAppUndVersion) {
    // The feed says 2.1.0 with channel beta; the alert is expected to show this as 2.1-beta.
    testserver::server().datei("v1/updates/latest", antwort("2.1.0", 130, "beta"));
    pruefe(Trigger::manual);
    ASSERT_EQ(praesentator_->gezeigt.size(), 1u);
    const UpdateAlarm& alarm = praesentator_->gezeigt[0];
    EXPECT_EQ(alarm.art, UpdateAlarm::Art::update);
    EXPECT_EQ(alarm.titel, L10n::string("update.available.title", std::string("KelvoCAD")));
    EXPECT_EQ(alarm.text, L10n::string("update.available.body", std::string("2.1-beta")));
    // The line above builds its expectation from the same translation, so a text without a
    // placeholder would pass there. Here the version itself has to appear.
    EXPECT_NE(alarm.text.find("2.1-beta"), std::string::npos) << alarm.text;
    EXPECT_EQ(alarm.knoepfe, (std::vector<std::string>{t("update.install"), t("update.later")}));
    EXPECT_TRUE(hubs_.empty()); // closed: nothing else happens
    EXPECT_TRUE(geoeffnet_.empty());

    // A bad signature at start: one log record, nothing shown.
    testserver::server().datei("v1/updates/latest", antwort("2.1.0", 130, "final"));
    // The answer was signed for 2.1.0 and the version is changed afterwards, so the signed text no
    // longer fits the fields. The quotes belong to the seven replaced characters, which makes the
    // search hit the JSON value; if it were not found, replace would throw and the test would
    // fail.
    std::string body = testserver::lies(testserver::server().wurzel() / "v1/updates/latest");
    body.replace(body.find("\"2.1.0\""), 7, "\"2.2.0\"");
    testserver::server().datei("v1/updates/latest", body);
    // The manual check above stored its time. Without removing it the launch check would be held
    // back and nothing would be logged.
    defaults_->remove("kelvo.update.lastCheck.KelvoCAD");
    pruefe(Trigger::launch);
    // The one alert is still that of the manual check; the failed launch check added none.
    EXPECT_EQ(praesentator_->gezeigt.size(), 1u);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].message, "Startprüfung ohne Ergebnis: signaturUngueltig");
}

// The check runs for real against an address that refuses it, so the error comes from the actual
// fetch. abrufe counts calls of the service, since there is no server here to count requests.
TEST_F(UpdateMeldungenTest, UnerreichbarerServerBeimStartNurEinLogEintrag) {
    int abrufe = 0;
    dienste().pruefe = [&abrufe](const KelvoUpdateMeldungen::PruefAuftrag& a) {
        ++abrufe;
        kelvo::update::UpdateUmgebung u;
        u.server = "https://127.0.0.1:1"; // nothing listens there
        return kelvo::update::KelvoAppUpdate::pruefe(a.appKennung, a.installiert, a.letzterAbruf, a.ausloeser,
                                                     a.jetzt, {}, u);
    };
    pruefe(Trigger::launch);
    EXPECT_EQ(abrufe, 1);
    EXPECT_TRUE(praesentator_->gezeigt.empty());
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].subsystem, "com.kelvocreative.update");
    EXPECT_EQ(log_[0].category, "startpruefung");
    EXPECT_EQ(log_[0].type, kelvo::platform::SystemLogType::error);
    EXPECT_EQ(log_[0].message, "Startprüfung ohne Ergebnis: feedNichtErreichbar");
    // The time is stored although the check failed; the next step depends on it.
    EXPECT_EQ(gespeichert(), jetzt_);

    // The failed check still holds the next launch check back for a day.
    jetzt_ += Sekunden(60);
    pruefe(Trigger::launch);
    EXPECT_EQ(abrufe, 1);

    // Asked by hand, the error is shown, and its first button opens the download page.
    praesentator_->antworten = {0};
    // The queued 0 is the index of the pressed button, here the one for the download page. The
    // manual trigger is needed because the launch rule still blocks.
    pruefe(Trigger::manual);
    EXPECT_EQ(abrufe, 2);
    ASSERT_EQ(praesentator_->gezeigt.size(), 1u);
    EXPECT_EQ(praesentator_->gezeigt[0], (UpdateAlarm{UpdateAlarm::Art::fehler,
                                                      t("update.error.title"),
                                                      t("update.error.feedUnreachable"),
                                                      {t("update.openDownloadPage"), t("update.later")}}));
    EXPECT_EQ(geoeffnet_, std::vector<std::string>{kelvo::update::KelvoAppUpdate::downloadSeite()});
    // Still the record of the launch check: an error that is shown to the user is not logged as
    // well.
    EXPECT_EQ(log_.size(), 1u);
}

TEST_F(UpdateMeldungenTest, FehlerSchluesselUndOhneInstallierteVersion) {
    // Each feed error is paired with the key of the text a manual check has to show for it.
    const struct {
        UpdateFeedFehler fehler;
        const char* schluessel;
    } faelle[] = {
        {UpdateFeedFehler(UpdateFeedFehler::Kind::eintragUngueltig), "update.error.entryInvalid"},
        {UpdateFeedFehler(UpdateFeedFehler::Kind::signaturUngueltig), "update.error.signatureInvalid"},
        {UpdateFeedFehler::fremdeKennung("KelvoCAD", "KelvoPhoto"), "update.error.foreignApp"},
    };
    for (const auto& f : faelle) {
        praesentator_->gezeigt.clear();
        // Here the error comes back inside the result; further down the same kind of error is
        // thrown. The two ways have to be handled alike. The reference f stays valid because it
        // names an element of the table.
        dienste().pruefe = [&f](const KelvoUpdateMeldungen::PruefAuftrag&) {
            return Ergebnis::mitFehler(f.fehler);
        };
        // Manual, because a launch check would show nothing and would be held back after the first
        // pass.
        pruefe(Trigger::manual);
        ASSERT_EQ(praesentator_->gezeigt.size(), 1u) << f.schluessel;
        EXPECT_EQ(praesentator_->gezeigt[0].text, t(f.schluessel));
        // Fails if the translation is missing and the lookup hands back the key.
        EXPECT_NE(praesentator_->gezeigt[0].text, f.schluessel);
    }
    // A payload reaches the log.
    dienste().pruefe = [](const KelvoUpdateMeldungen::PruefAuftrag&) -> Ergebnis {
        throw UpdateFeedFehler::fremdeKennung("KelvoCAD", "KelvoPhoto");
    };
    // The manual checks above stored their time, which would keep this launch check from reaching
    // the throwing service.
    defaults_->remove("kelvo.update.lastCheck.KelvoCAD");
    pruefe(Trigger::launch);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].message,
              R"(Startprüfung ohne Ergebnis: fremdeKennung(erwartet: "KelvoCAD", gefunden: "KelvoPhoto"))");

    // Without an installed version a launch check stops unseen and stores nothing; by hand it says so.
    stand_.reset();
    // With the old time gone, the empty value checked below can only mean that this launch check
    // stored none.
    defaults_->remove("kelvo.update.lastCheck.KelvoCAD");
    praesentator_->gezeigt.clear();
    pruefe(Trigger::launch);
    EXPECT_TRUE(praesentator_->gezeigt.empty());
    EXPECT_FALSE(gespeichert());
    pruefe(Trigger::manual);
    ASSERT_EQ(praesentator_->gezeigt.size(), 1u);
    EXPECT_EQ(praesentator_->gezeigt[0].text, t("update.error.localVersion"));
    // Even the manual check leaves no time behind, so a failure to find the own version does not
    // use up the day's launch check.
    EXPECT_FALSE(gespeichert());
}

TEST_F(UpdateMeldungenTest, InstallationswegUeberHubOderDownloadSeite) {
    // The trailing ".0" is dropped, so 2.1.0 becomes 2.1, and beta adds its suffix. Text that is
    // no such version, like v2, is passed through unchanged and gets no suffix even on the beta
    // channel.
    EXPECT_EQ(KelvoUpdateMeldungen::versionsText(eintrag("2.1.0", UpdateKanal::beta)), "2.1-beta");
    EXPECT_EQ(KelvoUpdateMeldungen::versionsText(eintrag("2.1.0", UpdateKanal::final)), "2.1");
    EXPECT_EQ(KelvoUpdateMeldungen::versionsText(eintrag("v2", UpdateKanal::beta)), "v2");

    // An installed hub takes over.
    const fs::path hub = wurzel_ / "hub" / "kelvohub";
    legeDateiAn(hub, "");
    // The first path does not exist, so the search has to go on to the second instead of giving
    // up.
    dienste().hubPfade = [&] { return std::vector<fs::path>{wurzel_ / "fehlt", hub}; };
    bool planB = false;
    // The fallback only sets a flag here, which shows that it stays unused while a hub is found.
    dienste().planB = [&](const std::string&, const std::string&) { planB = true; };
    praesentator_->antworten = {0};
    meldungen_->zeigeUpdate(eintrag("2.1.0", UpdateKanal::beta), AppIdentity::cad());
    EXPECT_EQ(hubs_, std::vector<fs::path>{hub});
    EXPECT_FALSE(planB);

    // Without one the hub is fetched; a failure opens the download page and shows nothing more.
    dienste().hubPfade = [&] { return std::vector<fs::path>{wurzel_ / "fehlt"}; };
    // The first pass lets the fallback succeed, the second makes it throw; both have to end with
    // planBBeendet.
    for (const bool scheitert : {false, true}) {
        std::string gefragt;
        dienste().planB = [&gefragt, scheitert](const std::string& app, const std::string& hubKennung) {
            gefragt = app + "/" + hubKennung;
            if (scheitert) throw std::runtime_error("no hub");
        };
        geoeffnet_.clear();
        praesentator_->gezeigt.clear();
        praesentator_->antworten = {0};
        // The spy has to exist before the alert is answered, or a fast end could be missed.
        QSignalSpy ende(meldungen_.get(), &KelvoUpdateMeldungen::planBBeendet);
        meldungen_->zeigeUpdate(eintrag("2.1.0", UpdateKanal::beta), AppIdentity::cad());
        ASSERT_TRUE(ende.wait(60'000));
        // The signal's argument tells success: true when the fallback returned, false when it
        // threw.
        EXPECT_EQ(ende.at(0).at(0).toBool(), !scheitert);
        EXPECT_EQ(gefragt, "KelvoCAD/" + AppIdentity::hub().id);
        EXPECT_EQ(geoeffnet_.size(), scheitert ? 1u : 0u);
        if (scheitert) {
            EXPECT_EQ(geoeffnet_[0], kelvo::update::KelvoAppUpdate::downloadSeite());
        }
        // This one is the update alert itself. After a failure the download page opens without a
        // further error alert.
        EXPECT_EQ(praesentator_->gezeigt.size(), 1u);
    }
    // "Later" only closes.
    praesentator_->antworten = {1};
    meldungen_->zeigeUpdate(eintrag("2.1.0", UpdateKanal::beta), AppIdentity::cad());
    // The single entry dates from the installed hub at the top of the test; pressing the second
    // button starts nothing.
    EXPECT_EQ(hubs_.size(), 1u);
    // The workers are gone once their ends were handled.
    for (int i = 0; i < 3000 && meldungen_->laufend() > 0; ++i)
        QTest::qWait(10);
    // The loop above waits with qWait rather than a sleep because the ends of the workers are
    // handled in the event loop. It gives them up to 3000 times 10 ms, about 30 seconds.
    EXPECT_EQ(meldungen_->laufend(), 0);
}

TEST_F(UpdateMeldungenTest, InstallationsAngebotFragtVorDemErsetzen) {
    const fs::path release = wurzel_ / "home" / "Downloads" / "KelvoCAD";
    std::vector<bool> aufrufe;
    std::deque<std::optional<InstallationsFehler::Kind>> ausgaenge;
    // Stands for the installer: it notes whether replacing was allowed and then plays the next
    // scripted outcome, where nullopt means success. Each row below has to supply one outcome per
    // expected call, since front() needs a filled queue.
    dienste().installiere = [&](const fs::path& b, bool ersetzen) {
        EXPECT_EQ(b, release);
        aufrufe.push_back(ersetzen);
        const auto a = ausgaenge.front();
        ausgaenge.pop_front();
        if (a) throw InstallationsFehler(*a);
        return wurzel_ / "ziel";
    };
    const UpdateAlarm angebot{UpdateAlarm::Art::installationsAngebot,
                              t("update.installLocation.title"),
                              t("update.installLocation.body"),
                              {t("update.installLocation.install"), t("update.later")}};
    // Title and second button equal those of the offer; kind, text and first button tell the
    // question apart from it.
    const UpdateAlarm ersetzen{UpdateAlarm::Art::ersetzenFrage,
                               t("update.installLocation.title"),
                               t("update.installLocation.exists"),
                               {t("update.installLocation.replace"), t("update.later")}};
    using IK = InstallationsFehler::Kind;
    // A row reads as button indices in the order the alerts appear, the installer's outcomes, the
    // alerts expected, the replace flag of each call and the number of quits. Take {0, 0, 1}:
    // install is accepted, the target exists, replacing is accepted, the restart fails and the
    // error is closed. That gives the calls false and true, three alerts and no quit.
    const struct {
        std::deque<int> antworten;
        std::deque<std::optional<IK>> ausgaenge;
        std::vector<UpdateAlarm::Art> alarme;
        std::vector<bool> aufrufe;
        int beendet;
    } faelle[] = {
        {{1}, {}, {UpdateAlarm::Art::installationsAngebot}, {}, 0},
        {{0}, {std::nullopt}, {UpdateAlarm::Art::installationsAngebot}, {false}, 1},
        {{0, 1},
         {IK::zielBereitsVorhanden},
         {UpdateAlarm::Art::installationsAngebot, UpdateAlarm::Art::ersetzenFrage},
         {false},
         0},
        {{0, 0},
         {IK::zielBereitsVorhanden, std::nullopt},
         {UpdateAlarm::Art::installationsAngebot, UpdateAlarm::Art::ersetzenFrage},
         {false, true},
         1},
        {{0, 0, 1},
         {IK::zielBereitsVorhanden, IK::neustartFehlgeschlagen},
         {UpdateAlarm::Art::installationsAngebot, UpdateAlarm::Art::ersetzenFrage, UpdateAlarm::Art::fehler},
         {false, true},
         0},
        {{0, 1},
         {IK::kopierenFehlgeschlagen},
         {UpdateAlarm::Art::installationsAngebot, UpdateAlarm::Art::fehler},
         {false},
         0},
    };
    // The rows share one fixture, so everything recorded is cleared before each; the index names
    // the failing row.
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const auto& f = faelle[i];
        praesentator_->gezeigt.clear();
        praesentator_->antworten = f.antworten;
        ausgaenge = f.ausgaenge;
        aufrufe.clear();
        beendet_ = 0;
        // The whole dialogue runs inside this call, so its traces can be read directly afterwards
        // without waiting.
        meldungen_->installationAnbieten(release);
        std::vector<UpdateAlarm::Art> arten;
        for (const auto& a : praesentator_->gezeigt)
            arten.push_back(a.art);
        // Only the kinds are compared here; the full texts of the offer and the replace question
        // are compared below.
        EXPECT_EQ(arten, f.alarme) << i;
        EXPECT_EQ(aufrufe, f.aufrufe) << i;
        EXPECT_EQ(beendet_, f.beendet) << i;
        EXPECT_EQ(praesentator_->gezeigt[0], angebot) << i;
        if (arten.size() > 1 && arten[1] == UpdateAlarm::Art::ersetzenFrage) {
            EXPECT_EQ(praesentator_->gezeigt[1], ersetzen) << i;
        }
        if (arten.back() == UpdateAlarm::Art::fehler) {
            // One text serves both failures in the table, the failed copy and the failed restart.
            EXPECT_EQ(praesentator_->gezeigt.back().text, t("update.installLocation.failed")) << i;
        }
    }
}

// The desktop's own steps: the old copy goes to the freedesktop trash, the new copy is started with
// the installing process's id.
TEST_F(UpdateMeldungenTest, ErsetzteKopieLiegtImPapierkorb) {
    if (!kelvo::testwerkzeuge::programmVorhanden("gio") ||
        !kelvo::testwerkzeuge::programmVorhanden("dbus-run-session"))
        KELVO_WERKZEUG_FEHLT("gio (libglib2.0-bin, gvfs) or dbus-run-session is missing");
    // qgetenv returns a null array for an unset variable and an empty one for a variable set to
    // nothing. The restoring step at the end relies on this difference.
    const QByteArray datenVorher = qgetenv("XDG_DATA_HOME");
    const fs::path daten = wurzel_ / "data";
    fs::create_directories(daten); // the desktop keeps its trash in an existing data folder
    // Set before the installation so that the trash lands under this test's root and not in the
    // user's own data folder.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(daten.string()));

    const fs::path programme = kelvo::update::KelvoUpdater::programmeOrdner();
    // The copy already in the programs folder, marked "alt"; it makes the installation ask before
    // replacing.
    legeReleaseAn(programme / "KelvoCAD", "alt");
    const fs::path spur = wurzel_ / "gestartet";
    // The new release is marked "neu" and gets the path spur, where its started copy leaves its
    // arguments.
    const fs::path release = legeReleaseAn(wurzel_ / "home" / "Downloads" / "KelvoCAD", "neu", spur);
    // Puts the real installer in place, so files are moved and a process is started for real.
    dienste().installiere = KelvoUpdateMeldungen::Dienste::standard().installiere;
    // First install, then replace.
    praesentator_->antworten = {0, 0};
    meldungen_->installationAnbieten(release);
    EXPECT_EQ(beendet_, 1);
    ASSERT_EQ(praesentator_->gezeigt.size(), 2u);
    EXPECT_EQ(praesentator_->gezeigt[1].art, UpdateAlarm::Art::ersetzenFrage);

    std::ifstream stand(programme / "KelvoCAD" / "share" / "kelvocad" / "stand");
    // The marker of the new release at the old place shows that the folder was really exchanged.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stand), {}), "neu");
    // The started copy is a detached process: give it time to write its arguments.
    for (int i = 0; i < 3000 && !fs::exists(spur); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream argumente(spur);
    std::string zeile;
    std::getline(argumente, zeile);
    // The new copy learns the id of the process that installed it, which here is the test program
    // itself.
    EXPECT_EQ(zeile, "--nach-installation " + std::to_string(QCoreApplication::applicationPid()));
    EXPECT_EQ(fs::exists(kelvo::update::KelvoUpdater::desktopEintragDatei()), true);

    // The listing runs on a session bus of its own, with a time limit so that a hanging service
    // cannot block the test. The data folder is given again in the command so that gio looks at
    // the same trash.
    const std::string liste =
        kelvo::testwerkzeuge::befehlsAusgabe("XDG_DATA_HOME=" + testserver::q(daten) +
                                             " timeout 60 dbus-run-session -- gio trash --list 2>/dev/null");
    std::vector<std::string> imPapierkorb;
    // Each line holds the trash entry, a tab and the original path. Only the part after the tab is
    // kept; lines without a tab are skipped.
    std::istringstream zeilen(liste);
    for (std::string z; std::getline(zeilen, z);)
        if (const size_t tab = z.find('\t'); tab != std::string::npos)
            imPapierkorb.push_back(z.substr(tab + 1));
    ASSERT_EQ(imPapierkorb.size(), 1u) << liste;
    // The original path shows the steps: the old copy was first renamed to a hidden name beside
    // the new one, in the programs folder, and went to the trash from there.
    EXPECT_TRUE(fs::path(imPapierkorb[0]).parent_path() == programme) << imPapierkorb[0];
    EXPECT_TRUE(fs::path(imPapierkorb[0]).filename().string().starts_with(".KelvoCAD.alt-"))
        << imPapierkorb[0];
    // Nothing but the new copy may remain, neither the renamed old folder nor a temporary one.
    std::set<std::string> uebrig;
    for (const auto& e : fs::directory_iterator(programme))
        uebrig.insert(e.path().filename().string());
    EXPECT_EQ(uebrig, std::set<std::string>{"KelvoCAD"});

    // An unset variable has to be removed again; putting the null array back would leave it set
    // but empty for later tests.
    if (datenVorher.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", datenVorher);
}
