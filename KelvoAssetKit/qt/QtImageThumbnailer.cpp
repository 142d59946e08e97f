#include "KelvoAssetKit/qt/QtImageThumbnailer.hpp"

#include "KelvoAssetKit/thumbnails/ThumbnailStandardParts.hpp"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <system_error>

namespace kelvo::assets {

std::optional<platform::RGBAImage> QtImageThumbnailer::draw(ThumbnailFileKind,
                                                            const std::filesystem::path& file,
                                                            ThumbnailSize size, double scale, Deadline) {
    const auto pixels = ThumbnailGeometry::pixels(size, scale);
    if (!pixels) return std::nullopt;
    const int64_t longest = std::max(pixels->width, pixels->height);
    if (longest < 1 || longest > 1 << 20) return std::nullopt;

    // Opening a named pipe would wait for a writer without end.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    QImageReader reader(QString::fromStdString(file.string()));
    reader.setAutoTransform(true);
    // The stored size: scaling happens while decoding, before the orientation is applied, and a turn
    // keeps the longer side.
    const QSize stored = reader.size();
    const bool vector = reader.format() == "svg" || reader.format() == "svgz";
    if (stored.isValid() && (vector || std::max(stored.width(), stored.height()) > longest)) {
        const double factor = double(longest) / std::max(stored.width(), stored.height());
        reader.setScaledSize(QSize(std::max(1, static_cast<int>(std::lround(stored.width() * factor))),
                                   std::max(1, static_cast<int>(std::lround(stored.height() * factor)))));
    }
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    // A reader that ignored the scaled size (or knew no size beforehand) still must not exceed the bound.
    if (std::max(image.width(), image.height()) > longest)
        image = image.scaled(QSize(static_cast<int>(longest), static_cast<int>(longest)), Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_RGBA8888);
    platform::RGBAImage out{static_cast<uint32_t>(image.width()), static_cast<uint32_t>(image.height()), {}};
    out.pixels.resize(size_t{out.width} * out.height * 4);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(out.pixels.data() + size_t(y) * out.width * 4, image.constScanLine(y),
                    size_t{out.width} * 4);
    return out;
}

void QtImageThumbnailer::serveThumbnails() {
    static std::once_flag once;
    std::call_once(once,
                   [] { ThumbnailStandardParts::useImageDrawer(std::make_shared<QtImageThumbnailer>()); });
}

} // namespace kelvo::assets
