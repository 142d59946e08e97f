// Parsing a big "document.json" while it is inflated: the elements of its big arrays in pieces, each
// parsed as soon as its bytes are there. Our writer puts every member of the top object on a line
// indented by two spaces and every element of its arrays on lines indented by four; those lines show
// where the arrays and their elements are. Nothing rests on that layout being true: each piece must
// parse alone, and a piece that parses gives the values the whole text gives, so any doubt means
// parsing the whole text.
#pragma once

#include "KelvoInteropKit/json/JSONLimitScan.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace kelvo::interop {

struct ParallelParseOptions {
    // Texts from this size on; smaller ones are parsed whole after inflating. Measured on 8 processors,
    // parsing while inflating takes the same processor time and saves a fifth of the read at 1.75 MB,
    // a third from 3.5 MB on; below 1 MiB the inflate takes about a millisecond and the thread it
    // runs on would be a visible part of that.
    std::size_t minTextSize = std::size_t{1} << 20;
    // About this much text of an array's elements is parsed in one piece.
    std::size_t runSize = std::size_t{256} << 10;
    // Shorter arrays are parsed with the rest of the text.
    std::size_t minArraySize = std::size_t{64} << 10;
    // Threads parsing beside the one that calls `parseArriving`. Unset: none, for a text inflated on
    // one thread: one thread parses faster than that, and its tree lies where a serial parse puts it,
    // while worker threads allocate in malloc arenas of their own, which made the whole open slower.
    // A text inflated in pieces on several threads arrives faster than one thread parses it: the
    // container then starts workers unless this is set.
    std::optional<unsigned> workers;
    // The thread in `parseArriving` sums the CRC-32 of the bytes as they arrive. Off when what brings
    // the bytes checks them itself.
    bool checksum = true;
    // The text lies in memory of the caller's own that it gives up page by page: the pages of the big
    // arrays' pieces go back to the system once parsed (they read as zeros then), so the text and its
    // tree are not held whole together. The whole text is then gone: see `textReleased`.
    bool releaseParsedText = false;
};

// Follows a JSON text as it arrives, front to back, in a buffer of its final size, and hands the
// elements of its big top-level arrays out in pieces, to the thread in `parseArriving` and to workers.
class ParallelDocumentParse {
public:
    // `text` is where the whole text will be; its bytes are read only once `arrived` said so. Every
    // parse keeps to `limits`, and the calling thread follows the bytes as they arrive with a
    // JSONLimitScan of them and `maxItems`: once that refuses, `arrived` throws its LimitError, so
    // what brings the bytes stops.
    ParallelDocumentParse(std::string_view text, const ParallelParseOptions& options,
                          const json::JSONParseLimits& limits = {}, std::size_t maxItems = 0);
    ~ParallelDocumentParse();
    ParallelDocumentParse(const ParallelDocumentParse&) = delete;
    ParallelDocumentParse& operator=(const ParallelDocumentParse&) = delete;

    // The first `done` bytes are there (never fewer than said before). Called on the thread that
    // brings the bytes; it finds the pieces in them and hands them out, and waits while the scan is
    // far behind.
    void arrived(std::size_t done);

    // Whether a thread will be in `parseArriving` while the bytes arrive on another: then `arrived`
    // waits for the scan from the first byte on, not only once that thread is there. Never true
    // without such a thread.
    void expectParseArriving(bool expected);

    // No more bytes will arrive (the last `arrived` had them all, or what brings them failed).
    void close();

    // Parses pieces on the calling thread as they are handed out, and sums the CRC-32 of the bytes as
    // they arrive, until `close`.
    void parseArriving();

    // The CRC-32 of the bytes arrived, once `parseArriving` or `finish` returned (with `checksum`).
    std::uint32_t checksum() const { return checksum_; }

    // Whether the scan of the bytes refused them (a value passed the limits); then `raise` throws
    // its LimitError.
    bool refused() const { return refused_.load(std::memory_order_acquire); }
    [[noreturn]] void raise() const { scan_.raise(); }

    // Once the whole text is there: the object it parses to, or none when its layout is not as
    // described above or any piece of it does not parse. The caller then parses the whole text,
    // which gives the same object or the error, so a result here never differs from that parse.
    std::optional<json::JSONObject> finish();

    // Whether pages of the text were given up: a parse of the whole text must then read it anew.
    bool textReleased() const { return textReleased_; }

    // Worker threads this parse started (for tests).
    std::size_t workersStarted() const { return workers_.size(); }

private:
    struct Run {
        std::string_view text;
        json::JSONArray values;
        bool parsed = false; // under the mutex
    };
    struct BigArray {
        std::size_t bracket;   // its "["
        std::size_t closingLF; // the line feed before its closing "]"
        std::size_t firstRun, runCount;
    };

    void scan();
    bool scanOutside();
    bool scanInside();
    bool memberLine(std::size_t bracket) const;
    void dispatch(std::size_t from, std::size_t to);
    void work(bool caller);
    void stop();
    void releaseParsed();

    std::string_view text_;
    ParallelParseOptions options_;
    std::size_t available_ = 0;

    // Where the scan stands: outside the big arrays, looking for the next one; or inside one.
    bool inside_ = false;
    std::size_t pos_ = 0;       // outside: next byte to look at
    std::size_t bracket_ = 0;   // inside: the array's "["
    std::size_t runStart_ = 0;  // inside: first byte of the piece not yet handed out
    std::size_t closeScan_ = 0; // inside: next byte to look at for the closing "]"
    std::size_t splitScan_ = 0; // inside: next byte to look at for a cut between elements
    std::size_t firstRun_ = 0;  // inside: the array's first piece
    std::vector<BigArray> arrays_;

    // The pieces, in text order; handed out front to back. A deque keeps them in place as it grows.
    std::deque<Run> runs_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::size_t next_ = 0;
    bool closed_ = false;
    std::atomic<bool> failed_{false};
    // Bytes arrived as the calling thread learns it, and how far it has summed them.
    std::size_t published_ = 0;
    std::size_t summed_ = 0;
    std::uint32_t checksum_ = 0;
    json::JSONParseLimits limits_;
    json::JSONLimitScan scan_;
    std::atomic<bool> refused_{false};
    // While a thread is in `parseArriving`, `arrived` waits for the scan once it is this far behind,
    // so that bytes too easy to inflate are not all there before the scan refuses them.
    static constexpr std::size_t kScanLead = std::size_t{8} << 20;
    bool scanning_ = false;   // a thread is, or will be, in `parseArriving` (under the mutex)
    std::size_t scanned_ = 0; // as far as the scan got (under the mutex)
    std::condition_variable scanWake_;
    std::vector<std::thread> workers_;
    // The pieces whose pages were given up, front to back (on the thread in `parseArriving`).
    std::size_t released_ = 0;
    bool textReleased_ = false;
};

} // namespace kelvo::interop
