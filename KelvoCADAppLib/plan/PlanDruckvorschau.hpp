// The page of one plan sheet as its PDF export draws it: fitted into the area, centred, on white paper
// with a soft shadow, under the heading "cad.plan.vorschau". The page is rendered at its on-screen size
// times the device pixel ratio, again when that size changes; a failed rendering leaves the area empty.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/plan/CADPlan.hpp"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

class QLabel;

namespace kelvo::app {

// The page area alone: 6 px inside it stay free.
class PlanSeitenFlaeche : public QWidget {
    Q_OBJECT
public:
    explicit PlanSeitenFlaeche(QWidget* parent = nullptr);

    // Changes only when the revision or the sheet differ, so a selection change renders nothing.
    void setze(const cad::CADDocument& dokument, const cad::CADPlan& plan, std::uint64_t revision);
    // The page's frame fitted and centred in `flaeche` (paper millimetres, aspect kept).
    static QRectF seitenRahmen(const QRectF& flaeche, const cad::PlanEinstellungen& einstellungen);
    QRectF seitenRahmen() const;
    // Page renderings so far.
    int renderungen() const { return renderungen_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rendere(const QRectF& rahmen);

    cad::CADDocument dokument_ = cad::CADDocument::neu("Unbenannt");
    std::optional<cad::CADPlan> plan_;
    std::optional<std::uint64_t> revision_;
    std::optional<std::string> pdf_; // none: not rendered yet or the export failed
    bool pdfVersucht_ = false;
    QImage seite_;
    QSize seiteFuer_;
    int renderungen_ = 0;
};

class PlanDruckvorschau : public QWidget {
    Q_OBJECT
public:
    explicit PlanDruckvorschau(QWidget* parent = nullptr);

    void setze(const cad::CADDocument& dokument, const cad::CADPlan& plan, std::uint64_t revision);
    PlanSeitenFlaeche* flaeche() const { return flaeche_; }

private:
    QLabel* titel_ = nullptr;
    PlanSeitenFlaeche* flaeche_ = nullptr;
};

} // namespace kelvo::app
