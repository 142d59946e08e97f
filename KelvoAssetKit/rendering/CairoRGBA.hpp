// Between the platform's unpremultiplied RGBA images and cairo's premultiplied ARGB32 pixels, for the
// canvases that draw element trees and file previews.
#pragma once

#include "KelvoPlatform/ImageReader.hpp"

#include <cairo.h>

namespace kelvo::assets::CairoRGBA {

// The image stretched into the rectangle (x, y, breite, hoehe) of the context's user space, rows top
// to bottom, clipped to it and its edge pixels padded outwards. Nothing for an empty image or one
// whose pixel count does not match its size; the caller checks the rectangle.
void zeichne(cairo_t* cr, const platform::RGBAImage& bild, double x, double y, double breite, double hoehe);

// The first breite × hoehe pixels of an image surface as unpremultiplied RGBA.
platform::RGBAImage lies(cairo_surface_t* flaeche, int breite, int hoehe);

} // namespace kelvo::assets::CairoRGBA
