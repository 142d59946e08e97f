// The two Base64 readings the update kit needs: strict for signatures, lenient for PEM bodies.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvo::update {

// Standard alphabet, length a multiple of four, "=" only as the last one or two characters; any
// other character (a line break too) gives none.
std::optional<std::string> base64Streng(std::string_view text);
// Characters outside the alphabet are skipped; the rest must form whole groups (padding optional).
std::optional<std::string> base64Nachsichtig(std::string_view text);

} // namespace kelvo::update
