// What one suite program copies for another: layers, styles, asset references and texts as one JSON
// document, with a text, an image and a file URL beside it for every other program.
#pragma once

#include "KelvoPlatform/URLText.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/text/TextStyle.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::ui {

// Every field is given at creation, in field order.
struct LayerPayload {
    LayerPayload(std::string name, std::string type, double x, double y, double width, double height,
                 std::string fillHex, std::string strokeHex, double strokeWidth, double opacity,
                 ui::TextStyle textStyle)
        : name(std::move(name))
        , type(std::move(type))
        , x(x)
        , y(y)
        , width(width)
        , height(height)
        , fillHex(std::move(fillHex))
        , strokeHex(std::move(strokeHex))
        , strokeWidth(strokeWidth)
        , opacity(opacity)
        , textStyle(std::move(textStyle)) {}

    std::string name;
    std::string type;
    double x, y, width, height;
    std::string fillHex;
    std::string strokeHex;
    double strokeWidth;
    double opacity;
    ui::TextStyle textStyle; // present for every layer, text or not
};

struct StylePayload {
    StylePayload(std::string fillHex, std::string strokeHex, double strokeWidth, double opacity)
        : fillHex(std::move(fillHex))
        , strokeHex(std::move(strokeHex))
        , strokeWidth(strokeWidth)
        , opacity(opacity) {}

    std::string fillHex;
    std::string strokeHex;
    double strokeWidth;
    double opacity;
};

// One case and its value: the member of the other cases stays empty. Only the four cases make an
// item, and its case and value stay as made, so a layer item always carries its layer.
class PasteboardItem {
public:
    enum class Kind { layer, style, assetReference, text };

    static PasteboardItem makeLayer(LayerPayload layer);
    static PasteboardItem makeStyle(StylePayload style);
    static PasteboardItem makeAssetReference(UUID assetID);
    static PasteboardItem makeText(std::string text);

    Kind kind() const { return kind_; }
    const std::optional<LayerPayload>& layer() const { return layer_; } // kind layer
    const std::optional<StylePayload>& style() const { return style_; } // kind style
    const UUID& assetID() const { return assetID_; }                    // kind assetReference
    const std::string& text() const { return text_; }                   // kind text

private:
    PasteboardItem(Kind kind, std::optional<LayerPayload> layer, std::optional<StylePayload> style,
                   UUID assetID, std::string text)
        : kind_(kind)
        , layer_(std::move(layer))
        , style_(std::move(style))
        , assetID_(assetID)
        , text_(std::move(text)) {}

    Kind kind_;
    std::optional<LayerPayload> layer_;
    std::optional<StylePayload> style_;
    UUID assetID_;
    std::string text_;
};

// Seconds since 2001-01-01 00:00:00 UTC, the payload's time base.
double pasteboardNow();
inline constexpr double pasteboardEpochOffset = 978307200.0; // Unix time of 2001-01-01

class PasteboardPayload {
public:
    // createdAt is the moment of making.
    PasteboardPayload(UUID id, std::string sourceApp, std::optional<std::string> sourceDocumentID,
                      std::vector<PasteboardItem> items, std::optional<std::string> textFallback,
                      std::optional<std::string> imageData, std::optional<std::string> fileURL);

    // Fixed once made.
    const UUID& id() const { return id_; }
    const std::string& sourceApp() const { return sourceApp_; }
    const std::optional<std::string>& sourceDocumentID() const { return sourceDocumentID_; }
    const std::vector<PasteboardItem>& items() const { return items_; }
    double createdAt() const { return createdAt_; } // seconds since 2001-01-01

    std::optional<std::string> textFallback;
    std::optional<std::string> imageData; // meant to be TIFF bytes
    std::optional<std::string> fileURL;   // absolute URL text

private:
    friend std::optional<PasteboardPayload> decodedPayload(std::string_view json);
    struct Gelesen {};
    // A payload read back keeps the moment it was made.
    PasteboardPayload(Gelesen, UUID id, std::string sourceApp, std::optional<std::string> sourceDocumentID,
                      std::vector<PasteboardItem> items, double createdAt,
                      std::optional<std::string> textFallback, std::optional<std::string> imageData,
                      std::optional<std::string> fileURL);

    UUID id_;
    std::string sourceApp_;
    std::optional<std::string> sourceDocumentID_;
    std::vector<PasteboardItem> items_;
    double createdAt_;
};

// Compact JSON; none when a number is not finite.
std::optional<std::string> encodedPayload(const PasteboardPayload& payload);
// None for anything that is not a whole payload: bad JSON, a missing key, an unknown item kind, a bad
// UUID or URL text.
std::optional<PasteboardPayload> decodedPayload(std::string_view json);

// A URL reference of RFC 3986, absolute or relative.
using platform::isURLText;

} // namespace kelvo::ui
