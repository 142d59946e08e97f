// One pass over the XML tree fills the reader's tables as an event-driven reader would (element
// start, character data, element end, in document order); then the chosen scene is walked.
#include "KelvoCAD/exchange/CADDAEImport.hpp"

#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/exchange/CADFremdText.hpp"
#include "KelvoCAD/exchange/CADSTLExport.hpp"
#include "KelvoCAD/exchange/CADXMLLauf.hpp"
#include "KelvoCAD/model/CADModellTexte.hpp"
#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoPlatform/XMLEntitaeten.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <utility>

namespace kelvo::cad::CADDAEImport {

namespace {

// Maps each failure kind to the key of its message; the constructor passes the key on to
// KelvoError and userText looks the text up.
const char* schluessel(Fehler::Kind kind) {
    switch (kind) {
    case Fehler::Kind::keinDAE:
        return "cad.dae.fehler.keinDAE";
    case Fehler::Kind::keineFlaechen:
        return "cad.dae.fehler.keineFlaechen";
    case Fehler::Kind::skewNichtUnterstuetzt:
        return "cad.dae.fehler.skew";
    case Fehler::Kind::zuTief:
        return "cad.dae.fehler.zuTief";
    case Fehler::Kind::zuGross:
        return "cad.dae.fehler.zuGross";
    }
    // Reached only when kind holds a value that is no named enumerator. The switch has no default
    // case, so a compiler can warn when a new kind is left out above.
    return "cad.dae.fehler.keinDAE";
}

} // namespace

Fehler::Fehler(Kind kind)
    : KelvoError("daeImport", kind, schluessel(kind))
    , kind(kind) {}

// The text is looked up at the moment of the call; the exception itself carries just the kind and
// the key.
std::string Fehler::userText() const {
    return CADModellTexte::text(schluessel(kind));
}

// ---- Matrices

Mat4 Mat4::verschiebung(double x, double y, double z) {
    // Matrices are stored row by row and multiply column vectors, so the shift sits at the end of
    // the first three rows: indices 3, 7 and 11.
    Mat4 r = identitaet;
    r.m[3] = x;
    r.m[7] = y;
    r.m[11] = z;
    return r;
}

// Axis-angle rotation with the angle in degrees and an axis of any length. About z by 90 degrees,
// c is 0 and s is 1, so m[0] is 0 and m[4] is 1, and the point (1, 0, 0) goes to (0, 1, 0).
Mat4 Mat4::drehung(const CADPoint3D& achse, double winkel) {
    const double l2 = achse.x * achse.x + achse.y * achse.y + achse.z * achse.z;
    // An axis of length zero gives no direction and would divide by zero below. Written as a
    // negated comparison, the test also catches a NaN length, for which l2 <= 0 would be false.
    if (!(l2 > 0)) return identitaet;
    const double l = std::sqrt(l2);
    const double kx = achse.x / l, ky = achse.y / l, kz = achse.z / l;
    const double th = winkel * 3.141592653589793 / 180;
    const double c = std::cos(th), s = std::sin(th), t = 1 - c;
    return Mat4({t * kx * kx + c, t * kx * ky - s * kz, t * kx * kz + s * ky, 0, //
                 t * kx * ky + s * kz, t * ky * ky + c, t * ky * kz - s * kx, 0, //
                 t * kx * kz - s * ky, t * ky * kz + s * kx, t * kz * kz + c, 0, //
                 0, 0, 0, 1});
}

Mat4 Mat4::streckung(double x, double y, double z) {
    Mat4 r = identitaet;
    r.m[0] = x;
    r.m[5] = y;
    r.m[10] = z;
    return r;
}

namespace {
CADPoint3D minus(const CADPoint3D& a, const CADPoint3D& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
CADPoint3D kreuz(const CADPoint3D& a, const CADPoint3D& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A zero or NaN length gives the zero vector instead of a division by zero.
CADPoint3D einheit(const CADPoint3D& a) {
    const double l2 = a.x * a.x + a.y * a.y + a.z * a.z;
    if (!(l2 > 0)) return {0, 0, 0};
    const double l = std::sqrt(l2);
    return {a.x / l, a.y / l, a.z / l};
}
} // namespace

// Builds the placement of a viewer standing at eye: the columns are its x, y and z axes and its
// position. z points from interest back towards eye, so the view runs along negative z.
Mat4 Mat4::lookat(const CADPoint3D& eye, const CADPoint3D& interest, const CADPoint3D& up) {
    const CADPoint3D z = einheit(minus(eye, interest));
    const CADPoint3D x = einheit(kreuz(up, z));
    // Needs no normalising: z and x are unit vectors at right angles, so their cross product has
    // length 1 already.
    const CADPoint3D y = kreuz(z, x);
    return Mat4({x.x, y.x, z.x, eye.x, x.y, y.y, z.y, eye.y, x.z, y.z, z.z, eye.z, 0, 0, 0, 1});
}

// Row times column. In a * b the matrix b acts on the point first, which sammle relies on when it
// chains transforms from parent to child.
Mat4 Mat4::operator*(const Mat4& b) const {
    // The identity is just a starting value; all 16 entries are overwritten. The result must be a
    // separate matrix because the sums still read the old entries of both operands.
    Mat4 r = identitaet;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k)
                s += m[4 * i + k] * b.m[4 * k + j];
            r.m[4 * i + j] = s;
        }
    return r;
}

// Treats the point as having a fourth coordinate of 1, so the shift applies. The bottom row is not
// read and there is no division by a fourth coordinate.
CADPoint3D Mat4::operator*(const CADPoint3D& p) const {
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
            m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
}

// ---- Text rules

namespace {

// Splits at the four white space characters of XML; runs of them yield no empty tokens. The views
// point into text, which must outlive the list.
std::vector<std::string_view> tokens(std::string_view text) {
    std::vector<std::string_view> liste;
    std::size_t i = 0;
    auto trenner = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (i < text.size()) {
        while (i < text.size() && trenner(text[i]))
            ++i;
        const std::size_t anfang = i;
        while (i < text.size() && !trenner(text[i]))
            ++i;
        // The test matters for trailing blanks: the outer loop is entered once more, finds no
        // word, and would otherwise add an empty token.
        if (i > anfang) liste.push_back(text.substr(anfang, i - anfang));
    }
    return liste;
}

std::vector<std::int64_t> ganzzahlen(std::string_view text) {
    std::vector<std::int64_t> liste;
    for (const auto t : tokens(text)) {
        if (auto v = CADFremdText::ganzzahl(t)) liste.push_back(*v);
    }
    return liste;
}

std::vector<double> zahlen(std::string_view text) {
    std::vector<double> liste;
    for (const auto t : tokens(text)) {
        if (auto v = zahl(t)) liste.push_back(*v);
    }
    return liste;
}

// Turns a reference inside the document such as "#mesh1" into the bare id "mesh1", the form the
// reader's tables use as key.
std::string ohneRaute(std::string_view ref) {
    while (!ref.empty() && ref.front() == '#')
        ref.remove_prefix(1);
    while (!ref.empty() && ref.back() == '#')
        ref.remove_suffix(1);
    return std::string(ref);
}

} // namespace

std::optional<double> zahl(std::string_view text) {
    std::string t(text);
    // With both signs present, the one further right is the decimal separator and the other one
    // groups digits: "1.234,5" and "1,234.5" both become 1234.5. A comma on its own counts as
    // decimal, so "0,0254" becomes 0.0254.
    const auto komma = t.rfind(','), punkt = t.rfind('.');
    if (komma != std::string::npos && punkt != std::string::npos) {
        const char weg = komma > punkt ? '.' : ',';
        std::erase(t, weg);
    }
    for (auto& c : t)
        if (c == ',') c = '.';
    // Infinity, NaN and a value beyond a double's range are numbers too: skipped, they would move
    // every later value of a list onto the wrong coordinate. Triangles they reach leave the model's
    // limits and are dropped.
    return CADFremdText::wert(t);
}

// The number of values must match the element exactly, otherwise there is no transform. A token
// that zahlen cannot read is left out of the list, so "1 0 x" in a translate gives two values and
// is rejected rather than half applied.
std::optional<Mat4> transformAus(std::string_view art, std::string_view text) {
    const auto v = zahlen(text);
    if (art == "matrix" && v.size() == 16) {
        Mat4 r = Mat4::identitaet;
        // The file lists a matrix row by row, the same order as m, so the values are copied
        // without transposing.
        std::copy(v.begin(), v.end(), r.m.begin());
        return r;
    }
    if (art == "translate" && v.size() == 3) return Mat4::verschiebung(v[0], v[1], v[2]);
    if (art == "rotate" && v.size() == 4) return Mat4::drehung({v[0], v[1], v[2]}, v[3]);
    if (art == "scale" && v.size() == 3) return Mat4::streckung(v[0], v[1], v[2]);
    if (art == "lookat" && v.size() == 9)
        return Mat4::lookat({v[0], v[1], v[2]}, {v[3], v[4], v[5]}, {v[6], v[7], v[8]});
    return std::nullopt;
}

// ---- Reader tables

namespace {

enum class PrimitivArt { triangles, polylist, polygons, tristrips };

// One input of a primitive: what the data means, the id of its source without '#', and its place
// within each index group.
struct Eingang {
    std::string semantic;
    std::string source;
    std::int64_t offset = 0;
};

// A primitive as read, before any reference is followed. Triangles and polylist collect their
// numbers in indizes, while polygons and tristrips keep one list per p element in polygone,
// because there each p is a shape of its own.
struct Primitiv {
    PrimitivArt art = PrimitivArt::triangles;
    std::vector<Eingang> eingaenge;
    std::vector<std::int64_t> indizes;
    std::vector<std::int64_t> vcounts;
    std::vector<std::vector<std::int64_t>> polygone;

    // VERTEX wins over POSITION whatever their order. The pointer leads into eingaenge and is
    // valid only while that vector stays unchanged.
    const Eingang* vertexEingang() const {
        for (const auto& e : eingaenge)
            if (e.semantic == "VERTEX") return &e;
        for (const auto& e : eingaenge)
            if (e.semantic == "POSITION") return &e;
        return nullptr;
    }
    // Wide, so that offsets near the 64-bit limits cannot overflow.
    __int128 stride() const {
        // The number of indices per corner is the largest offset plus one, not the number of
        // inputs, since inputs may share an offset: offsets 0, 1 and 1 give 2. If all offsets are
        // negative the result can be below 1, which aufloesen turns away.
        if (eingaenge.empty()) return 1;
        __int128 groesste = eingaenge.front().offset;
        for (const auto& e : eingaenge)
            groesste = std::max<__int128>(groesste, e.offset);
        return groesste + 1;
    }
};

// The numbers of one source and how points lie in them: point i starts at offset + i * stride.
// anzahl is the bound that indices are checked against.
struct PositionsQuelle {
    std::vector<double> werte;
    std::int64_t stride = 1;
    std::int64_t offset = 0;
    std::int64_t anzahl = 0;
};

// Finished nodes never change, so parents, the id table and instances share them.
struct Knoten {
    std::optional<std::string> id;
    std::vector<Mat4> transformationen;
    std::vector<std::string> instanzGeometrien;
    std::vector<std::string> instanzKnoten;
    std::vector<std::shared_ptr<const Knoten>> kinder;
};
using KnotenZeiger = std::shared_ptr<const Knoten>;

struct Accessor {
    std::string quelle;
    std::int64_t stride = 1;
    std::int64_t offset = 0;
};

std::optional<std::string> attribut(const pugi::xml_node& e, const char* name) {
    const auto a = e.attribute(name);
    if (!a) return std::nullopt;
    return std::string(a.value());
}

bool istTransform(std::string_view n) {
    return n == "matrix" || n == "translate" || n == "rotate" || n == "scale" || n == "lookat";
}

std::optional<PrimitivArt> primitivArt(std::string_view n) {
    if (n == "triangles") return PrimitivArt::triangles;
    if (n == "polylist") return PrimitivArt::polylist;
    if (n == "polygons") return PrimitivArt::polygons;
    if (n == "tristrips") return PrimitivArt::tristrips;
    return std::nullopt;
}

// Collects the tables while the document is walked: start on an opening tag, zeichen for text,
// ende on the closing tag. References are kept as bare ids and followed after the walk, because an
// element may name one that comes later in the file. The instances gathered afterwards point into
// these tables, so the reader must outlive them and stay unchanged.
class DAELeser {
public:
    std::vector<std::string> stapel;
    std::map<std::string, PositionsQuelle, std::less<>> quellen;
    // Leads from the id of a vertices element to the id of its position source, the middle step
    // between a primitive and its numbers.
    std::map<std::string, std::string, std::less<>> vertexQuellen;
    // A geometry that has an id but no primitives is entered with an empty list, so the key alone
    // does not promise triangles.
    std::map<std::string, std::vector<Primitiv>, std::less<>> geometrien;
    // Holds every finished node that has an id, those inside a visual scene included, so
    // instance_node can name either sort. A later node with the same id replaces the earlier one.
    std::map<std::string, KnotenZeiger, std::less<>> bibliotheksKnoten;
    std::vector<std::pair<std::string, std::vector<KnotenZeiger>>> szenen;
    std::vector<std::string> szeneVerweise;
    std::optional<std::string> geometryId;
    std::optional<double> einheitMeter;
    bool einheitOhneMeter = false;
    bool hatSkew = false;
    std::string upAxis = "Y_UP";

    void start(const pugi::xml_node& e) {
        const std::string_view n = e.name();
        // Pushed before anything else, so an element's own name is last and its parent's is second
        // to last. ende pops it again, which also holds when start returns early.
        stapel.emplace_back(n);
        if (n == "unit") {
            // A unit without attributes changes nothing. A meter value that is missing, unreadable
            // or not positive is ignored, but a unit named "meter" is still remembered, and lesen
            // then uses the factor 1000.
            if (e.first_attribute()) {
                const auto meter = attribut(e, "meter");
                const auto wert = meter ? zahl(*meter) : std::nullopt;
                if (wert && *wert > 0)
                    einheitMeter = *wert;
                else if (attribut(e, "name") == "meter")
                    einheitOhneMeter = true;
            }
        } else if (n == "up_axis") {
            // up_axis borrows the text buffer of the transforms; ende reads it and clears it
            // again.
            transformText = std::string();
        } else if (n == "source") {
            sourceId = attribut(e, "id");
        } else if (n == "float_array") {
            // An empty string, as opposed to no value, switches collecting on in zeichen. Without
            // a source id the numbers could not be found again, so they are not collected.
            if (sourceId) floatText = std::string();
        } else if (n == "accessor") {
            if (auto q = attribut(e, "source")) {
                Accessor a{ohneRaute(*q)};
                const auto s = attribut(e, "stride");
                const auto sv = s ? CADFremdText::ganzzahl(*s) : std::nullopt;
                a.stride = sv.value_or(1);
                const auto o = attribut(e, "offset");
                const auto ov = o ? CADFremdText::ganzzahl(*o) : std::nullopt;
                a.offset = ov.value_or(0);
                accessor = a;
            }
        } else if (n == "vertices") {
            verticesId = attribut(e, "id");
            verticesPosition.reset();
        } else if (n == "input") {
            const auto semantic = attribut(e, "semantic"), source = attribut(e, "source");
            if (!semantic || !source) return;
            const auto o = attribut(e, "offset");
            const auto ov = o ? CADFremdText::ganzzahl(*o) : std::nullopt;
            // The parent decides what an input means: inside vertices it names the position
            // source, inside a primitive it describes the index layout. Inputs anywhere else are
            // ignored.
            if (stapel.size() >= 2 && stapel[stapel.size() - 2] == "vertices") {
                if (*semantic == "POSITION") verticesPosition = ohneRaute(*source);
            } else if (aktuellesPrimitiv) {
                aktuellesPrimitiv->eingaenge.push_back({*semantic, ohneRaute(*source), ov.value_or(0)});
            }
        } else if (n == "geometry") {
            geometryId = attribut(e, "id");
        } else if (auto art = primitivArt(n)) {
            aktuellesPrimitiv = Primitiv();
            aktuellesPrimitiv->art = *art;
        } else if (n == "p") {
            if (aktuellesPrimitiv) {
                sammeltP = true;
                // Reuses the buffer of float_array. The flag sammeltP tells ende that the text in
                // it belongs to a p element.
                floatText = std::string();
            }
        } else if (n == "vcount") {
            if (aktuellesPrimitiv) {
                sammeltVcount = true;
                floatText = std::string();
            }
        } else if (n == "library_visual_scenes") {
            inVisualScene = true;
        } else if (n == "visual_scene") {
            szeneId = attribut(e, "id");
            szeneKnoten.clear();
        } else if (n == "node") {
            // Checked before the new level is added, so the stack of open nodes never grows beyond
            // maxTiefe.
            if (knotenStapel.size() >= maxTiefe) throw Fehler(Fehler::Kind::zuTief);
            knotenStapel.emplace_back();
            knotenStapel.back().id = attribut(e, "id");
        } else if (n == "instance_geometry") {
            if (auto u = attribut(e, "url"); u && !knotenStapel.empty())
                knotenStapel.back().instanzGeometrien.push_back(ohneRaute(*u));
        } else if (n == "instance_node") {
            if (auto u = attribut(e, "url"); u && !knotenStapel.empty())
                knotenStapel.back().instanzKnoten.push_back(ohneRaute(*u));
        } else if (istTransform(n)) {
            if (!knotenStapel.empty()) transformText = std::string();
        } else if (n == "skew") {
            hatSkew = true;
        } else if (n == "instance_visual_scene") {
            if (auto u = attribut(e, "url")) szeneVerweise.push_back(ohneRaute(*u));
        }
    }

    // Text is appended because one element's content may arrive in several calls; a number cut
    // between two calls is whole again when ende parses it. With neither buffer open, the text is
    // dropped.
    void zeichen(std::string_view text) {
        if (floatText) floatText->append(text);
        if (transformText) transformText->append(text);
    }

    void ende(std::string_view n) {
        if (n == "up_axis") {
            if (transformText) {
                // Trimmed of every white space and line end around it; inner blanks stay part of it.
                const auto t = ohneLeerraum(*transformText, Leerraum::mitZeilenumbruch);
                // An empty up_axis element keeps the value set so far, which is Y_UP at the
                // beginning.
                if (!t.empty()) upAxis = std::string(t);
            }
            transformText.reset();
        } else if (n == "float_array") {
            if (floatText) {
                // Parsing waits for the end of the source, because the accessor with stride and
                // offset may follow the numbers.
                rohFloatPuffer = std::move(*floatText);
                floatText.reset();
            }
        } else if (n == "p") {
            if (sammeltP && floatText) {
                if (aktuellesPrimitiv) {
                    auto werte = ganzzahlen(*floatText);
                    auto& pr = *aktuellesPrimitiv;
                    // Polygons and tristrips need the border between p elements; for the other two
                    // kinds several p elements simply continue one list.
                    if (pr.art == PrimitivArt::polygons || pr.art == PrimitivArt::tristrips)
                        pr.polygone.push_back(std::move(werte));
                    else
                        pr.indizes.insert(pr.indizes.end(), werte.begin(), werte.end());
                }
                sammeltP = false;
                floatText.reset();
            }
        } else if (n == "vcount") {
            if (sammeltVcount && floatText) {
                if (aktuellesPrimitiv) {
                    const auto werte = ganzzahlen(*floatText);
                    aktuellesPrimitiv->vcounts.insert(aktuellesPrimitiv->vcounts.end(), werte.begin(),
                                                      werte.end());
                }
                sammeltVcount = false;
                floatText.reset();
            }
        } else if (n == "source") {
            if (rohFloatPuffer && sourceId) {
                PositionsQuelle q;
                q.werte = zahlen(*rohFloatPuffer);
                if (accessor) {
                    // A stride below 2, zero and negative ones included, becomes 1, so the
                    // division below cannot be by zero.
                    q.stride = accessor->stride >= 2 ? accessor->stride : 1;
                    q.offset = accessor->offset;
                } else {
                    // Without an accessor the numbers are taken as plain x, y, z triples.
                    q.stride = 3;
                    q.offset = 0;
                }
                // Widened before subtracting, because a large negative offset would overflow 64
                // bits. An offset beyond the data makes rest negative, which is raised to 0 and
                // gives no points. With 12 values, stride 3 and offset 0 there are 4 points; with
                // offset 3 there are 3.
                const __int128 rest = static_cast<__int128>(q.werte.size()) - q.offset;
                q.anzahl = static_cast<std::int64_t>(std::min<__int128>(
                    std::max<__int128>(rest, 0) / q.stride, std::numeric_limits<std::int64_t>::max()));
                quellen[*sourceId] = std::move(q);
                rohFloatPuffer.reset();
            }
            sourceId.reset();
            accessor.reset();
        } else if (n == "vertices") {
            if (verticesId && verticesPosition) vertexQuellen[*verticesId] = *verticesPosition;
            verticesId.reset();
            verticesPosition.reset();
        } else if (n == "geometry") {
            // Indexing the map creates the entry even if no primitive was stored. A document whose
            // geometries are all empty is thus reported as having no faces, not as being no
            // COLLADA.
            if (geometryId) geometrien[*geometryId];
            aktuellesPrimitiv.reset();
            geometryId.reset();
        } else if (primitivArt(n)) {
            // A primitive is filed when it ends, and only within a geometry that has an id;
            // instances could not refer to it otherwise.
            if (aktuellesPrimitiv && geometryId) {
                geometrien[*geometryId].push_back(std::move(*aktuellesPrimitiv));
                aktuellesPrimitiv.reset();
            }
        } else if (istTransform(n)) {
            if (!knotenStapel.empty()) {
                // Transforms are appended in document order, which sammle needs. One that
                // transformAus rejects is skipped and the node keeps its others.
                if (auto m = transformAus(n, transformText ? *transformText : std::string()))
                    knotenStapel.back().transformationen.push_back(*m);
            }
            transformText.reset();
        } else if (n == "node") {
            if (!knotenStapel.empty()) {
                auto fertig = std::make_shared<const Knoten>(std::move(knotenStapel.back()));
                // The finished node leaves the stack first, so that back() below is its parent.
                knotenStapel.pop_back();
                if (fertig->id) bibliotheksKnoten[*fertig->id] = fertig;
                if (!knotenStapel.empty())
                    knotenStapel.back().kinder.push_back(std::move(fertig));
                else if (inVisualScene)
                    szeneKnoten.push_back(std::move(fertig));
            }
        } else if (n == "visual_scene") {
            // A scene without an id is dropped, even when it is the only one.
            if (szeneId) szenen.emplace_back(*szeneId, std::move(szeneKnoten));
            szeneId.reset();
            // The list may just have been moved from; clearing gives it a known empty state for
            // the next scene.
            szeneKnoten.clear();
        } else if (n == "library_visual_scenes") {
            inVisualScene = false;
        }
        if (!stapel.empty()) stapel.pop_back();
    }

    // The node list of the scene an instance_visual_scene names, else of the first scene.
    const std::vector<KnotenZeiger>* gewaehlteSzene() const {
        // References are tried in document order, and the first that names an existing scene wins.
        // The pointer leads into szenen and holds while the reader is unchanged.
        for (const auto& verweis : szeneVerweise)
            for (const auto& [id, knoten] : szenen)
                if (id == verweis) return &knoten;
        return szenen.empty() ? nullptr : &szenen.front().second;
    }

private:
    std::optional<std::string> sourceId;
    // Shared by float_array, p and vcount; it has a value only while one of them is being
    // collected.
    std::optional<std::string> floatText;
    std::optional<Accessor> accessor;
    std::optional<std::string> verticesId;
    std::optional<std::string> verticesPosition;
    std::optional<Primitiv> aktuellesPrimitiv;
    bool sammeltP = false;
    bool sammeltVcount = false;
    // The nodes still open, innermost last. A node is built here and becomes immutable and shared
    // when it ends.
    std::vector<Knoten> knotenStapel;
    std::vector<KnotenZeiger> szeneKnoten;
    std::optional<std::string> szeneId;
    bool inVisualScene = false;
    std::optional<std::string> transformText;
    // Numbers of the current source, waiting for its end. Cleared there, so that a following
    // source without numbers does not inherit them.
    std::optional<std::string> rohFloatPuffer;
};

// ---- Scene walk and triangles

using Instanz = std::pair<const std::string*, Mat4>;

// `aktiv` holds the library nodes entered through instance_node on the way down (a url names one
// node, so comparing nodes is comparing urls). Every node reached counts in `knotenBesucht`: library
// nodes instancing each other multiply without a single geometry, so counting geometries alone
// would let a few kilobytes walk for ever.
void sammle(const Knoten& knoten, const Mat4& matrix, const DAELeser& leser,
            std::vector<const Knoten*>& aktiv, std::size_t tiefe, std::vector<Instanz>& instanzen,
            std::size_t& knotenBesucht) {
    // The recursion also goes through instance_node, where the depth can exceed the nesting that
    // start has checked, so it is limited here again.
    if (tiefe > maxTiefe) throw Fehler(Fehler::Kind::zuTief);
    if (++knotenBesucht > maxInstanzen) throw Fehler(Fehler::Kind::zuGross);
    Mat4 m = matrix;
    // Multiplying on the right lets the transform listed last act first. After translate 10 and
    // scale 2 along x, the point 1 becomes 2 and then 12, not 22.
    for (const auto& t : knoten.transformationen)
        m = m * t;
    for (const auto& g : knoten.instanzGeometrien) {
        if (instanzen.size() >= maxInstanzen) throw Fehler(Fehler::Kind::zuGross);
        instanzen.emplace_back(&g, m);
    }
    for (const auto& u : knoten.instanzKnoten) {
        const auto it = leser.bibliotheksKnoten.find(u);
        if (it == leser.bibliotheksKnoten.end()) continue;
        // Leaves out a library node that is already being walked further up, which ends a cycle.
        // Since the entry is popped afterwards, the same node may still be instanced several times
        // side by side.
        if (std::find(aktiv.begin(), aktiv.end(), it->second.get()) != aktiv.end()) continue;
        aktiv.push_back(it->second.get());
        sammle(*it->second, m, leser, aktiv, tiefe + 1, instanzen, knotenBesucht);
        aktiv.pop_back();
    }
    for (const auto& kind : knoten.kinder)
        sammle(*kind, m, leser, aktiv, tiefe + 1, instanzen, knotenBesucht);
}

// Points are read from the source on demand: a negative accessor offset can make the count of
// points far larger than the values behind them.
struct Aufgeloest {
    const PositionsQuelle* quelle = nullptr;
    std::vector<std::size_t> dreiecke;

    CADPoint3D punkt(std::size_t i) const {
        const __int128 basis =
            static_cast<__int128>(quelle->offset) + static_cast<__int128>(i) * quelle->stride;
        // All three coordinates must lie within the values, hence the + 2. A point that reaches
        // outside is read as the origin instead of reading past the vector.
        if (basis < 0 || basis + 2 >= static_cast<__int128>(quelle->werte.size())) return {0, 0, 0};
        const auto b = static_cast<std::size_t>(basis);
        return {quelle->werte[b], quelle->werte[b + 1], quelle->werte[b + 2]};
    }
};

// Follows the chain from vertex input to vertices element to position source and turns any of the
// four kinds into plain triangles. A broken link, an unusable stride or a result without triangles
// gives none, and the caller skips the primitive.
std::optional<Aufgeloest> aufloesen(const Primitiv& pr, const DAELeser& leser) {
    const Eingang* v = pr.vertexEingang();
    if (!v) return std::nullopt;
    const auto vq = leser.vertexQuellen.find(v->source);
    if (vq == leser.vertexQuellen.end()) return std::nullopt;
    const auto qi = leser.quellen.find(vq->second);
    if (qi == leser.quellen.end()) return std::nullopt;
    const PositionsQuelle& q = qi->second;
    const __int128 s = pr.stride(), o = v->offset;
    const std::int64_t n = q.anzahl;
    if (s < 1) return std::nullopt;

    // The index at group g of a list, or none when the position or the index is out of range.
    auto index = [&](const std::vector<std::int64_t>& liste, __int128 g) -> std::optional<std::size_t> {
        // A group is one corner's set of indices. With two indices per corner and the vertex index
        // second (s = 2, o = 1), group 3 is found at position 7.
        const __int128 p = g * s + o;
        if (p < 0 || p >= static_cast<__int128>(liste.size())) return std::nullopt;
        const std::int64_t i = liste[static_cast<std::size_t>(p)];
        if (i < 0 || i >= n) return std::nullopt;
        return static_cast<std::size_t>(i);
    };

    Aufgeloest r;
    std::vector<std::size_t> ecken;
    // All corners of groups [anfang, anfang + anzahl) or none when any is invalid; fanned when ≥ 3.
    auto faechere = [&](const std::vector<std::int64_t>& liste, __int128 anfang, __int128 anzahl) {
        // Points and lines have no area and are passed over.
        if (anzahl < 3) return;
        ecken.clear();
        for (__int128 g = anfang; g < anfang + anzahl; ++g) {
            const auto i = index(liste, g);
            if (!i) return;
            ecken.push_back(*i);
        }
        // Five corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4), which keeps the polygon's
        // direction of turning.
        for (std::size_t k = 2; k < ecken.size(); ++k)
            r.dreiecke.insert(r.dreiecke.end(), {ecken[0], ecken[k - 1], ecken[k]});
    };
    auto haenge = [&](const std::vector<std::int64_t>& liste) {
        std::vector<std::size_t> strip;
        for (__int128 g = 0;; ++g) {
            const auto i = index(liste, g);
            // The strip ends at the first index that is out of range. This is also what ends the
            // loop: s is at least 1, so the position finally passes the end of the list.
            if (!i) break;
            strip.push_back(*i);
        }
        for (std::size_t i = 0; i + 2 < strip.size(); ++i) {
            // Every second triangle of a strip turns the other way, so its first two corners are
            // swapped. The strip 0, 1, 2, 3 gives (0, 1, 2) and (2, 1, 3), both with the same
            // orientation.
            if (i % 2 == 0)
                r.dreiecke.insert(r.dreiecke.end(), {strip[i], strip[i + 1], strip[i + 2]});
            else
                r.dreiecke.insert(r.dreiecke.end(), {strip[i + 1], strip[i], strip[i + 2]});
        }
    };

    switch (pr.art) {
    case PrimitivArt::triangles: {
        // Whole groups only; a cut-off rest is ignored. 18 numbers with stride 2 make 9 groups and
        // thus 3 triangles.
        const __int128 gruppen = static_cast<__int128>(pr.indizes.size()) / s;
        if (gruppen < 3) break;
        for (__int128 t = 0; t < gruppen / 3; ++t) {
            const auto a = index(pr.indizes, 3 * t), b = index(pr.indizes, 3 * t + 1),
                       c = index(pr.indizes, 3 * t + 2);
            // One bad index drops just its own triangle; the next one still starts at its proper
            // group.
            if (a && b && c) r.dreiecke.insert(r.dreiecke.end(), {*a, *b, *c});
        }
        break;
    }
    case PrimitivArt::polylist: {
        // The last group any vertex index can reach; a negative offset reaches groups beyond the list's size.
        const __int128 gruppen =
            (static_cast<__int128>(pr.indizes.size()) - std::min<__int128>(o, 0)) / s + 1;
        __int128 pos = 0;
        for (const auto c : pr.vcounts) {
            // Past the last reachable group every later polygon is invalid too.
            if (pos > gruppen) break;
            // A huge count from the file is cut so the loop stays short. The cut range still
            // contains a group that no index can reach, so faechere rejects such a polygon as it
            // would the full one.
            if (c >= 3) faechere(pr.indizes, pos, std::min<__int128>(c, gruppen + 1));
            // Moves on even if the polygon was too small or invalid, so the following ones keep
            // their place: counts 2 and 4 make the second polygon start at group 2.
            if (c > 0) pos += c;
        }
        break;
    }
    case PrimitivArt::polygons:
        for (const auto& liste : pr.polygone)
            faechere(liste, 0, static_cast<__int128>(liste.size()) / s);
        break;
    case PrimitivArt::tristrips:
        if (pr.vcounts.empty()) {
            for (const auto& liste : pr.polygone)
                haenge(liste);
        } else {
            // With counts given, they alone set the strip borders: all p lists are joined and cut
            // anew. A count of 4 with stride 2 takes 8 numbers.
            std::vector<std::int64_t> alle;
            for (const auto& liste : pr.polygone)
                alle.insert(alle.end(), liste.begin(), liste.end());
            __int128 pos = 0;
            const __int128 groesse = static_cast<__int128>(alle.size());
            for (const auto c : pr.vcounts) {
                if (c <= 0) continue;
                const __int128 laenge = c * s;
                if (pos < groesse) {
                    // A count that runs past the end is shortened to what is there, so the strip
                    // keeps its valid beginning.
                    const auto ende = std::min(pos + laenge, groesse);
                    haenge(std::vector<std::int64_t>(alle.begin() + static_cast<std::ptrdiff_t>(pos),
                                                     alle.begin() + static_cast<std::ptrdiff_t>(ende)));
                }
                pos = std::min(pos + laenge, groesse);
            }
        }
        break;
    }
    // Returning none here lets callers rely on a resolved primitive having at least one triangle
    // and a source.
    if (r.dreiecke.empty()) return std::nullopt;
    r.quelle = &q;
    return r;
}

// Turns the file's axes into z-up. Both changes are pure rotations, so nothing is mirrored and the
// corner order stays valid: with Y_UP the point (1, 2, 3) becomes (1, -3, 2). Any value other than
// Z_UP and X_UP is treated as Y_UP.
CADPoint3D achse(const std::string& upAxis, const CADPoint3D& p) {
    if (upAxis == "Z_UP") return p;
    if (upAxis == "X_UP") return {-p.y, -p.z, p.x};
    return {p.x, -p.z, p.y};
}

bool endlich(const CADPoint3D& p) {
    return CADModellGrenze::imModell({p.x, p.y, p.z});
}

} // namespace

CADMeshReferenz lesen(const std::vector<std::uint8_t>& daten, const std::string& name,
                      const std::string& quelle) {
    // The tree would keep "&name;" where the document type declares an entity: no readable COLLADA.
    if (platform::XMLEntitaeten::verweistAufDeklarierte(daten)) throw Fehler(Fehler::Kind::keinDAE);
    pugi::xml_document dokument;
    // After a syntax error the file is read as far as a reader going through it in order got: the
    // elements still open there are never ended. Only the predefined and numeric entities are
    // expanded; nothing external is ever fetched.
    const auto ergebnis =
        dokument.load_buffer(daten.data(), daten.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    std::optional<CADXMLLauf::Abbruch> bis;
    if (!ergebnis && ergebnis.offset >= 0) {
        // Limits the error position to the data, as the view made from it must not reach past the
        // buffer.
        const auto ende = std::min(static_cast<std::size_t>(ergebnis.offset), daten.size());
        bis = CADXMLLauf::abbruch({reinterpret_cast<const char*>(daten.data()), ende});
    }
    DAELeser leser;
    const bool gelaufen = CADXMLLauf::laufe(
        dokument, [&](const pugi::xml_node& e) { leser.start(e); }, [&](const char* t) { leser.zeichen(t); },
        [&](const pugi::xml_node& e) { leser.ende(e.name()); }, bis);
    if (!gelaufen) throw Fehler(Fehler::Kind::zuTief);

    // Asked first, so that a file without any geometry is reported as no COLLADA, whatever else it
    // contains.
    if (leser.geometrien.empty()) throw Fehler(Fehler::Kind::keinDAE);
    // One skew element anywhere refuses the whole document, even if its node is not in the chosen
    // scene; leaving it out silently would distort the shape.
    if (leser.hatSkew) throw Fehler(Fehler::Kind::skewNichtUnterstuetzt);
    // Factor from file units to millimetres: a meter value of 0.0254 gives 25.4. A unit merely
    // named "meter" gives 1000, and without either the numbers are taken as they are.
    const double faktor = leser.einheitMeter ? *leser.einheitMeter * 1000 : leser.einheitOhneMeter ? 1000 : 1;

    std::vector<Instanz> instanzen;
    if (const auto* szene = leser.gewaehlteSzene()) {
        std::vector<const Knoten*> aktiv;
        std::size_t knotenBesucht = 0;
        for (const auto& knoten : *szene)
            sammle(*knoten, Mat4::identitaet, leser, aktiv, 1, instanzen, knotenBesucht);
    }
    // Without a scene, or with one that places no geometry, every geometry is taken once at its
    // own coordinates. Instances naming an unknown geometry still fill the list, so they do not
    // lead here.
    if (instanzen.empty()) {
        for (const auto& [id, _] : leser.geometrien)
            instanzen.emplace_back(&id, Mat4::identitaet);
    }

    CADMeshReferenz ref(UUID::generate(), name, quelle, {}, {}, std::nullopt, std::nullopt, std::nullopt,
                        std::nullopt);
    // Each geometry is resolved once however often it is instanced; the triangles are counted
    // before any is built, so an oversized document is refused without filling memory first.
    std::map<std::string_view, std::vector<Aufgeloest>> aufgeloest;
    // A null entry marks an instance whose geometry does not exist; the building loop below skips
    // it.
    std::vector<const std::vector<Aufgeloest>*> teile(instanzen.size(), nullptr);
    std::size_t anzahl = 0;
    for (std::size_t i = 0; i < instanzen.size(); ++i) {
        const std::string& g = *instanzen[i].first;
        const auto geo = leser.geometrien.find(g);
        if (geo == leser.geometrien.end()) continue;
        auto it = aufgeloest.find(g);
        if (it == aufgeloest.end()) {
            std::vector<Aufgeloest> liste;
            for (const auto& pr : geo->second)
                if (auto a = aufloesen(pr, leser)) liste.push_back(std::move(*a));
            it = aufgeloest.emplace(g, std::move(liste)).first;
        }
        teile[i] = &it->second;
        for (const auto& a : it->second)
            anzahl += a.dreiecke.size() / 3;
        // Checked after each instance, since repeats count in full: 100 triangles placed 50 times
        // count as 5000.
        if (anzahl > maxDreiecke) throw Fehler(Fehler::Kind::zuGross);
    }
    // Nine numbers per triangle, three corners of three coordinates. This is an upper bound, as
    // triangles outside the model are left out below.
    ref.positionen.reserve(9 * anzahl);
    ref.normalen.reserve(9 * anzahl);
    for (std::size_t i = 0; i < instanzen.size(); ++i) {
        if (!teile[i]) continue;
        const Mat4& m = instanzen[i].second;
        for (const auto& a : *teile[i]) {
            for (std::size_t k = 0; k + 2 < a.dreiecke.size(); k += 3) {
                CADPoint3D e[3];
                for (int j = 0; j < 3; ++j) {
                    // The order matters: the instance matrix is given in the file's axes and
                    // units, so it is applied first, then the axes are turned and the result is
                    // scaled.
                    const auto p = achse(leser.upAxis, m * a.punkt(a.dreiecke[k + j]));
                    e[j] = {p.x * faktor, p.y * faktor, p.z * faktor};
                }
                // Values that overflowed on the way, or lie beyond the model, count as absent.
                if (!endlich(e[0]) || !endlich(e[1]) || !endlich(e[2])) continue;
                // Computed from the final corners, so it already includes placement, axes and
                // scale; normals from the file are not used.
                const auto n = CADSTLExport::flaechenNormale(e[0], e[1], e[2]);
                for (const auto& p : e) {
                    ref.positionen.insert(ref.positionen.end(), {p.x, p.y, p.z});
                    // The one face normal is repeated for each corner, which keeps normalen in
                    // step with positionen.
                    ref.normalen.insert(ref.normalen.end(), {n.x, n.y, n.z});
                }
            }
        }
    }
    // Covers every way to end up with nothing: empty geometries, unknown references, invalid
    // indices, or all triangles outside the model.
    if (ref.positionen.empty()) throw Fehler(Fehler::Kind::keineFlaechen);
    // The file's bytes are kept unchanged alongside the triangles made from them.
    ref.fremddatei = daten;
    return ref;
}

} // namespace kelvo::cad::CADDAEImport
