// What a custom widget tells accessibility beyond its name: role, a value text or a number, states
// and named actions (a button also offers the press action, whatever its role). A widget inherits
// this beside QWidget; one factory gives every such widget an interface that asks it.
#pragma once

#include <optional>

#include <QAccessible>
#include <QStringList>

namespace kelvo::ui {

class KelvoZugang {
public:
    virtual ~KelvoZugang() = default;

    virtual QAccessible::Role zugangsRolle() const { return QAccessible::Button; }
    // The value as text (read when there is no number).
    virtual QString zugangsWert() const { return {}; }
    virtual void zugangsZustand(QAccessible::State& zustand) const { (void)zustand; }
    // Names as QAccessibleActionInterface spells them (pressAction, increaseAction …).
    virtual QStringList zugangsAktionen() const { return {}; }
    virtual void zugangsAktion(const QString& name) { (void)name; }

    // A numeric value: present when the widget is adjustable.
    virtual std::optional<double> zugangsZahl() const { return std::nullopt; }
    virtual void setzeZugangsZahl(double wert) { (void)wert; }
    virtual double zugangsMinimum() const { return 0; }
    virtual double zugangsMaximum() const { return 0; }
    virtual double zugangsSchritt() const { return 0; }

protected:
    // Installs the factory once per process; call from the widget's constructor.
    static void einrichten();
    // Tells a listening screen reader that the widget's selected state changed.
    static void auswahlGeaendert(QObject* widget);
};

} // namespace kelvo::ui
