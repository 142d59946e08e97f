// The search row of a panel: the search glyph and a plain text field on a rounded field of the theme's
// tertiary background. The field's placeholder, and the row's and field's accessible name, are the
// localised "shell.search".
#pragma once

#include <QWidget>

class QLineEdit;

namespace kelvo::ui {

class KelvoSuchZeile : public QWidget {
public:
    explicit KelvoSuchZeile(QWidget* parent = nullptr);

    QLineEdit* feld() const { return feld_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* feld_;
};

} // namespace kelvo::ui
