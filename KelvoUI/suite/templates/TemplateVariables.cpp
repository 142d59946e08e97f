#include "KelvoUI/suite/templates/TemplateVariables.hpp"

#include <unicode/datefmt.h>
#include <unicode/regex.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <charconv>
#include <cstdint>
#include <memory>

#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::ui {

namespace {

// ICU's \s is Unicode white space, line breaks included, like the pattern's original engine.
const icu::RegexPattern& muster() {
    static const std::unique_ptr<icu::RegexPattern> kompiliert = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexPattern> p(
            icu::RegexPattern::compile(icu::UnicodeString(u"\\{\\{\\s*([^}]+?)\\s*\\}\\}"), 0, status));
        if (U_FAILURE(status)) std::abort(); // a constant pattern; failing means a broken ICU
        return p;
    }();
    return *kompiliert;
}

struct Treffer {
    std::int64_t anfang;
    std::int64_t ende;
    std::string schluessel; // trimmed
};

std::vector<Treffer> finde(std::string_view text) {
    std::vector<Treffer> treffer;
    if (text.find("{{") == std::string_view::npos) return treffer;
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (U_FAILURE(status)) return treffer;
    std::unique_ptr<icu::RegexMatcher> matcher(muster().matcher(status));
    if (U_SUCCESS(status)) {
        matcher->reset(utext);
        while (matcher->find(status) && U_SUCCESS(status)) {
            // With a UTF-8 UText the indices are byte offsets.
            const std::int64_t gruppeAnfang = matcher->start64(1, status);
            const std::int64_t gruppeEnde = matcher->end64(1, status);
            const std::string_view gruppe = text.substr(static_cast<size_t>(gruppeAnfang),
                                                        static_cast<size_t>(gruppeEnde - gruppeAnfang));
            treffer.push_back({matcher->start64(status), matcher->end64(status),
                               std::string(ohneLeerraum(gruppe, Leerraum::horizontal))});
        }
    }
    utext_close(utext);
    return treffer;
}

std::string utf8(const icu::UnicodeString& text) {
    std::string ergebnis;
    text.toUTF8String(ergebnis);
    return ergebnis;
}

UDate udate(TemplateContext::Zeitpunkt zeit) {
    return static_cast<UDate>(
        std::chrono::duration_cast<std::chrono::milliseconds>(zeit.time_since_epoch()).count());
}

std::string datumText(const TemplateContext& context, icu::DateFormat::EStyle datum,
                      icu::DateFormat::EStyle zeit) {
    const icu::Locale locale(context.locale.identifier.c_str());
    std::unique_ptr<icu::DateFormat> format(
        zeit == icu::DateFormat::kNone    ? icu::DateFormat::createDateInstance(datum, locale)
        : datum == icu::DateFormat::kNone ? icu::DateFormat::createTimeInstance(zeit, locale)
                                          : icu::DateFormat::createDateTimeInstance(datum, zeit, locale));
    if (!format) return {};
    icu::UnicodeString text;
    format->format(udate(context.date), text);
    return utf8(text);
}

std::optional<std::int64_t> ganzzahl(std::string_view text) {
    std::string_view ziffern = text;
    if (!ziffern.empty() && ziffern.front() == '+') ziffern.remove_prefix(1);
    if (ziffern.empty()) return std::nullopt;
    if (ziffern.front() == '-' && &ziffern.front() != &text.front()) return std::nullopt; // "+-1"
    std::int64_t wert = 0;
    const auto [ende, fehler] = std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), wert);
    if (fehler != std::errc() || ende != ziffern.data() + ziffern.size()) return std::nullopt;
    return wert;
}

bool hexZiffer(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

const TemplateContext& TemplateContext::empty() {
    static const TemplateContext leer{{}, {}, std::chrono::system_clock::now(), Locale::current()};
    return leer;
}

std::string TemplateContext::yearString() const {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString(u"yyyy"), icu::Locale(locale.identifier.c_str()), status);
    if (U_FAILURE(status)) return {};
    icu::UnicodeString text;
    format.format(udate(date), text);
    return utf8(text);
}

std::optional<std::string> TemplateVariables::resolve(std::string_view key, const TemplateContext& context,
                                                      std::string_view renderUUID) {
    const std::string_view schluessel = ohneLeerraum(key, Leerraum::horizontal);
    if (schluessel.starts_with("brand.")) {
        const auto eintrag = context.brand.find(std::string(schluessel.substr(6)));
        if (eintrag == context.brand.end()) return std::nullopt;
        return eintrag->second;
    }
    if (schluessel == "datum") return datumText(context, icu::DateFormat::kLong, icu::DateFormat::kNone);
    if (schluessel == "datum.kurz")
        return datumText(context, icu::DateFormat::kShort, icu::DateFormat::kNone);
    if (schluessel == "zeit") return datumText(context, icu::DateFormat::kNone, icu::DateFormat::kShort);
    if (schluessel == "jahr") return context.yearString();
    if (schluessel == "uuid") return std::string(renderUUID);
    const auto wert = context.values.find(std::string(schluessel));
    if (wert == context.values.end()) return std::nullopt;
    return wert->second;
}

std::string TemplateVariables::render(std::string_view text, const TemplateContext& context,
                                      const TemplateRenderOptions& options) {
    const std::vector<Treffer> treffer = finde(text);
    if (treffer.empty()) return std::string(text);
    const std::string uuid = UUID::generate().uuidString();
    std::string ergebnis;
    ergebnis.reserve(text.size());
    size_t vorher = 0;
    for (const auto& t : treffer) {
        const auto anfang = static_cast<size_t>(t.anfang);
        const auto ende = static_cast<size_t>(t.ende);
        ergebnis.append(text.substr(vorher, anfang - vorher));
        if (const auto wert = resolve(t.schluessel, context, uuid))
            ergebnis.append(*wert);
        else if (options.keepUnresolved)
            ergebnis.append(text.substr(anfang, ende - anfang));
        vorher = ende;
    }
    ergebnis.append(text.substr(vorher));
    return ergebnis;
}

std::vector<std::string> TemplateVariables::extractKeys(std::string_view text) {
    std::vector<std::string> schluessel;
    for (auto& t : finde(text))
        if (std::find(schluessel.begin(), schluessel.end(), t.schluessel) == schluessel.end())
            schluessel.push_back(std::move(t.schluessel));
    return schluessel;
}

std::string TemplateVariables::renderColorHex(std::string_view text, const TemplateContext& context,
                                              std::string_view fallback) {
    const std::string gerendert = render(text, context, TemplateRenderOptions{false});
    std::string_view ziffern = ohneLeerraum(gerendert, Leerraum::horizontal);
    if (!ziffern.empty() && ziffern.front() == '#') ziffern.remove_prefix(1);
    const bool laengeGut = ziffern.size() == 3 || ziffern.size() == 6 || ziffern.size() == 8;
    if (!laengeGut || !std::all_of(ziffern.begin(), ziffern.end(), hexZiffer)) return std::string(fallback);
    return "#" + std::string(ziffern);
}

std::string TemplateVariables::anzeigeName(std::string_view key) {
    static constexpr std::pair<std::string_view, std::string_view> praefixe[] = {
        {"text", "template.variable.text"},
        {"dropZone", "template.variable.dropZone"},
        {"widget", "template.variable.widget"},
    };
    for (const auto& [praefix, l10nSchluessel] : praefixe) {
        if (!key.starts_with(praefix)) continue;
        if (const auto nummer = ganzzahl(key.substr(praefix.size())))
            return L10n::string(l10nSchluessel, *nummer);
    }
    return std::string(key);
}

} // namespace kelvo::ui
