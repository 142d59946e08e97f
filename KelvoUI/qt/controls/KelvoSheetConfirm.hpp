// The confirm button of a sheet's action row: the default button that Return presses, filled with the
// accent. It never closes the sheet itself. Inactive, neither a click nor Return triggers it; a
// disabled container keeps it disabled whatever `istAktiv` says.
#pragma once

#include <functional>

#include <QPushButton>

namespace kelvo::ui {

class KelvoSheetConfirm : public QPushButton {
    Q_OBJECT
public:
    KelvoSheetConfirm(const QString& titel, bool istAktiv, std::function<void()> aktion,
                      QWidget* parent = nullptr);

    bool istAktiv() const { return istAktiv_; }
    void setIstAktiv(bool istAktiv);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool istAktiv_;
    std::function<void()> aktion_;
};

} // namespace kelvo::ui
