// References to entities that a document type declaration defines. The XML readers expand only the five
// predefined entities and character references and never read a document type's declarations, so such a
// reference would come out as its own "&name;" text: a reader refuses the document instead.
#pragma once

#include <cstdint>
#include <span>

namespace kelvo::platform::XMLEntitaeten {

// Whether the XML text (any encoding the readers take: UTF-8, Latin-1, UTF-16, UTF-32) has a document
// type declaration and refers, in character data or an attribute value, to an entity other than the
// predefined ones. Comments, CDATA sections and processing instructions do not count. Nothing outside
// the text is read.
bool verweistAufDeklarierte(std::span<const std::uint8_t> xml);

} // namespace kelvo::platform::XMLEntitaeten
