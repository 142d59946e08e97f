// The start assistant's memory over the user defaults (which lock themselves, so any thread may ask).
#include "KelvoCAD/commands/CADAssistentGedaechtnis.hpp"

#include "KelvoPlatform/UserDefaults.hpp"

namespace kelvo::cad {

namespace {
constexpr std::string_view schluessel = "cad.assistentGesehen";
}

CADAssistentGedaechtnis CADAssistentGedaechtnis::standard(platform::UserDefaults& defaults) {
    platform::UserDefaults* d = &defaults;
    return {[d] { return d->boolean(schluessel).value_or(false); }, [d] { d->setBoolean(schluessel, true); }};
}

CADAssistentGedaechtnis CADAssistentGedaechtnis::standard() {
    return standard(platform::UserDefaults::standard());
}

} // namespace kelvo::cad
