// A labelled colour swatch of a floating bar: the caller's colour in a well without title, with
// transparency editable and the caller's extra palette colours.
#pragma once

#include <vector>

#include <QWidget>

#include "KelvoUI/colour/KelvoPaletteColor.hpp"

namespace kelvo::ui {

class KelvoColorWell;
class KelvoFarbBindung;

class PropertyBarColor : public QWidget {
    Q_OBJECT
public:
    PropertyBarColor(const QString& label, KelvoFarbBindung* color, std::vector<KelvoPaletteColor> palette,
                     QWidget* parent = nullptr);

    KelvoColorWell* well() const { return well_; }

private:
    KelvoColorWell* well_;
};

} // namespace kelvo::ui
