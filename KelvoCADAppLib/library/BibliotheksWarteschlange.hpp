// The one worker the library views read and save on, jobs in the order given, and the way back to
// the main thread for their results.
#pragma once

#include <functional>

class QObject;

namespace kelvo::app::BibliotheksWarteschlange {

// Runs `arbeit` on the library's worker thread after every job given before it.
void einreihen(std::function<void()> arbeit);

// Runs `f` on the main thread's event loop, unless `empfaenger` (a main-thread object, captured when
// this is called on the main thread) is gone by then.
std::function<void(std::function<void()>)> zurueckAn(QObject* empfaenger);

} // namespace kelvo::app::BibliotheksWarteschlange
