// The material manifest beside the glTF file: per component the key of its material (its own, else
// the scene's shared look of its kind), per material its look for Blender's principled shader and,
// for patterned materials, a texture tile.
#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"

#include "KelvoCAD/materials/CADMaterialKatalog.hpp"
#include "KelvoCAD/materials/CADMaterialTextur.hpp"
#include "KelvoCAD/mesh/CADSceneMaterialien.hpp"
#include "KelvoCAD/mesh/CADSzeneMaterialAufloeser.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

#include <cstdint>
#include <map>
#include <png.h>
#include <type_traits>

namespace kelvo::cad::CADBlenderSzenenBau {

namespace fs = std::filesystem;
using json::JSONValue;

namespace {

constexpr int kachelPx = 128;

// The material's own pattern tile, the one its previews show, as an 8-bit RGBA PNG in device RGB
// (every pixel opaque, so straight and premultiplied alpha agree).
std::optional<std::vector<std::uint8_t>> kachelPNG(const CADMaterial& material) {
    const auto kachel = CADMaterialTextur::kachelBytes(material, kachelPx);
    if (!kachel) return std::nullopt;
    const auto& rgba = kachel->rgba;
    png_image bild{};
    bild.version = PNG_IMAGE_VERSION;
    bild.width = static_cast<png_uint_32>(kachel->breite);
    bild.height = static_cast<png_uint_32>(kachel->hoehe);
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
            const auto material = CADMaterialKatalog::material(*materialId, dokument);
            if (quelle->musterArt != "ohne" && material) {
                if (const auto png = kachelPNG(*material)) {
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
