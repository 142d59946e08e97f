// Colour sinks, the change signal between programs and its handling; end to end over a private bus.
#include "KelvoAssetKit/brandkits/BrandkitLibrary.hpp"
#include "KelvoAssetKit/brandkits/BrandkitRebaker.hpp"
#include "KelvoAssetKit/tests/TestFolder.hpp"
#include "KelvoAssetKit/tests/brandkits/LeeresBrandkit.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoPlatform/DistributedNotifications.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

using namespace kelvo;
using namespace kelvo::assets;
namespace fs = std::filesystem;
using Argumente = std::vector<std::variant<std::int32_t, std::string>>;

namespace brandkit_rebaker_tests {

class Sink : public BrandkitColorSink {
public:
    // The answer is fixed per sink and does not depend on the colours, so a test can tell whether
    // a result comes from the sink or from the call being left out.
    explicit Sink(std::vector<UUID> ids, bool antwort = true)
        : ids_(std::move(ids))
        , antwort_(antwort) {}
    std::vector<UUID> verwendeteBrandkitIDs() const override { return ids_; }
    bool brandkitFarbenUebernehmen(const UUID& id, const std::vector<BrandkitColor>& colors) override {
        // Calls are recorded in order with a copy of the colours, so they can still be compared
        // after the caller's list has changed.
        aufrufe.emplace_back(id, colors);
        return antwort_;
    }
    std::vector<std::pair<UUID, std::vector<BrandkitColor>>> aufrufe;

private:
    std::vector<UUID> ids_;
    bool antwort_;
};

// Records posts and observers instead of reaching a bus.
class StilleZentrale : public platform::DistributedNotifications {
public:
    bool available() const override { return true; }
    bool post(const platform::DistributedNotification& n) override {
        gesendet.push_back(n);
        return true;
    }
    // The counter serves as the new observer's id and as the number of registrations so far;
    // removing one does not lower it. The handler is dropped, so no signal is ever delivered
    // through this object.
    std::uint64_t addObserver(const std::string&, Handler, Deliver) override { return ++beobachter; }
    void removeObserver(std::uint64_t) override {}
    std::vector<platform::DistributedNotification> gesendet;
    std::uint64_t beobachter = 0;
};

// Each kit gets a new id and one primary colour, so the colours a sink receives can be traced to
// their kit.
Brandkit kit(const char* name, const char* hex) {
    Brandkit k = kelvo::assets::test::leeresBrandkit();
    k.id = UUID::generate();
    k.name = name;
    k.colors = {BrandkitColor(UUID::generate(), "p", hex, BrandkitColorRole::primary, std::nullopt)};
    return k;
}

class BrandkitRebakerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::DistributedNotifications::setStandardForTesting(&zentrale); }
    // The standard centre is process-wide and points at a member of this fixture, so it must be
    // reset before the fixture is destroyed.
    void TearDown() override { platform::DistributedNotifications::setStandardForTesting(nullptr); }

    StilleZentrale zentrale;
    assets::testing::TestFolder ordner;
    fs::path datei = ordner / "brandkits.json";
    platform::UserDefaults defaults{"kelvo.test.rebaker." + UUID::generate().uuidString()};
};

TEST_F(BrandkitRebakerTest, SinksAreHeldWeaklyOnceEachAndCalledOnlyForTheirKits) {
    // An instance of its own, apart from the shared one, so the counts hold no sinks from
    // elsewhere.
    BrandkitRebaker rebaker;
    const UUID a = UUID::generate(), b = UUID::generate();
    auto erster = std::make_shared<Sink>(std::vector<UUID>{a});
    auto zweiter = std::make_shared<Sink>(std::vector<UUID>{b});
    auto dritter = std::make_shared<Sink>(std::vector<UUID>{a});
    rebaker.registerSink(erster);
    rebaker.registerSink(zweiter);
    rebaker.registerSink(dritter);
    rebaker.registerSink(erster); // once, now last
    EXPECT_EQ(rebaker.eintragAnzahl(), 3u);
    dritter.reset();
    // Letting go of a sink does not by itself drop its entry; the expired entry still counts until
    // the next rebake clears it.
    EXPECT_EQ(rebaker.eintragAnzahl(), 3u);

    const std::vector<BrandkitColor> farben = kit("k", "#112233").colors;
    rebaker.rebake(a, farben);
    EXPECT_EQ(rebaker.eintragAnzahl(), 2u); // the released sink is gone
    // Registered twice but called once, while the sink for the other kit hears nothing.
    ASSERT_EQ(erster->aufrufe.size(), 1u);
    EXPECT_EQ(erster->aufrufe[0].second, farben);
    EXPECT_TRUE(zweiter->aufrufe.empty());
    rebaker.rebake(UUID::generate(), farben);
    EXPECT_EQ(erster->aufrufe.size(), 1u);

    // Sinks are told apart by address, so the raw pointer is enough to take one out.
    rebaker.unregisterSink(erster.get());
    rebaker.rebake(a, farben);
    EXPECT_EQ(erster->aufrufe.size(), 1u);
}

TEST_F(BrandkitRebakerTest, ASaveTellsLocalSinksAlwaysAndPostsPidAndIdOnlyWhenWritten) {
    BrandkitLibrary bibliothek(datei, defaults, false);
    Brandkit k = kit("k", "#112233");
    auto sink = std::make_shared<Sink>(std::vector<UUID>{k.id});
    // The library reports to the shared rebaker, so the sink is registered there and not with a
    // local one.
    BrandkitRebaker::shared().registerSink(sink);
    ASSERT_TRUE(bibliothek.addOrUpdate(k));
    ASSERT_EQ(zentrale.gesendet.size(), 1u);
    EXPECT_EQ(zentrale.gesendet[0].name, "biz.do-vrik.kelvocreate.brandkit.geaendert");
    // The process number comes first, so that a receiver can recognise and ignore its own signals,
    // then the kit's id. The colours are not sent; a receiver reads them from the file.
    EXPECT_EQ(zentrale.gesendet[0].arguments,
              (Argumente{static_cast<std::int32_t>(getpid()), k.id.uuidString()}));
    EXPECT_EQ(sink->aufrufe.size(), 1u);

    // Infinity has no JSON form, so the encoding fails while the kit in memory still changes.
    k.createdAt = std::numeric_limits<double>::infinity(); // cannot be written
    EXPECT_FALSE(bibliothek.addOrUpdate(k));
    EXPECT_EQ(zentrale.gesendet.size(), 1u); // the file lacks the change: nothing for others to read
    // The second call comes although the save failed: sinks in this program follow the list in
    // memory, which does hold the change.
    EXPECT_EQ(sink->aufrufe.size(), 2u);
    // The shared rebaker outlives the test, so the sink is taken out by hand.
    BrandkitRebaker::shared().unregisterSink(sink.get());
}

TEST_F(BrandkitRebakerTest, AFirstRegistrationOffTheMainThreadStartsObservingOnTheMainQueue) {
    class OhneBus : public StilleZentrale {
    public:
        bool available() const override { return false; }
    } ohneBus;
    platform::DistributedNotifications::setStandardForTesting(&ohneBus);
    BrandkitRebaker::fremdeAenderungBeobachten(); // without a bus no observation is left
    platform::DistributedNotifications::setStandardForTesting(&zentrale);

    auto sink = std::make_shared<Sink>(std::vector<UUID>{UUID::generate()});
    // The observation is not started on this thread but queued for the main one. After the join
    // the sink is already entered, yet no observer exists until the main queue runs.
    std::thread t([&sink] { BrandkitRebaker::shared().registerSink(sink); });
    t.join();
    EXPECT_GT(BrandkitRebaker::shared().eintragAnzahl(), 0u);
    // This thread owns the main queue and has to pump it itself, or the queued start would never
    // run.
    EXPECT_TRUE(reactive::MainExecutor::main().runUntil([this] { return zentrale.beobachter == 1; },
                                                        std::chrono::seconds(60)));
    BrandkitRebaker::shared().registerSink(sink); // observing already: no second observer
    // One more turn gives a wrongly queued second start the chance to run; without it the count
    // below would prove nothing.
    reactive::MainExecutor::main().runOneTurn(std::chrono::milliseconds(50));
    EXPECT_EQ(zentrale.beobachter, 1u);
    BrandkitRebaker::shared().unregisterSink(sink.get());
}

TEST_F(BrandkitRebakerTest, WithoutASessionBusSavesStillWorkAndOneInfoLineSaysSo) {
    class OhneBus : public StilleZentrale {
    public:
        bool available() const override { return false; }
    } ohneBus;
    platform::DistributedNotifications::setStandardForTesting(&ohneBus);
    // The hint is given once per process, so an earlier test may have used it up.
    BrandkitRebaker::busHinweisFuerTestsZuruecksetzen();
    diagnostics::KelvoLog::shared().configure(diagnostics::DiagnosticsConfiguration(
        "kelvo.test", "1", true, ordner / "logs", diagnostics::DiagnosticsConfiguration::standardMaxFileSize,
        diagnostics::DiagnosticsConfiguration::standardMaxFiles));
    BrandkitLibrary bibliothek(datei, defaults, false);
    EXPECT_TRUE(bibliothek.addOrUpdate(kit("a", "#111111")));
    // Two saves and two attempts to observe make four occasions for the hint, of which only one
    // may write the line. The saves themselves succeed without a bus.
    EXPECT_TRUE(bibliothek.addOrUpdate(kit("b", "#222222")));
    BrandkitRebaker::fremdeAenderungBeobachten();
    BrandkitRebaker::fremdeAenderungBeobachten();
    diagnostics::KelvoLog::shared().updateEnabled(false);
    EXPECT_TRUE(ohneBus.gesendet.empty());
    EXPECT_EQ(ohneBus.beobachter, 0u);
    std::ifstream in(ordner / "logs" / "kelvo.log");
    std::ostringstream log;
    log << in.rdbuf();
    std::size_t zeilen = 0;
    for (auto pos = log.str().find("Kein Sitzungsbus"); pos != std::string::npos;
         pos = log.str().find("Kein Sitzungsbus", pos + 1))
        ++zeilen;
    EXPECT_EQ(zeilen, 1u) << log.str();
}

TEST_F(BrandkitRebakerTest, SignalsOfOtherProgramsReloadAndPushTheirKit) {
    BrandkitLibrary bibliothek(datei, defaults, false);
    BrandkitLibrary anderes(datei, defaults, false);
    const Brandkit k = kit("k", "#445566");
    // This save is made through the other library and before the sink is registered. The first
    // library still holds an empty list, so kits found in it later prove a reload, and calls to
    // the sink can only stem from the signals.
    ASSERT_TRUE(anderes.replaceAll({k}));
    auto sink = std::make_shared<Sink>(std::vector<UUID>{k.id});
    BrandkitRebaker::shared().registerSink(sink);
    const auto quelle = [&bibliothek]() -> BrandkitLibrary& { return bibliothek; };
    // Any number other than our own will do; no such process has to exist.
    const std::int32_t fremd = getpid() + 1;

    BrandkitRebaker::signalBehandeln({static_cast<std::int32_t>(getpid()), k.id.uuidString()}, quelle);
    EXPECT_TRUE(bibliothek.brandkits().empty()); // our own signal: nothing reloaded
    // A signal with a malformed id and one with no id at all are dropped before anything is read.
    BrandkitRebaker::signalBehandeln({fremd, std::string("not-a-uuid")}, quelle);
    BrandkitRebaker::signalBehandeln({fremd}, quelle);
    EXPECT_TRUE(bibliothek.brandkits().empty());
    EXPECT_TRUE(sink->aufrufe.empty());

    // Only a first argument equal to our own process number is ignored. One that is not a number
    // counts as foreign, so the signal is handled and the kit's sink gets the colours read from
    // the file.
    BrandkitRebaker::signalBehandeln({std::string("kein pid"), k.id.uuidString()}, quelle);
    EXPECT_EQ(bibliothek.brandkits(), std::vector<Brandkit>{k});
    ASSERT_EQ(sink->aufrufe.size(), 1u);
    EXPECT_EQ(sink->aufrufe[0].second, k.colors);
    BrandkitRebaker::shared().unregisterSink(sink.get());
}

TEST_F(BrandkitRebakerTest, RefreshOnOpeningReloadsAndAppliesEveryFoundKit) {
    BrandkitLibrary bibliothek(datei, defaults, false);
    const Brandkit k = kit("k", "#445566");
    {
        BrandkitLibrary anderes(datei, defaults, false);
        ASSERT_TRUE(anderes.replaceAll({k}));
    }
    Sink ohneKits({});
    // A sink that uses no kits needs no colours, so the step ends before the file is read.
    EXPECT_FALSE(BrandkitRebaker::rebakeBeimOeffnen(ohneKits, &bibliothek));
    EXPECT_TRUE(bibliothek.brandkits().empty()); // nothing read

    // Of its two ids only the second is in the file, hence a single call. That call is made, and
    // the result is false only because the sink answers that way.
    Sink sink({UUID::generate(), k.id}, false);
    EXPECT_FALSE(BrandkitRebaker::rebakeBeimOeffnen(sink, &bibliothek));
    EXPECT_EQ(sink.aufrufe.size(), 1u);
    EXPECT_EQ(bibliothek.brandkits().size(), 1u);

    // From another thread the step runs on the main queue, which this thread pumps.
    Sink aendernd({k.id}, true);
    // The start value -1 means no result yet, so the waiting below can tell it from false (0) and
    // true (1).
    std::atomic<int> ergebnis = -1;
    std::thread t([&] { ergebnis = BrandkitRebaker::rebakeBeimOeffnen(aendernd, &bibliothek) ? 1 : 0; });
    // Pumping must come before the join: the other thread waits for the main queue, so joining
    // first would block both for good.
    EXPECT_TRUE(
        reactive::MainExecutor::main().runUntil([&] { return ergebnis != -1; }, std::chrono::seconds(60)));
    t.join();
    EXPECT_EQ(ergebnis, 1);
}

std::string dateiText(const fs::path& pfad) {
    std::ifstream in(pfad);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Polls a file that another process is writing; one that is missing or still empty just counts as
// not ready. It does not pump the main queue, so work queued there stays put meanwhile.
bool wartetAuf(const fs::path& pfad, const std::function<bool(const std::string&)>& fertig) {
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < ende) {
        if (fertig(dateiText(pfad))) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::size_t anzahl(const std::string& text, const std::string& teil) {
    std::size_t n = 0;
    for (auto pos = text.find(teil); pos != std::string::npos; pos = text.find(teil, pos + 1))
        ++n;
    return n;
}

TEST(BrandkitSignalTest, TravelsOverTheSessionBusBetweenProcesses) {
    for (const char* p : {"dbus-daemon", "dbus-send", "dbus-monitor"})
        if (!testwerkzeuge::programmVorhanden(p)) KELVO_WERKZEUG_FEHLT(std::string(p) + " is missing");
    // The daemon prints its address and then its process number, a line each, and goes on in the
    // background. The line break between them separates the two below.
    const std::string aus = testwerkzeuge::befehlsAusgabe(
        "dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null");
    const auto zeile = aus.find('\n');
    ASSERT_NE(zeile, std::string::npos);
    const std::string adresse = aus.substr(0, zeile);
    const int busPid = std::stoi(aus.substr(zeile + 1));
    const char* alt = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied into a string, because the pointer from getenv may become invalid once setenv changes
    // the variable.
    const std::optional<std::string> alteAdresse = alt ? std::optional<std::string>(alt) : std::nullopt;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", adresse.c_str(), 1);
    // Created only now that the variable names the private bus; otherwise the signals would go to
    // the user's session. Programs started later inherit the same address.
    auto zentrale = platform::makeSessionBusNotifications();
    ASSERT_TRUE(zentrale->available());
    platform::DistributedNotifications::setStandardForTesting(zentrale.get());

    assets::testing::TestFolder ordner;
    platform::UserDefaults defaults("kelvo.test.signal." + UUID::generate().uuidString());
    BrandkitLibrary bibliothek(ordner / "brandkits.json", defaults, false);
    BrandkitLibrary zweite(ordner / "brandkits.json", defaults, false);
    // The observer reloads the second library, while the saves go through the first. The second
    // one's list therefore shows whether a signal was acted on.
    BrandkitRebaker::fremdeAenderungBeobachten([&zweite]() -> BrandkitLibrary& { return zweite; });

    const fs::path mitschrift = ordner / "monitor.txt";
    // The monitor's output goes to the file and not to the pipe, so the command returns at once
    // with just the process number of the background job.
    const std::string monitorPid =
        testwerkzeuge::befehlsAusgabe("dbus-monitor --address '" + adresse +
                                      "' \"type='signal',interface='biz.do_vrik.kelvocreate.brandkit'\" > '" +
                                      mitschrift.string() + "' 2>&1 & echo $!");
    // A monitor gives up its bus name when it starts to listen. Its note of that shows the
    // recording is running; a save made earlier could be missing from it.
    ASSERT_TRUE(wartetAuf(
        mitschrift, [](const std::string& t) { return t.find("member=NameLost") != std::string::npos; }));

    const Brandkit a = kit("a", "#111111"), b = kit("b", "#222222");
    ASSERT_TRUE(bibliothek.addOrUpdate(a));
    ASSERT_TRUE(bibliothek.addOrUpdate(b));
    // The kit b was saved last, so once its id is recorded the signal for a has passed too.
    EXPECT_TRUE(wartetAuf(
        mitschrift, [&](const std::string& t) { return t.find(b.id.uuidString()) != std::string::npos; }));
    // Our own signals reach our observer, which ignores them: the second library has not reloaded.
    reactive::MainExecutor::main().runOneTurn(std::chrono::milliseconds(200));
    EXPECT_TRUE(zweite.brandkits().empty());

    // Another process reports a save: the second library reloads the file.
    const std::string senden = "dbus-send --session --type=signal /biz/do_vrik/kelvocreate/brandkit "
                               "biz.do_vrik.kelvocreate.brandkit.geaendert int32:1 string:" +
                               a.id.uuidString();
    ASSERT_EQ(std::system(senden.c_str()), 0);
    // The sent process number 1 is not ours, so the signal counts as foreign. One id is enough to
    // reload the whole file, which is why both kits appear.
    EXPECT_TRUE(reactive::MainExecutor::main().runUntil([&] { return zweite.brandkits().size() == 2; },
                                                        std::chrono::seconds(60)));
    // The line break in the pattern keeps a process number that merely starts with 1 from
    // matching.
    ASSERT_TRUE(
        wartetAuf(mitschrift, [](const std::string& t) { return t.find("int32 1\n") != std::string::npos; }));
    ::kill(std::stoi(monitorPid), SIGTERM);

    const std::string text = dateiText(mitschrift);
    // Three signals in all: two from our saves and one from dbus-send. Our number therefore
    // appears twice, the id of a twice (saved and sent) and the id of b once.
    EXPECT_EQ(anzahl(text, "member=geaendert"), 3u) << text;
    EXPECT_EQ(anzahl(text, "int32 " + std::to_string(getpid())), 2u) << text;
    EXPECT_EQ(anzahl(text, "string \"" + a.id.uuidString() + "\""), 2u) << text;
    EXPECT_EQ(anzahl(text, "string \"" + b.id.uuidString() + "\""), 1u) << text;

    // The global pointer is cleared before the object it points to is destroyed, and the
    // connection is closed before its daemon is stopped.
    platform::DistributedNotifications::setStandardForTesting(nullptr);
    zentrale.reset();
    ::kill(busPid, SIGTERM);
    // An empty optional means that the variable did not exist before. It is then removed again,
    // since an empty value would not be the same as none.
    if (alteAdresse)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", alteAdresse->c_str(), 1);
    else
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace brandkit_rebaker_tests
