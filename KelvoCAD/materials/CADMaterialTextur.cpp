// Procedural tiles: plain, wood planks, plaster grain, concrete blotches and brushed metal.
#include "KelvoCAD/materials/CADMaterialTextur.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::cad::CADMaterialTextur {

namespace {

// The sign is tested first because a negative n would turn huge in the cast. The product is formed
// in size_t because n = 32767 needs 4294705156 bytes, more than an int holds.
bool passt(std::span<std::uint8_t> rgba, int n) {
    return n > 0 && rgba.size() >= static_cast<std::size_t>(n) * static_cast<std::size_t>(n) * 4;
}

// Row i, column j starts at byte (i · n + j) · 4: with n = 64, pixel (2, 3) is at 524. The factor
// may push a channel past 1, which kanalByte caps.
void setze(std::span<std::uint8_t> rgba, int n, int i, int j, const CADFarbe& farbe, double f) {
    auto* p = rgba.data() + (static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + j) * 4;
    p[0] = kanalByte(farbe.r * f);
    p[1] = kanalByte(farbe.g * f);
    p[2] = kanalByte(farbe.b * f);
    p[3] = 255;
}

// Checks the buffer once for the whole tile, so setze can write without a bounds test; faktor
// receives row, then column.
template <typename F> void jedesPixel(std::span<std::uint8_t> rgba, int n, const CADMaterial& m, F faktor) {
    if (!passt(rgba, n)) return;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            setze(rgba, n, i, j, m.farbe, faktor(i, j));
}

} // namespace

double kachelRauschen(std::int64_t index, const UUID& id) {
    const auto& b = id.bytes;
    std::uint64_t h =
        static_cast<std::uint64_t>(index) * 2320425944127325373ull + 3535874701569725553ull + b[0];
    for (std::size_t k = 1; k < b.size(); ++k)
        h = h * 6364136223846793005ull + b[k] + 1;
    // The low bits of a product depend only on the low bits of its factors, so the high half is
    // folded in before the modulo. A remainder of 4250 gives 0.0425.
    h ^= h >> 33;
    return static_cast<double>(h % 100000) / 100000.0;
}

std::uint8_t kanalByte(double v) {
    // The negated test also sends NaN to 0, before lround could see it.
    if (!(v > 0)) return 0;
    return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0) * 255));
}

namespace {

// Painters over a buffer of n × n pixels in the tile layout; a buffer shorter than 4·n·n bytes is left
// alone. `malen` picks the painter of the material's pattern kind.
void fuelleGrund(std::span<std::uint8_t> rgba, int n, const CADMaterial& m, double variation) {
    jedesPixel(rgba, n, m, [&](int, int) { return 1 + variation; });
}

void zeichneHolz(std::span<std::uint8_t> rgba, int n, const CADMaterial& m) {
    // Plank height in rows: n = 64 gives 10, so six full planks and one of 4 rows.
    const int a = n < 18 ? 2 : n / 6;
    const double pi = std::numbers::pi;
    jedesPixel(rgba, n, m, [&](int i, int j) {
        const int p = i / a;
        const int r = i % a;
        // Two full sine periods across the width let the wave meet itself at the tile's left and
        // right edges; p · 1.7 shifts it from plank to plank.
        const double welle = 0.04 * std::sin(double(j) / n * pi * 4 + p * 1.7);
        const double schatten = 0.78 + 0.08 * std::sin(double(r) / a * pi);
        // The noise index leaves out r, so a column keeps one noise value through a whole plank.
        return (welle + schatten) + 0.1 * kachelRauschen(31 * std::int64_t(p) + 7 * std::int64_t(j), m.id);
    });
}

void zeichnePutz(std::span<std::uint8_t> rgba, int n, const CADMaterial& m) {
    jedesPixel(rgba, n, m, [&](int i, int j) {
        return (kachelRauschen(std::int64_t(i) * n + j, m.id) - 0.5) * 0.16 + 1;
    });
}

void zeichneBeton(std::span<std::uint8_t> rgba, int n, const CADMaterial& m) {
    const int b = n < 24 ? 2 : n / 8;
    jedesPixel(rgba, n, m, [&](int i, int j) {
        // All pixels of a b × b block share one index and so one blotch value; the grain added
        // below is indexed per pixel.
        const double fleck =
            kachelRauschen(std::int64_t(j / b) * 131 + std::int64_t(i / b) * 977, m.id) * 0.16 + 0.88;
        return fleck + (kachelRauschen(std::int64_t(i) * n + j + 50021, m.id) - 0.5) * 0.1;
    });
}

void zeichneMetall(std::span<std::uint8_t> rgba, int n, const CADMaterial& m) {
    jedesPixel(rgba, n, m, [&](int i, int j) {
        // j / 3 gives runs of three pixels the same value, which makes short strokes along the
        // row.
        const double strich = (kachelRauschen(std::int64_t(i) * 2654435761ll + j / 3, m.id) - 0.5) * 0.08;
        return strich + (i * 0.12 / n + 0.92);
    });
}

void malen(std::span<std::uint8_t> rgba, int n, const CADMaterial& m) {
    switch (m.musterArt) {
    case CADMaterial::MusterArt::holz:
        zeichneHolz(rgba, n, m);
        return;
    case CADMaterial::MusterArt::putz:
        zeichnePutz(rgba, n, m);
        return;
    case CADMaterial::MusterArt::beton:
        zeichneBeton(rgba, n, m);
        return;
    case CADMaterial::MusterArt::metall:
        zeichneMetall(rgba, n, m);
        return;
    case CADMaterial::MusterArt::ohne:
        fuelleGrund(rgba, n, m, 0);
        return;
    }
}

} // namespace

std::optional<CADMaterialKachel> kachelBytes(const CADMaterial& material, int groessePx) {
    const int n = std::max(8, groessePx);
    if (n > groessteKachelPx) return std::nullopt;
    CADMaterialKachel k{n, n, std::vector<std::uint8_t>(static_cast<std::size_t>(n) * n * 4)};
    malen(k.rgba, n, material);
    return k;
}

} // namespace kelvo::cad::CADMaterialTextur
