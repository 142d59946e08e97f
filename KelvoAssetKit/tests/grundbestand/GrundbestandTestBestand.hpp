// A stock library over a bundle folder of the test's own, and the process log caught in a folder.
#pragma once

#include "KelvoAssetKit/grundbestand/GrundbestandBibliothek.hpp"
#include "KelvoAssetKit/tests/TestFolder.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace kelvo::assets::testing {

// Builds a stock library from JSON written at run time and reads back what the process logged.
// Entries are wrapped in a catalogue, TestBestand writes that into the bundle folder, and a
// library is opened over it with a state path beside the bundle. The catalogue must be written
// before a library is loaded from it. GrundbestandLog works independently of the bundle: it swaps
// the shared log's configuration for its lifetime. Its reader takes a whole file as text, and one
// that cannot be opened gives an empty string.
inline std::string dateiInhalt(const std::filesystem::path& datei) {
    std::ifstream in(datei, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An entry named after its id in German, with one keyword.
inline json::JSONValue eintragJSON(const std::string& kennung, const std::string& kategorie = "k") {
    // The default category "k" is the one slug that katalogJSON lists.
    return json::JSONObject{{"kennung", kennung},
                            {"kategorie", kategorie},
                            {"kategorieName", "Kategorie " + kategorie},
                            {"namen", json::JSONObject{{"de", kennung}}},
                            {"schlagworte", json::JSONObject{{"de", json::JSONArray{"wort"}}}}};
}

// A valid catalogue of the entries: count and checksum as the library computes them.
inline json::JSONValue katalogJSON(const std::vector<json::JSONValue>& eintraege) {
    std::vector<std::string> kennungen;
    json::JSONArray elemente;
    for (const auto& e : eintraege) {
        // Each entry must be an object with a string under "kennung", because every step here is
        // dereferenced unchecked. Duplicates are kept and go into both the checksum and the count.
        kennungen.push_back(*e.asObject()->get("kennung")->stringValue());
        elemente.push_back(e);
    }
    json::JSONArray summe;
    // The ids are passed in the order of the entries, the same order in which "elemente" lists
    // them.
    for (const auto& s : GrundbestandBibliothek::pruefsumme(kennungen))
        summe.push_back(json::JSONValue(s));
    return json::JSONObject{
        {"version", json::JSONValue::integer(1)},
        {"auswahlStand", "test"},
        {"erwarteteAnzahl", json::JSONValue::integer(static_cast<std::int64_t>(eintraege.size()))},
        {"gutKennungenSHA256", std::move(summe)},
        {"kategorien", json::JSONArray{json::JSONObject{
                           {"slug", "k"}, {"name", "Kategorie k"}, {"anzahl", json::JSONValue::integer(0)}}}},
        {"elemente", std::move(elemente)}};
}

struct TestBestand {
    // Declared first because the two paths below are built from it during initialisation.
    TestFolder ordner;
    std::filesystem::path bundle = ordner / "Test.bundle";
    // Lies outside the bundle, and the constructor does not create its "daten" folder.
    std::filesystem::path zustand = ordner / "daten" / "grundbestand-zustand.json";

    TestBestand() { std::filesystem::create_directories(bundle); }

    // A file below the bundle, folders made as needed.
    void datei(const std::string& pfad, const std::string& inhalt) const { writeFile(bundle / pfad, inhalt); }
    // A valid catalogue of these entries.
    void katalog(const std::vector<json::JSONValue>& eintraege) const {
        datei("Grundbestand/index.json", katalogJSON(eintraege).serialized());
    }

    // Each call opens the bundle anew, yet all libraries of one fixture share the same state path.
    // A second library can therefore be pointed at whatever file the first one left there.
    std::unique_ptr<GrundbestandBibliothek> bibliothek(GrundbestandBibliothek::Renderer renderer = {}) const {
        return std::make_unique<GrundbestandBibliothek>(ui::ResourceBundle::open(bundle), zustand,
                                                        std::move(renderer));
    }
    // A library with the catalogue already loaded.
    std::unique_ptr<GrundbestandBibliothek> geladen() const {
        // Nothing checks the outcome of loading here, so a test that expects a failure asks the
        // returned library for it.
        auto b = bibliothek();
        b->lade();
        return b;
    }
};

// The process log in a folder of the test's own while the value lives; the earlier configuration comes back.
class GrundbestandLog {
public:
    struct Zeile {
        std::string level;
        std::string message;
        std::map<std::string, std::string> details;
    };

    // Members are initialised in declaration order, so the old configuration is saved and the
    // folder exists before the body reconfigures the log.
    GrundbestandLog()
        : vorher_(diagnostics::KelvoLog::shared().currentConfiguration()) {
        diagnostics::KelvoLog::shared().configure(
            diagnostics::DiagnosticsConfiguration("kelvo.test", "1", true, ordner_.path, 64 << 20, 1));
    }
    // Runs before the members are destroyed, so the log is pointed elsewhere while its folder
    // object still exists. Nested instances must end in reverse order, since each restores the
    // configuration it found.
    ~GrundbestandLog() {
        diagnostics::KelvoLog::shared().configure(
            vorher_ ? *vorher_
                    : diagnostics::DiagnosticsConfiguration(
                          "kelvo.test", "1", false, std::filesystem::temp_directory_path(), 64 << 20, 1));
    }

    // Reads the file afresh on each call, so the result covers what has been written up to then. A
    // missing file gives an empty list.
    std::vector<Zeile> zeilen() const {
        std::vector<Zeile> alle;
        std::istringstream text(dateiInhalt(ordner_.path / "kelvo.log"));
        for (std::string zeile; std::getline(text, zeile);) {
            if (zeile.empty()) continue;
            const auto v = json::JSONValue::parse(zeile);
            const auto* o = v.asObject();
            Zeile z{*o->get("level")->stringValue(), *o->get("message")->stringValue(), {}};
            // Details are optional: if they are missing or not an object, the map stays empty. If
            // present, every value must be a string.
            if (const auto* d = o->get("details"); d && d->asObject())
                d->asObject()->forEach([&](const json::JSONText& k, const json::JSONValue& w) {
                    z.details[std::string(k)] = *w.stringValue();
                });
            alle.push_back(std::move(z));
        }
        return alle;
    }

private:
    std::optional<diagnostics::DiagnosticsConfiguration> vorher_;
    TestFolder ordner_;
};

} // namespace kelvo::assets::testing
