#include "KelvoCAD/exchange/CADXMLEintrag.hpp"

#include <algorithm>
#include <new>

namespace kelvo::cad::CADXMLEintrag {

Ausgang lies(const archive::ZIPArchiveReader& zip, const archive::ZIPArchiveReader::Entry& eintrag,
             const interop::ContainerReadLimits& grenzen, pugi::xml_document& dokument, Text& text,
             pugi::xml_encoding encoding, const std::function<bool(std::span<const std::uint8_t>)>& pruefe) {
    if (zip.entries().size() > grenzen.maxEntryCount) return Ausgang::zuGross;
    // The declared size is binding: the inflate refuses data that does not match it.
    const auto groesse = static_cast<std::uint64_t>(std::max<std::int64_t>(eintrag.uncompressedSize, 0));
    const std::uint64_t grenze = std::min(grenzen.maxEntrySize, grenzen.maxTotalSize);
    if (groesse > grenze) return Ausgang::zuGross;
    text.bytes.reset(new (std::nothrow) std::uint8_t[std::max<std::uint64_t>(groesse, 1)]);
    if (!text.bytes) return Ausgang::zuGross;
    text.groesse = static_cast<std::size_t>(groesse);
    try {
        zip.extractInto(eintrag, {text.bytes.get(), text.groesse}, [](std::size_t) {});
    } catch (const std::bad_alloc&) {
        return Ausgang::zuGross;
    } catch (const std::exception&) {
        return Ausgang::unlesbar;
    }
    const auto inhalt = text.inhalt();
    const auto knoten = static_cast<std::uint64_t>(
        std::count_if(inhalt.begin(), inhalt.end(), [](std::uint8_t c) { return c == '<' || c == '='; }));
    if (knoten > (grenze - groesse) / kostenJeKnoten) return Ausgang::zuGross;
    if (pruefe && !pruefe(inhalt)) return Ausgang::unlesbar;
    const auto ergebnis =
        dokument.load_buffer_inplace(text.bytes.get(), text.groesse, pugi::parse_default, encoding);
    if (ergebnis.status == pugi::status_out_of_memory) return Ausgang::zuGross;
    return ergebnis ? Ausgang::gelesen : Ausgang::unlesbar;
}

} // namespace kelvo::cad::CADXMLEintrag
