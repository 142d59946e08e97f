// What the document lock shows the user: the question about a live foreign holder and the notice of a
// blocked autosave, as warning message boxes.
#pragma once

#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"

#include <filesystem>
#include <functional>

namespace kelvo::ui {

// Application-modal; Escape and closing answer abbrechen.
KelvoDokumentSperre::Wahl hinweisZeigen(const std::filesystem::path& datei,
                                        const KelvoDokumentSperre::Inhaber& inhaber);

// Returns at once; the notice appears on the main thread's next turn, window-modal on the active
// window, else application-modal. Only the save-as button (present with `sichernUnter`) runs it.
void autosaveHinweisZeigen(const std::filesystem::path& datei, const KelvoDokumentSperre::Blockade& blockade,
                           std::function<void()> sichernUnter);

// Sets the lock manager's question and notice hooks to the two functions above.
void sperrHinweiseInstallieren();

} // namespace kelvo::ui
