// The one place that tells the suite's errors from foreign ones.
#include "KelvoError.hpp"

namespace kelvo {

std::string errorText(const std::exception& error) {
    if (const auto* own = dynamic_cast<const KelvoError*>(&error)) return own->userText();
    return error.what();
}

} // namespace kelvo
