// Notifications between programs over a private session bus, judged by the bus's own tools.
#include "KelvoPlatform/DistributedNotifications.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

using namespace kelvo::platform;

namespace {

// The last dot splits off the member; the part before it becomes the interface, with hyphens
// turned into underscores, and the same part with slashes becomes the path. So
// "org.example.changed" gives /org/example, org.example and changed.
TEST(DistributedNotificationsTest, DottedNamesBecomeBusAddressesWithoutHyphens) {
    struct Fall {
        const char* name;
        const char* path;
        const char* interface;
        const char* member;
    };
    const Fall faelle[] = {
        {"biz.do-vrik.kelvocreate.brandkit.geaendert", "/biz/do_vrik/kelvocreate/brandkit",
         "biz.do_vrik.kelvocreate.brandkit", "geaendert"},
        {"org.example.changed", "/org/example", "org.example", "changed"},
    };
    for (const auto& f : faelle) {
        const SignalAddress a = signalAddress(f.name);
        EXPECT_EQ(a.path, f.path) << f.name;
        EXPECT_EQ(a.interface, f.interface) << f.name;
        EXPECT_EQ(a.member, f.member) << f.name;
    }
}

// A private session bus for one test; the environment points at it while the test runs.
class PrivaterBus {
public:
    PrivaterBus() {
        // With --fork the daemon detaches and the command returns, leaving two lines of output:
        // the address, then the pid that the destructor needs to end it.
        const std::string aus = kelvo::testwerkzeuge::befehlsAusgabe(
            "dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null");
        const size_t zeile = aus.find('\n');
        // Output without a line feed means no bus came up; adresse stays empty, which the test
        // asserts on before going further.
        if (zeile == std::string::npos) return;
        adresse = aus.substr(0, zeile);
        pid_ = std::stoi(aus.substr(zeile + 1));
        // Copied into a string because the setenv below may invalidate the pointer from getenv.
        if (const char* alt = std::getenv("DBUS_SESSION_BUS_ADDRESS")) alteAdresse_ = alt;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", adresse.c_str(), 1);
    }
    ~PrivaterBus() {
        // A pid of 0 would send the signal to the test's own process group, hence the check.
        if (pid_ > 0) ::kill(pid_, SIGTERM);
        if (alteAdresse_)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", alteAdresse_->c_str(), 1);
        else
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    std::string adresse;

private:
    int pid_ = 0;
    // Empty means the variable was not set before, which is restored by unsetting it rather than
    // by setting an empty value.
    std::optional<std::string> alteAdresse_;
};

// A file that cannot be opened reads as empty text, so a caller can poll before the file exists.
std::string dateiText(const std::string& pfad) {
    std::ifstream in(pfad);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Polls a growing file for a text, up to twenty seconds.
bool wartetAuf(const std::string& pfad, const std::string& text) {
    // The steady clock keeps the sixty-second limit independent of changes to the system time.
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < ende) {
        // The whole file is read anew each round, so a text written in several pieces is still
        // found.
        if (dateiText(pfad).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool busWerkzeugeFehlen() {
    for (const char* p : {"dbus-daemon", "dbus-send", "dbus-monitor"})
        if (!kelvo::testwerkzeuge::programmVorhanden(p)) return true;
    return false;
}

TEST(DistributedNotificationsTest, PostsOneSignalWithItsArgumentsAndHearsOtherProcesses) {
    if (busWerkzeugeFehlen()) KELVO_WERKZEUG_FEHLT("dbus-daemon, dbus-send or dbus-monitor is missing");
    // Declared before zentrale so that the address is in the environment when the connection is
    // made and the daemon outlives it.
    PrivaterBus bus;
    ASSERT_FALSE(bus.adresse.empty());
    auto zentrale = makeSessionBusNotifications();
    ASSERT_TRUE(zentrale->available());

    // The executor passed below runs each job at once on whatever thread hands it over, so the
    // list is shared under this lock.
    std::mutex lock;
    std::condition_variable neu;
    std::vector<DistributedNotification> empfangen;
    const auto token = zentrale->addObserver(
        "biz.do-vrik.test.geaendert",
        [&](const DistributedNotification& n) {
            std::lock_guard l(lock);
            empfangen.push_back(n);
            neu.notify_all();
        },
        [](std::function<void()> job) { job(); });
    ASSERT_NE(token, 0u);

    // The monitor prints what crosses the bus; it is ready once it has printed its own name.
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-monitor");
    const std::string mitschrift = (ordner / "mitschrift").string();
    // The monitor writes to the file, which leaves the background pid from echo as the captured
    // output.
    const std::string monitorPid = kelvo::testwerkzeuge::befehlsAusgabe(
        "dbus-monitor --address '" + bus.adresse + "' \"type='signal',interface='biz.do_vrik.test'\" > '" +
        mitschrift + "' 2>&1 & echo $!");
    ASSERT_TRUE(wartetAuf(mitschrift, "member=NameLost")); // the monitor has taken its place
    ASSERT_TRUE(zentrale->post({"biz.do-vrik.test.geaendert", {std::int32_t{4711}, std::string("ABC")}}));

    // Another process sends the same signal.
    ASSERT_EQ(std::system("dbus-send --session --type=signal /biz/do_vrik/test biz.do_vrik.test.geaendert "
                          "int32:42 string:from-outside"),
              0);
    {
        // The predicate also covers signals that arrived before the wait began. Two are needed:
        // the test's own post, which comes back to its observer, and the one from dbus-send.
        std::unique_lock l(lock);
        ASSERT_TRUE(neu.wait_for(l, std::chrono::seconds(60), [&] { return empfangen.size() >= 2; }));
    }
    // The observer having both signals does not mean the monitor has written them. This text
    // belongs to the later signal, so once it appears the earlier one is in the transcript too.
    EXPECT_TRUE(wartetAuf(mitschrift, "string \"from-outside\""));
    ::kill(std::stoi(monitorPid), SIGTERM);
    const std::string text = dateiText(mitschrift);

    EXPECT_NE(text.find("path=/biz/do_vrik/test; interface=biz.do_vrik.test; member=geaendert"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("int32 4711"), std::string::npos) << text;
    EXPECT_NE(text.find("string \"ABC\""), std::string::npos) << text;

    std::lock_guard l(lock);
    // The wait accepts two or more; this check also rules out a duplicate delivery.
    ASSERT_EQ(empfangen.size(), 2u);
    // The observer sees the name with its hyphen, although the bus carries it as do_vrik.
    EXPECT_EQ(empfangen[0].name, "biz.do-vrik.test.geaendert");
    EXPECT_EQ(empfangen[0].arguments,
              (std::vector<NotificationArgument>{std::int32_t{4711}, std::string("ABC")}));
    EXPECT_EQ(empfangen[1].arguments,
              (std::vector<NotificationArgument>{std::int32_t{42}, std::string("from-outside")}));

    // The callback refers to locals declared after zentrale, which are destroyed before it, so the
    // observer goes first.
    zentrale->removeObserver(token);
}

// An address nobody listens on must show up as plain return values: not available, post false, and
// token 0, the value the test above treats as a failed registration.
TEST(DistributedNotificationsTest, WithoutASessionBusNothingHappens) {
    const char* alt = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::optional<std::string> gemerkt = alt ? std::optional<std::string>(alt) : std::nullopt;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kelvo-bus", 1);
    auto zentrale = makeSessionBusNotifications();
    EXPECT_FALSE(zentrale->available());
    EXPECT_FALSE(zentrale->post({"org.example.changed", {}}));
    EXPECT_EQ(zentrale->addObserver(
                  "org.example.changed", [](const DistributedNotification&) {},
                  [](std::function<void()> job) { job(); }),
              0u);
    if (gemerkt)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", gemerkt->c_str(), 1);
    else
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace
