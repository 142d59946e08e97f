/*
 * Runs Blender as a child process on an existing file and moves the pictures from a scratch folder
 * to the output folder. Questions about the program, the source and the folders go through the
 * FileManager given at construction, while the child process and the final replacement work on the
 * real disk. A run is judged twice: by the status of the process, then by the PNG files it left in
 * the scratch folder. The service holds only its path and its file manager, so render carries
 * nothing over from one run to the next.
 */
#include "KelvoCAD/blender/BlenderRenderService.hpp"
#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"

#include "KelvoCAD/blender/CADBlenderAbbruch.hpp"
#include "KelvoCAD/blender/CADBlenderTempOrdner.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoInteropKit/KelvoInteropLocalization.hpp"
#include "KelvoInteropKit/blender/BlenderFileUtility.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/ChildProcess.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <algorithm>
#include <chrono>
#include <unistd.h>

namespace kelvo::cad {

namespace fs = std::filesystem;

namespace {

// Text for what(). Only renderFailed shows its message, as in "renderFailed(no memory)"; for the
// other kinds it stays readable in the error's field alone.
std::string fehlerWhat(BlenderRenderError::Kind kind, const std::string& message) {
    switch (kind) {
    case BlenderRenderError::Kind::renderFailed:
        return "renderFailed(" + message + ")";
    case BlenderRenderError::Kind::blenderNotFound:
        return "blenderNotFound";
    case BlenderRenderError::Kind::invalidBlendFile:
        return "invalidBlendFile";
    case BlenderRenderError::Kind::outputDirectoryNotWritable:
        return "outputDirectoryNotWritable";
    case BlenderRenderError::Kind::noFramesProduced:
        return "noFramesProduced";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // about a new kind without a case.
    return "renderFailed";
}

} // namespace

// The base class is built first and still reads m for its text; m may be moved into the field only
// after that.
BlenderRenderError::BlenderRenderError(Kind k, std::string m)
    : KelvoError("BlenderRenderService", k, fehlerWhat(k, m))
    , kind(k)
    , message(std::move(m)) {}

bool BlenderRenderService::FileManager::isExecutableFile(const fs::path& path) const {
    return platform::isExecutableFile(path);
}

bool BlenderRenderService::FileManager::fileExists(const fs::path& path) const {
    return interop::BlenderFileUtility::fileExists(path);
}

void BlenderRenderService::FileManager::createDirectory(const fs::path& path) const {
    fs::create_directories(path);
}

// Asks the kernel about the real user's rights, without creating a trial file.
bool BlenderRenderService::FileManager::isWritable(const fs::path& path) const {
    return ::access(path.c_str(), W_OK) == 0;
}

std::vector<fs::path> BlenderRenderService::FileManager::contentsOfDirectory(const fs::path& path) const {
    std::vector<fs::path> eintraege;
    std::error_code ec;
    // The error code keeps the loop from throwing: a folder that cannot be opened gives an empty
    // list, and a listing that breaks off gives the entries read until then.
    for (fs::directory_iterator it(path, ec), ende; !ec && it != ende; it.increment(ec))
        eintraege.push_back(it->path());
    return eintraege;
}

std::shared_ptr<const BlenderRenderService::FileManager> BlenderRenderService::FileManager::standard() {
    static const auto prozess = std::make_shared<const FileManager>();
    return prozess;
}

const BlenderRenderService& BlenderRenderService::shared() {
    // Looked up once, on the first call; a Blender path that changes later has no effect on this
    // object.
    static const BlenderRenderService dienst(
        CADBlenderSzenenBau::blenderPfad().value_or(std::string(defaultBlenderPath)),
        FileManager::standard());
    return dienst;
}

BlenderRenderService::BlenderRenderService(std::string blenderPath,
                                           std::shared_ptr<const FileManager> fileManager)
    : blenderPath_(std::move(blenderPath))
    , fileManager_(std::move(fileManager)) {}

// Asked anew on every call: the path is fixed, but a program installed there later is noticed.
bool BlenderRenderService::isAvailable() const {
    return fileManager_->isExecutableFile(blenderPath_);
}

std::vector<fs::path> BlenderRenderService::collectRenderedFrames(const fs::path& ordner,
                                                                  const std::string& prefix) const {
    std::vector<fs::path> bilder;
    for (const fs::path& eintrag : fileManager_->contentsOfDirectory(ordner)) {
        if (eintrag.filename().string().starts_with(prefix) && kleineEndung(eintrag) == "png")
            bilder.push_back(eintrag);
    }
    // Directory entries come in no fixed order. Sorting the names as text gives frame order as
    // long as the numbers have the same width: "bild0009.png" stands before "bild0010.png".
    std::sort(bilder.begin(), bilder.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    return bilder;
}

BlenderRenderResult BlenderRenderService::render(const fs::path& url, const fs::path& outputDirectory,
                                                 int frameStart, int frameEnd,
                                                 const std::string& filePrefix) const {
    using Kind = BlenderRenderError::Kind;
    // Program and source are checked before the output folder is made, so a refused call leaves no
    // empty folder behind.
    if (!isAvailable()) throw BlenderRenderError(Kind::blenderNotFound, "");
    if (!interop::BlenderFileUtility::isBlenderFile(
            url, [this](const fs::path& p) { return fileManager_->fileExists(p); }))
        throw BlenderRenderError(Kind::invalidBlendFile, "");
    // A folder that cannot be made leaves as std::filesystem::filesystem_error, not as
    // BlenderRenderError, since no handler surrounds this call.
    fileManager_->createDirectory(outputDirectory);
    if (!fileManager_->isWritable(outputDirectory))
        throw BlenderRenderError(Kind::outputDirectoryNotWritable, "");
    // A steady clock, so that setting the system time during a long render does not distort the
    // duration.
    const auto start = std::chrono::steady_clock::now();
    // Blender writes each picture straight under its name: it renders into a folder of its own, and a
    // picture replaces one of an earlier run only after this run succeeded, whole.
    const CADBlenderTempOrdner ablage("bilder");
    platform::ChildProcessOptions o;
    o.program = blenderPath_;
    // Blender works through its arguments in order: the output name and the frame range must stand
    // before "-a", which starts the rendering. What follows "--" is left to add-ons, here the
    // device for Cycles. "####" becomes the frame number in four digits: prefix "bild" and frame 7
    // give "bild0007".
    o.arguments = {"-b",
                   "--disable-autoexec",
                   url.string(),
                   "-o",
                   (ablage.pfad / (filePrefix + "####")).string(),
                   "-s",
                   std::to_string(frameStart),
                   "-e",
                   std::to_string(frameEnd),
                   "-a",
                   "--",
                   "--cycles-device",
                   "CPU"};
    o.workingDirectory = outputDirectory;
    // No cancellation, but Blender ends with the process.
    o.cancelRequested = [] { return CADBlenderProzessEnde::angefordert(); };
    platform::ChildProcessResult r;
    try {
        r = platform::runChildProcess(o);
    } catch (const std::exception& e) {
        throw BlenderRenderError(Kind::renderFailed, e.what());
    }
    // Taken before the pictures are moved, so the duration covers the Blender run but not the
    // replacing.
    const double dauer = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!r.succeeded())
        throw BlenderRenderError(Kind::renderFailed, platform::UnicodeText::isValidUTF8(r.standardError)
                                                         ? r.standardError
                                                         : std::string("Unbekannter Blender-Fehler"));
    // Judged on this run's pictures alone: old ones in the folder must not pass for a run that made none.
    const auto gerendert = collectRenderedFrames(ablage.pfad, filePrefix);
    if (gerendert.empty()) throw BlenderRenderError(Kind::noFramesProduced, "");
    // Each picture is replaced on its own, not the whole set: when the second of three fails, the
    // first is already new and the third is still the earlier one.
    for (const fs::path& bild : gerendert) {
        const fs::path ziel = outputDirectory / bild.filename();
        try {
            platform::AtomicFile::writeNamed(ziel, [&](const fs::path& datei) {
                // The scratch folder may lie on another file system.
                std::error_code ec;
                // A rename is tried first because it moves no data; it fails across file systems,
                // and then the contents are copied. The copy reports its failure by throwing,
                // which ends the loop.
                fs::rename(bild, datei, ec);
                if (ec) fs::copy_file(bild, datei);
            });
        } catch (const platform::AtomicFileError& e) {
            // A full disk says so.
            throw BlenderRenderError(Kind::renderFailed,
                                     e.what() + interop::KelvoInteropLocalization::schreibGrund(e));
        } catch (const std::exception& e) {
            throw BlenderRenderError(Kind::renderFailed, e.what());
        }
    }
    // The folder's pictures with the prefix, those of earlier runs included.
    return {collectRenderedFrames(outputDirectory, filePrefix), dauer, outputDirectory};
}

} // namespace kelvo::cad
