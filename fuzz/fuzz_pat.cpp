// PAT text: the reader never fails, whatever it is given, and every family it reads is safe to fill.
#include "KelvoCAD/patterns/CADPatFuellung.hpp"
#include "KelvoCAD/patterns/CADPatParser.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvo::cad;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto muster = CADPatParser::parsen(text);
    for (const auto& m : muster) {
        // Every family must be safe to fill as plans fill it, within a budget, including non-finite or
        // tiny ones (the exact fill makes every dash, however many).
        (void)CADPatFuellung::segmenteImBudget(m, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1, 0);
    }
    return 0;
}
