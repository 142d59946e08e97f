// A header bar for a window or panel, 36 high: a title centred between a leading and a trailing
// slot on the secondary background, with a separator along its bottom edge.
#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace kelvo::ui {

class AppHeader : public QWidget {
    Q_OBJECT
public:
    using Inhalt = std::function<QWidget*()>;

    // The title is shown verbatim. Each slot's content comes from its function (leading first); an
    // absent function or a null widget leaves the slot empty: hidden, it takes no width and no spacing.
    AppHeader(const QString& title, const Inhalt& leading, const Inhalt& trailing, QWidget* parent = nullptr);

    QLabel* titel() const { return titel_; }
    QWidget* leading() const { return leading_; }
    QWidget* trailing() const { return trailing_; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void themaAbgleichen();

    QLabel* titel_;
    QWidget* leading_;
    QWidget* trailing_;
};

} // namespace kelvo::ui
