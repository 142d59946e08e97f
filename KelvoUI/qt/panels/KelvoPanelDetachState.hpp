// Where each dock panel stands: in the left or right dock or floating. Publishes the floating set and
// the arrangement, keeps both and the remembered frames per screen set in the user defaults under
// "kelvo." + app id + ".panels.detached", ".panels.dock" and ".panels.framesByDisplay".
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QRect>
#include <QRectF>

#include "JSONValue.hpp"
#include "KelvoDockZustand.hpp"
#include "KelvoRahmenKlemme.hpp"

namespace kelvo::platform {
class UserDefaults;
}

namespace kelvo::ui {

// Remembered panel window entries: by screen-set signature, then by panel id. An entry is kept in
// its JSON form (a window-memory entry) until the floating windows read it.
using RahmenJeKonstellation = std::map<std::string, std::map<std::string, json::JSONValue>>;

json::JSONValue toJSON(const RahmenJeKonstellation& rahmen);
// An object of objects of window entries whose "relativ" and "absolut" frames read; anything else
// gives no value.
std::optional<RahmenJeKonstellation> rahmenJeKonstellationAusJSON(const json::JSONValue& wert);

// A panel the caller can show, with the side it belongs to while the arrangement does not place it.
struct BekannterPanel {
    std::string id;
    KelvoDockSeite standard;
};

// Main thread only. Nothing is stored while the app id is empty.
class KelvoPanelDetachState : public QObject {
    Q_OBJECT
public:
    explicit KelvoPanelDetachState(platform::UserDefaults& defaults, QObject* parent = nullptr);
    // Over the standard user defaults; asserts the main thread.
    static KelvoPanelDetachState& shared();

    // Loads the three keys; an unreadable key gives the empty value for that key alone. Writes nothing.
    void configure(const std::string& appID);
    const std::string& appID() const { return appID_; }

    const std::set<std::string>& abgekoppelt() const { return abgekoppelt_; }
    const KelvoDockZustand& dock() const { return dock_; }

    bool istAbgekoppelt(const std::string& id) const { return abgekoppelt_.contains(id); }
    KelvoDockSeite seite(const std::string& id, KelvoDockSeite standard) const;
    // The side's stored ids that `bekannt` lists, then the listed ids placed on neither side whose
    // default is this side. Floating panels are included.
    std::vector<std::string> ids(KelvoDockSeite seite, const std::vector<BekannterPanel>& bekannt) const;
    // Moves a panel before `vor` (or to the end) of a side; whether it floats is not touched.
    void verschiebe(const std::string& id, KelvoDockSeite auf, const std::optional<std::string>& vor,
                    const std::vector<BekannterPanel>& bekannt);
    // Docks a floating panel at its place again; a docked id changes nothing.
    void andocken(const std::string& id);
    // Moves the panel to the end of the side first, also when it is docked.
    void andocken(const std::string& id, KelvoDockSeite auf);
    void alleAndocken();
    // Docks everything and empties the arrangement; the frames per screen set stay.
    void zuruecksetzen();

    // For workspace presets.
    KelvoDockZustand momentaufnahme() const;
    void anwenden(const KelvoDockZustand& zustand);
    const RahmenJeKonstellation& rahmenMomentaufnahme() const { return rahmenJeKonstellation_; }
    void setzeRahmenJeKonstellation(RahmenJeKonstellation rahmen);

    // klemme() against the current screens, each named by QScreen::name(), in y-up global coordinates.
    static KelvoDockRahmen klemmeAufBildschirme(const KelvoDockRahmen& rahmen);
    static std::vector<KlemmBildschirm> bildschirme();
    // A Qt (y-down) global rectangle in the stored y-up form: origin at the primary screen's bottom left.
    static QRectF yOben(const QRect& qtRechteck, double primaerHoehe);

    std::string schluessel(const char* suffix) const { return "kelvo." + appID_ + suffix; }

signals:
    void abgekoppeltGeaendert();
    void dockGeaendert();

private:
    void sichern();
    void setzeDock(KelvoDockZustand dock);

    platform::UserDefaults& defaults_;
    std::string appID_;
    std::set<std::string> abgekoppelt_;
    KelvoDockZustand dock_;
    RahmenJeKonstellation rahmenJeKonstellation_;
};

} // namespace kelvo::ui
