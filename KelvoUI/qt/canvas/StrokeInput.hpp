// The pen state of one pointer event, for tools that shape strokes by pressure and tilt.
#pragma once

namespace kelvo::ui {

struct StrokeInput {
    // 0…1; 1 for a plain mouse move.
    double pressure = 1;
    // −1…1 each.
    double tiltX = 0;
    double tiltY = 0;
    // Degrees.
    double rotation = 0;
    // Seconds, on the event clock.
    double timestamp = 0;

    // What a plain mouse gives, and the value before any event.
    static constexpr StrokeInput mouse() { return {1, 0, 0, 0, 0}; }

    bool operator==(const StrokeInput&) const = default;
};

} // namespace kelvo::ui
