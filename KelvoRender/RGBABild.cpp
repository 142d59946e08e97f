/*
 * Encodes a picture as PNG in memory: libpng hands its output piece by piece to a callback that
 * appends it to the returned vector, and its errors come back through setjmp as exceptions.
 */
#include "KelvoRender/RGBABild.hpp"

#include "KelvoRender/RenderFehler.hpp"

#include <png.h>

#include <csetjmp>

namespace kelvo::render {

namespace {

void anhaengen(png_structp png, png_bytep daten, png_size_t laenge) {
    auto* ziel = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    ziel->insert(ziel->end(), daten, daten + laenge);
}

// Must be given: for a null flush function libpng falls back to fflush on the io pointer, which
// here is a vector.
void nichts(png_structp) {}

} // namespace

std::vector<std::uint8_t> pngBytes(const RGBABild& bild) {
    // A 2 × 3 picture needs exactly 24 bytes; the row pointers below rely on it.
    if (bild.breite <= 0 || bild.hoehe <= 0 ||
        bild.rgba.size() != 4u * static_cast<std::size_t>(bild.breite) * static_cast<std::size_t>(bild.hoehe))
        throw RenderFehler(RenderFehler::Kind::kodierung, "Bild ohne passende Pixel");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) throw RenderFehler(RenderFehler::Kind::kodierung, "libpng ohne Speicher");
    png_infop info = png_create_info_struct(png);
    std::vector<std::uint8_t> ausgabe;
    std::vector<png_bytep> zeilen(static_cast<std::size_t>(bild.hoehe));
    // libpng errors from here on jump back to this line; the vectors stand before it because a
    // jump runs no destructors.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        throw RenderFehler(RenderFehler::Kind::kodierung, "PNG-Kodierung fehlgeschlagen");
    }
    png_set_write_fn(png, &ausgabe, anhaengen, nichts);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bild.breite), static_cast<png_uint_32>(bild.hoehe), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    for (std::size_t y = 0; y < zeilen.size(); ++y)
        zeilen[y] = const_cast<png_bytep>(bild.rgba.data() + y * 4u * static_cast<std::size_t>(bild.breite));
    png_set_rows(png, info, zeilen.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return ausgabe;
}

} // namespace kelvo::render
