// Installing a release folder into the programs folder: the offer, the staged swap, start, trash,
// every way back, the launcher entry and the new copy's wait for the old process.
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUpdaterKit/KelvoUpdaterInstallation.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvo::update;
using namespace kelvo::update::KelvoUpdater;
using kelvo::platform::PlatformFolders::setOverrideRoot;
using IK = InstallationsFehler::Kind;

namespace {

namespace fs = std::filesystem;

std::string leseDatei(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

void legeAn(const fs::path& datei, std::string_view inhalt) {
    fs::create_directories(datei.parent_path());
    std::ofstream(datei, std::ios::binary | std::ios::trunc) << inhalt;
}

std::string zitiere(const fs::path& p) {
    // For a shell command line; expects a path without a single quote.
    return "'" + p.string() + "'";
}

// A file manager whose n-th move fails (1-based; 0 never).
class WackligerDateiManager : public DateiManager {
public:
    // The count starts at 1 with the first move, so 0 matches none.
    int scheiterndeVerschiebung = 0;
    int verschiebungen = 0;
    void verschiebe(const fs::path& von, const fs::path& nach) override {
        // The failed move counts too, so the moves after it, such as the one that restores the old
        // copy, go through again.
        if (++verschiebungen == scheiterndeVerschiebung)
            throw fs::filesystem_error("refused", von, nach,
                                       std::make_error_code(std::errc::permission_denied));
        DateiManager::verschiebe(von, nach);
    }
};

// Gives each test a release in a Downloads folder and a target folder, both below a temporary
// root, with the start and trash steps replaced by ones that record their calls. The copy and
// launcher steps stay empty and take their defaults, so the real ones run unless a test sets its
// own.
class ProgrammeInstallation : public ::testing::Test {
protected:
    void SetUp() override {
        setOverrideRoot(wurzel_);
        // Must lie outside programmeOrdner(), which the override puts below this same home, or no
        // installation would be due.
        release_ = release(wurzel_ / "home" / "Downloads" / "KelvoCAD", "neu");
        // Not programmeOrdner(): the target folder is an argument of its own and does not exist
        // yet.
        programme_ = wurzel_ / "programme";
        schritte_.starten = [this](const fs::path& p) {
            gestartet_.push_back(p);
            // Read at the call, so a test can change the answer after SetUp.
            return startAntwort_;
        };
        schritte_.papierkorb = [this](const fs::path& p) {
            fs::create_directories(wurzel_ / "papierkorb");
            // The hidden name is kept, so that a test can read the token from it.
            fs::rename(p, wurzel_ / "papierkorb" / p.filename());
            getrasht_.push_back(p);
        };
    }
    void TearDown() override { setOverrideRoot(std::nullopt); }

    // A release folder whose "stand" file tells copies apart.
    static fs::path release(const fs::path& ordner, const std::string& stand) {
        legeAn(ordner / "bin" / "kelvocad", "#!/bin/sh\n");
        // The owner's execute bit is what a copy has to carry over; a file written by legeAn has
        // none.
        fs::permissions(ordner / "bin" / "kelvocad", fs::perms::owner_all | fs::perms::group_read);
        legeAn(ordner / "share" / "kelvocad" / "relocatable", "");
        legeAn(ordner / "share" / "kelvocad" / "stand", stand);
        // A relative target, so the link also resolves inside the copy.
        fs::create_symlink("stand", ordner / "share" / "kelvocad" / "verweis");
        return ordner;
    }
    static std::set<std::string> eintraege(const fs::path& ordner) {
        std::set<std::string> namen;
        std::error_code ec;
        // Hidden names are listed too, which exposes a forgotten staging or old folder. A missing
        // folder sets `ec` and yields an empty set.
        for (const auto& e : fs::directory_iterator(ordner, ec))
            namen.insert(e.path().filename().string());
        return namen;
    }
    static std::string stand(const fs::path& kopie) {
        return leseDatei(kopie / "share" / "kelvocad" / "stand");
    }
    IK fehler(const std::function<void()>& f) {
        try {
            f();
        } catch (const InstallationsFehler& e) {
            return e.kind;
        }
        ADD_FAILURE() << "no InstallationsFehler";
        return IK::nichtNoetig;
    }
    fs::path installiere(bool ersetzen, DateiManager& dm = DateiManager::standard()) {
        return installiereNachProgramme(release_, programme_, ersetzen, dm, schritte_);
    }

    kelvo::testwerkzeuge::TempOrdner ordner_{"kelvo-programme"};
    fs::path wurzel_ = ordner_.path, release_, programme_;
    InstallationsSchritte schritte_;
    bool startAntwort_ = true;
    std::vector<fs::path> gestartet_, getrasht_;
};

} // namespace

TEST_F(ProgrammeInstallation, AngebotNurFuerReleaseOrdnerAusserhalbDesProgrammeOrdners) {
    // The real programs folder below the override root, whereas `programme_` merely serves as the
    // target.
    const fs::path programme = programmeOrdner();
    EXPECT_EQ(programme, wurzel_ / "home" / ".local" / "opt" / "KelvoCREATE");
    const fs::path installiert = release(programme / "KelvoCAD", "alt");
    release(programme / "Suite" / "KelvoCAD", "alt");
    // Shares the beginning "KelvoCREATE" with the programs folder, which a comparison of plain
    // text would take for being inside.
    release(wurzel_ / "home" / ".local" / "opt" / "KelvoCREATE-alt" / "KelvoCAD", "x");
    fs::create_symlink(programme, wurzel_ / "verweis");
    // A build tree has its program but no release marker.
    legeAn(wurzel_ / "build" / "bin" / "kelvocad", "");

    // The first four cases name releases outside under differing spellings; of the rest, four
    // reach into the programs folder directly, through ".." or through a link, and two are no
    // releases.
    const struct {
        fs::path bundle;
        bool angebot;
    } faelle[] = {
        {release_, true},
        {release_.string() + "/", true},
        {wurzel_ / "home" / "Downloads" / "." / "KelvoCAD", true},
        {wurzel_ / "home" / ".local" / "opt" / "KelvoCREATE-alt" / "KelvoCAD", true},
        {installiert, false},
        {programme / "Suite" / "KelvoCAD", false},
        {programme / ".." / "KelvoCREATE" / "KelvoCAD", false},
        {wurzel_ / "verweis" / "KelvoCAD", false},
        {wurzel_ / "build", false},
        {wurzel_ / "fehlt", false},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(needsInstallationOffer(f.bundle), f.angebot) << f.bundle;
        const auto ziel = installationTarget(f.bundle, programme_);
        EXPECT_EQ(ziel.has_value(), f.angebot) << f.bundle;
        if (ziel) {
            EXPECT_EQ(*ziel, programme_ / "KelvoCAD") << f.bundle;
        }
    }

    // Even with `ersetzen` true an installed copy is refused, before anything is moved or started.
    EXPECT_EQ(fehler([&] {
                  installiereNachProgramme(installiert, programme, true, DateiManager::standard(), schritte_);
              }),
              IK::nichtNoetig);
    EXPECT_EQ(stand(installiert), "alt");
    EXPECT_TRUE(gestartet_.empty());
}

TEST_F(ProgrammeInstallation, OhneAlteKopieBleibtNurDieInstallierte) {
    // No verknuepfen step: the real launcher entry, below the test's data folder.
    const fs::path ziel = installiere(false);
    EXPECT_EQ(ziel, programme_ / "KelvoCAD");
    // The exact set also proves that the staging folder was moved, not left behind.
    EXPECT_EQ(eintraege(programme_), std::set<std::string>{"KelvoCAD"});
    EXPECT_EQ(stand(ziel), "neu");
    EXPECT_TRUE(fs::is_symlink(ziel / "share" / "kelvocad" / "verweis"));
    EXPECT_NE(fs::status(ziel / "bin" / "kelvocad").permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(gestartet_, std::vector<fs::path>{ziel});
    EXPECT_TRUE(getrasht_.empty());
    EXPECT_EQ(stand(release_), "neu");

    const fs::path eintrag = wurzel_ / "data" / "applications" / "kelvocad.desktop";
    ASSERT_EQ(desktopEintragDatei(), eintrag);
    const std::string text = leseDatei(eintrag);
    // The path is compared unescaped, which holds as long as the temporary root has none of the
    // characters that alsExecArgument escapes.
    EXPECT_NE(text.find("Exec=\"" + (ziel / "bin" / "kelvocad").string() + "\" %F\n"), std::string::npos)
        << text;
    if (!kelvo::testwerkzeuge::programmVorhanden("desktop-file-validate"))
        KELVO_WERKZEUG_FEHLT("desktop-file-validate (desktop-file-utils) is missing");
    EXPECT_EQ(std::system(("desktop-file-validate " + zitiere(eintrag)).c_str()), 0)
        << kelvo::testwerkzeuge::befehlsAusgabe("desktop-file-validate " + zitiere(eintrag) + " 2>&1");
}

TEST_F(ProgrammeInstallation, AlteKopieOhneErsetzenBleibtUnberuehrt) {
    release(programme_ / "KelvoCAD", "alt");
    bool kopiert = false;
    // The flag shows that the refusal comes before the copying, not after it.
    schritte_.kopieren = [&](const fs::path&, const fs::path&) { kopiert = true; };
    EXPECT_EQ(fehler([&] { installiere(false); }), IK::zielBereitsVorhanden);
    EXPECT_FALSE(kopiert);
    EXPECT_EQ(eintraege(programme_), std::set<std::string>{"KelvoCAD"});
    EXPECT_EQ(stand(programme_ / "KelvoCAD"), "alt");
    EXPECT_TRUE(gestartet_.empty());
}

TEST_F(ProgrammeInstallation, ErsetzenTauschtUndTrashtDieAlteKopie) {
    release(programme_ / "KelvoCAD", "alt");
    const fs::path ziel = installiere(true);
    EXPECT_EQ(stand(ziel), "neu");
    EXPECT_EQ(eintraege(programme_), std::set<std::string>{"KelvoCAD"});
    ASSERT_EQ(getrasht_.size(), 1u);
    // The token is an upper-case UUID.
    const std::string name = getrasht_[0].filename().string();
    ASSERT_TRUE(name.starts_with(".KelvoCAD.alt-")) << name;
    // 14 is the length of ".KelvoCAD.alt-": 1 for the dot, 8 for the name, 5 for ".alt-".
    const std::string token = name.substr(14);
    const auto uuid = kelvo::UUID::parse(token);
    ASSERT_TRUE(uuid) << name;
    // Printing the parsed value gives the same text only if the token was in the canonical
    // spelling.
    EXPECT_EQ(uuid->uuidString(), token);
    EXPECT_EQ(stand(wurzel_ / "papierkorb" / getrasht_[0].filename()), "alt");

    // A trash that fails keeps the hidden old copy beside a good installation.
    schritte_.papierkorb = [](const fs::path&) { throw std::runtime_error("no trash"); };
    // The copy installed above is now the old one; a failed trash is ignored and the call still
    // succeeds.
    EXPECT_EQ(installiere(true), ziel);
    const auto namen = eintraege(programme_);
    ASSERT_EQ(namen.size(), 2u);
    EXPECT_TRUE(namen.count("KelvoCAD"));
    EXPECT_EQ(std::count_if(namen.begin(), namen.end(),
                            [](const std::string& n) { return n.starts_with(".KelvoCAD.alt-"); }),
              1);
}

TEST_F(ProgrammeInstallation, AbgelehnterStartStelltDenAltenStandHer) {
    startAntwort_ = false;
    EXPECT_EQ(fehler([&] { installiere(true); }), IK::neustartFehlgeschlagen);
    // Without an old copy the way back just removes the refused one.
    EXPECT_TRUE(eintraege(programme_).empty());

    release(programme_ / "KelvoCAD", "alt");
    EXPECT_EQ(fehler([&] { installiere(true); }), IK::neustartFehlgeschlagen);
    EXPECT_EQ(eintraege(programme_), std::set<std::string>{"KelvoCAD"});
    EXPECT_EQ(stand(programme_ / "KelvoCAD"), "alt");
    EXPECT_TRUE(getrasht_.empty());
    // Both attempts got as far as the start, so it was the rollback that emptied or restored the
    // folder.
    EXPECT_EQ(gestartet_.size(), 2u);
    // The launcher entry is written after a successful start.
    EXPECT_FALSE(fs::exists(desktopEintragDatei()));

    // A start that throws counts as refused.
    schritte_.starten = [](const fs::path&) -> bool { throw std::runtime_error("kaputt"); };
    EXPECT_EQ(fehler([&] { installiere(true); }), IK::neustartFehlgeschlagen);
    EXPECT_EQ(stand(programme_ / "KelvoCAD"), "alt");
}

TEST_F(ProgrammeInstallation, FehlgeschlagenesKopierenLaesstKeinStaging) {
    release(programme_ / "KelvoCAD", "alt");
    std::vector<fs::path> staging;
    schritte_.kopieren = [&](const fs::path& von, const fs::path& nach) {
        staging.push_back(nach);
        // Copies in full before failing, so that there is a staging folder to clean up.
        DateiManager::standard().kopiere(von, nach);
        throw fs::filesystem_error("disk full", nach, std::make_error_code(std::errc::no_space_on_device));
    };
    EXPECT_EQ(fehler([&] { installiere(true); }), IK::kopierenFehlgeschlagen);
    EXPECT_EQ(fehler([&] { installiere(true); }), IK::kopierenFehlgeschlagen);
    EXPECT_EQ(eintraege(programme_), std::set<std::string>{"KelvoCAD"});
    EXPECT_EQ(stand(programme_ / "KelvoCAD"), "alt");
    // Each installation has a token of its own.
    ASSERT_EQ(staging.size(), 2u);
    EXPECT_NE(staging[0], staging[1]);
    EXPECT_TRUE(staging[0].filename().string().starts_with(".KelvoCAD.staging-"));

    // A programs folder that cannot be made is a failed copy too.
    legeAn(wurzel_ / "datei", "");
    // "datei" is a regular file, so no folder can be created below it; erstelleOrdner fails inside
    // the same try block as the copy.
    EXPECT_EQ(fehler([&] {
                  installiereNachProgramme(release_, wurzel_ / "datei" / "programme", false,
                                           DateiManager::standard(), schritte_);
              }),
              IK::kopierenFehlgeschlagen);
    EXPECT_TRUE(gestartet_.empty());
}

TEST_F(ProgrammeInstallation, FehlgeschlageneVerschiebungFuehrtZurueck) {
    release(programme_ / "KelvoCAD", "alt");
    // First move: the old copy aside; second: the new one into place.
    for (const int scheitert : {1, 2}) {
        // A new manager for each round starts the count again.
        WackligerDateiManager dm;
        dm.scheiterndeVerschiebung = scheitert;
        // In round 1 the old copy never left its place. In round 2 it is already aside, and a
        // third move, which succeeds, brings it back.
        EXPECT_EQ(fehler([&] { installiere(true, dm); }), IK::kopierenFehlgeschlagen) << scheitert;
        EXPECT_EQ(eintraege(programme_), std::set<std::string>{"KelvoCAD"}) << scheitert;
        EXPECT_EQ(stand(programme_ / "KelvoCAD"), "alt") << scheitert;
    }
    EXPECT_TRUE(gestartet_.empty());

    // Moving never replaces what stands at the target, not even an empty folder.
    fs::create_directories(wurzel_ / "leer");
    // POSIX rename() would replace an empty folder, so the file manager has to refuse this itself.
    EXPECT_THROW(DateiManager::standard().verschiebe(release_, wurzel_ / "leer"), fs::filesystem_error);
    EXPECT_EQ(stand(release_), "neu");
}

TEST_F(ProgrammeInstallation, DesktopEintragZitiertDenPfad) {
    // Holds each character that the quoting treats specially, plus a space; the folder need not
    // exist, since only its path is used.
    const fs::path seltsam = wurzel_ / "a b\"c$d%e\\f`g";
    const auto text = desktopEintrag(seltsam, "KelvoCAD");
    ASSERT_TRUE(text);
    const std::string programm = (wurzel_ / "a b").string();
    // Read without the C++ escapes, the path's `"` stands in Exec as `\\"`, `$` as `\\$`, the
    // backtick likewise, `%` as `%%` and the one backslash as four.
    EXPECT_NE(text->find("Exec=\"" + programm + "\\\\\"c\\\\$d%%e\\\\\\\\f\\\\`g/bin/kelvocad\" %F\n"),
              std::string::npos)
        << *text;
    // TryExec has the quote, `$`, `%` and backtick as they are; just the backslash is doubled.
    EXPECT_NE(text->find("TryExec=" + programm + "\"c$d%e\\\\f`g/bin/kelvocad\n"), std::string::npos)
        << *text;
    EXPECT_FALSE(desktopEintrag(wurzel_ / "zeile\numbruch", "KelvoCAD"));
    EXPECT_FALSE(desktopEintrag(wurzel_ / "kein\xff-utf8", "KelvoCAD"));
    EXPECT_FALSE(desktopEintrag(wurzel_ / "x", ""));

    ASSERT_TRUE(schreibeDesktopEintrag(seltsam, "KelvoCAD"));
    if (!kelvo::testwerkzeuge::programmVorhanden("desktop-file-validate"))
        KELVO_WERKZEUG_FEHLT("desktop-file-validate (desktop-file-utils) is missing");
    const std::string pruefung = "desktop-file-validate " + zitiere(desktopEintragDatei());
    EXPECT_EQ(std::system(pruefung.c_str()), 0) << kelvo::testwerkzeuge::befehlsAusgabe(pruefung + " 2>&1");
}

TEST(ProgrammeNachInstallation, ArgumenteUndWartenAufDenVorgaenger) {
    EXPECT_EQ(startArgumente(4711), (std::vector<std::string>{"--nach-installation", "4711"}));
    // The number with twenty digits overflows pid_t, "12x" has a rest, and a lone option has no
    // value to read.
    const struct {
        std::vector<std::string> argumente;
        std::optional<pid_t> pid;
    } faelle[] = {
        {{"--nach-installation", "4711"}, 4711},
        {{"/tmp/a.qvcad", "--nach-installation", "12"}, 12},
        {{"--nach-installation"}, std::nullopt},
        {{"--nach-installation", "-5"}, std::nullopt},
        {{"--nach-installation", "1"}, std::nullopt},
        {{"--nach-installation", "12x"}, std::nullopt},
        {{"--nach-installation", ""}, std::nullopt},
        {{"--nach-installation", "99999999999999999999"}, std::nullopt},
        {{"4711"}, std::nullopt},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(vorgaengerAusArgumenten(f.argumente), f.pid) << ::testing::PrintToString(f.argumente);

    // A process that ends is waited for; one that keeps running is given up on.
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    // The child waits for a signal and must not run on into the rest of the test.
    if (kind == 0) {
        ::pause();
        ::_exit(0);
    }
    EXPECT_FALSE(warteAufVorgaenger(kind, std::chrono::milliseconds(200)));
    ::kill(kind, SIGTERM);
    // The killed child is not collected until waitpid below, so it still answers signal 0; the
    // state Z in /proc is what ends the wait.
    EXPECT_TRUE(warteAufVorgaenger(kind, std::chrono::seconds(60)));
    ::waitpid(kind, nullptr, 0);
    // Now collected, the id is unknown to kill(), and the first test succeeds even with no time to
    // wait.
    EXPECT_TRUE(warteAufVorgaenger(kind, std::chrono::milliseconds(0)));
    EXPECT_TRUE(warteAufVorgaenger(::getpid()));
}
