// Download, digest check, unpacking and start of the hub's archive, against the local HTTPS server.
#include "KelvoPlatform/ChildProcess.hpp"
#include "KelvoPlatform/DetachedProcess.hpp"
#include "KelvoUpdateKit/UpdateAnfrage.hpp"
#include "KelvoUpdaterKit/KelvoAppUpdate.hpp"
#include "KelvoUpdaterKit/PlanBFehler.hpp"
#include "KelvoUpdaterKit/tests/UpdaterTestServer.hpp"

#include <gtest/gtest.h>
#include <type_traits>

#include <sys/stat.h>

using namespace kelvo::update;
using namespace kelvo::update::testserver;
using P = PlanBFehler::Kind;

// A plan-B target is the pair of feed identifier and bundle name.
static_assert(!std::is_default_constructible_v<KelvoAppUpdate::PlanBZiel>);

namespace {

// Gives each test a fresh folder and an environment from the test server, with the program start
// replaced by a recorder. A test usually builds an archive with archiv, serves it with
// veroeffentliche, passes the returned entry to KelvoAppUpdate, and then looks at three traces:
// the error kind caught by fehler, what is left in the download and unpack folders, and the paths
// in gestartet_.
class UpdateInstallation : public ::testing::Test {
protected:
    void SetUp() override {
        KELVO_BRAUCHT_SERVER();
        ordner_.emplace("kelvo-installation");
        basis_ = ordner_->path;
        u_ = server().umgebung(basis_);
        // Records the path and reports success, so a test can see what would have been launched
        // without running it. Tests that need a failed or a real start assign their own function
        // afterwards.
        u_.starte = [this](const fs::path& p) {
            gestartet_.push_back(p);
            return true;
        };
    }

    // An archive made by Python's tarfile from kind:name[:value] entries, in the test's folder.
    fs::path archiv(const std::string& name, const std::vector<std::string>& eintraege) {
        const fs::path datei = basis_ / name;
        std::string befehl =
            std::string(KELVO_PYTHON) + " " + q(fs::path(KELVO_FIXTURES_DIR) / "archiv.py") + " " + q(datei);
        for (const auto& e : eintraege)
            befehl += " " + q(e);
        sh(befehl);
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed build of
        // the archive is only recorded here, together with the command, and the test runs on.
        EXPECT_TRUE(fs::exists(datei)) << befehl;
        return datei;
    }
    // sha256sum prints the 64 hex digits first and the file name after them, so the cut keeps the
    // digest alone. It gives a reference that does not depend on the code under test.
    static std::string sha(const fs::path& datei) { return sh("sha256sum " + q(datei)).substr(0, 64); }
    // Serves the archive and returns the entry for it.
    UpdateFeedEintrag veroeffentliche(const fs::path& datei, const std::string& app = "KelvoHub") {
        // The address follows from the file name: KelvoHub.tar.gz is served under
        // downloads/KelvoHub.tar.gz. Publishing a file of the same name again therefore uses the
        // same address.
        const std::string pfad = "downloads/" + datei.filename().string();
        server().datei(pfad, lies(datei));
        // Digest and size are taken from the file on disk, so the entry matches the served bytes
        // until a test changes one of them.
        return UpdateFeedEintrag{app,
                                 "1.0",
                                 1,
                                 UpdateKanal::final,
                                 server().adresse() + "/" + pfad,
                                 sha(datei),
                                 static_cast<int64_t>(fs::file_size(datei)),
                                 false,
                                 "",
                                 "s",
                                 std::nullopt};
    }
    // Turns the expected exception into its kind for EXPECT_EQ. Exceptions of other types pass
    // through and fail the test. If nothing is thrown, ADD_FAILURE marks the failure; the value
    // returned after it only completes the function and may even equal the expected kind.
    static P fehler(const std::function<void()>& f) {
        try {
            f();
        } catch (const PlanBFehler& e) {
            return e.kind;
        }
        ADD_FAILURE() << "no PlanBFehler";
        return P::ungueltigesHubArtefakt;
    }
    // A folder that does not exist counts as empty, because a call may fail before it has created
    // one. The error_code overloads keep a file system error from ending the test with an
    // exception.
    bool leer(const fs::path& ordner) const {
        std::error_code ec;
        return !fs::exists(ordner, ec) || fs::is_empty(ordner, ec);
    }
    // Needs entpackBasis to be set in the environment; the optional is dereferenced without a
    // check.
    fs::path volumes() const { return *u_.entpackBasis; }

    // Optional because the folder is created in SetUp, after the server check, and not when the
    // fixture is constructed.
    std::optional<kelvo::testwerkzeuge::TempOrdner> ordner_;
    fs::path basis_;
    UpdateUmgebung u_;
    std::vector<fs::path> gestartet_;
};

} // namespace

TEST_F(UpdateInstallation, DigestWieSha256sum) {
    // 3 MiB plus 17 bytes, 3,145,745 in all: an odd length, so reading in blocks of any even size
    // ends with a partial block that must be hashed too.
    std::string inhalt(3 * 1024 * 1024 + 17, '\0');
    for (size_t i = 0; i < inhalt.size(); ++i)
        inhalt[i] = static_cast<char>((i * 7919) >> 3);
    const fs::path datei = basis_ / "gross.bin";
    schreibe(datei, inhalt);
    const std::string erwartet = sha(datei);
    ASSERT_EQ(erwartet.size(), 64u);
    EXPECT_NO_THROW(KelvoAppUpdate::pruefeSHA256(datei, erwartet));
    // Digests are compared without regard to case. The cast to unsigned char is needed because
    // toupper is undefined for negative char values.
    std::string gross = erwartet;
    for (char& c : gross)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_NO_THROW(KelvoAppUpdate::pruefeSHA256(datei, gross));

    // A malformed digest is refused before the file is opened.
    for (const std::string& schlecht : std::vector<std::string>{erwartet.substr(1), erwartet + "0",
                                                                "g" + erwartet.substr(1), std::string()})
        EXPECT_EQ(fehler([&] { KelvoAppUpdate::pruefeSHA256(basis_ / "fehlt", schlecht); }),
                  P::ungueltigerHash);
    // The same missing path now gives a file system error, since this digest is well formed.
    // Together with the loop this fixes the order: the form of the digest first (63 digits, 65
    // digits, a non-hex letter, empty), then the file.
    EXPECT_THROW(KelvoAppUpdate::pruefeSHA256(basis_ / "fehlt", erwartet), fs::filesystem_error);

    // Flips a single bit 2 MiB into the file and leaves the length alone, so the change shows only
    // if the content that far in is really hashed.
    inhalt[2 * 1024 * 1024] ^= 1;
    schreibe(datei, inhalt);
    EXPECT_EQ(fehler([&] { KelvoAppUpdate::pruefeSHA256(datei, erwartet); }), P::hashStimmtNicht);
}

TEST_F(UpdateInstallation, DownloadWirdInJedemFallGeloescht) {
    const fs::path gut = archiv("KelvoHub.tar.gz", {"x:KelvoHub/bin/kelvohub:#!/bin/sh\\n"});
    auto e = veroeffentliche(gut);
    // Swaps one hex digit, for example 3 to a, or a to b. The digest stays well formed, so the
    // failure has to come from the comparison and not from the format check.
    e.sha256[10] = e.sha256[10] == 'a' ? 'b' : 'a';
    EXPECT_EQ(fehler([&] { KelvoAppUpdate::ladeUndStarteArchiv(e, "KelvoHub", "KelvoHub.app", u_); }),
              P::hashStimmtNicht);
    EXPECT_TRUE(leer(*u_.downloadBasis));
    // A wrong digest must also leave nothing in the unpack folder.
    EXPECT_TRUE(leer(volumes()));

    // A fresh entry brings back the correct digest, which leaves the 403 as the only cause of the
    // next failure. The 403 has to be set after this call, because veroeffentliche serves the same
    // path itself.
    e = veroeffentliche(gut);
    server().datei("downloads/KelvoHub.tar.gz", "verboten", 403);
    EXPECT_EQ(fehler([&] { KelvoAppUpdate::ladeUndStarteArchiv(e, "KelvoHub", "KelvoHub.app", u_); }),
              P::downloadFehlgeschlagen);
    EXPECT_TRUE(leer(*u_.downloadBasis));
    // Serves the archive again, so that the path does not keep answering 403.
    server().datei("downloads/KelvoHub.tar.gz", lies(gut));
    EXPECT_TRUE(gestartet_.empty());
}

TEST_F(UpdateInstallation, EintragUndAdresseVorDemDownload) {
    // Taken before the refused calls and compared after them; publishing an archive is not itself
    // a request.
    const size_t vorher = server().anfragen().size();
    auto e = veroeffentliche(archiv("KelvoHub.tar.xz", {"d:KelvoHub"}));
    // Identifiers are compared with case: the entry is for KelvoHub, the caller asks for kelvohub.
    // The entry still carries this server's address here, so the unchanged request count below
    // shows that the refusal came before the download.
    EXPECT_EQ(fehler([&] { KelvoAppUpdate::ladeUndStarteArchiv(e, "kelvohub", "KelvoHub.app", u_); }),
              P::ungueltigesHubArtefakt);
    // The last component of the path decides, and it has to end like a tar archive. A plain .xz is
    // not enough, nor is .tar.xz on a folder or .tar.gz on a host name without a path.
    for (const std::string url :
         {"https://h/KelvoHub.dmg", "https://h/KelvoHub.zip", "https://h/KelvoHub", "https://h/KelvoHub.xz",
          "https://h/a.tar.xz/KelvoHub", "https://h.tar.gz"}) {
        e.url = url;
        EXPECT_EQ(fehler([&] { KelvoAppUpdate::ladeUndStarteArchiv(e, "KelvoHub", "KelvoHub.app", u_); }),
                  P::ungueltigesHubArtefakt)
            << url;
    }
    EXPECT_EQ(server().anfragen().size(), vorher);

    // The archive comes over HTTPS only, whatever the signed entry says.
    e.url = "http://127.0.0.1:1/KelvoHub.tar.gz";
    // The name ends in .tar.gz and passes the address check, so the HTTP client is what refuses.
    // That surfaces as HttpError, which the helper fehler would not catch.
    EXPECT_THROW(KelvoAppUpdate::ladeUndStarteArchiv(e, "KelvoHub", "KelvoHub.app", u_),
                 kelvo::platform::HttpError);
    EXPECT_TRUE(leer(*u_.downloadBasis));
}

TEST_F(UpdateInstallation, UnsichereArchiveSchreibenNichtsNachAussen) {
    // Ways out of the unpack folder: a parent path, an absolute path, links leading outside, a
    // file written through such a link, a hard link to an outside file, and a FIFO. In the fifth
    // case KelvoHub/z points to KelvoHub itself. By its text KelvoHub/z/../.. ends at the unpack
    // folder, but resolved it goes from KelvoHub up twice and ends one level above.
    const std::vector<std::vector<std::string>> boese = {
        {"d:KelvoHub", "f:../x:weg"},
        {"f:/tmp/kelvo-absolut-x:weg"},
        {"d:KelvoHub", "l:KelvoHub/etc:/etc"},
        {"l:KelvoHub:../..", "f:KelvoHub/x:weg"},
        {"d:KelvoHub", "l:KelvoHub/z:.", "l:KelvoHub/raus:z/../.."},
        // Each link alone stays inside by its text; resolved they lead out.
        {"l:z:.", "l:raus:z/.."},
        {"d:KelvoHub", "h:KelvoHub/hart:../x"},
        {"d:KelvoHub", "p:KelvoHub/fifo"},
    };
    for (size_t i = 0; i < boese.size(); ++i) {
        const fs::path a = archiv("boese" + std::to_string(i) + ".tar.gz", boese[i]);
        EXPECT_EQ(fehler([&] { KelvoAppUpdate::entpackeArchiv(a, u_); }), P::mountFehlgeschlagen) << i;
        // Checked after every archive, so a folder left by one case cannot hide behind the next.
        // It also catches ../x, which would land directly in this base folder.
        EXPECT_TRUE(leer(volumes())) << i;
    }
    // The fourth archive aims here: its link goes two levels up from the unpack folder, which is
    // the parent of the base, and x is then written through the link.
    EXPECT_FALSE(fs::exists(volumes().parent_path() / "x"));
    EXPECT_FALSE(fs::exists("/tmp/kelvo-absolut-x"));
    EXPECT_FALSE(fs::exists(basis_ / "x"));

    const fs::path kaputt = basis_ / "kaputt.tar.gz";
    // Content that is no archive at all is reported with the same kind as a refused one.
    schreibe(kaputt, "kein archiv");
    EXPECT_EQ(fehler([&] { KelvoAppUpdate::entpackeArchiv(kaputt, u_); }), P::mountFehlgeschlagen);
}

TEST_F(UpdateInstallation, GutesArchivWirdEntpacktUndGestartet) {
    // Holds the permitted counterparts of the refused entries: a ./ prefix, a symbolic link and a
    // hard link that stay inside. The symbolic link counts from its own folder, so bin plus
    // ../lib/daten gives lib/daten, while the hard link names its target from the top of the
    // archive.
    const fs::path a = archiv(
        "KelvoHub.tar.xz", {"d:./KelvoHub", "x:KelvoHub/bin/kelvohub:#!/bin/sh\\n", "f:KelvoHub/lib/daten:1",
                            "l:KelvoHub/bin/daten:../lib/daten", "h:KelvoHub/lib/zwei:KelvoHub/lib/daten"});
    const fs::path volume = KelvoAppUpdate::entpackeArchiv(a, u_);
    // The returned path is already resolved, so the expected base must be resolved as well, or a
    // link in the temporary path would make them differ.
    EXPECT_EQ(volume.parent_path(), fs::canonical(volumes()));
    struct stat info {};
    ASSERT_EQ(::stat(volume.c_str(), &info), 0);
    // The unpacked folder must be exactly 0700. For the base folder below, only the group and
    // other bits have to be clear.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(volumes().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u);
    EXPECT_EQ(lies(volume / "KelvoHub/bin/daten"), "1");
    EXPECT_EQ(lies(volume / "KelvoHub/lib/zwei"), "1");
    EXPECT_TRUE(kelvo::platform::isExecutableFile(volume / "KelvoHub/bin/kelvohub"));

    const auto e = veroeffentliche(a);
    // Downloads and unpacks the archive a second time, independently of the call above, and hands
    // the program to the recorder.
    KelvoAppUpdate::ladeUndStarteHubArchiv(e, "KelvoHub", u_);
    ASSERT_EQ(gestartet_.size(), 1u);
    EXPECT_EQ(gestartet_[0].filename(), "kelvohub");
    EXPECT_EQ(gestartet_[0].parent_path().parent_path().filename(), "KelvoHub");
    // The unpacked folder stays (it stands for the mounted volume); the download is gone.
    EXPECT_TRUE(fs::exists(gestartet_[0]));
    EXPECT_TRUE(leer(*u_.downloadBasis));

    // Download and unpacking succeed again with the same entry; only the start reports false, and
    // that alone yields hubStartFehlgeschlagen.
    u_.starte = [](const fs::path&) { return false; };
    EXPECT_EQ(fehler([&] { KelvoAppUpdate::ladeUndStarteHubArchiv(e, "KelvoHub", u_); }),
              P::hubStartFehlgeschlagen);
}

TEST_F(UpdateInstallation, ArchivOhneOrdnerOderProgramm) {
    // The program is there, but under Anders. A missing KelvoHub folder counts as an unpacking
    // failure, whereas a program without execute permission, as in the second archive, counts as a
    // start failure.
    auto ohneOrdner = veroeffentliche(archiv("ohne.tar.gz", {"x:Anders/bin/kelvohub:#!/bin/sh\\n"}));
    EXPECT_EQ(fehler([&] { KelvoAppUpdate::ladeUndStarteHubArchiv(ohneOrdner, "KelvoHub", u_); }),
              P::mountFehlgeschlagen);
    auto ohneProgramm =
        veroeffentliche(archiv("ohne2.tar.gz", {"f:KelvoHub/bin/kelvohub:nicht ausfuehrbar"}));
    EXPECT_EQ(fehler([&] { KelvoAppUpdate::ladeUndStarteHubArchiv(ohneProgramm, "KelvoHub", u_); }),
              P::hubStartFehlgeschlagen);
    // Both failures are found before the start function is called.
    EXPECT_TRUE(gestartet_.empty());
}

TEST_F(UpdateInstallation, PlanBHoltDenHubUndStartetIhnLosgeloest) {
    const fs::path marke = basis_ / "gestartet";
    // The script writes its own path to a .tmp file and then renames it. The marker thus appears
    // in one step with its content complete, and the wait below cannot read a half-written file.
    const fs::path a =
        archiv("KelvoHub.tar.gz", {"x:KelvoHub/bin/kelvohub:#!/bin/sh\\necho \"$0\" > " + marke.string() +
                                   ".tmp; mv " + marke.string() + ".tmp " + marke.string() + "\\n"});
    const auto e = veroeffentliche(a);
    // The signed text joins app, version, build, channel, address and digest with bars, and the
    // fields of the answer must carry the same six values.
    const std::string nutzlast = "KelvoHub|1.0|1|final|" + e.url + "|" + e.sha256;
    kelvo::json::JSONObject antwort{{"app", "KelvoHub"},
                                    {"latest_version", "1.0"},
                                    {"build", kelvo::json::JSONValue::integer(1)},
                                    {"channel", "final"},
                                    {"url", e.url},
                                    {"sha256", e.sha256},
                                    {"size", kelvo::json::JSONValue::integer(e.size)},
                                    {"mandatory", false},
                                    {"changelog", ""},
                                    {"signature", "s"},
                                    {"signature_payload", server().signiere(nutzlast)}};
    // Stays in place for both installations below. It fits the first, whose target is KelvoHub,
    // and names the wrong app for the second, whose target is kelvoofficelight.
    server().datei("v1/updates/latest", kelvo::json::JSONValue(antwort).serialized());
    // Replaces the recorder, so the script really runs as a process of its own.
    u_.starte = [](const fs::path& p) { return kelvo::platform::startDetached(p); };

    KelvoAppUpdate::installiereAlsPlanB("KelvoCAD", "KelvoHub", {}, u_);
    const auto anfragen = server().anfragen();
    ASSERT_GE(anfragen.size(), 2u);
    // Counted from the end, because the server's list may already hold earlier requests. Version 0
    // and build 0 ask for the hub as if none were installed.
    EXPECT_EQ(anfragen[anfragen.size() - 2], "/v1/updates/latest?app=KelvoHub&version=0&build=0&channel=final"
                                             "&platform=linux&arch=" +
                                                 UpdateAnfrage::architektur());
    EXPECT_EQ(anfragen.back(), "/downloads/KelvoHub.tar.gz");
    // A detached process cannot be waited for, so the marker is polled every 20 ms for at most 30
    // seconds, on a clock that changes to the system time do not move.
    const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(marke) && std::chrono::steady_clock::now() < bis)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(marke));
    EXPECT_NE(lies(marke).find("KelvoHub/bin/kelvohub"), std::string::npos);
    EXPECT_TRUE(leer(*u_.downloadBasis));

    // An entry for another app than the plan-B target is refused by the check.
    EXPECT_THROW(KelvoAppUpdate::installiereAlsPlanB("KelvoOfficeLight", "KelvoHub", {}, u_),
                 UpdateFeedFehler);
}

TEST(UpdateInstallationsweg, HubFallbackUndZiele) {
    const kelvo::testwerkzeuge::TempOrdner weg("kelvo-weg");
    const fs::path ordner = weg.path;
    const fs::path erster = ordner / "a" / "kelvohub";
    const fs::path zweiter = ordner / "b" / "kelvohub";
    std::vector<fs::path> geoeffnet;
    const auto oeffnen = [&](const fs::path& p) {
        geoeffnet.push_back(p);
        return false; // the answer is not looked at
    };
    // Neither file exists yet, so the hub has to be fetched. The opener is not called either, as
    // the list checked below shows.
    EXPECT_EQ(KelvoAppUpdate::oeffneInstallationsweg({erster, zweiter}, oeffnen),
              KelvoUpdater::Fallback::hub);
    EXPECT_EQ(KelvoAppUpdate::oeffneInstallationsweg({}, oeffnen), KelvoUpdater::Fallback::hub);
    schreibe(zweiter, "");
    EXPECT_EQ(KelvoAppUpdate::oeffneInstallationsweg({erster, zweiter}, oeffnen), std::nullopt);
    schreibe(erster, "");
    EXPECT_EQ(KelvoAppUpdate::oeffneInstallationsweg({erster, zweiter}, oeffnen), std::nullopt);
    // Each call opens just one path, the first that exists in the given order: b while a is
    // missing, then a once both are there.
    EXPECT_EQ(geoeffnet, (std::vector<fs::path>{zweiter, erster}));

    // Only executables count as an installed hub, and only from absolute PATH entries.
    fs::permissions(zweiter, fs::perms::owner_all);
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string altPfad = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH",
             (":" + erster.parent_path().string() + ":relativ:" + zweiter.parent_path().string()).c_str(), 1);
    // PATH held four entries: an empty one, the folder of erster, a relative one and the folder of
    // zweiter. Only zweiter had been made executable, so it alone is found.
    const auto pfade = KelvoAppUpdate::installierteHubPfade();
    ::setenv("PATH", altPfad.c_str(), 1);
    EXPECT_EQ(pfade, std::vector<fs::path>{zweiter});

    using F = KelvoUpdater::Fallback;
    EXPECT_EQ(KelvoUpdater::fallback(true, false), std::nullopt);
    // The second flag matters once the first is false: it chooses between the hub and the download
    // page.
    EXPECT_EQ(KelvoUpdater::fallback(false, true), F::hub);
    EXPECT_EQ(KelvoUpdater::fallback(false, false), F::downloadPage);
    EXPECT_EQ(KelvoAppUpdate::planBZiel("KelvoCAD", "KelvoHub"),
              (KelvoAppUpdate::PlanBZiel{"KelvoHub", "KelvoHub.app"}));
    // An app with an archive of its own is its own target. The feed identifier is in lower case
    // while the bundle name keeps its capitals.
    EXPECT_EQ(KelvoAppUpdate::planBZiel("KelvoOfficeLight", "KelvoHub"),
              (KelvoAppUpdate::PlanBZiel{"kelvoofficelight", "KelvoOfficeLight.app"}));
    EXPECT_TRUE(KelvoAppUpdate::hatEigenesArchiv("KelvoOfficeLight"));
    EXPECT_FALSE(KelvoAppUpdate::hatEigenesArchiv("KelvoCAD"));

    std::string seite;
    UpdateUmgebung u;
    u.server = "https://example.test";
    // The comma expression stores the address and then returns true as the opener's answer.
    KelvoAppUpdate::oeffneDownloadSeite([&](const std::string& s) { return seite = s, true; }, u);
    EXPECT_EQ(seite, "https://example.test/downloads.html");

    // A program that does not exist gives false, not an exception.
    EXPECT_FALSE(kelvo::platform::startDetached(ordner / "fehlt"));
}
