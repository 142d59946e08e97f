// The error of the command catalogue: a command built without any title.
#pragma once

#include <string>

#include "KelvoFoundation/KelvoError.hpp"

namespace kelvo::ui {

class KelvoBefehlError : public KelvoError {
public:
    enum class Kind {
        // Neither a title key nor a fixed title: a programming error of the host.
        ohneTitel,
    };
    KelvoBefehlError(Kind kind, const std::string& message, std::string context = {})
        : KelvoError("palette", kind, message, std::move(context))
        , kind(kind) {}
    Kind kind;
};

} // namespace kelvo::ui
