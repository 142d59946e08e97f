// The CAD module's resource bundle (its "cad." texts and learning document) and the language of texts
// that must not follow the interface setting, such as plan title blocks written by the command line.
#pragma once

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/KelvoResourceBundle.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kelvo::cad::CADResources {

// "KelvoCAD_KelvoCAD", located and registered with the localisation service once per process; the same
// bundle on every later call. Stops the program when the bundle is nowhere to be found.
ui::BundlePtr bundle();

// The override when it names a language (lower-cased, "system" does not); else the first preferred
// tag whose primary subtag is de, en, es, fr, it or nl; else en.
ui::AppLanguage systemSprache(const std::vector<std::string>& bevorzugt,
                              const std::optional<std::string>& umgebung);

} // namespace kelvo::cad::CADResources
