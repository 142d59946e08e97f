// Renders a frame range of an existing Blender file to PNG pictures with a headless Blender and
// reports the pictures of that run.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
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
    explicit BlenderRenderError(Kind kind, std::string message);
    Kind kind;
    std::string message;
    bool operator==(const BlenderRenderError& o) const { return kind == o.kind && message == o.message; }
};

struct BlenderRenderResult {
    BlenderRenderResult(std::vector<std::filesystem::path> renderedFrames, double duration,
                        std::filesystem::path outputDirectory)
        : renderedFrames(std::move(renderedFrames))
        , duration(duration)
        , outputDirectory(std::move(outputDirectory)) {}

    std::vector<std::filesystem::path> renderedFrames; // sorted by file name
    double duration;                                   // seconds
    std::filesystem::path outputDirectory;
    bool operator==(const BlenderRenderResult&) const = default;
};

class BlenderRenderService {
public:
    // The file-system questions of a render: whether the program may be run, whether the Blender file
    // is there, making the output folder, whether it may be written and what a folder holds.
    class FileManager {
    public:
        virtual ~FileManager() = default;
        virtual bool isExecutableFile(const std::filesystem::path& path) const;
        virtual bool fileExists(const std::filesystem::path& path) const;
        // Intermediate folders too; an existing folder is fine. Throws std::filesystem::filesystem_error.
        virtual void createDirectory(const std::filesystem::path& path) const;
        virtual bool isWritable(const std::filesystem::path& path) const;
        // The folder's entries, in no order; none when it cannot be listed.
        virtual std::vector<std::filesystem::path>
        contentsOfDirectory(const std::filesystem::path& path) const;
        // The process's own file system.
        static std::shared_ptr<const FileManager> standard();
    };

    // Where Debian's package installs Blender: the application bundle path of the platform the program
    // came from does not exist on Linux, and a hint naming it would send the user to look for nothing.
    static constexpr std::string_view defaultBlenderPath = "/usr/bin/blender";

    BlenderRenderService(std::string blenderPath, std::shared_ptr<const FileManager> fileManager);

    // The process's one service, made on first use with the process's file system. Its Blender is the
    // one the program finds (KELVOCAD_BLENDER_PFAD, defaultBlenderPath, the search path), so a still is
    // rendered by the Blender that built its scene; defaultBlenderPath when none is found.
    static const BlenderRenderService& shared();

    bool isAvailable() const;
    // Renders frames frameStart…frameEnd of `url` to outputDirectory/<prefix>####.png. The file may
    // come from elsewhere, so its embedded scripts do not run. Pictures of an earlier run are replaced
    // only once this run succeeded, each atomically. The result lists every picture of the folder with
    // the prefix, those of earlier runs too; a run that made none fails, whatever the folder holds.
    BlenderRenderResult render(const std::filesystem::path& url, const std::filesystem::path& outputDirectory,
                               int frameStart, int frameEnd, const std::string& filePrefix) const;

private:
    // The PNG files of the folder whose names begin with the prefix, sorted by name.
    std::vector<std::filesystem::path> collectRenderedFrames(const std::filesystem::path& ordner,
                                                             const std::string& prefix) const;

    std::string blenderPath_;
    std::shared_ptr<const FileManager> fileManager_;
};

} // namespace kelvo::cad
