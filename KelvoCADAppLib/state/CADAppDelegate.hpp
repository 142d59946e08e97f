// The application's life around its windows: the quit check, files handed over from outside (the
// command line, a second start) and termination, clean or by a signal of the session. Main thread only.
#pragma once

#include <QObject>
#include <QPointer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QSocketNotifier;

namespace kelvo::app {

class CADAppState;

class CADAppDelegate : public QObject {
    Q_OBJECT
public:
    // The one instance; its signal is the application-wide "documents were handed over".
    static CADAppDelegate& shared();

    // The main window's state; the application entry sets it, and termination ends its recovery session.
    static QPointer<CADAppState> zustand;

    // Closing the last window quits the application (after the quit check).
    static bool beendenNachLetztemFenster() { return true; }
    // True: the application may quit now.
    static bool darfBeenden();

    // Queues the files in the given order, each made absolute, leaving out any already queued, then
    // announces the hand-over (also when nothing new was queued).
    static void nimmAuf(const std::vector<std::filesystem::path>& urls);
    // Paths as given on a command line.
    static void nimmAufPfade(const std::vector<std::string>& pfade);
    // The files handed over and not yet opened, in arrival order.
    static const std::vector<std::filesystem::path>& wartendeURLs();
    // Takes the whole queue, leaving it empty.
    static std::vector<std::filesystem::path> nimmWartende();

    // Clean termination: every document lock of the process is released and the main state's recovery
    // session ends (copies and marker deleted). After a session signal only the locks go.
    static void beenden();

    // SIGTERM and SIGHUP (logout, kill) end the event loop without prompts: locks are released, the
    // autosave copies and the marker stay for the next start. Idempotent.
    void installiereBeendenSignale();
    // Puts back the handlers found before the installation and forgets a received signal.
    void entferneBeendenSignale();
    bool durchSignalBeendet() const { return signalEmpfangen_ != 0; }
    // Ends the event loop with the given exit code after a session signal; QCoreApplication::exit.
    std::function<void(int)> schleifeBeenden;
    // Set before the installation: when the process has not ended within this time after a session
    // signal (the main thread is busy, or what follows the event loop takes long), a watcher thread
    // releases the locks and ends it with the signal's exit status. The autosave copies and the marker
    // stay, as on the normal way.
    std::optional<std::chrono::milliseconds> notAusgangNach;

signals:
    void dokumenteUebergeben();
    // A session signal arrived; the event loop is told to exit right after this.
    void beendenDurchSignal(int signalNummer);

private:
    CADAppDelegate() = default;
    void signalLesen();

    void starteWaechter();
    void beendeWaechter();

    QSocketNotifier* melder_ = nullptr;
    int signalEmpfangen_ = 0;
    std::thread waechter_;
};

} // namespace kelvo::app
