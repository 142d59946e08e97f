// Document language and XMP metadata added to a finished PDF as one appended incremental update; the
// input's bytes stay the unchanged start of the result.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <string>
#include <string_view>

namespace kelvo::interop {

class PdfStampError : public KelvoError {
public:
    enum class Kind {
        trailerNotFound,
        rootReferenceNotFound,
        catalogNotFound,
        startxrefNotFound,
        encryptedDocument
    };
    explicit PdfStampError(Kind kind);
    Kind kind;
};

namespace PdfDocumentLanguageStamp {
// Adds /Lang and /ViewerPreferences << /DisplayDocTitle true >> to the catalog; the input unchanged when
// the catalog already mentions /Lang. Throws PdfStampError.
std::string stamped(std::string_view pdf, std::string_view language);
} // namespace PdfDocumentLanguageStamp

namespace PdfXMPMetadataStamp {
// Adds the packet as an uncompressed metadata stream referred to by the catalog's /Metadata; the input
// unchanged when the catalog already mentions /Metadata. Throws PdfStampError.
std::string stamped(std::string_view pdf, std::string_view xmp);
} // namespace PdfXMPMetadataStamp

} // namespace kelvo::interop
