// What the detachable panel and inspector sections share: the docked form while the panel stands in a
// dock, a one-line placeholder that docks it again while it floats, and the dock commands in a
// context menu and as accessibility actions. The subclass builds the docked form.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "KelvoUI/qt/controls/KelvoZugang.hpp"
#include "KelvoUI/qt/panels/KelvoDockZustand.hpp"
#include "KelvoUI/qt/panels/KelvoPanelDetachState.hpp"

class QPushButton;

namespace kelvo::ui {

class KelvoAbkoppelSektion : public QWidget, public KelvoZugang {
    Q_OBJECT
public:
    // Size of a panel window opened by a section.
    static constexpr QSize fensterGroesse{320, 420};

    struct MenueEintrag {
        std::string key;
        std::function<void()> aktion;
    };

    const std::string& panelID() const { return panelID_; }
    bool schwebt() const { return zustand_.istAbgekoppelt(panelID_); }
    // The dock menu as it stands: the other side (both while floating) inside a dock, then detaching
    // and what the subclass adds while docked.
    std::vector<MenueEintrag> dockMenue() const;
    // The docked form, or none while floating.
    QWidget* angedockt() const { return angedockt_; }
    QWidget* platzhalter() const { return platzhalter_; }
    QPushButton* andockKnopf() const { return andockKnopf_; }

    // A new title for the docked header, the placeholder row and assistive technology.
    void setTitel(const QString& titel);
    const QString& titel() const { return titel_; }

    void dockLinks();
    void dockRechts();
    void abkoppeln();

    // A container of the panel that carries the dock commands as actions, not a button itself.
    QAccessible::Role zugangsRolle() const override { return QAccessible::Grouping; }
    QStringList zugangsAktionen() const override;
    void zugangsAktion(const QString& name) override;

protected:
    KelvoAbkoppelSektion(std::string panelID, QString titel, KelvoPanelDetachState& zustand, QWidget* parent);
    // Builds the docked form; `imDock` tells whether the section stands in a dock.
    virtual QWidget* baueAngedockt(bool imDock) = 0;
    // The content of the panel's window.
    virtual PanelInhalt fensterInhalt() const = 0;
    // Entries after detaching while docked.
    virtual void weitereEintraege(std::vector<MenueEintrag>& eintraege) const { (void)eintraege; }
    // Gives the docked form the title now in `titel_`.
    virtual void angedocktBetiteln(QWidget* angedockt) { (void)angedockt; }
    // Call at the end of the subclass's constructor.
    void aktualisiere();

    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

    QString titel_;

private:
    void zeigePlatzhalter();
    void wirdGezeigt();

    std::string panelID_;
    KelvoPanelDetachState& zustand_;
    QWidget* angedockt_ = nullptr;
    std::optional<bool> angedocktImDock_;
    QWidget* platzhalter_ = nullptr;
    QPushButton* andockKnopf_ = nullptr;
};

} // namespace kelvo::ui
