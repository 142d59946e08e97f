// The typed measure field at the pointer: title, text field, unit, live read-out or error line on a
// rounded panel whose frame turns red after a refused entry. It shows what `ZeichenMassFeld` says and
// hands typing, Return and Ctrl+Escape back to it.
#pragma once

#include "KelvoCADAppLib/canvas/ZeichenMassFeld.hpp"

#include <QFont>
#include <QFrame>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace kelvo::app {

class CADMassFeldView : public QFrame {
    Q_OBJECT
public:
    CADMassFeldView(ZeichenMassFeld& logik, ZeichenZustand& zustand, cad::CADWerkzeugController& controller,
                    QWidget* parent);

    // Shows or hides the field for the current state and centres it at `mitte` (view points).
    void aktualisiere(const cad::CADPoint& mitte);
    // Runs after the field changed the state itself (commit, cancel, typing).
    std::function<void()> zustandGeaendert;

    QLineEdit* feld() const { return feld_; }
    QLabel* titel() const { return titel_; }
    QLabel* einheit() const { return einheit_; }
    QLabel* hinweis() const { return hinweis_; }
    bool zeigtFehler() const;

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ZeichenMassFeld& logik_;
    ZeichenZustand& z_;
    cad::CADWerkzeugController& c_;
    QLabel* titel_;
    QLineEdit* feld_;
    QLabel* einheit_;
    QLabel* hinweis_;
    QFont zifferSchrift_; // caption, digits of equal advance
    QFont fehlerSchrift_; // the smaller caption
    QToolButton* abbrechen_;
};

} // namespace kelvo::app
