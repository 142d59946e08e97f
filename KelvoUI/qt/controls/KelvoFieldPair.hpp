// Any two widgets in one row: side by side in two equal columns from 200 wide, stacked below that.
#pragma once

#include <QWidget>

namespace kelvo::ui {

class KelvoFieldPair : public QWidget {
    Q_OBJECT
public:
    // Takes both over as children.
    KelvoFieldPair(QWidget* first, QWidget* second, QWidget* parent = nullptr);

    QWidget* first() const { return first_; }
    QWidget* second() const { return second_; }

private:
    QWidget* first_;
    QWidget* second_;
};

} // namespace kelvo::ui
