// The plan work area of a document window: the sheet list (210 to 300 px wide) beside the sheet preview
// area, split by a movable divider. It owns the work area's thumbnail cache, which lives as long as the
// frame.
#pragma once

#include "KelvoCADAppLib/plan/PlanBlattDienste.hpp"

#include <QSplitter>

#include <memory>

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class PlanSeitenleiste;
class PlanThumbnailCache;
class PlanVorschauBereich;

class PlanBereichView : public QSplitter {
    Q_OBJECT
public:
    static constexpr int listeMin = 210;
    static constexpr int listeIdeal = 235;
    static constexpr int listeMax = 300;

    explicit PlanBereichView(std::shared_ptr<cad::CADWerkzeugController> controller,
                             QWidget* parent = nullptr);

    PlanThumbnailCache& thumbnails() const { return *thumbnails_; }
    PlanSeitenleiste* seitenleiste() const { return liste_; }
    PlanVorschauBereich* vorschauBereich() const { return bereich_; }

private:
    std::shared_ptr<cad::CADWerkzeugController> controller_;
    PlanThumbnailCache* thumbnails_ = nullptr;
    PlanSeitenleiste* liste_ = nullptr;
    PlanVorschauBereich* bereich_ = nullptr;
};

} // namespace kelvo::app
