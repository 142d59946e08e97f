#include "KelvoUI/design/TextFlowAttributedText.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/localisation/GraphemeText.hpp"
#include "KelvoUI/text/ScannedHexColor.hpp"
#include "KelvoUI/text/TextEditorFormatting.hpp"

namespace kelvo::ui::TextFlowAttributedText {

namespace {

std::u16string utf16(std::string_view s) {
    return AttributedText::fromUTF8(s).text();
}

TextAttributes laufAttribute(const TextStyle& t, const ParagraphStyle& p, const CharacterStyle* c,
                             const DesignTokens::KelvoColor& standardFarbe) {
    TextAttributes a;
    a.paragraph = TextEditorFormatting::paragraphAttributes(p, t.lineHeight ? t.lineHeight : p.lineHeight);

    TextFont font = TextEditorFormatting::textFont(t);
    const bool hoch = c != nullptr && c->isSuperscript;
    const bool tief = c != nullptr && c->isSubscript;
    if (hoch || tief) {
        // Remembered as the editor does, so that switching the script off there restores the size.
        a.baseFontSize = t.fontSize;
        font.pointSize = t.fontSize * TextEditorFormatting::scriptFontScale;
        a.baselineOffset = hoch ? font.pointSize * TextEditorFormatting::superscriptBaselineFactor
                                : -font.pointSize * TextEditorFormatting::subscriptBaselineFactor;
    }
    a.font = font;

    a.foregroundColor = standardFarbe;
    if (c != nullptr && c->textColorHex) {
        if (const auto farbe = scannedHexColor(*c->textColorHex)) a.foregroundColor = farbe;
    }
    if (c == nullptr) return a;

    if (c->underline) a.underlineStyle = 1;
    if (c->strikethrough) a.strikethroughStyle = 1;
    a.kern = c->letterSpacing;
    if (c->dropShadow) {
        const DropShadow& s = *c->dropShadow;
        if (auto farbe = scannedHexColor(s.colorHex)) {
            const double winkel = s.angle * std::numbers::pi / 180.0;
            farbe->alpha = s.opacity;
            // Attributed text counts y downwards as the screen does, so the offset keeps its sign.
            a.shadow =
                TextShadow{s.distance * std::cos(winkel), s.distance * std::sin(winkel), s.blur, *farbe};
        }
    }
    return a;
}

// Under word spacing each stretch of spaces (U+0020 only) gets letter plus word spacing as kern.
void anhaengen(AttributedText& ziel, std::u16string_view text, const TextAttributes& a,
               std::optional<double> sperrung, std::optional<double> wortAbstand) {
    if (!wortAbstand || *wortAbstand == 0 || text.find(u' ') == std::u16string_view::npos) {
        ziel.append(text, a);
        return;
    }
    TextAttributes leer = a;
    leer.kern = sperrung.value_or(0) + *wortAbstand;
    std::size_t i = 0;
    while (i < text.size()) {
        const bool istLeer = text[i] == u' ';
        std::size_t j = i;
        while (j < text.size() && (text[j] == u' ') == istLeer)
            ++j;
        ziel.append(text.substr(i, j - i), istLeer ? leer : a);
        i = j;
    }
}

} // namespace

AttributedText make(const TextFlow& flow, std::string_view defaultColorHex) {
    AttributedText r;
    const DesignTokens::KelvoColor standardFarbe =
        scannedHexColor(defaultColorHex).value_or(DesignTokens::KelvoColor{0, 0, 0, 1});

    for (std::size_t i = 0; i < flow.runs.size(); ++i) {
        const TextRun& lauf = flow.runs[i];
        const std::u16string text = utf16(lauf.text);
        const auto p = flow.paragraphStyles.find(lauf.paragraphStyleID);
        if (p == flow.paragraphStyles.end()) {
            r.append(text, TextAttributes{});
            continue;
        }
        const ParagraphStyle& absatz = p->second;
        const CharacterStyle* zeichen = nullptr;
        if (lauf.characterStyleID) {
            const auto c = flow.characterStyles.find(*lauf.characterStyleID);
            if (c != flow.characterStyles.end()) zeichen = &c->second;
        }
        TextAttributes a = laufAttribute(absatz.textStyle(zeichen), absatz, zeichen, standardFarbe);

        if (lauf.marks) {
            const auto aenderung = std::find_if(lauf.marks->begin(), lauf.marks->end(),
                                                [](const TextRunMark& m) { return m.art == "aenderung"; });
            if (aenderung != lauf.marks->end()) {
                if (aenderung->wert == "eingefuegt") {
                    a.backgroundColor = PlattformFarben::hell().gruen;
                    a.backgroundColor->alpha = changeMarkAlpha;
                } else if (aenderung->wert == "geloescht") {
                    a.backgroundColor = PlattformFarben::hell().rot;
                    a.backgroundColor->alpha = changeMarkAlpha;
                    a.strikethroughStyle = 1;
                }
            }
        }
        a.paragraphStyleID = lauf.paragraphStyleID.uuidString();

        const std::optional<double> sperrung = zeichen ? zeichen->letterSpacing : std::nullopt;
        const std::optional<double> wortAbstand = zeichen ? zeichen->wordSpacing : std::nullopt;
        if (i == 0 && absatz.dropCapLines.value_or(0) > 0 && !text.empty()) {
            const double zeilen = static_cast<double>(*absatz.dropCapLines);
            const std::int64_t n = std::max<std::int64_t>(absatz.dropCapCharacters.value_or(1), 1);
            const std::vector<std::string> zeichenfolge = GraphemeText::graphemes(lauf.text);
            const auto k = static_cast<std::size_t>(
                std::min<std::int64_t>(n, static_cast<std::int64_t>(zeichenfolge.size())));
            std::string kopf;
            for (std::size_t g = 0; g < k; ++g)
                kopf += zeichenfolge[g];
            const std::u16string kopf16 = utf16(kopf);

            TextAttributes initiale = a;
            const double groesse = a.font->pointSize;
            initiale.font = a.font->withPointSize(groesse * zeilen);
            initiale.baselineOffset = (zeilen - 1) * groesse * dropCapBaselineFactor;
            initiale.baseFontSize.reset();
            r.append(kopf16, initiale);
            if (kopf16.size() < text.size())
                anhaengen(r, std::u16string_view(text).substr(kopf16.size()), a, sperrung, wortAbstand);
        } else {
            anhaengen(r, text, a, sperrung, wortAbstand);
        }
    }
    return r;
}

} // namespace kelvo::ui::TextFlowAttributedText
