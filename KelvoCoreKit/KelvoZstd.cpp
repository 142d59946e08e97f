/*
 * Checks, decodes and scans byte spans for Zstandard data. The decoder runs only on input that has
 * bytes and passes the magic test, and its native buffer is copied into a vector and then
 * released. The range search works on raw bytes alone and calls no native function.
 */
#include "KelvoCoreKit/KelvoZstd.hpp"

#include "kelvo_zstd/include/qvz.h"

#include <algorithm>

namespace kelvo::corekit {

namespace kelvo_zstd_wrapper {

const char* beschreibung(KelvoZstd::Fehler::Kind kind) {
    switch (kind) {
    case KelvoZstd::Fehler::Kind::keineMagie:
        return "kein Zstandard-Rahmen (Magie fehlt)";
    case KelvoZstd::Fehler::Kind::leer:
        return "leerer Puffer";
    case KelvoZstd::Fehler::Kind::abbruch:
        return "Zstandard-Strom ließ sich nicht entpacken";
    }
    return "";
}

} // namespace kelvo_zstd_wrapper

KelvoZstd::Fehler::Fehler(Kind kind)
    : KelvoError("KelvoZstd", kind, kelvo_zstd_wrapper::beschreibung(kind))
    , kind_(kind) {}

bool KelvoZstd::traegtMagie(std::span<const std::uint8_t> data) {
    return data.size() >= 4 && qvz_has_magic(data.data(), data.size()) == 1;
}

std::vector<std::uint8_t> KelvoZstd::entpacke(std::span<const std::uint8_t> data) {
    // Tested before the magic, because an empty span would fail that test too and be reported as
    // keineMagie.
    if (data.empty()) throw Fehler(Fehler::Kind::leer);
    if (!traegtMagie(data)) throw Fehler(Fehler::Kind::keineMagie);
    std::size_t length = 0;
    std::uint8_t* decoded = qvz_decompress(data.data(), data.size(), &length);
    if (decoded == nullptr) throw Fehler(Fehler::Kind::abbruch);
    std::vector<std::uint8_t> copy(decoded, decoded + length);
    // The buffer goes back to the library that allocated it, with the length it reported, and only
    // after the copy.
    qvz_data_free(decoded, length);
    return copy;
}

std::vector<KelvoZstd::Bereich> KelvoZstd::rahmenBereiche(std::span<const std::uint8_t> data) {
    std::vector<std::size_t> starts;
    auto at = data.begin();
    while (at != data.end()) {
        at = std::search(at, data.end(), magie.begin(), magie.end());
        if (at == data.end()) break;
        starts.push_back(static_cast<std::size_t>(at - data.begin()));
        at += static_cast<std::ptrdiff_t>(magie.size());
    }
    std::vector<Bereich> ranges;
    // With the magic at 0 and 10 in 25 bytes this gives [0, 10) and [10, 25). Bytes before the
    // first magic belong to no range.
    for (std::size_t i = 0; i < starts.size(); ++i)
        ranges.push_back({starts[i], i + 1 < starts.size() ? starts[i + 1] : data.size()});
    return ranges;
}

} // namespace kelvo::corekit
