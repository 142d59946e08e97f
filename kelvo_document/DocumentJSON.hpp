// The JSON form of "meta.json" and "document.json": a strict reader and a pretty writer whose bytes
// match the other suite programs'.
#pragma once

#include "kelvo_document/Document.hpp"

#include <string>
#include <string_view>

namespace kelvo_document {

// Throw DocumentError (Kind::Json). The document read has no thumbnail and its assets no bytes.
DocumentMetadata metadata_from_json(std::string_view text);
Document document_from_json(std::string_view text);

std::string metadata_to_json(const DocumentMetadata& metadata);
std::string document_to_json(const Document& document);

} // namespace kelvo_document
