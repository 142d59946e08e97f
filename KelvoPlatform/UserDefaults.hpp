// User defaults: one JSON object per suite in <config>/KelvoCREATE/<suite>.json, keys kept verbatim
// ("kelvo.…", "cad.…"), each change written atomically.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

namespace kelvo::platform {

class UserDefaultsError : public KelvoError {
public:
    enum class Kind { invalidSuiteName };
    UserDefaultsError(Kind kind, const std::string& message)
        : KelvoError("userDefaults", kind, message)
        , kind(kind) {}
    Kind kind;
};

class UserDefaults {
public:
    // The suite name is one file name: not empty, no "/", not "." or "..". Throws UserDefaultsError.
    explicit UserDefaults(std::string suiteName);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The programs' shared suite "com.kelvocreate.kelvocad".
    static UserDefaults& standard();

    const std::string& suiteName() const { return suiteName_; }
    // Follows PlatformFolders::config() at each access, so a test's override root applies.
    std::filesystem::path filePath() const;

    // Values written by other objects or processes are seen: the file is read again when it changed.
    std::optional<json::JSONValue> object(std::string_view key) const;
    std::optional<std::string> string(std::string_view key) const;
    std::optional<bool> boolean(std::string_view key) const;
    std::optional<std::int64_t> integer(std::string_view key) const;
    std::optional<double> number(std::string_view key) const;
    // Bytes, kept in the file as {"$data": "<base64>"}.
    std::optional<std::string> data(std::string_view key) const;
    // A point in time, kept in the file as {"$date": <seconds since 1970-01-01 UTC>}; none for any other
    // value (a plain number is not a date).
    std::optional<std::chrono::system_clock::time_point> date(std::string_view key) const;
    std::vector<std::string> keys() const;

    // Each returns whether the change reached the disk; the value is kept in memory either way. A value
    // the file holds already leaves the file as it is.
    // A file that could not be read, is no regular file after links (a folder, FIFO, device) or holds
    // more than 16 MiB gives no values; its entry (a link itself, not what it names) is moved aside to
    // "<file>.corrupt" before the file is replaced.
    bool set(std::string_view key, json::JSONValue value);
    bool setString(std::string_view key, std::string value) {
        return set(key, json::JSONValue(std::move(value)));
    }
    bool setBoolean(std::string_view key, bool value) { return set(key, json::JSONValue(value)); }
    bool setInteger(std::string_view key, std::int64_t value) {
        return set(key, json::JSONValue::integer(value));
    }
    // Non-finite numbers are refused (false) and change nothing.
    bool setNumber(std::string_view key, double value);
    bool setData(std::string_view key, std::string_view bytes);
    bool setDate(std::string_view key, std::chrono::system_clock::time_point when);
    bool remove(std::string_view key);

    static std::string base64Encode(std::string_view bytes);
    static std::optional<std::string> base64Decode(std::string_view text);

private:
    struct Stamp {
        bool exists = false;
        std::uintmax_t size = 0;
        std::timespec modified{};
        // Every write replaces the file: a new file within the clock's resolution has a new inode.
        std::uintmax_t inode = 0;
        bool operator==(const Stamp& o) const {
            return exists == o.exists && size == o.size && modified.tv_sec == o.modified.tv_sec &&
                   modified.tv_nsec == o.modified.tv_nsec && inode == o.inode;
        }
    };

    void refreshLocked() const;
    bool writeLocked();
    template <typename F> bool mutate(F&& change);

    std::string suiteName_;
    mutable std::mutex mutex_;
    mutable std::filesystem::path loadedPath_;
    mutable Stamp loadedStamp_;
    mutable json::JSONObject values_;
    mutable bool corrupt_ = false;
    // A change kept in memory that the last write could not bring to the disk.
    bool unwritten_ = false;
};

} // namespace kelvo::platform
