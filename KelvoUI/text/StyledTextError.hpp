// The one failure of the styled-text records: a JSON form that does not decode. The context is the
// member path of the failing value ("rules[1].offset"), so a brand kit that fails says where.
#pragma once

#include <string>

#include "KelvoFoundation/KelvoError.hpp"

namespace kelvo::ui {

class StyledTextError : public KelvoError {
public:
    enum class Kind {
        notAnObject,
        missingKey,
        nullValue,
        wrongType,
        notWholeNumber,
        unknownCase,
        invalidUUID,
        oddPairArray
    };
    StyledTextError(Kind kind, const std::string& message, std::string memberPath)
        : KelvoError("styledText", kind, message, std::move(memberPath))
        , kind(kind) {}
    Kind kind;
};

} // namespace kelvo::ui
