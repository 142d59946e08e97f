// The plan painter over a QPainter: the canvas draws elements through the same protocol as the sheets.
// Sheet points map to the painter's points as (x, hoehe − y), so a sheet of the painter's height lands
// upright; the painter's own transform comes on top. Strokes have butt caps and mitred joins as on the
// sheets; a stroke wider than a device pixel is filled as its outline, so that strips clipped apart give
// the pixels of one paint. Colours keep their opacity, fills take the non-zero rule.
#pragma once

#include "KelvoCAD/plan/PlanMaler.hpp"
#include "KelvoCADAppLib/canvas/PixelBild.hpp"

#include <QBrush>
#include <QFont>
#include <QPen>

#include <array>
#include <optional>
#include <vector>

class QPainter;
class QPainterPath;

namespace kelvo::app {

class QtPlanMaler final : public cad::PlanMaler {
public:
    explicit QtPlanMaler(QPainter& painter, double hoehe = 0);

    // Saves the painter's state and the dash pattern and intersects the clip; clipEnde restores both.
    void clipBeginn(const cad::PlanRechteck& rechteck) override;
    // Without an open group: nothing.
    void clipEnde() override;
    void flaecheFuellen(const std::vector<cad::PlanPunkt>& punkte, const cad::PlanFarbe& farbe) override;
    void pfadStrich(const std::vector<cad::PlanPunkt>& punkte, bool geschlossen, const cad::PlanFarbe& farbe,
                    double breitePt) override;
    void linieStrich(const cad::PlanPunkt& von, const cad::PlanPunkt& bis, const cad::PlanFarbe& farbe,
                     double breitePt) override;
    void bogenStrich(const cad::PlanPunkt& zentrum, double radiusPt, double startRad, double endRad,
                     const cad::PlanFarbe& farbe, double breitePt) override;
    void kreisStrich(const cad::PlanPunkt& zentrum, double radiusPt, const cad::PlanFarbe& farbe,
                     double breitePt) override;
    void rechteckStrich(const cad::PlanRechteck& rechteck, const cad::PlanFarbe& farbe,
                        double breitePt) override;
    void rechteckFuellen(const cad::PlanRechteck& rechteck, const cad::PlanFarbe& farbe) override;
    // `bei` is the bottom of the line, as on the cairo sheets; the face is the system's sans.
    void text(const std::string& text, const cad::PlanPunkt& bei, double hoehePt,
              const cad::PlanFarbe& farbe) override;
    // Negative, non-finite or all-zero lengths stroke solid.
    void strichmuster(const std::vector<double>& laengenPt) override;
    // The batches leave the painter's pen and brush as they set them: thin solid segments go into
    // one drawLines, fills without a pen.
    void streckenStrich(const std::vector<cad::PlanStrecke>& strecken, const cad::PlanFarbe& farbe,
                        double breitePt) override;
    // One painter path of every path of two or more finite points, stroked once.
    void zuegeStrich(const Zuege& zuege, const cad::PlanFarbe& farbe, double breitePt) override;
    void viereckFuellen(const std::array<cad::PlanPunkt, 4>& ecken, const cad::PlanFarbe& farbe) override;
    // `pixelgenau`: without antialiasing, written straight into the pixels where the painter allows (see
    // PixelBild).
    void flaechenFuellen(const std::vector<std::vector<cad::PlanPunkt>>& polygone,
                         const cad::PlanFarbe& farbe, bool pixelgenau) override;
    void viereckeFuellen(const std::vector<std::array<cad::PlanPunkt, 4>>& vierecke,
                         const cad::PlanFarbe& farbe, bool pixelgenau) override;
    // Without holes and in a thin solid pen: one drawPolygon with pen and brush.
    void flaecheMitRand(const std::vector<cad::PlanPunkt>& umriss,
                        const std::vector<std::vector<cad::PlanPunkt>>& loecher,
                        const cad::PlanFarbe& fuellung, const cad::PlanFarbe& rand, double breitePt) override;

    // Thin solid strokes where the painter allows: each segment one pixel wide straight into the pixels,
    // antialiased; otherwise as streckenStrich and zuegeStrich.
    void feineStrecken(const std::vector<cad::PlanStrecke>& strecken, const cad::PlanFarbe& farbe,
                       double breitePt) override;
    void feineZuege(const Zuege& zuege, const cad::PlanFarbe& farbe, double breitePt) override;

    static QColor farbe(const cad::PlanFarbe& farbe);

private:
    QPointF punkt(const cad::PlanPunkt& p) const { return {p.x, hoehe_ - p.y}; }
    QPen stift(const cad::PlanFarbe& farbe, double breitePt) const;
    void striche(const QPainterPath& pfad, const cad::PlanFarbe& farbe, double breitePt);
    // The last pen and brush made, kept: a big plan asks for the same ones tens of thousands of times.
    const QPen& gehaltenerStift(const cad::PlanFarbe& farbe, double breitePt);
    const QBrush& pinsel(const cad::PlanFarbe& farbe);
    // Whether strokes of this width come out no wider than a device pixel.
    bool duenn(double breitePt) const;
    // The pixels for fine strokes of this width, if they may be written straight.
    std::optional<PixelBild> feinePixel(double breitePt) const;

    QPainter& p_;
    double hoehe_;
    std::vector<double> muster_;
    std::vector<std::vector<double>> gespeicherteMuster_; // one per open clip group
    QFont schrift_;
    struct StiftSchluessel {
        cad::PlanFarbe farbe;
        double breite = 0;
        std::vector<double> muster;
        bool operator==(const StiftSchluessel&) const = default;
    };
    std::optional<StiftSchluessel> stiftFuer_;
    QPen stift_;
    std::optional<cad::PlanFarbe> pinselFuer_;
    QBrush pinsel_;
};

} // namespace kelvo::app
