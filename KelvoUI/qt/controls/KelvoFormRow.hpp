// A label and its control side by side in a sheet's form: the label right-aligned in a column of
// exactly 132 px that it wraps within, so the controls of consecutive rows line up; an optional hint
// wraps under the control.
#pragma once

#include <optional>

#include <QWidget>

class QLabel;

namespace kelvo::ui {

class KelvoFormRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int labelWidth = 132;

    // Texts are shown verbatim. The row takes ownership of the control.
    KelvoFormRow(const QString& beschriftung, const std::optional<QString>& hinweis, QWidget* steuerung,
                 QWidget* parent = nullptr);

    QLabel* beschriftung() const { return beschriftung_; }
    QLabel* hinweis() const { return hinweis_; }
    QWidget* steuerung() const { return steuerung_; }

private:
    QLabel* beschriftung_;
    QLabel* hinweis_ = nullptr;
    QWidget* steuerung_;
};

} // namespace kelvo::ui
