// The main queue of the reactive layer run by Qt's event loop: whatever any thread posts to
// `reactive::MainExecutor::main()` runs on the GUI thread at the loop's next turn. The windowed program
// connects it at start; without it nothing would ever run those jobs there.
#pragma once

namespace kelvo::ui::KelvoHauptSchleife {

// Main thread, with the application object in place. Jobs posted before the call run at the next turn.
void anbinden();

// Leaves the main queue to whoever pumps it (tests that do so themselves).
void abmelden();

} // namespace kelvo::ui::KelvoHauptSchleife
