/*
 * Turns an imported item into a small raster card. The entry point runs the drawing under a fixed
 * appearance, paints white paper with a thin border, and then asks inhaltsBox and zeichnetInhalt
 * whether there is something to fit; if not, a dashed card with the name is drawn instead. Content
 * is painted in three passes, curves first, then rectangles and ellipses, then texts, so later
 * passes cover earlier ones whatever the order of the nodes. Measuring and painting share the same
 * transform helpers and node tests, and a change to one side has to keep the other in step.
 */
#include "KelvoAssetKit/thumbnails/AFAssetsPreviewRenderer.hpp"

#include "KelvoAssetKit/thumbnails/PreviewCanvas.hpp"
#include "KelvoUI/design/KelvoPaperAppearance.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kelvo::assets::AFAssetsPreviewRenderer {

namespace afassets_preview {

// Starts inside out, with the minima at plus and the maxima at minus infinity, so the first point
// added sets all four sides. Until then leer() is true and the width is minus infinity.
struct Box {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();

    void add(double x, double y) {
        // The argument order matters: with the stored value first, a NaN coordinate loses the
        // comparison and leaves the box as it was.
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    void add(const Box& b) {
        // Without this test the infinite corners of an empty box would stretch this one to
        // infinity.
        if (b.leer()) return;
        add(b.minX, b.minY);
        add(b.maxX, b.maxY);
    }
    // A single point or a straight line is not empty: its sides are equal, which gives a width or
    // height of 0.
    bool leer() const { return !(minX <= maxX && minY <= maxY); }
    double breite() const { return maxX - minX; }
    double hoehe() const { return maxY - minY; }
};

struct Punkt {
    double x = 0, y = 0;
};

// The six values are two rows, x first: {2, 0, 10, 0, 2, 5} takes (3, 4) to (16, 13). A list of
// another length counts as no transform.
Punkt abbilden(const std::vector<double>& t, double x, double y) {
    if (t.size() != 6) return {x, y};
    return {t[0] * x + t[1] * y + t[2], t[3] * x + t[4] * y + t[5]};
}

// The node's rectangle through its transform is the box around the four transformed corners (for
// scalings and moves the same as the box of two opposite corners; for turned nodes the one that holds
// them). Two opposite corners alone would span no area for a square turned by 45°, so such an item would
// count as having no content and import as a template shown by a placeholder card.
Box umriss(const AFImportedRect& rect, const std::vector<double>& t) {
    Box box;
    const std::array<std::array<double, 2>, 4> corners{{{rect.x, rect.y},
                                                        {rect.x + rect.width, rect.y},
                                                        {rect.x, rect.y + rect.height},
                                                        {rect.x + rect.width, rect.y + rect.height}}};
    // The corners may arrive in any order, since add takes minima and maxima; mirrored nodes and
    // negative widths still give a proper box.
    for (const auto& [x, y] : corners) {
        const Punkt p = abbilden(t, x, y);
        box.add(p.x, p.y);
    }
    return box;
}

// Looks at the outline alone, whatever the node's kind. pfadDerKurve dereferences the outline
// unchecked and relies on this test having passed.
bool zeichnbareKurve(const AFImportedNode& node) {
    return node.kurve && node.kurve->punkte.size() >= 2;
}

bool zeichnbarerKnoten(const AFImportedNode& node) {
    using K = AFImportedNode::Kind;
    return node.kind == K::rectangle || node.kind == K::ellipse || node.kind == K::text;
}

std::optional<PreviewCanvas::Farbe> gueltig(const std::optional<AFImportedColor>& c) {
    if (!c) return std::nullopt;
    // One channel outside 0 to 1 discards the whole colour instead of being clamped, so red 1.2
    // gives no colour and the caller's grey is used. NaN passes both comparisons, hence the
    // separate finiteness test.
    for (const double v : {c->red, c->green, c->blue, c->alpha})
        if (!std::isfinite(v) || v < 0 || v > 1) return std::nullopt;
    return PreviewCanvas::Farbe{c->red, c->green, c->blue, c->alpha};
}

PreviewCanvas::Farbe grau(double weiss) {
    return {weiss, weiss, weiss, 1};
}

void pfadDerKurve(cairo_t* cr, const AFImportedNode& node) {
    cairo_new_path(cr);
    for (const AFCurvePunkt& p : node.kurve->punkte) {
        // After cairo_new_path there is no current point, so the first cairo_line_to acts as a
        // move and needs no special case.
        const Punkt q = abbilden(node.transform, p.x, p.y);
        cairo_line_to(cr, q.x, q.y);
    }
    if (node.kurve->geschlossen) cairo_close_path(cr);
}

// The dashed card with the item's name.
void zeichnePlatzhalter(PreviewCanvas& c, const std::string& name, const PreviewRect& r, double scale) {
    const PreviewRect karte{r.x + r.width * 0.08, r.y + r.height * 0.08, r.width * 0.84, r.height * 0.84};
    // The radius is held to half of the shorter side, so the corner arcs cannot overlap on a very
    // small card.
    const double radius = std::min({6 * scale, karte.width / 2, karte.height / 2});
    cairo_t* cr = c.cairo();
    cairo_new_path(cr);
    // The arcs run clockwise from the top right corner; cairo joins each to the end of the one
    // before, which draws the straight sides.
    cairo_arc(cr, karte.x + karte.width - radius, karte.y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, karte.x + karte.width - radius, karte.y + karte.height - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, karte.x + radius, karte.y + karte.height - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, karte.x + radius, karte.y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    c.setzeFarbe(grau(0.96));
    cairo_fill_preserve(cr);
    const ui::PlattformFarben& farben = ui::KelvoPaperAppearance::farben();
    const std::array<double, 2> muster{4 * scale, 3 * scale};
    cairo_set_dash(cr, muster.data(), 2, 0);
    cairo_set_line_width(cr, scale);
    c.setzeFarbe(farben.tertiaerText);
    cairo_stroke(cr);
    // The dash pattern stays in the context after the stroke, so it is cleared for whatever is
    // drawn next.
    cairo_set_dash(cr, nullptr, 0, 0);
    const double f = std::min(karte.height * 0.25, 11 * scale);
    PreviewCanvas::Schrift schrift{f, PANGO_WEIGHT_MEDIUM, farben.sekundaerText, true};
    schrift.kuerzung = PreviewCanvas::Kuerzung::mitte;
    // Leaves a band 1.6 font sizes high in the middle of the card: for a height of 84 at scale 1,
    // f is 11, the inset 33.2 and the band 17.6.
    const double innen = karte.height / 2 - 0.8 * f;
    c.text(name, schrift,
           {karte.x + radius, karte.y + innen, karte.width - 2 * radius, karte.height - 2 * innen});
}

void zeichneInhalt(PreviewCanvas& c, const AFImportedAsset& item, const Box& b) {
    const double pw = c.breite(), ph = c.hoehe();
    const double m = 0.06 * pw;
    // A box without width or height (a straight curve) is fitted by its other side alone.
    double s = std::numeric_limits<double>::infinity();
    // The smaller scale wins so that both sides fit. On a 100 by 100 card the margin is 6, and a
    // box of 200 by 50 gets min(88/200, 88/50) = 0.44.
    if (b.breite() > 0) s = std::min(s, (pw - 2 * m) / b.breite());
    if (b.hoehe() > 0) s = std::min(s, (ph - 2 * m) / b.hoehe());
    // Reached by a box that is a single point, and by a card so flat that the margins, taken from
    // its width, use up its height.
    if (!std::isfinite(s) || !(s > 0)) s = 1;
    // Centres the scaled box. With the numbers above and minX = 10, tx is 6 - 4.4 = 1.6, and the
    // left edge lands at 10 * 0.44 + 1.6 = 6, the margin.
    const double tx = (pw - b.breite() * s) / 2 - b.minX * s;
    const double ty = (ph - b.hoehe() * s) / 2 - b.minY * s;
    const ui::PlattformFarben& farben = ui::KelvoPaperAppearance::farben();
    cairo_t* cr = c.cairo();
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_scale(cr, s, s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (const AFImportedNode& node : item.nodes) {
        if (!zeichnbareKurve(node)) continue;
        pfadDerKurve(cr, node);
        // A curve without a colour stays an outline; one with an unusable colour is filled grey.
        // Rectangles and ellipses below are filled grey in both cases.
        if (node.fillColor) {
            c.setzeFarbe(gueltig(node.fillColor).value_or(grau(0.75)));
            cairo_fill_preserve(cr);
        }
        PreviewCanvas::Farbe linie = farben.primaerText;
        linie.alpha = 0.8;
        c.setzeFarbe(linie);
        cairo_set_line_width(cr, 1.5 / s);
        cairo_stroke(cr);
    }
    PreviewCanvas::Farbe rand = farben.trennlinie;
    rand.alpha = 0.4;
    for (const AFImportedNode& node : item.nodes) {
        using K = AFImportedNode::Kind;
        if (!node.bounds || (node.kind != K::rectangle && node.kind != K::ellipse)) continue;
        const Box r = umriss(*node.bounds, node.transform);
        cairo_new_path(cr);
        if (node.kind == K::rectangle) {
            cairo_rectangle(cr, r.minX, r.minY, r.breite(), r.hoehe());
        } else if (r.breite() > 0 && r.hoehe() > 0) {
            // The ellipse is a unit circle under a stretched matrix. A side of 0 would make that
            // matrix singular and put the context into an error state that stops all later
            // drawing, so a flat ellipse leaves the path empty. The matrix is restored before the
            // stroke to keep the border evenly thick.
            cairo_save(cr);
            cairo_translate(cr, r.minX + r.breite() / 2, r.minY + r.hoehe() / 2);
            cairo_scale(cr, r.breite() / 2, r.hoehe() / 2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
        }
        c.setzeFarbe(gueltig(node.fillColor).value_or(grau(0.9)));
        cairo_fill_preserve(cr);
        c.setzeFarbe(rand);
        cairo_set_line_width(cr, 1 / s);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Texts are laid out in pixels (the same place and size as in item units times s), so Pango never
    // sees the tiny or huge sizes an item's own units can have.
    for (const AFImportedNode& node : item.nodes) {
        if (node.kind != AFImportedNode::Kind::text || !node.text || node.text->empty()) continue;
        const double h = node.bounds ? std::min(node.bounds->height * 0.55, 18.0) : 6.6;
        // Sizes are in item units here, and 4 / s is the size that shows as 4 pixels. With s = 0.5
        // and a height of 10, h is 5.5 but f becomes 8, drawn at 4 pixels.
        const double f = std::max(4 / s, h);
        PreviewCanvas::Schrift schrift{f * s, PANGO_WEIGHT_MEDIUM, gueltig(node.fillColor).value_or(grau(0))};
        schrift.umbrechen = true;
        Box r;
        if (node.bounds) {
            r = umriss(*node.bounds, node.transform);
        } else {
            // A text without bounds starts at its transformed origin and gets a box from its
            // measured width, converted from pixels to item units. It has no share in the box the
            // card is fitted by.
            const Punkt o = abbilden(node.transform, 0, 0);
            r.add(o.x, o.y);
            r.add(o.x + c.textMasse(*node.text, schrift).breite / s, o.y + f * 1.4);
        }
        const double einzug = r.breite() * 0.04;
        c.text(*node.text, schrift,
               {tx + (r.minX + einzug) * s, ty + r.minY * s, (r.breite() - 2 * einzug) * s, r.hoehe() * s});
    }
}

std::optional<platform::RGBAImage> thumbnailAufPapier(const AFImportedAsset& item, PreviewSize size,
                                                      double scale) {
    // Written as a negation so that NaN is refused as well.
    if (!(size.width > 0) || !(size.height > 0)) return std::nullopt;
    auto c = PreviewCanvas::erstelle(size, scale);
    if (!c) return std::nullopt;
    const double pw = c->breite(), ph = c->hoehe();
    c->fuelle(grau(1));
    // Half a pixel inward, a line one pixel wide covers whole pixels instead of being smeared over
    // two rows.
    cairo_rectangle(c->cairo(), 0.5, 0.5, pw - 1, ph - 1);
    c->setzeFarbe(ui::KelvoPaperAppearance::farben().trennlinie);
    cairo_set_line_width(c->cairo(), 1);
    cairo_stroke(c->cairo());
    const std::optional<AFImportedRect> box = inhaltsBox(item);
    // Both tests are needed: an item that is not plain can have a box and still get the
    // placeholder, and an outline with infinite coordinates counts as content but gives no box.
    if (!zeichnetInhalt(item) || !box) {
        zeichnePlatzhalter(*c, item.name, {0, 0, pw, ph}, scale);
    } else {
        Box b;
        b.add(box->x, box->y);
        b.add(box->x + box->width, box->y + box->height);
        zeichneInhalt(*c, item, b);
    }
    return c->rgba();
}

} // namespace afassets_preview

bool zeichnetInhalt(const AFImportedAsset& item) {
    using namespace afassets_preview;
    if (std::any_of(item.nodes.begin(), item.nodes.end(), zeichnbareKurve)) return true;
    if (item.kind != AFImportedAsset::Kind::plain) return false;
    Box box;
    for (const auto& node : item.nodes)
        if (node.bounds && zeichnbarerKnoten(node)) box.add(umriss(*node.bounds, node.transform));
    // An empty box has a width of minus infinity and so fails here too.
    return box.breite() > 0 && box.hoehe() > 0;
}

std::optional<AFImportedRect> inhaltsBox(const AFImportedAsset& item) {
    using namespace afassets_preview;
    Box box;
    for (const auto& node : item.nodes)
        if (node.bounds && zeichnbarerKnoten(node)) box.add(umriss(*node.bounds, node.transform));
    for (const auto& node : item.nodes) {
        if (!zeichnbareKurve(node)) continue;
        for (const AFCurvePunkt& p : node.kurve->punkte) {
            const Punkt q = abbilden(node.transform, p.x, p.y);
            box.add(q.x, q.y);
        }
    }
    // Catches infinite coordinates and also finite ones whose distance overflows: from -1e308 to
    // 1e308 the width is already infinite.
    if (box.leer() || !std::isfinite(box.breite()) || !std::isfinite(box.hoehe())) return std::nullopt;
    return AFImportedRect{box.minX, box.minY, box.breite(), box.hoehe()};
}

std::optional<platform::RGBAImage> thumbnail(const AFImportedAsset& item, PreviewSize size, double scale) {
    // The drawing functions ask farben() as they go, so the whole drawing has to run inside
    // resolve and not just the choice of colours.
    return ui::KelvoPaperAppearance::resolve(
        [&] { return afassets_preview::thumbnailAufPapier(item, size, scale); });
}

} // namespace kelvo::assets::AFAssetsPreviewRenderer
