// ASCII lower case of texts and file extensions.
#include "KelvoFoundation/Kleinschreibung.hpp"

namespace kelvo {

std::string asciiKlein(std::string_view text) {
    std::string klein(text);
    for (char& c : klein)
        c = asciiKlein(c);
    return klein;
}

std::string endungOhnePunkt(const std::filesystem::path& datei) {
    // The extension comes with its dot: "x.tar.GZ" gives ".GZ", then "GZ".
    std::string endung = datei.extension().string();
    if (!endung.empty()) endung.erase(0, 1);
    return endung;
}

std::string kleineEndung(const std::filesystem::path& datei) {
    return asciiKlein(endungOhnePunkt(datei));
}

} // namespace kelvo
