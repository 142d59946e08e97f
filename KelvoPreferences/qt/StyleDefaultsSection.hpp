// The styles tab: the names of the host's default paragraph, character and table styles, and a reset
// to the standard set with its failure line. The summary is read afresh each time the tab is shown.
#pragma once

#include <QWidget>

#include "KelvoReactiveKit/Published.hpp"

class QLabel;
class QPushButton;

namespace kelvo::ui {
class KelvoThemaText;
}

namespace kelvo::preferences {

class StyleDefaultsState;

class StyleDefaultsSection : public QWidget {
    Q_OBJECT
public:
    // The state must outlive the section.
    explicit StyleDefaultsSection(StyleDefaultsState& state, QWidget* parent = nullptr);

    // Paragraph, character and table names, in that order.
    QLabel* namen(int gruppe) const { return namen_[gruppe]; }
    QPushButton* resetKnopf() const { return reset_; }
    ui::KelvoThemaText* fehlerZeile() const { return fehler_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void zeige();

    StyleDefaultsState& state_;
    QLabel* namen_[3];
    QPushButton* reset_;
    ui::KelvoThemaText* fehler_;
    reactive::Subscription summaryAbo_;
    reactive::Subscription fehlerAbo_;
};

} // namespace kelvo::preferences
