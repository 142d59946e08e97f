// PDF pages read over poppler: page count, page size in points and a page rendered to RGBA.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoPlatform/ImageReader.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kelvo::platform {

class PDFDokumentError : public KelvoError {
public:
    enum class Kind { unreadable, noSuchPage, emptyPage, tooLarge, renderFailed };
    PDFDokumentError(Kind kind, const std::string& message)
        : KelvoError("pdf", kind, message)
        , kind(kind) {}
    Kind kind;
};

class PDFDokument {
public:
    struct Groesse {
        double breitePt = 0;
        double hoehePt = 0;
    };

    // Throws unreadable for bytes that are no PDF (or an encrypted one).
    static PDFDokument ausDaten(std::string_view bytes);
    // Reads the file in place, only the parts the pages need. Throws unreadable for a file that cannot
    // be opened, is no regular file (never waited on) or is no PDF.
    static PDFDokument ausDatei(const std::filesystem::path& datei);

    PDFDokument(PDFDokument&&) noexcept;
    PDFDokument& operator=(PDFDokument&&) noexcept;
    ~PDFDokument();

    int seitenAnzahl() const;
    // The page's size as displayed (its crop box, turned by its rotation). Throws noSuchPage.
    Groesse seitenGroesse(int index) const;
    // The page scaled by `skala` into round(width × skala) × round(height × skala) pixels, halves away from
    // zero; what the page leaves unpainted stays transparent. Throws noSuchPage, emptyPage (a side rounds
    // to 0), tooLarge (a side above maxSeite pixels, before any pixel memory is taken) or renderFailed.
    RGBAImage seiteRendern(int index, double skala, uint32_t maxSeite = 16384) const;
    // Every page drawn for printing onto a PDF page of the paper (in points, as it lies): scaled to fit,
    // centred, turned a quarter clockwise when its orientation differs from the paper's. Text and lines
    // stay vectors. Throws emptyPage for a paper without area and renderFailed.
    std::string aufPapier(double papierBreitePt, double papierHoehePt) const;

private:
    struct Impl;
    explicit PDFDokument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace kelvo::platform
