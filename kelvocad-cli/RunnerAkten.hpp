// The record commands of a renovation: photo points, room records, inventory, progress stages,
// building sites and terrain. Each handler refuses through the runner (exit status 1); a command that
// changes the document opens it with its container, checks everything, and saves it once.
#pragma once

#include "kelvocad-cli/DokumentSitzung.hpp"
#include "kelvocad-cli/Runner.hpp"

#include "KelvoCAD/store/CADDocumentStore.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cli {

// foto-setzen, foto-liste (RunnerFoto.cpp)
Antwort fotoSetzen(const Runner& runner);
Antwort fotoListe(const Runner& runner);
// akte-hinzufuegen, akte-liste, akte-status (RunnerAkten.cpp)
Antwort akteHinzufuegen(const Runner& runner);
Antwort akteListe(const Runner& runner);
Antwort akteStatus(const Runner& runner);
// inventar-hinzufuegen, inventar-liste, inventar-csv (RunnerInventar.cpp)
Antwort inventarHinzufuegen(const Runner& runner);
Antwort inventarListe(const Runner& runner);
Antwort inventarCsv(const Runner& runner);
// fortschritt-setzen, fortschritt-liste (RunnerFortschritt.cpp)
Antwort fortschrittSetzen(const Runner& runner);
Antwort fortschrittListe(const Runner& runner);
// baustelle-anlegen, baustelle-liste (RunnerBaustelle.cpp)
Antwort baustelleAnlegen(const Runner& runner);
Antwort baustelleListe(const Runner& runner);
// gelaende-anlegen, gelaende-hoehe (RunnerGelaende.cpp)
Antwort gelaendeAnlegen(const Runner& runner);
Antwort gelaendeHoehe(const Runner& runner);

// Helpers the record commands share (RunnerAkten.cpp).
namespace akten {

// Refuses "Dokument nicht gefunden: " + path when nothing is at the path.
void dokumentVorhanden(const Runner& runner, const std::filesystem::path& url);
// The document's session; a failed open or save refuses with "<befehl>: nicht gesichert: " + the error.
DokumentSitzung oeffnen(const Runner& runner, const std::filesystem::path& url);

// The room's number, a blank and its name; the name alone when the number is empty.
std::string raumLabel(const cad::Raum& raum);
// The first room with the id; null when there is none.
const cad::Raum* raum(const cad::CADDocument& dokument, const UUID& id);

// Whole decimal number, ASCII digits only, no white space, within int64; an optional leading "+",
// and "-" only when `minusErlaubt`.
std::optional<int64_t> ganzzahl(std::string_view text, bool minusErlaubt);
// "x;y;…" split at ";" with empty pieces dropped, every piece a point; none when one is not.
std::optional<std::vector<cad::CADPoint>> punktListe(std::string_view text);

// The refusal of a --foto value that is no photo point of the document.
std::string keinFotoPunkt(const std::string& wert);

json::JSONValue punktJSON(const cad::CADPoint& p);
json::JSONArray idListe(const std::vector<UUID>& ids);

// The answer of a successful change: ok, befehl, meldung, dokument and the counts after it.
Antwort geaendert(const Runner& runner, std::string meldung, const std::filesystem::path& url,
                  const cad::CADDocument& dokument);

} // namespace akten

} // namespace kelvo::cli
