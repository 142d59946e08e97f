// The screen colour sampler behind the swatch grid's eyedropper: lets the user point at any pixel and
// click, or cancel with Escape. Injectable, so tests answer for the user; where the platform cannot
// sample (no X11 display), `kannAufnehmen` is false and the grid hides its button.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QColor>

namespace kelvo::ui {

class KelvoFarbPipette {
public:
    // Called once: the picked colour, or none when cancelled. May be called outside the main thread.
    using Ergebnis = std::function<void(std::optional<QColor>)>;

    virtual ~KelvoFarbPipette() = default;
    virtual bool kannAufnehmen() const = 0;
    virtual void zeige(Ergebnis fertig) = 0;

    // The process's sampler: the X11 one unless another was set.
    static std::shared_ptr<KelvoFarbPipette> aktuell();
    static void setAktuell(std::shared_ptr<KelvoFarbPipette> pipette);
};

// Under X11: open popups close, then a frameless window over the screen under the pointer shows a
// still of it with a cross cursor; a click takes that pixel, Escape or any other button cancels.
class KelvoBildschirmPipette : public KelvoFarbPipette {
public:
    bool kannAufnehmen() const override;
    void zeige(Ergebnis fertig) override;
};

} // namespace kelvo::ui
