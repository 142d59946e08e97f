// Imports arbitrary bytes as another program's keyboard-shortcut file: only KeymapImportError may come
// out, and a successful import reports exactly the commands its reader yields, with lower-case lookups.
#include "KelvoUI/qt/keymaps/KeymapImporter.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "KelvoPlatform/UnicodeText.hpp"

namespace {

using namespace kelvo::ui;

std::vector<KeymapImporter::Command> lesen(KeymapImportFormat format, std::string_view bytes) {
    switch (format) {
    case KeymapImportFormat::photoshop:
        return KeymapImporter::parsePhotoshop(bytes);
    case KeymapImportFormat::illustrator:
        return KeymapImporter::parseIllustrator(bytes);
    case KeymapImportFormat::indesign:
        break;
    }
    return KeymapImporter::parseInDesign(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const auto ergebnis =
            KeymapImporter::importKeymap(bytes, "KelvoCAD", "Fuzz", Keymap::CommonActions::all());
        const auto befehle = lesen(ergebnis.format, bytes);
        if (ergebnis.report.total() != static_cast<int>(befehle.size())) __builtin_trap();
        for (const auto& befehl : befehle)
            if (kelvo::platform::UnicodeText::lowercased(befehl.lookup) != befehl.lookup) __builtin_trap();
    } catch (const KeymapImportError&) {
    }
    // Each reader on its own, whatever the head says.
    for (const auto leser :
         {KeymapImporter::parsePhotoshop, KeymapImporter::parseInDesign, KeymapImporter::parseIllustrator}) {
        try {
            leser(bytes);
        } catch (const KeymapImportError& fehler) {
            if (fehler.kind != KeymapImportError::Kind::unreadableFile) __builtin_trap();
        }
    }
    return 0;
}
