#include "KelvoUI/qt/canvas/RasterSurface.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "KelvoPlatform/ImageReader.hpp"

namespace kelvo::ui {

namespace {

uint8_t unitByte(double value) {
    if (!(value > 0)) return 0; // NaN included
    return static_cast<uint8_t>(std::min(value * 255, 255.0));
}

bool allFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Liang–Barsky: narrows [t0, t1] to where from + t·d lies within [lo, hi] on one axis.
bool clipAxis(double from, double d, double lo, double hi, double& t0, double& t1) {
    if (d == 0) return from >= lo && from <= hi;
    double a = (lo - from) / d, b = (hi - from) / d;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
}

} // namespace

RasterColor RasterColor::fromUnit(double r, double g, double b, double a) {
    return {unitByte(r), unitByte(g), unitByte(b), unitByte(a)};
}

json::JSONValue RasterColor::json() const {
    return json::JSONObject{{"r", json::JSONValue::integer(r)},
                            {"g", json::JSONValue::integer(g)},
                            {"b", json::JSONValue::integer(b)},
                            {"a", json::JSONValue::integer(a)}};
}

std::optional<RasterColor> RasterColor::fromJSON(const json::JSONValue& value) {
    const auto* o = value.asObject();
    if (!o) return std::nullopt;
    uint8_t channels[4];
    const char* names[4] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
        const auto* v = o->get(names[i]);
        const auto n = v && v->asNumber() ? v->asNumber()->intValue() : std::nullopt;
        if (!n || *n < 0 || *n > 255) return std::nullopt;
        channels[i] = static_cast<uint8_t>(*n);
    }
    return RasterColor{channels[0], channels[1], channels[2], channels[3]};
}

std::string_view rasterPaintModeText(RasterPaintMode mode) {
    return mode == RasterPaintMode::erase ? "erase" : "paint";
}

std::optional<RasterPaintMode> rasterPaintModeFromText(std::string_view text) {
    if (text == "paint") return RasterPaintMode::paint;
    if (text == "erase") return RasterPaintMode::erase;
    return std::nullopt;
}

RasterSurface::RasterSurface(int64_t width, int64_t height)
    : width_(std::max<int64_t>(width, 0))
    , height_(std::max<int64_t>(height, 0)) {
    constexpr int64_t limit = std::numeric_limits<int64_t>::max() / 4;
    if (width_ > 0 && height_ > limit / width_)
        throw RasterSurfaceError(RasterSurfaceError::Kind::sizeTooLarge,
                                 "Malfläche zu groß: " + std::to_string(width_) + " × " +
                                     std::to_string(height_));
    pixels_ = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(width_ * height_ * 4), uint8_t{0});
}

uint8_t* RasterSurface::mutablePixels() {
    if (pixels_.use_count() > 1) pixels_ = std::make_shared<std::vector<uint8_t>>(*pixels_);
    return pixels_->data();
}

void RasterSurface::restore(const RasterSurface& other) {
    if (other.width_ != width_ || other.height_ != height_) return;
    pixels_ = other.pixels_;
}

bool RasterSurface::operator==(const RasterSurface& other) const {
    return width_ == other.width_ && height_ == other.height_ &&
           (pixels_ == other.pixels_ || *pixels_ == *other.pixels_);
}

RasterColor RasterSurface::pixel(int64_t x, int64_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = pixels_->data() + (y * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

namespace {

// Exact n / d for n < 2^17 and 1 ≤ d ≤ 255 by one multiply: the blend divides by the out alpha per channel.
struct Reciprocals {
    uint64_t m[256]{};
    Reciprocals() {
        for (uint64_t d = 1; d < 256; ++d)
            m[d] = ((uint64_t{1} << 40) + d - 1) / d;
    }
    unsigned divide(unsigned n, unsigned d) const { return static_cast<unsigned>((n * m[d]) >> 40); }
};
const Reciprocals reciprocals;

// The mask is reused only while centres keep exact fractional parts, which needs |c| well below 2^52.
constexpr double maskCoordinateLimit = 0x1p50;
constexpr int64_t maxMaskSpan = 256;

// cos θ on [0, π] within 1e-12 (Taylor to θ^16 on [0, π/2], mirrored above): a fraction of std::cos's cost.
double quickCos(double theta) {
    const bool mirrored = theta > std::numbers::pi / 2;
    const double x = mirrored ? std::numbers::pi - theta : theta;
    const double x2 = x * x;
    double c = 1.0 / 20922789888000.0;
    for (double k : {-1.0 / 87178291200.0, 1.0 / 479001600.0, -1.0 / 3628800.0, 1.0 / 40320.0, -1.0 / 720.0,
                     1.0 / 24.0, -0.5, 1.0})
        c = c * x2 + k;
    return mirrored ? -c : c;
}

// The 8-bit coverage at distance d < r, exactly as from std::cos: the quick cosine decides unless
// the coverage lies so close to a whole step (or to zero) that its error could tip it.
int16_t coverage(double d, double r, double h, double o) {
    if (h >= 1) return static_cast<int16_t>(std::clamp(o * 255, 0.0, 255.0));
    const double softness = 1 - h;
    const double theta = std::numbers::pi * d / r;
    const double quick = o * (1 - softness * (1 - quickCos(theta)) / 2) * 255;
    const double step = quick - std::floor(quick);
    if (quick > 1e-6 && quick < 255 - 1e-6 && step > 1e-6 && step < 1 - 1e-6)
        return static_cast<int16_t>(quick);
    const double alpha = o * (1 - softness * (1 - std::cos(theta)) / 2);
    if (!(alpha > 0)) return -1;
    return static_cast<int16_t>(std::clamp(alpha * 255, 0.0, 255.0));
}

} // namespace

// Coverage of every pixel offset around the centre's pixel, for one fractional position of the centre.
// Dabs whose centres differ by whole pixels see the same offsets to the same pixel centres (the
// differences are exact reals rounded once), so they share the coverage bit for bit.
struct RasterSurface::DabMask {
    bool valid = false;
    double fx = 0, fy = 0, radius = 0, hardness = 0, opacity = 0;
    int64_t span = 0;
    std::vector<int16_t> cover; // -1: not painted; else k

    // Coverage by d² / r² in buckets of 1 / falloffBuckets, for soft brushes once a stroke needs a
    // second mask: a bucket holds k when the falloff cannot cross a whole step (or the rim) inside
    // it, else -2 and the pixel is computed. Built from hardness and opacity alone.
    static constexpr int falloffBuckets = 8192;
    std::vector<int16_t> falloff;
    double falloffHardness = -1, falloffOpacity = -1;

    void buildFalloff(double h, double o) {
        if (!falloff.empty() && h == falloffHardness && o == falloffOpacity) return;
        falloffHardness = h, falloffOpacity = o;
        falloff.resize(falloffBuckets);
        const double softness = 1 - h;
        const auto level = [&](double u) {
            const double t = std::sqrt(std::clamp(u, 0.0, 1.0));
            return o * (1 - softness * (1 - quickCos(std::numbers::pi * t)) / 2) * 255;
        };
        // Far above the rounding of either evaluation (about 1e-12), and the bucket is widened
        // against the rounding of its index.
        constexpr double slack = 1e-6, widen = 1e-9;
        constexpr double n = falloffBuckets;
        for (int i = 0; i < falloffBuckets; ++i) {
            // The falloff only falls with the distance, so the bucket's ends bound it.
            const double high = level(i / n - widen) + slack;
            const double low = level((i + 1) / n + widen) - slack;
            const bool certain = low > 0 && high < 255 && std::floor(low) == std::floor(high);
            falloff[static_cast<size_t>(i)] = certain ? static_cast<int16_t>(low) : int16_t{-2};
        }
    }

    void build(double fx_, double fy_, double r, double h, double o) {
        if (valid && fx_ == fx && fy_ == fy && r == radius && h == hardness && o == opacity) return;
        // A lone dab is cheaper without the table; a stroke at changing offsets gains from it.
        const bool table = valid && h < 1 && r >= 0x1p-6;
        if (table) buildFalloff(h, o);
        fx = fx_, fy = fy_, radius = r, hardness = h, opacity = o;
        span = static_cast<int64_t>(std::ceil(r)) + 1;
        const int64_t side = 2 * span + 1;
        const double scale = falloffBuckets / (r * r);
        // Squared distances clearly inside or outside decide without a square root (not for radii
        // so small that r² loses precision).
        const bool bySquare = r >= 0x1p-6;
        const double inner = bySquare ? r * r * (1 - 1e-12) : 0;
        const double outer = bySquare ? r * r * (1 + 1e-12) : std::numeric_limits<double>::infinity();
        cover.assign(static_cast<size_t>(side * side), -1);
        for (int64_t oy = -span; oy <= span; ++oy) {
            const double dy = (static_cast<double>(oy) + 0.5) - fy;
            int16_t* row = cover.data() + (oy + span) * side + span;
            for (int64_t ox = -span; ox <= span; ++ox) {
                const double dx = (static_cast<double>(ox) + 0.5) - fx;
                const double d2 = dx * dx + dy * dy;
                if (d2 > outer || (!(d2 < inner) && !(std::sqrt(d2) < r))) continue;
                int16_t k = -2;
                if (table) k = falloff[std::min(static_cast<size_t>(d2 * scale), size_t{falloffBuckets - 1})];
                row[ox] = k > -2 ? k : coverage(std::sqrt(d2), r, h, o);
            }
        }
        valid = true;
    }
};

void RasterSurface::paintPixel(uint8_t* p, unsigned k, RasterColor color, RasterPaintMode mode) {
    if (mode == RasterPaintMode::erase) {
        p[3] = static_cast<uint8_t>((255 - k) * p[3] / 255);
        if (p[3] == 0) p[0] = p[1] = p[2] = 0;
        return;
    }
    const unsigned sa = color.a * k / 255;
    const unsigned da = p[3];
    const unsigned oa = std::min(255u, sa + da * (255 - sa) / 255);
    if (oa == 0) {
        std::memset(p, 0, 4);
        return;
    }
    const unsigned keep = (255 - sa) * da;
    p[0] = static_cast<uint8_t>(std::min(255u, reciprocals.divide(color.r * sa + p[0] * keep / 255, oa)));
    p[1] = static_cast<uint8_t>(std::min(255u, reciprocals.divide(color.g * sa + p[1] * keep / 255, oa)));
    p[2] = static_cast<uint8_t>(std::min(255u, reciprocals.divide(color.b * sa + p[2] * keep / 255, oa)));
    p[3] = static_cast<uint8_t>(oa);
}

void RasterSurface::dab(Point2D centre, double radius, double hardness, double opacity, RasterColor color,
                        RasterPaintMode mode) {
    DabMask mask;
    dab(centre, radius, hardness, opacity, color, mode, mask);
}

void RasterSurface::dab(Point2D centre, double radius, double hardness, double opacity, RasterColor color,
                        RasterPaintMode mode, DabMask& mask) {
    if (!allFinite({centre.x, centre.y, radius, hardness, opacity})) return;
    if (!(radius > 0) || width_ < 1 || height_ < 1) return;
    const double o = std::clamp(opacity, 0.0, 1.0);
    if (o <= 0) return;
    // Clamped in floating point first, so far-off centres never reach an integer conversion.
    const double left = std::max(0.0, std::floor(centre.x - radius));
    const double right = std::min(static_cast<double>(width_ - 1), std::ceil(centre.x + radius));
    const double top = std::max(0.0, std::floor(centre.y - radius));
    const double bottom = std::min(static_cast<double>(height_ - 1), std::ceil(centre.y + radius));
    if (left > right || top > bottom) return;
    const double h = std::clamp(hardness, 0.0, 1.0);

    if (std::abs(centre.x) < maskCoordinateLimit && std::abs(centre.y) < maskCoordinateLimit &&
        radius < static_cast<double>(maxMaskSpan)) {
        const double cellX = std::floor(centre.x), cellY = std::floor(centre.y);
        mask.build(centre.x - cellX, centre.y - cellY, radius, h, o);
        const auto ix = static_cast<int64_t>(cellX), iy = static_cast<int64_t>(cellY);
        // Offsets outside the box lie at least r + 0.5 from the centre, so the mask never paints them.
        const int64_t x0 = std::max<int64_t>(0, ix - mask.span), x1 = std::min(width_ - 1, ix + mask.span);
        const int64_t y0 = std::max<int64_t>(0, iy - mask.span), y1 = std::min(height_ - 1, iy + mask.span);
        if (x0 > x1 || y0 > y1) return;
        const int64_t side = 2 * mask.span + 1;
        uint8_t* data = mutablePixels();
        for (int64_t y = y0; y <= y1; ++y) {
            const int16_t* cover = mask.cover.data() + (y - iy + mask.span) * side + mask.span - ix;
            uint8_t* row = data + y * width_ * 4;
            for (int64_t x = x0; x <= x1; ++x)
                if (cover[x] >= 0) paintPixel(row + x * 4, static_cast<unsigned>(cover[x]), color, mode);
        }
        return;
    }

    const double softness = 1 - h;
    const auto x0 = static_cast<int64_t>(left), x1 = static_cast<int64_t>(right);
    const auto y0 = static_cast<int64_t>(top), y1 = static_cast<int64_t>(bottom);
    uint8_t* data = mutablePixels();
    for (int64_t y = y0; y <= y1; ++y) {
        const double dy = static_cast<double>(y) + 0.5 - centre.y;
        uint8_t* row = data + y * width_ * 4;
        for (int64_t x = x0; x <= x1; ++x) {
            const double dx = static_cast<double>(x) + 0.5 - centre.x;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (!(d < radius)) continue;
            const double f = h >= 1 ? 1.0 : 1 - softness * (1 - std::cos(std::numbers::pi * d / radius)) / 2;
            const double alpha = o * f;
            if (alpha > 0)
                paintPixel(row + x * 4, static_cast<unsigned>(std::clamp(alpha * 255, 0.0, 255.0)), color,
                           mode);
        }
    }
}

void RasterSurface::stroke(Point2D from, Point2D to, double radius, double hardness, double opacity,
                           RasterColor color, RasterPaintMode mode) {
    if (!allFinite({from.x, from.y, to.x, to.y, radius, hardness, opacity})) return;
    if (!(radius > 0) || width_ < 1 || height_ < 1) return;
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!std::isfinite(length)) return;
    const double spacing = std::max(0.5 * radius, 1.0);
    const double steps = std::max(std::ceil(length / spacing), 1.0);
    // Dab indices must fit a signed 64-bit count; the clip below keeps the loop short.
    if (steps > 0x1p62) return;
    const auto n = static_cast<int64_t>(steps);

    // Only the part of the line whose dabs can reach a pixel, with a margin for rounding.
    const double margin = radius + 2;
    double t0 = 0, t1 = 1;
    if (!clipAxis(from.x, dx, -margin, static_cast<double>(width_) + margin, t0, t1) ||
        !clipAxis(from.y, dy, -margin, static_cast<double>(height_) + margin, t0, t1))
        return;
    const int64_t first = std::max<int64_t>(0, static_cast<int64_t>(std::floor(t0 * steps)) - 1);
    const int64_t last = std::min<int64_t>(n, static_cast<int64_t>(std::ceil(t1 * steps)) + 1);
    DabMask mask;
    for (int64_t i = first; i <= last; ++i) {
        const double t = static_cast<double>(i) / steps;
        dab({from.x + dx * t, from.y + dy * t}, radius, hardness, opacity, color, mode, mask);
    }
}

std::optional<std::string> RasterSurface::pngData() const {
    if (width_ < 1 || height_ < 1) return std::nullopt;
    if (width_ > std::numeric_limits<uint32_t>::max() || height_ > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    platform::RGBAImage image;
    image.width = static_cast<uint32_t>(width_);
    image.height = static_cast<uint32_t>(height_);
    image.pixels = *pixels_;
    try {
        return platform::ImageReader::encodePNG(image);
    } catch (const platform::ImageReaderError&) {
        return std::nullopt;
    }
}

std::optional<RasterSurface> RasterSurface::fromPNGData(std::string_view bytes) {
    try {
        auto image = platform::ImageReader::decode(bytes);
        RasterSurface surface(0, 0);
        surface.width_ = image.width;
        surface.height_ = image.height;
        surface.pixels_ = std::make_shared<std::vector<uint8_t>>(std::move(image.pixels));
        return surface;
    } catch (const platform::ImageReaderError&) {
        return std::nullopt;
    }
}

QImage RasterSurface::toImage() const {
    constexpr int64_t maxSide = std::numeric_limits<int>::max() / 4;
    if (width_ < 1 || height_ < 1 || width_ > maxSide || height_ > maxSide) return {};
    QImage image(static_cast<int>(width_), static_cast<int>(height_), QImage::Format_RGBA8888);
    if (image.isNull()) return {};
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    for (int64_t y = 0; y < height_; ++y)
        std::memcpy(image.scanLine(static_cast<int>(y)), pixels_->data() + y * width_ * 4, rowBytes);
    return image;
}

} // namespace kelvo::ui
