// The canvas' frames: the document layer painted in strips side by side into an image of its own, that
// image drawn, then what is under way painted over it on the caller's painter. Holds what is kept from
// frame to frame: the strips' workers, each strip's laid-out text lines, the decoded underlays and the
// layer itself, painted again only when something it shows differs from the last frame's (a hover or a
// tool preview repaints only what is under way). A big plan's layer may be painted on a thread of its
// own (nebenherMalen), so that the caller's thread goes on answering input meanwhile.
#pragma once

#include "KelvoCADAppLib/canvas/UnterlagenBildCache.hpp"
#include "KelvoCADAppLib/canvas/ZeichenRoutinen.hpp"
#include "KelvoCADAppLib/canvas/ZeichenStreifen.hpp"
#include "KelvoCADAppLib/canvas/ZeichenTextCache.hpp"
#include "KelvoCADAppLib/canvas/ZeichenTransform.hpp"

#include "KelvoCAD/model/CADAuswahl.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCADAppLib/canvas/ZeichenZustand.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <QObject>
#include <QPointer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

class QPainter;

namespace kelvo::app {

class ZeichenMaler {
public:
    // Strips for this machine (ZeichenStreifen::vorgabe()), of which a frame takes as many as its plan is
    // worth: a drawing of a few hundred elements paints faster on one thread than woken threads start.
    // A plan with an underlay image takes them all.
    ZeichenMaler();
    // Always `streifen` strips.
    explicit ZeichenMaler(int streifen);
    // Waits for a layer under way on its thread.
    ~ZeichenMaler();
    ZeichenMaler(const ZeichenMaler&) = delete;
    ZeichenMaler& operator=(const ZeichenMaler&) = delete;

    // From now on the layer of a plan of at least `ab` elements is painted on a thread of its own: a
    // frame that needs a new one starts it and shows the last layer painted (none at first) under what
    // is under way; once it is done, `fertig` runs on the thread of `kontext` (which repaints) and the
    // next frame shows it. The settled frame is the one painted in place. Such a plan takes longer than
    // a click may wait for its answer.
    void nebenherMalen(QObject* kontext, std::function<void()> fertig, std::size_t ab = nebenherAb);
    static constexpr std::size_t nebenherAb = 10000;
    // A layer is under way on its thread, or done and not yet shown.
    bool ebeneUnterwegs() const { return auftrag_ != nullptr; }
    // Layers under way on threads in this process.
    static int laufende();

    // One frame of `groesse` points at `dpr` device pixels per point through `ziel`. `eingabe`'s caches
    // are ignored: the painter's own serve.
    void male(QPainter& ziel, QSize groesse, double dpr, const ZeichenTransform& t,
              const ZeichenRoutinen::Eingabe& eingabe);
    // Only the document layer, into `bild` (cleared first) less its last column, which is spare (see
    // ZeichenStreifen), at the image's device pixel ratio.
    void maleDokument(QImage& bild, const ZeichenTransform& t, const ZeichenRoutinen::Eingabe& eingabe);

    // The kept layer is painted anew at the next frame (fonts or language changed).
    void verwerfen() { stand_.reset(); }
    // Document layers painted by male() since the painter was made.
    int ebenenGemalt() const { return ebenenGemalt_; }

    int streifenAnzahl() const { return streifen_.anzahl(); }
    // The strips the last document layer was painted in.
    int letzteStreifen() const { return aufteilung_ ? static_cast<int>(aufteilung_->teile.size()) : 0; }
    // The elements a strip takes at least, for a painter made without a count.
    static constexpr std::size_t elementeJeStreifen = 1000;
    const UnterlagenBildCache& bildCache() const { return bildCache_; }
    // Lines laid out since the painter was made, over every strip and the overlays.
    std::uint64_t anzahlGesetzt() const;

private:
    // Everything the document layer reads: equal values give equal pixels.
    struct Stand {
        ZeichenRoutinen::DokumentStand daten;
        std::optional<UnterlagenZug> unterlageZug;
        std::optional<cad::CADPoint> kalibrierungVon;
        std::optional<cad::CADPoint> kalibrierungCursor; // the pointer, only while calibrating
        std::optional<UUID> ausgewaehlteBemassung;
        std::optional<BemassungsZug> bemassungsZug;
        std::optional<BemassungsLive> bemassungsLive;
        ui::PlattformFarben farben;
        std::map<UUID, QByteArray> unterlagenBilder;
        ZeichenTransform transform{1, {}};
        QSize pixel;
        double dpr = 1;
        ui::Locale locale;
        std::string raumMuster;

        static Stand von(const ZeichenRoutinen::Eingabe& e, const ZeichenTransform& t, QSize pixel,
                         double dpr);
        bool operator==(const Stand&) const = default;
    };

    // The openings' host walls as the last frame found them, for the lists it found them in: a frame
    // of the same lists reads them again, one of changed lists tries the old index first (an edit
    // rarely moves the walls). Per opening: the wall's index, ZeichenRoutinen::kein, or kUngesucht.
    struct OeffnungsWirte {
        cad::CADListe<cad::Wand> waende;
        cad::CADListe<cad::Oeffnung> oeffnungen;
        std::vector<std::uint32_t> index;
    };
    static constexpr std::uint32_t kUngesucht = ZeichenRoutinen::kein - 1;
    const std::vector<std::uint32_t>& oeffnungsWirte(const cad::CADDocument& dok,
                                                     const std::vector<cad::CADPlanTreffer>& treffer);

    // How the last document layer was cut into strips and what the plan's index found in each, for the
    // values it was worked out from: a layer painted again over an unchanged plan and view (a selection,
    // fonts or colours changed) starts its strips at once.
    struct Aufteilung {
        cad::CADDocument dokument = cad::CADDocument::neu("Unbenannt");
        std::set<UUID> ausgeblendeteGeschosse;
        ZeichenTransform transform{1, {}};
        QSize bild;
        double dpr = 1;
        double zeile = 0; // a caption line's height, which the labels' reach follows
        std::vector<double> kosten;
        std::ptrdiff_t umbrueche = 0;
        int hoechstens = ZeichenStreifen::maximum; // strips at most
        std::vector<QRect> teile;
        std::vector<cad::CADPlanTreffer> treffer;
        bool fuer(const cad::CADDocument& d, const std::set<UUID>& aus, const ZeichenTransform& t, QSize b,
                  double r, double z) const {
            return dokument == d && ausgeblendeteGeschosse == aus && transform == t && bild == b &&
                   dpr == r && zeile == z;
        }
    };
    std::optional<Aufteilung> aufteilung_;

    // A layer painted on its own thread from copies of what it reads.
    struct Auftrag {
        Stand stand;
        ZeichenZustand zustand;
        const cad::CADWerkzeugController* controller = nullptr; // never read for the layer
        ZeichenTransform transform{1, {}};
        QImage bild;
        std::uint64_t nummer = 0;
        bool fehler = false;
    };
    static std::unique_ptr<Auftrag> neuerAuftrag(Stand stand, const ZeichenTransform& t,
                                                 const ZeichenRoutinen::Eingabe& eingabe);
    void starte(std::unique_ptr<Auftrag> auftrag);
    // On the caller's thread once the job's thread is done: shows its layer, starts the next one.
    void uebernimm(std::uint64_t nummer);
    // Waits for the job under way and drops it.
    void verwirf();
    bool nebenherFuer(const cad::CADDocument& dokument) const;

    ZeichenStreifen streifen_;
    bool nachBedarf_ = false;                                      // strips by the plan's cost
    std::vector<ZeichenTextCache> streifenTexte_;                  // one per strip, used only by its thread
    std::vector<cad::CADElementZeichnung::Vorrat> streifenVorrat_; // the same
    ZeichenTextCache ueberTexte_;                                  // the overlays', on the caller's thread
    UnterlagenBildCache bildCache_;
    QImage ebene_;               // the document layer of the last frame
    std::optional<Stand> stand_; // what ebene_ shows
    std::optional<OeffnungsWirte> wirte_;
    int ebenenGemalt_ = 0;

    QPointer<QObject> kontext_;
    std::function<void()> fertig_;
    std::size_t nebenherAb_ = 0;         // 0: always in place
    std::unique_ptr<Auftrag> auftrag_;   // under way, or done and not yet taken
    std::unique_ptr<Auftrag> naechster_; // the newest asked for while one is under way
    std::uint64_t auftraege_ = 0;
    std::thread faden_;
    // Answers from the thread reach the painter only while this lives (on the caller's thread).
    std::shared_ptr<bool> lebt_ = std::make_shared<bool>(true);
};

} // namespace kelvo::app
