// Built-in PAT names, straight from the pattern catalogue.
#include "kelvocad-cli/PatNamen.hpp"

#include "KelvoCAD/patterns/CADPatKatalog.hpp"

namespace kelvo::cli::PatNamen {

const std::vector<std::string>& alle() {
    return cad::CADPatKatalog::namen();
}

std::optional<std::string> muster(std::string_view name) {
    if (auto m = cad::CADPatKatalog::muster(name)) return m->name;
    return std::nullopt;
}

} // namespace kelvo::cli::PatNamen
