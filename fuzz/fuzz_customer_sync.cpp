// Decodes arbitrary bytes as the customer sync file: only CustomerSyncFileError may come out, and what
// decodes must encode to bytes that decode to the same file and encode again byte for byte.
#include "KelvoAssetKit/customers/CustomerSyncFileCodec.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kelvo::assets;
    CustomerSyncFile file;
    try {
        file = CustomerSyncFileCodec::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const CustomerSyncFileError& error) {
        if (error.kind != CustomerSyncFileError::Kind::invalidDocument) __builtin_trap();
        return 0;
    }
    // A file that was read must be writable again, or saving after a read would lose it.
    const std::string bytes = CustomerSyncFileCodec::encode(file);
    const CustomerSyncFile reread = CustomerSyncFileCodec::decode(bytes);
    if (!(reread == file)) __builtin_trap();
    if (CustomerSyncFileCodec::encode(reread) != bytes) __builtin_trap();
    return 0;
}
