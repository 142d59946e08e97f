#include "KelvoUI/pasteboard/KelvoPasteboard.hpp"

#include <algorithm>

namespace kelvo::ui {

std::vector<Clipboard::Entry> KelvoPasteboard::entries(const PasteboardPayload& payload) {
    std::vector<Clipboard::Entry> out;
    if (auto json = encodedPayload(payload)) out.push_back({std::string(payloadType), std::move(*json)});
    if (payload.textFallback) out.push_back({std::string(textType), *payload.textFallback});
    if (payload.imageData) out.push_back({std::string(imageType), *payload.imageData});
    if (payload.fileURL) out.push_back({std::string(fileURLType), *payload.fileURL + "\r\n"});
    return out;
}

void KelvoPasteboard::copy(const PasteboardPayload& payload) {
    clipboard_.replaceContents(entries(payload));
}

std::optional<PasteboardPayload> KelvoPasteboard::paste() const {
    const auto data = clipboard_.data(payloadType);
    if (!data) return std::nullopt;
    return decodedPayload(*data);
}

bool KelvoPasteboard::hasKelvoPayload() const {
    const auto offered = clipboard_.formats();
    return std::find(offered.begin(), offered.end(), payloadType) != offered.end();
}

} // namespace kelvo::ui
