#include "KelvoUI/qt/controls/KelvoTitelZugang.hpp"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QVariant>

#include <vector>

namespace kelvo::ui::KelvoTitelZugang {

namespace {

constexpr const char* titelMarke = "kelvo.zugang.titel";

QString ohneKuerzel(QString text) {
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QChar(1), QLatin1Char('&'));
}

// The pop-up menu: named by its title, its shown entry as the value; the list it opens is its child.
class TitelMenueZugang : public QAccessibleWidget {
public:
    explicit TitelMenueZugang(QComboBox* menue)
        : QAccessibleWidget(menue, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString titel = widget()->accessibleName();
            return titel.isEmpty() ? eintrag() : titel;
        }
        if (t == QAccessible::Value) return eintrag();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = menue()->view()->isVisible();
        s.editable = menue()->isEditable();
        return s;
    }

    int childCount() const override { return feld() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(menue()->view());
        if (index == 1 && feld()) return QAccessible::queryAccessibleInterface(feld());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* kind) const override {
        if (kind == nullptr) return -1;
        if (kind->object() == menue()->view()) return 0;
        if (feld() && kind->object() == feld()) return 1;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        if (QLineEdit* f = feld(); f && f->rect().contains(f->mapFromGlobal(QPoint(x, y))))
            return QAccessible::queryAccessibleInterface(f);
        return nullptr;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name != showMenuAction() && name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (menue()->view()->isVisible())
            menue()->hidePopup();
        else
            menue()->showPopup();
    }

private:
    QComboBox* menue() const { return static_cast<QComboBox*>(widget()); }
    QLineEdit* feld() const { return menue()->isEditable() ? menue()->lineEdit() : nullptr; }
    QString eintrag() const { return feld() ? feld()->text() : menue()->currentText(); }
};

// One tab of a tab bar; it has no widget of its own.
class TitelReiterTab : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TitelReiterTab(QTabBar* leiste, int index)
        : leiste_(leiste)
        , index_(index) {}

    void* interface_cast(QAccessible::InterfaceType typ) override {
        return typ == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QObject* object() const override { return nullptr; }
    bool isValid() const override { return leiste_ && index_ < leiste_->count(); }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = leiste_->currentIndex() == index_;
        s.focused = s.selected && leiste_->hasFocus();
        s.disabled = !leiste_->isTabEnabled(index_);
        s.invisible = !leiste_->isVisible() || !leiste_->isTabVisible(index_);
        return s;
    }

    QRect rect() const override {
        if (!isValid()) return {};
        return leiste_->tabRect(index_).translated(leiste_->mapToGlobal(QPoint(0, 0)));
    }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) {
            const QString name = leiste_->accessibleTabName(index_);
            return name.isEmpty() ? ohneKuerzel(leiste_->tabText(index_)) : name;
        }
        if (t == QAccessible::Description) return leiste_->tabToolTip(index_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(leiste_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid() && leiste_->isTabEnabled(index_))
            leiste_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> leiste_;
    int index_;
};

// The tab bar: named by its title; its tabs, then its other children (scroll and close buttons).
class TitelReiterZugang : public QAccessibleWidget {
public:
    explicit TitelReiterZugang(QTabBar* leiste)
        : QAccessibleWidget(leiste, QAccessible::PageTabList) {}

    ~TitelReiterZugang() override {
        for (const QAccessible::Id id : tabs_)
            if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString titel = widget()->accessibleName();
            if (!titel.isEmpty() || leiste()->currentIndex() < 0) return titel;
            return ohneKuerzel(leiste()->tabText(leiste()->currentIndex()));
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return leiste()->count() + QAccessibleWidget::childCount(); }

    QAccessibleInterface* child(int index) const override {
        const int tabs = leiste()->count();
        if (index < 0) return nullptr;
        if (index >= tabs) return QAccessibleWidget::child(index - tabs);
        if (tabs_.size() <= static_cast<std::size_t>(index))
            tabs_.resize(static_cast<std::size_t>(index) + 1, 0);
        QAccessible::Id& id = tabs_[static_cast<std::size_t>(index)];
        if (id == 0) id = QAccessible::registerAccessibleInterface(new TitelReiterTab(leiste(), index));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface* kind) const override {
        if (kind == nullptr) return -1;
        if (kind->role() == QAccessible::PageTab && kind->object() == nullptr) {
            const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(kind));
            for (std::size_t i = 0; i < tabs_.size(); ++i)
                if (tabs_[i] == id && static_cast<int>(i) < leiste()->count()) return static_cast<int>(i);
            return -1;
        }
        const int andere = QAccessibleWidget::indexOfChild(kind);
        return andere < 0 ? -1 : leiste()->count() + andere;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint p = leiste()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < leiste()->count(); ++i)
            if (leiste()->tabRect(i).contains(p)) return child(i);
        return QAccessibleWidget::childAt(x, y);
    }

private:
    QTabBar* leiste() const { return static_cast<QTabBar*>(widget()); }

    mutable std::vector<QAccessible::Id> tabs_;
};

QAccessibleInterface* titelFabrik(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->property(titelMarke).toBool()) return nullptr;
    if (auto* menue = qobject_cast<QComboBox*>(widget)) return new TitelMenueZugang(menue);
    if (auto* leiste = qobject_cast<QTabBar*>(widget)) return new TitelReiterZugang(leiste);
    return nullptr;
}

} // namespace

void einrichten(QWidget* widget, const QString& titel) {
    static const bool eingerichtet = [] {
        QAccessible::installFactory(titelFabrik);
        return true;
    }();
    (void)eingerichtet;
    if (qobject_cast<QComboBox*>(widget) != nullptr || qobject_cast<QTabBar*>(widget) != nullptr)
        widget->setProperty(titelMarke, true);
    widget->setAccessibleName(titel);
}

} // namespace kelvo::ui::KelvoTitelZugang
