// What one Blender rendering is asked for: quality preset, camera, picture size, turntable, the
// user's extra script and the engine. The scene script bakes preset, camera, size and engine.
#pragma once

#include "KelvoCAD/blender/CADRenderEngineArt.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kelvo::cad {

struct CADBlenderBildgroesse {
    CADBlenderBildgroesse(double breite, double hoehe)
        : breite(breite)
        , hoehe(hoehe) {}

    double breite;
    double hoehe;
    bool operator==(const CADBlenderBildgroesse&) const = default;
};

struct CADBlenderRenderOptionen {
    enum class Preset { schnell, gut, praesentation };
    enum class Kamera { iso, frontal, vogel, raumpunkt };
    static constexpr std::array<Preset, 3> allePresets{Preset::schnell, Preset::gut, Preset::praesentation};
    static constexpr std::array<Kamera, 4> alleKameras{Kamera::iso, Kamera::frontal, Kamera::vogel,
                                                       Kamera::raumpunkt};

    // Every field is given, in this order (the engine before the extra script): a rendering never
    // takes a preset, camera or engine nobody chose.
    CADBlenderRenderOptionen(Preset preset_, Kamera kamera_, std::optional<CADBlenderBildgroesse> aufloesung_,
                             std::optional<std::int64_t> turntable_, CADRenderEngineArt engine_,
                             std::optional<std::string> blenderSkript_)
        : preset(preset_)
        , kamera(kamera_)
        , aufloesung(aufloesung_)
        , turntable(turntable_)
        , blenderSkript(std::move(blenderSkript_))
        , engine(engine_) {}

    Preset preset;
    Kamera kamera;
    std::optional<CADBlenderBildgroesse> aufloesung; // none: the preset's size
    std::optional<std::int64_t> turntable;           // none or < 1: one still picture
    std::optional<std::string> blenderSkript;        // the user's extra Python script
    CADRenderEngineArt engine;

    bool operator==(const CADBlenderRenderOptionen&) const = default;

    CADBlenderBildgroesse effektiveAufloesung() const;
    // Whether pictures are rendered by the scene script as a turntable.
    bool mitTurntable() const { return turntable && *turntable >= 1; }

    static std::string_view rawValue(Preset p);
    static std::string_view rawValue(Kamera k);
    static std::optional<Preset> presetAus(std::string_view text);
    static std::optional<Kamera> kameraAus(std::string_view text);
    static int samples(Preset p);
    static CADBlenderBildgroesse bildgroesse(Preset p);
    static bool entrauschen(Preset p);

    struct Eigenschaften {
        Eigenschaften(double rauheit, double metall)
            : rauheit(rauheit)
            , metall(metall) {}

        double rauheit;
        double metall;
        bool operator==(const Eigenschaften&) const = default;
    };
    // Principled-shader roughness and metal by pattern kind ("ohne", "holz", "putz", "beton",
    // "metall"); an unknown kind counts as "ohne".
    static Eigenschaften blenderEigenschaften(std::string_view musterArt);
};

} // namespace kelvo::cad
