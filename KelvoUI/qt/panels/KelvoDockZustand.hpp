// The dock arrangement of one application: which side a panel docks on, the frame of a floating panel
// window and the whole arrangement, with the JSON form every store of them shares.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QRectF>

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

namespace kelvo::ui {

// Thrown when a stored dock value cannot be read; nothing partial is produced.
class KelvoDockFehler : public KelvoError {
public:
    enum class Kind { missingKey, typeMismatch, dataCorrupted };
    KelvoDockFehler(Kind kind, const std::string& message, std::string pfad = {})
        : KelvoError("dock", kind, message, std::move(pfad))
        , kind(kind) {}
    Kind kind;
};

enum class KelvoDockSeite { links, rechts };

inline constexpr KelvoDockSeite alleDockSeiten[] = {KelvoDockSeite::links, KelvoDockSeite::rechts};

std::string_view rawValue(KelvoDockSeite seite);
// Exact, case-sensitive match of "links" or "rechts".
std::optional<KelvoDockSeite> dockSeite(std::string_view rawValue);

// A rectangle with the screen it belongs to. Its owner fixes the coordinate space; the detach state
// keeps y-up global screen coordinates and the screen's name.
struct KelvoDockRahmen {
    KelvoDockRahmen(double x, double y, double width, double height, std::optional<std::string> bildschirm)
        : x(x)
        , y(y)
        , width(width)
        , height(height)
        , bildschirm(std::move(bildschirm)) {}

    double x;
    double y;
    double width;
    double height;
    std::optional<std::string> bildschirm;

    // Keeps the origin as given and the size as QRectF reports it for a normalised rectangle, so a
    // negative width is stored as its absolute value.
    static KelvoDockRahmen aus(const QRectF& rect, std::optional<std::string> bildschirm);
    QRectF rect() const { return QRectF(x, y, width, height); }

    // Floating-point comparison: a NaN makes two frames unequal.
    bool operator==(const KelvoDockRahmen&) const = default;
};

struct KelvoDockZustand {
    std::vector<std::string> links;
    std::vector<std::string> rechts;
    std::vector<std::string> schwebend;
    std::map<std::string, KelvoDockRahmen> rahmen;

    const std::vector<std::string>& liste(KelvoDockSeite seite) const {
        return seite == KelvoDockSeite::links ? links : rechts;
    }
    bool operator==(const KelvoDockZustand&) const = default;
};

// JSON forms. Reading throws KelvoDockFehler for a missing key, a value of the wrong kind or a
// coordinate that is not a finite number, and a side for any text but its two raw values; further keys
// are ignored.
json::JSONValue toJSON(KelvoDockSeite seite);
KelvoDockSeite dockSeiteAusJSON(const json::JSONValue& wert);
json::JSONValue toJSON(const KelvoDockRahmen& rahmen);
json::JSONValue toJSON(const KelvoDockZustand& zustand);
KelvoDockRahmen dockRahmenAusJSON(const json::JSONValue& wert);
KelvoDockZustand dockZustandAusJSON(const json::JSONValue& wert);

} // namespace kelvo::ui

class QWidget;

namespace kelvo::ui {

// The dock a widget stands in: the nearest ancestor (or itself) a dock host marked with its side; none
// outside a dock.
std::optional<KelvoDockSeite> kelvoDockSeite(const QWidget* widget);
void setzeKelvoDockSeite(QWidget* widget, KelvoDockSeite seite);

} // namespace kelvo::ui
