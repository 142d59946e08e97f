// Running kelvocad-cli in tests: arguments in, answer, standard error and status out.
#pragma once

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::cli::test {

struct Lauf {
    int status = -1;
    std::string ausgabe;
    std::string fehler;
    std::optional<json::JSONValue> antwort; // the parsed standard output, when it is JSON

    std::string meldung() const;
    std::string befehl() const;
    bool ok() const;
};

// Runs the command inside this test process as the program's entry would (same answer text, exit
// status and standard error), in the current folder and environment. A process start of the
// sanitizer build costs more than most commands. Runs take turns; one that changes the process's
// folder, environment, locale, umask or signal handling, or meets a live lock holder, fails the test,
// since the next run would inherit it.
Lauf starte(const std::vector<std::string>& argumente);

// Starts the real program (no shell) in the current folder: for cases that need a process of their
// own, such as a lock held by this test process, runs at the same time, sanitizer options read at
// start, or the entry's own printing.
Lauf starteProzess(const std::vector<std::string>& argumente);

// A fresh folder under the system's temporary folder, removed at destruction.
class TempOrdner {
public:
    const std::filesystem::path& pfad() const { return ordner_.path; }
    std::string operator/(const std::string& name) const { return (ordner_.path / name).string(); }

private:
    testwerkzeuge::TempOrdner ordner_{"kelvocad-cli-test"};
};

// Sets (or, with no value, removes) an environment variable for the runs made while it lives, then
// restores the old value.
class Umgebungswert {
public:
    Umgebungswert(std::string name, const std::optional<std::string>& wert);
    // A null text removes the variable.
    Umgebungswert(std::string name, const char* wert)
        : Umgebungswert(std::move(name), wert ? std::optional<std::string>(wert) : std::nullopt) {}
    ~Umgebungswert();
    Umgebungswert(const Umgebungswert&) = delete;
    Umgebungswert& operator=(const Umgebungswert&) = delete;

private:
    std::string name_;
    std::optional<std::string> alt_;
};

std::string dateiInhalt(const std::filesystem::path& pfad);
// A complete 1 × 1 PNG, the smallest photo foto-setzen takes.
std::string kleinesPNG();
void schreibeDatei(const std::filesystem::path& pfad, const std::string& inhalt);

} // namespace kelvo::cli::test
