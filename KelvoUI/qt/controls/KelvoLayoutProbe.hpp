// A diagnostic for layouts: lists every child widget laid out beyond a boundary by more than a
// tolerance, and every scroll area whose content is larger than it along an axis it does not scroll.
// Qt clips every widget to its parent, so overhanging children are otherwise simply cut off. Scroll
// areas, and widgets marked with `schneidetAb`, are judged themselves but not entered.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QRectF>
#include <QSize>
#include <QString>

class QWidget;

namespace kelvo::ui {

class PanelLayoutStore;

namespace KelvoUI {
inline constexpr const char* version = "0.7.6-beta";
}

class KelvoLayoutProbe {
public:
    KelvoLayoutProbe() = delete;

    struct Ausreisser {
        Ausreisser(QString beschreibung, double ueberstand)
            : beschreibung(std::move(beschreibung))
            , ueberstand(ueberstand) {}

        QString beschreibung;
        double ueberstand;
        bool operator==(const Ausreisser&) const = default;
    };

    struct Befund {
        QSize groesse;
        std::vector<Ausreisser> ausreisser;
    };

    // Boolean dynamic property: the widget clips its children on purpose, so they are not visited.
    static constexpr const char* schneidetAb = "kelvo.schneidetAb";

    // The tree below `wurzel`, depth first in stacking order; hidden and window children are skipped.
    static std::vector<Ausreisser> ueberstehende(const QWidget& wurzel, const QRectF& grenze,
                                                 double toleranz);
    // Lays the widget out at this size (off screen when it is not shown) and checks it against its
    // own rectangle.
    static std::vector<Ausreisser> ueberstehende(QWidget& inhalt, QSize groesse, double toleranz);

    static QString bericht(const std::vector<Ausreisser>& ausreisser);
    // The rectangle as "{{x, y}, {w, h}}" with the shortest exact numbers.
    static QString rechteckText(const QRectF& rechteck);

    // Two layouts known to overflow: true when the probe notices.
    static bool findetUeberlauf();
    static bool findetRollbereichUeberlauf();

    // Shows and expands every listed panel of the app in the store (the shared one without), which
    // stores the layout at once.
    static void alleAufklappen(const std::string& appID, const std::vector<std::string>& panelIDs,
                               PanelLayoutStore* store = nullptr);
    // Opens the panels in the shared store, then checks freshly built content at each size with
    // tolerance 0.5.
    static std::vector<Befund> spaltenBefund(const std::function<std::unique_ptr<QWidget>()>& inhalt,
                                             const std::string& appID,
                                             const std::vector<std::string>& panelIDs,
                                             const std::vector<QSize>& groessen);
    // The same over another store (tests keep the shared one untouched).
    static std::vector<Befund> spaltenBefund(const std::function<std::unique_ptr<QWidget>()>& inhalt,
                                             const std::string& appID,
                                             const std::vector<std::string>& panelIDs,
                                             const std::vector<QSize>& groessen, PanelLayoutStore& store);
};

} // namespace kelvo::ui
