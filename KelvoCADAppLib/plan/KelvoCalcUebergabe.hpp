// The hand-over of the room schedule to the suite's spreadsheet program: the file it is given, in a
// folder no other user can reach, and where the program is found.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::app {

// The private folder of the hand-over could not be had.
class KelvoCalcUebergabeFehler : public KelvoError {
public:
    enum class Kind { ordnerNichtAnlegbar, ordnerNichtPrivat };
    KelvoCalcUebergabeFehler(Kind kind, const std::filesystem::path& ordner, const std::string& grund);
    Kind kind;
};

namespace KelvoCalcUebergabe {

inline constexpr std::string_view dateiName = "KelvoCAD-Raumbuch.csv";

// "$XDG_RUNTIME_DIR/kelvocad" when the runtime folder is an absolute folder of this user closed to
// others; otherwise a folder made once per process under the temporary folder. Both are 0700 and
// belong to this user; throws KelvoCalcUebergabeFehler when neither can be had.
std::filesystem::path ordner();

// Writes the text as the hand-over file in ordner(), mode 0600, replacing an earlier one whole;
// returns its path. Throws KelvoCalcUebergabeFehler or AtomicFileError.
std::filesystem::path schreibe(std::string_view text);

// The update installer's copy ("<programs folder>/KelvoCalc/bin/kelvocalc") when that path exists,
// else an executable "kelvocalc" on PATH; none without either.
std::optional<std::filesystem::path> programm();

} // namespace KelvoCalcUebergabe

} // namespace kelvo::app
