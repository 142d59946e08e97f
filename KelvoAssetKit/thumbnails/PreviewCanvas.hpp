// The bitmap one preview is drawn into: a cairo image surface of the pixel size, y downward, with Pango
// for lines of text. Each call of a preview renderer makes its own, so renderers may run on any thread.
#pragma once

#include "KelvoAssetKit/thumbnails/PreviewSize.hpp"
#include "KelvoUI/colour/KelvoColor.hpp"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string_view>

namespace kelvo::assets {

// Pixel rectangle, y downward.
struct PreviewRect {
    double x = 0, y = 0, width = 0, height = 0;
};

class PreviewCanvas {
public:
    using Farbe = ui::DesignTokens::KelvoColor;

    // Sides beyond this are refused, so an absurd size never takes gigabytes.
    static constexpr int groessteSeite = 16384;

    // Each side is points × scale, truncated; none when a side is below 1, above the limit or not finite,
    // or the surface cannot be made. The canvas starts transparent.
    static std::unique_ptr<PreviewCanvas> erstelle(PreviewSize size, double scale);
    static std::unique_ptr<PreviewCanvas> erstellePixel(int breite, int hoehe);
    ~PreviewCanvas();
    PreviewCanvas(const PreviewCanvas&) = delete;
    PreviewCanvas& operator=(const PreviewCanvas&) = delete;

    cairo_t* cairo() const { return cr_; }
    int breite() const { return breite_; }
    int hoehe() const { return hoehe_; }
    // A rectangle given from the bottom-left corner with y upward, as y-down pixels.
    PreviewRect vonUnten(double x, double y, double w, double h) const { return {x, hoehe_ - y - h, w, h}; }

    void setzeFarbe(const Farbe& farbe);
    void fuelle(const Farbe& farbe);
    void fuelle(const PreviewRect& r, const Farbe& farbe);

    // keine: a line too wide wraps at words and what falls below the rectangle is cut off.
    enum class Kuerzung { ende, mitte, keine };
    struct Schrift {
        double groesse = 12; // pixels
        int gewicht = PANGO_WEIGHT_NORMAL;
        Farbe farbe;
        bool zentriert = false;
        Kuerzung kuerzung = Kuerzung::ende;
        // Lines wrap at words to the rectangle's width; the last line that fits is shortened.
        bool umbrechen = false;
        // Outlined letters: stroke width in pixels (0 = none), the stroke in this colour.
        double kontur = 0;
        Farbe konturFarbe{0, 0, 0, 1};
    };
    // The natural size of the text on one line.
    struct Masse {
        double breite = 0;
        double hoehe = 0;
    };
    Masse textMasse(std::string_view text, const Schrift& schrift);
    // From the top of the rectangle, one line shortened with an ellipsis when it is too wide (or wrapped
    // lines), clipped to the rectangle.
    void text(std::string_view text, const Schrift& schrift, const PreviewRect& r);
    // Stretched into the rectangle, rows top to bottom.
    void bild(const platform::RGBAImage& bild, const PreviewRect& r);

    // The pixels as unpremultiplied RGBA.
    platform::RGBAImage rgba();

private:
    PreviewCanvas() = default;
    PangoLayout* layout(std::string_view text, const Schrift& schrift, double breite, double hoehe = 0);

    cairo_surface_t* flaeche_ = nullptr;
    cairo_t* cr_ = nullptr;
    PangoContext* text_ = nullptr;
    int breite_ = 0;
    int hoehe_ = 0;
};

} // namespace kelvo::assets
