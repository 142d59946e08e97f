/*
 * Keeps a suite's settings in memory as one JSON object and brings them in line with the suite's
 * file at each access. Reads go through object(), which reloads the file if its stamp changed and
 * hands out a copy; the typed getters convert that copy. Changes go through mutate(), which
 * reloads first, applies the change and then replaces the file. One mutex guards the values, the
 * stamp and the state flags, so the methods ending in Locked need it held by their caller. Bytes
 * and dates have no JSON type and travel in one-member wrapper objects.
 */
#include "KelvoPlatform/UserDefaults.hpp"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/RegularFile.hpp"

namespace kelvo::platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view dataMember = "$data";
// Far beyond what a program's settings take; a bigger file is no settings file and would only slow
// the start.
constexpr std::size_t maxFileBytes = std::size_t{16} << 20;
constexpr std::string_view dateMember = "$date";
constexpr char base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The name becomes part of a path: a slash would lead into another folder, and a NUL would cut the
// path short where it is passed on as a C string.
bool validSuiteName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

} // namespace

UserDefaults::UserDefaults(std::string suiteName)
    : suiteName_(std::move(suiteName)) {
    // The member is checked, not the parameter, which has been moved from by now.
    if (!validSuiteName(suiteName_))
        throw UserDefaultsError(UserDefaultsError::Kind::invalidSuiteName,
                                "invalid defaults suite name: " + suiteName_);
}

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults("com.kelvocreate.kelvocad");
    return defaults;
}

fs::path UserDefaults::filePath() const {
    return PlatformFolders::config() / "KelvoCREATE" / (suiteName_ + ".json");
}

// Needs mutex_ held. It is const because the getters call it, hence the mutable cache members it
// replaces.
void UserDefaults::refreshLocked() const {
    const fs::path path = filePath();
    Stamp stamp;
    struct stat info {};
    // stat follows links, so the stamp describes the file a link names. A stat that fails counts
    // as no file.
    if (::stat(path.c_str(), &info) == 0) {
        stamp.exists = true;
        stamp.size = static_cast<std::uintmax_t>(info.st_size);
        stamp.modified = info.st_mtim;
        stamp.inode = static_cast<std::uintmax_t>(info.st_ino);
    }
    // The path is compared too, since the config folder may change between two calls.
    if (path == loadedPath_ && stamp == loadedStamp_) return;
    loadedPath_ = path;
    loadedStamp_ = stamp;
    // The old values go before anything is read, so a file that is missing, empty or unreadable
    // never leaves earlier ones showing.
    values_ = json::JSONObject();
    corrupt_ = false;
    if (!stamp.exists) return;
    // A regular file only, after links, within the bound: a folder, a FIFO or a device at the name is
    // set aside like an unreadable file, never waited on or read without end.
    const auto text = stamp.size <= maxFileBytes ? RegularFile::readText(path, maxFileBytes) : std::nullopt;
    // The file stays where it is for now; only the next write moves it aside.
    if (!text) {
        corrupt_ = true;
        return;
    }
    if (text->find_first_not_of(" \t\r\n") == std::string::npos) return; // an empty file holds no values
    try {
        json::JSONValue parsed = json::JSONValue::parse(*text);
        if (json::JSONObject* object = parsed.asObject()) {
            values_ = std::move(*object);
            return;
        }
    } catch (const json::JSONValue::ParseError&) {
    }
    // Reached by a syntax error and also by valid JSON that is no object, such as [1, 2].
    corrupt_ = true;
}

// Needs mutex_ held and values_ up to date, because the whole object is written, not just the
// changed key.
bool UserDefaults::writeLocked() {
    const fs::path path = filePath();
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (corrupt_) {
        // Keep what could not be read rather than overwrite it. The entry itself moves: a link keeps
        // pointing where it did, and nothing is written into a FIFO or device it names.
        fs::rename(path, fs::path(path.string() + ".corrupt"), ec);
        corrupt_ = false;
    }
    // Defaults may hold private settings: a new file is readable by its owner only.
    if (const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0)
        ::close(fd);
    try {
        // Replacing a file keeps its mode, so the empty file created above passes its 0600 on to
        // the new content. Where a file existed already, O_EXCL made that open fail and the old
        // mode stays.
        AtomicFile::write(path, json::JSONValue(values_).serialized(true));
    } catch (const AtomicFileError&) {
        return false;
    }
    struct stat info {};
    // The stamp of the file just written is taken over, so the next access does not parse our own
    // output again.
    if (::stat(path.c_str(), &info) == 0) {
        loadedStamp_ = Stamp{true, static_cast<std::uintmax_t>(info.st_size), info.st_mtim,
                             static_cast<std::uintmax_t>(info.st_ino)};
        loadedPath_ = path;
    }
    return true;
}

// Runs change on the freshly loaded values, so keys written by another process survive. The
// callback returns whether it altered anything; it stands first in the condition below and
// therefore runs in every case. Without a file, with a corrupt one or after a failed write, the
// file is written even if nothing changed.
template <typename F> bool UserDefaults::mutate(F&& change) {
    std::lock_guard guard(mutex_);
    refreshLocked();
    // What the file holds already is not written again: each write syncs the disk twice, and a
    // program's start sets many values to what they were.
    if (!change(values_) && loadedStamp_.exists && !corrupt_ && !unwritten_) return true;
    unwritten_ = !writeLocked();
    return !unwritten_;
}

// The value is copied while the lock is held, as a pointer into values_ would not outlive the next
// reload or change.
std::optional<json::JSONValue> UserDefaults::object(std::string_view key) const {
    std::lock_guard guard(mutex_);
    refreshLocked();
    if (const json::JSONValue* value = values_.get(key)) return *value;
    return std::nullopt;
}

std::optional<std::string> UserDefaults::string(std::string_view key) const {
    const auto value = object(key);
    return value ? value->stringValue() : std::nullopt;
}

std::optional<bool> UserDefaults::boolean(std::string_view key) const {
    const auto value = object(key);
    return value ? value->boolValue() : std::nullopt;
}

std::optional<std::int64_t> UserDefaults::integer(std::string_view key) const {
    const auto value = object(key);
    return value ? value->intValue() : std::nullopt;
}

std::optional<double> UserDefaults::number(std::string_view key) const {
    const auto value = object(key);
    return value ? value->doubleValue() : std::nullopt;
}

std::optional<std::string> UserDefaults::data(std::string_view key) const {
    const auto value = object(key);
    if (!value) return std::nullopt;
    const json::JSONObject* wrapper = value->asObject();
    // Exactly one member is required, so an ordinary object that merely contains the marker among
    // other keys is not taken for bytes.
    if (wrapper == nullptr || wrapper->count() != 1) return std::nullopt;
    const json::JSONValue* encoded = wrapper->get(dataMember);
    if (encoded == nullptr || encoded->asString() == nullptr) return std::nullopt;
    return base64Decode(*encoded->asString());
}

std::optional<std::chrono::system_clock::time_point> UserDefaults::date(std::string_view key) const {
    const auto value = object(key);
    if (!value) return std::nullopt;
    const json::JSONObject* wrapper = value->asObject();
    if (wrapper == nullptr || wrapper->count() != 1) return std::nullopt;
    const json::JSONValue* seconds = wrapper->get(dateMember);
    const auto s = seconds != nullptr ? seconds->doubleValue() : std::nullopt;
    // Beyond some 290,000 years the clock's nanoseconds would overflow.
    if (!s || !std::isfinite(*s) || std::fabs(*s) > 9.0e12) return std::nullopt;
    const std::chrono::duration<double> since(*s);
    return std::chrono::system_clock::time_point(
        std::chrono::round<std::chrono::system_clock::duration>(since));
}

std::vector<std::string> UserDefaults::keys() const {
    std::lock_guard guard(mutex_);
    refreshLocked();
    return values_.keys();
}

bool UserDefaults::set(std::string_view key, json::JSONValue value) {
    return mutate([&](json::JSONObject& values) {
        // Returning false tells mutate() that nothing changed. The comparison has to come before
        // the move below, which empties value.
        if (const json::JSONValue* old = values.get(key); old && *old == value) return false;
        values.set(std::string(key), std::move(value));
        return true;
    });
}

bool UserDefaults::setNumber(std::string_view key, double value) {
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(value)) return false;
    return set(key, json::JSONValue::number(value));
}

bool UserDefaults::setData(std::string_view key, std::string_view bytes) {
    json::JSONObject wrapper;
    wrapper.set(std::string(dataMember), json::JSONValue(base64Encode(bytes)));
    return set(key, json::JSONValue(std::move(wrapper)));
}

bool UserDefaults::setDate(std::string_view key, std::chrono::system_clock::time_point when) {
    // Seconds are kept as a double. For present-day times, around 1.7e9, neighbouring doubles lie
    // about 0.24 microseconds apart, so finer parts of a time are not kept.
    const std::chrono::duration<double> since = when.time_since_epoch();
    json::JSONObject wrapper;
    wrapper.set(std::string(dateMember), json::JSONValue::number(since.count()));
    return set(key, json::JSONValue(std::move(wrapper)));
}

bool UserDefaults::remove(std::string_view key) {
    return mutate([&](json::JSONObject& values) {
        // Removing an absent key counts as no change.
        if (!values.get(key)) return false;
        values.remove(key);
        return true;
    });
}

std::string UserDefaults::base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts to uint8_t keep bytes from 0x80 up from being sign-extended over their
        // neighbours. "Man" gives 0x4D616E, whose four 6-bit groups 19, 22, 5 and 46 become
        // "TWFu".
        const uint32_t n = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                           static_cast<uint8_t>(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0})
            out += base64Alphabet[(n >> shift) & 63];
    }
    // One or two bytes are left over: "M" becomes "TQ==" and "Ma" becomes "TWE=".
    if (const size_t rest = bytes.size() - i; rest > 0) {
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += base64Alphabet[(n >> 18) & 63];
        out += base64Alphabet[(n >> 12) & 63];
        out += rest == 2 ? base64Alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Strict: a length that is no multiple of four, a line break or any other foreign character gives
// none. Empty text decodes to an empty string, not to none.
std::optional<std::string> UserDefaults::base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        // "=" ends up here as well, so padding is refused wherever it is not counted in pads.
        return -1;
    };
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Only the last group may be padded, and a "=" in third place counts only if the fourth is
        // one too: "TQ==" has two pads, while "TW=E" has none and fails on its "=".
        const int pads = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        uint32_t n = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<size_t>(k)];
            // Padding shifts in zero bits to keep the bytes in place: "TQ==" gives 19 and 16, then
            // twelve zero bits, so n is 0x4D0000 and only its top byte, "M", is put out.
            if (k >= 4 - pads) {
                n <<= 6;
                continue;
            }
            const int v = value(c);
            if (v < 0) return std::nullopt;
            n = n << 6 | static_cast<uint32_t>(v);
        }
        out += static_cast<char>((n >> 16) & 0xFF);
        if (pads < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (pads < 1) out += static_cast<char>(n & 0xFF);
    }
    return out;
}

} // namespace kelvo::platform
