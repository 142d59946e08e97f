// The cancel button of a sheet's action row. Escape presses it (the sheet forwards the key). Without
// an action it closes the sheet as cancelled; with one it runs the action instead and the sheet stays
// open unless the action closes it.
#pragma once

#include <functional>

#include <QPushButton>

namespace kelvo::ui {

class KelvoSheetCancel : public QPushButton {
    Q_OBJECT
public:
    explicit KelvoSheetCancel(const QString& titel, QWidget* parent = nullptr);
    KelvoSheetCancel(const QString& titel, std::function<void()> aktion, QWidget* parent = nullptr);

    bool hatAktion() const { return static_cast<bool>(aktion_); }

private:
    void gedrueckt();

    std::function<void()> aktion_;
};

} // namespace kelvo::ui
