/*
 * Converts attributed text into runs plus two style maps keyed by id, and carries that form to and
 * from JSON. TextFlow::make walks the text paragraph by paragraph and, inside each, attribute run
 * by attribute run; betontStil decides whether a piece needs a character style. Runs hold style
 * ids only, and nothing here checks that the maps contain them, so textStyle deals with a missing
 * style at lookup. Reading goes through TextJSONLeser, whose errors carry the path of the failing
 * member.
 */
#include "KelvoUI/text/TextFlow.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "KelvoUI/text/TextEditorFormatting.hpp"
#include "KelvoUI/text/TextJSONLeser.hpp"

namespace kelvo::ui {

namespace {

// Gives none when no kept formatting is present, so ordinary text stays without a character style.
// Each result has a fresh id, so two pieces with equal formatting still get two separate styles.
std::optional<CharacterStyle> betontStil(const TextAttributes& a, std::string_view defaultColorHex) {
    std::optional<std::string> farbe;
    if (a.foregroundColor) {
        std::string hex = textFlowHexString(*a.foregroundColor);
        if (!textFlowHexEquals(hex, defaultColorHex)) farbe = std::move(hex);
    }
    const bool unterstrichen = a.underlineStyle.value_or(0) != 0;
    const bool durchgestrichen = a.strikethroughStyle.value_or(0) != 0;
    const double grundlinie = a.baselineOffset.value_or(0);
    // The kern counts by presence, not by value: a kern of 0 still makes a style, while a baseline
    // of 0 or an underline value of 0 is the same as none.
    if (!farbe && !unterstrichen && !durchgestrichen && grundlinie == 0 && !a.kern) return std::nullopt;

    // Only the sign of the baseline survives: 4.5 sets the first of the two flags, -2.6 the
    // second, and the distance itself is dropped.
    return CharacterStyle(UUID::generate(), "Betont", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                          std::nullopt, std::move(farbe), std::nullopt, grundlinie > 0, grundlinie < 0, false,
                          unterstrichen, durchgestrichen, a.kern, std::nullopt, std::nullopt, std::nullopt,
                          std::nullopt);
}

// Walks the map in key order, so the array order does not depend on the order in which styles were
// added. Two styles give four elements.
template <typename Stil> json::JSONValue paare(const std::map<UUID, Stil>& stile) {
    json::JSONArray a;
    a.reserve(stile.size() * 2);
    for (const auto& [id, stil] : stile) {
        a.emplace_back(id.uuidString());
        a.push_back(stil.toJSON());
    }
    return json::JSONValue(std::move(a));
}

template <typename Stil> std::map<UUID, Stil> paareAus(const TextJSONLeser& l, std::string_view key) {
    const json::JSONArray& a = l.array(key);
    const std::string pfad = l.pfad(key);
    // Must come before the loop, which reads a[i + 1] without a bounds check of its own. Three
    // elements throw here, before any style is read.
    if (a.size() % 2 != 0)
        throw StyledTextError(StyledTextError::Kind::oddPairArray,
                              "\"" + pfad + "\" does not alternate ids and styles", pfad);
    // Of two pairs with the same id the later one stays. For the second pair i is 2, so errors
    // name "paragraphStyles[2]" for the id and a path under "paragraphStyles[3]" for the style.
    std::map<UUID, Stil> stile;
    for (std::size_t i = 0; i < a.size(); i += 2) {
        const std::string keyPfad = TextJSONLeser::elementPfad(pfad, i);
        const auto* text = a[i].asString();
        if (text == nullptr) TextJSONLeser::falscherTyp(keyPfad, "a UUID text");
        const auto id = UUID::parse(*text);
        if (!id)
            throw StyledTextError(StyledTextError::Kind::invalidUUID, "\"" + keyPfad + "\" is not a UUID",
                                  keyPfad);
        // The key decides, even when the style's own id differs.
        stile.insert_or_assign(*id, Stil::fromJSON(a[i + 1], TextJSONLeser::elementPfad(pfad, i + 1)));
    }
    return stile;
}

} // namespace

TextFlow::TextFlow(std::vector<TextRun> runs_, const std::vector<ParagraphStyle>& absatzStile,
                   const std::vector<CharacterStyle>& zeichenStile)
    : runs(std::move(runs_)) {
    for (const ParagraphStyle& s : absatzStile)
        paragraphStyles.insert_or_assign(s.id, s);
    for (const CharacterStyle& s : zeichenStile)
        characterStyles.insert_or_assign(s.id, s);
}

// Adds no separators: line feeds are part of the run texts, as make leaves each one in the run it
// closes.
std::string TextFlow::plainText() const {
    std::string text;
    for (const TextRun& r : runs)
        text += r.text;
    return text;
}

// Replacing a style under an id already in use also changes how earlier runs with that id look.
void TextFlow::append(TextRun run, const ParagraphStyle& paragraphStyle,
                      const std::optional<CharacterStyle>& characterStyle) {
    runs.push_back(std::move(run));
    paragraphStyles.insert_or_assign(paragraphStyle.id, paragraphStyle);
    if (characterStyle) characterStyles.insert_or_assign(characterStyle->id, *characterStyle);
}

// The character style is handed on as a pointer into the map, null when the run names none or its
// id is not found.
std::optional<TextStyle> TextFlow::textStyle(const TextRun& run) const {
    const auto p = paragraphStyles.find(run.paragraphStyleID);
    if (p == paragraphStyles.end()) return std::nullopt;
    const CharacterStyle* c = nullptr;
    if (run.characterStyleID) {
        const auto it = characterStyles.find(*run.characterStyleID);
        if (it != characterStyles.end()) c = &it->second;
    }
    return p->second.textStyle(c);
}

// An empty text still gives one run here, while make gives no runs for it.
TextFlow TextFlow::plain(std::string text, const ParagraphStyle& style) {
    TextFlow f({}, {}, {});
    f.runs.push_back({UUID::generate(), std::move(text), style.id, std::nullopt, std::nullopt});
    f.paragraphStyles.emplace(style.id, style);
    return f;
}

TextFlow TextFlow::make(const AttributedText& text, const ParagraphStyle& defaultStyle,
                        std::string_view defaultColorHex, const std::vector<ParagraphStyle>& candidates) {
    // The default style is entered even when no paragraph uses it, so an empty text also yields a
    // flow with one paragraph style. Candidates are added only once a paragraph takes them.
    std::map<UUID, ParagraphStyle> benutzt{{defaultStyle.id, defaultStyle}};
    // Points into candidates, so unused styles are not copied; the caller's vector outlives these
    // pointers.
    std::map<UUID, const ParagraphStyle*> kandidaten;
    for (const ParagraphStyle& k : candidates)
        kandidaten.insert_or_assign(k.id, &k);
    std::vector<TextRun> laeufe;
    std::vector<CharacterStyle> zeichenStile;

    // All positions below count UTF-16 units of this string; the run texts are converted to UTF-8
    // on storing.
    const std::u16string& s = text.text();
    const std::size_t n = s.size();
    std::size_t p = 0;
    while (p < n) {
        const std::size_t lf = s.find(u'\n', p);
        // One past the line feed, so it stays with the paragraph it ends. "ab\ncd" splits into 0
        // to 3 and 3 to 5; "ab\n" ends at 3, the text length, and no empty paragraph follows.
        const std::size_t ende = lf == std::u16string::npos ? n : lf + 1;

        const ParagraphStyle* stil = &defaultStyle;
        if (const auto id = TextEditorFormatting::paragraphStyleID(static_cast<std::int64_t>(p), text)) {
            if (const auto k = kandidaten.find(*id); k != kandidaten.end()) {
                stil = k->second;
                benutzt.insert_or_assign(stil->id, *stil);
            }
        }

        std::size_t i = p;
        while (i < ende) {
            const AttributedText::Run& lauf = text.runAt(i);
            // An attribute run may reach into the next paragraph, so it is cut at the paragraph
            // end. One run over "ab\ncd" becomes "ab\n" and "cd", each with its own character
            // style if any. The loop advances only if runAt(i) ends after i.
            const std::size_t bis = std::min(lauf.end, ende);
            std::optional<UUID> zeichenID;
            if (auto c = betontStil(lauf.attributes(), defaultColorHex)) {
                zeichenID = c->id;
                zeichenStile.push_back(std::move(*c));
            }
            laeufe.push_back(
                {UUID::generate(), text.substring(i, bis).utf8(), stil->id, zeichenID, std::nullopt});
            i = bis;
        }
        p = ende;
    }

    TextFlow f({}, {}, {});
    f.runs = std::move(laeufe);
    f.paragraphStyles = std::move(benutzt);
    for (CharacterStyle& c : zeichenStile) {
        // Copied out first so that the key does not refer into the style being moved.
        const UUID id = c.id;
        f.characterStyles.insert_or_assign(id, std::move(c));
    }
    return f;
}

json::JSONValue TextFlow::toJSON() const {
    json::JSONArray a;
    a.reserve(runs.size());
    for (const TextRun& r : runs)
        a.push_back(r.toJSON());
    json::JSONObject o;
    o.set("runs", json::JSONValue(std::move(a)));
    o.set("paragraphStyles", paare(paragraphStyles));
    o.set("characterStyles", paare(characterStyles));
    return json::JSONValue(std::move(o));
}

// The members are read in a fixed order, runs first, then paragraph and character styles, which
// decides the error reported when several are bad.
TextFlow TextFlow::fromJSON(const json::JSONValue& value, const std::string& pfad) {
    const TextJSONLeser l(value, pfad);
    TextFlow f({}, {}, {});
    const json::JSONArray& liste = l.array("runs");
    const std::string runsPfad = l.pfad("runs");
    f.runs.reserve(liste.size());
    for (std::size_t i = 0; i < liste.size(); ++i)
        f.runs.push_back(TextRun::fromJSON(liste[i], TextJSONLeser::elementPfad(runsPfad, i)));
    f.paragraphStyles = paareAus<ParagraphStyle>(l, "paragraphStyles");
    f.characterStyles = paareAus<CharacterStyle>(l, "characterStyles");
    return f;
}

std::string textFlowHexString(const DesignTokens::KelvoColor& color) {
    // Held to 0…255: a colour outside sRGB must not spill into a neighbouring channel's digits.
    const auto kanal = [](double c) {
        // 0.5 gives 127.5, rounded to 128 and printed as 80; 1.2 gives 306, held to 255 and
        // printed as FF.
        return static_cast<unsigned>(std::clamp<long>(std::lround(c * 255.0), 0, 255));
    };
    // Room for "#", six digits and the closing null; this fits because each channel is at most 255
    // and so takes exactly two digits.
    char puffer[8];
    std::snprintf(puffer, sizeof puffer, "#%02X%02X%02X", kanal(color.red), kanal(color.green),
                  kanal(color.blue));
    return puffer;
}

bool textFlowHexEquals(std::string_view a, std::string_view b) {
    const auto ohneRaute = [](std::string_view s) {
        const auto von = s.find_first_not_of('#');
        // Text of nothing but "#" counts as empty, so "#" equals "". Without this exit, substr
        // would throw on npos.
        if (von == std::string_view::npos) return std::string_view{};
        // For "##ff00aa#" von is 2 and the last kept index 7, so 6 characters remain. A "#" in the
        // middle stays.
        return s.substr(von, s.find_last_not_of('#') - von + 1);
    };
    a = ohneRaute(a);
    b = ohneRaute(b);
    const auto ascii = [](std::string_view s) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative and pass as
        // ASCII.
        return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    if (!ascii(a) || !ascii(b)) {
        // Unicode case folding, as the platform compares: "\uFB00" is "ff".
        const icu::UnicodeString ua = icu::UnicodeString::fromUTF8(icu::StringPiece(a.data(), a.size()));
        return ua.caseCompare(icu::UnicodeString::fromUTF8(icu::StringPiece(b.data(), b.size())),
                              U_FOLD_CASE_DEFAULT) == 0;
    }
    // Lengths may decide only on this ASCII path, where case never changes them; Unicode folding
    // can turn one character into two.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (klein(a[i]) != klein(b[i])) return false;
    }
    return true;
}

} // namespace kelvo::ui
