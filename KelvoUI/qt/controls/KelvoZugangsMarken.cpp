#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"

#include <QAbstractButton>
#include <QAccessible>
#include <QMetaObject>
#include <QVariant>

namespace kelvo::ui {

namespace {

constexpr const char* markiert = "kelvo.zugang";
constexpr const char* ausgewaehltEigenschaft = "kelvo.zugang.ausgewaehlt";
constexpr const char* wertEigenschaft = "kelvo.zugang.wert";
constexpr const char* drueckbarEigenschaft = "kelvo.zugang.drueckbar";

QAccessibleInterface* fabrik(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->property(markiert).toBool()) return nullptr;
    return new KelvoZugangsMarken(widget);
}

QAccessible::Role rolleFuer(QWidget* widget) {
    return qobject_cast<QAbstractButton*>(widget) != nullptr ? QAccessible::Button : QAccessible::ListItem;
}

} // namespace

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

void KelvoZugangsMarken::setzeDrueckbar(QWidget* widget, bool drueckbar) {
    widget->setProperty(drueckbarEigenschaft, drueckbar);
}

QAccessible::State KelvoZugangsMarken::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    const QVariant ausgewaehlt = widget()->property(ausgewaehltEigenschaft);
    if (ausgewaehlt.isValid()) {
        s.selectable = true;
        s.selected = ausgewaehlt.toBool();
    }
    return s;
}

QString KelvoZugangsMarken::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        const QVariant wert = widget()->property(wertEigenschaft);
        if (wert.isValid()) return wert.toString();
    }
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        if (auto* knopf = qobject_cast<QAbstractButton*>(widget())) return knopf->text();
    }
    return QAccessibleWidget::text(t);
}

QStringList KelvoZugangsMarken::actionNames() const {
    QStringList namen = QAccessibleWidget::actionNames();
    const bool knopf = qobject_cast<QAbstractButton*>(widget()) != nullptr;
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
        QMetaObject::invokeMethod(widget(), "drueckeZugaenglich");
    }
}

} // namespace kelvo::ui
