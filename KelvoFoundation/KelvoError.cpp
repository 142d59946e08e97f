// The one place that tells the suite's errors from foreign ones.
#include "KelvoFoundation/KelvoError.hpp"

namespace kelvo {

const KelvoError* asKelvoError(const std::exception& error) noexcept {
    return dynamic_cast<const KelvoError*>(&error);
}

std::string errorText(const std::exception& error) {
    if (const auto* own = asKelvoError(error)) return own->userText();
    return error.what();
}

} // namespace kelvo
