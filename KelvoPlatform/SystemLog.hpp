// Mirror of log lines into the system log (syslog, which the journal also collects).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kelvo::platform {

// The kinds of system-log message; `standard` is the platform's default kind.
enum class SystemLogType { debug, info, standard, error, fault };

struct SystemLogRecord {
    std::string subsystem;
    std::string category;
    SystemLogType type = SystemLogType::standard;
    std::string message;
};

// A logger for one subsystem and category; cheap to copy.
class SystemLog {
public:
    SystemLog(std::string subsystem, std::string category);

    const std::string& subsystem() const { return subsystem_; }
    const std::string& category() const { return category_; }

    // Whether messages of this type currently reach the system log (the process's syslog mask).
    bool isEnabled(SystemLogType type) const;
    // Emits one record; line breaks and other control characters become blanks so it stays one record.
    void post(SystemLogType type, std::string_view message) const;

    // Test seam: records go to `capture` instead of syslog, every type enabled; an empty function
    // returns to syslog.
    static void setCaptureForTesting(std::function<void(const SystemLogRecord&)> capture);

private:
    std::string subsystem_;
    std::string category_;
};

} // namespace kelvo::platform
