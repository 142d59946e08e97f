#include "KelvoPreferences/Preferences.hpp"
#include "KelvoFoundation/Leerraum.hpp"

#include <cmath>
#include <utility>

namespace kelvo::preferences {

using json::JSONArray;
using json::JSONObject;
using json::JSONValue;
namespace DT = ui::DesignTokens;

namespace {

[[noreturn]] void fehler(PreferencesError::Kind kind, std::string_view key, std::string_view was) {
    throw PreferencesError(kind, "preferences: " + std::string(key) + " " + std::string(was),
                           std::string(key));
}

// The member, or null when absent or JSON null.
const JSONValue* wert(const JSONObject& object, std::string_view key) {
    const JSONValue* value = object.get(key);
    return value == nullptr || value->isNull() ? nullptr : value;
}

std::optional<std::string> text(const JSONObject& object, std::string_view key) {
    const JSONValue* value = wert(object, key);
    if (!value) return std::nullopt;
    if (!value->asString()) fehler(PreferencesError::Kind::wrongType, key, "is no text");
    return *value->asString();
}

std::optional<bool> flag(const JSONObject& object, std::string_view key) {
    const JSONValue* value = wert(object, key);
    if (!value) return std::nullopt;
    if (value->kind() != JSONValue::Kind::boolean)
        fehler(PreferencesError::Kind::wrongType, key, "is no flag");
    return value->boolValue();
}

// 50.0 reads as 50; 50.5 and anything beyond 64 bits are refused.
std::optional<std::int64_t> ganzzahl(const JSONObject& object, std::string_view key) {
    const JSONValue* value = wert(object, key);
    if (!value) return std::nullopt;
    const json::JSONNumber* number = value->asNumber();
    if (!number) fehler(PreferencesError::Kind::wrongType, key, "is no number");
    if (auto exact = number->intValue()) return exact;
    const auto d = number->parsedDouble();
    // 2^63 itself is out of range; every double below it converts exactly.
    if (!d || !std::isfinite(*d) || std::trunc(*d) != *d || *d < -9223372036854775808.0 ||
        *d >= 9223372036854775808.0)
        fehler(PreferencesError::Kind::wrongType, key, "is no whole number");
    return static_cast<std::int64_t>(*d);
}

std::optional<double> zahl(const JSONObject& object, std::string_view key) {
    const JSONValue* value = wert(object, key);
    if (!value) return std::nullopt;
    const json::JSONNumber* number = value->asNumber();
    const auto d = number ? number->parsedDouble() : std::nullopt;
    if (!d || !std::isfinite(*d)) fehler(PreferencesError::Kind::wrongType, key, "is no number");
    return d;
}

std::vector<std::string> liste(const JSONObject& object, std::string_view key) {
    const JSONValue* value = wert(object, key);
    if (!value) return {};
    const JSONArray* array = value->asArray();
    if (!array) fehler(PreferencesError::Kind::wrongType, key, "is no list");
    std::vector<std::string> texts;
    texts.reserve(array->size());
    for (const JSONValue& element : *array) {
        if (!element.asString())
            fehler(PreferencesError::Kind::wrongType, key, "holds a value that is no text");
        texts.push_back(*element.asString());
    }
    return texts;
}

template <typename T, typename F>
std::optional<T> fall(const JSONObject& object, std::string_view key, F parse) {
    const auto raw = text(object, key);
    if (!raw) return std::nullopt;
    const std::optional<T> value = parse(*raw);
    if (!value) fehler(PreferencesError::Kind::unknownValue, key, "names no known case: " + *raw);
    return value;
}

JSONValue textListe(const std::vector<std::string>& texts) {
    JSONArray array;
    array.reserve(texts.size());
    for (const auto& t : texts)
        array.emplace_back(t);
    return JSONValue(std::move(array));
}

} // namespace

Preferences::Preferences(std::optional<std::string> appID, ui::DesignTokens::ColorScheme colorScheme,
                         ui::AppLanguage language, std::string serverURL,
                         std::optional<std::string> localAssetsPath, std::vector<std::string> recentFiles,
                         std::optional<ui::MeasurementUnit> measurementUnit, std::int64_t undoLimit,
                         double smartGuideThreshold, bool snapToGuides, bool showsGuidesByDefault,
                         bool showsMarginsByDefault, bool showsRulers, bool autosaveEnabled,
                         std::int64_t autosaveIntervalMinutes, bool telemetryOptIn, bool diagnosticsEnabled,
                         bool groupwareOfflineMode, std::int64_t groupwareSyncIntervalMinutes,
                         bool fileTypeSetupCompleted, std::vector<std::string> fileTypeAssociationsSetByKelvo)
    : appID(std::move(appID))
    , colorScheme(colorScheme)
    , language(language)
    , serverURL(std::move(serverURL))
    , localAssetsPath(std::move(localAssetsPath))
    , recentFiles(std::move(recentFiles))
    , measurementUnit(measurementUnit)
    , undoLimit(undoLimit)
    , smartGuideThreshold(smartGuideThreshold)
    , snapToGuides(snapToGuides)
    , showsGuidesByDefault(showsGuidesByDefault)
    , showsMarginsByDefault(showsMarginsByDefault)
    , showsRulers(showsRulers)
    , autosaveEnabled(autosaveEnabled)
    , autosaveIntervalMinutes(autosaveIntervalMinutes)
    , telemetryOptIn(telemetryOptIn)
    , diagnosticsEnabled(diagnosticsEnabled)
    , groupwareOfflineMode(groupwareOfflineMode)
    , groupwareSyncIntervalMinutes(groupwareSyncIntervalMinutes)
    , fileTypeSetupCompleted(fileTypeSetupCompleted)
    , fileTypeAssociationsSetByKelvo(std::move(fileTypeAssociationsSetByKelvo)) {
    *this = clamped();
}

Preferences Preferences::clamped() const {
    Preferences p = *this;
    p.undoLimit = undoLimitRange.clamp(undoLimit);
    p.smartGuideThreshold =
        std::isnan(smartGuideThreshold) ? 8.0 : smartGuideThresholdRange.clamp(smartGuideThreshold);
    p.autosaveIntervalMinutes = autosaveIntervalRange.clamp(autosaveIntervalMinutes);
    p.groupwareSyncIntervalMinutes = groupwareSyncIntervalRange.clamp(groupwareSyncIntervalMinutes);
    return p;
}

JSONValue Preferences::toJSON() const {
    // Written as held. Only a threshold JSON cannot hold (NaN, infinite) is written as reading it back
    // would give it, since encoding must not fail.
    const Preferences& p = *this;
    const double schwelle =
        std::isfinite(smartGuideThreshold) ? smartGuideThreshold : clamped().smartGuideThreshold;
    JSONObject o;
    o.reserve(21);
    if (p.appID) o.set("appID", *p.appID);
    o.set("colorScheme", DT::toJSON(p.colorScheme));
    o.set("language", ui::AppLanguages::toJSON(p.language));
    o.set("serverURL", p.serverURL);
    if (p.localAssetsPath) o.set("localAssetsPath", *p.localAssetsPath);
    o.set("recentFiles", textListe(p.recentFiles));
    if (p.measurementUnit) o.set("measurementUnit", ui::toJSON(*p.measurementUnit));
    o.set("undoLimit", JSONValue::integer(p.undoLimit));
    o.set("smartGuideThreshold", JSONValue::number(schwelle));
    o.set("snapToGuides", p.snapToGuides);
    o.set("showsGuidesByDefault", p.showsGuidesByDefault);
    o.set("showsMarginsByDefault", p.showsMarginsByDefault);
    o.set("showsRulers", p.showsRulers);
    o.set("autosaveEnabled", p.autosaveEnabled);
    o.set("autosaveIntervalMinutes", JSONValue::integer(p.autosaveIntervalMinutes));
    o.set("telemetryOptIn", p.telemetryOptIn);
    o.set("diagnosticsEnabled", p.diagnosticsEnabled);
    o.set("groupwareOfflineMode", p.groupwareOfflineMode);
    o.set("groupwareSyncIntervalMinutes", JSONValue::integer(p.groupwareSyncIntervalMinutes));
    o.set("fileTypeSetupCompleted", p.fileTypeSetupCompleted);
    o.set("fileTypeAssociationsSetByKelvo", textListe(p.fileTypeAssociationsSetByKelvo));
    return JSONValue(std::move(o));
}

Preferences Preferences::fromJSON(const JSONValue& value) {
    const JSONObject* o = value.asObject();
    if (!o) fehler(PreferencesError::Kind::notAnObject, "", "record is no JSON object");
    Preferences p;
    p.appID = text(*o, "appID");
    p.colorScheme = fall<DT::ColorScheme>(*o, "colorScheme", [](std::string_view r) {
                        return DT::colorScheme(r);
                    }).value_or(DT::ColorScheme::system);
    p.language = fall<ui::AppLanguage>(*o, "language", [](std::string_view r) {
                     return ui::AppLanguages::fromRawValue(r);
                 }).value_or(ui::AppLanguage::system);
    p.serverURL = text(*o, "serverURL").value_or("");
    p.localAssetsPath = text(*o, "localAssetsPath");
    p.recentFiles = liste(*o, "recentFiles");
    p.measurementUnit = fall<ui::MeasurementUnit>(*o, "measurementUnit",
                                                  [](std::string_view r) { return ui::measurementUnit(r); });
    p.undoLimit = ganzzahl(*o, "undoLimit").value_or(50);
    p.smartGuideThreshold = zahl(*o, "smartGuideThreshold").value_or(8.0);
    p.snapToGuides = flag(*o, "snapToGuides").value_or(true);
    p.showsGuidesByDefault = flag(*o, "showsGuidesByDefault").value_or(true);
    p.showsMarginsByDefault = flag(*o, "showsMarginsByDefault").value_or(true);
    p.showsRulers = flag(*o, "showsRulers").value_or(true);
    p.autosaveEnabled = flag(*o, "autosaveEnabled").value_or(true);
    p.autosaveIntervalMinutes = ganzzahl(*o, "autosaveIntervalMinutes").value_or(5);
    p.telemetryOptIn = flag(*o, "telemetryOptIn").value_or(false);
    p.diagnosticsEnabled = flag(*o, "diagnosticsEnabled").value_or(true);
    p.groupwareOfflineMode = flag(*o, "groupwareOfflineMode").value_or(false);
    p.groupwareSyncIntervalMinutes = ganzzahl(*o, "groupwareSyncIntervalMinutes").value_or(15);
    p.fileTypeSetupCompleted = flag(*o, "fileTypeSetupCompleted").value_or(false);
    p.fileTypeAssociationsSetByKelvo = liste(*o, "fileTypeAssociationsSetByKelvo");
    return p.clamped();
}

namespace ServerURLValidator {

namespace {

bool istAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool istZiffer(char c) {
    return c >= '0' && c <= '9';
}
bool istHex(char c) {
    return istZiffer(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The characters a URL may hold as they stand (RFC 3986 unreserved, reserved and "%" escapes).
bool nurURLZeichen(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '%') {
            if (i + 2 >= s.size() || !istHex(s[i + 1]) || !istHex(s[i + 2])) return false;
            i += 2;
            continue;
        }
        if (istAlpha(c) || istZiffer(c)) continue;
        if (std::string_view("-._~:/?#[]@!$&'()*+,;=").find(c) == std::string_view::npos) return false;
    }
    return true;
}

} // namespace

bool isValid(std::string_view input) {
    const std::string_view t = ohneLeerraum(input, Leerraum::mitZeilenumbruch);
    if (t.empty()) return true;
    if (!nurURLZeichen(t)) return false;
    const size_t colon = t.find(':');
    if (colon == std::string_view::npos || colon == 0 || !istAlpha(t[0])) return false;
    std::string scheme;
    for (char c : t.substr(0, colon)) {
        if (!istAlpha(c) && !istZiffer(c) && c != '+' && c != '-' && c != '.') return false;
        scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    if (scheme != "http" && scheme != "https") return false;
    std::string_view rest = t.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return false; // no authority, so no host
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Credentials never belong in a stored address.
    if (authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string_view::npos) return false;
        const std::string_view after = host.substr(close + 1);
        if (!after.empty() && after.front() != ':') return false;
        if (!after.empty()) {
            for (char c : after.substr(1))
                if (!istZiffer(c)) return false;
        }
        return close > 1;
    }
    if (const size_t portColon = host.find(':'); portColon != std::string_view::npos) {
        for (char c : host.substr(portColon + 1))
            if (!istZiffer(c)) return false;
        host = host.substr(0, portColon);
    }
    if (host.find_first_of("[]") != std::string_view::npos) return false;
    return !host.empty();
}

} // namespace ServerURLValidator

} // namespace kelvo::preferences
