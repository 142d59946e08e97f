// The one JSON answer of a run, its text form and the writer that prints it and ends the process.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "kelvocad-cli/AntwortZeilen.hpp"

#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::cli {

struct Antwort {
    bool ok;
    std::string befehl;
    std::optional<std::string> meldung;
    std::optional<std::string> dokument;
    std::optional<std::string> titel;
    std::optional<std::vector<std::string>> elemente;
    std::optional<Zaehlung> zaehlung;
    // Report and record rows are built by their own commands; they arrive here as finished JSON.
    std::optional<json::JSONArray> raumbuch;
    std::optional<json::JSONArray> flaechen;
    std::optional<std::vector<BauteilZeile>> bauteile;
    std::optional<std::string> datei;
    std::optional<bool> blender;
    std::optional<json::JSONValue> render;
    std::optional<json::JSONValue> konvertierung;
    std::optional<json::JSONValue> vorlage;
    std::optional<std::map<std::string, int64_t>> typen;
    std::optional<std::map<std::string, int64_t>> verluste;
    std::optional<json::JSONValue> abschnitt;
    std::optional<json::JSONArray> bibliothek;
    std::optional<std::string> id;
    std::optional<std::string> geschoss;
    std::optional<double> hoehe;
    std::optional<std::string> hoeheQuelle;
    std::optional<double> bruestung;
    std::optional<std::string> bruestungQuelle;
    std::optional<std::vector<GeschossZeile>> geschosse;
    std::optional<std::vector<StapelZeile>> ergebnisse;
    std::optional<json::JSONValue> foto;
    std::optional<json::JSONArray> fotos;
    std::optional<json::JSONArray> akten;
    std::optional<json::JSONArray> inventar;
    std::optional<json::JSONArray> staende;
    std::optional<json::JSONArray> baustellen;

    // The two members written always; every other one starts absent.
    Antwort(bool ok, std::string befehl)
        : ok(ok)
        , befehl(std::move(befehl)) {}

    // The answer as a JSON object with absent fields left out. Throws json::JSONError when a number
    // anywhere in it is not finite.
    json::JSONValue json() const;
    // Pretty-printed, keys sorted at every level, "/" unescaped, followed by one line break. Throws
    // json::JSONError like json().
    std::string text() const;
    int exitStatus() const { return ok ? 0 : 1; }
};

// Thrown by a refusing reader, core or handler: the run ends with this answer.
class AntwortErgeht : public KelvoError {
public:
    explicit AntwortErgeht(Antwort antwort)
        : KelvoError("cli", 0, "kelvocad-cli answer")
        , antwort(std::move(antwort)) {}
    std::string userText() const override { return antwort.meldung.value_or(""); }
    Antwort antwort;
};

// Printed instead of an answer that has no JSON form; its exit status is 1.
extern const std::string_view unkodierbareAntwort;

// A copy of the value whose objects list their members in ascending byte order of the keys.
json::JSONValue sortiert(const json::JSONValue& wert);

// The text that is printed for the answer and the exit status that goes with it: the answer itself,
// or the fixed refusal with status 1 when the answer cannot be encoded (never status 0 without output).
struct Ausgabe {
    std::string text;
    int status = 1;
};
Ausgabe ausgabe(const Antwort& antwort) noexcept;

// Prints the answer on standard output and ends the process with its exit status.
[[noreturn]] void schreibe(const Antwort& antwort);

} // namespace kelvo::cli
