// ASCII lower case leaves every byte but A–Z alone, whatever the process locale says.
#include "KelvoFoundation/Kleinschreibung.hpp"

#include <gtest/gtest.h>

#include <clocale>

namespace kleinschreibung_tests {

TEST(Kleinschreibung, NurAsciiBuchstabenWerdenKlein) {
    // A single-byte locale would lower the bytes of "Ä" (C3 84) if the process locale were asked.
    const char* vorher = std::setlocale(LC_CTYPE, nullptr);
    const std::string alt = vorher ? vorher : "C";
    std::setlocale(LC_CTYPE, "de_DE.ISO-8859-1");
    EXPECT_EQ(kelvo::asciiKlein("ÄRGER Zone-7 ß"), "Ärger zone-7 ß");
    std::setlocale(LC_CTYPE, alt.c_str());

    struct Fall {
        const char* datei;
        const char* endung;
        const char* klein;
    };
    for (const Fall f :
         {Fall{"Plan.DXF", "DXF", "dxf"}, Fall{"/a.b/ohne", "", ""}, Fall{"x.tar.GZ", "GZ", "gz"},
          Fall{".versteckt", "", ""}, Fall{"Bild.JpEg", "JpEg", "jpeg"}}) {
        EXPECT_EQ(kelvo::endungOhnePunkt(f.datei), f.endung) << f.datei;
        EXPECT_EQ(kelvo::kleineEndung(f.datei), f.klein) << f.datei;
    }
}

} // namespace kleinschreibung_tests
