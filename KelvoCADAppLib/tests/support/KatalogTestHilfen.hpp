// Shared by the catalogue and library tests: the diagnostics log read back line by line, a library
// folder of the test's own, and waiting for the library's worker.
#pragma once

#include "KelvoCADAppLib/state/BibliotheksZugriff.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUI/suite/SuiteNamespace.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QThreadPool>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace kelvo::app::katalogtest {

// The process log written into a folder of the test's own; the earlier configuration comes back.
class LogMitschnitt {
public:
    LogMitschnitt()
        : vorher_(diagnostics::KelvoLog::shared().currentConfiguration()) {
        // What the process held back for the first log switched on (the folder migration's summary)
        // belongs to no test: otherwise the test that happens to come first would find it.
        ui::SuiteNamespace::drainPendingMigrationEvents();
        diagnostics::KelvoLog::shared().configure(
            diagnostics::DiagnosticsConfiguration("KelvoCAD", "test", true, ordner_.path, 64 << 20, 1));
    }
    ~LogMitschnitt() {
        // Without an earlier configuration the log is switched off, so it writes nothing into the folder
        // after it is gone.
        diagnostics::KelvoLog::shared().configure(
            vorher_ ? *vorher_
                    : diagnostics::DiagnosticsConfiguration(
                          "KelvoCAD", "test", false, std::filesystem::temp_directory_path(), 64 << 20, 1));
    }
    // "level message" of every entry so far.
    std::vector<std::string> meldungen() const {
        std::ifstream in(ordner_.path / "kelvo.log");
        std::vector<std::string> alle;
        std::string zeile;
        while (std::getline(in, zeile)) {
            if (zeile.empty()) continue;
            const auto v = json::JSONValue::parse(zeile);
            const auto* o = v.asObject();
            alle.push_back(*o->get("level")->stringValue() + " " + *o->get("message")->stringValue());
        }
        return alle;
    }

private:
    std::optional<diagnostics::DiagnosticsConfiguration> vorher_;
    testwerkzeuge::TempOrdner ordner_{"kelvo-katalog-log"};
};

// The user's library in a folder of the test's own.
struct BibliotheksOrdner {
    testwerkzeuge::TempOrdner ordner{"kelvo-katalog-bib"};
    std::filesystem::path pfad = ordner / "bibliothek";
    BibliotheksOrdner() { BibliotheksZugriff::basisUebersteuerungSetzen(pfad); }
    ~BibliotheksOrdner() { BibliotheksZugriff::basisUebersteuerungSetzen(std::nullopt); }
};

// Turns the event loop until `fertig` holds (at most a minute: a loaded machine may be slow).
inline bool warteBis(const std::function<bool()>& fertig) {
    QElapsedTimer uhr;
    uhr.start();
    while (!fertig()) {
        if (uhr.elapsed() > 60000) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QApplication::processEvents();
    return true;
}

// Saves run on the shared thread pool and report through the main thread's queue: once the pool is
// idle and the queue turned, every save given so far has reported, and no message is still to come.
inline bool speichernAbwarten() {
    if (!QThreadPool::globalInstance()->waitForDone(60000)) return false;
    QApplication::processEvents();
    return true;
}

} // namespace kelvo::app::katalogtest
