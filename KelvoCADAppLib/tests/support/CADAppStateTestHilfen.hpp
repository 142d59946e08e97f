// Window states for the state tests: a scratch folder, a private recovery store, recorded questions
// and a recorder of the diagnostics log.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPreferences/RecoveryStore.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The system log has a member named like Qt's emit macro.
#pragma push_macro("emit")
#undef emit
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#pragma pop_macro("emit")

namespace kelvo::app::test {

struct Ordner : kelvo::testwerkzeuge::TempOrdner {
    Ordner()
        : TempOrdner("kelvo-appstate") {}
    std::filesystem::path pfad = path;
};

// What the questions of one window state were asked, and how they answer.
struct Gefragt {
    std::vector<CADVerlustFrage> verlust;
    CADVerlustAntwort verlustAntwort = 2;
    std::vector<std::string> sichernVorschlaege;
    std::optional<std::filesystem::path> sichernZiel;
    std::optional<std::filesystem::path> oeffnenZiel;
    std::vector<std::pair<std::string, std::string>> fehler;
};

inline CADAppState::Fragen fragenFuer(const std::shared_ptr<Gefragt>& g) {
    CADAppState::Fragen f;
    f.verlustFrage = [g](const CADVerlustFrage& frage) {
        g->verlust.push_back(frage);
        return g->verlustAntwort;
    };
    f.sichernZielFragen = [g](const std::string& vorschlag) {
        g->sichernVorschlaege.push_back(vorschlag);
        return g->sichernZiel;
    };
    f.oeffnenZielFragen = [g](const std::vector<std::string>&) { return g->oeffnenZiel; };
    f.fehlerZeigen = [g](const std::string& titel, const std::string& text) {
        g->fehler.emplace_back(titel, text);
    };
    return f;
}

// One window state with its own recovery folder and recorded questions.
struct Fenster {
    Ordner ordner;
    std::unique_ptr<preferences::RecoveryStore> recovery;
    std::shared_ptr<Gefragt> gefragt = std::make_shared<Gefragt>();
    std::unique_ptr<CADAppState> state;

    explicit Fenster(bool startbildschirm = false, bool assistentGesehen = true) {
        recovery = std::make_unique<preferences::RecoveryStore>("KelvoCAD", ordner.pfad / "recovery");
        cad::CADAssistentGedaechtnis gedaechtnis{[assistentGesehen] { return assistentGesehen; }, [] {}};
        state = std::make_unique<CADAppState>(gedaechtnis, recovery.get(), nullptr, startbildschirm);
        state->fragen() = fragenFuer(gefragt);
    }
    CADAppState* operator->() { return state.get(); }
    CADAppState& operator*() { return *state; }
};

// Marks the active document changed by one edit.
inline void aendereAktives(CADAppState& s, const std::string& titel = "Geändert") {
    aendereDokument(*s.aktiv()->ablage().controller(), [&](cad::CADDocument& d) { d.titel = titel; });
}

// A small picture encoded in the given Qt image format ("PNG", "JPEG").
inline std::vector<std::uint8_t> bildBytes(const char* format, int breite = 4, int hoehe = 3) {
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(QColor(200, 120, 40));
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, format);
    return {daten.begin(), daten.end()};
}

inline void einDurchlauf() {
    QCoreApplication::processEvents();
}

// The diagnostics log of the process, in a scratch folder: entries written since the last call.
class LogMitschnitt {
public:
    static LogMitschnitt& shared() {
        static LogMitschnitt m;
        return m;
    }
    std::vector<json::JSONValue> neueEintraege() {
        std::ifstream in(ordner_.pfad / "kelvo.log");
        std::vector<json::JSONValue> alle;
        std::string zeile;
        while (std::getline(in, zeile))
            if (!zeile.empty()) alle.push_back(json::JSONValue::parse(zeile));
        // Another test's log set-up can start the file anew: then every entry is new.
        if (gelesen_ > alle.size()) gelesen_ = 0;
        std::vector<json::JSONValue> neu(alle.begin() + static_cast<std::ptrdiff_t>(gelesen_), alle.end());
        gelesen_ = alle.size();
        return neu;
    }
    // The first new entry with that message, if any.
    std::optional<json::JSONValue> eintrag(const std::string& nachricht) {
        for (auto& e : neueEintraege())
            if (*e.asObject()->get("message")->stringValue() == nachricht) return e;
        return std::nullopt;
    }

private:
    LogMitschnitt() {
        diagnostics::KelvoLog::shared().configure(
            diagnostics::DiagnosticsConfiguration("KelvoCAD", "test", true, ordner_.pfad, 64 << 20, 1));
    }
    Ordner ordner_;
    std::size_t gelesen_ = 0;
};

} // namespace kelvo::app::test
