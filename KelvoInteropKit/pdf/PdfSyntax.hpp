// Byte searches over a PDF file shared by the stamps, the tag sink's update and the structure reader:
// the last trailer and its entries, object bodies, balanced dictionaries and incremental updates.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::interop::pdf_syntax {

// Start of the last occurrence of `pattern` that ends at or before `limit` (npos: the end).
std::optional<size_t> lastIndexOf(std::string_view bytes, std::string_view pattern,
                                  size_t limit = std::string_view::npos);
std::optional<size_t> indexOf(std::string_view bytes, std::string_view pattern, size_t from = 0);

// PDF white space as a regular expression's \s sees it in ASCII text.
bool isSpace(char c);

// First "/Root <n> <g> R": the object number and generation; none when absent or too large.
struct Reference {
    int64_t number = 0;
    int64_t generation = 0;
};
std::optional<Reference> rootReference(std::string_view trailer, bool& found);
// The object number of the same first match; its generation need not fit a number.
std::optional<int64_t> rootObjectNumber(std::string_view trailer);
// First "/Size <n>".
std::optional<int64_t> size(std::string_view trailer);
// The whole entry text of "/Info <n> <g> R", "/ID [...]" and "/XRefStm <n>".
std::optional<std::string_view> infoEntry(std::string_view trailer);
std::optional<std::string_view> idEntry(std::string_view trailer);
std::optional<std::string_view> xrefStreamEntry(std::string_view trailer);
// "/Encrypt" as a whole name.
bool mentionsEncrypt(std::string_view trailer);
// "startxref <n>" at the start of `text`.
std::optional<int64_t> startxref(std::string_view text);

// The bytes between the last "n g obj" header (not the tail of a longer number) that has an "endobj"
// after it, and that "endobj".
struct Range {
    size_t begin = 0;
    size_t end = 0;
    std::string_view of(std::string_view bytes) const { return bytes.substr(begin, end - begin); }
};
std::optional<Range> lastObjectBody(std::string_view bytes, int64_t number, int64_t generation);
// From the first "<<" to its matching ">>"; literal strings, hex strings and comments are stepped over, so
// brackets inside them do not count: a ">>" there would end the catalog early, and its new version would
// lose every entry after it.
std::optional<Range> balancedDictionary(std::string_view body);

// A PDF text string: a literal string for ASCII text, else UTF-16BE with byte-order mark in hex.
std::string textString(std::string_view utf8);
// Backslashes doubled, then the parentheses escaped.
std::string escapedLiteral(std::string_view text);

// Appends one incremental update: each object as LF, "n g obj", LF, its body, LF, "endobj", LF; a
// cross-reference section of one-entry subsections in ascending number; a trailer with the given /Size
// and /Root, the previous /Info, /ID and /XRefStm as found, and /Prev.
struct NewObject {
    int64_t number = 0;
    int64_t generation = 0;
    std::string body;
    // The generation its cross-reference entry names, where that differs from its header's.
    std::optional<int64_t> entryGeneration;
};
struct Trailer {
    int64_t size = 0;
    Reference root;
    std::optional<std::string_view> info;
    std::optional<std::string_view> id;
    std::optional<std::string_view> xrefStream;
    int64_t previous = 0;
};
std::string appendUpdate(std::string_view input, std::vector<NewObject> objects, const Trailer& trailer);

// The newest trailer's entries and catalog dictionary text ("<<" to ">>") of a file about to get an
// update. Throws PdfStampError: trailerNotFound, encryptedDocument, rootReferenceNotFound,
// startxrefNotFound, catalogNotFound, in this order.
struct Located {
    Trailer trailer; // without its size
    std::optional<int64_t> oldSize;
    std::string_view catalog;
};
Located locate(std::string_view pdf);
// The entries inserted right after the dictionary's opening "<<".
std::string withEntries(std::string_view dictionary, std::string_view entries);

} // namespace kelvo::interop::pdf_syntax
