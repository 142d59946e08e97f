// The window's measure palette over the selection: home, a wall register offered only for a selected
// wall, and the coordinate-system register.
#pragma once

#include "KelvoReactiveKit/Published.hpp"
#include "KelvoUI/qt/palettes/KelvoMeasurementPalette.hpp"

#include <QWidget>

#include <optional>
#include <string>

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::ui {
class KelvoTextBindung;
}

namespace kelvo::app {

class CADMassHome;
class CADMassWandRegister;

// Holds the kind of the selection and not its id. Going from one wall to another therefore gives
// an equal context, and the wall register has to notice the new wall by its own subscription.
struct CADMassKontext {
    enum class Art { keine, wand, linie };
    explicit CADMassKontext(Art art_)
        : art(art_) {}
    Art art;
    bool operator==(const CADMassKontext&) const = default;
};

class CADMasspaletteView : public QWidget {
    Q_OBJECT
public:
    using Palette = ui::KelvoMeasurementPalette<CADMassKontext>;

    // The controller must outlive the view.
    explicit CADMasspaletteView(cad::CADWerkzeugController& controller, std::optional<int> maxWidth,
                                QWidget* parent = nullptr);

    // Static and free of side effects, so the constructor can call it before the palette exists.
    static CADMassKontext kontext(const cad::CADWerkzeugController& controller);

    Palette* palette() const { return palette_; }
    std::string gewaehltesRegister() const;
    // Null until the palette has asked for the page; test before use.
    CADMassHome* home() const { return home_; }
    CADMassWandRegister* wandRegister() const { return wand_; }
    void aktualisieren();

protected:
    void changeEvent(QEvent* event) override;

private:
    cad::CADWerkzeugController& controller_;
    // Carries the chosen register's key as text, such as "home", "wand" or "ks", and is shared
    // with the palette.
    ui::KelvoTextBindung* register_;
    CADMassHome* home_ = nullptr;
    CADMassWandRegister* wand_ = nullptr;
    Palette* palette_ = nullptr;
    reactive::Subscription abo_;
};

} // namespace kelvo::app
