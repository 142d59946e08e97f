#include "KelvoUpdateKit/UpdateVersionsstand.hpp"

#include "KelvoUpdateKit/UpdateFeedFehler.hpp"
#include "KelvoUpdateKit/UpdateJSON.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <charconv>

namespace kelvo::update {

namespace {

struct Zeichen {
    UChar32 wert;
    size_t anfang;
    size_t ende;
};

// Code points of a UTF-8 text; none for invalid UTF-8.
std::optional<std::vector<Zeichen>> zeichen(std::string_view text) {
    std::vector<Zeichen> out;
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t n = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < n;) {
        const int32_t anfang = i;
        UChar32 c;
        U8_NEXT(s, i, n, c);
        if (c < 0) return std::nullopt;
        out.push_back({c, static_cast<size_t>(anfang), static_cast<size_t>(i)});
    }
    return out;
}

bool istLeerraum(UChar32 c) {
    return c == '\t' || u_charType(c) == U_SPACE_SEPARATOR;
}

bool istZiffernzeichen(UChar32 c) {
    const auto typ = u_charType(c);
    return typ == U_DECIMAL_DIGIT_NUMBER || typ == U_LETTER_NUMBER || typ == U_OTHER_NUMBER;
}

// ASCII decimal within int64; any other numeric text counts as 0.
int64_t komponente(std::string_view teil) {
    int64_t wert = 0;
    const auto [ende, fehler] = std::from_chars(teil.data(), teil.data() + teil.size(), wert);
    if (fehler != std::errc() || ende != teil.data() + teil.size()) return 0;
    return wert;
}

} // namespace

std::optional<UpdateVersionsstand> UpdateVersionsstand::parse(std::string_view version, int64_t build) {
    if (build < 0) return std::nullopt;
    const auto z = zeichen(version);
    if (!z) return std::nullopt;
    size_t von = 0;
    size_t bis = z->size();
    while (von < bis && istLeerraum((*z)[von].wert))
        ++von;
    while (bis > von && istLeerraum((*z)[bis - 1].wert))
        --bis;
    if (von == bis) return std::nullopt;
    const std::string_view text = version.substr((*z)[von].anfang, (*z)[bis - 1].ende - (*z)[von].anfang);

    std::string_view basisText = text;
    std::optional<std::string_view> suffix;
    if (const size_t trenner = text.find_first_of("-+"); trenner != std::string_view::npos) {
        basisText = text.substr(0, trenner);
        if (text[trenner] == '-') suffix = text.substr(trenner + 1);
    }

    std::vector<int64_t> basis;
    size_t anfang = 0;
    while (true) {
        const size_t punkt = basisText.find('.', anfang);
        const std::string_view teil =
            basisText.substr(anfang, punkt == std::string_view::npos ? punkt : punkt - anfang);
        if (teil.empty()) return std::nullopt;
        const auto teilZeichen = zeichen(teil);
        for (const Zeichen& c : *teilZeichen)
            if (!istZiffernzeichen(c.wert)) return std::nullopt;
        basis.push_back(komponente(teil));
        if (punkt == std::string_view::npos) break;
        anfang = punkt + 1;
    }
    while (basis.size() > 1 && basis.back() == 0)
        basis.pop_back();
    return UpdateVersionsstand(std::move(basis), kanalAusSuffix(suffix), build);
}

std::string UpdateVersionsstand::versionsstring() const {
    std::string text;
    for (size_t i = 0; i < basis.size(); ++i) {
        if (i > 0) text += '.';
        text += std::to_string(basis[i]);
    }
    if (kanal != UpdateKanal::final) {
        text += '-';
        text += rohwert(kanal);
    }
    return text;
}

bool UpdateVersionsstand::istUpdate(std::string_view angebotenVersion, int64_t angebotenBuild,
                                    std::string_view installiertVersion, int64_t installiertBuild) {
    const auto angeboten = parse(angebotenVersion, angebotenBuild);
    const auto installiert = parse(installiertVersion, installiertBuild);
    return angeboten && installiert && *installiert < *angeboten;
}

bool operator<(const UpdateVersionsstand& a, const UpdateVersionsstand& b) {
    const size_t n = std::max(a.basis.size(), b.basis.size());
    for (size_t i = 0; i < n; ++i) {
        const int64_t x = i < a.basis.size() ? a.basis[i] : 0;
        const int64_t y = i < b.basis.size() ? b.basis[i] : 0;
        if (x != y) return x < y;
    }
    if (a.kanal != b.kanal) return a.kanal < b.kanal;
    return a.build < b.build;
}

json::JSONValue UpdateVersionsstand::toJSON() const {
    json::JSONArray komponenten;
    for (const int64_t k : basis)
        komponenten.push_back(json::JSONValue::integer(k));
    return json::JSONObject{{"basis", std::move(komponenten)},
                            {"kanal", std::string(rohwert(kanal))},
                            {"build", json::JSONValue::integer(build)}};
}

UpdateVersionsstand UpdateVersionsstand::fromJSON(const json::JSONValue& value) {
    const UpdateJSONLeser leser(value, "");
    std::vector<int64_t> basis;
    const json::JSONArray& komponenten = leser.feld("basis");
    for (size_t i = 0; i < komponenten.size(); ++i) {
        const auto k = komponenten[i].intValue();
        if (!k)
            throw UpdateDekodierFehler(UpdateDekodierFehler::Kind::falscherTyp,
                                       "basis[" + std::to_string(i) + "]");
        basis.push_back(*k);
    }
    const UpdateKanal kanal = leser.kanal("kanal");
    return UpdateVersionsstand(std::move(basis), kanal, leser.ganzzahl("build"));
}

} // namespace kelvo::update
