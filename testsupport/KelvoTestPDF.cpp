/*
 * Collects the object bodies in a vector whose order fixes their numbers, then joins them into one
 * string, noting byte offsets for the cross-reference table at the end.
 */
#include "testsupport/KelvoTestPDF.hpp"

#include <charconv>
#include <cstdio>

namespace kelvo::testwerkzeuge {

namespace {

std::string zahlText(double v) {
    char puffer[64];
    // Fixed format because PDF numbers allow no exponent, and to_chars ignores the locale, so
    // 595.5 never gets a decimal comma. A value too long for the buffer becomes "0".
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, v, std::chars_format::fixed);
    return fehler == std::errc{} ? std::string(puffer, ende) : std::string("0");
}

} // namespace

std::string testPDF(const std::vector<std::pair<double, double>>& seitenPt) {
    const std::string inhalt = "1 0 0 rg 0 0 50 50 re f\n";
    std::vector<std::string> objekte;
    const int n = static_cast<int>(seitenPt.size());
    // 1 catalogue, 2 page tree, 3 the shared content stream, then the pages.
    objekte.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kinder;
    // Page i must become object 4 + i, so two pages give "4 0 R 5 0 R"; another object pushed
    // before the pages would shift these references.
    for (int i = 0; i < n; ++i)
        kinder += std::to_string(4 + i) + " 0 R ";
    objekte.push_back("<< /Type /Pages /Kids [" + kinder + "] /Count " + std::to_string(n) + " >>");
    objekte.push_back("<< /Length " + std::to_string(inhalt.size()) + " >>\nstream\n" + inhalt + "endstream");
    for (const auto& [b, h] : seitenPt)
        objekte.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + zahlText(b) + " " + zahlText(h) +
                          "] /Contents 3 0 R /Resources << >> >>");
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> lagen;
    for (size_t i = 0; i < objekte.size(); ++i) {
        // Taken before the object is appended; the first is 9, the header's length.
        lagen.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objekte[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objekte.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t l : lagen) {
        char zeile[32];
        // Each entry must be exactly 20 bytes, including the space before the newline.
        std::snprintf(zeile, sizeof zeile, "%010zu 00000 n \n", l);
        pdf += zeile;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objekte.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace kelvo::testwerkzeuge
