#include "KelvoCADAppLib/canvas/UnterlagenBildCache.hpp"

namespace kelvo::app {

std::optional<QImage> UnterlagenBildCache::bild(const UUID& unterlage, const QByteArray& bytes) {
    auto it = eintraege_.find(unterlage);
    if (it != eintraege_.end() && it->second.bytes == bytes) return it->second.bild;
    Eintrag eintrag{bytes, std::nullopt};
    QImage image;
    ++dekodiert_;
    if (image.loadFromData(bytes) && !image.isNull()) {
        // Qt's raster engine reads premultiplied pixels as they are and converts any others pixel by pixel
        // in every frame; the pixels drawn are the same. Only this conversion keeps the image's size.
        if (image.format() == QImage::Format_ARGB32) image.convertTo(QImage::Format_ARGB32_Premultiplied);
        eintrag.bild = std::move(image);
    }
    auto& gespeichert = eintraege_[unterlage];
    gespeichert = std::move(eintrag);
    return gespeichert.bild;
}

const QImage* UnterlagenBildCache::gespeichert(const UUID& unterlage, const QByteArray& bytes) const {
    const auto it = eintraege_.find(unterlage);
    if (it == eintraege_.end() || it->second.bytes != bytes || !it->second.bild) return nullptr;
    return &*it->second.bild;
}

} // namespace kelvo::app
