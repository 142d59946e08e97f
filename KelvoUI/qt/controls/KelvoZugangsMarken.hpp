// What Qt's own accessibility leaves out for custom controls: a role, a selected state (a palette
// row, a set keyframe marker), a value beside a button's name (a style tile's on/off, a zoom slider's
// percent), a press action on a row that is no button, and children that are only decoration (an
// icon, or a row's texts its own name already says). Controls mark themselves here; one factory
// describes them.
#pragma once

#include <QAccessibleWidget>
#include <QList>
#include <QString>

namespace kelvo::ui {

class KelvoZugangsMarken : public QAccessibleWidget {
public:
    explicit KelvoZugangsMarken(QWidget* widget);

    // Marks the widget as described here (installs the factory once). Call it first: Qt keeps the
    // description it made when first asked, and setting an accessible name already asks.
    static void einrichten(QWidget* widget);
    // Makes the widget selectable with this state.
    static void setzeAusgewaehlt(QWidget* widget, bool ausgewaehlt);
    // The selected trait while selected and no trait otherwise: a row that is no choice among others.
    static void markiereAusgewaehlt(QWidget* widget, bool ausgewaehlt);
    static void setzeWert(QWidget* widget, const QString& wert);
    // The role, where neither "button" (buttons) nor "list item" (everything else) fits.
    static void setzeRolle(QWidget* widget, QAccessible::Role rolle);
    // Buttons are pressed by a click; other widgets through their slot `drueckeZugaenglich()`, which
    // they offer only while they have something to do.
    static void setzeDrueckbar(QWidget* widget, bool drueckbar);
    // Leaves the child out of its parent's accessible children (the parent must be marked).
    static void verbergen(QWidget* kind);
    // The same for a parent that is marked for nothing else: marks it with this role first (unless
    // it is marked already), then leaves the child out. Like `einrichten`, before the parent is named.
    static void verbergenIn(QWidget* eltern, QWidget* kind, QAccessible::Role rolle);
    static bool istVerborgen(const QObject* kind);
    // Leaves out all of the widget's children: it is one element that says everything by its name.
    static void setzeOhneKinder(QWidget* widget);

    // Read each time: a control may change its role (a preview that turns from progress to picture).
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* kind) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    static void meldeAuswahl(QWidget* widget);
    QList<QAccessibleInterface*> kinder() const;
};

} // namespace kelvo::ui
