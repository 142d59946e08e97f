// Shared pieces of the Blender tests: a scratch folder, fake Blender programs and a small house.
#pragma once

#include "KelvoCAD/blender/CADBlenderRenderOptionen.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <filesystem>
#include <fstream>
#include <string>

namespace kelvo::cad::blendertest {

namespace fs = std::filesystem;

// The quickest rendering: preset schnell, the bird's-eye camera, Cycles, nothing else set.
inline CADBlenderRenderOptionen schnelleOptionen() {
    return {CADBlenderRenderOptionen::Preset::schnell,
            CADBlenderRenderOptionen::Kamera::vogel,
            std::nullopt,
            std::nullopt,
            CADRenderEngineArt::zyklen,
            std::nullopt};
}

// Removed with its contents when the value goes.
inline testwerkzeuge::TempOrdner frischerOrdner(const std::string& name) {
    return testwerkzeuge::TempOrdner("kelvo-blender-" + name);
}

inline void schreibe(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

inline std::string lies(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// A binary glTF file of the given JSON text (padded with spaces as the format asks) and no binary
// chunk.
inline std::string glbMit(std::string json) {
    while (json.size() % 4 != 0)
        json += ' ';
    const auto le32 = [](std::size_t v) {
        std::string b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = static_cast<char>((v >> (8 * i)) & 0xff);
        return b;
    };
    return "glTF" + le32(2) + le32(20 + json.size()) + le32(json.size()) + "JSON" + json;
}

// A shell script standing in for Blender.
inline std::string falscherBlender(const fs::path& ordner, const std::string& rumpf) {
    const fs::path p = ordner / "blender-falsch.sh";
    schreibe(p, "#!/bin/sh\n" + rumpf + "\n");
    fs::permissions(p, fs::perms::owner_all);
    return p.string();
}

// A 6 × 4 m storey with four walls, a window, a room and optionally a material on every wall.
inline CADDocument haus(const std::string& titel = "Haus", std::optional<UUID> material = std::nullopt) {
    CADDocument d = testhilfen::leeresDokument();
    d.titel = titel;
    Geschoss eg{UUID::generate(), "EG", 0, 2800};
    d.geschosse.push_back(eg);
    const CADPoint ecken[4] = {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}};
    for (int i = 0; i < 4; ++i) {
        Wand w(UUID::generate(), eg.id, UUID(), ecken[i], ecken[(i + 1) % 4], 240, 2600,
               WandAusrichtung::mittig, "", "vollwand", std::nullopt, material);
        d.waende.push_back(w);
    }
    Oeffnung o(UUID::generate(), d.waende[0].id, UUID(), 3000, 1200, 1300, 900, OeffnungsArt::fenster,
               AnschlagSeite::links, false, std::nullopt, std::nullopt);
    d.oeffnungen.push_back(o);
    Raum r(UUID::generate(), eg.id, {}, {{120, 120}, {5880, 120}, {5880, 3880}, {120, 3880}}, "Raum", {},
           2500, {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0,
           std::nullopt, std::nullopt);
    d.raeume.push_back(r);
    return d;
}

inline CADRohElement material(const UUID& id, const std::string& name, const std::string& musterArt,
                              double grau) {
    json::JSONObject farbe{{"r", json::JSONValue::number(grau)},
                           {"g", json::JSONValue::number(grau)},
                           {"b", json::JSONValue::number(grau)}};
    return CADRohElement{json::JSONValue(json::JSONObject{{"id", json::JSONValue(id.uuidString())},
                                                          {"name", json::JSONValue(name)},
                                                          {"musterArt", json::JSONValue(musterArt)},
                                                          {"farbe", json::JSONValue(std::move(farbe))}})};
}

} // namespace kelvo::cad::blendertest
