/*
 * Opens a PDF through poppler from memory or from a file, and draws its pages with cairo either
 * into an RGBA bitmap or onto sheets of a new PDF. Both ways of opening fill an Impl, which owns
 * the poppler handle and which the other methods reach through impl_. Pages are fetched for one
 * use and released again, so nothing is cached between calls. Errors from poppler and cairo are
 * turned into PDFDokumentError, with cairo's status checked after the drawing rather than after
 * each step.
 */
#include "KelvoPlatform/PDFDokument.hpp"

#include <cairo-pdf.h>
#include <cairo.h>
#include <poppler.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

namespace kelvo::platform {

// bytes is set only for a document opened from memory and stays null for one opened from a file.
struct PDFDokument::Impl {
    GBytes* bytes = nullptr;
    PopplerDocument* dokument = nullptr;

    // The document goes first, because it reads from the bytes.
    ~Impl() {
        if (dokument != nullptr) g_object_unref(dokument);
        if (bytes != nullptr) g_bytes_unref(bytes);
    }

    // Gives the caller a reference of its own, to be released with g_object_unref. Indexes start
    // at 0; the second test covers a page that is counted but that poppler cannot load.
    PopplerPage* seite(int index) const {
        if (index < 0 || index >= poppler_document_get_n_pages(dokument))
            throw PDFDokumentError(PDFDokumentError::Kind::noSuchPage, "no page " + std::to_string(index));
        PopplerPage* s = poppler_document_get_page(dokument, index);
        if (s == nullptr)
            throw PDFDokumentError(PDFDokumentError::Kind::noSuchPage, "no page " + std::to_string(index));
        return s;
    }
};

PDFDokument::PDFDokument(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl)) {}
// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it. A
// moved-from document has no Impl, and its methods must not be called.
PDFDokument::PDFDokument(PDFDokument&&) noexcept = default;
PDFDokument& PDFDokument::operator=(PDFDokument&&) noexcept = default;
PDFDokument::~PDFDokument() = default;

PDFDokument PDFDokument::ausDaten(std::string_view bytes) {
    auto impl = std::make_unique<Impl>();
    // The document reads from the bytes for as long as it lives, so it gets a copy of its own.
    impl->bytes = g_bytes_new(bytes.data(), bytes.size());
    GError* fehler = nullptr;
    impl->dokument = poppler_document_new_from_bytes(impl->bytes, nullptr, &fehler);
    if (impl->dokument == nullptr) {
        // The message is copied before g_error_free releases it.
        std::string text = fehler != nullptr ? fehler->message : "not a PDF";
        if (fehler != nullptr) g_error_free(fehler);
        throw PDFDokumentError(PDFDokumentError::Kind::unreadable, text);
    }
    return PDFDokument(std::move(impl));
}

PDFDokument PDFDokument::ausDatei(const std::filesystem::path& datei) {
    // Opened without waiting, so that a FIFO under the name is refused instead of blocking.
    const int fd = ::open(datei.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw PDFDokumentError(PDFDokumentError::Kind::unreadable, std::strerror(errno));
    struct stat info {};
    // Checks the opened descriptor rather than the path, so the file tested is the one that gets
    // read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw PDFDokumentError(PDFDokumentError::Kind::unreadable, "not a regular file");
    }
    auto impl = std::make_unique<Impl>();
    GError* fehler = nullptr;
    // The document owns the descriptor from here on, also when it fails.
    impl->dokument = poppler_document_new_from_fd(fd, nullptr, &fehler);
    if (impl->dokument == nullptr) {
        std::string text = fehler != nullptr ? fehler->message : "not a PDF";
        if (fehler != nullptr) g_error_free(fehler);
        throw PDFDokumentError(PDFDokumentError::Kind::unreadable, text);
    }
    return PDFDokument(std::move(impl));
}

int PDFDokument::seitenAnzahl() const {
    return poppler_document_get_n_pages(impl_->dokument);
}

PDFDokument::Groesse PDFDokument::seitenGroesse(int index) const {
    PopplerPage* s = impl_->seite(index);
    Groesse g;
    poppler_page_get_size(s, &g.breitePt, &g.hoehePt);
    g_object_unref(s);
    return g;
}

RGBAImage PDFDokument::seiteRendern(int index, double skala, uint32_t maxSeite) const {
    const Groesse g = seitenGroesse(index);
    const double b = std::round(g.breitePt * skala);
    const double h = std::round(g.hoehePt * skala);
    // Written as a negated comparison so that NaN is refused as well. A page of 595 × 842 points
    // at scale 1.5 gives 892.5 and 1263, so 893 × 1263 pixels.
    if (!(b >= 1) || !(h >= 1))
        throw PDFDokumentError(PDFDokumentError::Kind::emptyPage, "the page has no area at this scale");
    if (b > maxSeite || h > maxSeite)
        throw PDFDokumentError(PDFDokumentError::Kind::tooLarge, "the page would be wider or higher than " +
                                                                     std::to_string(maxSeite) + " pixels");
    const int breite = static_cast<int>(b);
    const int hoehe = static_cast<int>(h);
    cairo_surface_t* flaeche = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, breite, hoehe);
    // cairo hands back an error surface instead of null, and that one has to be destroyed too.
    if (cairo_surface_status(flaeche) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(flaeche);
        throw PDFDokumentError(PDFDokumentError::Kind::renderFailed, "no bitmap for the page");
    }
    PopplerPage* s = impl_->seite(index);
    cairo_t* cr = cairo_create(flaeche);
    cairo_save(cr);
    cairo_scale(cr, skala, skala);
    poppler_page_render(s, cr);
    cairo_restore(cr);
    // A cairo context keeps its first error and ignores later drawing, so one check after the page
    // is enough.
    const bool gut = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    g_object_unref(s);
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(flaeche);
    if (!gut) {
        cairo_surface_destroy(flaeche);
        throw PDFDokumentError(PDFDokumentError::Kind::renderFailed, "the page could not be drawn");
    }

    // Cairo keeps premultiplied native-endian ARGB; the picture is straight RGBA.
    RGBAImage bild;
    bild.width = static_cast<uint32_t>(breite);
    bild.height = static_cast<uint32_t>(hoehe);
    bild.pixels.resize(static_cast<size_t>(breite) * static_cast<size_t>(hoehe) * 4);
    const unsigned char* daten = cairo_image_surface_get_data(flaeche);
    // The stride counts bytes and may be larger than breite × 4, so source rows are found through
    // it while the target rows are packed.
    const int schritt = cairo_image_surface_get_stride(flaeche);
    for (int y = 0; y < hoehe; ++y) {
        const auto* zeile = reinterpret_cast<const uint32_t*>(daten + static_cast<ptrdiff_t>(y) * schritt);
        uint8_t* ziel = bild.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(breite) * 4;
        for (int x = 0; x < breite; ++x) {
            const uint32_t p = zeile[x];
            const uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 0xff;
            uint32_t gr = (p >> 8) & 0xff;
            uint32_t bl = p & 0xff;
            // Divides the alpha back out, rounded to nearest: a stored red of 64 at alpha 128
            // gives (16320 + 64) / 128 = 128. Alpha 255 needs no change, and alpha 0 would divide
            // by zero.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                gr = (gr * 255 + a / 2) / a;
                bl = (bl * 255 + a / 2) / a;
            }
            ziel[4 * x] = static_cast<uint8_t>(r);
            ziel[4 * x + 1] = static_cast<uint8_t>(gr);
            ziel[4 * x + 2] = static_cast<uint8_t>(bl);
            ziel[4 * x + 3] = static_cast<uint8_t>(a);
        }
    }
    cairo_surface_destroy(flaeche);
    return bild;
}

namespace {

// cairo delivers the PDF in pieces through this callback; ziel is the string aus of aufPapier,
// which has to outlive the surface.
cairo_status_t pdfAnhaengen(void* ziel, const unsigned char* daten, unsigned int laenge) {
    static_cast<std::string*>(ziel)->append(reinterpret_cast<const char*>(daten), laenge);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

std::string PDFDokument::aufPapier(double papierBreitePt, double papierHoehePt) const {
    const double pb = papierBreitePt, ph = papierHoehePt;
    // The negated comparisons catch NaN and sides below one point; isfinite catches infinity.
    if (!(pb >= 1) || !(ph >= 1) || !std::isfinite(pb) || !std::isfinite(ph))
        throw PDFDokumentError(PDFDokumentError::Kind::emptyPage, "the paper has no area");
    std::string aus;
    cairo_surface_t* flaeche = cairo_pdf_surface_create_for_stream(pdfAnhaengen, &aus, pb, ph);
    cairo_t* cr = cairo_create(flaeche);
    for (int i = 0; i < seitenAnzahl() && cairo_status(cr) == CAIRO_STATUS_SUCCESS; ++i) {
        const Groesse g = seitenGroesse(i);
        // A page without area stays a blank sheet, so the sheets keep their places.
        if (g.breitePt > 0 && g.hoehePt > 0) {
            // True when one of the two is landscape and the other is not; a square counts as
            // portrait. A page of 842 × 595 on paper of 595 × 842 is turned, so b = 595, h = 842
            // and the scale is 1.
            const bool drehen = (g.breitePt > g.hoehePt) != (pb > ph);
            const double b = drehen ? g.hoehePt : g.breitePt;
            const double h = drehen ? g.breitePt : g.hoehePt;
            // The smaller ratio lets both sides fit. A page of 420 × 595 on 595 × 842 gets
            // min(1.417, 1.415) = 1.415, and the translation below splits the leftover width
            // evenly.
            const double mass = std::min(pb / b, ph / h);
            cairo_save(cr);
            cairo_translate(cr, (pb - b * mass) / 2, (ph - h * mass) / 2);
            if (drehen) {
                // The page's top edge goes to the paper's right.
                cairo_translate(cr, b * mass, 0);
                // The quarter turn sends (x, y) to (-y, x), left of the origin; the shift by b ×
                // mass brings it back onto the sheet. In the 842 × 595 example the page's corner
                // (0, 0) lands at (595, 0).
                cairo_rotate(cr, std::numbers::pi / 2);
            }
            cairo_scale(cr, mass, mass);
            PopplerPage* s = impl_->seite(i);
            poppler_page_render_for_printing(s, cr);
            g_object_unref(s);
            cairo_restore(cr);
        }
        cairo_show_page(cr);
    }
    bool gut = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    // Finishing writes the rest of the PDF through the callback, so aus is complete only now, and
    // the surface's status is read after it to catch a failure in this last step.
    cairo_surface_finish(flaeche);
    gut = gut && cairo_surface_status(flaeche) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(flaeche);
    if (!gut) throw PDFDokumentError(PDFDokumentError::Kind::renderFailed, "the pages could not be drawn");
    return aus;
}

} // namespace kelvo::platform
