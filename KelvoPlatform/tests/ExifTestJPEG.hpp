// Builds small JPEG files carrying a hand-written Exif block (little-endian TIFF), so tests need no
// outside tool and the reader is judged against the format's own layout.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::testing {

struct ExifTestEintrag {
    std::uint16_t tag = 0;
    std::uint16_t typ = 2; // 2 ASCII, 7 UNDEFINED
    std::string wert;      // ASCII values get their terminating NUL added
};

inline void le16(std::string& s, std::uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void le32(std::string& s, std::uint32_t v) {
    le16(s, v & 0xFFFF);
    le16(s, v >> 16);
}

// TIFF with IFD0 holding `bild` (plus the Exif pointer when `exif` is not empty) and an Exif IFD
// holding `exif`. Values longer than 4 bytes are placed after the IFDs.
inline std::string exifTIFF(const std::vector<ExifTestEintrag>& bild,
                            const std::vector<ExifTestEintrag>& exif) {
    const std::size_t n0 = bild.size() + (exif.empty() ? 0 : 1);
    const std::size_t ifd0 = 8;
    const std::size_t ifdExif = ifd0 + 2 + 12 * n0 + 4;
    std::size_t daten = ifdExif + (exif.empty() ? 0 : 2 + 12 * exif.size() + 4);
    std::string kopf = "II";
    le16(kopf, 42);
    le32(kopf, ifd0);
    std::string anhang;
    auto eintraege = [&](std::string& s, const std::vector<ExifTestEintrag>& liste) {
        for (const auto& e : liste) {
            std::string w = e.wert;
            if (e.typ == 2) w.push_back('\0');
            le16(s, e.tag);
            le16(s, e.typ);
            le32(s, static_cast<std::uint32_t>(w.size()));
            if (w.size() <= 4) {
                w.resize(4, '\0');
                s += w;
            } else {
                le32(s, static_cast<std::uint32_t>(daten + anhang.size()));
                anhang += w;
                if (anhang.size() % 2) anhang.push_back('\0');
            }
        }
    };
    std::string ifds;
    le16(ifds, static_cast<std::uint32_t>(n0));
    eintraege(ifds, bild);
    if (!exif.empty()) {
        le16(ifds, 0x8769);
        le16(ifds, 4);
        le32(ifds, 1);
        le32(ifds, static_cast<std::uint32_t>(ifdExif));
    }
    le32(ifds, 0);
    if (!exif.empty()) {
        le16(ifds, static_cast<std::uint32_t>(exif.size()));
        eintraege(ifds, exif);
        le32(ifds, 0);
    }
    return kopf + ifds + anhang;
}

// SOI, optional APP1 "Exif", then a baseline 8×8 grey frame of one flat block, and EOI.
inline std::string exifJPEG(const std::optional<std::string>& tiff) {
    std::string j = "\xFF\xD8";
    if (tiff) {
        const std::string inhalt = std::string("Exif\0\0", 6) + *tiff;
        j += "\xFF\xE1";
        j.push_back(static_cast<char>(((inhalt.size() + 2) >> 8) & 0xFF));
        j.push_back(static_cast<char>((inhalt.size() + 2) & 0xFF));
        j += inhalt;
    }
    // Quantisation table of ones.
    j += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x01');
    // Frame: 8 bits, 8×8, one component, id 1, sampling 1×1, table 0.
    j += std::string("\xFF\xC0\x00\x0B\x08\x00\x08\x00\x08\x01\x01\x11\x00", 13);
    // DC table: one code of length 1 for category 0; AC table: one code of length 1 for EOB.
    j += std::string("\xFF\xC4\x00\x14\x00\x01", 6) + std::string(15, '\0') + std::string("\x00", 1);
    j += std::string("\xFF\xC4\x00\x14\x10\x01", 6) + std::string(15, '\0') + std::string("\x00", 1);
    j += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    // DC difference 0 (code "0"), EOB (code "0"), padded with ones.
    j += std::string("\x3F", 1);
    j += "\xFF\xD9";
    return j;
}

} // namespace kelvo::testing
