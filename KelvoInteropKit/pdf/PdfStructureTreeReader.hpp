// What a PDF says about its accessibility: language, tagged flag, title display and the structure tree,
// read from the plain objects of the file without a full parser.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/pdf/PdfValue.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::interop {

struct PdfStructureNode {
    std::string role;
    std::optional<std::string> alternativeText;
    std::vector<PdfStructureNode> children;
    int64_t markedContentCount = 0;

    // Pre-order: this role, then the children's.
    std::vector<std::string> rolesInReadingOrder() const;
    bool operator==(const PdfStructureNode&) const = default;
};

// Made from its four fields in declaration order; none has a default.
struct PdfStructureInfo {
    PdfStructureInfo(std::optional<std::string> language, bool isMarked, bool displaysDocumentTitle,
                     std::vector<PdfStructureNode> roots)
        : language(std::move(language))
        , isMarked(isMarked)
        , displaysDocumentTitle(displaysDocumentTitle)
        , roots(std::move(roots)) {}

    std::optional<std::string> language;
    bool isMarked;
    bool displaysDocumentTitle;
    std::vector<PdfStructureNode> roots;

    std::vector<std::string> rolesInReadingOrder() const;
    bool operator==(const PdfStructureInfo&) const = default;
};

class PdfStructureError : public KelvoError {
public:
    enum class Kind { unresolvableReference, rootNotFound, tooManyElements };
    PdfStructureError(Kind kind, int64_t objectNumber = 0);
    Kind kind;
    // The object an unresolvable reference names; for too many elements, the first one past the budget.
    int64_t objectNumber = 0;
};

namespace PdfStructureTreeReader {

// Elements nested deeper than this are refused as an unresolvable reference.
inline constexpr int maxDepth = 512;
// Distinct objects one read expands at most; past it the read fails with tooManyElements.
inline constexpr int64_t elementBudget = 1'000'000;

// Object number to body text, the last definition winning; objects inside object streams are not seen.
// The bodies are views into `pdf`, which must outlive the index.
std::map<int64_t, std::string_view> indexObjects(std::string_view pdf);
// Throws PdfStructureError. Each object is expanded once per read: an element named again (a shared
// child, a cycle) is left out there, so the tree holds every element at its first place in reading order.
PdfStructureInfo read(std::string_view pdf, int64_t budget = elementBudget);

} // namespace PdfStructureTreeReader

} // namespace kelvo::interop
