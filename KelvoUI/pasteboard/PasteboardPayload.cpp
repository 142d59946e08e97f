#include "KelvoUI/pasteboard/PasteboardPayload.hpp"

#include "KelvoPlatform/UserDefaults.hpp"

#include <chrono>
#include <cmath>

namespace kelvo::ui {

using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

namespace pasteboard_payload {

struct Failed {};

const JSONObject& object(const JSONValue& v) {
    const JSONObject* o = v.asObject();
    if (!o) throw Failed{};
    return *o;
}

const JSONValue& member(const JSONObject& o, std::string_view key) {
    const JSONValue* v = o.get(key);
    if (!v || v->isNull()) throw Failed{};
    return *v;
}

std::string text(const JSONObject& o, std::string_view key) {
    auto s = member(o, key).stringValue();
    if (!s) throw Failed{};
    return *s;
}

std::optional<std::string> optionalText(const JSONObject& o, std::string_view key) {
    const JSONValue* v = o.get(key);
    if (!v || v->isNull()) return std::nullopt;
    auto s = v->stringValue();
    if (!s) throw Failed{};
    return s;
}

double number(const JSONObject& o, std::string_view key) {
    auto d = member(o, key).doubleValue();
    if (!d) throw Failed{};
    return *d;
}

UUID uuid(const JSONValue& v) {
    auto s = v.stringValue();
    if (!s) throw Failed{};
    auto id = UUID::parse(*s);
    if (!id) throw Failed{};
    return *id;
}

JSONObject styleObject(const std::string& fill, const std::string& stroke, double strokeWidth,
                       double opacity) {
    JSONObject o;
    o.set("fillHex", JSONValue(fill));
    o.set("strokeHex", JSONValue(stroke));
    o.set("strokeWidth", JSONValue::number(strokeWidth));
    o.set("opacity", JSONValue::number(opacity));
    return o;
}

JSONValue itemValue(const PasteboardItem& item) {
    JSONObject o;
    switch (item.kind()) {
    case PasteboardItem::Kind::layer: {
        const LayerPayload& l = *item.layer();
        JSONObject v;
        v.set("name", JSONValue(l.name));
        v.set("type", JSONValue(l.type));
        v.set("x", JSONValue::number(l.x));
        v.set("y", JSONValue::number(l.y));
        v.set("width", JSONValue::number(l.width));
        v.set("height", JSONValue::number(l.height));
        v.set("fillHex", JSONValue(l.fillHex));
        v.set("strokeHex", JSONValue(l.strokeHex));
        v.set("strokeWidth", JSONValue::number(l.strokeWidth));
        v.set("opacity", JSONValue::number(l.opacity));
        v.set("textStyle", l.textStyle.toJSON());
        o.set("kind", JSONValue("layer"));
        o.set("value", JSONValue(std::move(v)));
        break;
    }
    case PasteboardItem::Kind::style:
        o.set("kind", JSONValue("style"));
        o.set("value", JSONValue(styleObject(item.style()->fillHex, item.style()->strokeHex,
                                             item.style()->strokeWidth, item.style()->opacity)));
        break;
    case PasteboardItem::Kind::assetReference:
        o.set("kind", JSONValue("assetReference"));
        o.set("value", JSONValue(item.assetID().uuidString()));
        break;
    case PasteboardItem::Kind::text:
        o.set("kind", JSONValue("text"));
        o.set("value", JSONValue(item.text()));
        break;
    }
    return JSONValue(std::move(o));
}

PasteboardItem item(const JSONValue& value) {
    const JSONObject& o = object(value);
    const std::string kind = text(o, "kind");
    const JSONValue& v = member(o, "value");
    if (kind == "layer") {
        const JSONObject& l = object(v);
        // Read in member order, so a fault stops at the first bad member.
        auto name = text(l, "name");
        auto type = text(l, "type");
        const double x = number(l, "x");
        const double y = number(l, "y");
        const double width = number(l, "width");
        const double height = number(l, "height");
        auto fillHex = text(l, "fillHex");
        auto strokeHex = text(l, "strokeHex");
        const double strokeWidth = number(l, "strokeWidth");
        const double opacity = number(l, "opacity");
        LayerPayload p(std::move(name), std::move(type), x, y, width, height, std::move(fillHex),
                       std::move(strokeHex), strokeWidth, opacity,
                       ui::TextStyle::fromJSON(member(l, "textStyle")));
        return PasteboardItem::makeLayer(std::move(p));
    }
    if (kind == "style") {
        const JSONObject& s = object(v);
        return PasteboardItem::makeStyle(
            {text(s, "fillHex"), text(s, "strokeHex"), number(s, "strokeWidth"), number(s, "opacity")});
    }
    if (kind == "assetReference") return PasteboardItem::makeAssetReference(uuid(v));
    if (kind == "text") {
        auto s = v.stringValue();
        if (!s) throw Failed{};
        return PasteboardItem::makeText(*s);
    }
    throw Failed{};
}

} // namespace pasteboard_payload

namespace pp = pasteboard_payload;

PasteboardItem PasteboardItem::makeLayer(LayerPayload layer) {
    return {Kind::layer, std::move(layer), std::nullopt, UUID{}, {}};
}
PasteboardItem PasteboardItem::makeStyle(StylePayload style) {
    return {Kind::style, std::nullopt, std::move(style), UUID{}, {}};
}
PasteboardItem PasteboardItem::makeAssetReference(UUID assetID) {
    return {Kind::assetReference, std::nullopt, std::nullopt, assetID, {}};
}
PasteboardItem PasteboardItem::makeText(std::string text) {
    return {Kind::text, std::nullopt, std::nullopt, UUID{}, std::move(text)};
}

double pasteboardNow() {
    using namespace std::chrono;
    const double unix = duration<double>(system_clock::now().time_since_epoch()).count();
    return unix - pasteboardEpochOffset;
}

PasteboardPayload::PasteboardPayload(UUID id, std::string sourceApp,
                                     std::optional<std::string> sourceDocumentID,
                                     std::vector<PasteboardItem> items,
                                     std::optional<std::string> textFallback,
                                     std::optional<std::string> imageData, std::optional<std::string> fileURL)
    : PasteboardPayload(Gelesen{}, id, std::move(sourceApp), std::move(sourceDocumentID), std::move(items),
                        pasteboardNow(), std::move(textFallback), std::move(imageData), std::move(fileURL)) {}

PasteboardPayload::PasteboardPayload(Gelesen, UUID id, std::string sourceApp,
                                     std::optional<std::string> sourceDocumentID,
                                     std::vector<PasteboardItem> items, double createdAt,
                                     std::optional<std::string> textFallback,
                                     std::optional<std::string> imageData, std::optional<std::string> fileURL)
    : textFallback(std::move(textFallback))
    , imageData(std::move(imageData))
    , fileURL(std::move(fileURL))
    , id_(id)
    , sourceApp_(std::move(sourceApp))
    , sourceDocumentID_(std::move(sourceDocumentID))
    , items_(std::move(items))
    , createdAt_(createdAt) {}

std::optional<std::string> encodedPayload(const PasteboardPayload& p) {
    try {
        JSONArray items;
        for (const auto& i : p.items())
            items.push_back(pp::itemValue(i));
        JSONObject o;
        o.set("id", JSONValue(p.id().uuidString()));
        o.set("sourceApp", JSONValue(p.sourceApp()));
        if (p.sourceDocumentID()) o.set("sourceDocumentID", JSONValue(*p.sourceDocumentID()));
        o.set("items", JSONValue(std::move(items)));
        o.set("createdAt", JSONValue::number(p.createdAt()));
        if (p.textFallback) o.set("textFallback", JSONValue(*p.textFallback));
        if (p.imageData) o.set("imageData", JSONValue(platform::UserDefaults::base64Encode(*p.imageData)));
        if (p.fileURL) o.set("fileURL", JSONValue(*p.fileURL));
        return JSONValue(std::move(o)).serialized();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<PasteboardPayload> decodedPayload(std::string_view text) {
    try {
        const JSONValue value = JSONValue::parse(text);
        const JSONObject& o = pp::object(value);
        const UUID id = pp::uuid(pp::member(o, "id"));
        std::string sourceApp = pp::text(o, "sourceApp");
        auto sourceDocumentID = pp::optionalText(o, "sourceDocumentID");
        const JSONArray* list = pp::member(o, "items").asArray();
        if (!list) return std::nullopt;
        std::vector<PasteboardItem> items;
        for (const auto& v : *list)
            items.push_back(pp::item(v));
        const double createdAt = pp::number(o, "createdAt");
        auto textFallback = pp::optionalText(o, "textFallback");
        std::optional<std::string> imageData;
        if (auto encoded = pp::optionalText(o, "imageData")) {
            imageData = platform::UserDefaults::base64Decode(*encoded);
            if (!imageData) return std::nullopt;
        }
        auto fileURL = pp::optionalText(o, "fileURL");
        if (fileURL && !isURLText(*fileURL)) return std::nullopt;
        return PasteboardPayload(PasteboardPayload::Gelesen{}, id, std::move(sourceApp),
                                 std::move(sourceDocumentID), std::move(items), createdAt,
                                 std::move(textFallback), std::move(imageData), std::move(fileURL));
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace kelvo::ui
