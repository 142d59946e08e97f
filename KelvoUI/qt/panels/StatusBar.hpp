// The 26 px strip of short facts at the bottom of a document window: a leading and a trailing group
// on one line, at least 6 px apart, in caption text on the secondary background with a separator
// line along the top.
#pragma once

#include <QWidget>

class QHBoxLayout;

namespace kelvo::ui {

class StatusBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int hoehe = 26;

    explicit StatusBar(QWidget* parent = nullptr);

    void addLeading(QWidget* item);
    void addTrailing(QWidget* item);
    QWidget* leading() const { return leading_; }
    QWidget* trailing() const { return trailing_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void themaAbgleichen();

    QWidget* leading_;
    QWidget* trailing_;
};

} // namespace kelvo::ui
