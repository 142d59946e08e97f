// A caption beside or above one control. With a symbol the row is always one compact line; without
// one it shows caption and control side by side when that fits (at least 164 wide), else stacked.
#pragma once

#include <optional>

#include <QWidget>

#include "KelvoUI/qt/controls/KelvoFieldSymbol.hpp"

namespace kelvo::ui {

class KelvoBeschriftung;

class KelvoFieldRow : public QWidget {
    Q_OBJECT
public:
    // Takes the content over as a child. The tooltip is `help` when given (also an empty one), else
    // the label; the label is the content's accessible name.
    KelvoFieldRow(const QString& label, std::optional<KelvoFieldSymbol> symbol, std::optional<QString> help,
                  QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }
    // The caption, or the symbol's view in the compact form.
    QWidget* beschriftung() const { return beschriftung_; }
    bool istKompakt() const { return kompakt_; }
    // Whether the caption currently stands above the control.
    bool istGestapelt() const;

private:
    QWidget* content_;
    QWidget* beschriftung_;
    bool kompakt_;
};

} // namespace kelvo::ui
