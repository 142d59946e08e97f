// The command palette's logic without a view: the catalogue of every tool, modify operation and
// application command, the typed aliases of classic CAD command lines, the search and the choice
// on confirmation.
#pragma once

#include "KelvoCAD/commands/CADBefehl.hpp"
#include "KelvoCAD/commands/CADBefehlsDispatch.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::cad::CADBefehlsPalette {

// Localised text of a key; a missing key yields the key itself, which is then searched like a title.
using Texte = std::function<std::string(std::string_view schluessel)>;

// The 39 entries: the 20 tools, the seven modify operations, the 12 application commands. Built anew
// on each call.
std::vector<CADBefehl> befehle();

// Alias (lower case) to entry id; built once.
const std::map<std::string, std::string, std::less<>>& kuerzel();

// The entry an alias names: the text is trimmed of blanks and tabs and lower-cased; nil when it is
// no alias or `befehle` holds no entry with the alias's id.
std::optional<CADBefehl> befehl(std::string_view fuerKuerzel, const std::vector<CADBefehl>& befehle);

// The hits of a typed text, in list order, with an alias's entry moved to the front. Case, diacritics
// and whitespace are ignored; the text matches a title or a keyword when its characters occur there
// in order. An empty text returns the list unchanged. Titles and keywords come from the CAD module's
// localisation tables, or from `texte` when given.
std::vector<CADBefehl> suche(std::string_view anfrage, const std::vector<CADBefehl>& befehle);
std::vector<CADBefehl> suche(std::string_view anfrage, const std::vector<CADBefehl>& befehle,
                             const Texte& texte);

// The entry to run on confirmation: an alias always wins; an empty text at index 0 repeats `letzter`;
// otherwise the hit at `index`, clamped into the hits; nil without hits.
std::optional<CADBefehl> waehle(std::string_view anfrage, const std::optional<CADBefehl>& letzter,
                                const std::vector<CADBefehl>& treffer, int index);

// Carries out a chosen entry: a tool becomes the active tool; a modify operation cancels the current
// stroke and becomes the modify tool; an application command runs through the dispatch.
void fuehreAus(const CADBefehl& befehl, CADWerkzeugController& controller,
               const CADBefehlsDispatch& dispatch);

// The search's folding: case folded (full, so "ß" becomes "ss"), marks removed, all white space
// removed, no locale. Exposed for the palette view's highlighting.
std::string falte(std::string_view text);

} // namespace kelvo::cad::CADBefehlsPalette
