// Renders a frame range of an existing Blender file to PNG pictures with a headless Blender and
// reports the pictures of that run.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace kelvo::cad {

class BlenderRenderError : public KelvoError {
public:
    enum class Kind {
        renderFailed,               // not started, status other than 0; `message` says why
        blenderNotFound,            // the Blender path is not an executable file
        invalidBlendFile,           // not ".blend" or missing
        outputDirectoryNotWritable, // after it was created
        noFramesProduced,           // status 0 but no picture of the range
    };
    explicit BlenderRenderError(Kind kind, std::string message = {});
    Kind kind;
    std::string message;
    bool operator==(const BlenderRenderError& o) const { return kind == o.kind && message == o.message; }
};

struct BlenderRenderResult {
    std::vector<std::filesystem::path> renderedFrames; // sorted by file name
    double duration = 0;                               // seconds
    std::filesystem::path outputDirectory;
    bool operator==(const BlenderRenderResult&) const = default;
};

class BlenderRenderService {
public:
    explicit BlenderRenderService(std::string blenderPath);

    bool isAvailable() const;
    // Renders frames frameStart…frameEnd of `url` to outputDirectory/<prefix>####.png. The file may
    // come from elsewhere, so its embedded scripts do not run. Pictures of an earlier run are replaced
    // only once this run succeeded, each atomically. The result lists every picture of the folder with
    // the prefix, those of earlier runs too; a run that made none fails, whatever the folder holds.
    BlenderRenderResult render(const std::filesystem::path& url, const std::filesystem::path& outputDirectory,
                               int frameStart, int frameEnd, const std::string& filePrefix) const;

    // The PNG files of the folder whose names begin with the prefix, sorted by name.
    static std::vector<std::filesystem::path> collectRenderedFrames(const std::filesystem::path& ordner,
                                                                    const std::string& prefix);

private:
    std::string blenderPath_;
};

} // namespace kelvo::cad
