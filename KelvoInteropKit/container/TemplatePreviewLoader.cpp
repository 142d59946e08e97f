// Making, caching and sharing template preview pictures.
#include "KelvoInteropKit/container/TemplatePreviewLoader.hpp"

#include "KelvoInteropKit/container/KelvoContainer.hpp"
#include "KelvoInteropKit/container/KelvoContainerDocument.hpp"
#include "KelvoInteropKit/formats/DocumentFormatMigration.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/ImageReader.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"

#include <openssl/evp.h>

#include <fstream>

namespace kelvo::interop {

namespace fs = std::filesystem;

namespace {

// Makes a preview picture for a template and keeps it by the template's id. A request is answered
// from memory, joins the task already running for that id, or posts a new task to the main
// executor. That task tries the disk file first, then has the template write a document into a
// work folder and takes its thumbnail or, without one, the rasterizer's picture. Bytes from either
// place count only once they decode. The two maps have no lock, so requests, clearing and tasks
// must stay on the main executor's thread.
std::string sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first: a byte 0x3a gives "3", then "a", so a SHA-256 digest of
        // 32 bytes becomes 64 characters.
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

// A file that cannot be opened gives none; an empty file gives an empty vector, which is a value.
std::optional<Bytes> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes data(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return std::nullopt;
    return data;
}

// An extension that names a file inside the work folder: no separators, not "." or "..".
bool plainExtension(std::string_view e) {
    // The backslash is refused as well because Windows takes it as a separator. An empty extension
    // passes and gives the file name "vorschau.".
    return e.find('/') == std::string_view::npos && e.find('\\') == std::string_view::npos &&
           e.find('\0') == std::string_view::npos && e != "." && e != "..";
}

// Deletes the folder on every way out of the scope, early returns and exceptions included. The
// error code overload keeps a failed removal from throwing out of the destructor.
struct RemovedAtEnd {
    fs::path path;
    ~RemovedAtEnd() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

} // namespace

std::optional<TemplatePreviewPicture> TemplatePreviewPicture::from(Bytes bytes) {
    // A header alone is no picture: the bytes must decode. They are kept as they came.
    uint32_t width = 0, height = 0;
    try {
        const platform::RGBAImage image = platform::ImageReader::decode(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        width = image.width;
        height = image.height;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (width == 0 || height == 0) return std::nullopt;
    // The decoder read through a view into these bytes, so they may be moved only now that it is
    // done.
    return TemplatePreviewPicture{std::move(bytes), width, height};
}

TemplatePreviewLoader::TemplatePreviewLoader(reactive::Executor& mainExecutor,
                                             std::function<std::optional<fs::path>()> cachesFolder)
    : TemplatePreviewLoader(mainExecutor, std::move(cachesFolder), std::string(frameworkVersion), nullptr,
                            nullptr) {}

// Starts nothing: the pressure source is only stored here and is called by the first `preview`. A
// null `temporaryFolder` stays null and is settled in `make`.
TemplatePreviewLoader::TemplatePreviewLoader(reactive::Executor& mainExecutor,
                                             std::function<std::optional<fs::path>()> cachesFolder,
                                             std::string version, std::function<fs::path()> temporaryFolder,
                                             PressureSource pressureSource)
    : main_(mainExecutor)
    , cachesFolder_(std::move(cachesFolder))
    , version_(std::move(version))
    , temporaryFolder_(std::move(temporaryFolder))
    , pressureSource_(pressureSource ? std::move(pressureSource)
                                     : [](platform::MemoryPressureSource::Handler h) {
                                           return platform::MemoryPressureSource::start(std::move(h));
                                       }) {}

TemplatePreviewLoader& TemplatePreviewLoader::shared() {
    static TemplatePreviewLoader loader(reactive::MainExecutor::main(), []() -> std::optional<fs::path> {
        auto caches = platform::PlatformFolders::caches();
        // An empty path must become none, or the cache file would be a path relative to the
        // working directory.
        if (caches.empty()) return std::nullopt;
        return caches;
    });
    return loader;
}

std::optional<fs::path> TemplatePreviewLoader::cacheFile(const Template& item) const {
    const auto caches = cachesFolder_ ? cachesFolder_() : std::nullopt;
    if (!caches) return std::nullopt;
    // The id with ".png" is the name, whatever its length or dots ("." gives "..png"); only an id with a
    // separator or a NUL would name a file elsewhere (a NUL cuts the name short), so that id alone is
    // named by its hash.
    const bool plainName = item.id.find('/') == std::string::npos && item.id.find('\0') == std::string::npos;
    // With version "0.7.6-beta" the id "brief" gives KelvoVorlagenVorschau/0.7.6-beta/brief.png
    // below the caches folder.
    return *caches / cacheFolderName / version_ / ((plainName ? item.id : sha256Hex(item.id)) + ".png");
}

void TemplatePreviewLoader::preview(const Template& item, Rasterizer rasterize, Completion done) {
    if (!pressureStarted_) {
        // The flag records the attempt, not its success: where the source comes back null, later
        // requests do not ask for it again.
        pressureStarted_ = true;
        std::weak_ptr<TemplatePreviewLoader*> self = self_;
        reactive::Executor& main = main_;
        pressure_ = pressureSource_([self, &main](platform::MemoryPressureSource::Level level) {
            const auto pressure = level == platform::MemoryPressureSource::Level::critical
                                      ? MemoryPressure::critical
                                      : MemoryPressure::warning;
            // The handler may run on any thread, so it only posts; the maps are touched once the
            // main executor runs this.
            main.post([self, pressure] {
                if (const auto loader = self.lock()) (*loader)->memoryPressure(pressure);
            });
        });
    }
    if (auto it = cached_.find(item.id); it != cached_.end()) {
        done(it->second);
        return;
    }
    if (auto it = running_.find(item.id); it != running_.end()) {
        // Only the callback joins. The picture is made with the template and rasterizer of the
        // request that started the task.
        it->second->waiting.push_back(std::move(done));
        return;
    }
    auto task = std::make_shared<Task>();
    task->waiting.push_back(std::move(done));
    running_[item.id] = task;
    // The template is captured by copy, since the caller's reference may be gone when the task
    // runs.
    main_.post([this, item, rasterize = std::move(rasterize), task] {
        const auto picture = make(item, rasterize);
        if (picture) cached_[item.id] = *picture;
        // After `clearMemory` a new request may have put its own task under this id. If task A is
        // still to finish and B is registered, A must leave B's entry alone.
        if (auto it = running_.find(item.id); it != running_.end() && it->second == task) running_.erase(it);
        // The waiters come last, with the maps up to date: one that asks again gets the cached
        // picture or, after a failure, starts a new task instead of joining this finished one.
        for (const auto& waiter : task->waiting)
            waiter(picture);
    });
}

void TemplatePreviewLoader::clearMemory() {
    cached_.clear();
    // Drops only the map's hold on the tasks. Each posted task keeps its own, so its waiters are
    // still called, while the next request for the same id starts afresh.
    running_.clear();
}

void TemplatePreviewLoader::memoryPressure(MemoryPressure level) {
    if (level != MemoryPressure::normal) clearMemory();
}

std::optional<TemplatePreviewPicture> TemplatePreviewLoader::make(const Template& item,
                                                                  const Rasterizer& rasterize) const {
    const auto cachePath = cacheFile(item);
    if (cachePath) {
        std::error_code ec;
        // A cached file that cannot be read or decoded is no failure: the picture is made anew
        // below and written over it.
        if (fs::is_regular_file(*cachePath, ec))
            if (auto data = readFile(*cachePath))
                if (auto picture = TemplatePreviewPicture::from(std::move(*data))) return picture;
    }

    // Checked after the disk cache, so a cached picture is served even for a template without
    // `create`.
    if (!plainExtension(item.fileExtension) || !item.create) return std::nullopt;
    std::error_code ec;
    const auto temporary = temporaryFolder_ ? temporaryFolder_() : fs::temp_directory_path(ec);
    if (ec || temporary.empty()) return std::nullopt;
    const auto work = temporary / (std::string(workFolderPrefix) + UUID::generate().uuidString());
    // The call returns false without an error when the folder exists already. Giving up then means
    // the cleanup below deletes only a folder made here.
    if (!fs::create_directories(work, ec) || ec) return std::nullopt;
    const RemovedAtEnd cleanup{work};

    const auto document = work / ("vorschau." + item.fileExtension);
    try {
        item.create(document);
    } catch (...) {
        return std::nullopt;
    }

    std::optional<Bytes> bytes;
    if (const auto format = DocumentFormatRegistry::formatForExtension(item.fileExtension)) {
        try {
            if (auto data = readFile(document)) {
                auto container = KelvoContainer::read(*data, document.filename().string(), *format,
                                                      DocumentFormatMigrator::shared(), document);
                bytes = KelvoContainerDocument(std::move(container)).thumbnailData();
            }
        } catch (...) {
            // An unreadable container counts as one without a thumbnail, so the rasterizer gets
            // its turn.
            bytes.reset();
        }
    }
    if (!bytes && rasterize) bytes = rasterize(document);
    if (!bytes) return std::nullopt;
    // A thumbnail that does not decode ends in none here; the rasterizer is asked only when there
    // are no thumbnail bytes.
    auto picture = TemplatePreviewPicture::from(std::move(*bytes));
    if (!picture) return std::nullopt;

    if (cachePath) {
        try {
            fs::create_directories(cachePath->parent_path(), ec);
            platform::AtomicFile::write(*cachePath,
                                        std::string_view(reinterpret_cast<const char*>(picture->bytes.data()),
                                                         picture->bytes.size()));
        } catch (...) {
            // The disk cache is only a shortcut.
        }
    }
    return picture;
}

} // namespace kelvo::interop
