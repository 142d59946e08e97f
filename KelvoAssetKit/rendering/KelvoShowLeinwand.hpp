// The square canvas of one render: a cairo image surface, y downward, with Pango for text. Holds the
// paint rules that need a canvas. Used only inside the renderer; not thread-shared.
#pragma once

#include "KelvoAssetKit/rendering/KelvoShowMalregeln.hpp"
#include "KelvoAssetKit/rendering/KelvoShowPath.hpp"
#include "KelvoPlatform/ImageReader.hpp"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::assets {

class KelvoShowLeinwand {
public:
    using Farbe = KelvoShowMalregeln::Farbe;

    // None when the surface cannot be made.
    static std::unique_ptr<KelvoShowLeinwand> erstelle(int pixel);
    ~KelvoShowLeinwand();
    KelvoShowLeinwand(const KelvoShowLeinwand&) = delete;
    KelvoShowLeinwand& operator=(const KelvoShowLeinwand&) = delete;

    cairo_t* cairo() const { return cr_; }
    cairo_surface_t* flaeche() const { return flaeche_; }
    int pixel() const { return pixel_; }

    // The transform every element is drawn under; kept for a fresh context after an error.
    void setzeBasis(double tx, double ty, double s);
    // A cairo context stays unusable after an error (an impossible transform, say); one element's fault
    // must not blank the rest, so a fresh context on the same surface continues.
    void erholeNachFehler();

    void fuelle(const KelvoShowPath& pfad, const Farbe& farbe);
    // Butt caps and mitred joins unless `rund`.
    void konturiere(const KelvoShowPath& pfad, const Farbe& farbe, double breite,
                    const std::vector<double>& muster, bool rund = false);
    struct Stopp {
        double ort = 0;
        Farbe farbe;
    };
    // Clipped to the path, from `von` to `bis`, end colours continued beyond.
    void verlauf(const KelvoShowPath& pfad, const std::vector<Stopp>& stopps, KelvoShowPunkt von,
                 KelvoShowPunkt bis);

    // Ink bounds of one line with its baseline at y = 0, y downward.
    std::optional<KelvoShowRechteck> tinte(std::string_view text, double groesse, bool fett);
    // One line, its ink centred in the frame.
    void textZentriert(std::string_view text, double groesse, bool fett, const Farbe& farbe,
                       const KelvoShowRechteck& rahmen);
    // One line on the baseline through p, its ink starting at p.x or centred on it.
    void textAufGrundlinie(std::string_view text, double groesse, bool fett, const Farbe& farbe,
                           KelvoShowPunkt p, bool mitte);
    // Stretched to the rectangle, rows top to bottom.
    void bild(const platform::RGBAImage& bild, const KelvoShowRechteck& r);

    // The pixels as unpremultiplied RGBA.
    platform::RGBAImage rgba();
    // None when cairo cannot encode.
    std::optional<std::string> png();

private:
    KelvoShowLeinwand() = default;
    void setzePfad(const KelvoShowPath& pfad);
    struct Zeile;
    std::unique_ptr<Zeile> zeile(std::string_view text, double groesse, bool fett);

    cairo_surface_t* flaeche_ = nullptr;
    cairo_t* cr_ = nullptr;
    PangoContext* text_ = nullptr;
    cairo_matrix_t basis_{1, 0, 0, 1, 0, 0};
    int pixel_ = 0;
};

// The paint rules with an element's properties.
namespace KelvoShowMalregeln {

// Fill ("fill" colour or linear gradient, or the override colour text when given), then stroke.
void fuelleUndKonturiere(KelvoShowLeinwand& l, const KelvoShowPath& pfad, const KelvoShowElement& e,
                         const std::optional<std::string>& fuellOverride = std::nullopt);
// An open line with round caps in the "stroke" colour; nothing without one.
void konturiereLinie(KelvoShowLeinwand& l, const KelvoShowPath& pfad, const KelvoShowElement& e);
// A label centred in the frame, sized and weighted from the element.
void zeichneText(KelvoShowLeinwand& l, const std::string& text, const KelvoShowRechteck& rahmen,
                 const KelvoShowElement& e, const Farbe& farbe);
// The grey dashed box with the name.
void zeichnePlatzhalter(KelvoShowLeinwand& l, const std::string& name, const KelvoShowRechteck& r);

Farbe grau(double weiss);

} // namespace KelvoShowMalregeln

} // namespace kelvo::assets
