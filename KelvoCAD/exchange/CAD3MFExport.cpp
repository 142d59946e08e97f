#include "KelvoCAD/exchange/CAD3MFExport.hpp"

#include "KelvoCAD/mesh/CADModellMeshes.hpp"

#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "KelvoCAD/exchange/CADFarbSchluessel.hpp"

#include <charconv>
#include <cmath>
#include <memory>
#include <span>
#include <unordered_map>

namespace kelvo::cad::CAD3MFExport {

namespace {

constexpr std::string_view inhaltsTypen =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
    " <Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
    " <Default Extension=\"model\" ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\"/>\n"
    "</Types>\n";

constexpr std::string_view beziehungen =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
    " <Relationship Target=\"/3D/3dmodel.model\" Id=\"rel-1\" "
    "Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\"/>\n"
    "</Relationships>\n";

void pruefe(double x) {
    // The vertex key takes x × 1000 as a 64-bit integer.
    if (!std::isfinite(x) || std::fabs(x) * 1000 >= 9.2e18) throw Fehler(Fehler::Kind::ungueltigeZahl);
}

std::string hex2(double c) {
    const int wert = c >= 1 ? 255 : static_cast<int>(std::round(std::max(c, 0.0) * 255));
    const char* ziffern = "0123456789ABCDEF";
    return {ziffern[wert >> 4], ziffern[wert & 15]};
}

void ganzzahl(std::string& aus, std::int64_t n) {
    char puffer[24];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, n);
    aus.append(puffer, ende);
}

void haengeZahlAn(std::string& aus, double wert) {
    char puffer[400];
    if (std::round(wert) == wert && std::fabs(wert) < 1e15) {
        const auto [ende, fehler] =
            std::to_chars(puffer, puffer + sizeof puffer, static_cast<std::int64_t>(wert));
        aus.append(puffer, ende);
        return;
    }
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, 6);
    char* e = ende;
    while (e != puffer && e[-1] == '0')
        --e;
    if (e != puffer && e[-1] == '.') --e;
    aus.append(puffer, static_cast<std::size_t>(e - puffer));
}

} // namespace

Fehler::Fehler(Kind kind)
    : KelvoError("CAD3MFExport", kind, "ungültige Zahl im 3MF-Export")
    , kind(kind) {}

std::string zahl(double wert) {
    std::string text;
    haengeZahlAn(text, wert);
    return text;
}

namespace {

// A corner as the writer merges it: each coordinate × 1000, rounded.
struct Schluessel {
    std::int64_t x, y, z;
    bool operator==(const Schluessel&) const = default;
};

// The corners of one mesh numbered in the order they first occur. Open addressing over a table of
// numbers into the key list: a big mesh has millions of corners, and a node per corner would cost
// several times the keys themselves.
class EckenIndex {
public:
    void leeren() {
        schluessel_.clear();
        tafel_.assign(16, 0);
    }
    // The corner's number, and whether it is new.
    std::pair<std::uint32_t, bool> nummer(const Schluessel& s) {
        if (2 * (schluessel_.size() + 1) > tafel_.size()) wachsen();
        for (std::size_t at = streuung(s) & (tafel_.size() - 1);; at = (at + 1) & (tafel_.size() - 1)) {
            if (tafel_[at] == 0) {
                schluessel_.push_back(s);
                // The model part's entry ends at the ZIP limit of 4 GiB long before 2^32 corners.
                tafel_[at] = static_cast<std::uint32_t>(schluessel_.size());
                return {tafel_[at] - 1, true};
            }
            if (schluessel_[tafel_[at] - 1] == s) return {tafel_[at] - 1, false};
        }
    }

private:
    static std::size_t streuung(const Schluessel& s) {
        const auto mische = [](std::uint64_t h) {
            h ^= h >> 33;
            h *= 0xff51afd7ed558ccdULL;
            h ^= h >> 33;
            h *= 0xc4ceb9fe1a85ec53ULL;
            return h ^ (h >> 33);
        };
        return static_cast<std::size_t>(
            mische(static_cast<std::uint64_t>(s.x) ^
                   mische(static_cast<std::uint64_t>(s.y) ^ mische(static_cast<std::uint64_t>(s.z)))));
    }
    void wachsen() {
        tafel_.assign(2 * tafel_.size(), 0);
        for (std::size_t i = 0; i < schluessel_.size(); ++i) {
            std::size_t at = streuung(schluessel_[i]) & (tafel_.size() - 1);
            while (tafel_[at] != 0)
                at = (at + 1) & (tafel_.size() - 1);
            tafel_[at] = static_cast<std::uint32_t>(i + 1);
        }
    }
    std::vector<Schluessel> schluessel_;
    std::vector<std::uint32_t> tafel_ = std::vector<std::uint32_t>(16, 0);
};

// A mesh without a whole triangle is left out, and no mesh left is no content: the 3MF core schema
// wants three vertices and a triangle in every mesh and a base in every material group, so an
// empty object would be a package slicers refuse, reported as a success.
// What is known of the model part before a vertex is read: the meshes with a whole triangle, the
// colours as base materials and each mesh's material.
struct Aufbau {
    std::vector<std::size_t> teile;
    std::vector<CADFarbe> farben;
    std::vector<std::size_t> pindex;
};

Aufbau baue(const CADMeshFolge& meshes) {
    Aufbau a;
    for (std::size_t i = 0; i < meshes.size(); ++i)
        if (meshes.dreiecksAnzahl(i) > 0) a.teile.push_back(i);
    if (a.teile.empty()) throw CAD3DExportFehler(CAD3DExportFehler::Kind::keinInhalt);
    std::unordered_map<std::string, std::size_t> farbIndex;
    for (const auto i : a.teile) {
        const auto& farbe = meshes[i].farbe;
        pruefe(farbe.r);
        pruefe(farbe.g);
        pruefe(farbe.b);
        auto [it, neu] = farbIndex.emplace(farbSchluessel(farbe), a.farben.size());
        if (neu) a.farben.push_back(farbe);
        a.pindex.push_back(it->second);
    }
    return a;
}

// The model part handed to `put` in pieces of about 64 KiB, in file order. Each mesh's vertex data
// are read in runs of triangles; its corners are written as they are first met, its triangles from
// their corner numbers once the corners are done.
void schreibeModell(const CADMeshFolge& meshes, const Aufbau& a,
                    const std::function<void(std::string_view)>& put) {
    constexpr std::size_t stueck = std::size_t{1} << 16;
    std::string aus;
    aus.reserve(stueck + 1024);
    const auto weiter = [&] {
        if (aus.size() < stueck) return;
        put(aus);
        aus.clear();
    };
    aus += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<model unit=\"millimeter\" xml:lang=\"de-DE\" "
           "xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\">\n"
           " <resources>\n"
           "  <basematerials id=\"1\">\n";
    for (std::size_t i = 0; i < a.farben.size(); ++i) {
        aus += "   <base name=\"material-" + std::to_string(i + 1) + "\" displaycolor=\"#" +
               hex2(a.farben[i].r) + hex2(a.farben[i].g) + hex2(a.farben[i].b) + "\"/>\n";
        weiter();
    }
    aus += "  </basematerials>\n";

    constexpr std::size_t lauf = 16384;
    EckenIndex ecken;
    std::vector<std::uint32_t> dreiecke;
    CADMeshFolge::Puffer puffer;
    for (std::size_t i = 0; i < a.teile.size(); ++i) {
        const std::size_t m = a.teile[i];
        const std::size_t n = meshes.dreiecksAnzahl(m);
        aus += "   <object id=\"" + std::to_string(i + 2) + "\" name=\"bauteil-" + std::to_string(i + 1) +
               "\" type=\"model\" pid=\"1\" pindex=\"" + std::to_string(a.pindex[i]) + "\">\n";
        aus += "    <mesh>\n     <vertices>";
        ecken.leeren();
        dreiecke.clear();
        dreiecke.reserve(3 * n);
        for (std::size_t von = 0; von < n; von += lauf) {
            const std::size_t bis = std::min(n, von + lauf);
            const double* p =
                meshes.bereich(m, 3 * von, 3 * bis, puffer, CADMeshFolge::positionen).positionen;
            for (std::size_t j = 0; j < 3 * (bis - von); ++j, p += 3) {
                for (int k = 0; k < 3; ++k)
                    pruefe(p[k]);
                const auto [nummer, neu] = ecken.nummer(
                    {std::llround(p[0] * 1000), std::llround(p[1] * 1000), std::llround(p[2] * 1000)});
                dreiecke.push_back(nummer);
                if (!neu) continue;
                if (nummer) aus += "\n      ";
                aus += "<vertex x=\"";
                haengeZahlAn(aus, p[0]);
                aus += "\" y=\"";
                haengeZahlAn(aus, p[1]);
                aus += "\" z=\"";
                haengeZahlAn(aus, p[2]);
                aus += "\"/>";
                weiter();
            }
        }
        aus += "\n     </vertices>\n     <triangles>";
        for (std::size_t t = 0; t < n; ++t) {
            if (t) aus += "\n      ";
            aus += "<triangle v1=\"";
            ganzzahl(aus, dreiecke[3 * t]);
            aus += "\" v2=\"";
            ganzzahl(aus, dreiecke[3 * t + 1]);
            aus += "\" v3=\"";
            ganzzahl(aus, dreiecke[3 * t + 2]);
            aus += "\"/>";
            weiter();
        }
        aus += "\n     </triangles>\n    </mesh>\n   </object>\n";
        weiter();
    }
    std::vector<std::uint32_t>().swap(dreiecke);
    aus += "  </resources>\n  <build>\n";
    for (std::size_t i = 0; i < a.teile.size(); ++i) {
        aus += "   <item objectid=\"" + std::to_string(i + 2) + "\"/>\n";
        weiter();
    }
    aus += "  </build>\n</model>";
    put(aus);
}

// The package with the model part made while the archive is written; `meshes` and `a` must outlive
// the writer's write.
archive::ZIPArchiveWriter paket(const CADMeshFolge& meshes, const Aufbau& a) {
    archive::ZIPArchiveWriter zip;
    zip.addFile("[Content_Types].xml", inhaltsTypen, true);
    zip.addFile("_rels/.rels", beziehungen, true);
    zip.addFileStreamed("3D/3dmodel.model", [&meshes, &a](const auto& put) {
        schreibeModell(meshes, a, [&](std::string_view teil) {
            put(std::span(reinterpret_cast<const std::uint8_t*>(teil.data()), teil.size()));
        });
    });
    return zip;
}

} // namespace

std::string modellText(const std::vector<CADMesh>& meshes) {
    const CADMeshFolge folge(meshes);
    const Aufbau a = baue(folge);
    std::string text;
    schreibeModell(folge, a, [&](std::string_view teil) { text += teil; });
    return text;
}

std::vector<std::uint8_t> dreimf(const std::vector<CADMesh>& meshes, CADDruckPreset) {
    const CADMeshFolge folge(meshes);
    const Aufbau a = baue(folge);
    return paket(folge, a).finalize();
}

std::function<void(int fd)> dreimfVorbereitet(const CADMeshFolge& meshes) {
    auto a = std::make_shared<const Aufbau>(baue(meshes));
    return [&meshes, a](int fd) { paket(meshes, *a).writeTo(fd); };
}

std::vector<std::uint8_t> dreimf(const CADDocument& dokument, CADDruckPreset preset,
                                 const std::set<UUID>& ausgeblendeteGeschosse,
                                 CADModellMeshes::CADWandUeberlappungen* ueberlappungen) {
    const auto meshes = CADModellMeshes::meshFolge(dokument, preset, ausgeblendeteGeschosse, ueberlappungen);
    if (meshes.empty()) throw CAD3DExportFehler(CAD3DExportFehler::Kind::keinInhalt);
    const Aufbau a = baue(meshes);
    return paket(meshes, a).finalize();
}

} // namespace kelvo::cad::CAD3MFExport
