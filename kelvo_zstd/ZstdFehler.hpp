// Failures of the bounded Zstandard decoder, with their German display texts.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <cstddef>
#include <string>

namespace kelvo_zstd {

class ZstdFehler : public kelvo::KelvoError {
public:
    enum class Kind { KeineMagie, PufferZuKurz, Abbruch, ZuGross };

    // `text`: the decoder's error text (Abbruch); `bytes`: what was decoded so far (ZuGross).
    ZstdFehler(Kind kind, std::string text, std::size_t bytes);
    Kind kind() const noexcept { return kind_; }
    std::size_t bytes() const noexcept { return bytes_; }

private:
    Kind kind_;
    std::size_t bytes_;
};

} // namespace kelvo_zstd
