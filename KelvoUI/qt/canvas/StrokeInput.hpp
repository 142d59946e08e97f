// The pen state of one pointer event, for tools that shape strokes by pressure and tilt.
#pragma once

namespace kelvo::ui {

struct StrokeInput {
    // 0…1; 1 for a plain mouse move.
    double pressure;
    // −1…1 each.
    double tiltX;
    double tiltY;
    // Degrees.
    double rotation;
    // Seconds, on the event clock.
    double timestamp;

    // Every field given, in field order: a pen state has no defaults of its own.
    constexpr StrokeInput(double pressure, double tiltX, double tiltY, double rotation, double timestamp)
        : pressure(pressure)
        , tiltX(tiltX)
        , tiltY(tiltY)
        , rotation(rotation)
        , timestamp(timestamp) {}
    // What a plain mouse gives, and the value before any event.
    static constexpr StrokeInput mouse() { return {1, 0, 0, 0, 0}; }

    bool operator==(const StrokeInput&) const = default;
};

} // namespace kelvo::ui
