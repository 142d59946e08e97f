// The material manifest beside the glTF file: per component that names a material found in the
// document or the catalogue the key of that material, per material its look for Blender's principled
// shader and, for patterned materials, a texture tile. A component without one keeps the material the
// glTF file gives it.
#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"

#include "KelvoCAD/materials/CADMaterialKatalog.hpp"
#include "KelvoCAD/materials/CADMaterialTextur.hpp"
#include "KelvoCAD/mesh/CADSzeneMaterialAufloeser.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

#include <cstdint>
#include <map>
#include <png.h>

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
    const auto eintragen = [&](const UUID& element, const std::optional<UUID>& materialId) {
        if (!materialId) return;
        const auto quelle = finder(*materialId);
        if (!quelle) return;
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
    using Art = CADAuswahl::Art;
    CADElementArten::fuerJedes<Art::wand, Art::raum, Art::koerper>(
        dokument, [&]<typename T>(const T& e) { eintragen(e.id, e.materialId); });
    const fs::path pfad = ordner / "kelvocad-materialien.json";
    const JSONValue wurzel =
        alsObjekt({{"bauteile", alsObjekt(bauteile)}, {"materialien", alsObjekt(materialien)}});
    platform::AtomicFile::write(pfad, wurzel.serialized(false));
    return fs::absolute(pfad);
}

} // namespace kelvo::cad::CADBlenderSzenenBau
