// Importing a foreign keyboard-shortcut file of about 4 MiB: tens of thousands of commands read,
// mapped and merged while the user waits in the preset picker.
#include "KelvoUI/qt/keymaps/KeymapImporter.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace kelvo::ui;

// Two generators repeat one record of their format until the text is just under 4 MiB, and a
// shared benchmark body imports that text over and over.
const std::size_t ziel = 4u * 1024u * 1024u - 4096;

std::string photoshopDatei() {
    std::string datei = "<photoshop-keyboard-shortcuts>\n";
    // The size is checked before each append, so the text passes ziel by less than one record. The
    // 4096 bytes held back leave room for that and the closing tag.
    while (datei.size() < ziel)
        datei += "<command name=\"Undo\"><shortcut>Cmd+Shift+#Keyboard_Up Arrow</shortcut></command>"
                 "<tool name=\"Move Tool\">V</tool>\n";
    return datei + "</photoshop-keyboard-shortcuts>\n";
}

std::string illustratorDatei() {
    std::string datei = "/Menus {\n";
    while (datei.size() < ziel)
        datei += "\t/Adobe\\ AI\\ Save\\ For\\ Web {\n\t\t/Key 83\n\t\t/Modifiers 224\n\t}\n";
    return datei + "}\n";
}

// The generator comes in as a function pointer and runs once before the loop, so building the text
// is not timed.
void BM_KeymapImport(benchmark::State& state, std::string (*datei)()) {
    const std::string bytes = datei();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            KeymapImporter::importKeymap(bytes, "KelvoCAD", std::nullopt, Keymap::CommonActions::all()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK_CAPTURE(BM_KeymapImport, photoshop, photoshopDatei)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeymapImport, illustrator, illustratorDatei)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
