/*
 * Answers accessibility queries by passing them on to the widget, which describes itself through
 * KelvoZugang. The factory builds an interface only for an object that is both a QWidget and a
 * KelvoZugang; for others it returns null, so Qt can ask another factory. Value, states and
 * actions are asked for on each query, and the list of children is rebuilt each time, so nothing
 * here has to be refreshed when the widget changes.
 */
#include "KelvoUI/qt/controls/KelvoZugang.hpp"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QWidget>

#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"

namespace kelvo::ui {

namespace {

class ZugangsInterface : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    // Both pointers refer to the same object, seen through two base classes. The role is read once
    // here, so a later change of `zugangsRolle` does not show.
    ZugangsInterface(QWidget* widget, KelvoZugang* zugang)
        : QAccessibleWidget(widget, zugang->zugangsRolle())
        , zugang_(zugang) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value && !zugang_->zugangsZahl()) return zugang_->zugangsWert();
        // The cast cuts off the fraction: 2.9 is read out as "2". `currentValue` still gives the
        // full number.
        if (t == QAccessible::Value) return QString::number(static_cast<qint64>(*zugang_->zugangsZahl()));
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        zugang_->zugangsZustand(s);
        return s;
    }
    QStringList actionNames() const override {
        QStringList namen = zugang_->zugangsAktionen();
        if (gedrueckt() && !namen.contains(pressAction())) namen << pressAction();
        return namen + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        // The widget's own actions come first, so a button that lists the press action itself
        // handles it in `zugangsAktion` and is not clicked.
        if (zugang_->zugangsAktionen().contains(name))
            zugang_->zugangsAktion(name);
        else if (name == pressAction() && gedrueckt())
            static_cast<QAbstractButton*>(widget())->click();
        else
            QAccessibleWidget::doAction(name);
    }
    void* interface_cast(QAccessible::InterfaceType typ) override {
        // The explicit cast matters: the value interface is a second base at its own offset, and a
        // void pointer to the whole object would point at the wrong part.
        if (typ == QAccessible::ValueInterface && zugang_->zugangsZahl())
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(typ);
    }

    // Decoration children marked hidden (a chevron, an icon) are left out.
    int childCount() const override { return static_cast<int>(kinder().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto liste = kinder();
        return index >= 0 && index < liste.size() ? liste.at(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* kind) const override {
        // Gives -1 for a hidden child, in step with `child`, which never returns one.
        return static_cast<int>(kinder().indexOf(const_cast<QAccessibleInterface*>(kind)));
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (QAccessibleInterface* kind : kinder())
            if (kind->rect().contains(x, y)) return kind;
        return nullptr;
    }

    QVariant currentValue() const override {
        const auto zahl = zugang_->zugangsZahl();
        return zahl ? QVariant(*zahl) : QVariant();
    }
    void setCurrentValue(const QVariant& wert) override {
        bool ok = false;
        const double zahl = wert.toDouble(&ok);
        if (ok) zugang_->setzeZugangsZahl(zahl);
    }
    QVariant maximumValue() const override { return zugang_->zugangsMaximum(); }
    QVariant minimumValue() const override { return zugang_->zugangsMinimum(); }
    QVariant minimumStepSize() const override { return zugang_->zugangsSchritt(); }

private:
    QList<QAccessibleInterface*> kinder() const {
        QList<QAccessibleInterface*> liste;
        // The calls name the base class on purpose: the overrides call `kinder` themselves, so an
        // unqualified call would recurse without end.
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* kind = QAccessibleWidget::child(i);
            if (kind != nullptr && !KelvoZugangsMarken::istVerborgen(kind->object())) liste << kind;
        }
        return liste;
    }

    // A button is pressed by a click whatever role it reports (a heading that toggles, a tab).
    bool gedrueckt() const {
        return qobject_cast<QAbstractButton*>(widget()) != nullptr && widget()->isEnabled();
    }

    KelvoZugang* zugang_;
};

QAccessibleInterface* fabrik(const QString&, QObject* objekt) {
    auto* widget = qobject_cast<QWidget*>(objekt);
    // KelvoZugang is no QObject, so only a dynamic_cast can cross over to it.
    auto* zugang = dynamic_cast<KelvoZugang*>(objekt);
    if (widget == nullptr || zugang == nullptr) return nullptr;
    return new ZugangsInterface(widget, zugang);
}

} // namespace

void KelvoZugang::einrichten() {
    static const bool eingerichtet = [] {
        QAccessible::installFactory(fabrik);
        return true;
    }();
    (void)eingerichtet;
}

void KelvoZugang::auswahlGeaendert(QObject* widget) {
    if (!QAccessible::isActive()) return;
    QAccessible::State geaendert;
    // The event names which state changed, not its new value; the listener reads that from
    // `state`. The widget must therefore have changed before this is called.
    geaendert.selected = true;
    QAccessibleStateChangeEvent ereignis(widget, geaendert);
    QAccessible::updateAccessibility(&ereignis);
}

} // namespace kelvo::ui
