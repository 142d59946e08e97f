#include "KelvoInteropKit/pdf/CairoPdfTagSink.hpp"

#include <cairo.h>

namespace kelvo::interop {

CairoPdfTagSink::CairoPdfTagSink(cairo_t* context)
    : context_(context) {}

void CairoPdfTagSink::beginTag(PdfStructureType type, const PdfTagProperties& properties) {
    open_.emplace_back(structureTypeName(type));
    elements_.push_back({type, properties});
    cairo_tag_begin(context_, open_.back().c_str(), "");
}

void CairoPdfTagSink::endTag() {
    // An end without an open tag reaches cairo too, which reports it on the context.
    const std::string name = open_.empty() ? std::string() : open_.back();
    if (!open_.empty()) open_.pop_back();
    cairo_tag_end(context_, name.c_str());
}

std::string CairoPdfTagSink::completed(std::string_view finishedPdf) const {
    return withStructureProperties(finishedPdf, elements_);
}

} // namespace kelvo::interop
