// Reads arbitrary bytes as a project of another planner (the first byte picks the importer: a JSON
// drawing, a ".sh3d" or a ".lhzd" archive). Only the importer's own error (and the JSON reader's, for
// the drawing) may come out; a document that is made holds only finite numbers, its openings sit in
// its walls, and it saves and reads back as itself.
//
// For the archives, bytes that are no ZIP archive are packed into one first, so mutations reach the
// XML behind the checksums.
#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "KelvoCAD/exchange/CADLH3DImport.hpp"
#include "KelvoCAD/exchange/CADSH3DImport.hpp"
#include "KelvoCAD/exchange/CADVindrelImport.hpp"
#include "KelvoCAD/model/CADJSON.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

namespace {

using namespace kelvo;
using namespace kelvo::cad;

std::vector<std::uint8_t> archiv(std::string_view eintrag, const uint8_t* data, size_t size) {
    if (size >= 4 && data[0] == 'P' && data[1] == 'K' && data[2] == 3 && data[3] == 4)
        return {data, data + size};
    archive::ZIPArchiveWriter writer;
    writer.addFile(std::string(eintrag), std::string_view(reinterpret_cast<const char*>(data), size), false);
    return writer.finalize();
}

bool endlich(const CADPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

void pruefe(const CADDocument& d) {
    std::set<UUID> waende;
    for (const auto& w : d.waende) {
        if (!endlich(w.achseStart) || !endlich(w.achseEnde) || !std::isfinite(w.dicke) ||
            !std::isfinite(w.hoehe))
            __builtin_trap();
        waende.insert(w.id);
    }
    for (const auto& o : d.oeffnungen)
        if (!o.wandId || !waende.count(*o.wandId) || !std::isfinite(o.abstandAufAchse) ||
            !std::isfinite(o.breite) || !std::isfinite(o.hoehe) || !std::isfinite(o.bruestung))
            __builtin_trap();
    for (const auto& r : d.raeume)
        for (const auto& p : r.umriss)
            if (!endlich(p)) __builtin_trap();
    for (const auto& s : d.symbole)
        if (!std::isfinite(s.einfuegepunkt.x) || !std::isfinite(s.einfuegepunkt.y) ||
            !std::isfinite(s.drehungGrad))
            __builtin_trap();
    for (const auto& g : d.geschosse)
        if (!std::isfinite(g.hoehenlage) || !std::isfinite(g.geschosshoehe)) __builtin_trap();
    // What was made must save: encoding may not fail, and the saved model reads back strictly as itself.
    const json::JSONValue kodiert = kodiereJSON(d, JSONPfad{});
    CADDocument wieder = dekodiereJSON(json::JSONValue::parse(kodiert.serialized(false)), JSONPfad{},
                                       std::type_identity<CADDocument>{});
    if (!(wieder == d)) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t wahl = data[0] % 3;
    ++data;
    --size;
    try {
        switch (wahl) {
        case 0: {
            const auto r = CADVindrelImport::importieren({data, data + size});
            pruefe(r.dokument);
            if (r.waende != static_cast<int>(r.dokument.waende.size()) ||
                r.oeffnungen != static_cast<int>(r.dokument.oeffnungen.size()))
                __builtin_trap();
            break;
        }
        case 1: {
            const auto r = CADSH3DImport::importieren(archiv("Home.xml", data, size));
            pruefe(r.dokument);
            if (r.waende != static_cast<int>(r.dokument.waende.size()) ||
                r.oeffnungen != static_cast<int>(r.dokument.oeffnungen.size()) ||
                r.raeume != static_cast<int>(r.dokument.raeume.size()))
                __builtin_trap();
            break;
        }
        default: {
            const auto r = CADLH3DImport::importieren(archiv("plan.xml", data, size), 10);
            pruefe(r.dokument);
            if (r.waende != static_cast<int>(r.dokument.waende.size()) ||
                r.oeffnungen != static_cast<int>(r.dokument.oeffnungen.size()) ||
                r.raeume != static_cast<int>(r.dokument.raeume.size()))
                __builtin_trap();
            break;
        }
        }
    } catch (const CADVindrelImportFehler&) {
    } catch (const json::JSONValue::ParseError&) {
    } catch (const CADSH3DImport::Fehler&) {
    } catch (const CADLH3DImport::Fehler&) {
    }
    return 0;
}
