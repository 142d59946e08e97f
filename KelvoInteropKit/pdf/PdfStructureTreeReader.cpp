/*
 * Reads the accessibility data of a PDF by scanning its text for object headers instead of
 * following the cross-reference table. indexObjects maps object numbers to body texts; read then
 * finds the catalog through the last trailer, takes language and flags from it and lets a Walk
 * build the structure tree. The walk parses each element from the index when it reaches it, and
 * its set of expanded numbers is shared by the whole tree. A reference the index cannot resolve to
 * a dictionary ends the read with an error.
 */
#include "KelvoInteropKit/pdf/PdfStructureTreeReader.hpp"

#include "KelvoInteropKit/pdf/PdfSyntax.hpp"

#include <charconv>
#include <unordered_set>

namespace kelvo::interop {

namespace pdf_structure {

using Objects = std::map<int64_t, std::string_view>;
using Error = PdfStructureError;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isWordByte(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// A missing object and a body that does not parse as a dictionary fail alike, with the number of
// the object asked for.
PdfValue dictionaryOf(const Objects& objects, int64_t number) {
    const auto it = objects.find(number);
    if (it == objects.end()) throw Error(Error::Kind::unresolvableReference, number);
    auto entries = parsePdfDictionary(it->second);
    if (!entries) throw Error(Error::Kind::unresolvableReference, number);
    return PdfValue::makeDictionary(std::move(*entries));
}

class Walk {
public:
    Walk(const Objects& objects, int64_t budget)
        : objects_(objects)
        , budget_(budget) {}

    // Appends the elements that k refers to, in order, to out. An array is walked at the same
    // depth, since it only lists siblings; a value that is neither array nor reference adds
    // nothing.
    void nodes(const PdfValue* k, std::vector<PdfStructureNode>& out, int depth) {
        if (!k) return;
        if (k->is(PdfValue::Kind::array)) {
            for (const auto& item : k->items)
                nodes(&item, out, depth);
            return;
        }
        if (!k->is(PdfValue::Kind::reference)) return;
        const int64_t n = k->objectNumber;
        // Expanding an element at every reference to it would grow with the number of paths, which
        // shared children make exponential in the depth; a cycle would never end.
        if (!expanded_.insert(n).second) return;
        // Only distinct objects spend the budget, as repeats have returned above. With a budget of
        // 2, the third distinct object throws and is the one named.
        if (int64_t(expanded_.size()) > budget_) throw Error(Error::Kind::tooManyElements, n);
        // Elements directly under the tree root have depth 0, so the deepest one accepted is at
        // maxDepth - 1. The limit also bounds the recursion and with it the stack.
        if (depth >= PdfStructureTreeReader::maxDepth) throw Error(Error::Kind::unresolvableReference, n);
        const PdfValue element = dictionaryOf(objects_, n);
        const PdfValue* role = element.get("S");
        // An object without a role name is left out together with everything below it, because its
        // kids are not looked at. It has still spent budget and counts as expanded.
        if (!role || !role->is(PdfValue::Kind::name)) return;
        PdfStructureNode node;
        node.role = role->text;
        if (const PdfValue* alt = element.get("Alt"); alt && alt->is(PdfValue::Kind::string))
            node.alternativeText = alt->text;
        // Sorts one kid: a reference is followed as a child element, while a bare number (a
        // marked-content identifier) or an MCR dictionary only raises the count. Kids of [5 0 R 0
        // 1] give one child, if object 5 has a role, and a count of 2. Other kinds are passed
        // over.
        auto kid = [&](const PdfValue& v) {
            if (v.is(PdfValue::Kind::reference)) {
                nodes(&v, node.children, depth + 1);
            } else if (v.is(PdfValue::Kind::number)) {
                ++node.markedContentCount;
            } else if (v.is(PdfValue::Kind::dictionary)) {
                const PdfValue* type = v.get("Type");
                if (type && type->is(PdfValue::Kind::name) && type->text == "MCR") ++node.markedContentCount;
            }
        };
        if (const PdfValue* kids = element.get("K")) {
            if (kids->is(PdfValue::Kind::array))
                for (const auto& v : kids->items)
                    kid(v);
            else
                kid(*kids);
        }
        // Added only once its children are complete; siblings still end up in reading order
        // because each call finishes before the next kid is taken.
        out.push_back(std::move(node));
    }

private:
    const Objects& objects_;
    const int64_t budget_;
    std::unordered_set<int64_t> expanded_;
};

void appendRoles(const PdfStructureNode& node, std::vector<std::string>& out) {
    out.push_back(node.role);
    for (const auto& c : node.children)
        appendRoles(c, out);
}

} // namespace pdf_structure

PdfStructureError::PdfStructureError(Kind kind, int64_t objectNumber)
    : KelvoError("pdfStructure", kind,
                 kind == Kind::rootNotFound ? std::string("PDF: no readable catalog")
                 : kind == Kind::tooManyElements
                     ? "PDF: structure tree too large (element budget spent at object " +
                           std::to_string(objectNumber) + ")"
                     : "PDF: unresolvable reference " + std::to_string(objectNumber))
    , kind(kind)
    , objectNumber(objectNumber) {}

std::vector<std::string> PdfStructureNode::rolesInReadingOrder() const {
    std::vector<std::string> out;
    pdf_structure::appendRoles(*this, out);
    return out;
}

std::vector<std::string> PdfStructureInfo::rolesInReadingOrder() const {
    std::vector<std::string> out;
    for (const auto& r : roots)
        pdf_structure::appendRoles(r, out);
    return out;
}

namespace PdfStructureTreeReader {

std::map<int64_t, std::string_view> indexObjects(std::string_view s) {
    using pdf_structure::isDigit;
    std::map<int64_t, std::string_view> objects;
    // Headers are met in ascending order, so the first "endobj" after one stays the answer for the
    // next ones until a header lies beyond it: each byte is searched once.
    std::optional<size_t> nextEnd;
    bool searched = false;
    size_t p = 0;
    while (p < s.size()) {
        // (?:^|[\s>])(\d+)\s+(\d+)\s+obj\b, tried at p.
        size_t i;
        // A header may start at the very beginning or after white space or ">". Requiring this
        // keeps "12 0 obj" from also being read as object 2.
        if (p == 0 && isDigit(s[0]))
            i = 0;
        else if (pdf_syntax::isSpace(s[p]) || s[p] == '>')
            i = p + 1;
        else {
            ++p;
            continue;
        }
        const size_t numberStart = i;
        while (i < s.size() && isDigit(s[i]))
            ++i;
        const size_t numberEnd = i;
        bool ok = numberEnd > numberStart;
        size_t j = i;
        if (ok) {
            const size_t ws = j;
            while (j < s.size() && pdf_syntax::isSpace(s[j]))
                ++j;
            ok = j > ws;
        }
        if (ok) {
            const size_t g = j;
            while (j < s.size() && isDigit(s[j]))
                ++j;
            ok = j > g;
        }
        if (ok) {
            const size_t ws = j;
            while (j < s.size() && pdf_syntax::isSpace(s[j]))
                ++j;
            ok = j > ws;
        }
        ok = ok && s.substr(j).starts_with("obj") &&
             (j + 3 == s.size() || !pdf_structure::isWordByte(s[j + 3]));
        // Moves on by a single byte, since a real header may start inside the failed attempt: in
        // "1 2 0 obj" the try at "1" fails and the one after the first blank finds object 2.
        if (!ok) {
            ++p;
            continue;
        }
        const size_t matchEnd = j + 3;
        // Scanning goes on right behind the header and not behind the body, so header-like text
        // within a body is met as well.
        p = matchEnd;
        int64_t number = 0;
        auto [ptr, ec] = std::from_chars(s.data() + numberStart, s.data() + numberEnd, number);
        // A number too large for int64_t is skipped, and its object is not indexed.
        if (ec != std::errc{}) continue;
        if (!searched || (nextEnd && *nextEnd < matchEnd)) {
            nextEnd = pdf_syntax::indexOf(s, "endobj", matchEnd);
            searched = true;
        }
        // No "endobj" follows this header, so none can follow a later one; the remaining headers
        // are skipped without another search.
        if (!nextEnd) continue;
        // Assignment lets a later definition replace an earlier one, as an incremental update
        // appended to the file requires.
        objects[number] = s.substr(matchEnd, *nextEnd - matchEnd);
    }
    return objects;
}

PdfStructureInfo read(std::string_view pdf, int64_t budget) {
    using Error = PdfStructureError;
    const auto objects = indexObjects(pdf);
    // The last trailer belongs to the newest update. A file without this keyword fails as
    // rootNotFound.
    const auto at = pdf_syntax::lastIndexOf(pdf, "trailer");
    if (!at) throw Error(Error::Kind::rootNotFound);
    // The generation is only matched: the catalog is looked up by its number.
    const auto root = pdf_syntax::rootObjectNumber(pdf.substr(*at));
    if (!root) throw Error(Error::Kind::rootNotFound);
    const auto it = objects.find(*root);
    if (it == objects.end()) throw Error(Error::Kind::rootNotFound);
    const auto entries = parsePdfDictionary(it->second);
    if (!entries) throw Error(Error::Kind::rootNotFound);
    const PdfValue catalog = PdfValue::makeDictionary(*entries);

    std::optional<std::string> language;
    if (const PdfValue* lang = catalog.get("Lang"); lang && lang->is(PdfValue::Kind::string))
        language = lang->text;
    // A flag is true only if the dictionary stands directly in the catalog and holds a boolean
    // true under the key. A missing entry or another kind, including a reference, reads as false.
    auto flagIn = [&](std::string_view dict, std::string_view key) {
        const PdfValue* d = catalog.get(dict);
        if (!d || !d->is(PdfValue::Kind::dictionary)) return false;
        const PdfValue* f = d->get(key);
        return f && f->is(PdfValue::Kind::boolean) && f->flag;
    };
    const bool isMarked = flagIn("MarkInfo", "Marked");
    const bool displaysDocumentTitle = flagIn("ViewerPreferences", "DisplayDocTitle");
    std::vector<PdfStructureNode> roots;
    const PdfValue* treeRoot = catalog.get("StructTreeRoot");
    // Without a reference here the document simply has no roots. Once there is one, its object
    // must resolve, or dictionaryOf throws.
    if (treeRoot && treeRoot->is(PdfValue::Kind::reference)) {
        const PdfValue tree = pdf_structure::dictionaryOf(objects, treeRoot->objectNumber);
        // One Walk serves all roots, so an element reached under one root is not expanded again
        // under another.
        pdf_structure::Walk walk(objects, budget);
        walk.nodes(tree.get("K"), roots, 0);
    }
    return PdfStructureInfo(std::move(language), isMarked, displaysDocumentTitle, std::move(roots));
}

} // namespace PdfStructureTreeReader

} // namespace kelvo::interop
