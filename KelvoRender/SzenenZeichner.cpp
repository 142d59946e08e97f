#include "KelvoRender/SzenenZeichner.hpp"

#include "KelvoCAD/mesh/CADSzenenGrundkoerper.hpp"
#include "KelvoFoundation/FreigabeNebenher.hpp"
#include "KelvoRender/RenderFehler.hpp"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvo::render {

using cad::CADPoint3D;
using cad::CADSzenenGeometrie;
using cad::CADSzenenKnoten;
using cad::CADSzenenMaterial;

namespace {

const char* const vertexShader = R"(#version 330 core
layout(location = 0) in vec3 lage;
layout(location = 1) in vec3 normale;
layout(location = 2) in vec4 farbe;
layout(location = 3) in vec4 leuchten; // emission rgb, lit flag
layout(location = 4) in vec2 kachel;   // texture coordinate
uniform mat4 projektion;
out vec3 vLage;
out vec3 vNormale;
out vec4 vFarbe;
out vec4 vLeuchten;
out vec2 vKachel;
void main() {
    vLage = lage;
    vNormale = normale;
    vFarbe = farbe;
    vLeuchten = leuchten;
    vKachel = kachel;
    gl_Position = projektion * vec4(lage, 1.0);
}
)";

// Light adds up in linear light: colours are taken from sRGB and the result goes back to sRGB, so
// a grey face half lit looks half as bright rather than much darker.
const char* const fragmentShader = R"(#version 330 core
in vec3 vLage;
in vec3 vNormale;
in vec4 vFarbe;
in vec4 vLeuchten;
in vec2 vKachel;
uniform vec3 auge;
uniform int mitBild;
uniform sampler2D bild;
uniform float umgebung;
uniform vec3 richtung[4];
uniform float staerke[4];
uniform int anzahl;
out vec4 ergebnis;
vec3 linear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}
vec3 srgb(vec3 c) {
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
void main() {
    if (vLeuchten.a < 0.5) {
        ergebnis = vFarbe;
        return;
    }
    vec3 n = normalize(vNormale);
    // Double-sided: the face is lit from the side the viewer sees.
    if (dot(n, auge - vLage) < 0.0) n = -n;
    float licht = umgebung;
    for (int i = 0; i < anzahl; ++i)
        licht += staerke[i] * max(dot(n, richtung[i]), 0.0);
    vec3 grund = mitBild != 0 ? texture(bild, vKachel).rgb : vFarbe.rgb;
    vec3 farbe = linear(grund) * licht + linear(vLeuchten.rgb);
    ergebnis = vec4(srgb(clamp(farbe, 0.0, 1.0)), vFarbe.a);
}
)";

struct Ecke {
    std::array<float, 3> lage;
    std::array<float, 3> normale;
    std::array<float, 4> farbe;
    std::array<float, 4> leuchten;
    std::array<float, 2> kachel{};
};

// The texture unit of the exported meshes: one repeat of the coordinates per 500 mm, so a material's
// scale (500 / repeat length) makes its tile repeat at that length.
constexpr double texturEinheit = 500;

// Row-vector matrices in double: a point p of a node lands at p · M in its parent.
using Matrix = std::array<double, 16>;

Matrix mal(const Matrix& a, const Matrix& b) {
    Matrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k)
                s += a[4 * i + k] * b[4 * k + j];
            r[4 * i + j] = s;
        }
    return r;
}

struct V3 {
    double x = 0, y = 0, z = 0;
};
V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double punkt(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 kreuz(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
V3 einheit(V3 a) {
    const double l = std::sqrt(punkt(a, a));
    return l > 0 ? V3{a.x / l, a.y / l, a.z / l} : V3{};
}
V3 v3(const CADPoint3D& p) {
    return {p.x, p.y, p.z};
}

// Opaque triangles go to the driver in batches of this many corners while the scene is walked: a big
// plan's triangles never sit in memory all at once, nor twice with the driver's copy of them.
constexpr std::size_t stapelEcken = std::size_t{1} << 16;

class Sammler {
public:
    // `abgeben` draws a full batch of opaque triangles (with the material whose picture they show, or
    // none) and leaves it empty.
    using Abgabe = std::function<void(std::vector<Ecke>&, const CADSzenenMaterial*)>;
    Sammler(V3 ursprung, Abgabe abgeben = {})
        : ursprung_(ursprung)
        , abgeben_(std::move(abgeben)) {}
    std::vector<Ecke> dreiecke;
    std::vector<Ecke> durchsichtig;
    std::vector<Ecke> linien;
    // Opaque triangles of materials that show a picture, one batch per material in the order met.
    std::vector<std::pair<const CADSzenenMaterial*, std::vector<Ecke>>> bebildert;

    void abgabeSetzen(Abgabe abgeben) { abgeben_ = std::move(abgeben); }
    // Entries held until the end, a measure of what freeing them costs.
    std::size_t umfang() const { return lagenZahl_ + linien.size() + durchsichtig.size(); }

    // The node's own geometry, not its children; false for a hidden node, whose children are hidden too.
    bool knotenSelbst(const CADSzenenKnoten& k, const Matrix& eltern, Matrix& welt) {
        if (k.verborgen) return false;
        Matrix eigene;
        for (int i = 0; i < 16; ++i)
            eigene[i] = k.transform[i];
        welt = mal(eigene, eltern);
        if (k.geometrie && !schonGezeichnet(*k.geometrie, welt)) geometrie(*k.geometrie, welt);
        return true;
    }

private:
    V3 ursprung_;
    Abgabe abgeben_;
    std::unordered_map<const CADSzenenMaterial*, std::size_t> bildIndex_;
    // The opaque boxes drawn so far by place, size and material: a box drawn again in the same place
    // changes no pixel but costs its whole area once more (walls drawn over each other many times).
    struct QuaderLage {
        Matrix welt;
        std::array<double, 3> masse;
        const CADSzenenMaterial* material;
        bool operator==(const QuaderLage&) const = default;
    };
    // Kept in blocks, so that growing moves nothing, and found through an open table of their indices:
    // a hash map's node per box left a big plan's hundreds of thousands of small blocks to the
    // allocator, which merged them all at once at the main thread's next large allocation.
    static constexpr std::size_t lagenJeBlock = 4096;
    static constexpr std::size_t keinPlatz = std::numeric_limits<std::size_t>::max();
    struct Platz {
        std::size_t streu = 0;
        std::size_t index = keinPlatz;
    };
    std::vector<std::unique_ptr<QuaderLage[]>> lagenBloecke_;
    std::size_t lagenZahl_ = 0;
    std::vector<Platz> plaetze_;

    QuaderLage& lageNr(std::size_t i) { return lagenBloecke_[i / lagenJeBlock][i % lagenJeBlock]; }

    void plaetzeVergroessern() {
        std::vector<Platz> alt = std::move(plaetze_);
        plaetze_.assign(std::max<std::size_t>(1024, alt.size() * 2), Platz{});
        const std::size_t maske = plaetze_.size() - 1;
        for (const Platz& p : alt) {
            if (p.index == keinPlatz) continue;
            std::size_t i = p.streu & maske;
            while (plaetze_[i].index != keinPlatz)
                i = (i + 1) & maske;
            plaetze_[i] = p;
        }
    }

    bool schonGezeichnet(const CADSzenenGeometrie& g, const Matrix& welt) {
        if (g.art != CADSzenenGeometrie::Art::quader) return false;
        const CADSzenenMaterial& m = material(g, 0);
        if (m.alpha < 1) return false;
        QuaderLage lage{welt, {g.breite, g.hoehe, g.laenge}, &m};
        std::size_t streu = std::hash<const void*>{}(&m);
        const auto mische = [&](double v) { streu = (streu ^ std::hash<double>{}(v)) * 0x100000001b3ull; };
        for (const double v : welt)
            mische(v);
        for (const double v : lage.masse)
            mische(v);
        // At most half full.
        if (2 * (lagenZahl_ + 1) > plaetze_.size()) plaetzeVergroessern();
        const std::size_t maske = plaetze_.size() - 1;
        std::size_t i = streu & maske;
        for (; plaetze_[i].index != keinPlatz; i = (i + 1) & maske)
            if (plaetze_[i].streu == streu && lageNr(plaetze_[i].index) == lage) return true;
        if (lagenZahl_ == lagenBloecke_.size() * lagenJeBlock)
            lagenBloecke_.push_back(std::make_unique<QuaderLage[]>(lagenJeBlock));
        plaetze_[i] = {streu, lagenZahl_};
        lageNr(lagenZahl_++) = lage;
        return false;
    }

    V3 lage(const Matrix& m, V3 p) const {
        return V3{p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
                  p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]} -
               ursprung_;
    }
    static V3 richtung(const Matrix& m, V3 n) {
        return einheit({n.x * m[0] + n.y * m[4] + n.z * m[8], n.x * m[1] + n.y * m[5] + n.z * m[9],
                        n.x * m[2] + n.y * m[6] + n.z * m[10]});
    }
    static Ecke ecke(V3 p, V3 n, const CADSzenenMaterial& m, bool beleuchtet) {
        const auto f = [](double v) { return static_cast<float>(v); };
        cad::CADFarbe e = m.emission.value_or(cad::CADFarbe{});
        // The strength scales the light given off, in linear light as the shader adds it.
        const double s = std::isfinite(m.emissionStaerke) ? std::max(0.0, m.emissionStaerke) : 0;
        if (s != 1) {
            const auto linear = [](double c) {
                return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            };
            const auto srgb = [](double c) {
                c = std::clamp(c, 0.0, 1.0);
                return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
            };
            e = {srgb(linear(e.r) * s), srgb(linear(e.g) * s), srgb(linear(e.b) * s)};
        }
        return {{f(p.x), f(p.y), f(p.z)},
                {f(n.x), f(n.y), f(n.z)},
                {f(m.farbe.r), f(m.farbe.g), f(m.farbe.b), f(m.alpha)},
                {f(e.r), f(e.g), f(e.b), beleuchtet ? 1.0f : 0.0f}};
    }
    static const CADSzenenMaterial& material(const CADSzenenGeometrie& g, std::size_t element) {
        static const CADSzenenMaterial grau = [] {
            CADSzenenMaterial m;
            m.farbe = {0.8, 0.8, 0.8};
            return m;
        }();
        if (g.materialien.empty() || !g.materialien[element % g.materialien.size()]) return grau;
        return *g.materialien[element % g.materialien.size()];
    }
    static bool zeigtBild(const CADSzenenMaterial& m) {
        return m.bild && m.alpha >= 1 && m.bild->breite > 0 && m.bild->hoehe > 0 &&
               m.bild->rgba.size() >= static_cast<std::size_t>(m.bild->breite) * m.bild->hoehe * 4;
    }
    std::vector<Ecke>& ziel(const CADSzenenMaterial& m) {
        if (zeigtBild(m)) {
            const auto it = bildIndex_.find(&m);
            if (it != bildIndex_.end()) return bebildert[it->second].second;
            bildIndex_.emplace(&m, bebildert.size());
            return bebildert.emplace_back(&m, std::vector<Ecke>{}).second;
        }
        return m.alpha < 1 ? durchsichtig : dreiecke;
    }

    // `ta`…`tc`: texture coordinates in millimetres, before the material's scale.
    void dreieck(V3 a, V3 b, V3 c, const V3* na, const V3* nb, const V3* nc, const CADSzenenMaterial& m,
                 const std::array<std::array<double, 2>, 3>& t = {}) {
        const V3 flach = einheit(kreuz(b - a, c - a));
        auto& z = ziel(m);
        const double s = m.texturSkalierung / texturEinheit;
        const auto mitKachel = [&](Ecke e, const std::array<double, 2>& uv) {
            e.kachel = {static_cast<float>(uv[0] * s), static_cast<float>(uv[1] * s)};
            return e;
        };
        z.push_back(mitKachel(ecke(a, na ? *na : flach, m, true), t[0]));
        z.push_back(mitKachel(ecke(b, nb ? *nb : flach, m, true), t[1]));
        z.push_back(mitKachel(ecke(c, nc ? *nc : flach, m, true), t[2]));
        if (abgeben_ && z.size() >= stapelEcken && &z != &durchsichtig)
            abgeben_(z, zeigtBild(m) ? &m : nullptr);
    }

    void geometrie(const CADSzenenGeometrie& g, const Matrix& m) {
        if (g.art == CADSzenenGeometrie::Art::quader) {
            quader(g, m);
            return;
        }
        if (g.art == CADSzenenGeometrie::Art::kugel || g.art == CADSzenenGeometrie::Art::zylinder ||
            g.art == CADSzenenGeometrie::Art::kegel) {
            rund(g, m);
            return;
        }
        std::vector<V3> p(g.ecken.size());
        for (std::size_t i = 0; i < p.size(); ++i)
            p[i] = lage(m, {g.ecken[i].x, g.ecken[i].y, g.ecken[i].z});
        const bool mitNormalen = g.normalen.size() == g.ecken.size();
        std::vector<V3> n(mitNormalen ? p.size() : 0);
        for (std::size_t i = 0; i < n.size(); ++i)
            n[i] = richtung(m, {g.normalen[i].x, g.normalen[i].y, g.normalen[i].z});
        for (std::size_t e = 0; e < g.elemente.size(); ++e) {
            const auto& idx = g.elemente[e];
            const auto& mat = material(g, e);
            const auto gueltig = [&](std::int32_t i) {
                return i >= 0 && static_cast<std::size_t>(i) < p.size();
            };
            if (g.art == CADSzenenGeometrie::Art::linien) {
                for (std::size_t k = 0; k + 1 < idx.size(); k += 2) {
                    if (!gueltig(idx[k]) || !gueltig(idx[k + 1])) continue;
                    linien.push_back(ecke(p[idx[k]], {}, mat, false));
                    linien.push_back(ecke(p[idx[k + 1]], {}, mat, false));
                }
                continue;
            }
            for (std::size_t k = 0; k + 2 < idx.size(); k += 3) {
                const auto a = idx[k], b = idx[k + 1], c = idx[k + 2];
                if (!gueltig(a) || !gueltig(b) || !gueltig(c)) continue;
                // Plan position of the own corner, as the exported meshes map it.
                const auto uv = [&](std::int32_t i) {
                    return std::array<double, 2>{g.ecken[i].x, g.ecken[i].y};
                };
                const std::array<std::array<double, 2>, 3> t{uv(a), uv(b), uv(c)};
                if (mitNormalen)
                    dreieck(p[a], p[b], p[c], &n[a], &n[b], &n[c], mat, t);
                else
                    dreieck(p[a], p[b], p[c], nullptr, nullptr, nullptr, mat, t);
            }
        }
    }

    void rund(const CADSzenenGeometrie& g, const Matrix& m) {
        const auto n = cad::CADSzenenGrundkoerper::netz(g);
        const auto& mat = material(g, 0);
        std::vector<V3> p(n.ecken.size()), r(n.ecken.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            p[i] = lage(m, {n.ecken[i].x, n.ecken[i].y, n.ecken[i].z});
            r[i] = richtung(m, {n.normalen[i].x, n.normalen[i].y, n.normalen[i].z});
        }
        for (std::size_t k = 0; k + 2 < n.indizes.size(); k += 3) {
            const auto a = n.indizes[k], b = n.indizes[k + 1], c = n.indizes[k + 2];
            dreieck(p[a], p[b], p[c], &r[a], &r[b], &r[c], mat);
        }
    }

    void quader(const CADSzenenGeometrie& g, const Matrix& m) {
        const double x = g.breite / 2, y = g.hoehe / 2, z = g.laenge / 2;
        const auto& mat = material(g, 0);
        // Each face as four corners counter-clockwise seen from outside.
        const std::array<std::array<V3, 4>, 6> seiten{{
            {{{x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}}},
            {{{-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-x, -y, -z}}},
            {{{-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}}},
            {{{-x, -y, z}, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}}},
            {{{-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}}},
            {{{x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}}},
        }};
        // Own normals of the faces above: +x, −x, +y, −y, +z, −z.
        static constexpr int achse[6] = {0, 0, 1, 1, 2, 2};
        for (std::size_t f = 0; f < seiten.size(); ++f) {
            const auto& s = seiten[f];
            std::array<V3, 4> w;
            std::array<std::array<double, 2>, 4> t;
            for (int i = 0; i < 4; ++i) {
                w[i] = lage(m, s[i]);
                // The face shows the two own coordinates it spans (as the exported meshes map it).
                t[i] = achse[f] == 0   ? std::array<double, 2>{s[i].y, s[i].z}
                       : achse[f] == 1 ? std::array<double, 2>{s[i].x, s[i].z}
                                       : std::array<double, 2>{s[i].x, s[i].y};
            }
            dreieck(w[0], w[1], w[2], nullptr, nullptr, nullptr, mat, {t[0], t[1], t[2]});
            dreieck(w[0], w[2], w[3], nullptr, nullptr, nullptr, mat, {t[0], t[2], t[3]});
        }
    }
};

// Column-major OpenGL matrix: perspective times look-at, in the frame shifted by `ursprung`. With
// `umgekehrt` depth runs from 1 at the near plane to 0 at the far plane (for a [0, 1] clip range and
// a float depth buffer): with a near plane of 1 mm the usual mapping leaves centimetres of depth
// resolution at building distance, and touching faces flicker into each other.
std::array<float, 16> projektion(const cad::CADSzenenKamera& k, V3 ursprung, double seitenverhaeltnis,
                                 bool umgekehrt) {
    const V3 auge = v3(k.position) - ursprung, ziel = v3(k.ziel) - ursprung;
    const V3 f = einheit(ziel - auge);
    V3 s = einheit(kreuz(f, v3(k.oben)));
    if (punkt(s, s) == 0) s = einheit(kreuz(f, std::abs(f.z) < 0.9 ? V3{0, 0, 1} : V3{0, 1, 0}));
    const V3 u = kreuz(s, f);
    // View matrix rows (world → eye), then the projection.
    const double ansicht[4][4] = {{s.x, s.y, s.z, -punkt(s, auge)},
                                  {u.x, u.y, u.z, -punkt(u, auge)},
                                  {-f.x, -f.y, -f.z, punkt(f, auge)},
                                  {0, 0, 0, 1}};
    const double t = 1 / std::tan(k.sichtfeldGrad * M_PI / 360);
    const double n = k.nah, fe = std::max(k.fern, k.nah * 2);
    const double proj[4][4] = {{t / seitenverhaeltnis, 0, 0, 0},
                               {0, t, 0, 0},
                               {0, 0, umgekehrt ? n / (fe - n) : (fe + n) / (n - fe),
                                umgekehrt ? fe * n / (fe - n) : 2 * fe * n / (n - fe)},
                               {0, 0, -1, 0}};
    std::array<float, 16> r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double summe = 0;
            for (int l = 0; l < 4; ++l)
                summe += proj[i][l] * ansicht[l][j];
            r[4 * j + i] = static_cast<float>(summe); // column-major
        }
    return r;
}

GLuint shader(GLenum art, const char* text) {
    const GLuint s = glCreateShader(art);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw RenderFehler(RenderFehler::Kind::shader, std::string("Shader übersetzt nicht: ") + log);
    }
    return s;
}

} // namespace

// One drawing under way: the walk through the tree (depth first, each node before its children, as
// a recursive walk would go) and what the collector holds until the end.
struct SzenenZeichner::Lauf {
    struct Rahmen {
        const CADSzenenKnoten* knoten;
        Matrix welt;
        std::size_t naechstesKind = 0;
    };
    const cad::CADSzene* szene = nullptr;
    cad::CADSzenenKamera kamera;
    int breite = 1, hoehe = 1;
    bool umgekehrt = false;
    V3 ursprung;
    Sammler sammler{V3{}};
    std::vector<Rahmen> stapel;
    bool begonnen = false;
};

// A big plan's run holds a table of a hundred thousand boxes: freed on a thread of its own, so the
// frame that finishes the picture does not pay for it.
void SzenenZeichner::verwerfe(std::unique_ptr<Lauf> lauf) {
    if (lauf && lauf->sammler.umfang() > 20000) freigebenNebenher(std::move(lauf));
}

SzenenZeichner::SzenenZeichner() {
    const GLuint vs = shader(GL_VERTEX_SHADER, vertexShader);
    GLuint fs = 0;
    try {
        fs = shader(GL_FRAGMENT_SHADER, fragmentShader);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    programm_ = glCreateProgram();
    glAttachShader(programm_, vs);
    glAttachShader(programm_, fs);
    glLinkProgram(programm_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(programm_, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(programm_);
        throw RenderFehler(RenderFehler::Kind::shader, "Shader-Programm lässt sich nicht binden");
    }
}

SzenenZeichner::~SzenenZeichner() {
    if (programm_) glDeleteProgram(programm_);
}

void SzenenZeichner::zeichne(const cad::CADSzene& szene, const cad::CADSzenenKamera& kamera, int breite,
                             int hoehe, bool umgekehrteTiefe) {
    beginne(szene, kamera, breite, hoehe, umgekehrteTiefe);
    weiter(std::numeric_limits<std::size_t>::max());
}

void SzenenZeichner::beginne(const cad::CADSzene& szene, const cad::CADSzenenKamera& kamera, int breite,
                             int hoehe, bool umgekehrteTiefe) {
    verwerfe(std::move(lauf_));
    lauf_ = std::make_unique<Lauf>();
    lauf_->szene = &szene;
    lauf_->kamera = kamera;
    lauf_->breite = std::max(1, breite);
    lauf_->hoehe = std::max(1, hoehe);
    lauf_->umgekehrt = umgekehrteTiefe;
    // Vertices relative to the point looked at keep single precision where the picture is.
    lauf_->ursprung = v3(kamera.ziel);
    lauf_->sammler = Sammler(lauf_->ursprung);
}

bool SzenenZeichner::fertig() const {
    return !lauf_;
}

bool SzenenZeichner::weiter(std::size_t stapel) {
    return weiter(stapel, std::chrono::steady_clock::time_point::max());
}

bool SzenenZeichner::weiter(std::size_t stapel, std::chrono::steady_clock::time_point bis) {
    if (!lauf_) return true;
    auto& l = *lauf_;
    const auto& szene = *l.szene;
    const auto& kamera = l.kamera;
    const int breite = l.breite, hoehe = l.hoehe;
    const V3 ursprung = l.ursprung;
    const bool umgekehrt = l.umgekehrt;

    glViewport(0, 0, breite, hoehe);
    if (umgekehrt) glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    if (!l.begonnen) {
        const auto& h = szene.hintergrund;
        glClearColor(static_cast<float>(h.r), static_cast<float>(h.g), static_cast<float>(h.b), 1);
        glClearDepth(umgekehrt ? 0 : 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(umgekehrt ? GL_GEQUAL : GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_MULTISAMPLE);

    glUseProgram(programm_);
    const auto matrix = projektion(kamera, ursprung, static_cast<double>(breite) / hoehe, umgekehrt);
    glUniformMatrix4fv(glGetUniformLocation(programm_, "projektion"), 1, GL_FALSE, matrix.data());
    const V3 auge = v3(kamera.position) - ursprung;
    glUniform3f(glGetUniformLocation(programm_, "auge"), static_cast<float>(auge.x),
                static_cast<float>(auge.y), static_cast<float>(auge.z));
    float umgebung = 0;
    std::array<float, 12> richtungen{};
    std::array<float, 4> staerken{};
    int gerichtete = 0;
    for (const auto& l : szene.lichter) {
        if (l.art == cad::CADSzenenLicht::Art::umgebung) {
            umgebung += static_cast<float>(l.intensitaet / 1000);
        } else if (gerichtete < 4) {
            // Towards the light: from the point lit back to where the light stands.
            const V3 r = einheit(v3(l.position) - v3(l.ziel));
            richtungen[3 * gerichtete] = static_cast<float>(r.x);
            richtungen[3 * gerichtete + 1] = static_cast<float>(r.y);
            richtungen[3 * gerichtete + 2] = static_cast<float>(r.z);
            staerken[gerichtete++] = static_cast<float>(l.intensitaet / 1000);
        }
    }
    glUniform1f(glGetUniformLocation(programm_, "umgebung"), umgebung);
    glUniform3fv(glGetUniformLocation(programm_, "richtung"), 4, richtungen.data());
    glUniform1fv(glGetUniformLocation(programm_, "staerke"), 4, staerken.data());
    glUniform1i(glGetUniformLocation(programm_, "anzahl"), gerichtete);

    GLuint feld = 0, daten = 0;
    glGenVertexArrays(1, &feld);
    glGenBuffers(1, &daten);
    glBindVertexArray(feld);
    glBindBuffer(GL_ARRAY_BUFFER, daten);
    const auto feldZeiger = [](std::size_t versatz) { return reinterpret_cast<const void*>(versatz); };
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Ecke), feldZeiger(offsetof(Ecke, lage)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Ecke), feldZeiger(offsetof(Ecke, normale)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Ecke), feldZeiger(offsetof(Ecke, farbe)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Ecke), feldZeiger(offsetof(Ecke, leuchten)));
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, sizeof(Ecke), feldZeiger(offsetof(Ecke, kachel)));
    for (GLuint i = 0; i < 5; ++i)
        glEnableVertexAttribArray(i);
    const auto zeichneListe = [&](const std::vector<Ecke>& ecken, GLenum art) {
        if (ecken.empty()) return;
        // A fresh store each time: the driver need not wait for the batch before still being drawn.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ecken.size() * sizeof(Ecke)), ecken.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(art, 0, static_cast<GLsizei>(ecken.size()));
    };
    const GLint mitBild = glGetUniformLocation(programm_, "mitBild");
    glUniform1i(glGetUniformLocation(programm_, "bild"), 0);
    glUniform1i(mitBild, 0);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    // One texture per material with a picture, made when its first batch is drawn.
    std::unordered_map<const CADSzenenMaterial*, GLuint> texturen;
    const auto bebildertZeichnen = [&](const CADSzenenMaterial& material, const std::vector<Ecke>& ecken) {
        if (ecken.empty()) return;
        auto [it, neu] = texturen.try_emplace(&material, 0);
        if (neu) {
            const auto& b = *material.bild;
            glGenTextures(1, &it->second);
            glBindTexture(GL_TEXTURE_2D, it->second);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, b.breite, b.hoehe, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         b.rgba.data());
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            const GLint umbruch = material.wiederholen ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, umbruch);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, umbruch);
        } else {
            glBindTexture(GL_TEXTURE_2D, it->second);
        }
        glUniform1i(mitBild, 1);
        zeichneListe(ecken, GL_TRIANGLES);
        glUniform1i(mitBild, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
    };
    auto& sammler = l.sammler;
    std::size_t abgegeben = 0;
    sammler.abgabeSetzen([&](std::vector<Ecke>& ecken, const CADSzenenMaterial* bild) {
        if (bild)
            bebildertZeichnen(*bild, ecken);
        else
            zeichneListe(ecken, GL_TRIANGLES);
        ecken.clear();
        ++abgegeben;
    });
    const auto betrete = [&](const CADSzenenKnoten& k, const Matrix& eltern) {
        Matrix welt;
        if (sammler.knotenSelbst(k, eltern, welt)) l.stapel.push_back({&k, welt});
    };
    if (!l.begonnen) betrete(szene.wurzel, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    l.begonnen = true;
    // Nodes walked since the clock was last read: reading it for each would cost more than the walk of
    // a small node, and a long stretch without a full batch (boxes drawn already) must stop as well.
    constexpr std::size_t knotenJeBlick = 32;
    const bool mitFrist = bis != std::chrono::steady_clock::time_point::max();
    std::size_t knoten = 0, abgegebenBeimBlick = 0;
    while (!l.stapel.empty() && abgegeben < stapel) {
        if (mitFrist && (++knoten % knotenJeBlick == 0 || abgegeben != abgegebenBeimBlick)) {
            abgegebenBeimBlick = abgegeben;
            if (std::chrono::steady_clock::now() >= bis) break;
        }
        auto& oben = l.stapel.back();
        if (oben.naechstesKind >= oben.knoten->kinder.size()) {
            l.stapel.pop_back();
            continue;
        }
        const auto& kind = oben.knoten->kinder[oben.naechstesKind++];
        const Matrix welt = oben.welt;
        betrete(kind, welt);
    }
    // What the walk held back is drawn in a step of its own once the walk has used the time.
    const bool ende =
        l.stapel.empty() && !(mitFrist && knoten > 0 && std::chrono::steady_clock::now() >= bis);
    if (ende) {
        zeichneListe(sammler.dreiecke, GL_TRIANGLES);
        for (const auto& [material, ecken] : sammler.bebildert)
            bebildertZeichnen(*material, ecken);
    }
    sammler.abgabeSetzen({});
    for (const auto& [material, textur] : texturen)
        glDeleteTextures(1, &textur);
    if (ende) {
        // What shows through comes last, without writing depth, so it never hides what lies behind it.
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        zeichneListe(sammler.linien, GL_LINES);
        zeichneListe(sammler.durchsichtig, GL_TRIANGLES);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDeleteBuffers(1, &daten);
    glDeleteVertexArrays(1, &feld);

    if (umgekehrt) glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    glDepthFunc(GL_LESS);
    glClearDepth(1);
    glUseProgram(0);
    if (ende) verwerfe(std::move(lauf_));
    return ende;
}

} // namespace kelvo::render
