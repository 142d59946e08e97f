// The one-line editor of a single tab stop: position, kind and a delete button. It edits only the
// position and the kind; id, leader and decimal alignment position stay as they are. The list
// (adding, deleting, order) belongs to the caller.
#pragma once

#include <array>
#include <functional>

#include <QWidget>

#include "KelvoUI/text/TabStop.hpp"

class QAbstractButton;
class QComboBox;

namespace kelvo::ui {

class KelvoNumberField;

class KelvoTabstoppZeile : public QWidget {
    Q_OBJECT
public:
    using Lesen = std::function<TabStop()>;
    using Schreiben = std::function<void(const TabStop&)>;

    KelvoTabstoppZeile(Lesen stopp, Schreiben schreiben, std::function<void()> entfernen,
                       QWidget* parent = nullptr);

    // The kinds the menu offers; comma and custom stops keep their kind until one is picked.
    static constexpr std::array<TabStop::Alignment, 4> arten{
        TabStop::Alignment::left, TabStop::Alignment::center, TabStop::Alignment::right,
        TabStop::Alignment::decimal};
    static QString artName(TabStop::Alignment art);

    KelvoNumberField* position() const { return position_; }
    QComboBox* art() const { return art_; }
    QAbstractButton* loeschen() const { return loeschen_; }
    // Reads the bound stop again.
    void auffrischen();

private:
    Lesen stopp_;
    Schreiben schreiben_;
    std::function<void()> entfernen_;
    KelvoNumberField* position_;
    QComboBox* art_;
    QAbstractButton* loeschen_;
};

} // namespace kelvo::ui
