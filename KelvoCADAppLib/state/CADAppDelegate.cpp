#include "KelvoCADAppLib/state/CADAppDelegate.hpp"

#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoPreferences/RecoveryStore.hpp"
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// The system log has a member named like Qt's emit macro.
#pragma push_macro("emit")
#undef emit
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#pragma pop_macro("emit")

namespace kelvo::app {

namespace fs = std::filesystem;

QPointer<CADAppState> CADAppDelegate::zustand;

namespace {

std::vector<fs::path>& warteschlange() {
    static std::vector<fs::path> urls;
    return urls;
}

// The handler only writes the signal's number into the pipes; the event loop does the rest, and the
// watcher (when there is one) steps in if the loop does not.
std::array<int, 2> signalRohr{-1, -1};
std::array<int, 2> waechterRohr{-1, -1};
constexpr std::array<int, 2> beendenSignale{SIGTERM, SIGHUP};
std::array<struct sigaction, 2> vorherigeHandler{};

extern "C" void beendenSignalHandler(int nummer) {
    const auto byte = static_cast<unsigned char>(nummer);
    [[maybe_unused]] const auto geschrieben = ::write(signalRohr[0], &byte, 1);
    if (waechterRohr[1] >= 0) {
        [[maybe_unused]] const auto auchGeschrieben = ::write(waechterRohr[1], &byte, 1);
    }
}

} // namespace

CADAppDelegate& CADAppDelegate::shared() {
    static CADAppDelegate* delegate = new CADAppDelegate;
    return *delegate;
}

bool CADAppDelegate::darfBeenden() {
    return CADAppState::darfAlleBeenden();
}

void CADAppDelegate::nimmAuf(const std::vector<fs::path>& urls) {
    auto& liste = warteschlange();
    for (const auto& url : urls) {
        std::error_code ec;
        fs::path absolut = fs::absolute(url, ec);
        if (ec) absolut = url;
        absolut = absolut.lexically_normal();
        if (std::find(liste.begin(), liste.end(), absolut) == liste.end())
            liste.push_back(std::move(absolut));
    }
    emit shared().dokumenteUebergeben();
}

void CADAppDelegate::nimmAufPfade(const std::vector<std::string>& pfade) {
    std::vector<fs::path> urls;
    urls.reserve(pfade.size());
    for (const auto& p : pfade)
        urls.emplace_back(p);
    nimmAuf(urls);
}

const std::vector<fs::path>& CADAppDelegate::wartendeURLs() {
    return warteschlange();
}

std::vector<fs::path> CADAppDelegate::nimmWartende() {
    return std::exchange(warteschlange(), {});
}

void CADAppDelegate::beenden() {
    ui::KelvoDokumentSperre::shared().freigebenAlle();
    // After a session signal the copies are the user's only backup of unsaved work.
    if (shared().durchSignalBeendet() || !zustand) return;
    try {
        zustand->recovery().endSession();
    } catch (const std::exception&) {
        diagnostics::KelvoLog::shared().error("Sitzungs-Marker nicht entfernbar", {{"format", "qvcad"}});
    }
}

void CADAppDelegate::installiereBeendenSignale() {
    if (melder_) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalRohr.data()) != 0) return;
    melder_ = new QSocketNotifier(signalRohr[1], QSocketNotifier::Read, this);
    connect(melder_, &QSocketNotifier::activated, this, &CADAppDelegate::signalLesen);
    for (std::size_t i = 0; i < beendenSignale.size(); ++i) {
        struct sigaction aktion {};
        aktion.sa_handler = beendenSignalHandler;
        sigemptyset(&aktion.sa_mask);
        aktion.sa_flags = SA_RESTART;
        ::sigaction(beendenSignale[i], &aktion, &vorherigeHandler[i]);
    }
    if (notAusgangNach) starteWaechter();
}

void CADAppDelegate::starteWaechter() {
    if (::pipe2(waechterRohr.data(), O_CLOEXEC) != 0) {
        waechterRohr = {-1, -1};
        return;
    }
    const auto frist = *notAusgangNach;
    waechter_ = std::thread([frist, lesen = waechterRohr[0]] {
        unsigned char byte = 0;
        // A zero byte (or a closed pipe) is the end of the watch.
        if (::read(lesen, &byte, 1) != 1 || byte == 0) return;
        // The deadline holds also once the event loop has taken the signal: what follows it may take
        // long too (a drawing's memory given back, a 3D build that does not stop).
        const auto ende = std::chrono::steady_clock::now() + frist;
        for (auto jetzt = std::chrono::steady_clock::now(); jetzt < ende;
             jetzt = std::chrono::steady_clock::now()) {
            const auto rest = std::chrono::ceil<std::chrono::milliseconds>(ende - jetzt);
            pollfd p{lesen, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(rest.count())) == 1) {
                unsigned char weiteres = 0;
                if (::read(lesen, &weiteres, 1) != 1 || weiteres == 0) return;
            }
        }
        ui::KelvoDokumentSperre::shared().freigebenAlle();
        ::_exit(128 + byte);
    });
}

void CADAppDelegate::beendeWaechter() {
    if (!waechter_.joinable()) return;
    const unsigned char ende = 0;
    [[maybe_unused]] const auto geschrieben = ::write(waechterRohr[1], &ende, 1);
    waechter_.join();
    for (int& fd : waechterRohr) {
        ::close(fd);
        fd = -1;
    }
}

void CADAppDelegate::entferneBeendenSignale() {
    if (!melder_) return;
    for (std::size_t i = 0; i < beendenSignale.size(); ++i)
        ::sigaction(beendenSignale[i], &vorherigeHandler[i], nullptr);
    beendeWaechter();
    delete melder_;
    melder_ = nullptr;
    signalEmpfangen_ = 0;
    for (int& fd : signalRohr) {
        ::close(fd);
        fd = -1;
    }
}

void CADAppDelegate::signalLesen() {
    unsigned char byte = 0;
    int nummer = 0;
    while (::read(signalRohr[1], &byte, 1) == 1)
        nummer = byte;
    if (nummer == 0) return;
    signalEmpfangen_ = nummer;
    ui::KelvoDokumentSperre::shared().freigebenAlle();
    diagnostics::KelvoLog::shared().info("cad_beenden_signal", {{"signal", std::to_string(nummer)}});
    emit beendenDurchSignal(nummer);
    // Exit status as for a process ended by that signal.
    if (schleifeBeenden)
        schleifeBeenden(128 + nummer);
    else
        QCoreApplication::exit(128 + nummer);
}

} // namespace kelvo::app
