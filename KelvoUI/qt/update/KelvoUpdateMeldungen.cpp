/*
 * Carries an update check from its trigger to the feedback. pruefen() reads the installed version
 * and the last check's time, then hands the request to a worker, which posts its result back to
 * abschliessen() for an alert, a log entry or silence. An accepted update goes on through
 * installationsweg(), which may start another worker to fetch the hub. Installing the running
 * bundle is a separate path, from installationAnbieten() to installiere(). The workers only
 * compute and post back; alerts, signals and the worker list stay on the object's own thread.
 */
#include "KelvoUI/qt/update/KelvoUpdateMeldungen.hpp"

#include "KelvoPlatform/SystemLog.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUpdaterKit/KelvoUpdaterInstallation.hpp"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QMetaObject>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <stdexcept>

namespace kelvo::ui {

namespace fs = std::filesystem;
using update::KelvoUpdater::Trigger;
using Ergebnis = update::KelvoAppUpdate::Ergebnis;
using Rueckmeldung = update::KelvoAppUpdate::Rueckmeldung;
using update::KelvoUpdater::InstallationsFehler;

namespace {

// Reads the path's native bytes with Qt's file name decoding, so names outside ASCII survive the
// way into Qt calls.
QString pfadText(const fs::path& pfad) {
    return QFile::decodeName(pfad.c_str());
}

// The installation with the desktop's own start and trash.
fs::path installiereMitDesktop(const fs::path& bundle, bool ersetzen) {
    namespace U = update::KelvoUpdater;
    U::InstallationsSchritte schritte;
    schritte.starten = [](const fs::path& installiert) {
        QStringList argumente;
        for (const std::string& a : U::startArgumente(static_cast<pid_t>(QCoreApplication::applicationPid())))
            argumente << QString::fromStdString(a);
        return QProcess::startDetached(pfadText(U::programmDatei(installiert)), argumente);
    };
    // moveToTrash reports failure only through its return value; the exception keeps a refused
    // move from passing as a success.
    schritte.papierkorb = [](const fs::path& alteKopie) {
        if (!QFile::moveToTrash(pfadText(alteKopie)))
            throw std::runtime_error("the trash refused the old copy");
    };
    return U::installiereNachProgramme(bundle, U::programmeOrdner(), ersetzen,
                                       update::DateiManager::standard(), schritte);
}

std::vector<fs::path> hubPfadeDesSystems() {
    // The hub installed beside this program in the programs folder comes first.
    std::vector<fs::path> pfade{update::KelvoUpdater::programmeOrdner() / "KelvoHub" / "bin" / "kelvohub"};
    // Keeps the order and drops repeats: with B as the path beside this program and A, B, A as the
    // installed ones, the result is B, A.
    for (const fs::path& p : update::KelvoAppUpdate::installierteHubPfade())
        if (std::find(pfade.begin(), pfade.end(), p) == pfade.end()) pfade.push_back(p);
    return pfade;
}

} // namespace

KelvoUpdateMeldungen::Dienste KelvoUpdateMeldungen::Dienste::standard() {
    Dienste d;
    d.defaults = &platform::UserDefaults::standard();
    d.jetzt = [] { return std::chrono::system_clock::now(); };
    // Empty when no app info is found for the id; pruefen() then stops before it asks the server.
    d.installationsStand = [](const AppIdentity& identity) -> std::optional<update::UpdateVersionsstand> {
        const auto info = update::KelvoAppUpdate::appInfo(identity.id);
        if (!info) return std::nullopt;
        return update::KelvoAppUpdate::installationsStand(*info);
    };
    d.pruefe = [](const PruefAuftrag& a) {
        return update::KelvoAppUpdate::pruefe(a.appKennung, a.installiert, a.letzterAbruf, a.ausloeser,
                                              a.jetzt);
    };
    d.praesentator = UpdateMeldungsPraesentator::standard();
    d.oeffneAdresse = [](const std::string& adresse) {
        QDesktopServices::openUrl(QUrl(QString::fromStdString(adresse), QUrl::StrictMode));
    };
    d.laufendesBundle = [] { return update::KelvoUpdater::laufendesBundle(); };
    d.installiere = installiereMitDesktop;
    d.beenden = [] { QCoreApplication::quit(); };
    d.hubPfade = hubPfadeDesSystems;
    d.oeffneHub = [](const fs::path& hub) { return QProcess::startDetached(pfadText(hub), {}); };
    d.planB = [](const std::string& app, const std::string& hub) {
        update::KelvoAppUpdate::installiereAlsPlanB(app, hub);
    };
    return d;
}

KelvoUpdateMeldungen::KelvoUpdateMeldungen(QObject* parent)
    : KelvoUpdateMeldungen(Dienste::standard(), parent) {}

KelvoUpdateMeldungen::KelvoUpdateMeldungen(Dienste dienste, QObject* parent)
    : QObject(parent)
    , dienste_(std::move(dienste)) {}

KelvoUpdateMeldungen::~KelvoUpdateMeldungen() {
    // A QThread must not be destroyed while it runs, so each is waited for first. This blocks for
    // as long as the slowest request or download takes.
    for (QThread* t : arbeiter_) {
        t->wait();
        delete t;
    }
}

KelvoUpdateMeldungen& KelvoUpdateMeldungen::shared() {
    // Never deleted: a check may still be running when the program ends.
    static auto* instanz = new KelvoUpdateMeldungen;
    return *instanz;
}

void KelvoUpdateMeldungen::fallsFaelligBeimStart(const AppIdentity& identity) {
    // The identity is copied into the callback because the caller's reference may be gone by the
    // time the loop runs it. With this as context, the call is dropped if the object is destroyed
    // first.
    QTimer::singleShot(0, this, [this, identity] { pruefen(identity, Trigger::launch); });
}

void KelvoUpdateMeldungen::manuellPruefen(const AppIdentity& identity) {
    QTimer::singleShot(0, this, [this, identity] { pruefen(identity, Trigger::manual); });
}

// Ends in one of three ways: no installed version, a launch check that is not due yet, or a
// worker. The first two emit pruefungBeendet here, the third leaves it to abschliessen(). A manual
// check skips the interval but still stores its time, so it also postpones the next launch check.
void KelvoUpdateMeldungen::pruefen(const AppIdentity& identity, Trigger ausloeser) {
    const bool manuell = ausloeser == Trigger::manual;
    std::optional<update::UpdateVersionsstand> stand;
    // A thrown error and an empty answer are treated alike: stand stays empty, a manual check
    // shows an error and a launch check ends silently.
    try {
        stand = dienste_.installationsStand(identity);
    } catch (const std::exception&) {
    }
    if (!stand) {
        if (manuell) zeigeFehler(L10n::string("update.error.localVersion"));
        emit pruefungBeendet();
        return;
    }

    const std::string schluessel = letztePruefungPraefix + identity.id;
    const auto letzter = dienste_.defaults->date(schluessel);
    const auto jetzt = dienste_.jetzt();
    // A time in the future counts as a check just made.
    if (!manuell && letzter && jetzt - *letzter < update::KelvoUpdater::interval) {
        emit pruefungBeendet();
        return;
    }
    // Stored before the server is asked, so a start during the wait finds it.
    dienste_.defaults->setDate(schluessel, jetzt);

    // letzter was read before the new time was stored, so the request carries the time of the
    // previous check, not of this one.
    const PruefAuftrag auftrag{identity.id, *stand, letzter, ausloeser, jetzt};
    // The service and the request are captured by value, so the worker reads no fields of this
    // object and uses this only to address the posted call.
    starteArbeiter([this, pruefe = dienste_.pruefe, auftrag, identity, ausloeser] {
        Ergebnis ergebnis = Ergebnis::keinUpdate();
        try {
            ergebnis = pruefe(auftrag);
        } catch (const update::UpdateFeedFehler& f) {
            ergebnis = Ergebnis::mitFehler(f);
        } catch (...) {
            // An exception that left the thread function would end the program, so whatever else
            // is thrown becomes an unreachable feed.
            ergebnis = Ergebnis::mitFehler(
                update::UpdateFeedFehler(update::UpdateFeedFehler::Kind::feedNichtErreichbar));
        }
        // Queued, so abschliessen() and its alerts run on this object's thread and not on the
        // worker.
        QMetaObject::invokeMethod(
            this, [this, identity, ausloeser, ergebnis] { abschliessen(identity, ausloeser, ergebnis); },
            Qt::QueuedConnection);
    });
}

void KelvoUpdateMeldungen::abschliessen(const AppIdentity& identity, Trigger ausloeser,
                                        const Ergebnis& ergebnis) {
    // The trigger counts as much as the result: the same failure can call for an alert or only for
    // a log entry.
    const Rueckmeldung r = update::KelvoAppUpdate::rueckmeldung(ergebnis, ausloeser);
    switch (r.art) {
    case Rueckmeldung::Art::update:
        if (r.eintrag) zeigeUpdate(*r.eintrag, identity);
        break;
    case Rueckmeldung::Art::fehlerZeigen:
        if (r.fehler) zeigeFehler(L10n::string(update::KelvoAppUpdate::meldungsSchluessel(*r.fehler)));
        break;
    case Rueckmeldung::Art::fehlerStillProtokollieren:
        platform::SystemLog(logSubsystem, logKategorie)
            .post(platform::SystemLogType::error,
                  "Startprüfung ohne Ergebnis: " + (r.fehler ? update::KelvoAppUpdate::beschreibung(*r.fehler)
                                                             : std::string("unbekannt")));
        break;
    case Rueckmeldung::Art::keine:
        break;
    case Rueckmeldung::Art::info:
        zeigeInfo(L10n::string("update.none"));
        break;
    }
    // Comes after the alert has been answered. A hub download started by that answer may still be
    // running; its end is told by planBBeendet.
    emit pruefungBeendet();
}

std::string KelvoUpdateMeldungen::versionsText(const update::UpdateFeedEintrag& eintrag) {
    const auto stand = eintrag.versionsstand();
    return stand ? stand->versionsstring() : eintrag.version;
}

void KelvoUpdateMeldungen::zeigeUpdate(const update::UpdateFeedEintrag& eintrag,
                                       const AppIdentity& identity) {
    const UpdateAlarm alarm{UpdateAlarm::Art::update,
                            L10n::string("update.available.title", identity.name),
                            L10n::string("update.available.body", versionsText(eintrag)),
                            {L10n::string("update.install"), L10n::string("update.later")}};
    // Answer 0 belongs to the first label, here the install one, so the order of the labels must
    // match this test. The other alerts with a choice follow the same pattern.
    if (dienste_.praesentator->zeige(alarm) == 0) installationsweg(identity);
}

void KelvoUpdateMeldungen::zeigeFehler(const std::string& text) {
    const UpdateAlarm alarm{UpdateAlarm::Art::fehler,
                            L10n::string("update.error.title"),
                            text,
                            {L10n::string("update.openDownloadPage"), L10n::string("update.later")}};
    if (dienste_.praesentator->zeige(alarm) == 0) oeffneDownloadSeite();
}

void KelvoUpdateMeldungen::zeigeInfo(const std::string& text) {
    const UpdateAlarm alarm{
        UpdateAlarm::Art::info, L10n::string("update.none.title"), text, {L10n::string("common.ok")}};
    dienste_.praesentator->zeige(alarm);
}

void KelvoUpdateMeldungen::oeffneDownloadSeite() {
    update::KelvoAppUpdate::oeffneDownloadSeite([this](const std::string& adresse) {
        dienste_.oeffneAdresse(adresse);
        return true;
    });
}

void KelvoUpdateMeldungen::installationsweg(const AppIdentity& identity) {
    // An empty result means a hub was opened. Otherwise the fallback decides: the download page at
    // once, or fetching the hub on a worker.
    const auto weg = update::KelvoAppUpdate::oeffneInstallationsweg(dienste_.hubPfade(), dienste_.oeffneHub);
    if (!weg) return; // the hub takes over
    if (*weg == update::KelvoUpdater::Fallback::downloadPage) {
        oeffneDownloadSeite();
        return;
    }
    // Nothing is shown while the hub is fetched; a failure ends in the download page.
    starteArbeiter([this, planB = dienste_.planB, app = identity.id, hub = AppIdentity::hub().id] {
        bool erfolg = true;
        try {
            planB(app, hub);
        } catch (...) {
            erfolg = false;
        }
        QMetaObject::invokeMethod(
            this,
            [this, erfolg] {
                // The page is opened before the signal, so listeners hear of a failure once the
                // fallback has been carried out.
                if (!erfolg) oeffneDownloadSeite();
                emit planBBeendet(erfolg);
            },
            Qt::QueuedConnection);
    });
}

std::optional<fs::path> KelvoUpdateMeldungen::anzubietendesBundle() const {
    // An unset laufendesBundle counts as no release folder; calling an empty std::function would
    // throw.
    auto bundle = dienste_.laufendesBundle ? dienste_.laufendesBundle() : std::nullopt;
    if (bundle && !update::KelvoUpdater::needsInstallationOffer(*bundle)) bundle.reset();
    return bundle;
}

void KelvoUpdateMeldungen::installationAnbieten(const fs::path& bundle) {
    const UpdateAlarm alarm{UpdateAlarm::Art::installationsAngebot,
                            L10n::string("update.installLocation.title"),
                            L10n::string("update.installLocation.body"),
                            {L10n::string("update.installLocation.install"), L10n::string("update.later")}};
    if (dienste_.praesentator->zeige(alarm) == 0) installiere(bundle, false);
}

// Quits the program only after the service returned without throwing, since the installed copy
// takes over from there. After a failure or a declined replacement the running program stays open.
void KelvoUpdateMeldungen::installiere(const fs::path& bundle, bool ersetzen) {
    try {
        dienste_.installiere(bundle, ersetzen);
    } catch (const InstallationsFehler& f) {
        // Asks about replacing only on the first attempt. The repeated call passes ersetzen as
        // true, so the same error then ends in the failure alert and not in another question.
        if (f.kind == InstallationsFehler::Kind::zielBereitsVorhanden && !ersetzen) {
            const UpdateAlarm frage{
                UpdateAlarm::Art::ersetzenFrage,
                L10n::string("update.installLocation.title"),
                L10n::string("update.installLocation.exists"),
                {L10n::string("update.installLocation.replace"), L10n::string("update.later")}};
            if (dienste_.praesentator->zeige(frage) == 0) installiere(bundle, true);
            // Without this return the failure alert below would follow even a declined question or
            // a successful replacement.
            return;
        }
        zeigeFehler(L10n::string("update.installLocation.failed"));
        return;
    } catch (const std::exception&) {
        zeigeFehler(L10n::string("update.installLocation.failed"));
        return;
    }
    dienste_.beenden();
}

// The work runs as the thread's whole function, without an event loop, and the thread finishes
// when it returns. Work passed in must catch its own exceptions.
void KelvoUpdateMeldungen::starteArbeiter(std::function<void()> arbeit) {
    QThread* t = QThread::create(std::move(arbeit));
    arbeiter_.push_back(t);
    // finished is emitted on the worker; with this as context the handler is queued to the
    // object's own thread, so arbeiter_ needs no lock. The pointer leaves the list before
    // deleteLater, which keeps the destructor from deleting it a second time.
    connect(t, &QThread::finished, this, [this, t] {
        arbeiter_.erase(std::remove(arbeiter_.begin(), arbeiter_.end(), t), arbeiter_.end());
        t->deleteLater();
    });
    t->start();
}

} // namespace kelvo::ui
