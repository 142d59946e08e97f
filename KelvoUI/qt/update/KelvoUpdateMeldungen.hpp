// The user-facing side of the update check: the once-a-day check at start, the manual check, their
// alerts, the way to an accepted update and the installation into the programs folder. Everything
// runs on the main thread; only the server and the hub's download run on a worker.
#pragma once

#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/update/UpdateMeldungsPraesentator.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"
#include "KelvoUpdaterKit/KelvoAppUpdate.hpp"
#include "KelvoUpdaterKit/KelvoUpdater.hpp"

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QThread;

namespace kelvo::ui {

class KelvoUpdateMeldungen : public QObject {
    Q_OBJECT

public:
    // What one check asks the server with.
    struct PruefAuftrag {
        std::string appKennung;
        update::UpdateVersionsstand installiert;
        std::optional<update::KelvoUpdater::Zeitpunkt> letzterAbruf;
        update::KelvoUpdater::Trigger ausloeser = update::KelvoUpdater::Trigger::manual;
        update::KelvoUpdater::Zeitpunkt jetzt;
    };

    // Everything that reaches outside; standard() is the system's.
    struct Dienste {
        platform::UserDefaults* defaults = nullptr;
        std::function<update::KelvoUpdater::Zeitpunkt()> jetzt;
        std::function<std::optional<update::UpdateVersionsstand>(const AppIdentity&)> installationsStand;
        // Runs on a worker thread.
        std::function<update::KelvoAppUpdate::Ergebnis(const PruefAuftrag&)> pruefe;
        std::shared_ptr<UpdateMeldungsPraesentator> praesentator;
        // Opens a web address in the user's browser.
        std::function<void(const std::string& adresse)> oeffneAdresse;
        // The release folder of the running program, if it runs from one.
        std::function<std::optional<std::filesystem::path>()> laufendesBundle;
        // Installs into the programs folder and starts the copy; throws InstallationsFehler.
        std::function<std::filesystem::path(const std::filesystem::path& bundle, bool ersetzen)> installiere;
        // Ends the running program once its installed copy runs.
        std::function<void()> beenden;
        // The installed hub's programs, looked for in order, and how one is opened.
        std::function<std::vector<std::filesystem::path>()> hubPfade;
        std::function<bool(const std::filesystem::path&)> oeffneHub;
        // Fetches, checks and starts the hub (app id, hub id); runs on a worker and throws on failure.
        std::function<void(const std::string& app, const std::string& hub)> planB;

        static Dienste standard();
    };

    static constexpr const char* letztePruefungPraefix = "kelvo.update.lastCheck.";
    static constexpr const char* logSubsystem = "com.kelvocreative.update";
    static constexpr const char* logKategorie = "startpruefung";

    // Over the system's services.
    explicit KelvoUpdateMeldungen(QObject* parent = nullptr);
    // Over the caller's services (tests answer them).
    explicit KelvoUpdateMeldungen(Dienste dienste, QObject* parent = nullptr);
    // Waits for checks and hub downloads still running; their results are dropped.
    ~KelvoUpdateMeldungen() override;

    // One instance per process, made on the main thread on first use.
    static KelvoUpdateMeldungen& shared();

    Dienste& dienste() { return dienste_; }

    // Both start the check on the next turn of the main loop.
    void fallsFaelligBeimStart(const AppIdentity& identity);
    void manuellPruefen(const AppIdentity& identity);
    // One check with its feedback; pruefungBeendet once it is over (also when it stopped early).
    void pruefen(const AppIdentity& identity, update::KelvoUpdater::Trigger ausloeser);

    void zeigeUpdate(const update::UpdateFeedEintrag& eintrag, const AppIdentity& identity);
    void zeigeFehler(const std::string& text);
    void zeigeInfo(const std::string& text);
    // The version as the update alert names it: the parsed stand with the entry's channel, else the
    // published text.
    static std::string versionsText(const update::UpdateFeedEintrag& eintrag);

    void installationAnbieten(const std::filesystem::path& bundle);
    void installiere(const std::filesystem::path& bundle, bool ersetzen);

    // The running program's release folder when installing it is to be offered.
    std::optional<std::filesystem::path> anzubietendesBundle() const;

    // Checks and hub downloads still running.
    int laufend() const { return static_cast<int>(arbeiter_.size()); }

signals:
    void pruefungBeendet();
    // After the hub's download ended, with or without success.
    void planBBeendet(bool erfolg);

private:
    void abschliessen(const AppIdentity& identity, update::KelvoUpdater::Trigger ausloeser,
                      const update::KelvoAppUpdate::Ergebnis& ergebnis);
    void installationsweg(const AppIdentity& identity);
    void oeffneDownloadSeite();
    void starteArbeiter(std::function<void()> arbeit);

    Dienste dienste_;
    std::vector<QThread*> arbeiter_;
};

} // namespace kelvo::ui
