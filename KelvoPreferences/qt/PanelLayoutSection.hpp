// The panels tab: one row per registered dock panel (visibility checkbox, move up, move down) and a
// reset of the whole layout. Everything is read from and written to the panel layout store.
#pragma once

#include <vector>

#include <QWidget>

#include "KelvoUI/qt/panels/KelvoNeuaufbau.hpp"

class QCheckBox;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kelvo::ui {
class PanelLayoutStore;
}

namespace kelvo::preferences {

class PanelLayoutSection : public QWidget {
    Q_OBJECT
public:
    // The store must outlive the section.
    explicit PanelLayoutSection(ui::PanelLayoutStore& store, QWidget* parent = nullptr);

    struct Zeile {
        QCheckBox* sichtbar;
        QToolButton* hoch;
        QToolButton* runter;
    };
    // In display order; rebuilt after every change.
    const std::vector<Zeile>& zeilen() const { return zeilen_; }
    QPushButton* resetKnopf() const { return reset_; }
    // How many times the rows were rebuilt.
    int stand() const { return stand_; }

private:
    void baue();
    void baueZeilen();

    ui::PanelLayoutStore& store_;
    QWidget* liste_;
    QVBoxLayout* listenSpalte_;
    QPushButton* reset_;
    std::vector<Zeile> zeilen_;
    int stand_ = 0;
    ui::KelvoNeuaufbau neuaufbau_;
};

} // namespace kelvo::preferences
