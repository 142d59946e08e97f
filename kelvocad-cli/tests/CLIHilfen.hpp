// Running the real kelvocad-cli in tests: arguments in, answer, standard error and status out.
#pragma once

#include "JSONValue.hpp"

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

// Runs the program with these arguments (no shell) in the current folder.
Lauf starte(const std::vector<std::string>& argumente);

// A fresh folder under the system's temporary folder, removed at destruction.
class TempOrdner {
public:
    TempOrdner();
    ~TempOrdner();
    TempOrdner(const TempOrdner&) = delete;
    TempOrdner& operator=(const TempOrdner&) = delete;
    const std::filesystem::path& pfad() const { return pfad_; }
    std::string operator/(const std::string& name) const { return (pfad_ / name).string(); }

private:
    std::filesystem::path pfad_;
};

// Sets an environment variable for the programs started while it lives, then restores the old value.
class Umgebungswert {
public:
    Umgebungswert(std::string name, const std::string& wert);
    ~Umgebungswert();
    Umgebungswert(const Umgebungswert&) = delete;
    Umgebungswert& operator=(const Umgebungswert&) = delete;

private:
    std::string name_;
    std::optional<std::string> alt_;
};

std::string dateiInhalt(const std::filesystem::path& pfad);
void schreibeDatei(const std::filesystem::path& pfad, const std::string& inhalt);

} // namespace kelvo::cli::test
