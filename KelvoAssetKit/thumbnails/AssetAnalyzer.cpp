/*
 * Gathers the facts kept about a file: size, format name and, for pictures, the upright sides,
 * colour model and most frequent colours. analyze runs the steps in order, starting with the file
 * system entry, which also decides whether the file may be opened at all. Format and picture test
 * both go through mimeTyp, which looks at the name and the first bytes, and fall back on the
 * name's ending. The colours are counted on a reduced copy made by verkleinert. A mutex serialises
 * analyze calls, except while the picture is decoded and its colours are counted.
 */
#include "KelvoAssetKit/thumbnails/AssetAnalyzer.hpp"

#include "KelvoAssetKit/thumbnails/PlatformImageThumbnailer.hpp"

#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoPlatform/ImageMetadata.hpp"

#include <cairo.h>
#include <gio/gio.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <utility>

namespace kelvo::assets {

namespace asset_analyzer {

namespace fs = std::filesystem;

// The MIME types of the picture types the library knows.
constexpr std::array<std::string_view, 9> bildTypen{"image/jpeg",
                                                    "image/png",
                                                    "image/tiff",
                                                    "image/heic",
                                                    "image/heif",
                                                    "image/webp",
                                                    "image/vnd.adobe.photoshop",
                                                    "image/svg+xml",
                                                    "image/x-photoshop"};
// In lower case and without the dot, as isImageFile prepares the ending. GIF and BMP have no entry
// among the types above, so they are recognised by their ending alone.
constexpr std::array<std::string_view, 10> bildEndungen{"jpg",  "jpeg", "png", "tiff", "tif",
                                                        "heic", "webp", "gif", "bmp",  "svg"};

// Owns one reference to a cairo surface and gives it back when destroyed; null stands for no
// image. It can be moved but not copied, since two owners would release the same reference twice.
struct Flaeche {
    cairo_surface_t* s = nullptr;
    Flaeche() = default;
    explicit Flaeche(cairo_surface_t* f)
        : s(f) {}
    Flaeche(Flaeche&& o) noexcept
        : s(std::exchange(o.s, nullptr)) {}
    Flaeche& operator=(Flaeche&& o) noexcept {
        // The swap hands the old surface to the other object, whose destructor releases it.
        std::swap(s, o.s);
        return *this;
    }
    Flaeche(const Flaeche&) = delete;
    Flaeche& operator=(const Flaeche&) = delete;
    ~Flaeche() {
        if (s) cairo_surface_destroy(s);
    }
};

std::string endung(const fs::path& file) {
    std::string e = file.extension().string();
    // The extension comes with its dot, so "a.PNG" gives "PNG"; a name without an extension gives
    // an empty string.
    if (!e.empty()) e.erase(0, 1);
    return e;
}

std::optional<std::string> mimeTyp(const fs::path& file) {
    char kopf[4096];
    std::ifstream in(file, std::ios::binary);
    in.read(kopf, sizeof kopf);
    // When nothing can be read, as with a folder, the count is 0 and the guess rests on the name
    // alone.
    const auto n = static_cast<gsize>(std::max<std::streamsize>(in.gcount(), 0));
    gboolean unsicher = FALSE;
    gchar* typ =
        g_content_type_guess(file.filename().c_str(), reinterpret_cast<const guchar*>(kopf), n, &unsicher);
    if (!typ) return std::nullopt;
    std::optional<std::string> mime;
    // Both strings are allocated by GLib for the caller, hence the two g_free calls. Where there
    // is no MIME form, the content type itself is used.
    if (gchar* m = g_content_type_get_mime_type(typ)) {
        mime = m;
        g_free(m);
    } else {
        mime = typ;
    }
    g_free(typ);
    // The type of anything: no guess at all.
    if (unsicher && mime == "application/octet-stream") return std::nullopt;
    return mime;
}

// The image as a premultiplied cairo surface, shrunk to fit `seite`.
Flaeche verkleinert(const platform::RGBAImage& bild, int seite) {
    Flaeche ergebnis;
    // The product is widened to size_t before multiplying, so large sides do not overflow 32 bits.
    // The loop below relies on four bytes being there for each pixel.
    if (bild.width == 0 || bild.height == 0 || bild.pixels.size() != size_t{bild.width} * bild.height * 4)
        return ergebnis;
    const double w = bild.width, h = bild.height;
    // Shrinks but never enlarges: 256 by 128 with a side of 64 gives 64 by 32. A strip of 1000 by
    // 1 would get a height of 0 and yields no surface.
    const double k = std::min(seite / std::max(w, h), 1.0);
    const int nw = static_cast<int>(w * k), nh = static_cast<int>(h * k);
    if (nw <= 0 || nh <= 0) return ergebnis;
    Flaeche quelle{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(bild.width),
                                              static_cast<int>(bild.height))};
    if (cairo_surface_status(quelle.s) != CAIRO_STATUS_SUCCESS) return ergebnis;
    cairo_surface_flush(quelle.s);
    unsigned char* ziel = cairo_image_surface_get_data(quelle.s);
    const int zeilenLaenge = cairo_image_surface_get_stride(quelle.s);
    for (uint32_t y = 0; y < bild.height; ++y) {
        auto* zeile = reinterpret_cast<uint32_t*>(ziel + size_t(y) * zeilenLaenge);
        const uint8_t* p = bild.pixels.data() + size_t(y) * bild.width * 4;
        for (uint32_t x = 0; x < bild.width; ++x, p += 4) {
            const uint32_t a = p[3];
            // Cairo expects colours multiplied by their alpha; adding 127 rounds to the nearest
            // value. 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
            const auto vor = [a](uint32_t c) { return (c * a + 127) / 255; };
            // ARGB32 is a 32-bit word in native byte order, so the channels are placed by shifting
            // and not byte by byte.
            zeile[x] = (a << 24) | (vor(p[0]) << 16) | (vor(p[1]) << 8) | vor(p[2]);
        }
    }
    // Cairo has to be told that the pixels were written past it, or it may draw from stale data.
    cairo_surface_mark_dirty(quelle.s);
    ergebnis.s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nw, nh);
    if (cairo_surface_status(ergebnis.s) != CAIRO_STATUS_SUCCESS) return Flaeche{};
    cairo_t* cr = cairo_create(ergebnis.s);
    // Scaled by the truncated sides and not by k, so the picture fills the small surface exactly.
    cairo_scale(cr, nw / w, nh / h);
    cairo_set_source_surface(cr, quelle.s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Without padding, the filter would mix transparent surroundings into the edge pixels and
    // lower their alpha.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    const bool gut = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    if (!gut) return Flaeche{};
    // Finishes pending drawing, because the caller reads the pixels directly.
    cairo_surface_flush(ergebnis.s);
    return ergebnis;
}

} // namespace asset_analyzer

AssetMetadata AssetAnalyzer::Result::metadata() const {
    AssetMetadata m;
    m.fileSize = fileSize;
    m.width = width;
    m.height = height;
    m.colorSpace = colorSpace;
    m.format = format;
    m.dominantColors = dominantColors;
    m.analyzedAt = analyzedAt;
    return m;
}

AssetAnalyzer& AssetAnalyzer::shared() {
    static AssetAnalyzer analyzer;
    return analyzer;
}

std::string AssetAnalyzer::detectFormat(const std::filesystem::path& file) {
    if (auto mime = asset_analyzer::mimeTyp(file)) return *mime;
    // With no usable guess, the ending in upper case serves as the format, which is empty for a
    // name without one.
    std::string e = asset_analyzer::endung(file);
    std::transform(e.begin(), e.end(), e.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return e;
}

bool AssetAnalyzer::isImageFile(const std::filesystem::path& file) {
    if (const auto mime = asset_analyzer::mimeTyp(file);
        mime && std::find(asset_analyzer::bildTypen.begin(), asset_analyzer::bildTypen.end(), *mime) !=
                    asset_analyzer::bildTypen.end())
        return true;
    // Reached when the type is unknown or not in the list, so a matching ending is enough even
    // where the content says otherwise.
    const std::string e = asciiKlein(asset_analyzer::endung(file));
    return std::find(asset_analyzer::bildEndungen.begin(), asset_analyzer::bildEndungen.end(), e) !=
           asset_analyzer::bildEndungen.end();
}

std::optional<std::vector<std::string>> AssetAnalyzer::extractDominantColors(const platform::RGBAImage& image,
                                                                             int count) {
    const asset_analyzer::Flaeche klein = asset_analyzer::verkleinert(image, 64);
    if (!klein.s) return std::nullopt;
    const int w = cairo_image_surface_get_width(klein.s), h = cairo_image_surface_get_height(klein.s);
    const int zeilenLaenge = cairo_image_surface_get_stride(klein.s);
    const unsigned char* daten = cairo_image_surface_get_data(klein.s);
    std::map<std::string, int> zaehler;
    // Takes every fourth pixel in both directions, at most 16 by 16 samples from the 64-pixel
    // copy.
    for (int y = 0; y < h; y += 4) {
        const auto* zeile = reinterpret_cast<const uint32_t*>(daten + size_t(y) * zeilenLaenge);
        for (int x = 0; x < w; x += 4) {
            const uint32_t p = zeile[x];
            // Pixels less than about half opaque do not count. A fully transparent picture
            // therefore gives an empty list, not a missing one.
            if ((p >> 24) < 128) continue;
            char text[8];
            // The mask drops the two lowest bits of each channel, so near shades are counted
            // together: FF becomes FC and 81 becomes 80. The text needs seven characters and the
            // terminator, exactly the eight of the buffer.
            std::snprintf(text, sizeof text, "#%02X%02X%02X", (p >> 16) & 0xFC, (p >> 8) & 0xFC, p & 0xFC);
            ++zaehler[text];
        }
    }
    std::vector<std::pair<std::string, int>> paare(zaehler.begin(), zaehler.end());
    // The map delivers the colours in text order and the stable sort keeps that order for equal
    // counts, so the same picture always gives the same list.
    std::stable_sort(paare.begin(), paare.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> farben;
    for (const auto& [text, n] : paare) {
        if (static_cast<int>(farben.size()) >= count) break;
        farben.push_back(text);
    }
    return farben;
}

std::optional<AssetAnalyzer::Result> AssetAnalyzer::analyze(const std::filesystem::path& file) {
    std::unique_lock lock(mutex_);
    // The size the file system keeps for the entry, folders included. A symbolic link counts as what it
    // points to, not as the length of its target's name; a pipe or device is refused, since reading
    // it for the format could wait forever.
    struct stat eintrag {};
    if (::stat(file.c_str(), &eintrag) != 0) return std::nullopt;
    if (!S_ISREG(eintrag.st_mode) && !S_ISDIR(eintrag.st_mode)) return std::nullopt;
    const auto fileSize = static_cast<int64_t>(eintrag.st_size);
    std::string format = detectFormat(file);
    std::optional<int64_t> width, height;
    std::optional<std::string> colorSpace;
    std::optional<std::vector<std::string>> dominantColors;
    if (isImageFile(file)) {
        const std::optional<platform::ImageFacts> facts = platform::ImageMetadata::imageFacts(file);
        const int orientierung = facts && facts->orientation ? *facts->orientation : 1;
        // Sides below one pixel are no size.
        const auto seite = [](const std::optional<int64_t>& v) { return v && *v >= 1 ? v : std::nullopt; };
        if (facts) {
            // Orientations 5 to 8 include a quarter turn, so the sides are swapped: 4000 by 3000
            // with orientation 6 is reported as 3000 by 4000.
            const bool quer = orientierung >= 5;
            width = seite(quer ? facts->height : facts->width);
            height = seite(quer ? facts->width : facts->height);
            colorSpace = facts->colorModel;
        }
        // The picture is read outside the queue: while it decodes, the analyser serves other calls.
        lock.unlock();
        // The image drawer's reading: every picture kind it decodes (a JPEG already reduced), turned
        // upright and at most 256 pixels on its longer side; no time limit.
        const std::optional<platform::RGBAImage> vorschau = PlatformImageThumbnailer().draw(
            ThumbnailFileKind::image, file, ThumbnailSize{256, 256}, 1.0, ThumbnailDrawing::Deadline::max());
        // A picture that cannot be drawn just leaves the colours absent; size, sides and format
        // are still returned. This runs without the lock and touches only local values.
        if (vorschau) dominantColors = extractDominantColors(*vorschau, 5);
        lock.lock();
    }
    // The time of analysis is taken here, after the decoding, not at the start of the call.
    return Result(fileSize, width, height, std::move(colorSpace), std::move(format),
                  std::move(dominantColors), assetNow());
}

} // namespace kelvo::assets
