// Localised texts the model shows (standard layer names, purpose names), looked up in the CAD
// module's localisation tables; built-in German texts answer where no bundle is found.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::cad::CADModellTexte {

// The text of a dotted key: the installed source's answer, else the localisation tables, else the
// built-in text, else the key.
std::string text(std::string_view key);
// The text of a dotted key from the localisation tables alone, with the module's bundle registered:
// the key itself when no table knows it (no installed source, no built-in text).
std::string lokalisiert(std::string_view key);
// The same for the text of an error, in the language of answers (L10n::message): the command line
// answers in German while the model's names stay in the user's language.
std::string meldung(std::string_view key);

// Installs a lookup asked before the tables (tests, other hosts); an empty function removes it.
// Call before other threads read texts.
void setzeQuelle(std::function<std::optional<std::string>(std::string_view key)> quelle);

} // namespace kelvo::cad::CADModellTexte
