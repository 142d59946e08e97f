#include "KelvoCAD/exchange/CADXMLEintrag.hpp"

#include "KelvoPlatform/XMLEntitaeten.hpp"

#include <expat.h>

#include <algorithm>
#include <memory>
#include <new>
#include <type_traits>

namespace kelvo::cad::CADXMLEintrag {

namespace {

// pugixml builds a tree from text that is no XML (two roots, a repeated attribute, an undefined
// entity, a bare '&', control characters), so expat reads the text once before it. Nothing from
// outside is read: an external DTD subset or parameter entity is refused, as is a reference to an
// external entity, so no entity can stand for text the file does not hold.
struct Pruefung {
    XML_Parser parser = nullptr;
    bool fremd = false; // the text needs something from outside it
};

void XMLCALL doctypeBeginnt(void* daten, const XML_Char*, const XML_Char* systemId, const XML_Char*, int) {
    auto* p = static_cast<Pruefung*>(daten);
    if (!systemId) return;
    p->fremd = true;
    XML_StopParser(p->parser, XML_FALSE);
}

void XMLCALL entitaet(void* daten, const XML_Char*, int parameter, const XML_Char*, int, const XML_Char*,
                      const XML_Char* systemId, const XML_Char*, const XML_Char*) {
    auto* p = static_cast<Pruefung*>(daten);
    if (!parameter || !systemId) return;
    p->fremd = true;
    XML_StopParser(p->parser, XML_FALSE);
}

void XMLCALL uebergangen(void* daten, const XML_Char*, int) {
    auto* p = static_cast<Pruefung*>(daten);
    p->fremd = true;
    XML_StopParser(p->parser, XML_FALSE);
}

int XMLCALL externeEntitaet(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
    return XML_STATUS_ERROR;
}

// `kodierung` overrides what the text declares, as the tree parser is told.
Ausgang wohlgeformt(std::span<const std::uint8_t> text, const char* kodierung) {
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(
        XML_ParserCreate(kodierung), &XML_ParserFree);
    if (!parser) return Ausgang::zuGross;
    Pruefung p{parser.get()};
    XML_SetUserData(p.parser, &p);
    XML_SetParamEntityParsing(p.parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetStartDoctypeDeclHandler(p.parser, doctypeBeginnt);
    XML_SetEntityDeclHandler(p.parser, entitaet);
    XML_SetSkippedEntityHandler(p.parser, uebergangen);
    XML_SetExternalEntityRefHandler(p.parser, externeEntitaet);
    constexpr std::size_t stueck = std::size_t(1) << 20;
    std::size_t ab = 0;
    do {
        const std::size_t n = std::min(stueck, text.size() - ab);
        const bool letztes = ab + n == text.size();
        if (XML_Parse(p.parser, reinterpret_cast<const char*>(text.data() + ab), static_cast<int>(n),
                      letztes) != XML_STATUS_OK) {
            if (XML_GetErrorCode(p.parser) == XML_ERROR_NO_MEMORY) return Ausgang::zuGross;
            return Ausgang::unlesbar;
        }
        ab += n;
    } while (ab < text.size());
    return p.fremd ? Ausgang::unlesbar : Ausgang::gelesen;
}

} // namespace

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
    if (const auto a = wohlgeformt(inhalt, encoding == pugi::encoding_utf8 ? "UTF-8" : nullptr);
        a != Ausgang::gelesen)
        return a;
    // expat expands an entity the document type declares, the tree would keep "&name;" in its place.
    if (platform::XMLEntitaeten::verweistAufDeklarierte(inhalt)) return Ausgang::unlesbar;
    const auto ergebnis =
        dokument.load_buffer_inplace(text.bytes.get(), text.groesse, pugi::parse_default, encoding);
    if (ergebnis.status == pugi::status_out_of_memory) return Ausgang::zuGross;
    return ergebnis ? Ausgang::gelesen : Ausgang::unlesbar;
}

} // namespace kelvo::cad::CADXMLEintrag
