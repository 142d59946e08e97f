// Reader of string tables in the ".strings" text form: "key" = "value"; with comments and escapes.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kelvo::ui {

class StringsTableError : public KelvoError {
public:
    enum class Kind { syntax, unreadable };
    StringsTableError(Kind kind, const std::string& message, size_t line)
        : KelvoError("stringsTable", kind, message)
        , kind(kind)
        , line(line) {}
    Kind kind;
    size_t line; // 1-based; 0 when not tied to a line
};

using StringsTable = std::unordered_map<std::string, std::string>;

namespace StringsTables {

// Accepts UTF-8 (optional BOM) or UTF-16 with a BOM. Quoted or bare keys and values, "key"; as
// key = key, /* */ and // comments, escapes \" \\ \n \t \r \0 \a \b \f \v, \Uxxxx and \uxxxx
// (surrogate pairs joined), octal \ooo. A repeated key keeps its last value. Throws StringsTableError.
StringsTable parse(std::string_view data);

// Reads and parses a file; throws StringsTableError (unreadable) when it cannot be read.
StringsTable load(const std::string& path);

} // namespace StringsTables

} // namespace kelvo::ui
