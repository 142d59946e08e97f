// Preview pictures of document templates for template pickers: the template writes its document into a
// temporary file, its thumbnail (or a caller's rasterised picture) becomes the preview, kept in memory
// and in a disk cache under the user's Caches folder. Everything runs on the main executor.
#pragma once

#include "KelvoInteropKit/formats/ContainerEntries.hpp"
#include "KelvoPlatform/MemoryPressureSource.hpp"
#include "KelvoReactiveKit/Executor.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::interop {

// Picture bytes as obtained (PNG or JPEG), with the size of the picture they decode to.
struct TemplatePreviewPicture {
    Bytes bytes;
    uint32_t width = 0;
    uint32_t height = 0;

    // None when the bytes do not decode as a PNG or JPEG picture.
    static std::optional<TemplatePreviewPicture> from(Bytes bytes);
    bool operator==(const TemplatePreviewPicture&) const = default;
};

class TemplatePreviewLoader {
public:
    // What a picker knows of a template.
    struct Template {
        std::string id;            // key of both caches
        std::string fileExtension; // of the document the template writes
        // Writes the template's document to the file; may throw. Runs on the main executor.
        std::function<void(const std::filesystem::path&)> create;
    };
    // Turns a document file into picture bytes, for documents without a thumbnail.
    using Rasterizer = std::function<std::optional<Bytes>(const std::filesystem::path&)>;
    using Completion = std::function<void(const std::optional<TemplatePreviewPicture>&)>;
    enum class MemoryPressure { normal, warning, critical };
    // Starts a memory-pressure source whose reports reach the handler on any thread; none when the
    // system gives no such reports.
    using PressureSource = std::function<std::unique_ptr<platform::MemoryPressureSource>(
        platform::MemoryPressureSource::Handler)>;

    static constexpr std::string_view cacheFolderName = "KelvoVorlagenVorschau";
    static constexpr std::string_view workFolderPrefix = "kelvo-vorlagenvorschau-";
    // The suite framework's version: every version starts with an empty disk cache.
    static constexpr std::string_view frameworkVersion = "0.7.6-beta";

    // `cachesFolder` gives the user's Caches folder, or none when the system reports none; the work
    // folders go below the system's temporary folder.
    TemplatePreviewLoader(reactive::Executor& mainExecutor,
                          std::function<std::optional<std::filesystem::path>()> cachesFolder);
    // Tests hand in the version, the folder for the work folders (null: the system's temporary folder)
    // and the memory-pressure source (null: the platform's).
    TemplatePreviewLoader(reactive::Executor& mainExecutor,
                          std::function<std::optional<std::filesystem::path>()> cachesFolder,
                          std::string version, std::function<std::filesystem::path()> temporaryFolder,
                          PressureSource pressureSource);
    // The process-wide loader on the main executor and the platform's Caches folder.
    static TemplatePreviewLoader& shared();

    // Main thread. A cached picture completes at once; otherwise the request joins the template's
    // running task or starts one on the main executor. The first request starts listening for memory
    // pressure. Concurrent requests for one template share
    // one making; a failed making is not remembered.
    void preview(const Template& item, Rasterizer rasterize, Completion done);
    // Forgets the memory cache and the requests in progress (running tasks still finish and store).
    void clearMemory();
    // The memory-pressure source's report: warning and critical clear the memory cache.
    void memoryPressure(MemoryPressure level);

    // <Caches>/KelvoVorlagenVorschau/<version>/<id>.png; an id holding a "/" or a NUL is named by its
    // SHA-256 (hex) instead, so no id names a file outside the cache folder. None without a Caches
    // folder.
    std::optional<std::filesystem::path> cacheFile(const Template& item) const;
    // Makes one picture (disk cache, then a temporary document); nothing on any failure.
    std::optional<TemplatePreviewPicture> make(const Template& item, const Rasterizer& rasterize) const;

    bool isCached(const std::string& id) const { return cached_.contains(id); }
    bool isRunning(const std::string& id) const { return running_.contains(id); }

private:
    struct Task {
        std::vector<Completion> waiting;
    };

    reactive::Executor& main_;
    std::function<std::optional<std::filesystem::path>()> cachesFolder_;
    std::string version_;
    std::function<std::filesystem::path()> temporaryFolder_;
    std::map<std::string, TemplatePreviewPicture> cached_;
    std::map<std::string, std::shared_ptr<Task>> running_;
    PressureSource pressureSource_;
    bool pressureStarted_ = false;
    // Reports posted to the main executor find the loader only while it exists.
    std::shared_ptr<TemplatePreviewLoader*> self_ = std::make_shared<TemplatePreviewLoader*>(this);
    std::unique_ptr<platform::MemoryPressureSource> pressure_; // last: stopped first
};

} // namespace kelvo::interop
