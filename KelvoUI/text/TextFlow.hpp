// The stored form of styled text: runs in reading order and the paragraph and character styles they
// name, keyed by id. A plain value; reading attributed text into a flow keeps the paragraphs and
// their styles, and of the character formatting only colour, underline, strike-through, the
// direction of a raised or lowered baseline and letter spacing.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/text/AttributedText.hpp"
#include "KelvoUI/text/CharacterStyle.hpp"
#include "KelvoUI/text/ParagraphStyle.hpp"
#include "KelvoUI/text/TextRun.hpp"
#include "KelvoUI/text/TextStyle.hpp"

namespace kelvo::ui {

struct TextFlow {
    std::vector<TextRun> runs;
    std::map<UUID, ParagraphStyle> paragraphStyles;
    std::map<UUID, CharacterStyle> characterStyles;

    // Keys each style by its id; of two styles with one id the later one stays.
    TextFlow(std::vector<TextRun> runs, const std::vector<ParagraphStyle>& paragraphStyles,
             const std::vector<CharacterStyle>& characterStyles);

    std::string plainText() const;
    // Stores the styles under their ids (replacing), the run as it is.
    void append(TextRun run, const ParagraphStyle& paragraphStyle,
                const std::optional<CharacterStyle>& characterStyle);
    // None when the run's paragraph style is missing; a missing character style counts as none.
    std::optional<TextStyle> textStyle(const TextRun& run) const;

    // One run over the whole text with a fresh id.
    static TextFlow plain(std::string text, const ParagraphStyle& style);

    // Reads attributed text: a paragraph (ended by a line feed only) takes the candidate named by
    // the style id at its first character, else the default style; every attribute run becomes a
    // run of its own, with a fresh "Betont" character style when it has any formatting that is kept.
    // A colour equal to defaultColorHex (ignoring "#" at the ends and case) counts as none.
    static TextFlow make(const AttributedText& text, const ParagraphStyle& defaultStyle,
                         std::string_view defaultColorHex, const std::vector<ParagraphStyle>& candidates);

    // "paragraphStyles" and "characterStyles" are flat arrays of id, style, id, style, …
    json::JSONValue toJSON() const;
    // All three members required; throws StyledTextError naming the first failing member path.
    static TextFlow fromJSON(const json::JSONValue& value, const std::string& pfad = {});

    bool operator==(const TextFlow&) const = default;
};

// "#RRGGBB" of the colour's sRGB components; alpha is ignored.
std::string textFlowHexString(const DesignTokens::KelvoColor& color);
// Equal after removing "#" from both ends, ignoring case (Unicode case folding).
bool textFlowHexEquals(std::string_view a, std::string_view b);

} // namespace kelvo::ui
