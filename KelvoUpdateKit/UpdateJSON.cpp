#include "KelvoUpdateKit/UpdateJSON.hpp"

#include "KelvoUpdateKit/UpdateFeedFehler.hpp"

namespace kelvo::update {

UpdateJSONLeser::UpdateJSONLeser(const json::JSONValue& wert, std::string pfad)
    : objekt_(wert.asObject())
    , pfad_(std::move(pfad)) {
    if (!objekt_)
        throw UpdateDekodierFehler(UpdateDekodierFehler::Kind::falscherTyp, pfad_.empty() ? "." : pfad_);
}

std::string UpdateJSONLeser::pfadVon(std::string_view name) const {
    return pfad_.empty() ? std::string(name) : pfad_ + "." + std::string(name);
}

void UpdateJSONLeser::falscherTyp(std::string_view name) const {
    throw UpdateDekodierFehler(UpdateDekodierFehler::Kind::falscherTyp, pfadVon(name));
}

void UpdateJSONLeser::fehlt(std::string_view name) const {
    throw UpdateDekodierFehler(UpdateDekodierFehler::Kind::fehlenderSchluessel, pfadVon(name));
}

const json::JSONValue* UpdateJSONLeser::wert(std::string_view name) const {
    const json::JSONValue* w = objekt_->get(name);
    return w == nullptr || w->isNull() ? nullptr : w;
}

std::optional<std::string> UpdateJSONLeser::optText(std::string_view name) const {
    const json::JSONValue* w = wert(name);
    if (!w) return std::nullopt;
    if (!w->asString()) falscherTyp(name);
    return *w->asString();
}

std::optional<int64_t> UpdateJSONLeser::optGanzzahl(std::string_view name) const {
    const json::JSONValue* w = wert(name);
    if (!w) return std::nullopt;
    const auto zahl = w->intValue();
    if (!zahl) falscherTyp(name);
    return zahl;
}

std::optional<bool> UpdateJSONLeser::optWahrheitswert(std::string_view name) const {
    const json::JSONValue* w = wert(name);
    if (!w) return std::nullopt;
    const auto b = w->boolValue();
    if (!b) falscherTyp(name);
    return b;
}

std::optional<std::string> UpdateJSONLeser::optAdresse(std::string_view name) const {
    auto text = optText(name);
    if (text && !istGueltigeAdresse(*text))
        throw UpdateDekodierFehler(UpdateDekodierFehler::Kind::ungueltigerWert, pfadVon(name));
    return text;
}

std::string UpdateJSONLeser::text(std::string_view name) const {
    auto t = optText(name);
    if (!t) fehlt(name);
    return *t;
}

int64_t UpdateJSONLeser::ganzzahl(std::string_view name) const {
    const auto z = optGanzzahl(name);
    if (!z) fehlt(name);
    return *z;
}

bool UpdateJSONLeser::wahrheitswert(std::string_view name) const {
    const auto b = optWahrheitswert(name);
    if (!b) fehlt(name);
    return *b;
}

std::string UpdateJSONLeser::adresse(std::string_view name) const {
    auto a = optAdresse(name);
    if (!a) fehlt(name);
    return *a;
}

UpdateKanal UpdateJSONLeser::kanal(std::string_view name) const {
    const auto k = kanalAusRohwert(text(name));
    if (!k) throw UpdateDekodierFehler(UpdateDekodierFehler::Kind::ungueltigerWert, pfadVon(name));
    return *k;
}

const json::JSONArray& UpdateJSONLeser::feld(std::string_view name) const {
    const json::JSONValue* w = wert(name);
    if (!w) fehlt(name);
    if (!w->asArray()) falscherTyp(name);
    return *w->asArray();
}

bool istGueltigeAdresse(std::string_view text) {
    const size_t doppelpunkt = text.find(':');
    if (doppelpunkt == 0 || doppelpunkt == std::string_view::npos || doppelpunkt + 1 == text.size())
        return false;
    for (size_t i = 0; i < doppelpunkt; ++i) {
        const char c = text[i];
        const bool buchstabe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool erlaubt =
            buchstabe || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!erlaubt) return false;
    }
    for (const unsigned char c : text)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

} // namespace kelvo::update
