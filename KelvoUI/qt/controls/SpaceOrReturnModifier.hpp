// Keyboard activation of a focused custom button: Space, Return or keypad Enter without Shift, Ctrl,
// Alt or Meta and not auto-repeated runs the action and is consumed. An event filter on the view
// itself, so only the view that holds the focus reacts.
#pragma once

#include <functional>

#include <QObject>

class QWidget;

namespace kelvo::ui {

class SpaceOrReturnModifier : public QObject {
    Q_OBJECT
public:
    bool aktiv() const { return aktiv_; }
    void setAktiv(bool aktiv) { aktiv_ = aktiv; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Owned by the view. Does not make the view focusable: the caller does. Made only through
    // onSpaceOrReturn.
    SpaceOrReturnModifier(QWidget* view, bool aktiv, std::function<void()> perform);
    friend SpaceOrReturnModifier* onSpaceOrReturn(QWidget* view, bool aktiv, std::function<void()> perform);

    QWidget* view_;
    bool aktiv_;
    std::function<void()> onActivate_;
};

SpaceOrReturnModifier* onSpaceOrReturn(QWidget* view, bool aktiv, std::function<void()> perform);

} // namespace kelvo::ui
