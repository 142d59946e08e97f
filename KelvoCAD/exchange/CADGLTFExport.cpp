#include "KelvoCAD/exchange/CADGLTFExport.hpp"

#include "KelvoCAD/mesh/CADModellMeshes.hpp"

#include "KelvoCAD/exchange/CADFarbSchluessel.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoFoundation/ParallelTeile.hpp"

#include <algorithm>
#include <bit>
#include <cairo.h>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace kelvo::cad::CADGLTFExport {

using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

namespace {

using Glieder = std::vector<std::pair<std::string, JSONValue>>;

// The JSON writer keeps insertion order, so every object is built with its keys sorted.
JSONValue objekt(Glieder glieder) {
    std::sort(glieder.begin(), glieder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    JSONObject o;
    o.reserve(glieder.size());
    for (auto& [k, v] : glieder)
        o.set(std::move(k), std::move(v));
    return JSONValue(std::move(o));
}

JSONValue zahl(std::size_t n) {
    return JSONValue::integer(static_cast<std::int64_t>(n));
}

JSONValue indexListe(const std::vector<std::size_t>& l) {
    JSONArray a;
    for (const auto i : l)
        a.push_back(zahl(i));
    return JSONValue(std::move(a));
}

void legeU32(std::uint8_t* ziel, std::uint32_t wert) {
    for (int i = 0; i < 4; ++i)
        ziel[i] = static_cast<std::uint8_t>(wert >> (8 * i));
}

void pruefeEndlich(double x) {
    if (!std::isfinite(x)) throw Fehler(Fehler::Kind::nichtEndlich);
}

struct Knoten {
    std::optional<std::string> name;
    std::vector<std::size_t> kinder;
    std::optional<std::size_t> mesh;
    const std::map<std::string, std::string>* extras = nullptr;
};

struct Material {
    CADFarbe farbe;
    std::optional<std::size_t> bild;
    std::string name;
};

// A run of one mesh's vertices, checked and bounded side by side first.
constexpr std::size_t lauf = 16384;
struct Lauf {
    std::size_t mesh, von, bis;
    bool endlich = true;
    float kleinst[3]{}, groesst[3]{};
};

// Where each mesh's data go in the binary chunk.
struct Ablage {
    std::size_t pos = 0, norm = 0, ind = 0, uv = 0;
    bool mitUV = false;
};

// Everything known before the vertex data are written: the JSON chunk and where all goes.
struct Aufbau {
    std::string text; // padded to four bytes
    std::uint64_t gesamt = 0;
    std::size_t binaerGroesse = 0;
    std::vector<std::vector<std::uint8_t>> bilder;
    std::vector<std::size_t> bildAt;
    std::vector<std::optional<Ablage>> ablagen;
    std::vector<Lauf> laeufe;
};

cairo_status_t sammle(void* ziel, const unsigned char* daten, unsigned int laenge) {
    auto* v = static_cast<std::vector<std::uint8_t>*>(ziel);
    v->insert(v->end(), daten, daten + laenge);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

Fehler::Fehler(Kind kind)
    : KelvoError("CADGLTFExport", kind,
                 kind == Kind::nichtEndlich ? "nicht endliche Zahl im glTF-Export" : "zu groß für glTF")
    , kind(kind) {}

std::optional<std::vector<std::uint8_t>> png(const CADDruckTextur& textur) {
    // No rows, or fields changed after the texture was made: the bytes would be read past their end.
    if (textur.breite <= 0 || textur.hoehe <= 0) return std::nullopt;
    const auto w = static_cast<std::size_t>(textur.breite), h = static_cast<std::size_t>(textur.hoehe);
    if (textur.rgba.size() / 4 / w != h || textur.rgba.size() != w * h * 4) return std::nullopt;
    cairo_surface_t* bild = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, textur.breite, textur.hoehe);
    std::optional<std::vector<std::uint8_t>> ergebnis;
    if (cairo_surface_status(bild) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(bild);
        unsigned char* ziel = cairo_image_surface_get_data(bild);
        const int schritt = cairo_image_surface_get_stride(bild);
        for (std::size_t y = 0; y < h; ++y) {
            auto* zeile = reinterpret_cast<std::uint32_t*>(ziel + y * static_cast<std::size_t>(schritt));
            for (std::size_t x = 0; x < w; ++x) {
                const std::uint8_t* p = &textur.rgba[(y * w + x) * 4];
                const std::uint32_t a = p[3];
                // A component above alpha is no premultiplied colour; cairo would wrap it when
                // dividing alpha out.
                const auto c = [a](std::uint8_t v) { return std::min<std::uint32_t>(v, a); };
                zeile[x] = a << 24 | c(p[0]) << 16 | c(p[1]) << 8 | c(p[2]);
            }
        }
        cairo_surface_mark_dirty(bild);
        std::vector<std::uint8_t> daten;
        if (cairo_surface_write_to_png_stream(bild, sammle, &daten) == CAIRO_STATUS_SUCCESS)
            ergebnis = std::move(daten);
    }
    cairo_surface_destroy(bild);
    return ergebnis;
}

namespace {

Aufbau baue(const CADMeshFolge& meshes) {
    if (meshes.empty()) throw CAD3DExportFehler(CAD3DExportFehler::Kind::keinInhalt);

    // The vertex data in runs of one mesh: checked and bounded side by side first, written side by
    // side into the file once the JSON before it is known.
    Aufbau aufbau;
    auto& laeufe = aufbau.laeufe;
    std::vector<std::size_t> ersterLauf(meshes.size() + 1, 0);
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        ersterLauf[i] = laeufe.size();
        const std::size_t n = meshes.eckenAnzahl(i);
        if (n <= std::numeric_limits<std::uint32_t>::max())
            for (std::size_t von = 0; von < n; von += lauf)
                laeufe.push_back({i, von, std::min(n, von + lauf)});
    }
    ersterLauf[meshes.size()] = laeufe.size();
    parallelTeile(
        laeufe.size(),
        [&](std::size_t t) {
            Lauf& l = laeufe[t];
            const std::size_t e = l.bis - l.von;
            const auto endlich = [](const double* von, const double* bis) {
                // The file holds floats: beyond their range a value would become infinity.
                return std::all_of(
                    von, bis, [](double x) { return std::fabs(x) <= std::numeric_limits<float>::max(); });
            };
            CADMeshFolge::Puffer puffer;
            const auto b = meshes.bereich(l.mesh, l.von, l.bis, puffer);
            const double* p = b.positionen;
            l.endlich = endlich(p, p + 3 * e);
            l.endlich = l.endlich && endlich(b.normalen, b.normalen + std::min(3 * e, b.normalenZahl));
            if (b.uvs) l.endlich = l.endlich && endlich(b.uvs, b.uvs + 2 * e);
            std::fill(l.kleinst, l.kleinst + 3, std::numeric_limits<float>::max());
            std::fill(l.groesst, l.groesst + 3, -std::numeric_limits<float>::max());
            for (std::size_t i = 0; i < e; ++i) {
                const float v[3] = {static_cast<float>(p[3 * i] / 1000),
                                    static_cast<float>(p[3 * i + 2] / 1000),
                                    static_cast<float>(-p[3 * i + 1] / 1000)};
                for (int k = 0; k < 3; ++k) {
                    l.kleinst[k] = std::min(l.kleinst[k], v[k]);
                    l.groesst[k] = std::max(l.groesst[k], v[k]);
                }
            }
        },
        laeufe.size() < 4 ? 1 : 0);

    std::vector<Knoten> knoten(1); // the root
    std::unordered_map<std::string, std::size_t> ebenenKnoten, geschossKnoten;
    std::vector<std::size_t> oben;
    std::vector<Material> materialien;
    std::unordered_map<std::string, std::size_t> materialIndex;
    auto& bilder = aufbau.bilder;
    // Keyed by the whole PNG so only equal pictures share an image.
    std::unordered_map<std::string, std::size_t> bildIndex;
    std::size_t pufferGroesse = 0;
    JSONArray meshListe, accessoren, ansichten;

    const auto einrichten = [&](std::size_t laenge, std::optional<int> ziel) {
        const std::size_t versatz = (pufferGroesse + 3) / 4 * 4;
        pufferGroesse = versatz + laenge;
        Glieder v{{"buffer", zahl(0)}, {"byteLength", zahl(laenge)}, {"byteOffset", zahl(versatz)}};
        if (ziel) v.emplace_back("target", zahl(static_cast<std::size_t>(*ziel)));
        ansichten.push_back(objekt(std::move(v)));
        return std::pair{ansichten.size() - 1, versatz};
    };
    auto& ablagen = aufbau.ablagen;
    ablagen.resize(meshes.size());

    for (std::size_t mi = 0; mi < meshes.size(); ++mi) {
        const CADMesh& m = meshes[mi];
        const std::size_t n = meshes.eckenAnzahl(mi);
        // A part without a vertex would need empty accessors, which glTF forbids; it is left out.
        if (n == 0) continue;
        if (n > std::numeric_limits<std::uint32_t>::max()) throw Fehler(Fehler::Kind::zuGross);
        const bool mitUV = meshes.mitUV(mi);
        float kleinst[3], groesst[3];
        std::fill(kleinst, kleinst + 3, std::numeric_limits<float>::max());
        std::fill(groesst, groesst + 3, -std::numeric_limits<float>::max());
        for (std::size_t t = ersterLauf[mi]; t < ersterLauf[mi + 1]; ++t) {
            const Lauf& l = laeufe[t];
            if (!l.endlich) throw Fehler(Fehler::Kind::nichtEndlich);
            for (int k = 0; k < 3; ++k) {
                kleinst[k] = std::min(kleinst[k], l.kleinst[k]);
                groesst[k] = std::max(groesst[k], l.groesst[k]);
            }
        }
        pruefeEndlich(m.farbe.r);
        pruefeEndlich(m.farbe.g);
        pruefeEndlich(m.farbe.b);

        // Grouping: one layer node per storey and layer.
        const std::string ebenenSchluessel = m.geschossName.value_or("") + '\x01' + m.ebeneName;
        auto ebene = ebenenKnoten.find(ebenenSchluessel);
        if (ebene == ebenenKnoten.end()) {
            const std::size_t neu = knoten.size();
            knoten.push_back({m.ebeneName, {}, std::nullopt, nullptr});
            ebene = ebenenKnoten.emplace(ebenenSchluessel, neu).first;
            if (m.geschossName) {
                auto geschoss = geschossKnoten.find(*m.geschossName);
                if (geschoss == geschossKnoten.end()) {
                    geschoss = geschossKnoten.emplace(*m.geschossName, knoten.size()).first;
                    oben.push_back(knoten.size());
                    knoten.push_back({*m.geschossName, {}, std::nullopt, nullptr});
                }
                knoten[geschoss->second].kinder.push_back(neu);
            } else {
                oben.push_back(neu);
            }
        }

        // Material by colour key and, for a usable picture, the picture. Pictures are told apart by
        // their whole PNG: its size and first bytes are the same for every picture of one size, and
        // a mesh would show another mesh's picture.
        std::string materialSchluessel = farbSchluessel(m.farbe);
        std::optional<std::size_t> bild;
        if (m.textur) {
            if (auto daten = png(*m.textur)) {
                std::string schluessel(daten->begin(), daten->end());
                auto [it, neu] = bildIndex.emplace(std::move(schluessel), bilder.size());
                if (neu) bilder.push_back(std::move(*daten));
                bild = it->second;
                materialSchluessel += "-T" + std::to_string(*bild);
            }
        }
        // Materials of different names stay apart, so each keeps its name.
        materialSchluessel += '\x01' + m.materialName;
        auto [mat, neuesMaterial] = materialIndex.emplace(materialSchluessel, materialien.size());
        if (neuesMaterial) materialien.push_back({m.farbe, bild, m.materialName});

        // Vertex data: (x, z, −y) / 1000, normals turned alike.
        Ablage ablage;
        ablage.mitUV = mitUV;
        const auto [posAnsicht, posAt] = einrichten(12 * n, 34962);
        const auto [normAnsicht, normAt] = einrichten(12 * n, 34962);
        const auto [indAnsicht, indAt] = einrichten(4 * n, 34963);
        ablage.pos = posAt;
        ablage.norm = normAt;
        ablage.ind = indAt;

        const auto accessor = [&](std::size_t ansicht, int art, const char* typ) {
            return Glieder{{"bufferView", zahl(ansicht)},
                           {"componentType", zahl(static_cast<std::size_t>(art))},
                           {"count", zahl(n)},
                           {"type", JSONValue(std::string(typ))}};
        };
        auto posAccessor = accessor(posAnsicht, 5126, "VEC3");
        JSONArray mn, mx;
        for (int k = 0; k < 3; ++k) {
            mn.push_back(JSONValue::number(kleinst[k]));
            mx.push_back(JSONValue::number(groesst[k]));
        }
        posAccessor.emplace_back("min", JSONValue(std::move(mn)));
        posAccessor.emplace_back("max", JSONValue(std::move(mx)));
        accessoren.push_back(objekt(std::move(posAccessor)));
        const std::size_t posIndex = accessoren.size() - 1;
        accessoren.push_back(objekt(accessor(normAnsicht, 5126, "VEC3")));
        Glieder attribute{{"POSITION", zahl(posIndex)}, {"NORMAL", zahl(posIndex + 1)}};
        if (mitUV) {
            const auto [uvAnsicht, uvAt] = einrichten(8 * n, 34962);
            ablage.uv = uvAt;
            accessoren.push_back(objekt(accessor(uvAnsicht, 5126, "VEC2")));
            attribute.emplace_back("TEXCOORD_0", zahl(accessoren.size() - 1));
        }
        ablagen[mi] = ablage;
        accessoren.push_back(objekt(accessor(indAnsicht, 5125, "SCALAR")));
        Glieder primitiv{{"attributes", objekt(std::move(attribute))},
                         {"indices", zahl(accessoren.size() - 1)},
                         {"material", zahl(mat->second)},
                         {"mode", zahl(4)}};
        JSONArray primitive{objekt(std::move(primitiv))};
        meshListe.push_back(objekt({{"name", JSONValue(m.bezeichnung.empty() ? m.name : m.bezeichnung)},
                                    {"primitives", JSONValue(std::move(primitive))}}));

        knoten[ebene->second].kinder.push_back(knoten.size());
        knoten.push_back({m.name, {}, meshListe.size() - 1, m.extras.empty() ? nullptr : &m.extras});
    }
    if (meshListe.empty()) throw CAD3DExportFehler(CAD3DExportFehler::Kind::keinInhalt);

    std::sort(oben.begin(), oben.end());
    knoten[0].kinder = oben;

    Glieder dokument;
    JSONArray bildListe, texturen;
    auto& bildAt = aufbau.bildAt;
    for (std::size_t i = 0; i < bilder.size(); ++i) {
        auto [ansicht, at] = einrichten(bilder[i].size(), std::nullopt);
        bildAt.push_back(at);
        bildListe.push_back(
            objekt({{"bufferView", zahl(ansicht)}, {"mimeType", JSONValue(std::string("image/png"))}}));
        texturen.push_back(objekt({{"sampler", zahl(0)}, {"source", zahl(i)}}));
    }
    if (!bilder.empty()) {
        dokument.emplace_back("images", JSONValue(std::move(bildListe)));
        dokument.emplace_back("textures", JSONValue(std::move(texturen)));
        JSONArray sampler{objekt({{"wrapS", zahl(10497)}, {"wrapT", zahl(10497)}})};
        dokument.emplace_back("samplers", JSONValue(std::move(sampler)));
    }

    JSONArray materialListe;
    for (const auto& mat : materialien) {
        // glTF only allows 0…1; components outside that would make the file invalid.
        const auto c = [](double x) { return JSONValue::number(std::clamp(x, 0.0, 1.0)); };
        Glieder pbr{{"metallicFactor", JSONValue::number(0.0)}, {"roughnessFactor", JSONValue::number(0.9)}};
        if (mat.bild) {
            pbr.emplace_back("baseColorFactor", JSONValue(JSONArray{c(1), c(1), c(1), c(1)}));
            pbr.emplace_back("baseColorTexture", objekt({{"index", zahl(*mat.bild)}}));
        } else {
            pbr.emplace_back("baseColorFactor",
                             JSONValue(JSONArray{c(mat.farbe.r), c(mat.farbe.g), c(mat.farbe.b), c(1)}));
        }
        Glieder material{{"doubleSided", JSONValue(true)}};
        if (!mat.name.empty()) material.emplace_back("name", JSONValue(mat.name));
        material.emplace_back("pbrMetallicRoughness", objekt(std::move(pbr)));
        materialListe.push_back(objekt(std::move(material)));
    }

    JSONArray knotenListe;
    for (const auto& k : knoten) {
        Glieder g;
        if (k.name) g.emplace_back("name", JSONValue(*k.name));
        if (k.mesh)
            g.emplace_back("mesh", zahl(*k.mesh));
        else
            g.emplace_back("children", indexListe(k.kinder));
        if (k.extras) {
            Glieder e;
            for (const auto& [schluessel, wert] : *k.extras)
                e.emplace_back(schluessel, JSONValue(wert));
            g.emplace_back("extras", objekt(std::move(e)));
        }
        knotenListe.push_back(objekt(std::move(g)));
    }

    const std::size_t binaerGroesse = (pufferGroesse + 3) / 4 * 4;
    aufbau.binaerGroesse = binaerGroesse;
    dokument.emplace_back("asset",
                          objekt({{"generator", JSONValue("KelvoCAD " + std::string(CADVersion::current))},
                                  {"version", JSONValue(std::string("2.0"))}}));
    dokument.emplace_back("scene", zahl(0));
    dokument.emplace_back("scenes", JSONValue(JSONArray{objekt({{"nodes", indexListe({0})}})}));
    dokument.emplace_back("nodes", JSONValue(std::move(knotenListe)));
    dokument.emplace_back("meshes", JSONValue(std::move(meshListe)));
    dokument.emplace_back("accessors", JSONValue(std::move(accessoren)));
    dokument.emplace_back("bufferViews", JSONValue(std::move(ansichten)));
    dokument.emplace_back("buffers", JSONValue(JSONArray{objekt({{"byteLength", zahl(pufferGroesse)}})}));
    dokument.emplace_back("materials", JSONValue(std::move(materialListe)));

    std::string& text = aufbau.text;
    text = objekt(std::move(dokument)).serialized();
    text.resize((text.size() + 3) / 4 * 4, ' ');
    const std::uint64_t gesamt = 28 + static_cast<std::uint64_t>(text.size()) + binaerGroesse;
    if (gesamt > std::numeric_limits<std::uint32_t>::max()) throw Fehler(Fehler::Kind::zuGross);
    aufbau.gesamt = gesamt;
    return aufbau;
}

// The file's first bytes: header, JSON chunk and the binary chunk's header.
std::size_t kopfLaenge(const Aufbau& a) {
    return 28 + a.text.size();
}

void legeKopf(const Aufbau& a, std::uint8_t* p) {
    std::copy_n("glTF", 4, p);
    legeU32(p + 4, 2);
    legeU32(p + 8, static_cast<std::uint32_t>(a.gesamt));
    legeU32(p + 12, static_cast<std::uint32_t>(a.text.size()));
    std::copy_n("JSON", 4, p + 16);
    std::copy(a.text.begin(), a.text.end(), p + 20);
    p += 20 + a.text.size();
    legeU32(p, static_cast<std::uint32_t>(a.binaerGroesse));
    std::copy_n("BIN\0", 4, p + 4);
}

// One kind of a mesh's vertex data for vertices [von, bis), written from `ziel` on.
enum class Art { pos, norm, ind, uv };

std::size_t breite(Art art) {
    return art == Art::ind ? 4 : art == Art::uv ? 8 : 12;
}

std::size_t platz(const Ablage& ablage, Art art) {
    switch (art) {
    case Art::pos:
        return ablage.pos;
    case Art::norm:
        return ablage.norm;
    case Art::ind:
        return ablage.ind;
    case Art::uv:
        break;
    }
    return ablage.uv;
}

// `b` holds the data of those vertices.
void legeEcken(const CADMeshFolge::Bereich& b, Art art, std::size_t von, std::size_t bis,
               std::uint8_t* ziel) {
    const auto lege = [](std::uint8_t*& z, double wert) {
        legeU32(z, std::bit_cast<std::uint32_t>(static_cast<float>(wert)));
        z += 4;
    };
    const std::size_t e = bis - von;
    switch (art) {
    case Art::pos:
        for (std::size_t i = 0; i < e; ++i) {
            const double* q = &b.positionen[3 * i];
            lege(ziel, static_cast<float>(q[0] / 1000));
            lege(ziel, static_cast<float>(q[2] / 1000));
            lege(ziel, static_cast<float>(-q[1] / 1000));
        }
        break;
    case Art::norm: {
        // Normals missing from a short list (outside the mesh contract) stay zero.
        const auto nv = [&](std::size_t j) { return j < b.normalenZahl ? b.normalen[j] : 0.0; };
        for (std::size_t i = 0; i < e; ++i) {
            lege(ziel, nv(3 * i));
            lege(ziel, nv(3 * i + 2));
            lege(ziel, -nv(3 * i + 1));
        }
        break;
    }
    case Art::ind:
        for (std::size_t i = von; i < bis; ++i, ziel += 4)
            legeU32(ziel, static_cast<std::uint32_t>(i));
        break;
    case Art::uv:
        for (std::size_t i = 0; i < 2 * e; ++i)
            lege(ziel, b.uvs[i]);
        break;
    }
}

constexpr Art alleArten[] = {Art::pos, Art::norm, Art::ind, Art::uv};

// The vertex list a kind is written from; the indices need none.
unsigned listeFuer(Art art) {
    switch (art) {
    case Art::pos:
        return CADMeshFolge::positionen;
    case Art::norm:
        return CADMeshFolge::normalen;
    case Art::ind:
        return 0;
    case Art::uv:
        break;
    }
    return CADMeshFolge::uvs;
}

} // namespace

namespace {

std::vector<std::uint8_t> glbAus(const CADMeshFolge& meshes) {
    const Aufbau a = baue(meshes);
    // Padding between and after the views stays zero.
    std::vector<std::uint8_t> datei(a.gesamt);
    legeKopf(a, datei.data());
    std::uint8_t* const binaer = datei.data() + kopfLaenge(a);
    for (std::size_t i = 0; i < a.bilder.size(); ++i)
        std::copy(a.bilder[i].begin(), a.bilder[i].end(), binaer + a.bildAt[i]);

    parallelTeile(
        a.laeufe.size(),
        [&](std::size_t t) {
            const Lauf& l = a.laeufe[t];
            const auto& ablage = a.ablagen[l.mesh];
            if (!ablage) return;
            CADMeshFolge::Puffer puffer;
            const auto b = meshes.bereich(l.mesh, l.von, l.bis, puffer);
            for (const Art art : alleArten)
                if (art != Art::uv || ablage->mitUV)
                    legeEcken(b, art, l.von, l.bis, binaer + platz(*ablage, art) + breite(art) * l.von);
        },
        a.laeufe.size() < 4 ? 1 : 0);
    return datei;
}

void schreibeGlb(const CADMeshFolge& meshes, const Aufbau& a,
                 const std::function<void(std::string_view)>& schreibe) {
    // The binary chunk in file order: each view of each mesh in runs, and the pictures.
    struct Stueck {
        std::size_t at = 0, laenge = 0;
        const Lauf* lauf = nullptr; // none: picture `bild`
        Art art = Art::pos;
        std::size_t bild = 0;
    };
    std::vector<Stueck> stuecke;
    for (std::size_t mi = 0, t = 0; mi < a.ablagen.size(); ++mi) {
        const std::size_t ersterLauf = t;
        while (t < a.laeufe.size() && a.laeufe[t].mesh == mi)
            ++t;
        const auto& ablage = a.ablagen[mi];
        if (!ablage) continue;
        for (const Art art : alleArten) {
            if (art == Art::uv && !ablage->mitUV) continue;
            for (std::size_t k = ersterLauf; k < t; ++k) {
                const Lauf& l = a.laeufe[k];
                stuecke.push_back(
                    {platz(*ablage, art) + breite(art) * l.von, breite(art) * (l.bis - l.von), &l, art});
            }
        }
    }
    for (std::size_t i = 0; i < a.bilder.size(); ++i)
        stuecke.push_back({a.bildAt[i], a.bilder[i].size(), nullptr, Art::pos, i});
    std::stable_sort(stuecke.begin(), stuecke.end(),
                     [](const Stueck& x, const Stueck& y) { return x.at < y.at; });

    std::vector<std::uint8_t> kopf(kopfLaenge(a));
    legeKopf(a, kopf.data());
    const auto bytes = [](const std::uint8_t* p, std::size_t n) {
        return std::string_view(reinterpret_cast<const char*>(p), n);
    };
    schreibe(bytes(kopf.data(), kopf.size()));
    static constexpr std::uint8_t null[4]{};
    std::size_t stand = 0; // bytes of the binary chunk handed on
    const auto auffuellen = [&](std::size_t bis) {
        // Views start on four bytes, so gaps are shorter.
        while (stand < bis) {
            const std::size_t n = std::min<std::size_t>(bis - stand, sizeof null);
            schreibe(bytes(null, n));
            stand += n;
        }
    };
    std::vector<std::vector<std::uint8_t>> daten(stuecke.size());
    parallelInReihe(
        stuecke.size(),
        [&](std::size_t i) {
            const Stueck& s = stuecke[i];
            if (!s.lauf) return;
            daten[i].resize(s.laenge);
            CADMeshFolge::Puffer puffer;
            const auto b = meshes.bereich(s.lauf->mesh, s.lauf->von, s.lauf->bis, puffer, listeFuer(s.art));
            legeEcken(b, s.art, s.lauf->von, s.lauf->bis, daten[i].data());
        },
        [&](std::size_t i) {
            const Stueck& s = stuecke[i];
            auffuellen(s.at);
            const auto& quelle = s.lauf ? daten[i] : a.bilder[s.bild];
            schreibe(bytes(quelle.data(), quelle.size()));
            stand += s.laenge;
            std::vector<std::uint8_t>().swap(daten[i]);
        },
        stuecke.size() < 4 ? 1 : 0);
    auffuellen(a.binaerGroesse);
}

} // namespace

std::vector<std::uint8_t> glb(const std::vector<CADMesh>& meshes) {
    return glbAus(CADMeshFolge(meshes));
}

std::function<void(const std::function<void(std::string_view)>&)> glbVorbereitet(const CADMeshFolge& meshes) {
    auto a = std::make_shared<const Aufbau>(baue(meshes));
    return [&meshes, a](const std::function<void(std::string_view)>& schreibe) {
        schreibeGlb(meshes, *a, schreibe);
    };
}

std::function<void(const std::function<void(std::string_view)>&)>
glbVorbereitet(const std::vector<CADMesh>& meshes) {
    auto folge = std::make_shared<const CADMeshFolge>(meshes);
    auto a = std::make_shared<const Aufbau>(baue(*folge));
    return [folge, a](const std::function<void(std::string_view)>& schreibe) {
        schreibeGlb(*folge, *a, schreibe);
    };
}

std::vector<std::uint8_t> glb(const CADDocument& dokument, const std::set<UUID>& ausgeblendeteGeschosse) {
    const auto meshes = CADModellMeshes::meshes(dokument, CADDruckPreset::standard, ausgeblendeteGeschosse);
    if (meshes.empty()) throw CAD3DExportFehler(CAD3DExportFehler::Kind::keinInhalt);
    return glb(meshes);
}

} // namespace kelvo::cad::CADGLTFExport
