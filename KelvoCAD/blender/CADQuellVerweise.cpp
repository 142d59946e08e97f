/*
 * Finds out whether a model file refers to files outside its own folder. There are two ways in:
 * glbPruefen reads the glTF JSON itself and checks the uris in it, while blendPruefen has Blender
 * open the file and print its references, then parses and checks that answer. Both rest on
 * imOrdner, which compares resolved paths, and both throw verweisAusserhalb with the first
 * reference that leads out. Malformed glTF JSON and Blender output without a readable answer are
 * errors as well, so neither is mistaken for a file without references.
 */
#include "KelvoCAD/blender/CADQuellVerweise.hpp"

#include "KelvoCAD/blender/CADBlenderFormate.hpp"
#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"
#include "KelvoFoundation/HexZiffer.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/ChildProcess.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo::cad::CADQuellVerweise {

namespace fs = std::filesystem;
using Fehler = CADBlenderFormate::Fehler;

namespace {

// Follows the links in the part of the path that exists and tidies the rest by its text, so a file
// that is missing can still be placed. An error gives an empty path, which beginntMit counts as
// not inside.
fs::path aufgeloest(const fs::path& p) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(p, ec);
    return ec ? fs::path() : r;
}

// Compares whole path components, not characters: "/a/b" is a beginning of "/a/b/c" but not of
// "/a/bc". A path equal to basis counts as inside.
bool beginntMit(const fs::path& basis, const fs::path& p) {
    if (basis.empty() || p.empty()) return false;
    auto q = p.begin();
    for (const auto& teil : basis) {
        if (q == p.end() || *q != teil) return false;
        ++q;
    }
    return true;
}

// RFC 3986: a letter, then letters, digits, "+", "-" and "." up to the colon.
std::optional<std::string_view> schema(std::string_view uri) {
    const auto buchstabe = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (uri.empty() || !buchstabe(uri[0])) return std::nullopt;
    // The first character a scheme cannot hold ends the search, so in "a/b:c" the slash comes
    // before the colon and there is no scheme.
    for (std::size_t i = 1; i < uri.size(); ++i) {
        const char c = uri[i];
        if (c == ':') return uri.substr(0, i);
        if (!buchstabe(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    return std::nullopt;
}

// As Blender's reader decodes a uri before it joins it to the folder: "%" and two hexadecimal digits
// become that byte, any other "%" stays.
std::string prozentDekodiert(std::string_view uri) {
    std::string name;
    name.reserve(uri.size());
    for (std::size_t i = 0; i < uri.size(); ++i) {
        // Both digits must lie within the text: in "%2e" i + 2 is 2 and the size 3, so it becomes
        // 2 * 16 + 14 = 46, a dot, while a trailing "%2" stays as it is. Decoding is done once:
        // "%252e" becomes "%2e" and no further.
        if (uri[i] == '%' && i + 2 < uri.size()) {
            const int hoch = hexZiffer(uri[i + 1]), tief = hexZiffer(uri[i + 2]);
            if (hoch >= 0 && tief >= 0) {
                name.push_back(static_cast<char>(hoch * 16 + tief));
                i += 2;
                continue;
            }
        }
        name.push_back(uri[i]);
    }
    return name;
}

// Little-endian: the bytes 2C 01 00 00 give 300. The cast to unsigned char keeps a byte of 80 or
// more from being sign-extended over the others. The caller makes sure that b has four bytes from
// `at`.
std::uint32_t le32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 4; i-- > 0;)
        v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// One descriptor for the whole check: a FIFO or device put at the name is neither waited on nor read.
class Quelle {
public:
    // A failed open and anything but a regular file both leave regulaer_ false and the size 0. The
    // size is taken once, and lies measures its ranges against it.
    explicit Quelle(const fs::path& pfad)
        : fd_(::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        struct stat st {};
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode))
            groesse_ = static_cast<std::uint64_t>(st.st_size);
        else
            regulaer_ = false;
    }
    ~Quelle() {
        if (fd_ >= 0) ::close(fd_);
    }
    Quelle(const Quelle&) = delete;
    Quelle& operator=(const Quelle&) = delete;

    bool regulaer() const { return regulaer_; }
    std::uint64_t groesse() const { return groesse_; }

    // Exactly `n` bytes from `von`, or none.
    std::optional<std::string> lies(std::uint64_t von, std::uint64_t n) const {
        // Written as a subtraction because von + n could wrap around. With a size of 100, von 90
        // and n 20, 20 is more than the 10 bytes left and nothing is read.
        if (von > groesse_ || n > groesse_ - von) return std::nullopt;
        std::string b(static_cast<std::size_t>(n), '\0');
        std::size_t gelesen = 0;
        while (gelesen < b.size()) {
            const ssize_t r =
                ::pread(fd_, b.data() + gelesen, b.size() - gelesen, static_cast<off_t>(von + gelesen));
            if (r < 0 && errno == EINTR) continue;
            // 0 means the file has become shorter since its size was taken; a part of the range is
            // not handed out.
            if (r <= 0) return std::nullopt;
            gelesen += static_cast<std::size_t>(r);
        }
        return b;
    }

private:
    int fd_;
    bool regulaer_ = true;
    std::uint64_t groesse_ = 0;
};

// Whether the file's first byte after JSON's white space opens an object: Blender's reader takes only
// an object for a glTF text.
bool koennteGltfText(const Quelle& q) {
    constexpr std::uint64_t block = 4096;
    // Goes on to the next block when one holds nothing but white space. An empty file and one of
    // white space alone give false.
    for (std::uint64_t von = 0; von < q.groesse(); von += block) {
        const auto teil = q.lies(von, std::min(block, q.groesse() - von));
        if (!teil) return false;
        const auto p = teil->find_first_not_of(" \t\n\r");
        if (p != std::string::npos) return (*teil)[p] == '{';
    }
    return false;
}

// Runs inside Blender with the file and the mark as its arguments after "--". Libraries and images
// are listed with the path as stored and that path made absolute against the library they come
// from; blend_paths then adds absolute paths, so one file can appear more than once. The answer is
// one line: the mark, a space and a JSON array.
constexpr std::string_view pruefer = R"PY(import bpy
import json
import os
import sys

argumente = sys.argv[sys.argv.index("--") + 1:]
quelle = argumente[0]
marke = argumente[1]
bpy.ops.wm.read_factory_settings(use_empty=True)
bpy.ops.wm.open_mainfile(filepath=quelle)
verweise = []


def nimm(art, pfad, bibliothek):
    if pfad and pfad != "<builtin>":
        absolut = bpy.path.abspath(pfad, library=bibliothek)
        verweise.append({"art": art, "pfad": os.fsencode(pfad).hex(), "absolut": os.fsencode(absolut).hex()})


for b in bpy.data.libraries:
    if b.packed_file is None:
        nimm("bibliothek", b.filepath, b.parent)
for b in bpy.data.images:
    if b.packed_file is None and b.source in {"FILE", "SEQUENCE", "MOVIE", "TILED"}:
        nimm("bild", b.filepath, b.library)
for p in bpy.utils.blend_paths(absolute=True, packed=True):
    nimm("datei", p, None)
print(marke + " " + json.dumps(verweise), flush=True)
)PY";

// Undoes the hex() of the script, which carries a path's bytes through JSON unchanged even where
// they are not UTF-8. An odd length or a character that is no hex digit gives nullopt.
std::optional<std::string> ausHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string b;
    b.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hoch = hexZiffer(hex[i]), tief = hexZiffer(hex[i + 1]);
        if (hoch < 0 || tief < 0) return std::nullopt;
        b.push_back(static_cast<char>(hoch * 16 + tief));
    }
    return b;
}

} // namespace

// The path is tested twice, because ".." after a link has two readings. If "l" in the folder links
// to "/x/y", "l/../a" is "/x/a" when the link is followed first, but "a" in the folder when ".."
// is dropped by text. Both readings must stay inside.
bool imOrdner(const fs::path& ordner, const fs::path& pfad) {
    const fs::path basis = aufgeloest(ordner);
    return beginntMit(basis, aufgeloest(pfad)) && beginntMit(basis, aufgeloest(pfad.lexically_normal()));
}

bool uriAusserhalb(std::string_view uri, const fs::path& ordner) {
    if (!platform::UnicodeText::isValidUTF8(uri)) return true;
    // Decoded by the reader itself; anything else after "data:" it takes for a file name.
    if (uri.starts_with("data:") && uri.find(";base64,") != std::string_view::npos) return false;
    if (const auto s = schema(uri); s && asciiKlein(*s) != "data") return true;
    const std::string name = prozentDekodiert(uri);
    // Tested again after decoding, since "%FF" or "%00" is valid text before it and a bad byte
    // after it. A NUL would also end the name early in a system call.
    if (!platform::UnicodeText::isValidUTF8(name) || name.find('\0') != std::string::npos) return true;
    // Joining an absolute name would replace the folder instead of extending it, so such a name is
    // refused even if it leads back into the folder.
    if (name.starts_with('/')) return true;
    return !imOrdner(ordner, ordner / name);
}

std::optional<std::string> gltfVerweisAusserhalb(std::string_view json, const fs::path& ordner,
                                                 const std::string& name) {
    // Strict: a repeated name stays a member of its own, so the value Blender's reader keeps (the last)
    // is checked as well as every other.
    json::JSONParseLimits grenzen;
    grenzen.strict = true;
    json::JSONValue wert;
    try {
        wert = json::JSONValue::parse(json, grenzen);
    } catch (const json::JSONValue::ParseError&) {
        throw Fehler(Fehler::Kind::ungueltigeQuelle, name);
    }
    const auto* wurzel = wert.asObject();
    if (!wurzel) throw Fehler(Fehler::Kind::ungueltigeQuelle, name);
    // Goes through the members by index, since a lookup by name would yield a single one of
    // several with the same name. A null list or uri counts as absent; another unexpected type
    // throws ungueltigeQuelle.
    for (std::size_t i = 0; i < wurzel->count(); ++i) {
        const std::string_view schluessel = wurzel->keyAt(i);
        if (schluessel != "buffers" && schluessel != "images") continue;
        const auto& liste = wurzel->valueAt(i);
        if (liste.isNull()) continue;
        const auto* eintraege = liste.asArray();
        if (!eintraege) throw Fehler(Fehler::Kind::ungueltigeQuelle, name);
        for (const auto& e : *eintraege) {
            const auto* eintrag = e.asObject();
            if (!eintrag) throw Fehler(Fehler::Kind::ungueltigeQuelle, name);
            for (std::size_t j = 0; j < eintrag->count(); ++j) {
                if (std::string_view(eintrag->keyAt(j)) != "uri") continue;
                const auto& uri = eintrag->valueAt(j);
                if (uri.isNull()) continue;
                const auto* text = uri.asString();
                if (!text) throw Fehler(Fehler::Kind::ungueltigeQuelle, name);
                if (uriAusserhalb(*text, ordner)) return std::string(*text);
            }
        }
    }
    return std::nullopt;
}

void glbPruefen(const fs::path& quelle) {
    const std::string name = quelle.filename().string();
    const Quelle q(quelle);
    if (!q.regulaer()) throw Fehler(Fehler::Kind::ungueltigeQuelle, name);
    std::optional<std::string> json;
    // lies gives all the bytes asked for or none, so a file under 20 bytes is asked for no more
    // than it has.
    const auto anfang = q.lies(0, std::min<std::uint64_t>(q.groesse(), 20));
    if (anfang && anfang->starts_with("glTF")) {
        // The head Blender's reader insists on: version 2, the whole file's length, a JSON chunk first.
        if (anfang->size() < 20 || le32(*anfang, 4) != 2 || le32(*anfang, 8) != q.groesse() ||
            anfang->substr(16, 4) != "JSON")
            throw Fehler(Fehler::Kind::ungueltigeQuelle, name);
        // The chunk's length comes from the file and may run past its end: in a file of 100 bytes
        // a length of 90 exceeds the 80 after the head, lies gives nothing and the error below is
        // thrown.
        json = q.lies(20, le32(*anfang, 12));
    } else if (koennteGltfText(q)) {
        json = q.lies(0, q.groesse());
    } else {
        return;
    }
    if (!json) throw Fehler(Fehler::Kind::ungueltigeQuelle, name);
    // Made absolute first, because a bare "a.glb" has an empty parent path and then no reference
    // would count as inside.
    if (const auto v = gltfVerweisAusserhalb(*json, fs::absolute(quelle).parent_path(), name))
        throw Fehler(Fehler::Kind::verweisAusserhalb, name, *v);
}

std::string blendPruefSkript() {
    return std::string(CADBlenderSzenenBau::pythonVorspann()) + std::string(pruefer);
}

std::vector<BlendVerweis> blendVerweiseAusAusgabe(std::string_view ausgabe, std::string_view marke,
                                                  const std::string& name) {
    const Fehler ungemeldet(Fehler::Kind::verweiseUngemeldet, name);
    const std::string zeile = std::string(marke) + " ";
    std::size_t p = ausgabe.find(zeile);
    // The mark counts at the start of the output or right after a line break; one in the middle of
    // a line is passed over.
    while (p != std::string_view::npos && p > 0 && ausgabe[p - 1] != '\n')
        p = ausgabe.find(zeile, p + 1);
    if (p == std::string_view::npos) throw ungemeldet;
    std::string_view nutz = ausgabe.substr(p + zeile.size());
    // Without a line break find gives npos, and the rest of the output is taken.
    nutz = nutz.substr(0, nutz.find('\n'));
    json::JSONValue wert;
    try {
        wert = json::JSONValue::parse(nutz);
    } catch (const json::JSONValue::ParseError&) {
        throw ungemeldet;
    }
    const auto* liste = wert.asArray();
    if (!liste) throw ungemeldet;
    std::vector<BlendVerweis> verweise;
    for (const auto& e : *liste) {
        const auto* o = e.asObject();
        // An entry that is no object, a missing field and one that is no string all give nullopt.
        // The whole answer is then refused, because a reference dropped here would go unchecked.
        const auto feld = [&](std::string_view k) -> std::optional<std::string> {
            const auto* v = o ? o->get(k) : nullptr;
            const auto* t = v ? v->asString() : nullptr;
            return t ? std::optional<std::string>(std::string(*t)) : std::nullopt;
        };
        const auto art = feld("art"), pfad = feld("pfad"), absolut = feld("absolut");
        const auto pfadBytes = pfad ? ausHex(*pfad) : std::nullopt;
        const auto absolutBytes = absolut ? ausHex(*absolut) : std::nullopt;
        if (!art || !pfadBytes || !absolutBytes) throw ungemeldet;
        verweise.push_back({*art, *pfadBytes, *absolutBytes});
    }
    return verweise;
}

std::optional<BlendVerweis> blendVerweisAusserhalb(const std::vector<BlendVerweis>& verweise,
                                                   const fs::path& ordner) {
    for (const auto& v : verweise) {
        const fs::path absolut(v.absolut);
        // A relative path would be resolved against this process's working directory and not the
        // file's folder, so it counts as outside.
        if (!absolut.is_absolute() || v.absolut.find('\0') != std::string::npos || !imOrdner(ordner, absolut))
            return v;
    }
    return std::nullopt;
}

void blendPruefen(const fs::path& quelle, const std::string& blender, const fs::path& skriptOrdner) {
    const std::string name = quelle.filename().string();
    const fs::path skript = skriptOrdner / "verweise.py";
    platform::AtomicFile::write(skript, blendPruefSkript());
    // The mark is this run's own: a path the file holds cannot put a line of its making into Blender's
    // output that passes for the answer.
    const std::string marke = "KELVOCAD_VERWEISE_" + UUID::generate().uuidString();
    const fs::path absolut = fs::absolute(quelle);
    // "--disable-autoexec" keeps scripts stored in the file from running when it is opened.
    // Blender leaves what follows "--" to the script, which expects the file first and the mark
    // second. The path is absolute, so it does not depend on the directory Blender runs in.
    const std::string ausgabe = CADBlenderSzenenBau::fahreProzessAus(
        blender, {"-b", "--disable-autoexec", "--python", skript.string(), "--", absolut.string(), marke},
        platform::currentEnvironment(), nullptr, {}, {});
    if (const auto v =
            blendVerweisAusserhalb(blendVerweiseAusAusgabe(ausgabe, marke, name), absolut.parent_path()))
        throw Fehler(Fehler::Kind::verweisAusserhalb, name, v->pfad);
}

} // namespace kelvo::cad::CADQuellVerweise
