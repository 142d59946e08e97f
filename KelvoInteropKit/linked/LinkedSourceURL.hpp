// File URLs as texts ("file:///tmp/a%20b"): the form sources, resolvers and the asset cache hand around.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvo::interop::LinkedSourceURL {

// Whether the text is meant as a URL (begins with "file://").
bool isFileURLText(std::string_view text);

// The file-system path of a "file://" URL, percent escapes decoded; no value when the text cannot be read
// as a file URL (malformed escapes, blanks or control characters, an encoded NUL, a foreign host). A text
// without a scheme is taken as a path as it stands.
std::optional<std::string> path(std::string_view urlText);

// "file://" and the path with everything but unreserved characters and "/" percent-encoded.
std::string fileURL(std::string_view path);

} // namespace kelvo::interop::LinkedSourceURL
