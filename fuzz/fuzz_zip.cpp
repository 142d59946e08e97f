// Opens arbitrary bytes as a ZIP archive and extracts every entry: only ZIPError may come out. An
// entry with a piece table is also inflated in pieces, which must give the bytes of the whole stream
// or fail.
#include "KelvoArchiveKit/ZIPArchiveReader.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using kelvo::archive::Bytes;
    using kelvo::archive::ZIPArchiveReader;
    using kelvo::archive::ZIPError;
    try {
        const ZIPArchiveReader reader(Bytes(data, data + size));
        for (const auto& entry : reader.entries()) {
            std::optional<Bytes> whole;
            try {
                whole = reader.extract(entry);
                if (static_cast<int64_t>(whole->size()) != entry.uncompressedSize) __builtin_trap();
            } catch (const ZIPError&) {
            }
            if (entry.pieces.empty() || entry.uncompressedSize > (int64_t{64} << 20)) continue;
            Bytes pieces(static_cast<size_t>(entry.uncompressedSize));
            try {
                reader.extractPiecesInto(
                    entry, pieces, [](size_t) {}, 3);
            } catch (const ZIPError&) {
                continue;
            }
            if (!whole || !std::equal(pieces.begin(), pieces.end(), whole->begin(), whole->end()))
                __builtin_trap();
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
