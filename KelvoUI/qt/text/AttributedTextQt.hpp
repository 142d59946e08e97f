// Attributed text in a QTextDocument and back. The exact values ride along as user properties, so a
// text read back from the document equals the one put in; Qt's own properties carry what is drawn:
// the first-line indent relative to the left indent, a negative tail indent as right margin, a fixed
// line height, decimal and comma tabs as delimiter tabs, the baseline offset as a percentage.
//
// A paragraph is a block: the attributes of a line feed are the character format of the block it
// starts, its paragraph settings those of the block it ends. Carriage returns and U+2029 inside a
// paragraph become block breaks in the document and come back as line feeds.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include "KelvoUI/text/AttributedText.hpp"

class QTextDocument;

namespace kelvo::ui {

enum KelvoTextFormatEigenschaft : int {
    // double: the size before raising or lowering
    kelvoBaseFontSizeProperty = QTextFormat::UserProperty + 0x4B0,
    // QString: the paragraph style id, on character and block formats
    kelvoParagraphStyleIDProperty,
    // The exact TextAttributes (without paragraph settings) of a character format.
    kelvoZeichenProperty,
    // The exact TextParagraphAttributes of a block format.
    kelvoAbsatzProperty,
};

QFont qFont(const TextFont& font);
QTextCharFormat qCharFormat(const TextAttributes& attributes);
QTextBlockFormat qBlockFormat(const std::optional<TextParagraphAttributes>& paragraph,
                              const std::optional<std::string>& paragraphStyleID);
// A format without the exact values (made by Qt itself) gives what Qt's properties say.
TextAttributes textAttributes(const QTextCharFormat& format);
std::optional<TextParagraphAttributes> paragraphAttributes(const QTextBlockFormat& format);

AttributedText attributedText(const QTextDocument& document);
// The part [von, bis) of the text (bis held to its length), read from the blocks around it only.
AttributedText attributedText(const QTextDocument& document, std::size_t von, std::size_t bis);
// The character attributes (without paragraph settings) at index, which must be inside the text;
// reads only the block around it.
TextAttributes textAttributes(const QTextDocument& document, int index);
// Replaces the whole content in one edit block.
void setAttributedText(QTextDocument& document, const AttributedText& text);
// Writes the formats of text over [start, end) into the document, whose characters must equal
// text's there; the blocks touched take the paragraph settings of their first character.
void uebertrageFormate(QTextDocument& document, const AttributedText& text, std::size_t start,
                       std::size_t end);

} // namespace kelvo::ui

Q_DECLARE_METATYPE(kelvo::ui::TextAttributes)
Q_DECLARE_METATYPE(kelvo::ui::TextParagraphAttributes)
