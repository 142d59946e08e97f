#include "KelvoUI/qt/print/KelvoPrintSettings.hpp"

#include <algorithm>
#include <cmath>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/print/KelvoPrintError.hpp"

namespace kelvo::ui {

using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

namespace {

constexpr std::array<std::string_view, 7> papierNamen{"a4", "a3", "a5", "letter", "legal", "c6", "dl"};
constexpr std::array<std::string_view, 2> lageNamen{"portrait", "landscape"};
constexpr std::array<std::string_view, 3> modusNamen{"fitToPage", "actualSize", "custom"};

QString psTitel(std::string_view praefix, std::string_view name) {
    return QString::fromStdString(L10n::resolve(std::string(praefix) + std::string(name)));
}

double psFaktorGeklemmt(double faktor) {
    // NaN would pass std::clamp unchanged and reach the painter.
    if (std::isnan(faktor)) return 1.0;
    return std::clamp(faktor, KelvoPrintSettings::minCustomScale, KelvoPrintSettings::maxCustomScale);
}

std::string psPfad(std::string_view key) {
    return "$." + std::string(key);
}

const JSONValue& psPflicht(const JSONObject& o, std::string_view key) {
    const JSONValue* wert = o.get(key);
    if (!wert) throw KelvoPrintError(KelvoPrintError::Kind::missingKey, "missing key", psPfad(key));
    return *wert;
}

[[noreturn]] void psFalscherTyp(std::string_view key, const char* erwartet) {
    throw KelvoPrintError(KelvoPrintError::Kind::typeMismatch, std::string("expected ") + erwartet,
                          psPfad(key));
}

std::int64_t psGanzzahl(const JSONValue& wert, std::string_view key) {
    const auto* n = wert.asNumber();
    const auto i = n ? n->intValue() : std::nullopt;
    if (!i) psFalscherTyp(key, "an integer");
    return *i;
}

template <typename Enum, size_t N>
Enum psFall(const JSONObject& o, std::string_view key, const std::array<std::string_view, N>& namen) {
    const auto* text = psPflicht(o, key).asString();
    if (!text) psFalscherTyp(key, "a string");
    const std::string_view s(*text);
    for (size_t i = 0; i < N; ++i)
        if (namen[i] == s) return static_cast<Enum>(i);
    throw KelvoPrintError(KelvoPrintError::Kind::unknownCase, "unknown value \"" + std::string(s) + "\"",
                          psPfad(key));
}

} // namespace

std::string_view rawValue(KelvoPaperSize size) {
    return papierNamen[static_cast<size_t>(size)];
}

std::string_view rawValue(KelvoPageOrientation orientation) {
    return lageNamen[static_cast<size_t>(orientation)];
}

std::string_view rawValue(KelvoScaleMode mode) {
    return modusNamen[static_cast<size_t>(mode)];
}

QString title(KelvoPaperSize size) {
    return psTitel("common.print.paperSize.", rawValue(size));
}

QString title(KelvoPageOrientation orientation) {
    return psTitel("common.print.orientation.", rawValue(orientation));
}

QString title(KelvoScaleMode mode) {
    return psTitel("common.print.scaleMode.", rawValue(mode));
}

QSizeF paperPoints(KelvoPaperSize size) {
    switch (size) {
    case KelvoPaperSize::a4:
        return {595, 842};
    case KelvoPaperSize::a3:
        return {842, 1191};
    case KelvoPaperSize::a5:
        return {420, 595};
    case KelvoPaperSize::letter:
        return {612, 792};
    case KelvoPaperSize::legal:
        return {612, 1008};
    case KelvoPaperSize::c6:
        return {323, 459};
    case KelvoPaperSize::dl:
        return {312, 624};
    }
    return {595, 842};
}

QSizeF applied(KelvoPageOrientation orientation, QSizeF size) {
    const double kurz = std::min(size.width(), size.height());
    const double lang = std::max(size.width(), size.height());
    return orientation == KelvoPageOrientation::portrait ? QSizeF(kurz, lang) : QSizeF(lang, kurz);
}

KelvoPrintSettings::KelvoPrintSettings(KelvoPaperSize paperSize, KelvoPageOrientation orientation,
                                       KelvoScaleMode scaleMode, double customScale, std::int64_t copies,
                                       std::optional<KelvoPageRange> pageRange)
    : paperSize(paperSize)
    , orientation(orientation)
    , scaleMode(scaleMode)
    , customScale(customScale)
    , copies(copies)
    , pageRange(pageRange) {
    clamp();
}

void KelvoPrintSettings::clamp() {
    customScale = psFaktorGeklemmt(customScale);
    copies = std::max<std::int64_t>(copies, 1);
}

QSizeF KelvoPrintSettings::effectivePaperSize() const {
    return applied(orientation, paperPoints(paperSize));
}

double KelvoPrintSettings::scaleFactor(QSizeF contentSize) const {
    switch (scaleMode) {
    case KelvoScaleMode::fitToPage: {
        const double cw = contentSize.width();
        const double ch = contentSize.height();
        if (!(cw > 0) || !(ch > 0)) return 1.0;
        const QSizeF papier = effectivePaperSize();
        return std::max(std::min(papier.width() / cw, papier.height() / ch), 0.01);
    }
    case KelvoScaleMode::actualSize:
        return 1.0;
    case KelvoScaleMode::custom:
        return psFaktorGeklemmt(customScale);
    }
    return 1.0;
}

JSONValue KelvoPrintSettings::toJSON() const {
    JSONObject o;
    o.set("paperSize", JSONValue(rawValue(paperSize)));
    o.set("orientation", JSONValue(rawValue(orientation)));
    o.set("scaleMode", JSONValue(rawValue(scaleMode)));
    o.set("customScale", JSONValue::number(customScale));
    o.set("copies", JSONValue::integer(copies));
    if (pageRange)
        o.set("pageRange",
              JSONArray{JSONValue::integer(pageRange->first), JSONValue::integer(pageRange->last)});
    return o;
}

KelvoPrintSettings KelvoPrintSettings::fromJSON(const JSONValue& record) {
    const JSONObject* o = record.asObject();
    if (!o) throw KelvoPrintError(KelvoPrintError::Kind::notAnObject, "expected an object", "$");
    const auto paperSize = psFall<KelvoPaperSize>(*o, "paperSize", papierNamen);
    const auto orientation = psFall<KelvoPageOrientation>(*o, "orientation", lageNamen);
    const auto scaleMode = psFall<KelvoScaleMode>(*o, "scaleMode", modusNamen);
    const auto* faktor = psPflicht(*o, "customScale").asNumber();
    if (!faktor) psFalscherTyp("customScale", "a number");
    // 1e999 reads as infinity, which no record can hold again.
    const auto wert = faktor->parsedDouble();
    if (!wert || !std::isfinite(*wert)) psFalscherTyp("customScale", "a finite number");
    const std::int64_t copies = psGanzzahl(psPflicht(*o, "copies"), "copies");
    std::optional<KelvoPageRange> pageRange;
    if (const JSONValue* bereich = o->get("pageRange"); bereich && !bereich->isNull()) {
        const JSONArray* paar = bereich->asArray();
        if (!paar || paar->size() != 2) psFalscherTyp("pageRange", "an array of two integers");
        const KelvoPageRange r{psGanzzahl((*paar)[0], "pageRange[0]"),
                               psGanzzahl((*paar)[1], "pageRange[1]")};
        if (r.first > r.last)
            throw KelvoPrintError(KelvoPrintError::Kind::invalidRange, "first page after last page",
                                  psPfad("pageRange"));
        pageRange = r;
    }
    KelvoPrintSettings s(paperSize, orientation, scaleMode, *wert, copies, pageRange);
    // A record is taken as stored: the constructor's corrections are undone.
    s.customScale = *wert;
    s.copies = copies;
    return s;
}

} // namespace kelvo::ui
