#include "KelvoPlatform/SystemLog.hpp"

#include <memory>
#include <mutex>
#include <syslog.h>

namespace kelvo::platform {

namespace {

std::mutex captureMutex;
std::shared_ptr<const std::function<void(const SystemLogRecord&)>> capture;

std::shared_ptr<const std::function<void(const SystemLogRecord&)>> currentCapture() {
    std::lock_guard lock(captureMutex);
    return capture;
}

int priority(SystemLogType type) {
    switch (type) {
    case SystemLogType::debug:
        return LOG_DEBUG;
    case SystemLogType::info:
        return LOG_INFO;
    case SystemLogType::standard:
        return LOG_NOTICE;
    case SystemLogType::error:
        return LOG_ERR;
    case SystemLogType::fault:
        return LOG_CRIT;
    }
    return LOG_NOTICE;
}

} // namespace

SystemLog::SystemLog(std::string subsystem, std::string category)
    : subsystem_(std::move(subsystem))
    , category_(std::move(category)) {}

bool SystemLog::isEnabled(SystemLogType type) const {
    if (currentCapture()) return true;
    // A zero argument only reads the mask.
    return (::setlogmask(0) & LOG_MASK(priority(type))) != 0;
}

void SystemLog::post(SystemLogType type, std::string_view message) const {
    std::string line(message);
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    if (auto sink = currentCapture()) {
        (*sink)(SystemLogRecord{subsystem_, category_, type, std::move(line)});
        return;
    }
    // The text goes in as an argument, never as the format.
    ::syslog(priority(type) | LOG_USER, "%s[%s] %s", subsystem_.c_str(), category_.c_str(), line.c_str());
}

void SystemLog::setCaptureForTesting(std::function<void(const SystemLogRecord&)> sink) {
    std::lock_guard lock(captureMutex);
    if (sink)
        capture = std::make_shared<const std::function<void(const SystemLogRecord&)>>(std::move(sink));
    else
        capture.reset();
}

} // namespace kelvo::platform
