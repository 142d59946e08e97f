// The canvas' frames: the document layer painted in strips side by side into an image of its own, that
// image drawn, then what is under way painted over it on the caller's painter. Holds what is kept from
// frame to frame: the strips' workers, each strip's laid-out text lines and the decoded underlays.
#pragma once

#include "canvas/UnterlagenBildCache.hpp"
#include "canvas/ZeichenRoutinen.hpp"
#include "canvas/ZeichenStreifen.hpp"
#include "canvas/ZeichenTextCache.hpp"
#include "canvas/ZeichenTransform.hpp"

#include <QImage>
#include <QSize>

#include <vector>

class QPainter;

namespace kelvo::app {

class ZeichenMaler {
public:
    explicit ZeichenMaler(int streifen = ZeichenStreifen::vorgabe());

    // One frame of `groesse` points at `dpr` device pixels per point through `ziel`. `eingabe`'s caches
    // are ignored: the painter's own serve.
    void male(QPainter& ziel, QSize groesse, double dpr, const ZeichenTransform& t,
              const ZeichenRoutinen::Eingabe& eingabe);
    // Only the document layer, into `bild` (cleared first), at the image's device pixel ratio.
    void maleDokument(QImage& bild, const ZeichenTransform& t, const ZeichenRoutinen::Eingabe& eingabe);

    int streifenAnzahl() const { return streifen_.anzahl(); }
    const UnterlagenBildCache& bildCache() const { return bildCache_; }
    // Lines laid out since the painter was made, over every strip and the overlays.
    std::uint64_t anzahlGesetzt() const;

private:
    ZeichenStreifen streifen_;
    std::vector<ZeichenTextCache> streifenTexte_; // one per strip, used only by its thread
    ZeichenTextCache ueberTexte_;                 // the overlays', on the caller's thread
    UnterlagenBildCache bildCache_;
    QImage ebene_; // the document layer of the last frame
};

} // namespace kelvo::app
