// Reads arbitrary bytes as one PDF value and as a whole file's structure tree: the reader may refuse with
// its own error, nothing else may be thrown or crash, and what a value reads as must compare equal to
// itself.
#include "KelvoInteropKit/pdf/PdfStructureTreeReader.hpp"
#include "KelvoInteropKit/pdf/PdfValue.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kelvo::interop;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto value = parsePdfValue(text); value && !(*value == *value)) __builtin_trap();
    if (const auto entries = parsePdfDictionary(text)) {
        const auto dictionary = PdfValue::makeDictionary(*entries);
        for (const auto& [key, value] : dictionary.entries)
            if (!dictionary.get(key)) __builtin_trap();
    }
    PdfStructureTreeReader::indexObjects(text);
    try {
        const PdfStructureInfo info = PdfStructureTreeReader::read(text);
        info.rolesInReadingOrder();
    } catch (const PdfStructureError&) {
    }
    return 0;
}
