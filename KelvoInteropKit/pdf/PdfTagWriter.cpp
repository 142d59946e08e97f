#include "KelvoInteropKit/pdf/PdfTagWriter.hpp"

#include "KelvoInteropKit/pdf/PdfStructureTreeReader.hpp"
#include "KelvoInteropKit/pdf/PdfSyntax.hpp"

#include <array>
#include <set>

namespace kelvo::interop {

namespace pdf_tag_writer {

constexpr std::array<std::string_view, 49> typeNames{
    "Document", "Part",      "Art",     "Sect",  "Div",  "BlockQuote", "Caption", "TOC",       "TOCI",
    "Index",    "NonStruct", "Private", "P",     "H",    "H1",         "H2",      "H3",        "H4",
    "H5",       "H6",        "L",       "LI",    "Lbl",  "LBody",      "Table",   "TR",        "TH",
    "TD",       "THead",     "TBody",   "TFoot", "Span", "Quote",      "Note",    "Reference", "BibEntry",
    "Code",     "Link",      "Annot",   "Ruby",  "RB",   "RT",         "RP",      "Warichu",   "WT",
    "WP",       "Figure",    "Formula", "Form"};

struct Element {
    int64_t number = 0;
    int64_t generation = 0;
    std::string role;
};

// The elements below the structure tree root in pre-order, as the reader walks them.
class Collect {
public:
    explicit Collect(const std::map<int64_t, std::string_view>& objects)
        : objects_(objects) {}

    void walk(const PdfValue* k, int depth) {
        if (!k) return;
        if (k->is(PdfValue::Kind::array)) {
            for (const auto& item : k->items)
                walk(&item, depth);
            return;
        }
        if (!k->is(PdfValue::Kind::reference) || onPath_.count(k->objectNumber)) return;
        if (depth >= PdfStructureTreeReader::maxDepth)
            throw PdfStructureError(PdfStructureError::Kind::unresolvableReference, k->objectNumber);
        const auto it = objects_.find(k->objectNumber);
        if (it == objects_.end())
            throw PdfStructureError(PdfStructureError::Kind::unresolvableReference, k->objectNumber);
        auto entries = parsePdfDictionary(it->second);
        if (!entries)
            throw PdfStructureError(PdfStructureError::Kind::unresolvableReference, k->objectNumber);
        const PdfValue element = PdfValue::makeDictionary(std::move(*entries));
        const PdfValue* role = element.get("S");
        if (!role || !role->is(PdfValue::Kind::name)) return;
        elements.push_back({k->objectNumber, k->generation, role->text});
        onPath_.insert(k->objectNumber);
        if (const PdfValue* kids = element.get("K")) {
            if (kids->is(PdfValue::Kind::array)) {
                for (const auto& v : kids->items)
                    if (v.is(PdfValue::Kind::reference)) walk(&v, depth + 1);
            } else if (kids->is(PdfValue::Kind::reference)) {
                walk(kids, depth + 1);
            }
        }
        onPath_.erase(k->objectNumber);
    }

    std::vector<Element> elements;

private:
    const std::map<int64_t, std::string_view>& objects_;
    std::set<int64_t> onPath_;
};

} // namespace pdf_tag_writer

std::string_view structureTypeName(PdfStructureType type) {
    const auto i = static_cast<size_t>(type);
    return i < pdf_tag_writer::typeNames.size() ? pdf_tag_writer::typeNames[i] : "NonStruct";
}

std::string_view propertyKeyText(PdfTagPropertyKey key) {
    switch (key) {
    case PdfTagPropertyKey::alternativeText:
        return "Alt";
    case PdfTagPropertyKey::actualText:
        return "ActualText";
    case PdfTagPropertyKey::language:
        return "Lang";
    case PdfTagPropertyKey::title:
        return "T";
    }
    return "Alt";
}

void RecordingPdfTagSink::beginTag(PdfStructureType type, const PdfTagProperties& properties) {
    events_.push_back({true, type, properties});
}

void RecordingPdfTagSink::endTag() {
    events_.push_back({false, PdfStructureType::document, {}});
}

void PdfTagWriter::begin(PdfStructureType type) {
    sink_.beginTag(type, PdfTagProperties{});
    ++openTagCount_;
}

void PdfTagWriter::begin(PdfStructureType type, const std::map<PdfTagPropertyKey, std::string>& properties) {
    PdfTagProperties texts;
    for (const auto& [key, value] : properties)
        texts.emplace(std::string(propertyKeyText(key)), value);
    sink_.beginTag(type, texts);
    ++openTagCount_;
}

void PdfTagWriter::end() {
    sink_.endTag();
    --openTagCount_;
}

std::string withStructureProperties(std::string_view pdf, const std::vector<PdfElementProperties>& elements) {
    bool any = false;
    for (const auto& e : elements)
        any = any || !e.properties.empty();
    if (!any) return std::string(pdf);

    auto located = pdf_syntax::locate(pdf);
    const auto objects = PdfStructureTreeReader::indexObjects(pdf);
    const auto catalog = parsePdfDictionary(located.catalog);
    if (!catalog) throw PdfStructureError(PdfStructureError::Kind::rootNotFound);
    const PdfValue catalogValue = PdfValue::makeDictionary(*catalog);
    const PdfValue* treeRoot = catalogValue.get("StructTreeRoot");
    if (!treeRoot || !treeRoot->is(PdfValue::Kind::reference)) return std::string(pdf);
    const auto rootBody = objects.find(treeRoot->objectNumber);
    if (rootBody == objects.end())
        throw PdfStructureError(PdfStructureError::Kind::unresolvableReference, treeRoot->objectNumber);
    const auto rootEntries = parsePdfDictionary(rootBody->second);
    if (!rootEntries)
        throw PdfStructureError(PdfStructureError::Kind::unresolvableReference, treeRoot->objectNumber);
    const PdfValue tree = PdfValue::makeDictionary(*rootEntries);
    pdf_tag_writer::Collect collect(objects);
    collect.walk(tree.get("K"), 0);

    std::vector<pdf_syntax::NewObject> updated;
    int64_t highest = located.trailer.root.number;
    for (size_t i = 0; i < elements.size() && i < collect.elements.size(); ++i) {
        const auto& element = collect.elements[i];
        if (element.role != structureTypeName(elements[i].type)) break;
        if (elements[i].properties.empty()) continue;
        const auto body = pdf_syntax::lastObjectBody(pdf, element.number, element.generation);
        if (!body) throw PdfStructureError(PdfStructureError::Kind::unresolvableReference, element.number);
        const std::string_view bodyText = body->of(pdf);
        const auto dict = pdf_syntax::balancedDictionary(bodyText);
        if (!dict) throw PdfStructureError(PdfStructureError::Kind::unresolvableReference, element.number);
        std::string entries;
        for (const auto& [key, value] : elements[i].properties)
            entries += " /" + key + " " + pdf_syntax::textString(value);
        updated.push_back(
            {element.number, element.generation, pdf_syntax::withEntries(dict->of(bodyText), entries)});
        highest = std::max(highest, element.number);
    }
    if (updated.empty()) return std::string(pdf);
    located.trailer.size = std::max(located.oldSize.value_or(0), highest + 1);
    return pdf_syntax::appendUpdate(pdf, std::move(updated), located.trailer);
}

} // namespace kelvo::interop
