// The one error of the building records: results that cannot be represented.
#pragma once

#include <stdexcept>
#include <string>

namespace kelvo::cad {

class CADAktenFehler : public std::runtime_error {
public:
    enum class Kind {
        summeUeberlauf, // an inventory sum beyond the 64-bit integer range
    };
    CADAktenFehler(Kind kind, const std::string& text)
        : std::runtime_error(text)
        , kind(kind) {}
    Kind kind;
};

} // namespace kelvo::cad
