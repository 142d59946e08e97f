// The one error of the building records: results that cannot be represented.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <string>

namespace kelvo::cad {

class CADAktenFehler : public KelvoError {
public:
    enum class Kind {
        summeUeberlauf, // an inventory sum beyond the 64-bit integer range
    };
    CADAktenFehler(Kind kind, const std::string& text)
        : KelvoError("cadRecords", kind, text)
        , kind(kind) {}
    Kind kind;
};

} // namespace kelvo::cad
