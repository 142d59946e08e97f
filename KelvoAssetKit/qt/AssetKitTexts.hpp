// The asset kit's texts for its Qt views: looked up in the kit's bundle, registered on first use.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo::assets::qttexts {

// The key itself when no bundle has it.
QString text(std::string_view key);
// The text of key used as a format with one text argument.
QString text(std::string_view key, const std::string& argument);
QString text(std::string_view key, const std::string& first, const std::string& second);
// The text of key used as a format with one count.
QString text(std::string_view key, std::int64_t count);
QString qt(const std::string& text);

} // namespace kelvo::assets::qttexts
