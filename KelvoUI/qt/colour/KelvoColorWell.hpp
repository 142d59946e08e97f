// The compact colour control of forms: an optional title and a small swatch; a click on the swatch
// opens the colour picker in a popover below it, editing the caller's colour live through the same
// binding, so every change reaches the caller before the popover closes.
#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QWidget>

#include "KelvoUI/colour/KelvoPaletteColor.hpp"

class QAbstractButton;
class QFrame;

namespace kelvo::ui {

class KelvoColorPicker;
class KelvoFarbBindung;
class KelvoThemaText;

class KelvoColorWell : public QWidget {
    Q_OBJECT
public:
    // An empty title shows the swatch alone.
    KelvoColorWell(const QString& title, KelvoFarbBindung* color, bool supportsAlpha,
                   std::vector<KelvoPaletteColor> palette, QWidget* parent = nullptr);
    // For callers that keep a QColor: the well's binding converts the caller's value at every read
    // (an invalid colour is opaque black) and writes an sRGB colour with the edited alpha.
    KelvoColorWell(const QString& title, std::function<QColor()> lesen,
                   std::function<void(const QColor&)> schreiben, bool supportsAlpha,
                   std::vector<KelvoPaletteColor> palette, QWidget* parent = nullptr);
    ~KelvoColorWell() override;

    KelvoFarbBindung* bindung() const { return farbe_; }
    bool isPresented() const;
    // Opens or closes the popover, as a click on the swatch does.
    void umschalten();

    QAbstractButton* feld() const { return feld_; }
    // Null without a title.
    KelvoThemaText* titel() const { return titel_; }
    // Null while closed.
    KelvoColorPicker* picker() const { return picker_; }
    QFrame* popover() const { return popover_; }

signals:
    // The popover has closed: the end of one editing gesture (callers that record each change as a
    // step commit here). Also raised when the well goes away with the popover open.
    void geschlossen();

private:
    void oeffne();

    KelvoFarbBindung* farbe_;
    bool supportsAlpha_;
    std::vector<KelvoPaletteColor> palette_;
    KelvoThemaText* titel_ = nullptr;
    QAbstractButton* feld_ = nullptr;
    QFrame* popover_ = nullptr;
    KelvoColorPicker* picker_ = nullptr;
};

} // namespace kelvo::ui
