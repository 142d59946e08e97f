// The one error of the ZIP reader and writer.
#pragma once

#include <stdexcept>
#include <string>

namespace kelvo::archive {

class ZIPError : public std::runtime_error {
public:
    enum class Kind { compressionFailed, writingFailed, invalidData };
    ZIPError(Kind kind, const std::string& detail);
    Kind kind;
};

} // namespace kelvo::archive
