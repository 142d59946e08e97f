#include "KelvoCADAppLib/canvas/ZeichenMaler.hpp"

#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADPlanIndex.hpp"
#include "KelvoCADAppLib/canvas/ZeichenGeometrie.hpp"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace kelvo::app {

namespace {

std::atomic<int> laufendeAuftraege{0};

std::size_t elementAnzahl(const cad::CADDocument& dokument) {
    std::size_t elemente = 0;
    for (const auto& [art, name] : cad::CADEnumTexte<cad::CADAuswahl::Art>::faelle)
        elemente += cad::CADElementArten::anzahl(dokument, art);
    return elemente;
}

} // namespace

ZeichenMaler::ZeichenMaler()
    : ZeichenMaler(ZeichenStreifen::vorgabe()) {
    nachBedarf_ = true;
}

ZeichenMaler::ZeichenMaler(int streifen)
    : streifen_(streifen)
    , streifenTexte_(static_cast<std::size_t>(streifen_.anzahl()))
    , streifenVorrat_(static_cast<std::size_t>(streifen_.anzahl())) {}

ZeichenMaler::~ZeichenMaler() {
    lebt_.reset();
    verwirf();
}

int ZeichenMaler::laufende() {
    return laufendeAuftraege.load();
}

void ZeichenMaler::nebenherMalen(QObject* kontext, std::function<void()> fertig, std::size_t ab) {
    kontext_ = kontext;
    fertig_ = std::move(fertig);
    nebenherAb_ = std::max<std::size_t>(ab, 1);
}

bool ZeichenMaler::nebenherFuer(const cad::CADDocument& dokument) const {
    return nebenherAb_ > 0 && kontext_ && elementAnzahl(dokument) >= nebenherAb_;
}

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
    const auto& dok = eingabe.stand ? eingabe.stand->dokument : eingabe.controller.dokument();
    const auto& ausgeblendet =
        eingabe.stand ? eingabe.stand->ausgeblendeteGeschosse : eingabe.controller.ausgeblendeteGeschosse();
    // Decoded once here: the strips then only read the images.
    ZeichenRoutinen::bilderVorbereiten(dok, ausgeblendet, eingabe.unterlagenBilder, bildCache_);
    const auto sicht = [dpr](const QRect& s) {
        return QRectF(s.x() / dpr, s.y() / dpr, s.width() / dpr, s.height() / dpr);
    };
    const double zeile = ZeichenRoutinen::beschriftungsZeile();
    if (!aufteilung_ || !aufteilung_->fuer(dok, ausgeblendet, t, bild.size(), dpr, zeile)) {
        aufteilung_.reset();
        Aufteilung a{dok, ausgeblendet, t, bild.size(), dpr, zeile};
        a.kosten = ZeichenGeometrie::zeilenKosten(dok, ausgeblendet, t, bild.height(), dpr);
        a.umbrueche = ZeichenRoutinen::raumZeilenUmbrueche(dok);
        // Elements of every kind count (free geometry from an import is no cheaper than walls); an
        // underlay image costs its whole area, transformed: a plan with one takes every strip.
        if (nachBedarf_ && dok.unterlagen.empty()) {
            const std::size_t elemente = elementAnzahl(dok);
            a.hoechstens = static_cast<int>(std::clamp<std::size_t>(
                elemente / elementeJeStreifen, 1, static_cast<std::size_t>(ZeichenStreifen::maximum)));
        }
        // One search of the spatial index for all strips, before they start: each its own, they would wait
        // for one another's, and over a whole plan one pass over the index answers them all.
        a.teile = streifen_.streifen(bild.width() - 1, bild.height(), a.kosten, a.hoechstens);
        std::vector<cad::CADPlanRahmen> rahmen;
        for (const auto& teil : a.teile) {
            const auto r = ZeichenRoutinen::sichtRahmen(dok, t, sicht(teil), a.umbrueche);
            if (!r) break;
            rahmen.push_back(*r);
        }
        if (rahmen.size() == a.teile.size()) a.treffer = cad::planSucheJe(dok, rahmen);
        aufteilung_ = std::move(a);
    }
    const auto& kosten = aufteilung_->kosten;
    const std::ptrdiff_t umbrueche = aufteilung_->umbrueche;
    const auto& teile = aufteilung_->teile;
    const int hoechstens = aufteilung_->hoechstens;
    const auto& treffer = aufteilung_->treffer;
    // The openings' host walls too: strips looking them up side by side wait on the wall list's id
    // index, which every lookup takes hold of.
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
    const auto& z = e.zustand;
    Stand s;
    // Lists share their storage: copying and comparing unchanged lists is cheap.
    s.daten = e.stand ? *e.stand : ZeichenRoutinen::DokumentStand::von(e.controller);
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
        if (nebenherFuer(stand.daten.dokument)) {
            // The layer under way or asked for next may be this one already.
            const Auftrag* letzter = naechster_ ? naechster_.get() : auftrag_.get();
            if (!letzter || !(letzter->stand == stand)) {
                auto neu = neuerAuftrag(std::move(stand), t, eingabe);
                if (auftrag_) {
                    naechster_ = std::move(neu);
                } else {
                    starte(std::move(neu));
                }
            }
        } else {
            verwirf();
            if (ebene_.size() != pixel + QSize(1, 0) || ebene_.devicePixelRatio() != dpr) {
                ebene_ = QImage(pixel + QSize(1, 0), QImage::Format_ARGB32_Premultiplied);
                ebene_.setDevicePixelRatio(dpr);
            }
            stand_.reset(); // a paint that fails half-way is not kept
            maleDokument(ebene_, t, eingabe);
            stand_ = std::move(stand);
            ++ebenenGemalt_;
        }
    }
    if (!ebene_.isNull()) {
        // While a new layer is under way the last one shows, at the size it was painted for; one painted
        // for another view (a pan or zoom) is moved and scaled to this one, so the plan stays under the
        // pointer and under what is painted over it.
        const int b = ebene_.width() - 1, h = ebene_.height();
        const double r = ebene_.devicePixelRatio();
        const ZeichenTransform* alt = stand_ ? &stand_->transform : nullptr;
        if (alt && !(*alt == t) && alt->punkteProMM > 0 && t.punkteProMM > 0) {
            const double k = t.punkteProMM / alt->punkteProMM;
            ziel.save();
            ziel.setTransform(
                QTransform(k, 0, 0, k, t.offset.x - k * alt->offset.x, t.offset.y - k * alt->offset.y), true);
            ziel.drawImage(QRectF(0, 0, b / r, h / r), ebene_, QRectF(0, 0, b, h));
            ziel.restore();
        } else {
            ziel.drawImage(QRectF(0, 0, b / r, h / r), ebene_, QRectF(0, 0, b, h));
        }
    }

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

std::unique_ptr<ZeichenMaler::Auftrag> ZeichenMaler::neuerAuftrag(Stand stand, const ZeichenTransform& t,
                                                                  const ZeichenRoutinen::Eingabe& eingabe) {
    auto a = std::make_unique<Auftrag>();
    a->stand = std::move(stand);
    a->zustand = eingabe.zustand;
    a->controller = &eingabe.controller;
    a->transform = t;
    return a;
}

void ZeichenMaler::starte(std::unique_ptr<Auftrag> auftrag) {
    auftrag->nummer = ++auftraege_;
    const QSize pixel = auftrag->stand.pixel;
    auftrag->bild = QImage(pixel + QSize(1, 0), QImage::Format_ARGB32_Premultiplied);
    auftrag->bild.setDevicePixelRatio(auftrag->stand.dpr);
    auftrag_ = std::move(auftrag);
    ++laufendeAuftraege;
    // Everything the thread reads lives in the job, which stays put until the thread is joined.
    // The context outlives the thread: its painter joins the thread first.
    faden_ =
        std::thread([this, a = auftrag_.get(), kontext = kontext_.data(), lebt = std::weak_ptr<bool>(lebt_)] {
            const Stand& s = a->stand;
            ZeichenRoutinen::Eingabe e{*a->controller, a->zustand, s.farben, s.unterlagenBilder};
            e.stand = &s.daten;
            try {
                maleDokument(a->bild, a->transform, e);
            } catch (...) {
                a->fehler = true;
            }
            const std::uint64_t nummer = a->nummer;
            --laufendeAuftraege;
            if (kontext)
                QMetaObject::invokeMethod(
                    kontext,
                    [this, nummer, lebt] {
                        if (lebt.lock()) uebernimm(nummer);
                    },
                    Qt::QueuedConnection);
        });
}

void ZeichenMaler::uebernimm(std::uint64_t nummer) {
    if (!auftrag_ || auftrag_->nummer != nummer) return; // dropped meanwhile
    if (faden_.joinable()) faden_.join();
    std::unique_ptr<Auftrag> a = std::move(auftrag_);
    if (!a->fehler) {
        // Shown even when a newer one waits: it is closer to what is asked for than the last.
        ebene_ = std::move(a->bild);
        stand_ = std::move(a->stand);
        ++ebenenGemalt_;
    }
    if (naechster_) starte(std::move(naechster_));
    if (fertig_) fertig_();
}

void ZeichenMaler::verwirf() {
    naechster_.reset();
    if (faden_.joinable()) faden_.join();
    auftrag_.reset();
}

} // namespace kelvo::app
