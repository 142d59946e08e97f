/*
 * Stamps a finished PDF by appending a new version of its catalog with extra entries. Both
 * functions first locate catalog and trailer, return a plain copy when the catalog already has the
 * key, and otherwise set the new trailer size and pass the changed objects to appendUpdate. The
 * metadata stamp also adds one new object, the stream its catalog entry refers to.
 */
#include "KelvoInteropKit/pdf/PdfStamps.hpp"

#include "KelvoInteropKit/pdf/PdfSyntax.hpp"

#include <algorithm>
#include <optional>

namespace kelvo::interop {

namespace pdf_stamps {} // namespace pdf_stamps

PdfStampError::PdfStampError(Kind kind)
    : KelvoError("pdfStamp", kind,
                 [kind] {
                     switch (kind) {
                     case Kind::trailerNotFound:
                         return "PDF: no trailer";
                     case Kind::rootReferenceNotFound:
                         return "PDF: no /Root reference in the trailer";
                     case Kind::catalogNotFound:
                         return "PDF: catalog not found";
                     case Kind::startxrefNotFound:
                         return "PDF: no startxref";
                     case Kind::encryptedDocument:
                         return "PDF: encrypted document";
                     }
                     return "PDF";
                 }())
    , kind(kind) {}

namespace PdfDocumentLanguageStamp {

std::string stamped(std::string_view pdf, std::string_view language) {
    auto l = pdf_syntax::locate(pdf);
    if (l.catalog.find("/Lang") != std::string_view::npos) return std::string(pdf);
    const std::string entries = " /Lang (" + pdf_syntax::escapedLiteral(language) + ") " +
                                "/ViewerPreferences << /DisplayDocTitle true >>";
    const auto& root = l.trailer.root;
    // No object number is added, so the old size stands. Without one, the catalog's number plus
    // one is the smallest size that covers it: 8 for catalog 7.
    l.trailer.size = l.oldSize.value_or(root.number + 1);
    return pdf_syntax::appendUpdate(
        pdf, {{root.number, root.generation, pdf_syntax::withEntries(l.catalog, entries)}}, l.trailer);
}

} // namespace PdfDocumentLanguageStamp

namespace PdfXMPMetadataStamp {

std::string stamped(std::string_view pdf, std::string_view xmp) {
    auto l = pdf_syntax::locate(pdf);
    if (l.catalog.find("/Metadata") != std::string_view::npos) return std::string(pdf);
    const auto& root = l.trailer.root;
    // A trailer's size is one above the highest object number, hence the next free number: with
    // size 12 the stream becomes object 12 and the new size is 13.
    const int64_t m = l.oldSize.value_or(root.number + 1);
    std::string stream =
        "<< /Type /Metadata /Subtype /XML /Length " + std::to_string(xmp.size()) + " >>\nstream\n";
    stream += xmp;
    // This line break is not part of /Length, which counts the packet's bytes alone.
    stream += "\nendstream";
    // The larger number decides so that the catalog stays covered: size 5 with catalog 7 puts the
    // stream at 5 and gives the new size 8.
    l.trailer.size = std::max(m, root.number) + 1;
    const std::string catalog =
        pdf_syntax::withEntries(l.catalog, " /Metadata " + std::to_string(m) + " 0 R");
    // Entries take their generation by object number, so a stream numbered like the catalog (a size
    // below the catalog's number) is listed with the catalog's generation.
    const std::optional<int64_t> entryGeneration =
        m == root.number ? std::optional<int64_t>(root.generation) : std::nullopt;
    return pdf_syntax::appendUpdate(
        pdf, {{m, 0, std::move(stream), entryGeneration}, {root.number, root.generation, catalog}},
        l.trailer);
}

} // namespace PdfXMPMetadataStamp

} // namespace kelvo::interop
