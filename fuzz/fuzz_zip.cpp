// Opens arbitrary bytes as a ZIP archive and extracts every entry: only ZIPError may come out.
#include "ZIPArchiveReader.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using kelvo::archive::ZIPArchiveReader;
    using kelvo::archive::ZIPError;
    try {
        const ZIPArchiveReader reader(kelvo::archive::Bytes(data, data + size));
        for (const auto& entry : reader.entries()) {
            try {
                const auto bytes = reader.extract(entry);
                if (static_cast<int64_t>(bytes.size()) != entry.uncompressedSize) __builtin_trap();
            } catch (const ZIPError&) {
            }
        }
        if (!reader.entries().empty()) {
            try {
                (void)reader.extract(reader.entries().front().path);
            } catch (const ZIPError&) {
            }
        }
    } catch (const ZIPError&) {
    }
    return 0;
}
