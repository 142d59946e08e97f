// Decodes arbitrary bytes as an approval exchange file: the decoder may refuse with its own error and
// nothing else; whatever it accepts must encode to a text that decodes to the same exchange and then
// encodes byte for byte the same.
#include "KelvoInteropKit/versions/ApprovalExchange.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kelvo::interop;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<ApprovalExchange> parsed;
    try {
        parsed = ApprovalExchangeService::decoded(text);
    } catch (const ApprovalExchangeError& e) {
        if (e.kind != ApprovalExchangeError::Kind::decodingFailed) __builtin_trap();
        return 0;
    }
    const ApprovalExchange& exchange = *parsed;
    const std::string written = ApprovalExchangeService::encoded(exchange);
    const ApprovalExchange reread = ApprovalExchangeService::decoded(written);
    if (!(reread == exchange)) __builtin_trap();
    if (ApprovalExchangeService::encoded(reread) != written) __builtin_trap();
    ApprovalExchangeService::suggestedFileName(exchange);
    return 0;
}
