/*
 * Builds the decoder's exception, choosing the display text by kind and passing it to the base
 * class along with the raw text.
 */
#include "kelvo_zstd/ZstdFehler.hpp"

namespace kelvo_zstd {

namespace zstd_fehler {

std::string anzeige(ZstdFehler::Kind kind, const std::string& text, std::size_t bytes) {
    switch (kind) {
    case ZstdFehler::Kind::KeineMagie:
        return "kein Zstandard-Rahmen (Magie fehlt)";
    case ZstdFehler::Kind::PufferZuKurz:
        return "Puffer zu kurz für einen Zstandard-Rahmen";
    case ZstdFehler::Kind::Abbruch:
        return "Entpacken abgebrochen: " + text;
    case ZstdFehler::Kind::ZuGross:
        return "entpackt " + std::to_string(bytes) + " Byte, mehr als erlaubt";
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // about an unhandled kind.
    return text;
}

} // namespace zstd_fehler

ZstdFehler::ZstdFehler(Kind kind, std::string text, std::size_t bytes)
    : KelvoError("kelvo_zstd", kind, zstd_fehler::anzeige(kind, text, bytes), text)
    , kind_(kind)
    , bytes_(bytes) {}

} // namespace kelvo_zstd
