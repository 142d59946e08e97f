// The formatting operations of the rich-text editor on attributed text, without a view: raised and
// lowered script that remembers the size it came from, letter spacing, character and paragraph
// styles, and the paragraph style a position belongs to.
//
// Every operation that takes a range clamps it into the text first (a negative location counts as
// 0, the end stays location + length) and changes nothing when nothing is left.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/colour/KelvoColor.hpp"
#include "KelvoUI/text/AttributedText.hpp"
#include "KelvoUI/text/CharacterStyle.hpp"
#include "KelvoUI/text/ParagraphStyle.hpp"
#include "KelvoUI/text/TextScript.hpp"

namespace kelvo::ui::TextEditorFormatting {

inline constexpr double scriptFontScale = 0.7;
inline constexpr double superscriptBaselineFactor = 0.35;
inline constexpr double subscriptBaselineFactor = 0.2; // applied downwards
// The size of text that has no font of its own.
inline constexpr double systemFontSize = 13;

std::optional<TextRange> clamped(TextRange range, const AttributedText& text);

// Works per font run: a run's base is its stored base size, else its font size.
void apply(TextScript script, AttributedText& text, TextRange range);
// None removes the kern; 0 is set as 0.
void applyLetterSpacing(std::optional<double> points, AttributedText& text, TextRange range);
// The kern at the first character of the clamped range.
std::optional<double> letterSpacing(const AttributedText& text, TextRange range);
// Script, letter spacing, colour (only a readable one), underline and strike-through.
void apply(const CharacterStyle& style, AttributedText& text, TextRange range);
// Font, paragraph settings and style id on the whole paragraph around range.location.
void applyParagraphStyle(const ParagraphStyle& style, AttributedText& text, TextRange range);

// The font a text style asks for: the system font takes only the weight, by the named steps.
TextFont textFont(const TextStyle& style);
// The style's paragraph settings with the given fixed line height (none: no limit).
TextParagraphAttributes paragraphAttributes(const ParagraphStyle& style, std::optional<double> lineHeight);

// The paragraph holding position, with its closing line feed; (0, 0) in an empty text.
TextRange paragraphRange(std::int64_t position, const AttributedText& text);
std::optional<UUID> paragraphStyleID(std::int64_t position, const AttributedText& text);

} // namespace kelvo::ui::TextEditorFormatting
