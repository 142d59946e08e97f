// The material manifest beside the glTF file: per component the key of its material (its own, else
// the scene's shared look of its kind), per material its look for Blender's principled shader and,
// for patterned materials, a texture tile.
#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"

#include "KelvoCAD/materials/CADMaterialKatalog.hpp"
#include "KelvoCAD/mesh/CADSceneMaterialien.hpp"
#include "KelvoCAD/mesh/CADSzeneMaterialAufloeser.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

#include <cmath>
#include <cstdint>
#include <map>
#include <png.h>
#include <type_traits>

namespace kelvo::cad::CADBlenderSzenenBau {

namespace fs = std::filesystem;
using json::JSONValue;

namespace {

constexpr int kachelPx = 128;

double rauschen(int x, int y, std::uint32_t saat) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + saat;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xffff) / 65535.0;
}

// The pattern of a kind in the material's colour as a brightness factor per pixel; the tile repeats
// seamlessly because every term is periodic in the tile size.
double helligkeit(const std::string& art, int x, int y) {
    constexpr double pi = 3.14159265358979323846;
    const double u = static_cast<double>(x) / kachelPx, v = static_cast<double>(y) / kachelPx;
    if (art == "holz") {
        const double ring = std::sin(2 * pi * (6 * v + 0.35 * std::sin(2 * pi * u)));
        return 0.88 + 0.12 * ring + 0.04 * (rauschen(x, y, 1) - 0.5);
    }
    if (art == "putz")
        return 0.9 + 0.16 * (rauschen(x, y, 2) - 0.5) + 0.08 * (rauschen(x / 4, y / 4, 3) - 0.5);
    if (art == "beton") {
        const double poren = rauschen(x, y, 4) > 0.985 ? -0.25 : 0.0;
        return 0.92 + 0.1 * (rauschen(x / 8, y / 8, 5) - 0.5) + 0.06 * (rauschen(x, y, 6) - 0.5) + poren;
    }
    if (art == "metall") return 0.93 + 0.1 * (rauschen(0, y, 7) - 0.5) + 0.03 * std::sin(2 * pi * 4 * u);
    return 1.0;
}

// 8-bit RGBA in device RGB, also when every pixel is opaque (cairo would drop the alpha channel then).
std::optional<std::vector<std::uint8_t>> kachelPNG(const CADSzenenMaterialQuelle& m) {
    const auto kanal = [](double wert) {
        return static_cast<std::uint8_t>(
            std::lround(std::clamp(std::isfinite(wert) ? wert : 0.0, 0.0, 1.0) * 255));
    };
    std::vector<std::uint8_t> rgba(4u * kachelPx * kachelPx);
    for (int y = 0; y < kachelPx; ++y) {
        for (int x = 0; x < kachelPx; ++x) {
            const double h = helligkeit(m.musterArt, x, y);
            auto* p = &rgba[4u * (y * kachelPx + x)];
            p[0] = kanal(m.farbe.r * h);
            p[1] = kanal(m.farbe.g * h);
            p[2] = kanal(m.farbe.b * h);
            p[3] = 255;
        }
    }
    png_image bild{};
    bild.version = PNG_IMAGE_VERSION;
    bild.width = kachelPx;
    bild.height = kachelPx;
    bild.format = PNG_FORMAT_RGBA;
    png_alloc_size_t groesse = 0;
    if (!png_image_write_to_memory(&bild, nullptr, &groesse, 0, rgba.data(), 0, nullptr)) return std::nullopt;
    std::vector<std::uint8_t> png(groesse);
    if (!png_image_write_to_memory(&bild, png.data(), &groesse, 0, rgba.data(), 0, nullptr))
        return std::nullopt;
    png.resize(groesse);
    return png;
}

std::string materialName(const CADDocument& dokument, const UUID& id) {
    if (const auto m = CADMaterialKatalog::material(id, dokument)) return m->name;
    return id.uuidString();
}

// The scene's shared look of a component without a resolvable material, under a key of its own.
struct Standard {
    const char* schluessel;
    const char* name;
    const CADSzenenMaterialZeiger& material;
};

JSONValue alsObjekt(const std::map<std::string, JSONValue>& eintraege) {
    json::JSONObject o;
    for (const auto& [k, v] : eintraege)
        o.set(k, v);
    return JSONValue(std::move(o));
}

} // namespace

fs::path materialManifest(const CADDocument& dokument, const fs::path& ordner) {
    std::map<std::string, JSONValue> materialien;
    std::map<std::string, JSONValue> bauteile;
    const auto finder = CADSzeneMaterialAufloeser::katalogFinder(dokument);
    const auto eigenschaften = [](const std::string& name, CADFarbe farbe, const std::string& musterArt) {
        const auto e = CADBlenderRenderOptionen::blenderEigenschaften(musterArt);
        std::map<std::string, JSONValue> m;
        m["name"] = JSONValue(name);
        m["farbe"] = JSONValue(json::JSONArray{JSONValue::number(farbe.r), JSONValue::number(farbe.g),
                                               JSONValue::number(farbe.b)});
        m["rauheit"] = JSONValue::number(e.rauheit);
        m["metall"] = JSONValue::number(e.metall);
        return m;
    };
    // A component without a material, or with one that is found nowhere, wears the scene's shared
    // look for its kind, so Blender shows what the 3D view shows.
    const auto eintragen = [&](const UUID& element, const std::optional<UUID>& materialId,
                               const Standard& standard) {
        const auto quelle = materialId ? finder(*materialId) : std::nullopt;
        if (!quelle) {
            if (!materialien.contains(standard.schluessel)) {
                const auto& m = *standard.material;
                materialien[standard.schluessel] = alsObjekt(eigenschaften(standard.name, m.farbe, "ohne"));
            }
            bauteile[element.uuidString()] = JSONValue(std::string(standard.schluessel));
            return;
        }
        const std::string schluessel = materialId->uuidString();
        if (!materialien.contains(schluessel)) {
            auto m = eigenschaften(materialName(dokument, *materialId), quelle->farbe, quelle->musterArt);
            if (quelle->musterArt != "ohne") {
                if (const auto png = kachelPNG(*quelle)) {
                    const fs::path kachel = ordner / ("kelvocad-textur-" + schluessel.substr(0, 8) + ".png");
                    platform::AtomicFile::write(kachel, std::string(png->begin(), png->end()));
                    m["textur"] = JSONValue(fs::absolute(kachel).string());
                }
            }
            materialien[schluessel] = alsObjekt(m);
        }
        bauteile[element.uuidString()] = JSONValue(schluessel);
    };
    const Standard wand{"standard-wand", "Wand (Standard)", CADSceneMaterialien::wand()};
    const Standard boden{"standard-boden", "Boden (Standard)", CADSceneMaterialien::boden()};
    const Standard koerper{"standard-koerper", "Körper (Standard)", CADSceneMaterialien::koerper()};
    using Art = CADAuswahl::Art;
    CADElementArten::fuerJedes<Art::wand, Art::raum, Art::koerper>(dokument, [&]<typename T>(const T& e) {
        if constexpr (std::is_same_v<T, Wand>) {
            eintragen(e.id, e.materialId, wand);
        } else if constexpr (std::is_same_v<T, Raum>) {
            eintragen(e.id, e.materialId, boden);
        } else {
            eintragen(e.id, e.materialId, koerper);
        }
    });
    const fs::path pfad = ordner / "kelvocad-materialien.json";
    const JSONValue wurzel =
        alsObjekt({{"bauteile", alsObjekt(bauteile)}, {"materialien", alsObjekt(materialien)}});
    platform::AtomicFile::write(pfad, wurzel.serialized(false));
    return fs::absolute(pfad);
}

} // namespace kelvo::cad::CADBlenderSzenenBau
