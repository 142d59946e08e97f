#include "KelvoCAD/blender/CADBlenderRenderOptionen.hpp"

namespace kelvo::cad {

namespace CADRenderEngineArten {

std::string_view rawValue(CADRenderEngineArt art) {
    return art == CADRenderEngineArt::zyklen ? "zyklen" : "eevee";
}

std::optional<CADRenderEngineArt> ausRawValue(std::string_view text) {
    for (const auto a : alle)
        if (rawValue(a) == text) return a;
    return std::nullopt;
}

std::string_view blenderEngine(CADRenderEngineArt art) {
    return art == CADRenderEngineArt::zyklen ? "CYCLES" : "BLENDER_EEVEE";
}

std::string l10nKey(CADRenderEngineArt art) {
    return "cad.render.engine." + std::string(rawValue(art));
}

} // namespace CADRenderEngineArten

using O = CADBlenderRenderOptionen;

CADBlenderBildgroesse O::effektiveAufloesung() const {
    return aufloesung ? *aufloesung : bildgroesse(preset);
}

std::string_view O::rawValue(Preset p) {
    switch (p) {
    case Preset::schnell:
        return "schnell";
    case Preset::gut:
        return "gut";
    case Preset::praesentation:
        return "praesentation";
    }
    return "schnell";
}

std::string_view O::rawValue(Kamera k) {
    switch (k) {
    case Kamera::iso:
        return "iso";
    case Kamera::frontal:
        return "frontal";
    case Kamera::vogel:
        return "vogel";
    case Kamera::raumpunkt:
        return "raumpunkt";
    }
    return "vogel";
}

std::optional<O::Preset> O::presetAus(std::string_view text) {
    for (const auto p : allePresets)
        if (rawValue(p) == text) return p;
    return std::nullopt;
}

std::optional<O::Kamera> O::kameraAus(std::string_view text) {
    for (const auto k : alleKameras)
        if (rawValue(k) == text) return k;
    return std::nullopt;
}

int O::samples(Preset p) {
    switch (p) {
    case Preset::schnell:
        return 16;
    case Preset::gut:
        return 128;
    case Preset::praesentation:
        return 512;
    }
    return 16;
}

CADBlenderBildgroesse O::bildgroesse(Preset p) {
    switch (p) {
    case Preset::schnell:
        return {640, 480};
    case Preset::gut:
        return {1920, 1080};
    case Preset::praesentation:
        return {3840, 2160};
    }
    return {640, 480};
}

bool O::entrauschen(Preset p) {
    return p == Preset::praesentation;
}

O::Eigenschaften O::blenderEigenschaften(std::string_view musterArt) {
    if (musterArt == "holz") return {0.65, 0.0};
    if (musterArt == "putz") return {0.9, 0.0};
    if (musterArt == "beton") return {0.95, 0.0};
    if (musterArt == "metall") return {0.35, 0.9};
    return {0.8, 0.0};
}

} // namespace kelvo::cad
