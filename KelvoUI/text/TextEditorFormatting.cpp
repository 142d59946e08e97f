#include "KelvoUI/text/TextEditorFormatting.hpp"

#include <algorithm>
#include <vector>

#include "KelvoUI/localisation/GraphemeText.hpp"
#include "KelvoUI/text/FontWeight.hpp"

namespace kelvo::ui::TextEditorFormatting {

namespace {

TextParagraphAlignment plattformAusrichtung(TextAlignment a) {
    switch (a) {
    case TextAlignment::center:
        return TextParagraphAlignment::center;
    case TextAlignment::trailing:
        return TextParagraphAlignment::right;
    case TextAlignment::justified:
        return TextParagraphAlignment::justified;
    case TextAlignment::leading:
        break;
    }
    // Left also in right-to-left text, as the platform's left is.
    return TextParagraphAlignment::left;
}

int hexZiffer(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::size_t pos(std::int64_t p) {
    return static_cast<std::size_t>(p);
}

// Six user-perceived characters after trimming white space and "#" from both ends, read as a
// leading hexadecimal number (0x allowed); none without a digit.
std::optional<DesignTokens::KelvoColor> strictHexColor(std::string_view eingabe) {
    std::string s = GraphemeText::trimmingWhitespaceAndNewlines(eingabe);
    const auto von = s.find_first_not_of('#');
    if (von == std::string::npos) return std::nullopt;
    s = s.substr(von, s.find_last_not_of('#') - von + 1);
    if (GraphemeText::graphemeCount(s) != 6) return std::nullopt;

    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r'))
        ++i;
    // After a 0x prefix a digit must follow, as with the other readers of the suite.
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) i += 2;
    std::uint32_t wert = 0;
    std::size_t ziffern = 0;
    for (; i < s.size() && hexZiffer(s[i]) >= 0; ++i, ++ziffern)
        wert = wert * 16 + static_cast<std::uint32_t>(hexZiffer(s[i]));
    if (ziffern == 0) return std::nullopt;
    return DesignTokens::KelvoColor{static_cast<double>((wert >> 16) & 0xFF) / 255.0,
                                    static_cast<double>((wert >> 8) & 0xFF) / 255.0,
                                    static_cast<double>(wert & 0xFF) / 255.0, 1.0};
}

} // namespace

std::optional<TextRange> clamped(TextRange range, const AttributedText& text) {
    const auto n = static_cast<std::int64_t>(text.length());
    if (range.location == TextRange::notFound || n == 0) return std::nullopt;
    const std::int64_t start = range.location < 0 ? 0 : std::min(range.location, n);
    // Saturating: a huge length must not wrap the end below the start.
    std::int64_t end = n;
    if (range.length < n - range.location) end = range.location + range.length;
    if (end <= start) return std::nullopt;
    return TextRange{start, end - start};
}

void apply(TextScript script, AttributedText& text, TextRange range) {
    const auto r = clamped(range, text);
    if (!r) return;
    struct Schriftlauf {
        std::size_t start, end;
        TextFont font;
        double basis;
    };
    // Collected first: the runs of the font attribute as they are before any change.
    std::vector<Schriftlauf> laeufe;
    const std::size_t ende = pos(r->end());
    std::size_t i = pos(r->location);
    while (i < ende) {
        const auto& lauf = text.runAt(i);
        const std::optional<TextFont>& font = lauf.attributes().font;
        std::size_t j = std::min(lauf.end, ende);
        while (j < ende && text.attributes(j).font == font)
            j = std::min(text.runAt(j).end, ende);
        TextFont f = font.value_or(TextFont::of({}, systemFontSize));
        const double basis = lauf.attributes().baseFontSize.value_or(f.pointSize);
        laeufe.push_back({i, j, std::move(f), basis});
        i = j;
    }
    for (const Schriftlauf& l : laeufe) {
        text.modifyAttributes(l.start, l.end, [&](TextAttributes& a) {
            switch (script) {
            case TextScript::superscript:
            case TextScript::subscript:
                a.baseFontSize = l.basis;
                a.font = l.font.withPointSize(scriptFontScale * l.basis);
                a.baselineOffset = script == TextScript::superscript ? superscriptBaselineFactor * l.basis
                                                                     : -subscriptBaselineFactor * l.basis;
                break;
            case TextScript::normal:
                a.font = l.font.withPointSize(l.basis);
                a.baselineOffset = 0;
                a.baseFontSize.reset();
                break;
            }
        });
    }
}

void applyLetterSpacing(std::optional<double> points, AttributedText& text, TextRange range) {
    const auto r = clamped(range, text);
    if (!r) return;
    text.modifyAttributes(pos(r->location), pos(r->end()), [&](TextAttributes& a) { a.kern = points; });
}

std::optional<double> letterSpacing(const AttributedText& text, TextRange range) {
    const auto r = clamped(range, text);
    if (!r) return std::nullopt;
    return text.attributes(pos(r->location)).kern;
}

void apply(const CharacterStyle& style, AttributedText& text, TextRange range) {
    const auto r = clamped(range, text);
    if (!r) return;
    const TextScript script = style.isSuperscript ? TextScript::superscript
                              : style.isSubscript ? TextScript::subscript
                                                  : TextScript::normal;
    apply(script, text, *r);
    applyLetterSpacing(style.letterSpacing, text, *r);
    const auto farbe = style.textColorHex ? strictHexColor(*style.textColorHex) : std::nullopt;
    text.modifyAttributes(pos(r->location), pos(r->end()), [&](TextAttributes& a) {
        if (farbe) a.foregroundColor = farbe;
        a.underlineStyle = style.underline ? std::optional<int>(1) : std::nullopt;
        a.strikethroughStyle = style.strikethrough ? std::optional<int>(1) : std::nullopt;
    });
}

void applyParagraphStyle(const ParagraphStyle& style, AttributedText& text, TextRange range) {
    const std::int64_t position = range.location == TextRange::notFound ? 0 : range.location;
    const TextRange absatz = paragraphRange(position, text);
    if (absatz.length == 0) return;

    const TextFont font = textFont(style.textStyle(nullptr));
    const TextParagraphAttributes p = paragraphAttributes(style, style.lineHeight);

    const std::string id = style.id.uuidString();
    text.modifyAttributes(pos(absatz.location), pos(absatz.end()), [&](TextAttributes& a) {
        a.font = font;
        a.paragraph = p;
        a.paragraphStyleID = id;
    });
}

TextFont textFont(const TextStyle& t) {
    TextFont font;
    if (!t.fontFamily.empty()) {
        const FontDescriptor d = t.fontDescriptor();
        font.family = d.family;
        font.weight = t.fontWeight;
        font.italic = t.italic;
        font.width = t.fontWidth;
        font.variations = d.variations;
        font.featureSettings = d.featureSettings;
    } else {
        // The system font takes only the weight, by the named steps.
        font.weight = fontWeightZahl(t.fontWeightStufe());
    }
    font.pointSize = t.fontSize;
    return font;
}

TextParagraphAttributes paragraphAttributes(const ParagraphStyle& style, std::optional<double> lineHeight) {
    TextParagraphAttributes p;
    p.alignment = plattformAusrichtung(style.alignment);
    if (lineHeight) p.minimumLineHeight = p.maximumLineHeight = *lineHeight;
    p.spacingBefore = style.spaceBefore;
    p.spacingAfter = style.spaceAfter;
    p.headIndent = style.leftIndent;
    p.tailIndent = -style.rightIndent;
    p.firstLineHeadIndent = style.firstLineIndent;
    for (const TabStop& stop : style.tabStops)
        p.tabStops.push_back(stop.plattformTab());
    return p;
}

TextRange paragraphRange(std::int64_t position, const AttributedText& text) {
    const auto n = static_cast<std::int64_t>(text.length());
    if (n == 0) return {0, 0};
    const std::u16string& s = text.text();
    const std::int64_t i = std::clamp<std::int64_t>(position, 0, n - 1);
    std::int64_t start = i;
    while (start > 0 && s[pos(start - 1)] != u'\n')
        --start;
    std::int64_t end = i;
    while (end < n && s[pos(end)] != u'\n')
        ++end;
    if (end < n) ++end;
    return {start, end - start};
}

std::optional<UUID> paragraphStyleID(std::int64_t position, const AttributedText& text) {
    const auto n = static_cast<std::int64_t>(text.length());
    if (n == 0) return std::nullopt;
    const auto& id = text.attributes(pos(std::clamp<std::int64_t>(position, 0, n - 1))).paragraphStyleID;
    if (!id) return std::nullopt;
    return UUID::parse(*id);
}

} // namespace kelvo::ui::TextEditorFormatting
