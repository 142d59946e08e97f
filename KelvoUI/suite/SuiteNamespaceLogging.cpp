#include "KelvoUI/suite/SuiteNamespaceLogging.hpp"

#include "KelvoUI/suite/SuiteNamespace.hpp"

namespace kelvo::ui {

namespace {

using diagnostics::KelvoLog;
using SuiteNamespaceMigration::Event;

KelvoLog::Level levelOf(Event::Level level) {
    switch (level) {
    case Event::Level::error:
        return KelvoLog::Level::error;
    case Event::Level::warning:
        return KelvoLog::Level::warning;
    case Event::Level::action:
        return KelvoLog::Level::action;
    }
    return KelvoLog::Level::action;
}

void write(KelvoLog& log, const std::vector<Event>& events) {
    for (const auto& event : events)
        log.log(levelOf(event.level), event.message, event.details);
}

} // namespace

void SuiteNamespaceLogging::install(KelvoLog& log) {
    KelvoLog::setLogsFolderNameProvider([] { return SuiteNamespace::logsFolderName(); });
    log.setConfigurationListener([](KelvoLog& configured) {
        SuiteNamespace::setMigrationEventSink(
            [&configured](const std::vector<Event>& events) { write(configured, events); });
        write(configured, SuiteNamespace::drainPendingMigrationEvents());
    });
}

} // namespace kelvo::ui
