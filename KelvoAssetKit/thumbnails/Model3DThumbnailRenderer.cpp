/*
 * Draws a generic cube in the paper palette with the file name as its label, without opening the
 * file. The path is cut down to its last component, and that string is all the drawing needs.
 * Painting order makes the depth: back square first, front square over it, then the two
 * half-transparent faces that join them.
 */
#include "KelvoAssetKit/thumbnails/Model3DThumbnailRenderer.hpp"

#include "KelvoAssetKit/thumbnails/PreviewCanvas.hpp"

#include "KelvoUI/design/KelvoPaperAppearance.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace kelvo::assets::Model3DThumbnailRenderer {

namespace model3d_thumbnail {

using Punkt = std::pair<double, double>;

// Leaves the closed outline as the context's current path, replacing any older one; the caller
// sets the colour and fills.
void polygon(cairo_t* cr, std::initializer_list<Punkt> ecken) {
    cairo_new_path(cr);
    for (const auto& [x, y] : ecken)
        cairo_line_to(cr, x, y);
    cairo_close_path(cr);
}

} // namespace model3d_thumbnail

std::optional<platform::RGBAImage> render(PreviewSize size, double scale, const std::string& fileName) {
    auto c = PreviewCanvas::erstelle(size, scale);
    if (!c) return std::nullopt;
    const ui::PlattformFarben& farben = ui::KelvoPaperAppearance::farben();
    c->fuelle(farben.textHintergrund);
    const double w = c->breite(), h = c->hoehe();
    // On a canvas of 100 by 100, m is 45: the front square starts at 27.5, 27.5 and the back one
    // at 38.75, 16.25, so its right edge at 83.75 still fits.
    const double m = 0.45 * std::min(w, h);
    // Y down: the back square lies m/4 to the right and m/4 higher up.
    const double fl = w / 2 - m / 2, fo = h / 2 - m / 2; // front square: left, top
    const double bl = fl + m / 4, bo = fo - m / 4;
    c->fuelle(PreviewRect{bl, bo, m, m}, farben.tertiaerText);
    c->fuelle(PreviewRect{fl, fo, m, m}, farben.sekundaerText);
    cairo_t* cr = c->cairo();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    PreviewCanvas::Farbe oben = farben.primaerText;
    oben.alpha = 0.5;
    model3d_thumbnail::polygon(cr, {{fl, fo}, {bl, bo}, {bl + m, bo}, {fl + m, fo}});
    c->setzeFarbe(oben);
    cairo_fill(cr);
    PreviewCanvas::Farbe seite = farben.primaerText;
    seite.alpha = 0.3;
    model3d_thumbnail::polygon(cr, {{fl + m, fo + m}, {bl + m, bo + m}, {bl + m, bo}, {fl + m, fo}});
    c->setzeFarbe(seite);
    cairo_fill(cr);
    PreviewCanvas::Schrift schrift{8 * scale, PANGO_WEIGHT_MEDIUM, farben.primaerText, true};
    // A name wider than the label wraps at words; the label shows its first line, nothing shortened.
    schrift.umbrechen = true;
    schrift.kuerzung = PreviewCanvas::Kuerzung::keine;
    // textMasse lays the name out without a width, so a name without line breaks gives the height
    // of one line however long it is; text then wraps it and clips the lines below.
    const double labelHoehe = std::min(h / 4, c->textMasse(fileName, schrift).hoehe);
    c->text(fileName, schrift, c->vonUnten(4 * scale, 4 * scale, w - 8 * scale, labelHoehe));
    return c->rgba();
}

std::optional<platform::RGBAImage> thumbnail(const std::filesystem::path& file, PreviewSize size,
                                             double scale) {
    return render(size, scale, file.filename().string());
}

} // namespace kelvo::assets::Model3DThumbnailRenderer
