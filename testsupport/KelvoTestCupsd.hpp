// A print server of the test's own: cupsd with its configuration, spool, logs and socket in a fresh
// temporary folder, listening on that socket only (no network port), never the system's server. It
// runs unprivileged (as "nobody" when the test runs as root) and holds one queue that passes each job
// through CUPS's PDF printer filters and writes the result to a PDF file in the folder (CUPS's file
// device, which an unprivileged server may use).
#pragma once

#include "testsupport/KelvoTempOrdner.hpp"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace kelvo::testwerkzeuge {

class TestCupsd {
public:
    // The programs and the printer description the server needs; empty when all are there, else what
    // is missing (for KELVO_WERKZEUG_FEHLT).
    static std::string fehlendeTeile();

    // Starts the server and waits until it answers; std::runtime_error with its log when it does not.
    explicit TestCupsd(std::string warteschlange = "KelvoPDF");
    // Stops the server, gives the process its earlier CUPS server back and removes the folder.
    ~TestCupsd();
    TestCupsd(const TestCupsd&) = delete;
    TestCupsd& operator=(const TestCupsd&) = delete;

    const std::string& warteschlange() const { return warteschlange_; }
    std::filesystem::path socket() const { return ordner_ / "cups.sock"; }
    // Where the queue writes what it printed (each job replaces it).
    std::filesystem::path ausgabe() const { return ordner_ / "ausgabe.pdf"; }

    // Points this process's CUPS clients (libcups, so Qt's print support too) at this server: the
    // CUPS_SERVER variable, and libcups's own setting when the library is loaded already.
    void fuerDiesenProzess();
    // Waits until the queue has completed `anzahl` jobs and has none pending; false after `frist`.
    bool warteAufAuftraege(std::size_t anzahl, std::chrono::seconds frist = std::chrono::seconds(60)) const;
    // The server's error log, for a failure's message.
    std::string protokoll() const;

private:
    void stoppe() noexcept;

    std::string warteschlange_;
    TempOrdner ordner_;
    pid_t pid_ = -1;
    bool gesetzt_ = false;
    std::optional<std::string> frueherServer_;
};

} // namespace kelvo::testwerkzeuge
