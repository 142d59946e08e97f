// One program per user and data folder: the lock, the hand-over message and the refusals.
#include "KelvoCADAppLib/app/CADEinzelInstanz.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include "KelvoPlatform/UUID.hpp"

#include <QCoreApplication>
#include <QLockFile>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>

using kelvo::app::CADEinzelInstanz;
namespace fs = std::filesystem;

namespace {

// The run folder itself does not exist yet.
struct LaufOrdner {
    // Declared before pfad, whose initialiser uses it: members are initialised in declaration
    // order.
    kelvo::testwerkzeuge::TempOrdner ordner{"kelvo-instanz"};
    fs::path pfad = ordner / "lauf";
};

} // namespace

// The same folder spelled with a "." step must give the same name, or two starts on one data
// folder would both count as first. The name has a fixed length whatever the path: 9 characters of
// prefix and 16 more, 25 in all.
TEST(CADEinzelInstanz, NameFollowsTheDataFolderOnly) {
    EXPECT_EQ(CADEinzelInstanz::name("/home/a/data"), CADEinzelInstanz::name("/home/a/./data"));
    EXPECT_NE(CADEinzelInstanz::name("/home/a/data"), CADEinzelInstanz::name("/home/b/data"));
    EXPECT_EQ(CADEinzelInstanz::name("/x").size(), std::string("kelvocad-").size() + 16);
}

TEST(CADEinzelInstanz, MessageRoundTripDropsRelativePathsAndWaitsForItsEnd) {
    // The third path holds a newline and a non-ASCII letter: neither may end or split an entry.
    // The second is relative and must be gone after the round trip.
    const std::vector<fs::path> dateien{"/tmp/Haus.qvcad", "relativ.qvcad", "/tmp/mit\nZeile ä.qvcad"};
    const auto daten = CADEinzelInstanz::nachricht(dateien);
    const auto gelesen = CADEinzelInstanz::lies(daten);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(*gelesen, (std::vector<fs::path>{"/tmp/Haus.qvcad", "/tmp/mit\nZeile ä.qvcad"}));
    // Cut anywhere before the closing NUL: not complete yet.
    EXPECT_FALSE(CADEinzelInstanz::lies(daten.left(daten.size() - 1)));
    EXPECT_FALSE(CADEinzelInstanz::lies(QByteArray("/tmp/a")));
    // No files is still a complete message: the result is an empty list, not the empty optional
    // that stands for an unfinished one.
    EXPECT_EQ(CADEinzelInstanz::lies(CADEinzelInstanz::nachricht({})), std::vector<fs::path>{});
}

TEST(CADEinzelInstanz, SecondStartHandsItsAbsoluteFilesToTheFirst) {
    LaufOrdner ordner;
    CADEinzelInstanz erste("/daten/a", ordner.pfad);
    ASSERT_EQ(erste.starte({}), CADEinzelInstanz::Rolle::erste) << erste.fehler();
    struct stat st {};
    // The first start made the folder itself, and it must be open to its owner alone. The mask
    // 0777 removes the file type bits, so only the permissions are compared.
    ASSERT_EQ(::stat(ordner.pfad.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // The slot writes to these locals by reference, so they must outlive the deliveries made while
    // the test waits.
    std::vector<fs::path> empfangen;
    bool angekommen = false;
    QObject::connect(&erste, &CADEinzelInstanz::dateienEmpfangen, [&](std::vector<fs::path> d) {
        empfangen = std::move(d);
        angekommen = true;
    });
    // The second start blocks while it waits, so it runs beside this thread's event loop.
    auto zweite = std::async(std::launch::async, [&] {
        CADEinzelInstanz z("/daten/a", ordner.pfad);
        return z.starte({"/tmp/x/Haus.qvcad", "Rel.qvcad"});
    });
    // Polls while running this thread's event loop for up to 60 s; a plain wait on the future here
    // would stop the loop that the first instance needs to receive the message.
    QTRY_VERIFY_WITH_TIMEOUT(angekommen, 60000);
    EXPECT_EQ(zweite.get(), CADEinzelInstanz::Rolle::uebergeben);
    ASSERT_EQ(empfangen.size(), 2u);
    EXPECT_EQ(empfangen[0], fs::path("/tmp/x/Haus.qvcad"));
    // nachricht drops relative paths, so starte has to make them absolute before it packs them.
    // Both instances share this process's working directory, which is why the expected path can be
    // built here.
    EXPECT_EQ(empfangen[1], fs::current_path() / "Rel.qvcad");

    // Another data folder is another program.
    CADEinzelInstanz andere("/daten/b", ordner.pfad);
    EXPECT_EQ(andere.starte({}), CADEinzelInstanz::Rolle::erste);
}

// A socket's name holds 107 bytes; a deep run folder must still take hand-overs.
TEST(CADEinzelInstanz, ADeepRunFolderStillTakesHandOvers) {
    LaufOrdner basis;
    // The last folder name alone has 120 bytes, more than a socket name holds, so the socket
    // cannot lie directly under this path.
    const fs::path tief = basis.pfad / std::string(120, 'x');
    CADEinzelInstanz erste("/daten/a", tief);
    ASSERT_EQ(erste.starte({}), CADEinzelInstanz::Rolle::erste) << erste.fehler();
    // The role tells only that the lock was won; an empty error text is checked as well.
    EXPECT_EQ(erste.fehler(), "");
    EXPECT_LE(erste.socketPfad().native().size(), CADEinzelInstanz::hoechstSocketPfad);
    // Another run folder with the same data folder is another program, also there.
    CADEinzelInstanz daneben("/daten/a", basis.pfad / std::string(121, 'x'));
    // The two folders differ by a single "x" at the end, so a socket path made by cutting the long
    // path short would be the same for both. The second instance is not started; its path is known
    // without that.
    EXPECT_NE(daneben.socketPfad(), erste.socketPfad());

    bool angekommen = false;
    QObject::connect(&erste, &CADEinzelInstanz::dateienEmpfangen,
                     [&](const std::vector<fs::path>&) { angekommen = true; });
    auto zweite = std::async(std::launch::async, [&] {
        CADEinzelInstanz z("/daten/a", tief);
        return z.starte({"/tmp/x/Haus.qvcad"});
    });
    QTRY_VERIFY_WITH_TIMEOUT(angekommen, 60000);
    EXPECT_EQ(zweite.get(), CADEinzelInstanz::Rolle::uebergeben);
    // Giving up must remove the socket file at once: the object is still alive when this is
    // checked, so its destructor cannot have done it.
    erste.gibAuf();
    EXPECT_FALSE(fs::exists(erste.socketPfad()));
}

TEST(CADEinzelInstanz, ALockHolderThatDoesNotAnswerIsReportedNotShared) {
    LaufOrdner ordner;
    fs::create_directories(ordner.pfad);
    // create_directories leaves the permissions to the umask. They are set to 0700 here, as a
    // folder open to others would be refused before the lock is tried.
    fs::permissions(ordner.pfad, fs::perms::owner_all, fs::perm_options::replace);
    // Not started yet: it first only tells where the lock file lies, so that the test can take the
    // lock ahead of it.
    CADEinzelInstanz probe("/daten/a", ordner.pfad);
    // A live holder (this process) that never listens.
    QLockFile halter(QString::fromStdString(probe.sperrDatei().string()));
    ASSERT_TRUE(halter.tryLock(0));
    EXPECT_EQ(probe.starte({"/tmp/a.qvcad"}, 400), CADEinzelInstanz::Rolle::keineAntwort);
}

TEST(CADEinzelInstanz, AFolderOpenToOthersIsRefused) {
    LaufOrdner ordner;
    fs::create_directories(ordner.pfad);
    // These bits add up to 0755: others may read and enter the folder but not write to it, and
    // that is already enough for a refusal.
    fs::permissions(ordner.pfad,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace);
    CADEinzelInstanz instanz("/daten/a", ordner.pfad);
    EXPECT_EQ(instanz.starte({}), CADEinzelInstanz::Rolle::keinOrdner);
    // The refusal comes before the lock, so nothing is left in the folder.
    EXPECT_FALSE(fs::exists(instanz.sperrDatei()));
}

TEST(CADEinzelInstanz, RuntimeFolderFallsBackToThePrivateCacheFolder) {
    // Puts the variable back when the test ends, also after an early return, since later tests
    // share this process's environment. The optional keeps a variable that was unset apart from
    // one that was set to an empty text.
    struct Umgebung {
        std::string name;
        std::optional<std::string> alt;
        explicit Umgebung(std::string n)
            : name(std::move(n)) {
            if (const char* w = std::getenv(name.c_str())) alt = w;
        }
        ~Umgebung() {
            if (alt)
                setenv(name.c_str(), alt->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    } laufzeit("XDG_RUNTIME_DIR"), cache("XDG_CACHE_HOME");
    setenv("XDG_RUNTIME_DIR", "/run/user/77", 1);
    EXPECT_EQ(CADEinzelInstanz::laufzeitOrdner(), fs::path("/run/user/77"));
    // The XDG rules accept absolute paths only, so this value counts as not set and the cache
    // folder with its own subfolder takes over.
    setenv("XDG_RUNTIME_DIR", "relativ", 1);
    setenv("XDG_CACHE_HOME", "/c", 1);
    EXPECT_EQ(CADEinzelInstanz::laufzeitOrdner(), fs::path("/c/kelvocreate"));
}
