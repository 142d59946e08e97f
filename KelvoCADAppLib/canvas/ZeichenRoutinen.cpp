/*
 * Paints the plan canvas: underlay images, grid, origin mark and the document's elements, then the
 * overlays for whatever is under way. dokumentEbene sets the view rectangle and walks the fixed
 * drawing order; for each kind, arten asks blick for a record's look and passes record and look to
 * a batch that draws them. fuer narrows the records to those the spatial index finds in the view,
 * and imBild refines that per record. Labels go through zeichneText, which gathers glyphs, so they
 * must be flushed before other drawing covers the same place. The document comes from a prepared
 * snapshot if there is one, else from the controller.
 */
#include "KelvoCADAppLib/canvas/ZeichenRoutinen.hpp"

#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/geometry/CADGaubenGeometrie.hpp"
#include "KelvoCAD/geometry/CADMassAnzeige.hpp"
#include "KelvoCAD/geometry/CADTreppenGeometrie.hpp"
#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoCAD/model/CADArtenTabelle.hpp"
#include "KelvoCAD/model/CADModellTexte.hpp"
#include "KelvoCAD/model/CADPlanIndex.hpp"
#include "KelvoCAD/plan/CADElementGeometrie.hpp"
#include "KelvoCAD/plan/CADElementZeichnungArt.hpp"
#include "KelvoCAD/plan/CADSymbolZeichnung.hpp"
#include "KelvoCAD/scene/CADKSAnzeige.hpp"
#include "KelvoCADAppLib/canvas/QtPlanMaler.hpp"
#include "KelvoCADAppLib/canvas/ZeichenGeometrie.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPathStroker>
#include <QStringTokenizer>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <set>
#include <tuple>
#include <type_traits>
#include <unordered_map>

namespace kelvo::app {

using cad::CADPoint;
using Farbe = ui::DesignTokens::KelvoColor;
namespace G = ZeichenGeometrie;

namespace {

// `anteil` multiplies the colour's own alpha: alpha 0.8 with 0.5 gives 0.4. The channels are
// clamped because QColor expects them between 0 and 1.
QColor qFarbe(const Farbe& f, double anteil = 1) {
    return QColor::fromRgbF(static_cast<float>(std::clamp(f.red, 0.0, 1.0)),
                            static_cast<float>(std::clamp(f.green, 0.0, 1.0)),
                            static_cast<float>(std::clamp(f.blue, 0.0, 1.0)),
                            static_cast<float>(std::clamp(f.alpha * anteil, 0.0, 1.0)));
}

// Cap, join and limit are spelled out because Qt's defaults are a square cap, a bevel join and a
// limit of 2. Square caps would also lengthen each dash by the pen's width.
QPen einfacherStift(const QColor& farbe, double breite) {
    QPen pen(farbe, breite, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    return pen;
}

// Qt counts dash lengths in pen widths.
void setzeMuster(QPen& pen, const std::vector<double>& muster) {
    // An empty pattern leaves the pen solid.
    if (muster.empty()) return;
    // A pen of width 0 counts as 1 here, which avoids dividing by zero.
    const double breite = pen.widthF() > 0 ? pen.widthF() : 1;
    QList<qreal> striche;
    // Qt wants an even number of entries, so an odd pattern is written twice. {6, 2, 1} at width 2
    // becomes {3, 1, 0.5, 3, 1, 0.5}, and dashes and gaps swap roles in the second round.
    for (int runde = 0; runde < (muster.size() % 2 ? 2 : 1); ++runde) {
        for (double m : muster)
            striche.append(std::max(m, 0.0) / breite);
    }
    pen.setDashPattern(striche);
    pen.setDashOffset(0);
}

QPen gestrichelt(const QColor& farbe, double breite, const std::vector<double>& muster) {
    QPen pen = einfacherStift(farbe, breite);
    setzeMuster(pen, muster);
    return pen;
}

std::string raumTextMuster() {
    static const std::string key = "cad.raum.beschriftung";
    std::string muster = cad::CADModellTexte::text(key);
    // Getting the key itself back counts as having no text, and the built-in pattern steps in.
    // Name and area fill its two places in this order.
    return muster == key ? std::string("%@\n%@ m²") : muster;
}

// The area a room's label shows.
double etikettFlaeche(const cad::Raum& raum, const cad::CADDocument& dokument) {
    namespace EG = cad::CADElementGeometrie;
    return EG::raumFlaecheQuadratmeter(raum, dokument, EG::CADRaumEtikettFlaeche::licht);
}

std::string beschriftung(const std::string& muster, const std::string& name, double flaeche,
                         const ui::Locale& locale) {
    // One pass over the pattern: a "%@" typed into a name stays as it is.
    const std::array<ui::FormatArgument, 2> werte{ui::FormatArgument{name},
                                                  ui::FormatArgument{G::flaechenZahl(flaeche)}};
    return ui::formatString(muster, werte, locale);
}

std::string beschriftung(const std::string& muster, const cad::Raum& raum, const cad::CADDocument& dokument,
                         const ui::Locale& locale) {
    return beschriftung(muster, raum.name, etikettFlaeche(raum, dokument), locale);
}

// One pass over the pattern, so a value holding "%@" stays as it is.
std::string textMitWerten(const std::string& key, const std::string& vorgabe,
                          std::initializer_list<std::string> werte) {
    std::string muster = cad::CADModellTexte::text(key);
    // The same rule as for the room pattern: a text equal to its key is replaced by the caller's
    // default.
    if (muster == key) muster = vorgabe;
    std::vector<ui::FormatArgument> argumente;
    for (const auto& w : werte)
        argumente.emplace_back(w);
    return ui::formatString(muster, argumente, ui::L10n::locale());
}

} // namespace

std::string ZeichenRoutinen::raumBeschriftungsMuster() {
    return raumTextMuster();
}

std::string ZeichenRoutinen::raumBeschriftung(const cad::Raum& raum, const cad::CADDocument& dokument) {
    return beschriftung(raumTextMuster(), raum, dokument, ui::L10n::locale());
}

// `eingabe` is moved into a member first, so the document, the text cache and the body read from
// that member and not from the parameter. With a `stand` the document is the snapshot's; without a
// given text cache the object uses its own.
ZeichenRoutinen::ZeichenRoutinen(QPainter& painter, const ZeichenTransform& t, Eingabe eingabe)
    : p_(painter)
    , t_(t)
    , e_(std::move(eingabe))
    , dok_(e_.stand ? e_.stand->dokument : e_.controller.dokument())
    , texte_(e_.textCache ? *e_.textCache : eigeneTexte_) {
    for (const auto& ebene : dok_.ebenen) {
        if (ebenen_.contains(ebene.id)) continue; // the first layer of an id wins
        ebenen_[ebene.id] = {ebene.sichtbar, ebene.farbeHex.has_value(), dok_.ebenenDarstellung(ebene.id)};
    }
    // The selection is split into one id set per kind, so inAuswahl looks only among ids of the
    // record's own kind.
    for (const auto& a : auswahlMenge())
        auswahl_[static_cast<std::size_t>(a.art)].insert(a.id);
    caption_ = ui::kelvoFont(ui::DesignTokens::Typography::caption);
    captionFett_ = caption_;
    captionFett_.setBold(true);
    captionSerif_ = caption_;
    captionSerif_.setFamilies({QStringLiteral("serif")});
    body_ = ui::kelvoFont(ui::DesignTokens::Typography::body);
    // The token is a local copy that is changed step by step: the bold digits font is made at
    // caption size before the size shrinks by one for the smaller font. Swapping the two would
    // make both small.
    ui::DesignTokens::FontToken ziffern = ui::DesignTokens::Typography::caption;
    ziffern.gleicheZiffern = true;
    captionFettZiffern_ = ui::kelvoFont(ziffern);
    captionFettZiffern_.setBold(true);
    ziffern.pixelSize -= 1; // the smaller caption
    caption2Ziffern_ = ui::kelvoFont(ziffern);
}

QPointF ZeichenRoutinen::ansicht(const CADPoint& p) const {
    const CADPoint v = t_.zuAnsicht(p);
    return {v.x, v.y};
}

bool ZeichenRoutinen::imBild(double minX, double minY, double maxX, double maxY, double randX,
                             double randY) const {
    // Without a view set, everything counts as visible.
    if (!sicht_) return true;
    // The model's y points up and the view's down, so maxY belongs to the top edge. At 0.1 points
    // per millimetre and offset (0, 500), a box from (0, 0) to (1000, 1000) runs from (0, 400) to
    // (100, 500); the margins are added afterwards, in view points.
    const CADPoint a = t_.zuAnsicht({minX, maxY}); // top left on screen
    const CADPoint b = t_.zuAnsicht({maxX, minY});
    // QRectF(a, b).adjusted(-randX, -randY, randX, randY), its sides worked out as QRectF does.
    return G::schneiden(a.x + -randX, a.y + -randY, (b.x - a.x) + randX - -randX,
                        (b.y - a.y) + randY - -randY, *sicht_);
}

bool ZeichenRoutinen::ebeneZeigt(const UUID& ebeneId) const {
    // Elements of a plan mostly share a layer: the last answer is kept.
    if (letzteEbene_ && G::gleicheId(letzteEbene_->first, ebeneId)) return letzteEbene_->second;
    const auto it = ebenen_.find(ebeneId);
    // An element whose layer id is not in the document is shown.
    const bool zeigt = it == ebenen_.end() || it->second.sichtbar;
    letzteEbene_.emplace(ebeneId, zeigt);
    return zeigt;
}

bool ZeichenRoutinen::inAuswahl(const cad::CADAuswahl& a) const {
    const auto& ids = auswahl_[static_cast<std::size_t>(a.art)];
    // The test for an empty set spares the look-up in the common case where nothing of this kind
    // is selected.
    return !ids.empty() && ids.contains(a.id);
}

bool ZeichenRoutinen::geschossZeigt(const UUID& geschossId) const {
    if (letztesGeschoss_ && G::gleicheId(letztesGeschoss_->first, geschossId))
        return letztesGeschoss_->second;
    // The answer is remembered across calls, so the hidden storeys must stay the same while this
    // object paints.
    const bool zeigt = !ausgeblendeteGeschosse().contains(geschossId);
    letztesGeschoss_.emplace(geschossId, zeigt);
    return zeigt;
}

EbenenStrich ZeichenRoutinen::ebenenStrich(const UUID& ebeneId, const Farbe& vorgabe, double breite) const {
    const auto it = ebenen_.find(ebeneId);
    // An unknown layer is treated like one without a look: no look is passed and the given default
    // colour and width go along.
    return EbenenStrich::fuer(it == ebenen_.end() ? std::nullopt : it->second.darstellung, vorgabe, breite);
}

QPen ZeichenRoutinen::stift(const EbenenStrich& s) const {
    return gestrichelt(qFarbe(s.farbe), s.breite, s.muster);
}

QPainterPath ZeichenRoutinen::strecke(const QPointF& a, const QPointF& b) {
    QPainterPath pfad;
    pfad.moveTo(a);
    pfad.lineTo(b);
    return pfad;
}

double ZeichenRoutinen::geraeteSkala() const {
    // The root of the determinant is the mean scale of both axes: a scale of 2 each way has
    // determinant 4 and gives 2. Rotation and mirroring do not change it.
    return std::sqrt(std::abs(p_.combinedTransform().determinant()));
}

bool ZeichenRoutinen::duenn(const QPen& pen) const {
    // The width is judged in device pixels: 0.5 points at scale 2 make exactly 1 and count as
    // thin, 1.5 points make 3 and do not. A pen without a style also takes the direct route in
    // strich, where it draws nothing.
    return pen.widthF() * geraeteSkala() <= 1 || pen.style() == Qt::NoPen;
}

void ZeichenRoutinen::strich(const QPainterPath& pfad, const QPen& pen) {
    // Qt rasterises a straight stroke wider than a device pixel from its ends cut at the clip, so strips
    // would draw it a little differently from one paint; its outline filled is the same in every strip.
    // Thinner strokes are drawn alike under any clip.
    if (duenn(pen)) {
        p_.strokePath(pfad, pen);
        return;
    }
    // The stroker takes width, cap, join and dashes from the pen, so a layer's dash pattern
    // survives in the filled outline.
    QPainterPathStroker umriss(pen);
    p_.fillPath(umriss.createStroke(pfad), pen.brush());
}

void ZeichenRoutinen::zeichneText(const QPointF& mitte, const QString& text, const QFont& font,
                                  const QColor& farbe) {
    zeichneText(mitte, text.toStdString(), font, farbe);
}

void ZeichenRoutinen::zeichneText(const QPointF& mitte, const std::string& text, const QFont& font,
                                  const QColor& farbe) {
    // Line by line at computed baselines, each line laid out once and then kept, the lines of a text
    // found by one look-up: shaping every label in every frame costs most of a large plan's paint.
    if (&font != schrift_) {
        p_.setFont(font);
        // Fonts are told apart by address, not by value, so callers pass long-lived fonts such as
        // this object's members. A temporary that landed on a reused address would be taken for
        // the font already set.
        schrift_ = &font;
    }
    // One pen per colour, shared: a pen made for each of tens of thousands of labels is an allocation each.
    if (!textStift_ || textStift_->color() != farbe) {
        glyphen_.male(p_); // in the pen they were gathered in
        textStift_ = QPen(farbe);
    }
    p_.setPen(*textStift_);
    if (&font != metrikSchrift_) {
        metrikSchrift_ = &font;
        metrikZeile_ = QFontMetricsF(font).lineSpacing();
    }
    const double zeilenHoehe = metrikZeile_;
    const auto& zeilen = texte_.zeilen(font, text);
    // The block of lines is centred on the point: two lines of height 14 around y = 100 start at
    // 86 and 100.
    double oben = mitte.y() - zeilenHoehe * static_cast<double>(zeilen.size()) / 2;
    // A line's glyphs reach at most half a line (and two points) past it, as a room's label is tested
    // against the view: a line beyond that of a strip's view leaves its pixels alone.
    const double reichweite = zeilenHoehe / 2 + 2;
    const bool alsGlyphen = ZeichenGlyphen::moeglich(p_);
    for (const auto* gesetzt : zeilen) {
        if (!sicht_ ||
            (oben + zeilenHoehe + reichweite >= sicht_->top() && oben - reichweite <= sicht_->bottom())) {
            const QPointF links(mitte.x() - gesetzt->breite / 2, oben);
            // If the glyph batch does not take the line, the glyphs gathered so far are drawn
            // first, so that the static text does not end up beneath earlier labels.
            if (!alsGlyphen || !glyphen_.nimm(p_, *gesetzt, links)) {
                glyphen_.male(p_);
                p_.drawStaticText(links, gesetzt->text);
            }
        }
        // A line skipped as outside the view still takes its height, otherwise the lines after it
        // would move up.
        oben += zeilenHoehe;
    }
    // A label's lines in one call, before anything else is drawn; while labels are gathered, with the
    // next ones.
    if (!etikettenSammeln_) glyphen_.male(p_);
}

void ZeichenRoutinen::alle(QSizeF flaeche) {
    // The overlays must follow the document, as they are painted over it. The text cache is told
    // of the frame's end after both, since both lay out text through it.
    dokumentEbene(flaeche);
    ueberlagerungen();
    frameEnde();
}

void ZeichenRoutinen::dokumentEbene(QSizeF flaeche, std::optional<QRectF> sicht) {
    // Elements wholly outside the view are skipped; on a large plan zoomed in, that is most of them.
    sicht_ = sicht ? *sicht : QRectF(QPointF(0, 0), flaeche);
    // Index hits belong to one view rectangle, so those of the last call are dropped before
    // sichtTreffer searches again.
    treffer_.reset();
    unterlagen();
    raster(flaeche);
    ursprungsmarke();
    // The null pointer asks for the full order, including the texts and the smart preview.
    folge(nullptr);
}

void ZeichenRoutinen::ueberlagerungen() {
    vorschau();
    liveBemassung();
    gumball();
    aufzug();
    fangMarke();
}

void ZeichenRoutinen::fangMarke() {
    const auto& marke = e_.zustand.fangMarke;
    // A mark can exist with the rule `keine`; nothing is drawn for it either.
    if (!marke || marke->regel == cad::CADFang::Regel::keine) return;
    using R = cad::CADFang::Regel;
    const QPointF m = ansicht(marke->punkt);
    constexpr double r = 6;
    const QPen stift = einfacherStift(qFarbe(e_.farben.orange), 2);
    p_.setPen(stift);
    p_.setBrush(Qt::NoBrush);
    // The shape tells what was snapped to: a square 12 points wide for the named points of the
    // geometry, a cross for the grid and a circle for the remaining rules.
    switch (marke->regel) {
    case R::endpunkt:
    case R::mitte:
    case R::schnitt:
    case R::raumecke:
    case R::oeffnungsmitte:
    case R::bogenzentrum:
    case R::quadrant:
        p_.drawRect(QRectF(m.x() - r, m.y() - r, 2 * r, 2 * r));
        break;
    case R::raster:
        p_.drawLine(QPointF(m.x() - r, m.y() - r), QPointF(m.x() + r, m.y() + r));
        p_.drawLine(QPointF(m.x() - r, m.y() + r), QPointF(m.x() + r, m.y() - r));
        break;
    default:
        p_.drawEllipse(m, r, r);
        break;
    }
}

void ZeichenRoutinen::frameEnde() {
    texte_.frameEnde();
}

ZeichenRoutinen::DokumentStand ZeichenRoutinen::DokumentStand::von(const cad::CADWerkzeugController& c) {
    // The values are matched to the struct's fields by position, so a new field has to be added in
    // the same place on both sides.
    return {c.dokument(),
            c.auswahlMenge(),
            c.ausgeblendeteGeschosse(),
            c.rasterSchrittMm(),
            c.smartOeffnungsWarnungen(),
            c.smartVorschauMitglieder()};
}

const std::vector<cad::CADAuswahl>& ZeichenRoutinen::auswahlMenge() const {
    // A snapshot takes precedence, so that the selection fits the document, which comes from the
    // same snapshot.
    return e_.stand ? e_.stand->auswahl : e_.controller.auswahlMenge();
}

const std::set<UUID>& ZeichenRoutinen::ausgeblendeteGeschosse() const {
    return e_.stand ? e_.stand->ausgeblendeteGeschosse : e_.controller.ausgeblendeteGeschosse();
}

void ZeichenRoutinen::bilderVorbereiten(const cad::CADWerkzeugController& controller,
                                        const std::map<UUID, QByteArray>& unterlagenBilder,
                                        UnterlagenBildCache& cache) {
    bilderVorbereiten(controller.dokument(), controller.ausgeblendeteGeschosse(), unterlagenBilder, cache);
}

void ZeichenRoutinen::bilderVorbereiten(const cad::CADDocument& dok, const std::set<UUID>& ausgeblendet,
                                        const std::map<UUID, QByteArray>& unterlagenBilder,
                                        UnterlagenBildCache& cache) {
    // Images of deleted underlays are not kept.
    std::set<UUID> ids;
    for (const auto& u : dok.unterlagen)
        ids.insert(u.id);
    cache.behalteNur(ids);
    for (const auto& u : dok.unterlagen) {
        // Underlays on hidden storeys are not decoded, but their cached images survive, because
        // their ids were in the set kept above.
        if (ausgeblendet.contains(u.geschossId)) continue;
        // Only the filling of the cache counts here; unterlagen fetches the image later through
        // gespeichert.
        if (const auto bytes = unterlagenBilder.find(u.id); bytes != unterlagenBilder.end())
            (void)cache.bild(u.id, bytes->second);
    }
}

void ZeichenRoutinen::unterlagen() {
    const auto& farben = e_.farben;
    // gespeichert is only a look-up, so the cache must be filled before the loop unless the caller
    // has already done so.
    if (e_.bildCache && !e_.bilderVorbereitet)
        bilderVorbereiten(dok_, ausgeblendeteGeschosse(), e_.unterlagenBilder, *e_.bildCache);
    for (const auto& u : dok_.unterlagen) {
        if (!geschossZeigt(u.geschossId)) continue;
        const auto bytes = e_.unterlagenBilder.find(u.id);
        if (bytes == e_.unterlagenBilder.end()) continue;
        const QImage* bild = nullptr;
        // Declared outside the branch because `bild` may point to it until the image is drawn.
        QImage eigenes;
        if (e_.bildCache) {
            bild = e_.bildCache->gespeichert(u.id, bytes->second);
        } else if (eigenes.loadFromData(bytes->second) && !eigenes.isNull()) {
            bild = &eigenes;
        }
        if (!bild) continue;
        const auto& zug = e_.zustand.unterlageZug;
        // While an underlay is dragged it appears at the drag's position; the document keeps the
        // old one.
        const QPointF anker = ansicht(zug && zug->id == u.id ? zug->live : u.position);
        // View points per image pixel: at 5 mm per pixel and 0.1 points per millimetre, one pixel
        // covers 0.5 points.
        const double c = u.massstabMmProPx * t_.punkteProMM;
        p_.save();
        // Translation, rotation and scale apply in this order so that the image's top left corner
        // sits on the anchor and the image turns about it. Qt turns clockwise for positive angles,
        // hence the minus sign. restore undoes the transform and the opacity together.
        p_.translate(anker);
        p_.rotate(-u.rotationGrad);
        p_.scale(c, c);
        p_.setOpacity(std::clamp(u.deckkraft, 0.0, 1.0));
        p_.drawImage(QRectF(0, 0, u.bildBreitePx, u.bildHoehePx), *bild);
        p_.restore();
    }
    if (const auto& von = e_.zustand.kalibrierungVon) {
        const QPointF a = ansicht(*von);
        // The pointer is already in view points and is not transformed. Without one the line
        // shrinks to its start point.
        const QPointF b =
            e_.zustand.cursorBild ? QPointF(e_.zustand.cursorBild->x, e_.zustand.cursorBild->y) : a;
        const QColor blau = qFarbe(farben.blau);
        strich(strecke(a, b), einfacherStift(blau, 1.5));
        p_.setPen(Qt::NoPen);
        p_.setBrush(blau);
        p_.drawEllipse(a, 4, 4);
        p_.drawEllipse(b, 4, 4);
        p_.setBrush(Qt::NoBrush);
    }
}

void ZeichenRoutinen::raster(QSizeF flaeche) {
    const double g = e_.stand ? e_.stand->raster : e_.controller.rasterSchrittMm();
    const double s = t_.punkteProMM;
    if (!G::rasterSichtbar(g, s)) return;
    // These invert u = offset.x + x·s and v = offset.y − y·s for the edges of the area. With
    // offset.y 500, s 0.1 and a height of 600, y runs from −1000 at the bottom to 5000 at the top.
    const double xmin = (0 - t_.offset.x) / s, xmax = (flaeche.width() - t_.offset.x) / s;
    const double ymin = (t_.offset.y - flaeche.height()) / s, ymax = t_.offset.y / s;
    // All grid lines go into one path and one stroke, so the translucent colour does not add up
    // where they cross. They span the whole area even when a strip is painted, which gives every
    // strip the same lines.
    QPainterPath pfad;
    for (double x : G::rasterPositionen(xmin, xmax, g)) {
        const double u = t_.offset.x + x * s;
        pfad.moveTo(u, 0);
        pfad.lineTo(u, flaeche.height());
    }
    for (double y : G::rasterPositionen(ymin, ymax, g)) {
        const double v = t_.offset.y - y * s;
        pfad.moveTo(0, v);
        pfad.lineTo(flaeche.width(), v);
    }
    strich(pfad, einfacherStift(qFarbe(e_.farben.sekundaerText, 0.15), 0.5));
}

void ZeichenRoutinen::ursprungsmarke() {
    const double s = t_.punkteProMM;
    // The arms are 150 millimetres long but at least 150 points on screen: at 0.1 points per
    // millimetre the length is 1500, at 2 it stays 150. The fixed value for tiny scales equals 150
    // / 1e-6, so it continues the formula without dividing by zero.
    const double laenge = s <= 1e-6 ? 1.5e8 : std::max(150.0, 150.0 / s);
    const auto punkte = cad::CADKSAnzeige::ursprungsMarke2D(laenge);
    QPainterPath pfad;
    // The points are read in pairs, each pair one segment; an unpaired last point would be
    // ignored.
    for (std::size_t i = 0; i + 1 < punkte.size(); i += 2) {
        pfad.moveTo(ansicht(punkte[i]));
        pfad.lineTo(ansicht(punkte[i + 1]));
    }
    const QColor blau = qFarbe(e_.farben.blau, 0.7);
    strich(pfad, einfacherStift(blau, 1));
    p_.setPen(Qt::NoPen);
    p_.setBrush(blau);
    p_.drawEllipse(ansicht({0, 0}), 4, 4);
    p_.setBrush(Qt::NoBrush);
}

double ZeichenRoutinen::beschriftungsZeile() {
    return QFontMetricsF(ui::kelvoFont(ui::DesignTokens::Typography::caption)).lineSpacing();
}

std::ptrdiff_t ZeichenRoutinen::raumZeilenUmbrueche(const cad::CADDocument& dokument) {
    // The result is the highest number of line breaks in any room name, so "Bad\nWC" counts 1.
    // Without rooms it is 0.
    std::ptrdiff_t zeilen = 0;
    cad::CADElementArt<cad::CADAuswahl::Art::raum>::fuerJedes(dokument, [&](const cad::Raum& raum) {
        zeilen = std::max(zeilen, std::count(raum.name.begin(), raum.name.end(), '\n'));
    });
    return zeilen;
}

std::optional<cad::CADPlanRahmen> ZeichenRoutinen::sichtRahmen(const cad::CADDocument& dokument,
                                                               const ZeichenTransform& t, const QRectF& sicht,
                                                               std::ptrdiff_t zeilen) {
    // Widened by the strokes' reach (4 points) and, on a plan with rooms, by their labels' (200 points
    // sideways, half the most lines up or down), one search serves every kind; each keeps its own test.
    double randX = 4, randY = 4;
    if (cad::CADElementArten::anzahl(dokument, cad::CADAuswahl::Art::raum) > 0) {
        randX = 200;
        const double zeile = beschriftungsZeile();
        // One break more than breaks makes the name's lines, and the area adds another, hence + 2.
        // With 1 break and lines of 14 points the reach is 14 · 3 / 2 + 2 = 23 points.
        randY = std::max(randY, zeile * static_cast<double>(zeilen + 2) / 2 + 2);
    }
    // Up to here the margins are view points; the frame is in model units.
    randX /= t.punkteProMM;
    randY /= t.punkteProMM;
    // The view's top edge has the larger model y, so the corners do not arrive ordered in both
    // axes.
    const auto a = t.zuModell({sicht.left(), sicht.top()});
    const auto b = t.zuModell({sicht.right(), sicht.bottom()});
    auto r = cad::CADPlanRahmen::zwischen(a, b);
    r = {r.x0 - randX, r.y0 - randY, r.x1 + randX, r.y1 + randY};
    // A scale of zero or close to it makes the margins infinite or not a number. No frame is
    // returned then, and fuer falls back to walking the whole lists.
    const bool endlich =
        std::isfinite(r.x0) && std::isfinite(r.y0) && std::isfinite(r.x1) && std::isfinite(r.y1);
    if (!endlich) return std::nullopt;
    return r;
}

const cad::CADPlanTreffer* ZeichenRoutinen::sichtTreffer() {
    // A null result means that there is no narrowing, not that nothing was found: fuer then visits
    // every record of the kind.
    if (!sicht_) return nullptr;
    if (e_.treffer) return e_.treffer;
    // The search runs on first need and its result serves the later kinds of the same call. Hits
    // handed in by the caller take precedence and are used as they are.
    if (!treffer_) {
        const std::ptrdiff_t zeilen =
            e_.raumZeilenUmbrueche ? *e_.raumZeilenUmbrueche : raumZeilenUmbrueche(dok_);
        const auto r = sichtRahmen(dok_, t_, *sicht_, zeilen);
        treffer_ = r ? std::optional(cad::planSuche(dok_, *r)) : std::nullopt;
        if (!treffer_) return nullptr;
    }
    return &*treffer_;
}

cad::CADElementZeichnung::Strich ZeichenRoutinen::planStrich(const EbenenStrich& s) {
    return {planFarbe(s.farbe), s.breite, s.muster};
}

cad::PlanFarbe ZeichenRoutinen::planFarbe(const Farbe& f, double anteil) {
    // As in qFarbe, `anteil` scales the colour's own alpha.
    return cad::PlanFarbe::rgba(f.red, f.green, f.blue, f.alpha * anteil);
}

cad::CADElementZeichnung::Flaeche ZeichenRoutinen::planFlaeche(cad::PlanMaler& maler) {
    namespace EZ = cad::CADElementZeichnung;
    // Texts do not go to the plan painter but through the callback to zeichneText, where layouts
    // are cached and glyphs gathered. The callback holds `this`, so the surface must not outlive
    // this object. The colours are matched by position, so their order has to follow the struct's.
    const auto& f = e_.farben;
    // The plan painter over this painter flips y about 0: view points (y down) pass as (x, −y).
    return {maler,
            cad::CADElementZeichnung::Abbildung::massstab(t_.offset.x, t_.offset.y, t_.punkteProMM),
            {planFarbe(f.schwarz), planFarbe(f.braun), planFarbe(f.lila), planFarbe(f.orange),
             planFarbe(f.akzent), planFarbe(f.primaerText), planFarbe(f.tuerkis), planFarbe(f.grau),
             planFarbe(f.weiss), planFarbe(f.blau), planFarbe(f.rot)},
            t_.punkteProMM,
            [this](const std::string& text, const CADPoint& mitte, EZ::Schrift schrift,
                   const cad::PlanFarbe& farbe) {
                // A font kind other than the three named ones falls back to the plain caption.
                zeichneText(ansicht(mitte), text,
                            schrift == EZ::Schrift::text                ? body_
                            : schrift == EZ::Schrift::beschriftungFett  ? captionFett_
                            : schrift == EZ::Schrift::beschriftungSerif ? captionSerif_
                                                                        : caption_,
                            QtPlanMaler::farbe(farbe));
            },
            geraeteSkala(),
            QFontMetricsF(caption_).lineSpacing(),
            2, // walls under two pixels thick only at a zoom far out
            e_.vorrat};
}

// ---- The document's elements ---------------------------------------------------------------------

namespace {

using Art = cad::CADAuswahl::Art;

// A plan painter that first draws the labels gathered so far, then passes each call on: labels that
// wait for the next ones keep their place before whatever is drawn after them.
class NachEtiketten final : public cad::PlanMaler {
public:
    // The callback is kept by reference, so it has to be a named std::function that outlives this
    // painter. A lambda passed directly would become a temporary, gone after the constructor.
    // arten keeps it in a local variable for that reason.
    NachEtiketten(cad::PlanMaler& m, const std::function<void()>& etiketten)
        : m_(m)
        , etiketten_(etiketten) {}
    // The comma operator runs the label callback to its end before the wrapped painter is called.
    // The overrides below follow the same pattern, and a drawing call added to the interface needs
    // one too, or it would be painted under labels that came before it.
    void clipBeginn(const cad::PlanRechteck& r) override { (etiketten_(), m_.clipBeginn(r)); }
    void clipEnde() override { (etiketten_(), m_.clipEnde()); }
    void flaecheFuellen(const std::vector<cad::PlanPunkt>& p, const cad::PlanFarbe& f) override {
        (etiketten_(), m_.flaecheFuellen(p, f));
    }
    void pfadStrich(const std::vector<cad::PlanPunkt>& p, bool g, const cad::PlanFarbe& f,
                    double b) override {
        (etiketten_(), m_.pfadStrich(p, g, f, b));
    }
    void linieStrich(const cad::PlanPunkt& a, const cad::PlanPunkt& e, const cad::PlanFarbe& f,
                     double b) override {
        (etiketten_(), m_.linieStrich(a, e, f, b));
    }
    void bogenStrich(const cad::PlanPunkt& z, double r, double s, double e, const cad::PlanFarbe& f,
                     double b) override {
        (etiketten_(), m_.bogenStrich(z, r, s, e, f, b));
    }
    void kreisStrich(const cad::PlanPunkt& z, double r, const cad::PlanFarbe& f, double b) override {
        (etiketten_(), m_.kreisStrich(z, r, f, b));
    }
    void rechteckStrich(const cad::PlanRechteck& r, const cad::PlanFarbe& f, double b) override {
        (etiketten_(), m_.rechteckStrich(r, f, b));
    }
    void rechteckFuellen(const cad::PlanRechteck& r, const cad::PlanFarbe& f) override {
        (etiketten_(), m_.rechteckFuellen(r, f));
    }
    void text(const std::string& t, const cad::PlanPunkt& p, double h, const cad::PlanFarbe& f) override {
        (etiketten_(), m_.text(t, p, h, f));
    }
    void grundlinienText(const std::string& t, const cad::PlanPunkt& p, double h, const cad::PlanFarbe& f,
                         bool fett) override {
        (etiketten_(), m_.grundlinienText(t, p, h, f, fett));
    }
    void strichmuster(const std::vector<double>& l) override { (etiketten_(), m_.strichmuster(l)); }
    void streckenStrich(const std::vector<cad::PlanStrecke>& s, const cad::PlanFarbe& f, double b) override {
        (etiketten_(), m_.streckenStrich(s, f, b));
    }
    void viereckFuellen(const std::array<cad::PlanPunkt, 4>& e, const cad::PlanFarbe& f) override {
        (etiketten_(), m_.viereckFuellen(e, f));
    }
    void flaechenFuellen(const std::vector<std::vector<cad::PlanPunkt>>& p, const cad::PlanFarbe& f,
                         bool g) override {
        (etiketten_(), m_.flaechenFuellen(p, f, g));
    }
    void viereckeFuellen(const std::vector<std::array<cad::PlanPunkt, 4>>& v, const cad::PlanFarbe& f,
                         bool g) override {
        (etiketten_(), m_.viereckeFuellen(v, f, g));
    }
    void flaecheMitRand(const std::vector<cad::PlanPunkt>& u,
                        const std::vector<std::vector<cad::PlanPunkt>>& l, const cad::PlanFarbe& f,
                        const cad::PlanFarbe& r, double b) override {
        (etiketten_(), m_.flaecheMitRand(u, l, f, r, b));
    }
    void zuegeStrich(const Zuege& z, const cad::PlanFarbe& f, double b) override {
        (etiketten_(), m_.zuegeStrich(z, f, b));
    }
    void feineStrecken(const std::vector<cad::PlanStrecke>& s, const cad::PlanFarbe& f, double b) override {
        (etiketten_(), m_.feineStrecken(s, f, b));
    }
    void feineZuege(const Zuege& z, const cad::PlanFarbe& f, double b) override {
        (etiketten_(), m_.feineZuege(z, f, b));
    }

private:
    cad::PlanMaler& m_;
    const std::function<void()>& etiketten_;
};

// The kinds a view takes from the plan's spatial index (the rest are walked whole), and those hidden with
// their storey (openings follow their host's; stairs show either storey).
constexpr bool ausIndex(Art a) {
    return cad::CADArtenTabelle::zeile(a).ausPlanIndex.wert;
}
constexpr bool mitGeschoss(Art a) {
    return cad::CADArtenTabelle::zeile(a).mitGeschoss.wert;
}

namespace zeichenfolge {

// Kinds drawn through one batch, in turn.
template <Art... A> struct Arten {};
// Texts are no kind of the table.
struct Texte {};
// Like Texte, a step of the order without a kind of its own: folge calls smartVorschau() when it
// reaches it.
struct SmartVorschau {};

// Bottom to top: plain lines and polylines go in one stroke, those in a state over it.
using Folge = std::tuple<Arten<Art::raum>, Arten<Art::wand>, Arten<Art::oeffnung>, Arten<Art::treppe>,
                         Arten<Art::dach>, Arten<Art::schnitt>, Arten<Art::linie, Art::polylinie>,
                         Arten<Art::bogen>, Texte, Arten<Art::koerper>, Arten<Art::referenz>,
                         Arten<Art::bemassung>, SmartVorschau, Arten<Art::symbol>>;

// Counts how often X stands in one step; the trailing 0 gives an empty list a value.
template <Art X, Art... A> constexpr int zahl(Arten<A...>) {
    return ((A == X ? 1 : 0) + ... + 0);
}
// Takes the steps that are not Arten, namely the texts and the smart preview. For an Arten step
// the overload above is more specialised and wins.
template <Art X, typename S> constexpr int zahl(S) {
    return 0;
}
template <Art X> constexpr int vorkommen() {
    return std::apply([](auto... s) { return (zahl<X>(s) + ... + 0); }, Folge{});
}
// A kind with a drawing must occur exactly once in Folge and one without must not occur at all, so
// a forgotten or doubled kind stops the build. The cast from index to kind presumes enum values
// that run from 0 without gaps.
template <std::size_t... I> constexpr bool vollstaendig(std::index_sequence<I...>) {
    return ((vorkommen<static_cast<Art>(I)>() ==
             (cad::CADElementZeichnungArt<static_cast<Art>(I)>::gezeichnet ? 1 : 0)) &&
            ...);
}
static_assert(vollstaendig(std::make_index_sequence<cad::CADEnumTexte<Art>::faelle.size()>{}),
              "the canvas draws every drawn kind once");

// True as soon as one kind of the step is asked for. A request for lines alone therefore also
// draws the polylines, since both share one step.
template <Art... A> constexpr bool haelt(Arten<A...>, std::initializer_list<Art> arten) {
    return ((std::find(arten.begin(), arten.end(), A) != arten.end()) || ...);
}

} // namespace zeichenfolge

} // namespace

template <cad::CADAuswahl::Art A, typename F> void ZeichenRoutinen::fuer(F&& f) {
    using K = cad::CADElementArt<A>;
    const auto* liste = K::liste(dok_);
    if (!liste) return;
    // In a view, only what the plan's spatial index finds there, in list order.
    const auto* treffer = ausIndex(A) ? sichtTreffer() : nullptr;
    // If the hits hold no list for this kind, the whole list is walked as well.
    const std::vector<std::uint32_t>* stellen = treffer ? treffer->von(A) : nullptr;
    const std::size_t anzahl = stellen ? stellen->size() : liste->size();
    for (std::size_t k = 0; k < anzahl; ++k) {
        // `stelle` is the place in the document's list, never the place among the hits. The room
        // labels' cache and the openings' host walls are looked up by it, so both ways of walking
        // must yield the same number.
        const std::size_t stelle = stellen ? (*stellen)[k] : k;
        const auto& e = (*liste)[stelle];
        // A record that names no layer is not filtered by layer; the same goes for the storey
        // below.
        if (const auto ebene = K::ebeneId(e); ebene && !ebeneZeigt(*ebene)) continue;
        if constexpr (mitGeschoss(A)) {
            if (const auto geschoss = K::geschossId(e); geschoss && !geschossZeigt(*geschoss)) continue;
        }
        f(e, stelle);
    }
}

template <cad::CADAuswahl::Art A>
cad::CADElementZeichnung::Wie ZeichenRoutinen::wieAusgewaehlt(const UUID& id) const {
    return inAuswahl(cad::CADAuswahl{A, id}) ? cad::CADElementZeichnung::Wie::gewaehlt
                                             : cad::CADElementZeichnung::Wie::normal;
}

// Each kind's look on the canvas: a callable giving a record's look, none to leave it out; made per paint,
// it holds what the paint keeps for the kind.

template <> auto ZeichenRoutinen::blick<Art::raum>(cad::CADElementZeichnung::Flaeche& flaeche) {
    using Aussehen = cad::CADElementZeichnungArt<Art::raum>::Aussehen;
    std::string muster = raumTextMuster();
    ui::Locale locale = ui::L10n::locale();
    // Pattern and language together form the version under which labels are cached, so a change of
    // either yields new texts. The zero byte separates the two parts.
    std::string fassung = muster + '\0' + locale.identifier;
    return [this, &flaeche, muster = std::move(muster), locale = std::move(locale),
            fassung = std::move(fassung)](const cad::Raum& raum,
                                          std::size_t stelle) -> std::optional<Aussehen> {
        namespace EZ = cad::CADElementZeichnung;
        // This has to come first: both the box below and the label's anchor presume at least one
        // point.
        if (raum.umriss.empty()) return std::nullopt;
        const double zeilenHoehe = flaeche.zeilenHoehe;
        if (!sicht_) return Aussehen{beschriftung(muster, raum, dok_, locale)};
        double minX = raum.umriss[0].x, maxX = minX, minY = raum.umriss[0].y, maxY = minY;
        for (const auto& p : raum.umriss) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        // The label is centred inside the outline's box: it reaches less than 200 points beyond it
        // sideways and half its lines (the name's and the area's) up or down. A strip the label
        // reaches into may not hold the room itself, nor the reverse.
        const auto zeilen = std::count(raum.name.begin(), raum.name.end(), '\n') + 2;
        if (!imBild(minX, minY, maxX, maxY, 200, zeilenHoehe * static_cast<double>(zeilen) / 2 + 2))
            return std::nullopt;
        // The label may reach into a strip that the room itself does not touch. In that case the
        // look still carries the text but says, through its last field, that the body lies
        // outside.
        const bool koerper = imBild(minX, minY, maxX, maxY, 2);
        const double flaecheQm = etikettFlaeche(raum, dok_);
        // The area is worked out every time and passed along with the name, while the formatting
        // is handed over as a callable, so the cache can return a stored text without running it.
        std::string text = texte_.etikett(stelle, fassung, raum.name, flaecheQm,
                                          [&] { return beschriftung(muster, raum.name, flaecheQm, locale); });
        // Glyphs may reach a little past their lines: half a line more up and down.
        const QPointF mitte = ansicht(*cad::CADElementGeometrie::raumEtikettAnker(raum));
        // Counted from the finished text, because a translated pattern may have more or fewer
        // lines than name and area suggest. Two lines of 14 points reach 14 · 3 / 2 + 2 = 23
        // points from the centre.
        const auto textZeilen = std::count(text.begin(), text.end(), '\n') + 1;
        const double reichweite = zeilenHoehe * (static_cast<double>(textZeilen) + 1) / 2 + 2;
        // Only the text is dropped and not the room, whose body may still lie in the view.
        if (mitte.y() + reichweite < sicht_->top() || mitte.y() - reichweite > sicht_->bottom()) text.clear();
        return Aussehen{std::move(text), EZ::Wie::normal, !koerper};
    };
}

template <> auto ZeichenRoutinen::blick<Art::wand>(cad::CADElementZeichnung::Flaeche&) {
    using Aussehen = cad::CADElementZeichnungArt<Art::wand>::Aussehen;
    // Per layer and paint: the body's fill and the axis' pen.
    struct WandLook {
        cad::PlanFarbe fuell;
        cad::CADElementZeichnung::Strich achse;
    };
    using Looks = std::map<UUID, WandLook>;
    // The look returned points into the map and `letzter` is an iterator of it. std::map keeps
    // both valid when further layers are inserted; a container that moves its entries or drops
    // iterators on growth would not.
    return [this, looks = Looks(), letzter = std::optional<Looks::iterator>()](
               const cad::Wand& wand) mutable -> std::optional<Aussehen> {
        // The axis' box is widened by the full thickness, which covers the body on either side of
        // the axis. The absolute value keeps a negative thickness from shrinking the box.
        const double d = std::abs(wand.dicke);
        if (!imBild(std::min(wand.achseStart.x, wand.achseEnde.x) - d,
                    std::min(wand.achseStart.y, wand.achseEnde.y) - d,
                    std::max(wand.achseStart.x, wand.achseEnde.x) + d,
                    std::max(wand.achseStart.y, wand.achseEnde.y) + d, 2)) {
            return std::nullopt;
        }
        // Walls mostly share a layer: the last one's look is tried first.
        auto look =
            letzter && G::gleicheId((*letzter)->first, wand.ebeneId) ? *letzter : looks.find(wand.ebeneId);
        if (look == looks.end()) {
            const auto& f = e_.farben;
            const EbenenStrich pen =
                ebenenStrich(wand.ebeneId, {f.schwarz.red, f.schwarz.green, f.schwarz.blue, 0.7}, 1);
            const auto ebene = ebenen_.find(wand.ebeneId);
            // The layer's colour fills the wall only if the layer has a colour of its own; a layer
            // with some other look leaves the body grey. The axis uses the layer's pen in both
            // cases.
            const auto fuell = ebene == ebenen_.end() || !ebene->second.hatFarbe ? f.grau : pen.farbe;
            look = looks.emplace(wand.ebeneId, WandLook{planFarbe(fuell, 0.6), planStrich(pen)}).first;
        }
        letzter = look;
        return Aussehen{&look->second.achse, look->second.fuell, wieAusgewaehlt<Art::wand>(wand.id)};
    };
}

template <> auto ZeichenRoutinen::blick<Art::oeffnung>(cad::CADElementZeichnung::Flaeche&) {
    using Aussehen = cad::CADElementZeichnungArt<Art::oeffnung>::Aussehen;
    using Waende = cad::CADElementArt<Art::wand>;
    // The geometry worked out for the view test is handed on to the drawing, which would work it out anew.
    return [this, &warnungen = e_.stand ? e_.stand->smartWarnungen : e_.controller.smartOeffnungsWarnungen(),
            waende = Waende::liste(dok_),
            geometrie = std::optional<cad::CADElementGeometrie::OeffnungsGeometrie>()](
               const cad::Oeffnung& o, std::size_t stelle) mutable -> std::optional<Aussehen> {
        if (!o.wandId) return std::nullopt;
        // The host wall as the painter looked it up for every strip, else through the wall list's id
        // index (the first of an id).
        const auto i = e_.oeffnungsWaende ? ((*e_.oeffnungsWaende)[stelle] == kein
                                                 ? std::nullopt
                                                 : std::optional<std::size_t>((*e_.oeffnungsWaende)[stelle]))
                                          : Waende::index(dok_, *o.wandId);
        // An opening is drawn only with a host wall, whose axis and thickness its geometry needs.
        if (!i) return std::nullopt;
        const cad::Wand* wand = &(*waende)[*i];
        // The storey is checked here and not in fuer, because it depends on the host wall.
        if (const auto geschoss = G::oeffnungsGeschoss(dok_, o, wand); !geschoss || !geschossZeigt(*geschoss))
            return std::nullopt;
        // The optional outlives the call, so the previous opening's geometry has to go first.
        // Without a view it stays empty, and the null pointer in the look leaves the calculation
        // to the drawing.
        geometrie.reset();
        if (sicht_) {
            // A door's swing reaches at most its width beyond the opening.
            geometrie = cad::CADElementGeometrie::oeffnung(o, *wand);
            if (!geometrie) return std::nullopt;
            const auto* g = &*geometrie;
            const auto& ecken = g->rechteck;
            double minX = ecken[0].x, maxX = minX, minY = ecken[0].y, maxY = minY;
            for (const auto& p : ecken) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
            // Other openings stay within their rectangle, so only a door widens the box: one 900
            // wide is tested 900 further out on each side.
            const double reichweite = o.art == cad::OeffnungsArt::tuer ? std::abs(o.breite) : 0;
            if (!imBild(minX - reichweite, minY - reichweite, maxX + reichweite, maxY + reichweite, 3))
                return std::nullopt;
        }
        const bool markiert = std::find(warnungen.begin(), warnungen.end(), o.id) != warnungen.end();
        // The look points to the geometry held in this closure, which the next call overwrites. It
        // must therefore be drawn before the next opening is asked for, as arten does.
        return Aussehen{wand, markiert, cad::CADElementZeichnung::Wie::normal,
                        geometrie ? &*geometrie : nullptr};
    };
}

template <> auto ZeichenRoutinen::blick<Art::treppe>(cad::CADElementZeichnung::Flaeche&) {
    using Aussehen = cad::CADElementZeichnungArt<Art::treppe>::Aussehen;
    return [this](const cad::CADTreppe& treppe) -> std::optional<Aussehen> {
        const auto& f = e_.farben;
        const auto wie = wieAusgewaehlt<Art::treppe>(treppe.id);
        const bool gewaehlt = wie != cad::CADElementZeichnung::Wie::normal;
        // A stair without a storey above yields null, and the second flag is then false. Both
        // flags go into the look instead of leaving the stair out, so the drawing decides what to
        // show for each storey.
        const auto* oben = cad::CADTreppenGeometrie::oberesGeschoss(treppe, dok_);
        return Aussehen{geschossZeigt(treppe.geschossId), oben && geschossZeigt(oben->id),
                        planStrich(ebenenStrich(treppe.ebeneId, gewaehlt ? f.orange : f.schwarz, 1)), wie};
    };
}

template <> auto ZeichenRoutinen::blick<Art::dach>(cad::CADElementZeichnung::Flaeche&) {
    using Aussehen = cad::CADElementZeichnungArt<Art::dach>::Aussehen;
    // The visibility callback is stored in the closure because the look only carries a pointer to
    // it. A function object made per call would be gone before the roof is drawn.
    return [this, zeigt = std::function<bool(const UUID&)>([this](const UUID& ebene) {
                      return ebeneZeigt(ebene);
                  })](const cad::CADDach& dach) -> std::optional<Aussehen> {
        const auto& f = e_.farben;
        const bool gewaehlt = wieAusgewaehlt<Art::dach>(dach.id) != cad::CADElementZeichnung::Wie::normal;
        return Aussehen{planStrich(ebenenStrich(dach.ebeneId, gewaehlt ? f.orange : f.braun, 1)), &zeigt};
    };
}

template <> auto ZeichenRoutinen::blick<Art::schnitt>(cad::CADElementZeichnung::Flaeche&) {
    using Aussehen = cad::CADElementZeichnungArt<Art::schnitt>::Aussehen;
    return [this](const cad::CADSchnitt& schnitt) -> std::optional<Aussehen> {
        const auto& f = e_.farben;
        const bool gewaehlt =
            wieAusgewaehlt<Art::schnitt>(schnitt.id) != cad::CADElementZeichnung::Wie::normal;
        return Aussehen{planStrich(ebenenStrich(schnitt.ebeneId, gewaehlt ? f.orange : f.rot, 1.5))};
    };
}

template <cad::CADAuswahl::Art A> auto ZeichenRoutinen::linienBlick() {
    using Aussehen = typename cad::CADElementZeichnungArt<A>::Aussehen;
    namespace EZ = cad::CADElementZeichnung;
    // Lines and polylines of layers without a look share one stroke; being selected changes neither.
    return [this](const auto& e) -> std::optional<Aussehen> {
        // Only the polyline has `punkte`, so this test vanishes for plain lines. Without points
        // there is nothing to draw.
        if constexpr (requires { e.punkte; }) {
            if (e.punkte.empty()) return std::nullopt;
        }
        const auto& f = e_.farben;
        const auto it = ebenen_.find(e.ebeneId);
        // A layer with its own look gets its own pen, which also keeps the record out of the
        // shared stroke: the last field of the look is true only in the plain case below.
        if (it != ebenen_.end() && it->second.darstellung.has_value())
            return Aussehen{planStrich(ebenenStrich(e.ebeneId, f.schwarz, 1)), EZ::Wie::normal};
        return Aussehen{{planFarbe(f.schwarz), 1, {}}, EZ::Wie::normal, true};
    };
}

template <> auto ZeichenRoutinen::blick<Art::linie>(cad::CADElementZeichnung::Flaeche&) {
    return linienBlick<Art::linie>();
}

template <> auto ZeichenRoutinen::blick<Art::polylinie>(cad::CADElementZeichnung::Flaeche&) {
    return linienBlick<Art::polylinie>();
}

template <> auto ZeichenRoutinen::blick<Art::bogen>(cad::CADElementZeichnung::Flaeche&) {
    using Aussehen = cad::CADElementZeichnungArt<Art::bogen>::Aussehen;
    return [this](const cad::CADBogen& bogen) -> std::optional<Aussehen> {
        return Aussehen{planStrich(ebenenStrich(bogen.ebeneId, e_.farben.schwarz, 1))};
    };
}

template <> auto ZeichenRoutinen::blick<Art::koerper>(cad::CADElementZeichnung::Flaeche&) {
    using Aussehen = cad::CADElementZeichnungArt<Art::koerper>::Aussehen;
    return [this](const cad::CADKoerper& k) -> std::optional<Aussehen> {
        return Aussehen{wieAusgewaehlt<Art::koerper>(k.id)};
    };
}

template <> auto ZeichenRoutinen::blick<Art::referenz>(cad::CADElementZeichnung::Flaeche&) {
    using Aussehen = cad::CADElementZeichnungArt<Art::referenz>::Aussehen;
    // References show no selection on the canvas: all of them go in one stroke.
    return [](const cad::CADMeshReferenz&) -> std::optional<Aussehen> {
        return Aussehen{cad::CADElementZeichnung::Wie::normal};
    };
}

template <> auto ZeichenRoutinen::blick<Art::symbol>(cad::CADElementZeichnung::Flaeche&) {
    using Aussehen = cad::CADElementZeichnungArt<Art::symbol>::Aussehen;
    return [this](const cad::CADSymbol& s) -> std::optional<Aussehen> {
        return Aussehen{wieAusgewaehlt<Art::symbol>(s.id)};
    };
}

template <> auto ZeichenRoutinen::blick<Art::bemassung>(cad::CADElementZeichnung::Flaeche&) {
    using Aussehen = cad::CADElementZeichnungArt<Art::bemassung>::Aussehen;
    namespace EZ = cad::CADElementZeichnung;
    // The dimension dragged shows where the drag has it; the selected one carries its grips, the canvas'
    // own, right over it.
    struct Blick {
        // A struct instead of a lambda, because arten also looks for a member `danach` and calls
        // it once the record has been drawn.
        ZeichenRoutinen& r;
        std::optional<Aussehen> operator()(const cad::Bemassung& bem) const {
            const auto& z = r.e_.zustand;
            const auto& f = r.e_.farben;
            std::optional<double> versatz;
            // The outer optional says whether the drag changes the text's offset at all, the inner
            // one is the offset itself. It stays empty while the drag only moves the dimension
            // line.
            std::optional<std::optional<CADPoint>> textVersatz;
            if (z.bemassungsZug && z.bemassungsZug->id == bem.id && z.bemassungsLive) {
                versatz = z.bemassungsLive->versatz;
                if (z.bemassungsLive->textVersatz) textVersatz = z.bemassungsLive->textVersatz;
            }
            auto d = cad::CADBemassungsFabrik::darstellung(bem, r.dok_, versatz, textVersatz, std::nullopt);
            // A dimension that yields no representation is left out.
            if (!d) return std::nullopt;
            const bool gewaehlt = z.ausgewaehlteBemassungId == bem.id;
            return Aussehen{
                std::move(*d),
                {planFarbe(gewaehlt ? f.blau : f.rot), planFarbe(f.sekundaerText), planFarbe(f.primaerText)},
                gewaehlt ? EZ::Wie::gewaehlt : EZ::Wie::normal};
        }
        // Runs straight after the dimension's own drawing, so the grips lie on top of it. It
        // paints with the painter directly and therefore clears the brush again at the end.
        void danach(const Aussehen& a) const {
            if (a.wie != EZ::Wie::gewaehlt) return;
            r.p_.setPen(Qt::NoPen);
            r.p_.setBrush(qFarbe(r.e_.farben.blau));
            for (const auto& g : G::bemassungsGriffPunkte(a.darstellung))
                r.p_.drawEllipse(r.ansicht(g), 4.5, 4.5);
            r.p_.setBrush(Qt::NoBrush);
        }
    };
    return Blick{*this};
}

template <cad::CADAuswahl::Art... A> void ZeichenRoutinen::arten() {
    constexpr std::array alle{A...};
    using Bild = typename cad::CADElementZeichnungArt<alle[0]>::Bild;
    static_assert((std::is_same_v<typename cad::CADElementZeichnungArt<A>::Bild, Bild> && ...),
                  "kinds drawn in turn share their batch");
    // With no record of these kinds, neither painter nor batch is set up.
    if (((cad::CADElementArten::anzahl(dok_, A) == 0) && ...)) return;
    QtPlanMaler qtMaler(p_);
    // Rooms draw nothing of their own between one's label and the next room: their labels are gathered
    // into one call to Qt, drawn before anything else the rooms draw.
    constexpr bool sammeln = sizeof...(A) == 1 && alle[0] == Art::raum;
    // Kept in a named variable because NachEtiketten stores only a reference to it.
    const std::function<void()> etiketten = [this] { glyphen_.male(p_); };
    NachEtiketten nachEtiketten(qtMaler, etiketten);
    cad::PlanMaler& maler = sammeln ? static_cast<cad::PlanMaler&>(nachEtiketten) : qtMaler;
    auto flaeche = planFlaeche(maler);
    // While this is set, zeichneText leaves its glyphs in the batch. Setting it for a kind that
    // draws between its labels would need the flushing painter as well, which is why both hang on
    // `sammeln`.
    etikettenSammeln_ = sammeln;
    // One batch serves all the kinds of the step, so lines and polylines can end up in the same
    // stroke.
    Bild bild(flaeche, dok_);
    const auto art = [&]<cad::CADAuswahl::Art B>() {
        // The look maker is local to its kind and goes when this lambda returns, before
        // bild.ende() runs. Pointers in a look into the maker's own data are valid only up to that
        // point.
        auto blickAuf = blick<B>(flaeche);
        fuer<B>([&](const auto& e, std::size_t stelle) {
            // A look may also take the record's place in its list.
            const auto a = [&] {
                if constexpr (requires { blickAuf(e, stelle); })
                    return blickAuf(e, stelle);
                else
                    return blickAuf(e);
            }();
            if (!a) return;
            bild.zeichne(e, *a);
            if constexpr (requires { blickAuf.danach(*a); }) blickAuf.danach(*a);
        });
    };
    (art.template operator()<A>(), ...);
    // The batch is finished while labels are still being gathered; after that the flag falls and
    // the last glyphs are drawn. Without that final call the labels of the last rooms would wait
    // for some later text.
    bild.ende();
    etikettenSammeln_ = false;
    glyphen_.male(p_);
    // The next step starts with neither pen nor brush left over from this one.
    p_.setPen(Qt::NoPen);
    p_.setBrush(Qt::NoBrush);
}

void ZeichenRoutinen::beschriftungen() {
    if (dok_.beschriftungen.empty()) return;
    const auto& f = e_.farben;
    QtPlanMaler maler(p_);
    auto flaeche = planFlaeche(maler);
    for (const auto& b : dok_.beschriftungen) {
        if (!ebeneZeigt(b.ebeneId)) continue;
        cad::PlanFarbe farbe = planFarbe(f.primaerText);
        // The layer's colour is used only if it has a look and that look yields a colour;
        // otherwise the text keeps the primary text colour.
        if (const auto it = ebenen_.find(b.ebeneId); it != ebenen_.end() && it->second.darstellung) {
            if (const auto rgb = it->second.darstellung->rgb())
                farbe = cad::PlanFarbe::rgb(rgb->rot, rgb->gruen, rgb->blau);
        }
        cad::CADElementZeichnung::beschriftung(b, farbe, flaeche);
    }
}

void ZeichenRoutinen::folge(const std::initializer_list<cad::CADAuswahl::Art>* nur) {
    namespace F = zeichenfolge;
    std::apply(
        [&](auto... schritte) {
            // The steps are empty tag values, and the comma fold runs them from left to right, so
            // the order of Folge is the order of painting. The inner lambda exists only to recover
            // the kinds from the tag's type for the call of arten.
            const auto schritt = [&]<typename S>(S s) {
                if constexpr (std::is_same_v<S, F::Texte>) {
                    // Texts and the smart preview belong to no kind, so a request for certain
                    // kinds leaves them out.
                    if (!nur) beschriftungen();
                } else if constexpr (std::is_same_v<S, F::SmartVorschau>) {
                    if (!nur) smartVorschau();
                } else {
                    if (!nur || F::haelt(s, *nur)) [&]<Art... A>(F::Arten<A...>) {
                            arten<A...>();
                        }
                    (s);
                }
            };
            (schritt(schritte), ...);
        },
        F::Folge{});
}

void ZeichenRoutinen::elemente(std::initializer_list<cad::CADAuswahl::Art> arten) {
    // The list is passed by address, which is enough because folge is done with it when it
    // returns. The view is not set here, so one from an earlier dokumentEbene still applies.
    folge(&arten);
}

// ---- What is under way ---------------------------------------------------------------------------

double ZeichenRoutinen::smartVorschauRadius(double punkteProMM) {
    // The circle stands for 200 millimetres but never falls below 8 points: at 0.1 points per
    // millimetre it is 20, at 0.02 the product 4 is raised to 8.
    return std::max(8.0, 200 * punkteProMM);
}

double ZeichenRoutinen::liveBemassungsVersatz(double punkteProMM) {
    // The offset is in millimetres: 16 points on screen, but at least 50. At 0.1 points per
    // millimetre it is 160, at 1 the 16 are raised to 50. The value for tiny scales equals 16 /
    // 1e-6 and avoids a division by zero.
    if (punkteProMM <= 1e-6) return 1.6e7;
    return std::max(50.0, 16 / punkteProMM);
}

std::string ZeichenRoutinen::liveBemassungsText(const std::string& massText, const std::string& winkelText) {
    return textMitWerten("cad.live.bemassung", "%@ \u00b7 %@", {massText, winkelText});
}

std::string ZeichenRoutinen::gumballText(cad::CADGriffArt griff, double wert) {
    // Angles and lengths have separate text keys, and they pass different second arguments to
    // festeZahl: 1 for an angle and 0 for a length.
    if (griff == cad::CADGriffArt::drehung)
        return textMitWerten("cad.gumball.winkel", "%@°", {G::festeZahl(wert, 1)});
    return textMitWerten("cad.gumball.mass", "%@ mm", {G::festeZahl(wert, 0)});
}

void ZeichenRoutinen::smartVorschau() {
    const auto& mitglieder = e_.stand ? e_.stand->smartMitglieder : e_.controller.smartVorschauMitglieder();
    if (mitglieder.empty()) return;
    const auto& f = e_.farben;
    const double r = smartVorschauRadius(t_.punkteProMM);
    const QPen kreisStift = einfacherStift(qFarbe(f.akzent, 0.7), 1.5);
    const auto kreis = [&](const CADPoint& mitte) {
        QPainterPath pfad;
        pfad.addEllipse(ansicht(mitte), r, r);
        strich(pfad, kreisStift);
    };
    QtPlanMaler maler(p_);
    auto flaeche = planFlaeche(maler);
    // A wall shows its body; a symbol or a body only a circle at its insertion point.
    const std::set<UUID> ids(mitglieder.begin(), mitglieder.end());
    // The set drops repeated ids; a wall painted twice with the translucent fill would look darker
    // than the others. An id that matches no wall, symbol or body draws nothing.
    for (const UUID& id : ids) {
        if (const auto* w = cad::CADElementArt<Art::wand>::finde(dok_, id)) {
            cad::CADElementZeichnung::wandMarke(*w, planFarbe(f.akzent, 0.3), flaeche);
        } else if (const auto* s = cad::CADElementArt<Art::symbol>::finde(dok_, id)) {
            kreis({s->einfuegepunkt.x, s->einfuegepunkt.y});
        } else if (const auto* k = cad::CADElementArt<Art::koerper>::finde(dok_, id)) {
            kreis({k->position.x, k->position.y});
        }
    }
}

void ZeichenRoutinen::vorschau() {
    const auto& c = e_.controller;
    const QColor orange = qFarbe(e_.farben.orange);
    const QPen stift = einfacherStift(orange, 2);
    // Needs at least one point, as it reads the first without asking; both callers check before
    // they call it.
    const auto offenerWeg = [&](const std::vector<CADPoint>& punkte) {
        QPainterPath pfad;
        pfad.moveTo(ansicht(punkte.front()));
        for (std::size_t i = 1; i < punkte.size(); ++i)
            pfad.lineTo(ansicht(punkte[i]));
        return pfad;
    };
    const auto punkt = [&](const CADPoint& mitte) {
        p_.setPen(Qt::NoPen);
        p_.setBrush(orange);
        p_.drawEllipse(ansicht(mitte), 4.0, 4.0);
    };

    if (const auto& polygon = c.vorschauPolygon(); polygon.size() >= 2)
        p_.strokePath(offenerWeg(polygon), stift);

    const auto werkzeug = c.aktivesWerkzeug();
    if (const auto& punkte = c.polyliniePunkte(); werkzeug == cad::Werkzeug::polylinie && !punkte.empty()) {
        QPainterPath pfad = offenerWeg(punkte);
        // From two points on, the path is continued to the current end of the stroke. With a
        // single point it has no segment, so stroking it leaves no mark.
        if (punkte.size() >= 2 && c.zeichneBis()) pfad.lineTo(ansicht(*c.zeichneBis()));
        p_.strokePath(pfad, stift);
    }
    if (werkzeug == cad::Werkzeug::bogen && e_.zustand.bogenMitte) punkt(*e_.zustand.bogenMitte);

    const auto& von = c.zeichneVon();
    const auto& bis = c.zeichneBis();
    // A stroke that has not moved yet has equal ends and shows neither line nor start point.
    if (von && bis && *von != *bis) {
        p_.setPen(stift);
        p_.drawLine(ansicht(*von), ansicht(*bis));
        punkt(*von);
    }
}

void ZeichenRoutinen::liveBemassung() {
    const auto& c = e_.controller;
    using W = cad::Werkzeug;
    const auto werkzeug = c.aktivesWerkzeug();
    if (!c.zeichnetGerade()) return;
    // A stroke of another tool gets no live dimension even while it is being drawn.
    if (werkzeug != W::wand && werkzeug != W::linie && werkzeug != W::bogen && werkzeug != W::polylinie)
        return;
    const auto& von = c.zeichneVon();
    const auto& bis = c.zeichneBis();
    if (!von || !bis || *von == *bis) return;
    const auto d = cad::CADLiveBemassung::erzeuge(*von, *bis, liveBemassungsVersatz(t_.punkteProMM));
    if (!d) return;
    const auto& f = e_.farben;
    // The dimension line and both extension lines are separate segments of one path, so a single
    // stroke draws all three.
    QPainterPath pfad;
    pfad.moveTo(ansicht(d->masslinieVon));
    pfad.lineTo(ansicht(d->masslinieBis));
    pfad.moveTo(ansicht(d->hilfslinieVon.anfang));
    pfad.lineTo(ansicht(d->hilfslinieVon.ende));
    pfad.moveTo(ansicht(d->hilfslinieBis.anfang));
    pfad.lineTo(ansicht(d->hilfslinieBis.ende));
    p_.strokePath(pfad, einfacherStift(qFarbe(f.sekundaerText), 0.75));
    const QString text = QString::fromStdString(liveBemassungsText(d->massText, d->winkelText));
    zeichneText(ansicht(d->textPosition), text, caption2Ziffern_, qFarbe(f.sekundaerText));
}

void ZeichenRoutinen::gumball() {
    const auto& c = e_.controller;
    // The handles belong to the selection tool and disappear while a stroke is being drawn.
    if (c.aktivesWerkzeug() != cad::Werkzeug::auswahl || c.zeichnetGerade()) return;
    const auto sel = c.auswahl();
    if (!sel) return;
    const auto schwerpunkt = c.griffSchwerpunkt(*sel);
    if (!schwerpunkt) return;
    const auto griffe = c.griffPunkte(*sel);
    const auto& f = e_.farben;
    const auto& zug = e_.zustand.griffZug;
    const QPointF mitte = ansicht(*schwerpunkt);
    for (const auto& [griff, farbe] :
         {std::pair{cad::CADGriffArt::xAchse, f.orange}, std::pair{cad::CADGriffArt::yAchse, f.gruen}}) {
        // A selection need not offer every handle; those not in the map are passed over.
        const auto it = griffe.find(griff);
        if (it == griffe.end()) continue;
        const QColor q = qFarbe(farbe);
        const QPointF ende = ansicht(it->second);
        // The handle being dragged gets the thicker line. Without a drag the optional is empty and
        // equals neither handle.
        p_.setPen(einfacherStift(q, zug == griff ? 3 : 1.5));
        p_.drawLine(mitte, ende);
        p_.setPen(Qt::NoPen);
        p_.setBrush(q);
        p_.drawEllipse(ende, 4.5, 4.5);
    }
    if (const auto it = griffe.find(cad::CADGriffArt::drehung); it != griffe.end()) {
        const bool gezogen = zug == cad::CADGriffArt::drehung;
        p_.setPen(einfacherStift(qFarbe(f.blau, gezogen ? 1 : 0.7), gezogen ? 3 : 1.5));
        p_.setBrush(Qt::NoBrush);
        p_.drawEllipse(ansicht(it->second), 7.0, 7.0);
    }
    const auto wert = c.griffLiveWert();
    const auto& cursor = e_.zustand.griffCursor;
    if (wert && cursor) {
        // gumballText only distinguishes angle from length, so every handle but the rotation is
        // passed as the x axis.
        const auto art =
            zug == cad::CADGriffArt::drehung ? cad::CADGriffArt::drehung : cad::CADGriffArt::xAchse;
        // The offset is in view points, where y points down: 14 to the right of the pointer and 14
        // above it.
        const QPointF ort = ansicht(*cursor) + QPointF(14, -14);
        zeichneText(ort, QString::fromStdString(gumballText(art, *wert)), captionFettZiffern_,
                    qFarbe(f.primaerText));
    }
}

void ZeichenRoutinen::aufzug() {
    const auto& a = e_.zustand.aufzug;
    if (!a) return;
    // The user may drag in any direction, and y flips between model and view, so width or height
    // can come out negative. normalized() swaps the sides until both are positive.
    const QRectF rahmen = QRectF(ansicht(a->von), ansicht(a->bis)).normalized();
    const auto& f = e_.farben;
    p_.setPen(einfacherStift(qFarbe(f.akzent, 0.8), 1));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(rahmen);
    p_.fillRect(rahmen, qFarbe(f.akzent, 0.08));
}

} // namespace kelvo::app
