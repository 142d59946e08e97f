// The one error of the ZIP reader and writer.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <string>

namespace kelvo::archive {

class ZIPError : public KelvoError {
public:
    enum class Kind { compressionFailed, writingFailed, invalidData };
    ZIPError(Kind kind, const std::string& detail);
    Kind kind;
};

} // namespace kelvo::archive
