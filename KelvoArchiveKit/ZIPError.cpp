// The one error of the ZIP reader and writer.
#include "ZIPError.hpp"

namespace kelvo::archive {

ZIPError::ZIPError(Kind kind, const std::string& detail)
    : std::runtime_error(detail)
    , kind(kind) {}

} // namespace kelvo::archive
