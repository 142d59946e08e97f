// Tags drawn into a cairo PDF surface: cairo's structure tags give the tree, the marked content and
// /MarkInfo; the properties cairo cannot carry are kept and written once the surface is finished.
#pragma once

#include "KelvoInteropKit/pdf/PdfTagWriter.hpp"

#include <string>
#include <string_view>
#include <vector>

struct _cairo;

namespace kelvo::interop {

class CairoPdfTagSink : public PdfTagSink {
public:
    // The context of a PDF surface; the sink neither owns nor finishes it.
    explicit CairoPdfTagSink(_cairo* context);

    void beginTag(PdfStructureType type, const PdfTagProperties& properties) override;
    void endTag() override;

    // The finished file with the kept properties added (see withStructureProperties).
    std::string completed(std::string_view finishedPdf) const;
    const std::vector<PdfElementProperties>& elements() const { return elements_; }

private:
    _cairo* context_;
    std::vector<PdfElementProperties> elements_;
    std::vector<std::string> open_;
};

} // namespace kelvo::interop
