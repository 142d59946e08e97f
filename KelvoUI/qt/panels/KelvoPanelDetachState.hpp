// Where each dock panel stands: in the left or right dock or floating. Publishes the floating set and
// the arrangement, keeps both and the remembered frames per screen set in the user defaults under
// "kelvo." + app id + ".panels.detached", ".panels.dock" and ".panels.framesByDisplay". A floating
// panel has a tool window of its own that remembers its frame per screen set, comes back to it after
// the screens change, and docks the panel when it is closed or released over a dock.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QWidget>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUI/qt/controls/KelvoZeitgeber.hpp"
#include "KelvoUI/qt/panels/KelvoDockZustand.hpp"
#include "KelvoUI/qt/panels/KelvoRahmenKlemme.hpp"
#include "KelvoUI/qt/windows/KelvoFensterEintrag.hpp"

class QScreen;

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

// Builds a panel's content afresh on each call.
using PanelInhalt = std::function<QWidget*()>;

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
    // Closes the panel windows without docking their panels.
    ~KelvoPanelDetachState() override;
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

    // Floating windows. A panel that already floats gets no second window.
    void abkoppeln(const std::string& id, const QString& titel, QSize groesse, const PanelInhalt& inhalt);
    // Opens the window of a floating panel that has none (after a start or a workspace switch).
    void stelleWiederHer(const std::string& id, const QString& titel, QSize groesse,
                         const PanelInhalt& inhalt);
    QWidget* fenster(const std::string& id) const;
    // The localisation key of a panel's title: its window takes the key's text now and after
    // every language change. An empty key keeps the title given when the window opened.
    void setzeTitelSchluessel(const std::string& id, std::string schluessel);
    // The open window's frame, y-up global points.
    std::optional<QRectF> fensterRahmen(const std::string& id) const;
    // The frame remembered for these screens, else the arrangement's frame kept on the current screens.
    std::optional<KelvoDockRahmen> gemerkterRahmen(const std::string& id) const;
    std::optional<KelvoDockRahmen> gemerkterRahmen(const std::string& id,
                                                   const std::vector<KelvoBildschirm>& bildschirme) const;
    void merkeRahmen(const std::string& id, const KelvoDockRahmen& rahmen);
    void merkeRahmen(const std::string& id, const KelvoDockRahmen& rahmen,
                     const std::vector<KelvoBildschirm>& bildschirme);
    // A dock's on-screen widget, asked where the dock stands when a window is released; a later
    // registration for a side replaces the earlier one. The dock's known panels let the dock
    // commands and the re-dock check place a panel after those the arrangement has not placed yet.
    void meldeDock(KelvoDockSeite seite, QWidget* ansicht, std::vector<BekannterPanel> bekannt = {});
    QWidget* dockAnsicht(KelvoDockSeite seite) const;

    // Delays of the screen-change handling and the re-dock check, in milliseconds.
    static constexpr int bildschirmVerzug = 600;
    static constexpr int pruefVerzug = 300;
    // Both run on timers that tests switch to manual; a check made later is manual too.
    void setZeitgeberVonHand(bool vonHand);
    KelvoZeitgeber& bildschirmRuhe() { return bildschirmRuhe_; }
    // The re-dock check of a floating panel, null before its window first moved.
    KelvoZeitgeber* andockPruefung(const std::string& id) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void abgekoppeltGeaendert();
    void dockGeaendert();

private:
    void sichern();
    void setzeDock(KelvoDockZustand dock);
    void oeffneFenster(const std::string& id, const QString& titel, QSize groesse, QWidget* inhalt);
    void merkeFensterRahmen(const std::string& id);
    void pruefeAndocken(const std::string& id);
    void pruefe(const std::string& id);
    void wendeGemerkteRahmenAn();
    void beobachteBildschirm(QScreen* bildschirm);
    void bildschirmeGeaendert();
    std::optional<std::string> idVon(const QObject* fenster) const;
    void betiteln(const std::string& id);

    platform::UserDefaults& defaults_;
    std::string appID_;
    std::set<std::string> abgekoppelt_;
    KelvoDockZustand dock_;
    RahmenJeKonstellation rahmenJeKonstellation_;

    std::map<std::string, QPointer<QWidget>> fenster_;
    std::map<std::string, std::string> titelSchluessel_;
    // Windows whose move and resize events are watched; left before docking closes the window.
    std::set<std::string> beobachter_;
    // The geometry a window was first placed at: the window system reports that placement later,
    // and it is no move of the user's.
    std::map<std::string, QRect> erstePlatzierung_;
    std::map<std::string, QPointer<KelvoZeitgeber>> pruefung_;
    std::map<KelvoDockSeite, QPointer<QWidget>> dockAnsichten_;
    // Restarted by each notice: the frames come back once the screens have been quiet for a while.
    KelvoZeitgeber bildschirmRuhe_;
    bool zeitgeberVonHand_ = false;
    bool bildschirmWechsel_ = false;
    std::vector<BekannterPanel> bekannt_;
    // Quitting closes every window; that close docks nothing.
    bool beendet_ = false;
    std::set<std::string> vomAnwenderBewegt_;
};

} // namespace kelvo::ui
