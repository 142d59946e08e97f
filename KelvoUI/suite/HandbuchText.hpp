// A manual's Markdown as the help window shows it: headings become bold lines, table rows tab-separated
// lines, and only inline forms (emphasis, strong, strikethrough, code, links) are interpreted. Block
// syntax stays literal and every space, tab and line break is kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::ui::HandbuchText {

// One line after the line rules; none when the line is dropped (a table separator row or a row
// without cells).
std::optional<std::string> zeile(std::string_view zeile);
// Split at "\n", each line through zeile(), joined with "\n".
std::string aufbereiten(std::string_view text);

// A piece of text with one set of inline attributes.
struct Lauf {
    std::string text;
    bool fett = false;
    bool kursiv = false;
    bool durchgestrichen = false;
    bool code = false;
    std::string link; // target of a link, empty outside links
    bool operator==(const Lauf&) const = default;
};

// The inline forms of the text; anything that opens no complete form is kept as literal text.
// Neighbouring pieces with equal attributes are merged.
std::vector<Lauf> inlineLaeufe(std::string_view text);

} // namespace kelvo::ui::HandbuchText
