// Decodes arbitrary bytes as a Zstandard frame through the C interface: a failure is NULL, a success
// stays within the output bound, and every byte it returns can be read.
#include "kelvo_zstd/include/qvz.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bool magic = qvz_has_magic(data, size) != 0;
    size_t length = 1;
    uint8_t* out = qvz_decompress(data, size, &length);
    if (!out) {
        if (length != 0) __builtin_trap();
        return 0;
    }
    if (!magic || length > (size_t{256} << 20)) __builtin_trap();
    volatile uint8_t sum = 0;
    for (size_t i = 0; i < length; ++i)
        sum = static_cast<uint8_t>(sum + out[i]);
    qvz_data_free(out, length);
    return 0;
}
