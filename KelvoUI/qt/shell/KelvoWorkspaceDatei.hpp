// The workspace exchange file (".qvworkspace"): one workspace wrapped with a format name, a format
// version and the application id, as pretty JSON with keys sorted at every level.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoUI/qt/panels/Workspace.hpp"

namespace kelvo::ui {

class KelvoWorkspaceDateiFehler : public KelvoError {
public:
    enum class Kind { fremdeApp, neuereVersion, unlesbar };

    static KelvoWorkspaceDateiFehler fremdeApp(std::string app);
    static KelvoWorkspaceDateiFehler neuereVersion(std::int64_t version);
    static KelvoWorkspaceDateiFehler unlesbar();

    Kind kind;
    std::string app;          // fremdeApp: the workspace's own application id
    std::int64_t version = 0; // neuereVersion: the file's version

    // The localised text the user is shown.
    std::string meldung() const;
    std::string userText() const override { return meldung(); }

    bool operator==(const KelvoWorkspaceDateiFehler& o) const {
        return kind == o.kind && app == o.app && version == o.version;
    }

private:
    KelvoWorkspaceDateiFehler(Kind kind, std::string app, std::int64_t version);
};

struct KelvoWorkspaceDatei {
    static constexpr std::string_view formatName = "kelvo-workspace";
    // Written, and the newest one read.
    static constexpr std::int64_t aktuelleVersion = 1;
    static constexpr std::string_view dateiendung = "qvworkspace";
    // Larger files are refused as unreadable before they are read.
    static constexpr std::uint64_t hoechstGroesse = 4 * 1024 * 1024;

    std::string format;
    std::int64_t version;
    std::string app;
    Workspace workspace;

    // The current format and version, the workspace's own application id. There is no file without
    // its workspace.
    explicit KelvoWorkspaceDatei(Workspace workspace);

    // UTF-8 JSON, pretty-printed, keys sorted. Throws json::JSONError for a non-finite number.
    std::string kodiert() const;
    // Reads the four members (others are ignored) without judging their values. Throws
    // KelvoWorkspaceDateiFehler::unlesbar for anything that does not read, and for input over
    // hoechstGroesse.
    static KelvoWorkspaceDatei gelesen(std::string_view bytes);

    bool operator==(const KelvoWorkspaceDatei&) const = default;
};

// A file name for saving a workspace: its stored name without "/", "\", control characters and
// leading dots ("Workspace" when nothing is left), then "." and the extension.
std::string vorgeschlagenerDateiname(const std::string& name);

} // namespace kelvo::ui
