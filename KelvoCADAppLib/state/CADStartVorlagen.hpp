// The eight built-in templates of the start screen: one per start choice with a starter kind, each
// writing a freshly built starter document, and their preview pictures.
#pragma once

#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/templates/CADEinsteigWahl.hpp"
#include "KelvoUI/suite/templates/Template.hpp"

#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::app::CADStartVorlagen {

inline constexpr std::string_view idPraefix = "cad.vorlage.";
inline constexpr double vorschauBreite = 480;
inline constexpr double vorschauHoehe = 288;

// Rebuilt on every call, in the order of the start choices.
std::vector<ui::Template> alle();

// The start choice behind an id "cad.vorlage.<choice>"; none for another form.
std::optional<cad::CADEinsteigWahl> wahl(const std::string& vorlagenId);

// 480 × 288; none for a template that is not a built-in one.
std::optional<QImage> vorschau(const ui::Template& vorlage);

// The footprints of boxes and cylinders fitted into a picture with at least 36 points of margin.
struct Draufsicht {
    double massstab = 0;
    // Picture coordinates, y up, lowest bodies first.
    std::vector<std::array<QPointF, 4>> teile;
};
std::optional<Draufsicht> draufsicht(const std::vector<cad::CADKoerper>& koerper, QSizeF groesse);
// The top view drawn: white ground, each footprint filled and outlined; none without a footprint.
std::optional<QImage> koerperDraufsicht(const std::vector<cad::CADKoerper>& koerper, QSizeF groesse);

} // namespace kelvo::app::CADStartVorlagen
