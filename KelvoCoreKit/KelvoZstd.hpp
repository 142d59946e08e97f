// Zstandard decoding through the native library (kelvo_zstd/include/qvz.h) with byte vectors, and a
// search for frame starts. Only the first frame of a buffer is decoded, under the native limits
// (windows up to 100 MiB, at most 256 MiB of output, no dictionaries).
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace kelvo::corekit {

class KelvoZstd {
public:
    class Fehler : public kelvo::KelvoError {
    public:
        enum class Kind { keineMagie, leer, abbruch };
        explicit Fehler(Kind kind);
        Kind kind() const noexcept { return kind_; }
        std::string description() const { return what(); }
        bool operator==(const Fehler& other) const noexcept { return kind_ == other.kind_; }

    private:
        Kind kind_;
    };

    // A half-open range of indexes [begin, end).
    struct Bereich {
        std::size_t begin;
        std::size_t end;

        Bereich(std::size_t begin, std::size_t end)
            : begin(begin)
            , end(end) {}
        bool operator==(const Bereich&) const = default;
    };

    static constexpr std::array<std::uint8_t, 4> magie{0x28, 0xB5, 0x2F, 0xFD};

    KelvoZstd() = delete;

    static bool traegtMagie(std::span<const std::uint8_t> data);
    // Throws Fehler: leer for no bytes, keineMagie for fewer than four or no magic, abbruch for every
    // failure of the decoder (the reason is not passed on).
    static std::vector<std::uint8_t> entpacke(std::span<const std::uint8_t> data);
    // Every occurrence of the magic starts a range that runs to the next one (or the end); frame
    // headers are not read, so the magic inside compressed data starts a range too. Indexes count
    // from the span's first byte: a span carries no index origin of its own, so a caller who passes
    // part of a larger buffer adds the part's offset to get indexes into that buffer.
    static std::vector<Bereich> rahmenBereiche(std::span<const std::uint8_t> data);
};

} // namespace kelvo::corekit

template <> struct std::hash<kelvo::corekit::KelvoZstd::Fehler> {
    std::size_t operator()(const kelvo::corekit::KelvoZstd::Fehler& fehler) const noexcept {
        return std::hash<int>()(static_cast<int>(fehler.kind()));
    }
};
