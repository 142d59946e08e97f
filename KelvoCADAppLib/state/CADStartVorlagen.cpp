/*
 * Builds the start screen's templates and draws their preview pictures, both from the same starter
 * documents. alle forms each id from a prefix and the text of the choice; wahl takes it apart
 * again, which is how vorschau finds the starter to draw. A starter with bodies and no walls is
 * shown from above, one with walls or rooms as a plan picture, and whatever yields neither as a
 * cube glyph.
 */
#include "KelvoCADAppLib/state/CADStartVorlagen.hpp"

#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoCAD/plan/CADGrundrissBild.hpp"
#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCAD/templates/CADVorlagenBau.hpp"
#include "KelvoCADAppLib/state/CADSicherungsPlan.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::app::CADStartVorlagen {

namespace {

cad::CADVorlagenBau::Ausstattung ausstattung() {
    return cad::CADVorlagenBau::Ausstattung(true, false, true, false);
}

// Used for saving and for the preview alike, so the picture shows what the file will contain. No
// measure is given, which leaves all six to the builder.
cad::CADDocument starterDokument(cad::CADVorlagenBau::Art art) {
    return cad::CADVorlagenBau::erzeuge(art,
                                        cad::CADVorlagenBau::Masse(std::nullopt, std::nullopt, std::nullopt,
                                                                   std::nullopt, std::nullopt, std::nullopt),
                                        ausstattung());
}

// A large cube glyph on white.
QImage symbolBild(QSizeF groesse) {
    QImage bild(groesse.toSize(), QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& theme = ui::DesignTokens::Themes::light();
    const double seite = ui::DesignTokens::Layout::punkte(ui::DesignTokens::Layout::GlyphSize::toolbar) * 4;
    // Centres the glyph: a side of 80 in a picture of 480 × 288 would start at 200, 104.
    p.translate((groesse.width() - seite) / 2, (groesse.height() - seite) / 2);
    ui::KelvoGlyphView::zeichne(p, ui::KelvoGlyph::cube, false, seite,
                                ui::qColor(ui::DesignTokens::Color::textPrimary(theme)), theme);
    return bild;
}

} // namespace

// The reverse of the id built in alle. Both sides use idPraefix, and the rest must stay exactly
// the choice's text, or the preview no longer finds its template.
std::optional<cad::CADEinsteigWahl> wahl(const std::string& vorlagenId) {
    if (!vorlagenId.starts_with(idPraefix)) return std::nullopt;
    return cad::ausText<cad::CADEinsteigWahl>(std::string_view(vorlagenId).substr(idPraefix.size()));
}

std::vector<ui::Template> alle() {
    // The texts live in the CAD bundle.
    cad::CADResources::bundle();
    std::vector<ui::Template> liste;
    for (const auto w : cad::alleFaelle<cad::CADEinsteigWahl>()) {
        const auto art = cad::CADEinsteig::art(w);
        // A choice without a starter kind has nothing to write and gets no template.
        if (!art) continue;
        // The save action runs long after this loop step, so it captures a copy of the kind by
        // value.
        const auto a = *art;
        liste.emplace_back(
            std::string(idPraefix) + std::string(cad::text(w)), ui::AppIdentity::cad().id,
            ui::TemplateCategory::print, ui::L10n::string(cad::CADEinsteig::titelSchluessel(w)),
            ui::L10n::string("cad.vorlage.beschreibung." + std::string(cad::text(*art))), "qvcad",
            ui::TemplateBackgroundStyle::gradient,
            [a](const std::filesystem::path& url) {
                // The document is built when the template is saved, not when the list is made, so
                // every file gets one of its own.
                cad::CADDocumentStore::save(starterDokument(a), url, nullptr, cad::CADVersion::current, {},
                                            &CADSicherungsPlan::renderer());
            },
            std::vector<std::string>{}, nullptr, std::vector<ui::TemplateDropZone>{});
    }
    return liste;
}

std::optional<Draufsicht> draufsicht(const std::vector<cad::CADKoerper>& koerper, QSizeF groesse) {
    struct Teil {
        std::array<QPointF, 4> ecken;
        double z;
    };
    std::vector<Teil> teile;
    for (const auto& k : koerper) {
        double hx = 0;
        double hy = 0;
        if (k.art == cad::CADKoerper::Art::quader) {
            hx = k.breite.value_or(0) / 2;
            hy = k.tiefe.value_or(0) / 2;
        } else if (k.art == cad::CADKoerper::Art::zylinder) {
            // A cylinder is shown as the square around its circle: a diameter of 600 gives 300 to
            // each side.
            hx = hy = k.durchmesser.value_or(0) / 2;
        } else {
            continue;
        }
        // Missing measures count as 0 and drop the body. Put as a negated test, the condition also
        // drops NaN, which would spoil the bounds below.
        if (!(hx > 0 && hy > 0)) continue;
        const double t = k.drehungGrad * std::numbers::pi / 180;
        const double c = std::cos(t);
        const double s = std::sin(t);
        // Turns a corner offset about the body's position, then shifts it there: at 90 degrees the
        // offset (500, 300) becomes (-300, 500).
        const auto ecke = [&](double dx, double dy) {
            return QPointF(k.position.x + c * dx - s * dy, k.position.y + s * dx + c * dy);
        };
        teile.push_back({{ecke(-hx, -hy), ecke(hx, -hy), ecke(hx, hy), ecke(-hx, hy)}, k.position.z});
    }
    if (teile.empty()) return std::nullopt;
    double l = teile[0].ecken[0].x(), r = l, b = teile[0].ecken[0].y(), o = b;
    for (const auto& t : teile)
        for (const auto& e : t.ecken) {
            l = std::min(l, e.x());
            r = std::max(r, e.x());
            b = std::min(b, e.y());
            o = std::max(o, e.y());
        }
    // An extent below 1 counts as 1, which keeps the divisions below from blowing up.
    const auto g = [](double d) { return d < 1 ? 1.0 : d; };
    const double w = groesse.width();
    const double h = groesse.height();
    // The tighter direction sets one scale for both. For 4000 × 2000 in 480 × 288 that is the
    // smaller of 408 / 4000 = 0.102 and 216 / 2000 = 0.108; the drawing becomes 408 × 204, with
    // margins of 36 and 42.
    const double s = std::min((w - 72) / g(r - l), (h - 72) / g(o - b));
    const double ox = (w - (r - l) * s) / 2;
    const double oy = (h - (o - b) * s) / 2;
    // Higher bodies come last and are painted over lower ones; the stable sort keeps the given
    // order at equal height.
    std::stable_sort(teile.begin(), teile.end(), [](const Teil& x, const Teil& y) { return x.z < y.z; });
    Draufsicht d;
    d.massstab = s;
    for (const auto& t : teile) {
        std::array<QPointF, 4> bildEcken;
        for (std::size_t i = 0; i < 4; ++i)
            bildEcken[i] = QPointF((t.ecken[i].x() - l) * s + ox, (t.ecken[i].y() - b) * s + oy);
        d.teile.push_back(bildEcken);
    }
    return d;
}

std::optional<QImage> koerperDraufsicht(const std::vector<cad::CADKoerper>& koerper, QSizeF groesse) {
    const auto d = draufsicht(koerper, groesse);
    if (!d) return std::nullopt;
    QImage bild(groesse.toSize(), QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // The picture's y grows upwards.
    p.translate(0, groesse.height());
    // Together with the shift above this turns y over: a corner at 42 lands at 246 from the top of
    // a picture 288 high.
    p.scale(1, -1);
    // Mostly transparent, so that lower footprints show through the ones above.
    const QColor fuellung = QColor::fromRgbF(0.1f, 0.7f, 0.7f, 0.18f);
    const QColor kontur = QColor::fromRgbF(0.25f, 0.25f, 0.25f, 0.9f);
    for (const auto& t : d->teile) {
        QPainterPath pfad;
        pfad.moveTo(t[0]);
        for (std::size_t i = 1; i < 4; ++i)
            pfad.lineTo(t[i]);
        pfad.closeSubpath();
        p.fillPath(pfad, fuellung);
        p.strokePath(pfad, QPen(kontur, 1.5));
    }
    return bild;
}

std::optional<QImage> vorschau(const ui::Template& vorlage) {
    const auto w = wahl(vorlage.id);
    if (!w) return std::nullopt;
    const auto art = cad::CADEinsteig::art(*w);
    if (!art) return std::nullopt;
    const QSizeF groesse(vorschauBreite, vorschauHoehe);
    cad::CADDocument dok = cad::CADDocument::neu("Unbenannt");
    // A starter that cannot be built means no preview, not an exception in the start screen.
    try {
        dok = starterDokument(*art);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    using Art = cad::CADAuswahl::Art;
    const bool hatWaende = cad::CADElementArten::anzahl(dok, Art::wand) != 0;
    if (!hatWaende && !dok.koerper.empty()) {
        const auto koerper = dok.koerper.flach();
        // Without a single box or cylinder there is no top view, and the plan picture below gets
        // its turn.
        if (auto bild = koerperDraufsicht(koerper, groesse)) return bild;
    }
    const auto png = cad::CADGrundrissBild::png(dok, {}, vorschauBreite, vorschauHoehe);
    QImage bild;
    if (!png ||
        !bild.loadFromData(reinterpret_cast<const uchar*>(png->data()), static_cast<int>(png->size()), "PNG"))
        return symbolBild(groesse);
    // A plan picture that loaded is used only when walls or rooms give it something to show.
    if (hatWaende || cad::CADElementArten::anzahl(dok, Art::raum) != 0) return bild;
    return symbolBild(groesse);
}

} // namespace kelvo::app::CADStartVorlagen
