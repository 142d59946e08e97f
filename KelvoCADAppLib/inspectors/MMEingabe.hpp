// A measure entry of an inspector (millimetres, degrees): shows the model value and hands a value to
// its owner only when the user finished an entry that differs from the model value rounded to six
// decimals. Entering and leaving the field, or Return, without typing commits nothing.
#pragma once

#include "KelvoCADAppLib/inspectors/CADFokusWunsch.hpp"
#include "KelvoUI/qt/controls/KelvoFieldSymbol.hpp"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLineEdit;

namespace kelvo::ui {
class KelvoNumberField;
}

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

class MMEingabe : public QWidget {
    Q_OBJECT
public:
    // With a symbol the compact form (arrow keys step by `schritt`); without one a labelled row.
    MMEingabe(const QString& titel, double wert, std::function<void(double)> commit,
              std::optional<CADFokusZiel> fokusZiel, std::optional<QString> einheit,
              std::optional<ui::KelvoFieldSymbol> symbol, double schritt, QWidget* parent = nullptr);

    // The form with grid steps: a labelled row of a minus button, a text field and a plus button.
    // The buttons step by the grid (×10 with Shift); the text reads expressions and unit words, a bare
    // number as millimetres (degrees with `grad`) whatever the display unit, so committing the shown
    // text never rescales. Text that reads as no number, and a value the row refuses (not finite, or
    // not above 0 with `positiv`), outline the field in red and are logged (`meldung` + "_ungueltig" or
    // "_abgelehnt", with the field's `name`); the typed text stays until the model brings another value.
    struct Rasterschritte {
        std::function<double()> raster;
        bool grad = false;
        bool positiv = false;
        std::string meldung;
        std::string name;
        QString objektName;
    };
    MMEingabe(const QString& titel, double wert, std::function<void(double)> commit, Rasterschritte schritte,
              QWidget* parent = nullptr);

    double wert() const { return wert_; }
    // The model changed: the field shows the new value, also over a number being typed. With grid
    // steps, a text that already reads as the new value stays as typed ("1200,5" for 1200.5).
    void setWert(double wert);
    // Null in the form with grid steps.
    ui::KelvoNumberField* feld() const { return feld_; }
    // The text field of either form.
    QLineEdit* eingabe() const;

    // The form with grid steps (null, or false, in the others).
    QLineEdit* textFeld() const { return text_; }
    SchrittKnopf* minus() const { return minus_; }
    SchrittKnopf* plus() const { return plus_; }
    bool ungueltig() const { return ungueltig_; }
    // Evaluates the typed text and hands it on.
    void commit();
    // richtung −1 or +1.
    void schrittKnopf(int richtung, Qt::KeyboardModifiers modifikatoren);

    // The number text of a value in the form with grid steps: whole values as integers, others in the
    // shortest form that reads back exactly, "." as the decimal point, no unit, no grouping.
    static std::string zahlText(double wert);

private:
    void uebernehmen();
    void commitWert(double wert, const QString& eingabeText);
    void ungueltigSetzen(bool an);

    double wert_;
    std::function<void(double)> commit_;
    ui::KelvoNumberField* feld_ = nullptr;
    std::optional<Rasterschritte> raster_;
    QLineEdit* text_ = nullptr;
    SchrittKnopf* minus_ = nullptr;
    SchrittKnopf* plus_ = nullptr;
    bool ungueltig_ = false;
};

} // namespace kelvo::app
