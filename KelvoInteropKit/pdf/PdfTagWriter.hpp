// Marks what a PDF page draws as tagged structure (headings, paragraphs, figures with alternative texts)
// through a sink, counting the open tags so a caller can see whether begins and ends balance.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::interop {

enum class PdfStructureType {
    document,
    part,
    article,
    section,
    division,
    blockQuote,
    caption,
    tableOfContents,
    tableOfContentsItem,
    index,
    nonStructure,
    privateElement,
    paragraph,
    heading,
    heading1,
    heading2,
    heading3,
    heading4,
    heading5,
    heading6,
    list,
    listItem,
    label,
    listBody,
    table,
    tableRow,
    tableHeaderCell,
    tableDataCell,
    tableHeader,
    tableBody,
    tableFooter,
    span,
    quote,
    note,
    reference,
    bibliographyEntry,
    code,
    link,
    annotation,
    ruby,
    rubyBase,
    rubyText,
    rubyPunctuation,
    warichu,
    warichuText,
    warichuPunctuation,
    figure,
    formula,
    form
};

// The standard structure type name ("Document", "H1", "Figure", ...).
std::string_view structureTypeName(PdfStructureType type);

enum class PdfTagPropertyKey { alternativeText, actualText, language, title };
// The structure element key each property becomes: "Alt", "ActualText", "Lang", "T".
std::string_view propertyKeyText(PdfTagPropertyKey key);

using PdfTagProperties = std::map<std::string, std::string>;

// Receives the tags in drawing order; begins and ends nest.
class PdfTagSink {
public:
    virtual ~PdfTagSink() = default;
    virtual void beginTag(PdfStructureType type, const PdfTagProperties& properties) = 0;
    virtual void endTag() = 0;
};

// Keeps every call, for callers that check their tagging and for tests.
class RecordingPdfTagSink : public PdfTagSink {
public:
    struct Event {
        bool begin = true;
        PdfStructureType type = PdfStructureType::document;
        PdfTagProperties properties;
    };
    void beginTag(PdfStructureType type, const PdfTagProperties& properties) override;
    void endTag() override;
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;
};

class PdfTagWriter {
public:
    explicit PdfTagWriter(PdfTagSink& sink)
        : sink_(sink) {}

    void begin(PdfStructureType type);
    void begin(PdfStructureType type, const std::map<PdfTagPropertyKey, std::string>& properties);
    // Unchecked: an end without an open tag still reaches the sink and takes the count below 0.
    void end();

    // Begins, runs the body once and ends, also when the body throws; the body's exception passes on.
    template <typename Body> void tag(PdfStructureType type, Body&& body) {
        tag(type, {}, std::forward<Body>(body));
    }
    template <typename Body>
    void tag(PdfStructureType type, const std::map<PdfTagPropertyKey, std::string>& properties, Body&& body) {
        begin(type, properties);
        try {
            body();
        } catch (...) {
            end();
            throw;
        }
        end();
    }

    // Begins minus ends so far.
    int64_t openTagCount() const { return openTagCount_; }

private:
    PdfTagSink& sink_;
    int64_t openTagCount_ = 0;
};

// The properties of the structure elements in begin order, written into a finished tagged PDF as one
// incremental update: the n-th element of the structure tree in pre-order gets the n-th properties, while
// the roles agree. Elements without properties are left as they are; no properties give the input back.
// Throws PdfStampError (the trailer and catalog rules of the stamps) or PdfStructureError.
struct PdfElementProperties {
    PdfStructureType type = PdfStructureType::document;
    PdfTagProperties properties;
};
std::string withStructureProperties(std::string_view pdf, const std::vector<PdfElementProperties>& elements);

} // namespace kelvo::interop
