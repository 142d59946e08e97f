// Copy and paste of the suite's payload over the system clipboard, behind a small interface so that
// the format stays free of the window system.
#pragma once

#include "KelvoUI/pasteboard/PasteboardPayload.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::ui {

// The system clipboard as the pasteboard uses it: the whole content replaced at once, data read by
// format, the offered formats listed.
class Clipboard {
public:
    struct Entry {
        std::string format; // a MIME type
        std::string bytes;
    };
    virtual ~Clipboard() = default;
    // Replaces everything on the clipboard, also with an empty list.
    virtual void replaceContents(const std::vector<Entry>& entries) = 0;
    virtual std::optional<std::string> data(std::string_view format) const = 0;
    virtual std::vector<std::string> formats() const = 0;
};

class KelvoPasteboard {
public:
    // One format for every suite program.
    static constexpr std::string_view payloadType = "com.kelvo.pasteboard.payload";
    static constexpr std::string_view textType = "text/plain";
    static constexpr std::string_view imageType = "image/tiff";
    static constexpr std::string_view fileURLType = "text/uri-list";

    explicit KelvoPasteboard(Clipboard& clipboard)
        : clipboard_(clipboard) {}

    // The payload and whichever fallbacks it carries; a payload that cannot be encoded leaves only the
    // fallbacks. Whatever was on the clipboard is gone either way.
    void copy(const PasteboardPayload& payload);
    std::optional<PasteboardPayload> paste() const;
    bool hasKelvoPayload() const;

    // The entries a copy puts on the clipboard, in order.
    static std::vector<Clipboard::Entry> entries(const PasteboardPayload& payload);

private:
    Clipboard& clipboard_;
};

} // namespace kelvo::ui
