/*
 * Stores what a control says about itself as dynamic properties on the widget and reads them back
 * when accessibility asks. The static setters write the properties, and the interface object keeps
 * no copy, so a change shows at the next query. The factory serves only widgets that carry the
 * mark from `einrichten`; for others it returns null and leaves them to another factory. Selection
 * changes are also announced to listeners, while a new value or role is stored silently.
 */
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"

#include <QAbstractButton>
#include <QAccessible>
#include <QMetaObject>
#include <QVariant>

namespace kelvo::ui {

namespace {

// Setters and readers meet only through these names. For selection, value and role a property that
// is not set differs from one that holds false, an empty text or zero, so their readers test
// `isValid` first.
constexpr const char* markiert = "kelvo.zugang";
constexpr const char* ausgewaehltEigenschaft = "kelvo.zugang.ausgewaehlt";
constexpr const char* wertEigenschaft = "kelvo.zugang.wert";
constexpr const char* drueckbarEigenschaft = "kelvo.zugang.drueckbar";
constexpr const char* rolleEigenschaft = "kelvo.zugang.rolle";
constexpr const char* verborgenEigenschaft = "kelvo.zugang.verborgen";
constexpr const char* ohneKinderEigenschaft = "kelvo.zugang.ohneKinder";

QAccessibleInterface* fabrik(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->property(markiert).toBool()) return nullptr;
    return new KelvoZugangsMarken(widget);
}

QAccessible::Role rolleFuer(QWidget* widget) {
    // A stored role wins even for a button.
    if (const QVariant rolle = widget->property(rolleEigenschaft); rolle.isValid())
        return static_cast<QAccessible::Role>(rolle.toInt());
    return qobject_cast<QAbstractButton*>(widget) != nullptr ? QAccessible::Button : QAccessible::ListItem;
}

} // namespace

// The base class needs a role now, but `role` works it out afresh on each call.
KelvoZugangsMarken::KelvoZugangsMarken(QWidget* widget)
    : QAccessibleWidget(widget, rolleFuer(widget)) {}

void KelvoZugangsMarken::einrichten(QWidget* widget) {
    static const bool eingerichtet = [] {
        QAccessible::installFactory(fabrik);
        return true;
    }();
    (void)eingerichtet;
    widget->setProperty(markiert, true);
}

void KelvoZugangsMarken::setzeAusgewaehlt(QWidget* widget, bool ausgewaehlt) {
    widget->setProperty(ausgewaehltEigenschaft, ausgewaehlt);
    meldeAuswahl(widget);
}

void KelvoZugangsMarken::markiereAusgewaehlt(QWidget* widget, bool ausgewaehlt) {
    // An invalid QVariant removes the dynamic property, so `state` then reports neither selectable
    // nor selected. `setzeAusgewaehlt` with false keeps the property, and the widget stays
    // selectable.
    widget->setProperty(ausgewaehltEigenschaft, ausgewaehlt ? QVariant(true) : QVariant());
    meldeAuswahl(widget);
}

// Called after the property is written, so a listener that reacts by asking `state` gets the new
// selection. The flag set below says that the selection changed, not that it is now on.
void KelvoZugangsMarken::meldeAuswahl(QWidget* widget) {
    if (QAccessible::isActive()) {
        QAccessible::State geaendert;
        geaendert.selected = true;
        QAccessibleStateChangeEvent ereignis(widget, geaendert);
        QAccessible::updateAccessibility(&ereignis);
    }
}

void KelvoZugangsMarken::setzeWert(QWidget* widget, const QString& wert) {
    widget->setProperty(wertEigenschaft, wert);
}

void KelvoZugangsMarken::setzeRolle(QWidget* widget, QAccessible::Role rolle) {
    widget->setProperty(rolleEigenschaft, static_cast<int>(rolle));
}

void KelvoZugangsMarken::setzeDrueckbar(QWidget* widget, bool drueckbar) {
    widget->setProperty(drueckbarEigenschaft, drueckbar);
}

void KelvoZugangsMarken::verbergen(QWidget* kind) {
    kind->setProperty(verborgenEigenschaft, true);
}

void KelvoZugangsMarken::verbergenIn(QWidget* eltern, QWidget* kind, QAccessible::Role rolle) {
    // A parent that is already marked keeps its own role; only a fresh one takes `rolle`.
    if (!eltern->property(markiert).toBool()) {
        einrichten(eltern);
        setzeRolle(eltern, rolle);
    }
    verbergen(kind);
}

bool KelvoZugangsMarken::istVerborgen(const QObject* kind) {
    return kind != nullptr && kind->property(verborgenEigenschaft).toBool();
}

void KelvoZugangsMarken::setzeOhneKinder(QWidget* widget) {
    widget->setProperty(ohneKinderEigenschaft, true);
}

// The one filter behind count, index, child and hit test, which keeps their indexes in agreement.
// It must call the base class by name, because the overrides come back here.
QList<QAccessibleInterface*> KelvoZugangsMarken::kinder() const {
    QList<QAccessibleInterface*> liste;
    if (widget()->property(ohneKinderEigenschaft).toBool()) return liste;
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
        QAccessibleInterface* kind = QAccessibleWidget::child(i);
        if (kind == nullptr) continue;
        if (istVerborgen(kind->object())) continue;
        liste << kind;
    }
    return liste;
}

int KelvoZugangsMarken::childCount() const {
    return static_cast<int>(kinder().size());
}

QAccessibleInterface* KelvoZugangsMarken::child(int index) const {
    const auto liste = kinder();
    return index >= 0 && index < liste.size() ? liste.at(index) : nullptr;
}

int KelvoZugangsMarken::indexOfChild(const QAccessibleInterface* kind) const {
    // A child that was left out gives -1.
    return static_cast<int>(kinder().indexOf(const_cast<QAccessibleInterface*>(kind)));
}

QAccessibleInterface* KelvoZugangsMarken::childAt(int x, int y) const {
    for (QAccessibleInterface* kind : kinder())
        if (kind->rect().contains(x, y)) return kind;
    return nullptr;
}

QAccessible::Role KelvoZugangsMarken::role() const {
    return rolleFuer(widget());
}

QAccessible::State KelvoZugangsMarken::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    // Left out by a marked parent; asked directly it says it is not there to be read.
    if (istVerborgen(widget())) s.invisible = true;
    const QVariant ausgewaehlt = widget()->property(ausgewaehltEigenschaft);
    // Without the property the base state stands, so a plain control is not reported as an
    // unselected choice.
    if (ausgewaehlt.isValid()) {
        s.selectable = true;
        s.selected = ausgewaehlt.toBool();
    }
    return s;
}

QString KelvoZugangsMarken::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        const QVariant wert = widget()->property(wertEigenschaft);
        // An empty text that was set is still valid and is returned as the value.
        if (wert.isValid()) return wert.toString();
    }
    // An accessible name set on the widget wins over the button's text.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        // What the button shows: "&&" is a shown "&", a lone "&" marks a mnemonic and is not shown.
        if (auto* knopf = qobject_cast<QAbstractButton*>(widget()))
            return knopf->text()
                .replace(QStringLiteral("&&"), QStringLiteral("\x01"))
                .remove(QLatin1Char('&'))
                .replace(QChar(1), QLatin1Char('&'));
    }
    return QAccessibleWidget::text(t);
}

QStringList KelvoZugangsMarken::actionNames() const {
    QStringList namen = QAccessibleWidget::actionNames();
    const bool knopf = qobject_cast<QAbstractButton*>(widget()) != nullptr;
    // A disabled widget offers no press action, and `doAction` checks the same condition again
    // because the widget can be disabled between the two calls.
    if ((knopf || widget()->property(drueckbarEigenschaft).toBool()) && widget()->isEnabled())
        namen << pressAction();
    return namen;
}

void KelvoZugangsMarken::doAction(const QString& actionName) {
    if (actionName != pressAction() || !widget()->isEnabled()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (auto* knopf = qobject_cast<QAbstractButton*>(widget())) {
        knopf->click();
    } else if (widget()->property(drueckbarEigenschaft).toBool()) {
        // Called by name through the meta-object, so the widget's class has to declare it as a
        // slot or as invokable.
        QMetaObject::invokeMethod(widget(), "drueckeZugaenglich");
    }
}

} // namespace kelvo::ui
