#include "KelvoInteropKit/container/ParallelDocumentParse.hpp"

#include "KelvoArchiveKit/ZIPChecksum.hpp"
#include "KelvoInteropKit/json/JSONArrayRuns.hpp"
#include "KelvoInteropKit/json/JSONTextBuffer.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace kelvo::interop {

namespace {

using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

// The elements of an array that is a member of the top object are two levels deep.
constexpr std::size_t kElementDepth = 2;

// Marks the place of a big array in the rest of the text, behind U+0001. A JSON text writes that
// character only as this escape or as the raw byte, so counting both finds every string that could
// pass for a placeholder.
constexpr std::string_view kPlaceholder = "kelvo-teil-";
constexpr std::string_view kControlEscape = "\\u0001";

// Between two elements our writer puts ",", a line feed and four spaces of indentation.
constexpr std::string_view kElementCut = ",\n    ";

std::size_t occurrencesIn(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (auto p = text.find(what); p != std::string_view::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}

} // namespace

ParallelDocumentParse::ParallelDocumentParse(std::string_view text, const ParallelParseOptions& options,
                                             const json::JSONParseLimits& limits, std::size_t maxItems)
    : text_(text)
    , options_(options)
    , limits_(limits)
    , scan_(limits, maxItems) {
    options_.runSize = std::max<std::size_t>(options_.runSize, 1);
    if (!options_.workers) options_.workers = 0;
}

ParallelDocumentParse::~ParallelDocumentParse() {
    failed_ = true;
    stop();
}

void ParallelDocumentParse::arrived(std::size_t done) {
    // Refused bytes are not worth bringing: the caller learns why from `raise`.
    if (refused_.load(std::memory_order_acquire)) scan_.raise();
    available_ = std::clamp(done, available_, text_.size());
    {
        std::unique_lock lock(mutex_);
        published_ = available_;
        wake_.notify_all();
        scanWake_.wait(lock, [&] {
            return !scanning_ || scanned_ + kScanLead >= available_ ||
                   refused_.load(std::memory_order_relaxed);
        });
    }
    if (refused_.load(std::memory_order_acquire)) scan_.raise();
    if (failed_.load(std::memory_order_relaxed)) return;
    try {
        scan();
    } catch (...) {
        // No memory or no thread for the pieces: the whole text is parsed as usual.
        failed_ = true;
    }
}

void ParallelDocumentParse::scan() {
    while (inside_ ? scanInside() : scanOutside()) {
    }
}

// A "[" that ends a line indented by two spaces and starting with a name: an array member of the
// top object.
bool ParallelDocumentParse::scanOutside() {
    const char* d = text_.data();
    while (pos_ < available_) {
        const void* hit = std::memchr(d + pos_, '[', available_ - pos_);
        if (!hit) {
            pos_ = available_;
            return false;
        }
        const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - d);
        // The byte after it must be there to tell.
        if (at + 1 >= available_) {
            pos_ = at;
            return false;
        }
        pos_ = at + 1;
        if (d[at + 1] == '\n' && memberLine(at)) {
            inside_ = true;
            bracket_ = at;
            runStart_ = closeScan_ = splitScan_ = at + 1;
            firstRun_ = runs_.size();
            return true;
        }
    }
    return false;
}

bool ParallelDocumentParse::memberLine(std::size_t bracket) const {
    const std::string_view before = text_.substr(0, bracket);
    const auto lf = before.rfind('\n');
    if (lf == std::string_view::npos || bracket - lf < 4) return false;
    return before[lf + 1] == ' ' && before[lf + 2] == ' ' && before[lf + 3] == '"';
}

// The closing "]" stands on a line of its own indented by two spaces; before it, the elements are cut
// into pieces of about runSize at the cuts between elements.
bool ParallelDocumentParse::scanInside() {
    const char* d = text_.data();
    std::size_t closingLF = std::string_view::npos;
    while (closeScan_ < available_) {
        const void* hit = std::memchr(d + closeScan_, ']', available_ - closeScan_);
        if (!hit) {
            closeScan_ = available_;
            break;
        }
        const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - d);
        closeScan_ = at + 1;
        if (at - bracket_ >= 4 && d[at - 3] == '\n' && d[at - 2] == ' ' && d[at - 1] == ' ') {
            closingLF = at - 3;
            break;
        }
    }
    const std::size_t limit = closingLF != std::string_view::npos ? closingLF : available_;
    while (!failed_.load(std::memory_order_relaxed)) {
        const std::size_t from = std::max(splitScan_, runStart_ + options_.runSize);
        if (from >= limit) break;
        const auto cut = text_.substr(0, limit).find(kElementCut, from);
        // The first byte of the next element must be there to tell it from deeper indentation.
        if (cut == std::string_view::npos || cut + kElementCut.size() >= limit) {
            splitScan_ = limit > kElementCut.size() ? std::max(from, limit - kElementCut.size()) : from;
            break;
        }
        splitScan_ = cut + 1;
        if (d[cut + kElementCut.size()] == ' ') continue;
        dispatch(runStart_, cut);
        runStart_ = cut + 1;
    }
    if (closingLF == std::string_view::npos) return false;
    const std::size_t runs = runs_.size() - firstRun_;
    if (runs > 0 || closingLF - bracket_ >= options_.minArraySize) {
        dispatch(runStart_, closingLF);
        arrays_.push_back({bracket_, closingLF, firstRun_, runs_.size() - firstRun_});
    }
    inside_ = false;
    pos_ = closeScan_;
    return true;
}

void ParallelDocumentParse::dispatch(std::size_t from, std::size_t to) {
    {
        const std::lock_guard lock(mutex_);
        runs_.push_back({text_.substr(from, to - from), {}});
    }
    if (workers_.empty() && *options_.workers > 0) {
        workers_.reserve(*options_.workers);
        for (unsigned i = 0; i < *options_.workers; ++i)
            workers_.emplace_back([this] { work(false); });
    }
    wake_.notify_one();
}

void ParallelDocumentParse::work(bool caller) {
    json::JSONTextBuffer texts;
    for (;;) {
        Run* run = nullptr;
        std::size_t sumTo = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock,
                       [&] { return next_ < runs_.size() || closed_ || (caller && published_ > summed_); });
            // The checksum and the scan go first: they must cover every byte, whatever becomes of
            // the pieces.
            if (caller && published_ > summed_) {
                sumTo = published_;
            } else if (next_ < runs_.size()) {
                run = &runs_[next_++];
            } else {
                return;
            }
        }
        if (caller) releaseParsed();
        if (run == nullptr) {
            if (options_.checksum)
                checksum_ =
                    archive::crc32(checksum_, reinterpret_cast<const std::uint8_t*>(text_.data()) + summed_,
                                   sumTo - summed_);
            if (!scan_.feed(text_.substr(summed_, sumTo - summed_))) {
                failed_ = true;
                refused_.store(true, std::memory_order_release);
            }
            summed_ = sumTo;
            {
                const std::lock_guard lock(mutex_);
                scanned_ = sumTo;
            }
            scanWake_.notify_all();
            continue;
        }
        if (failed_.load(std::memory_order_relaxed)) continue;
        try {
            run->values = json::parseArrayElements(run->text, kElementDepth, limits_, texts);
            const std::lock_guard lock(mutex_);
            run->parsed = true;
        } catch (...) {
            // Whatever went wrong, the whole text's parse meets it again and reports it.
            failed_ = true;
        }
    }
}

// In text order, each piece once it is parsed and summed: the scans have passed it, and the rest of
// the text that finish() parses lies outside the pieces. A page shared with the text around stays.
void ParallelDocumentParse::releaseParsed() {
    if (!options_.releaseParsedText) return;
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    for (;;) {
        std::string_view piece;
        {
            const std::lock_guard lock(mutex_);
            if (released_ >= runs_.size() || !runs_[released_].parsed) return;
            piece = runs_[released_].text;
        }
        if (static_cast<std::size_t>(piece.data() + piece.size() - text_.data()) > summed_) return;
        ++released_;
        const auto from = (reinterpret_cast<std::uintptr_t>(piece.data()) + page - 1) & ~(page - 1);
        const auto to = (reinterpret_cast<std::uintptr_t>(piece.data()) + piece.size()) & ~(page - 1);
        if (to > from && ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) == 0)
            textReleased_ = true;
    }
}

void ParallelDocumentParse::close() {
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
    }
    wake_.notify_all();
}

void ParallelDocumentParse::expectParseArriving(bool expected) {
    {
        const std::lock_guard lock(mutex_);
        scanning_ = expected;
    }
    scanWake_.notify_all();
}

void ParallelDocumentParse::parseArriving() {
    {
        const std::lock_guard lock(mutex_);
        scanning_ = true;
    }
    work(true);
    {
        const std::lock_guard lock(mutex_);
        scanning_ = false;
    }
    scanWake_.notify_all();
}

void ParallelDocumentParse::stop() {
    close();
    for (auto& worker : workers_)
        if (worker.joinable()) worker.join();
}

std::optional<JSONObject> ParallelDocumentParse::finish() {
    arrived(text_.size());
    // The pieces left over are parsed here too.
    close();
    work(true);
    stop();
    if (refused_.load(std::memory_order_acquire)) scan_.raise();
    if (failed_ || inside_ || arrays_.empty()) return std::nullopt;

    // The rest of the text, each big array holding one placeholder.
    std::string rest;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < arrays_.size(); ++i) {
        rest.append(text_.substr(pos, arrays_[i].bracket + 1 - pos));
        rest += '"';
        rest += kControlEscape;
        rest += kPlaceholder;
        rest += std::to_string(i);
        rest += '"';
        pos = arrays_[i].closingLF;
    }
    rest.append(text_.substr(pos));
    if (rest.find('\x01') != std::string::npos || occurrencesIn(rest, kControlEscape) != arrays_.size())
        return std::nullopt;
    JSONValue value;
    try {
        value = JSONValue::parse(rest, limits_);
    } catch (const JSONValue::ParseError&) {
        return std::nullopt;
    }
    JSONObject* object = value.asObject();
    if (!object) return std::nullopt;

    // Each placeholder, where the whole text has its array, takes the array's elements; one that a
    // repeated member replaced leaves its array unused, and the whole text decides.
    std::vector<bool> placed(arrays_.size(), false);
    std::size_t placedCount = 0;
    for (std::size_t i = 0, n = object->count(); i < n; ++i) {
        JSONValue& member = object->valueAt(i);
        const JSONArray* array = member.asArray();
        if (!array || array->size() != 1) continue;
        const json::JSONText* text = (*array)[0].asString();
        if (!text) continue;
        const std::string_view name = text->view();
        if (name.size() <= kPlaceholder.size() + 1 || name[0] != '\x01' ||
            name.substr(1, kPlaceholder.size()) != kPlaceholder)
            continue;
        const std::string_view digits = name.substr(1 + kPlaceholder.size());
        std::size_t k = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9' || k > arrays_.size()) return std::nullopt;
            k = k * 10 + static_cast<std::size_t>(c - '0');
        }
        if (k >= arrays_.size() || placed[k]) return std::nullopt;
        placed[k] = true;
        ++placedCount;
        std::vector<JSONArray> runs;
        runs.reserve(arrays_[k].runCount);
        for (std::size_t r = 0; r < arrays_[k].runCount; ++r)
            runs.push_back(std::move(runs_[arrays_[k].firstRun + r].values));
        member = JSONValue(json::joinArrays(runs));
    }
    if (placedCount != arrays_.size()) return std::nullopt;
    return std::move(*object);
}

} // namespace kelvo::interop
