// The one error of the ZIP reader and writer.
#include "KelvoArchiveKit/ZIPError.hpp"

namespace kelvo::archive {

ZIPError::ZIPError(Kind kind, const std::string& detail)
    : KelvoError("zip", kind, detail)
    , kind(kind) {}

} // namespace kelvo::archive
