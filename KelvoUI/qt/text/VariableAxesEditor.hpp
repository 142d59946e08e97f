// Sliders for the further axes of a variable font (all but weight, width and slant, which their own
// controls set), writing into a map from axis tag to value that the caller owns. A value at the
// axis default is never stored; reset removes the shown axes only. Sliders step in thousandths of
// the axis unit. Axes come from the installed font each time the content is built.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QWidget>

#include "KelvoUI/design/fonts/FontAxis.hpp"

class QLabel;
class QSlider;
class QVBoxLayout;

namespace kelvo::ui {

class VariableAxesEditor : public QWidget {
    Q_OBJECT
public:
    using Achsen = std::map<std::string, double>;
    // The caller's map: read fresh for every value shown, written whole after every change.
    struct Binding {
        std::function<Achsen()> get;
        std::function<void(const Achsen&)> set;
    };

    VariableAxesEditor(std::string fontFamily, Binding axes, bool isVariable, QWidget* parent = nullptr);

    // The font's axes without wght, wdth and slnt, by name (stable, byte order).
    std::vector<FontAxis> available() const;
    // Builds the content again from the font and the map, e.g. after the caller changed the map.
    void neuAufbauen();
    void reset();

    // Clamps into the axis range; within 0.001 of the default removes the tag.
    void setzen(const FontAxis& achse, double wert);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Block {
        FontAxis achse;
        QSlider* slider;
        QLabel* wert;
    };
    double aktuell(const FontAxis& achse) const;
    void faerben();
    void wertZeigen(const Block& block);

    std::string fontFamily_;
    Binding axes_;
    bool isVariable_;
    QVBoxLayout* layout_;
    std::vector<Block> bloecke_;
    std::vector<QLabel*> primaer_;
    std::vector<QLabel*> sekundaer_;
    bool faerbt_ = false;
};

} // namespace kelvo::ui
