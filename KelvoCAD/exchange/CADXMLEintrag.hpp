// One XML entry of a foreign archive, inflated within the suite container's read limits and parsed in
// place, so that a small archive of a huge or densely marked-up text is refused before it costs memory.
#pragma once

#include "KelvoArchiveKit/ZIPArchiveReader.hpp"
#include "KelvoInteropKit/container/KelvoContainer.hpp"

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace kelvo::cad::CADXMLEintrag {

enum class Ausgang {
    gelesen,
    zuGross,  // beyond the limits, or memory ran out
    unlesbar, // does not inflate, is refused by `pruefe`, or is no well-formed XML
};

// What pugixml and the readers build for each element or attribute, on top of the text; counted from
// the text's '<' and '=' before parsing.
inline constexpr std::uint64_t kostenJeKnoten = 256;

struct Text {
    // The parsed document points into it: kept while the document is used.
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t groesse = 0;
    std::span<const std::uint8_t> inhalt() const { return {bytes.get(), groesse}; }
};

// Inflates `eintrag` (whose archive holds no more than `grenzen.maxEntryCount` entries), lets
// `pruefe` look at the text, checks that it is well-formed XML needing nothing from outside (read as
// UTF-8 when `encoding` says so, else as the text declares), and parses it into `dokument` with
// `encoding`. The text and its tree
// together stay within `grenzen.maxEntrySize`.
Ausgang lies(const archive::ZIPArchiveReader& zip, const archive::ZIPArchiveReader::Entry& eintrag,
             const interop::ContainerReadLimits& grenzen, pugi::xml_document& dokument, Text& text,
             pugi::xml_encoding encoding = pugi::encoding_auto,
             const std::function<bool(std::span<const std::uint8_t>)>& pruefe = {});

} // namespace kelvo::cad::CADXMLEintrag
