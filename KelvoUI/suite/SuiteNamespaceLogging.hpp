// Joins the suite folders to the diagnostics log: the log folder follows the folder migration, and the
// migration's events reach the log once it is configured.
#pragma once

#include "KelvoDiagnosticsKit/KelvoLog.hpp"

namespace kelvo::ui::SuiteNamespaceLogging {

// Once at start-up, before the log is configured. On each configuration of the log, a sink that writes
// every later migration event is installed and the events kept so far are written in order.
void install(diagnostics::KelvoLog& log = diagnostics::KelvoLog::shared());

} // namespace kelvo::ui::SuiteNamespaceLogging
