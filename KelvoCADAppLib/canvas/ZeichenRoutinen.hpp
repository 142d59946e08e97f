// The canvas' drawing routines over one QPainter for one frame, in the fixed order: underlays, grid,
// origin mark, the document's elements kind by kind through each kind's plan drawing (rooms, walls,
// openings, stairs, roofs, section lines, free geometry with texts and dimensions, the smart-wall
// preview, symbols), then what is under way: the edit and stroke preview,
// the live dimension, the gumball and the selection frame. Widths are in points and stay fixed under
// zoom; nothing here changes state.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADPlanIndex.hpp"
#include "KelvoCAD/plan/CADElementZeichnung.hpp"
#include "KelvoCADAppLib/canvas/EbenenStrich.hpp"
#include "KelvoCADAppLib/canvas/UnterlagenBildCache.hpp"
#include "KelvoCADAppLib/canvas/ZeichenTextCache.hpp"
#include "KelvoCADAppLib/canvas/ZeichenTransform.hpp"
#include "KelvoCADAppLib/canvas/ZeichenZustand.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"

#include <QByteArray>
#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <unordered_set>
#include <vector>

class QPainter;

namespace kelvo::app {

class ZeichenRoutinen {
public:
    // What the document layer reads of the controller, taken at one moment: a layer painted on another
    // thread reads this copy while the controller goes on changing. Lists share their storage, so
    // taking and comparing it is cheap.
    struct DokumentStand {
        cad::CADDocument dokument = cad::CADDocument::neu("Unbenannt");
        std::vector<cad::CADAuswahl> auswahl;
        std::set<UUID> ausgeblendeteGeschosse;
        double raster = 0;
        std::vector<UUID> smartWarnungen;
        std::vector<UUID> smartMitglieder;

        static DokumentStand von(const cad::CADWerkzeugController& controller);
        bool operator==(const DokumentStand&) const = default;
    };

    struct Eingabe {
        const cad::CADWerkzeugController& controller;
        const ZeichenZustand& zustand;
        ui::PlattformFarben farben;
        std::map<UUID, QByteArray> unterlagenBilder; // read once per frame
        UnterlagenBildCache* bildCache = nullptr;    // none: decode every frame
        ZeichenTextCache* textCache = nullptr;       // none: lay out texts anew for this frame
        // Room for the batches kept from frame to frame, for this painter alone. None: room of the frame's.
        cad::CADElementZeichnung::Vorrat* vorrat = nullptr;
        // The cache holds this frame's images already (bilderVorbereiten) and is only read, so that
        // strips painting side by side can share it.
        bool bilderVorbereitet = false;
        // The most line breaks in a room's name, when the caller counted them once for all strips; they
        // say how far labels reach. None: counted here.
        std::optional<std::ptrdiff_t> raumZeilenUmbrueche;
        // The spatial index's answer for the view, when the caller searched once for all strips (for
        // the box sichtRahmen gives). None: searched here.
        const cad::CADPlanTreffer* treffer = nullptr;
        // Per opening of the document, its host wall's index in the wall list (kein: none), when the
        // caller looked them up once for all strips (at least for the openings of `treffer`).
        const std::vector<std::uint32_t>* oeffnungsWaende = nullptr;
        // The document layer reads this instead of the controller (which it then never touches); what
        // is under way still reads the controller.
        const DokumentStand* stand = nullptr;
    };
    static constexpr std::uint32_t kein = 0xffffffffu;

    // The height of a line of the labels' caption face, in points.
    static double beschriftungsZeile();
    // What raumZeilenUmbrueche takes.
    static std::ptrdiff_t raumZeilenUmbrueche(const cad::CADDocument& dokument);
    // The box in the plan the view `sicht` (points) searches the spatial index for: widened by how far
    // strokes and room labels reach. None where it is not finite.
    static std::optional<cad::CADPlanRahmen> sichtRahmen(const cad::CADDocument& dokument,
                                                         const ZeichenTransform& t, const QRectF& sicht,
                                                         std::ptrdiff_t raumZeilenUmbrueche);

    ZeichenRoutinen(QPainter& painter, const ZeichenTransform& t, Eingabe eingabe);

    // Every routine below in draw order: the document layer, what is under way, then frameEnde().
    void alle(QSizeF flaeche);
    // What changes only with the document, the transform, the gates and the selection: underlays to
    // symbols. Elements wholly outside `sicht` (points; default the whole area) are skipped.
    void dokumentEbene(QSizeF flaeche, std::optional<QRectF> sicht = std::nullopt);
    // What is under way, over the document layer: previews, live dimension, gumball, selection frame.
    void ueberlagerungen();
    // Ends the frame for the text cache: lines this frame did not draw are dropped.
    void frameEnde();

    // Decodes what the frame's underlays need into the cache and drops images of deleted underlays.
    static void bilderVorbereiten(const cad::CADWerkzeugController& controller,
                                  const std::map<UUID, QByteArray>& unterlagenBilder,
                                  UnterlagenBildCache& cache);
    static void bilderVorbereiten(const cad::CADDocument& dokument,
                                  const std::set<UUID>& ausgeblendeteGeschosse,
                                  const std::map<UUID, QByteArray>& unterlagenBilder,
                                  UnterlagenBildCache& cache);

    void unterlagen();
    void raster(QSizeF flaeche);
    void ursprungsmarke();
    // The document's elements of the kinds, each through its kind's plan drawing: the steps of the drawing
    // order that hold one of them, in that order (lines and polylines are one step).
    void elemente(std::initializer_list<cad::CADAuswahl::Art> arten);
    void smartVorschau();
    void vorschau();
    void liveBemassung();
    void gumball();
    void aufzug();
    // The snap marker where the pointer snaps: a square on points, a cross on the grid, a circle
    // on edges and directions.
    void fangMarke();

    // Radius in points of the smart preview's markers: 200 mm, at least 8 points.
    static double smartVorschauRadius(double punkteProMM);
    // Distance in mm of the live dimension from its stroke: 16 points, at least 50 mm.
    static double liveBemassungsVersatz(double punkteProMM);
    // The live dimension's read-out: length and direction, filled in one pass.
    static std::string liveBemassungsText(const std::string& massText, const std::string& winkelText);
    // The gumball's live value: degrees with one decimal for the rotation, whole mm for an axis.
    static std::string gumballText(cad::CADGriffArt griff, double wert);

    // The pen of a layer from CADDocument::ebenenDarstellung.
    EbenenStrich ebenenStrich(const UUID& ebeneId, const ui::DesignTokens::KelvoColor& vorgabe,
                              double breite) const;
    // The room's label: its name and its clear area in m² with two decimals, filled in one pass.
    static std::string raumBeschriftung(const cad::Raum& raum, const cad::CADDocument& dokument);
    // The pattern of that label in the current language.
    static std::string raumBeschriftungsMuster();

private:
    QPointF ansicht(const cad::CADPoint& p) const;
    // The document layer's inputs: from the given stand, else from the controller.
    const std::vector<cad::CADAuswahl>& auswahlMenge() const;
    const std::set<UUID>& ausgeblendeteGeschosse() const;
    // The element drawings' surface over `maler`: this frame's colours, scale and kept label lines.
    cad::CADElementZeichnung::Flaeche planFlaeche(cad::PlanMaler& maler);
    static cad::PlanFarbe planFarbe(const ui::DesignTokens::KelvoColor& f, double anteil = 1);
    static cad::CADElementZeichnung::Strich planStrich(const EbenenStrich& s);
    // Whether a model box widened by `randPt` points can reach the view; true while the view is unknown.
    bool imBild(double minX, double minY, double maxX, double maxY, double randPt) const {
        return imBild(minX, minY, maxX, maxY, randPt, randPt);
    }
    // The same with a margin of its own across and along the view's height.
    bool imBild(double minX, double minY, double maxX, double maxY, double randX, double randY) const;
    // What the plan's spatial index finds in the view, searched once per frame; null while the view is
    // unknown or not finite, then every element is a candidate.
    const cad::CADPlanTreffer* sichtTreffer();
    QPen stift(const EbenenStrich& s) const;
    // Device pixels per point.
    double geraeteSkala() const;
    // Whether the painter draws the pen's strokes no wider than a device pixel.
    bool duenn(const QPen& pen) const;
    // A stroke of the document layer: the same pixels in every strip, whatever its width.
    void strich(const QPainterPath& pfad, const QPen& pen);
    static QPainterPath strecke(const QPointF& a, const QPointF& b);
    bool ebeneZeigt(const UUID& ebeneId) const;
    bool geschossZeigt(const UUID& geschossId) const;
    bool inAuswahl(const cad::CADAuswahl& a) const;
    void zeichneText(const QPointF& mitte, const QString& text, const QFont& font, const QColor& farbe);
    void zeichneText(const QPointF& mitte, const std::string& text, const QFont& font, const QColor& farbe);

    // The drawing order of the document's elements (ZeichenRoutinen.cpp); with `nur`, only the steps that
    // hold one of its kinds.
    void folge(const std::initializer_list<cad::CADAuswahl::Art>* nur);
    // One batch of the kinds' shared plan drawing over their elements, in turn.
    template <cad::CADAuswahl::Art... A> void arten();
    // Calls f with each element of the kind the canvas shows: on a shown layer, for the kinds hidden with
    // their storey on a shown one, and in a view the index hits for the kinds it takes from there.
    template <cad::CADAuswahl::Art A, typename F> void fuer(F&& f);
    // The kind's look on the canvas for one paint: a callable from a record to its look, none to leave
    // the record out.
    template <cad::CADAuswahl::Art A> auto blick(cad::CADElementZeichnung::Flaeche& flaeche);
    template <cad::CADAuswahl::Art A> auto linienBlick();
    template <cad::CADAuswahl::Art A> cad::CADElementZeichnung::Wie wieAusgewaehlt(const UUID& id) const;
    // Free texts, which are no kind of the table.
    void beschriftungen();

    QPainter& p_;
    ZeichenTransform t_;
    Eingabe e_;
    std::optional<QRectF> sicht_; // the view in points, once alle() knows it
    std::optional<cad::CADPlanTreffer> treffer_;
    const cad::CADDocument& dok_;
    // Per frame: each layer's visibility and look, looked up once.
    struct EbenenInfo {
        bool sichtbar = true;
        bool hatFarbe = false; // farbeHex present, readable or not
        std::optional<cad::CADEbenenDarstellung> darstellung;
    };
    std::map<UUID, EbenenInfo> ebenen_;
    // The last layer's and storey's visibility asked for.
    mutable std::optional<std::pair<UUID, bool>> letzteEbene_;
    mutable std::optional<std::pair<UUID, bool>> letztesGeschoss_;
    // The selection by kind, so each element's test does not walk the whole selection.
    std::array<std::unordered_set<UUID>, 14> auswahl_;
    ZeichenTextCache eigeneTexte_; // used without a cache from outside
    ZeichenTextCache& texte_;
    const QFont* schrift_ = nullptr;       // the painter's font, once a text has set it
    const QFont* metrikSchrift_ = nullptr; // the font whose line spacing metrikZeile_ holds
    double metrikZeile_ = 0;
    std::optional<QPen> textStift_; // the pen of the last text's colour
    ZeichenGlyphen glyphen_;        // a label's lines, gathered for one call
    bool etikettenSammeln_ = false; // labels wait for the next ones (see arten())
    QFont caption_;
    QFont captionFett_;
    QFont captionSerif_;
    QFont body_;
    QFont caption2Ziffern_;    // the live dimension
    QFont captionFettZiffern_; // the gumball's live value
};

} // namespace kelvo::app
