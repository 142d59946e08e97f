#include "KelvoCADAppLib/canvas/ZeichenMaler.hpp"

#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADPlanIndex.hpp"
#include "KelvoCADAppLib/canvas/ZeichenGeometrie.hpp"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kelvo::app {

ZeichenMaler::ZeichenMaler()
    : ZeichenMaler(ZeichenStreifen::vorgabe()) {
    nachBedarf_ = true;
}

ZeichenMaler::ZeichenMaler(int streifen)
    : streifen_(streifen)
    , streifenTexte_(static_cast<std::size_t>(streifen_.anzahl()))
    , streifenVorrat_(static_cast<std::size_t>(streifen_.anzahl())) {}

std::uint64_t ZeichenMaler::anzahlGesetzt() const {
    std::uint64_t n = ueberTexte_.anzahlGesetzt();
    for (const auto& t : streifenTexte_)
        n += t.anzahlGesetzt();
    return n;
}

void ZeichenMaler::maleDokument(QImage& bild, const ZeichenTransform& t,
                                const ZeichenRoutinen::Eingabe& eingabe) {
    if (bild.width() < 2) return;
    const double dpr = bild.devicePixelRatio();
    const QSizeF flaeche((bild.width() - 1) / dpr, bild.height() / dpr);
    // Decoded once here: the strips then only read the images.
    ZeichenRoutinen::bilderVorbereiten(eingabe.controller, eingabe.unterlagenBilder, bildCache_);
    const auto& controller = eingabe.controller;
    const auto sicht = [dpr](const QRect& s) {
        return QRectF(s.x() / dpr, s.y() / dpr, s.width() / dpr, s.height() / dpr);
    };
    const double zeile = ZeichenRoutinen::beschriftungsZeile();
    if (!aufteilung_ || !aufteilung_->fuer(controller.dokument(), controller.ausgeblendeteGeschosse(), t,
                                           bild.size(), dpr, zeile)) {
        aufteilung_.reset();
        Aufteilung a{controller.dokument(), controller.ausgeblendeteGeschosse(), t, bild.size(), dpr, zeile};
        a.kosten = ZeichenGeometrie::zeilenKosten(controller.dokument(), controller.ausgeblendeteGeschosse(),
                                                  t, bild.height(), dpr);
        a.umbrueche = ZeichenRoutinen::raumZeilenUmbrueche(controller.dokument());
        // Elements of every kind count (free geometry from an import is no cheaper than walls); an
        // underlay image costs its whole area, transformed: a plan with one takes every strip.
        if (nachBedarf_ && controller.dokument().unterlagen.empty()) {
            std::size_t elemente = 0;
            for (const auto& [art, name] : cad::CADEnumTexte<cad::CADAuswahl::Art>::faelle)
                elemente += cad::CADElementArten::anzahl(controller.dokument(), art);
            a.hoechstens = static_cast<int>(std::clamp<std::size_t>(
                elemente / elementeJeStreifen, 1, static_cast<std::size_t>(ZeichenStreifen::maximum)));
        }
        // One search of the spatial index for all strips, before they start: each its own, they would wait
        // for one another's, and over a whole plan one pass over the index answers them all.
        a.teile = streifen_.streifen(bild.width() - 1, bild.height(), a.kosten, a.hoechstens);
        std::vector<cad::CADPlanRahmen> rahmen;
        for (const auto& teil : a.teile) {
            const auto r = ZeichenRoutinen::sichtRahmen(controller.dokument(), t, sicht(teil), a.umbrueche);
            if (!r) break;
            rahmen.push_back(*r);
        }
        if (rahmen.size() == a.teile.size()) a.treffer = cad::planSucheJe(controller.dokument(), rahmen);
        aufteilung_ = std::move(a);
    }
    const auto& kosten = aufteilung_->kosten;
    const std::ptrdiff_t umbrueche = aufteilung_->umbrueche;
    const auto& teile = aufteilung_->teile;
    const int hoechstens = aufteilung_->hoechstens;
    const auto& treffer = aufteilung_->treffer;
    // The openings' host walls too: strips looking them up side by side wait on the wall list's id
    // index, which every lookup takes hold of.
    const auto& dok = controller.dokument();
    const std::vector<std::uint32_t>* oeffnungsWaende = nullptr;
    if (!treffer.empty() && !dok.oeffnungen.empty()) oeffnungsWaende = &oeffnungsWirte(dok, treffer);
    streifen_.male(
        bild,
        [&](QPainter& painter, const QRect& streifen, int index) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(streifen, Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.setRenderHint(QPainter::Antialiasing);
            // The strip's painter works on the bare pixels: points become device pixels here, as they would
            // on the image itself.
            if (dpr != 1) painter.scale(dpr, dpr);
            ZeichenRoutinen::Eingabe e = eingabe;
            e.bildCache = &bildCache_;
            e.bilderVorbereitet = true;
            e.textCache = &streifenTexte_[static_cast<std::size_t>(index)];
            e.vorrat = &streifenVorrat_[static_cast<std::size_t>(index)];
            e.raumZeilenUmbrueche = umbrueche;
            const auto k = static_cast<std::size_t>(index);
            if (k < treffer.size() && teile[k] == streifen) {
                e.treffer = &treffer[k];
                e.oeffnungsWaende = oeffnungsWaende;
            }
            ZeichenRoutinen routinen(painter, t, std::move(e));
            routinen.dokumentEbene(flaeche, sicht(streifen));
            routinen.frameEnde();
        },
        kosten, hoechstens);
}

const std::vector<std::uint32_t>&
ZeichenMaler::oeffnungsWirte(const cad::CADDocument& dok, const std::vector<cad::CADPlanTreffer>& treffer) {
    const std::size_t n = dok.oeffnungen.size();
    std::vector<std::uint32_t> vorher;
    if (!wirte_ || !(wirte_->oeffnungen == dok.oeffnungen) || !(wirte_->waende == dok.waende)) {
        if (wirte_) vorher = std::move(wirte_->index);
        wirte_ = OeffnungsWirte{dok.waende, dok.oeffnungen, std::vector<std::uint32_t>(n, kUngesucht)};
    }
    auto& index = wirte_->index;
    for (const auto& tr : treffer) {
        for (const auto k : tr.oeffnungen) {
            if (k >= n || index[k] != kUngesucht) continue;
            index[k] = ZeichenRoutinen::kein;
            const auto& o = dok.oeffnungen[k];
            if (!o.wandId) continue;
            if (k < vorher.size() && vorher[k] < dok.waende.size() && dok.waende[vorher[k]].id == *o.wandId) {
                index[k] = vorher[k];
            } else if (const auto w = dok.waende.indexVon(*o.wandId)) {
                index[k] = static_cast<std::uint32_t>(*w);
            }
        }
    }
    return index;
}

ZeichenMaler::Stand ZeichenMaler::Stand::von(const ZeichenRoutinen::Eingabe& e, const ZeichenTransform& t,
                                             QSize pixel, double dpr) {
    const auto& c = e.controller;
    const auto& z = e.zustand;
    Stand s;
    s.dokument = c.dokument(); // lists share their storage: copying and comparing unchanged lists is cheap
    s.auswahl = c.auswahlMenge();
    s.ausgeblendeteGeschosse = c.ausgeblendeteGeschosse();
    s.raster = c.rasterSchrittMm();
    s.smartWarnungen = c.smartOeffnungsWarnungen();
    s.smartMitglieder = c.smartVorschauMitglieder();
    s.unterlageZug = z.unterlageZug;
    s.kalibrierungVon = z.kalibrierungVon;
    if (z.kalibrierungVon) s.kalibrierungCursor = z.cursorBild;
    s.ausgewaehlteBemassung = z.ausgewaehlteBemassungId;
    s.bemassungsZug = z.bemassungsZug;
    s.bemassungsLive = z.bemassungsLive;
    s.farben = e.farben;
    s.unterlagenBilder = e.unterlagenBilder;
    s.transform = t;
    s.pixel = pixel;
    s.dpr = dpr;
    s.locale = ui::L10n::locale();
    s.raumMuster = ZeichenRoutinen::raumBeschriftungsMuster();
    return s;
}

void ZeichenMaler::male(QPainter& ziel, QSize groesse, double dpr, const ZeichenTransform& t,
                        const ZeichenRoutinen::Eingabe& eingabe) {
    const QSize pixel(static_cast<int>(std::ceil(groesse.width() * dpr)),
                      static_cast<int>(std::ceil(groesse.height() * dpr)));
    if (pixel.isEmpty()) return;
    Stand stand = Stand::von(eingabe, t, pixel, dpr);
    if (!stand_ || !(*stand_ == stand)) {
        if (ebene_.size() != pixel + QSize(1, 0) || ebene_.devicePixelRatio() != dpr) {
            ebene_ = QImage(pixel + QSize(1, 0), QImage::Format_ARGB32_Premultiplied);
            ebene_.setDevicePixelRatio(dpr);
        }
        stand_.reset(); // a paint that fails half-way is not kept
        maleDokument(ebene_, t, eingabe);
        stand_ = std::move(stand);
        ++ebenenGemalt_;
    }
    ziel.drawImage(QRectF(0, 0, pixel.width() / dpr, pixel.height() / dpr), ebene_,
                   QRectF(0, 0, pixel.width(), pixel.height()));

    ZeichenRoutinen::Eingabe e = eingabe;
    e.bildCache = &bildCache_;
    e.bilderVorbereitet = true;
    e.textCache = &ueberTexte_;
    const bool glatt = ziel.testRenderHint(QPainter::Antialiasing);
    ziel.setRenderHint(QPainter::Antialiasing);
    ZeichenRoutinen routinen(ziel, t, std::move(e));
    routinen.ueberlagerungen();
    routinen.frameEnde();
    ziel.setRenderHint(QPainter::Antialiasing, glatt);
}

} // namespace kelvo::app
