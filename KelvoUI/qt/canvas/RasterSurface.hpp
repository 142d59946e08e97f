// An RGBA8 pixel surface painted and erased with round soft brushes. A plain value whose pixel
// buffer is shared copy-on-write, so snapshots for undo cost nothing until the next paint.
// Colour bytes are straight (not premultiplied) everywhere, PNG included.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <QImage>

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUI/qt/canvas/Point2D.hpp"

namespace kelvo::ui {

struct RasterColor {
    constexpr RasterColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
        : r(r)
        , g(g)
        , b(b)
        , a(a) {}

    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t a;

    // Each channel × 255, clamped to 0…255, truncated toward zero; NaN gives 0.
    static RasterColor fromUnit(double r, double g, double b, double a);
    // {"r", "g", "b", "a"}; decoding wants all four as integers 0…255 and clamps nothing.
    json::JSONValue json() const;
    static std::optional<RasterColor> fromJSON(const json::JSONValue& value);
    bool operator==(const RasterColor&) const = default;
};

enum class RasterPaintMode { paint, erase };
inline constexpr std::array<RasterPaintMode, 2> allRasterPaintModes{RasterPaintMode::paint,
                                                                    RasterPaintMode::erase};

std::string_view rasterPaintModeText(RasterPaintMode mode);
std::optional<RasterPaintMode> rasterPaintModeFromText(std::string_view text);

class RasterSurfaceError : public KelvoError {
public:
    enum class Kind { sizeTooLarge };
    RasterSurfaceError(Kind kind, const std::string& message)
        : KelvoError("rasterSurface", kind, message)
        , kind(kind) {}
    Kind kind;
};

class RasterSurface {
public:
    // All bytes 0 (transparent black); a negative size becomes 0. Throws sizeTooLarge when
    // width × height × 4 does not fit a signed 64-bit count.
    explicit RasterSurface(int64_t width, int64_t height);

    int64_t width() const { return width_; }
    int64_t height() const { return height_; }
    // Rows from the top, R G B A per pixel; pixel (x, y) starts at (y × width + x) × 4.
    std::span<const uint8_t> pixels() const { return *pixels_; }

    RasterSurface snapshot() const { return *this; }
    // Takes the other surface's pixels when the sizes match; otherwise nothing changes.
    void restore(const RasterSurface& other);
    // Whether both surfaces still share one pixel buffer (a snapshot not yet painted over).
    bool sharesPixelsWith(const RasterSurface& other) const { return pixels_ == other.pixels_; }

    // One round dab: pixels whose centre lies closer than the radius, with a raised-cosine falloff
    // from full strength to `hardness` at the rim. Non-finite values paint nothing.
    void dab(Point2D centre, double radius, double hardness, double opacity, RasterColor color,
             RasterPaintMode mode);
    // Dabs from start to end, both included, every max(radius / 2, 1) pixels; overlaps accumulate.
    // Only dabs that can touch the surface are visited, so a far-off end point costs nothing.
    void stroke(Point2D from, Point2D to, double radius, double hardness, double opacity, RasterColor color,
                RasterPaintMode mode);

    // Transparent black outside the surface.
    RasterColor pixel(int64_t x, int64_t y) const;

    // Straight RGBA PNG from fixed encoder settings, so equal surfaces give equal bytes; none for
    // an empty surface or one too large to encode.
    std::optional<std::string> pngData() const;
    // PNG (or JPEG) bytes as straight RGBA; none for bytes that are no picture.
    static std::optional<RasterSurface> fromPNGData(std::string_view bytes);
    // A copy for display (straight RGBA8888); a null image for an empty surface.
    QImage toImage() const;

    bool operator==(const RasterSurface& other) const;

private:
    struct DabMask;
    // Pixels inside the surface only; k is the 8-bit coverage.
    static void paintPixel(uint8_t* pixel, unsigned k, RasterColor color, RasterPaintMode mode);
    void dab(Point2D centre, double radius, double hardness, double opacity, RasterColor color,
             RasterPaintMode mode, DabMask& mask);
    uint8_t* mutablePixels();

    int64_t width_ = 0;
    int64_t height_ = 0;
    std::shared_ptr<std::vector<uint8_t>> pixels_;
};

} // namespace kelvo::ui
