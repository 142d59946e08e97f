// Opens arbitrary bytes as a ".qvcad" file (container, migrations, model decoding). Only the
// container's and the store's errors may come out; a model that opens must encode and decode to itself,
// and its text written from the records must be the text of its tree.
//
// Bytes that are no ZIP archive are packed into one first, so mutations reach the JSON behind the
// archive's checksums: the text before the first NUL is "meta.json", the rest "document.json".
#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "KelvoCAD/model/CADDocumentStrom.hpp"
#include "KelvoCAD/model/CADJSON.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCAD/store/CADStoreAssets.hpp"
#include "KelvoInteropKit/container/KelvoContainer.hpp"
#include "KelvoInteropKit/formats/DocumentFormatError.hpp"
#include "KelvoInteropKit/formats/DocumentFormatMigration.hpp"
#include "KelvoInteropKit/json/JSONStreamWriter.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

kelvo::interop::Bytes archiv(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto nul = text.find('\0');
    kelvo::archive::ZIPArchiveWriter writer;
    writer.addFile("meta.json", text.substr(0, nul), false);
    if (nul != std::string_view::npos) writer.addFile("document.json", text.substr(nul + 1), false);
    return writer.finalize();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kelvo;
    using namespace kelvo::cad;
    static const interop::DocumentFormat format = CADFormat::make();
    // Small bounds keep one input's work small; the limits themselves are tested elsewhere.
    static const interop::ContainerReadLimits grenzen{uint64_t(4) << 20, uint64_t(16) << 20, 64};

    interop::Bytes bytes = interop::KelvoContainer::isZIPArchive({data, size})
                               ? interop::Bytes(data, data + size)
                               : archiv(data, size);
    CADDekodiertesDokument geoeffnet;
    try {
        const auto container = interop::KelvoContainer::read(
            bytes, "fuzz.qvcad", format, interop::DocumentFormatMigrator::shared(), std::nullopt, grenzen);
        geoeffnet = CADDocumentStore::decodeMitBericht(container);
    } catch (const interop::DocumentFormatError&) {
        return 0;
    } catch (const CADStoreError&) {
        return 0;
    }
    // What opened must save: encoding may not fail, and the saved model reads back strictly as itself,
    // but for a mesh's source file that a save keeps in an entry of its own rather than in the text.
    const json::JSONValue kodiert = kodiereJSON(geoeffnet.dokument, JSONPfad{});
    CADDocument wieder = dekodiereJSON(json::JSONValue::parse(kodiert.serialized(false)), JSONPfad{},
                                       std::type_identity<CADDocument>{});
    CADDocument erwartet = geoeffnet.dokument;
    for (std::size_t i = 0; i < erwartet.meshReferenzen.size(); ++i)
        if (CADStoreAssets::fremdName(erwartet.meshReferenzen[i]))
            erwartet.meshReferenzen.bearbeiten(i).fremddatei.reset();
    if (!(wieder == erwartet)) {
        // A lenient number literal ("01", "1.") in a member kept as JSON is written in its RFC 8259
        // form, so the first read-back may differ there; it must still save to the same text and
        // then read back as itself.
        const std::string text = kodiereJSON(wieder, JSONPfad{}).serialized(false);
        if (text != kodiereJSON(erwartet, JSONPfad{}).serialized(false)) __builtin_trap();
        CADDocument nochmal =
            dekodiereJSON(json::JSONValue::parse(text), JSONPfad{}, std::type_identity<CADDocument>{});
        if (!(nochmal == wieder)) __builtin_trap();
    }
    std::string strom;
    json::JSONStreamWriter w([&](std::string_view stueck) { strom.append(stueck); }, true, 64);
    w.beginObject();
    CADDocumentJSON::schreibeGlieder(geoeffnet.dokument, w, [](std::string_view, json::JSONValue&) {});
    w.endObject();
    w.finish();
    if (strom != kodiert.serialized(true)) __builtin_trap();
    return 0;
}
