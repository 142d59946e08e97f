// For the room schedule and area calculation sheets: the sample house, desktop services that record
// what they were asked, and environment variables set for one test.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/templates/CADVorlagenBau.hpp"
#include "KelvoCADAppLib/plan/PlanBlattDienste.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace kelvo::app::test {

inline void planDrehe(int runden = 3) {
    for (int i = 0; i < runden; ++i)
        QCoreApplication::processEvents();
}

// The two-storey starter house with room names, plus what the plain template lacks: a name the CSV must
// quote, a second room of the same name, a room no usage is recognised for, a measure note and a balcony.
inline cad::CADDocument planMusterhaus() {
    const cad::CADVorlagenBau::Ausstattung ausstattung(false, false, true, false);
    const cad::CADVorlagenBau::Masse masse(std::nullopt, std::nullopt, 2, std::nullopt, std::nullopt,
                                           std::nullopt);
    auto d = cad::CADVorlagenBau::erzeuge(cad::CADVorlagenBau::Art::einfamilienhaus, masse, ausstattung);
    d.titel = "Musterhaus";
    cad::Raum zusatz = d.raeume[0];
    zusatz.id = UUID::generate();
    zusatz.nummer = "0.99";
    zusatz.name = "Abstell; \"Nord\"";
    zusatz.nutzung = "";
    zusatz.massHinweis = "Nische nicht aufgemessen";
    d.raeume.push_back(zusatz);
    cad::Raum gleich = zusatz;
    gleich.id = UUID::generate();
    gleich.name = "Xyzzy";
    gleich.massHinweis.reset();
    d.raeume.push_back(gleich);
    cad::Raum zweiter = gleich;
    zweiter.id = UUID::generate();
    d.raeume.push_back(zweiter);
    cad::Raum balkon = gleich;
    balkon.id = UUID::generate();
    balkon.nummer = "0.98";
    balkon.name = "Balkon";
    balkon.nutzung = "Balkon";
    d.raeume.push_back(balkon);
    return d;
}

// Every question recorded; the save panel answers with `ziel`.
struct PlanGefragt {
    std::optional<std::filesystem::path> ziel;
    std::vector<std::pair<std::string, std::string>> vorschlaege; // name, type limit
    std::vector<std::pair<QString, QString>> warnungen;
    std::vector<std::pair<std::filesystem::path, std::vector<std::string>>> gestartet;
    std::optional<std::string> startFehler;
    std::vector<std::filesystem::path> geoeffnet;
    std::optional<CADOeffnerFehlschlag> oeffnerFehlschlag;
};

// With `echterStart` programs really start (QProcess); otherwise the start is only recorded.
inline PlanBlattDienste planDienste(const std::shared_ptr<PlanGefragt>& g, bool echterStart = false) {
    PlanBlattDienste d;
    d.sichernZiel = [g](QWidget*, const std::string& vorschlag, const std::string& endung) {
        g->vorschlaege.emplace_back(vorschlag, endung);
        return g->ziel;
    };
    d.warnung = [g](QWidget*, const QString& nachricht, const QString& info) {
        g->warnungen.emplace_back(nachricht, info);
    };
    const auto echt = PlanBlattDienste::standard().starte;
    d.starte = [g, echterStart, echt](const std::filesystem::path& programm,
                                      const std::vector<std::string>& argumente) {
        g->gestartet.emplace_back(programm, argumente);
        return echterStart ? echt(programm, argumente) : g->startFehler;
    };
    d.standardOeffnen = [g](const std::filesystem::path& datei) {
        g->geoeffnet.push_back(datei);
        return g->oeffnerFehlschlag;
    };
    return d;
}

// Sets (or with none removes) an environment variable for the lifetime of the value.
class Umgebung {
public:
    Umgebung(std::string name, const std::optional<std::string>& wert)
        : name_(std::move(name)) {
        if (const char* alt = std::getenv(name_.c_str())) alt_ = alt;
        if (wert)
            ::setenv(name_.c_str(), wert->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ~Umgebung() {
        if (alt_)
            ::setenv(name_.c_str(), alt_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    Umgebung(const Umgebung&) = delete;
    Umgebung& operator=(const Umgebung&) = delete;

private:
    std::string name_;
    std::optional<std::string> alt_;
};

inline std::string planLies(const std::filesystem::path& datei) {
    std::ifstream in(datei, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A target below a regular file: no permission bits are involved, so root cannot write it either.
inline std::filesystem::path unschreibbaresZiel(const testwerkzeuge::TempOrdner& ordner, const char* name) {
    const auto datei = ordner / "keinOrdner";
    std::ofstream(datei) << "x";
    return datei / name;
}

} // namespace kelvo::app::test
