/*
 * Turns a failure kind and its payload into the German message given to the KelvoError base, and
 * keeps the raw payload and text position beside it.
 */
#include "kelvo_document/DocumentError.hpp"

namespace kelvo_document {

namespace {

std::string displayText(DocumentError::Kind kind, const std::string& payload) {
    switch (kind) {
    case DocumentError::Kind::NotImplemented:
        return "Funktion noch nicht implementiert";
    case DocumentError::Kind::MissingEntry:
        return "Datei fehlt im Container: " + payload;
    case DocumentError::Kind::Json:
        return "JSON-Fehler: " + payload;
    case DocumentError::Kind::Zip:
        return "ZIP-Fehler: " + payload;
    case DocumentError::Kind::Io:
        return "IO-Fehler: " + payload;
    }
    return payload;
}

} // namespace

// The base is built before the members, so it still reads payload intact; only afterwards is the
// string moved into payload_.
DocumentError::DocumentError(Kind kind, std::string payload, std::size_t line, std::size_t column)
    : KelvoError("kelvo_document", kind, displayText(kind, payload), payload)
    , kind_(kind)
    , payload_(std::move(payload))
    , line_(line)
    , column_(column) {}

} // namespace kelvo_document
