// One number row of the body inspector: a caption, a minus step button, the text field and a plus
// step button, bound to one row of the body's field table. Lengths are millimetres (a bare number is
// taken as millimetres in every display unit, so committing the shown text never rescales), the
// rotation is degrees; the table's row reads and writes the value (X and Y in the user's frame).
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/operations/CADDreiDTypen.hpp"
#include "KelvoCAD/operations/CADZahlFeld.hpp"

#include <QAbstractButton>
#include <QWidget>

#include <optional>
#include <string>

class QLineEdit;

namespace kelvo::app {

// A 16 × 16 glyph button that remembers the modifiers of the click that pressed it.
class SchrittKnopf : public QAbstractButton {
    Q_OBJECT
public:
    SchrittKnopf(bool plus, QWidget* parent = nullptr);
    Qt::KeyboardModifiers klickModifikatoren() const { return modifikatoren_; }
    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Qt::KeyboardModifiers modifikatoren_;
};

class ParameterFeld : public QWidget {
    Q_OBJECT
public:
    // The controller must outlive the row; `tabellenZeile` is a row of the body's table (static),
    // whose option names the body field.
    ParameterFeld(cad::CADWerkzeugController& controller, const cad::CADKoerper& koerper,
                  const cad::CADZahlFeld<cad::CADKoerper>& tabellenZeile, QWidget* parent = nullptr);

    // The body as it now stands; the text follows a changed value unless it already reads as it.
    void aktualisiere(const cad::CADKoerper& koerper);

    double anzeigeWert() const;
    // The number text of a value: whole values as integers, others in the shortest form that reads
    // back exactly, "." as the decimal point, no unit, no grouping.
    static std::string format(double wert);
    // Evaluates the typed text and writes it; a refusal outlines the field in red.
    void commit();
    void commitWert(double wert, const QString& eingabeText);
    // richtung −1 or +1; ×10 with Shift.
    void schrittKnopf(int richtung, Qt::KeyboardModifiers modifikatoren);

    cad::CADKoerperFeld feld() const { return feld_; }
    bool ungueltig() const { return ungueltig_; }
    QLineEdit* textFeld() const { return text_; }
    SchrittKnopf* minus() const { return minus_; }
    SchrittKnopf* plus() const { return plus_; }

private:
    void ungueltigSetzen(bool an);

    cad::CADWerkzeugController& controller_;
    cad::CADKoerper koerper_;
    const cad::CADZahlFeld<cad::CADKoerper>& zeile_;
    cad::CADKoerperFeld feld_;
    QLineEdit* text_;
    SchrittKnopf* minus_;
    SchrittKnopf* plus_;
    bool ungueltig_ = false;
    std::optional<double> gezeigt_;
};

} // namespace kelvo::app
