// Mesh-reference edges and JSON form, with the Base64 text of embedded source bytes.
#include "KelvoCAD/model/CADMeshReferenz.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace kelvo::cad {

namespace {

// Converts a mesh reference to and from a JSON object and derives its triangle edges. Writing sets
// the five plain members unconditionally and the optional ones only when they hold a value;
// embedded source bytes pass through the local Base64 encoder, and only if the source name has no
// extension. Reading goes the other way through a helper that treats missing and null alike, then
// fills defaults in the final constructor call. Encoder and decoder share one alphabet, so its
// order fixes the text form in both directions.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const std::vector<std::uint8_t>& d) {
    std::string out;
    // Rounds up to whole groups of four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((d.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Testing i + 2 rather than subtracting from the size keeps the unsigned arithmetic from
    // wrapping when there are fewer than three bytes.
    for (; i + 2 < d.size(); i += 3) {
        const std::uint32_t v = (std::uint32_t{d[i]} << 16) | (std::uint32_t{d[i + 1]} << 8) | d[i + 2];
        for (int s = 18; s >= 0; s -= 6)
            out.push_back(kAlphabet[(v >> s) & 63]);
    }
    // One or two bytes remain here, and the missing ones count as zero bits. The single byte 0x4D
    // yields the six-bit values 19 and 16, then padding: "TQ==". The bytes 0x4D 0x61 yield "TWE=".
    if (const std::size_t rest = d.size() - i; rest > 0) {
        std::uint32_t v = std::uint32_t{d[i]} << 16;
        if (rest == 2) v |= std::uint32_t{d[i + 1]} << 8;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

// Strict padded Base64; none for anything else.
std::optional<std::vector<std::uint8_t>> ausBase64(std::string_view t) {
    // Empty text passes this test, skips the loop and decodes to an empty vector, which is
    // distinct from none.
    if (t.size() % 4 != 0) return std::nullopt;
    std::array<int, 256> wert{};
    // Zero is the valid value of 'A', so characters outside the alphabet need -1 as their mark.
    wert.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        wert[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    std::vector<std::uint8_t> out;
    out.reserve(t.size() / 4 * 3);
    for (std::size_t i = 0; i < t.size(); i += 4) {
        const bool letzter = i + 4 == t.size();
        int fuell = 0;
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = t[i + k];
            // Padding counts only in the last two places of the last group. Anywhere else '='
            // falls through to the table, where it has no value, and the text is refused. The
            // shift still happens so that the earlier characters end up at their usual bit
            // positions.
            if (c == '=' && letzter && k >= 2) {
                ++fuell;
                v <<= 6;
                continue;
            }
            const int w = wert[static_cast<unsigned char>(c)];
            // The second condition refuses a character after padding, as in "TQ=A".
            if (w < 0 || fuell > 0) return std::nullopt;
            v = (v << 6) | static_cast<std::uint32_t>(w);
        }
        // The casts keep the low eight bits. Each padding character drops one byte from the end,
        // so "TQ==" gives only 0x4D.
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (fuell < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (fuell < 1) out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

// The text after the last dot of the last path component; empty without a dot.
std::string_view dateiEndung(std::string_view quelle) {
    const auto slash = quelle.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? quelle : quelle.substr(slash + 1);
    const auto punkt = name.find_last_of('.');
    // A name ending in a dot also gives empty, while ".obj" gives "obj". Dots in directories do
    // not count: "a.b/haus" has no extension.
    return punkt == std::string_view::npos ? std::string_view{} : name.substr(punkt + 1);
}

// None when the member is missing or null.
template <typename T>
std::optional<T> liesOptional(const json::JSONObject& o, std::string_view name, const JSONPfad& pfad) {
    const json::JSONValue* m = o.get(name);
    if (!m || m->isNull()) return std::nullopt;
    return cadjson::Codec<T>::dekodiere(*m, pfad.kind(name));
}

} // namespace

CADMeshReferenz::CADMeshReferenz(UUID id, std::string name, std::string quelle,
                                 std::vector<double> positionen, std::vector<double> normalen,
                                 std::optional<double> massstab, std::optional<std::string> quelleURL,
                                 std::optional<std::vector<std::uint8_t>> fremddatei,
                                 std::optional<std::string> lizenz)
    : id(id)
    , name(std::move(name))
    , quelle(std::move(quelle))
    , positionen(std::move(positionen))
    , normalen(std::move(normalen))
    , massstab(massstab)
    , quelleURL(std::move(quelleURL))
    , fremddatei(std::move(fremddatei))
    , lizenz(std::move(lizenz)) {}

std::vector<std::pair<CADPoint3D, CADPoint3D>> CADMeshReferenz::kanten() const {
    std::vector<std::pair<CADPoint3D, CADPoint3D>> out;
    // Integer division drops an incomplete last triangle: 20 numbers give 2 triangles and 6 edges.
    // It also keeps the nine reads per triangle inside the array.
    const std::size_t dreiecke = positionen.size() / 9;
    out.reserve(dreiecke * 3);
    for (std::size_t k = 0; k < dreiecke; ++k) {
        const double* p = positionen.data() + 9 * k;
        const CADPoint3D p0{p[0], p[1], p[2]}, p1{p[3], p[4], p[5]}, p2{p[6], p[7], p[8]};
        out.push_back({p0, p1});
        out.push_back({p1, p2});
        out.push_back({p2, p0});
    }
    return out;
}

json::JSONValue kodiereJSON(const CADMeshReferenz& m, const JSONPfad& pfad) {
    using cadjson::Codec;
    json::JSONObject o;
    o.set("id", Codec<UUID>::kodiere(m.id, pfad.kind("id")));
    o.set("name", json::JSONValue(m.name));
    o.set("quelle", json::JSONValue(m.quelle));
    o.set("positionen", Codec<std::vector<double>>::kodiere(m.positionen, pfad.kind("positionen")));
    o.set("normalen", Codec<std::vector<double>>::kodiere(m.normalen, pfad.kind("normalen")));
    if (m.massstab) o.set("massstab", Codec<double>::kodiere(*m.massstab, pfad.kind("massstab")));
    if (m.quelleURL) o.set("quelleURL", json::JSONValue(*m.quelleURL));
    // For a source such as "haus.obj" the bytes are left out of this JSON, so decoding it alone
    // yields a record without them.
    if (m.fremddatei && dateiEndung(m.quelle).empty())
        o.set("fremddatei", json::JSONValue(base64(*m.fremddatei)));
    if (m.lizenz) o.set("lizenz", json::JSONValue(*m.lizenz));
    return json::JSONValue(std::move(o));
}

CADMeshReferenz dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                              std::type_identity<CADMeshReferenz>) {
    const auto& o = cadjson::alsObjekt(v, pfad);
    // A missing member takes the value of the table; read in field order so that the first one wrong
    // is the one named.
    auto id = liesOptional<UUID>(o, "id", pfad);
    auto name = liesOptional<std::string>(o, "name", pfad);
    auto quelle = liesOptional<std::string>(o, "quelle", pfad);
    auto positionen = liesOptional<std::vector<double>>(o, "positionen", pfad);
    auto normalen = liesOptional<std::vector<double>>(o, "normalen", pfad);
    auto massstab = liesOptional<double>(o, "massstab", pfad);
    auto quelleURL = liesOptional<std::string>(o, "quelleURL", pfad);
    std::optional<std::vector<std::uint8_t>> fremddatei;
    if (const json::JSONValue* f = o.get("fremddatei"); f && !f->isNull()) {
        const JSONPfad fp = pfad.kind("fremddatei");
        const std::string text = cadjson::Codec<std::string>::dekodiere(*f, fp);
        auto bytes = ausBase64(text);
        // This call has to leave the function by throwing, because the next line dereferences
        // bytes.
        if (!bytes) cadjson::fehler(CADJSONFehler::Kind::wertUngueltig, fp, "not valid Base64");
        fremddatei = std::move(*bytes);
    }
    auto lizenz = liesOptional<std::string>(o, "lizenz", pfad);
    // A record without an id gets a newly generated one, so decoding the same JSON twice gives
    // records with different ids. Only missing or null members take defaults; an empty name that
    // is present stays empty.
    return CADMeshReferenz(id ? *id : UUID::generate(), name ? std::move(*name) : std::string("Referenz"),
                           std::move(quelle).value_or(std::string()),
                           std::move(positionen).value_or(std::vector<double>()),
                           std::move(normalen).value_or(std::vector<double>()), massstab,
                           std::move(quelleURL), std::move(fremddatei), std::move(lizenz));
}

} // namespace kelvo::cad
