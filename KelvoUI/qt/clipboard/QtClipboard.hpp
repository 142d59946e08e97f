// The system clipboard through QClipboard: one QMimeData per copy, so a copy replaces everything.
#pragma once

#include "KelvoUI/pasteboard/KelvoPasteboard.hpp"

namespace kelvo::ui {

// Needs a QGuiApplication. Text goes on as text (UTF-8), a URI list as URLs, everything else as the
// bytes of its format.
class QtClipboard : public Clipboard {
public:
    void replaceContents(const std::vector<Entry>& entries) override;
    std::optional<std::string> data(std::string_view format) const override;
    std::vector<std::string> formats() const override;
};

// The one pasteboard of the process, over the system clipboard; made on first use, which needs a
// QGuiApplication.
KelvoPasteboard& sharedPasteboard();

} // namespace kelvo::ui
