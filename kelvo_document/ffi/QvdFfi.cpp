// The qvd_ exports over the layered document. No exception leaves them: a failure answers null or a
// code, and only running out of memory ends the process.
#include "kelvo_document/include/qvd.h"

#include "kelvo_document/DocumentContainer.hpp"
#include "kelvo_document/DocumentError.hpp"
#include "kelvo_document/UnicodeText.hpp"

#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <string_view>

// The type that C callers hold only by pointer. Each handle owns its document by value, so
// deleting the handle releases everything in it.
struct QvdDocument {
    kelvo_document::Document document;
};

namespace qvd_ffi {

// A byte that a zero-length result points at; it is never read and never freed.
std::uint8_t emptyPlaceholder = 0;

// Runs body and turns an exception into the failure value that the caller chose. T is named at
// each call because the lambda's own type may differ, such as int for int32_t. The bad_alloc
// handler has to stand before the catch-all, or running out of memory would look like an ordinary
// failure.
template <class T, class F> T guarded(T failure, F&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        std::abort();
    } catch (...) {
        return failure;
    }
}

// text must not be null, so the exports test their pointers before they call this. The result is a
// copy, and the caller may release its buffer afterwards.
std::string textArgument(const char* text) {
    return kelvo_document::utf8_lossy(std::string_view(text));
}

// A malloc'd copy, or null when the text holds a NUL (it could not be returned whole).
char* returnedText(const std::string& text) {
    if (text.find('\0') != std::string::npos) return nullptr;
    // malloc pairs with the std::free in qvd_string_free; memory from new could not be released
    // there. The extra byte holds the terminator, which std::string keeps behind its text.
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy == nullptr) std::abort();
    std::memcpy(copy, text.data(), text.size() + 1);
    return copy;
}

// The length decides who owns the result: above 0 it is a malloc'd copy for the caller, at 0 it is
// the shared placeholder. Null stays free to mean failure.
std::uint8_t* returnedBytes(std::span<const std::uint8_t> bytes, std::size_t* outLen) {
    if (bytes.empty()) {
        *outLen = 0;
        return &emptyPlaceholder;
    }
    auto* copy = static_cast<std::uint8_t*>(std::malloc(bytes.size()));
    if (copy == nullptr) std::abort();
    std::memcpy(copy, bytes.data(), bytes.size());
    *outLen = bytes.size();
    return copy;
}

// The separator goes only between entries, so an empty list gives "". A keyword that itself holds
// a line feed comes back from splitKeywords as two.
std::string joinedKeywords(const std::vector<std::string>& keywords) {
    std::string joined;
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        if (i > 0) joined += '\n';
        joined += keywords[i];
    }
    return joined;
}

// For "a\n b " the pieces are "a" and " b ", stored as "a" and "b". An empty value gives an empty
// list.
std::vector<std::string> splitKeywords(std::string_view value) {
    std::vector<std::string> keywords;
    std::size_t start = 0;
    while (start <= value.size()) {
        // Without a further line feed, find gives npos and min cuts it to the end of the value.
        // start then becomes size + 1, which ends the loop.
        const std::size_t end = std::min(value.find('\n', start), value.size());
        const std::string_view piece = kelvo_document::trim_unicode_space(value.substr(start, end - start));
        if (!piece.empty()) keywords.emplace_back(piece);
        start = end + 1;
    }
    return keywords;
}

// The metadata field a camel-case key names; null for keys that are not plain texts.
template <class Metadata> auto plainTextField(Metadata& m, std::string_view key) -> decltype(&m.app) {
    // The return type follows the constness of m: reading through a const document gives a const
    // pointer, setting gives a writable one. Every field listed here must have the same type as
    // app.
    if (key == "app") return &m.app;
    if (key == "appVersion") return &m.app_version;
    if (key == "documentId") return &m.document_id;
    if (key == "title") return &m.title;
    if (key == "author") return &m.author;
    if (key == "colorProfile") return &m.color_profile;
    if (key == "createdAt") return &m.created_at;
    if (key == "modifiedAt") return &m.modified_at;
    if (key == "description") return &m.description;
    if (key == "copyright") return &m.copyright;
    if (key == "aiGenerated") return &m.ai_generated;
    return nullptr;
}

// plainTextField also finds three of these keys, so a setter has to ask here first.
bool readOnlyKey(std::string_view key) {
    return key == "documentId" || key == "createdAt" || key == "modifiedAt" || key == "thumbnail";
}

} // namespace qvd_ffi

extern "C" {

QvdDocument* qvd_document_new(const char* app, const char* title) {
    if (app == nullptr || title == nullptr) return nullptr;
    return qvd_ffi::guarded<QvdDocument*>(nullptr, [&] {
        // The arguments are converted inside the guard, so a throw there also ends as null. The
        // caller owns the handle until qvd_document_free.
        return new QvdDocument{
            kelvo_document::new_document(qvd_ffi::textArgument(app), qvd_ffi::textArgument(title))};
    });
}

QvdDocument* qvd_document_load(const char* path) {
    if (path == nullptr) return nullptr;
    return qvd_ffi::guarded<QvdDocument*>(nullptr, [&] {
        return new QvdDocument{
            kelvo_document::load_document(std::filesystem::path(qvd_ffi::textArgument(path)))};
    });
}

int32_t qvd_document_save(QvdDocument* doc, const char* path) {
    if (doc == nullptr || path == nullptr) return -1;
    return qvd_ffi::guarded<int32_t>(1, [&] {
        // Reaching the return means that nothing was thrown; a throw from the save becomes result
        // 1.
        kelvo_document::save_document(doc->document, std::filesystem::path(qvd_ffi::textArgument(path)));
        return 0;
    });
}

void qvd_document_free(QvdDocument* doc) {
    // Null is allowed. Texts and bytes fetched earlier are separate copies and outlive the handle.
    delete doc;
}

char* qvd_document_title(const QvdDocument* doc) {
    if (doc == nullptr) return nullptr;
    return qvd_ffi::guarded<char*>(nullptr,
                                   [&] { return qvd_ffi::returnedText(doc->document.metadata.title); });
}

void qvd_document_set_title(QvdDocument* doc, const char* title) {
    if (doc == nullptr || title == nullptr) return;
    // The guard needs some result type, so the 0 is a dummy and a failure goes unreported. The new
    // text is complete before the assignment, so a failed conversion keeps the old title.
    qvd_ffi::guarded<int>(0, [&] {
        doc->document.metadata.title = qvd_ffi::textArgument(title);
        return 0;
    });
}

char* qvd_document_meta_get(const QvdDocument* doc, const char* key) {
    if (doc == nullptr || key == nullptr) return nullptr;
    return qvd_ffi::guarded<char*>(nullptr, [&] {
        const auto& m = doc->document.metadata;
        const std::string_view name(key);
        if (const std::string* field = qvd_ffi::plainTextField(m, name)) return qvd_ffi::returnedText(*field);
        if (name == "keywords") return qvd_ffi::returnedText(qvd_ffi::joinedKeywords(m.keywords));
        // An absent thumbnail key or preview reads as "", the same answer as for an unknown key.
        if (name == "thumbnail") return qvd_ffi::returnedText(m.thumbnail.value_or(""));
        if (name == "preview") return qvd_ffi::returnedText(m.preview.value_or(""));
        // Also a malloc'd copy, so the caller frees it like any other text.
        return qvd_ffi::returnedText("");
    });
}

int32_t qvd_document_meta_set(QvdDocument* doc, const char* key, const char* value) {
    if (doc == nullptr || key == nullptr || value == nullptr) return -1;
    return qvd_ffi::guarded<int32_t>(1, [&] {
        auto& m = doc->document.metadata;
        const std::string_view name(key);
        // Refused before the value is converted or a field is looked up, so the document stays
        // untouched.
        if (qvd_ffi::readOnlyKey(name)) return 1;
        std::string text = qvd_ffi::textArgument(value);
        if (std::string* field = qvd_ffi::plainTextField(m, name)) {
            *field = std::move(text);
        } else if (name == "keywords") {
            // Replaces the whole list; a value of only white space clears it.
            m.keywords = qvd_ffi::splitKeywords(text);
        } else if (name == "preview") {
            m.preview =
                text.empty() ? std::optional<std::string>() : std::optional<std::string>(std::move(text));
        } else {
            return 1;
        }
        return 0;
    });
}

uint8_t* qvd_document_thumbnail(const QvdDocument* doc, size_t* out_len) {
    if (doc == nullptr || out_len == nullptr) return nullptr;
    *out_len = 0;
    const auto& thumbnail = doc->document.thumbnail;
    // Tested before returnedBytes, so an empty thumbnail gives null here and not the placeholder
    // that an empty asset gives.
    if (!thumbnail || thumbnail->empty()) return nullptr;
    return qvd_ffi::guarded<uint8_t*>(nullptr, [&] { return qvd_ffi::returnedBytes(*thumbnail, out_len); });
}

int32_t qvd_document_set_thumbnail(QvdDocument* doc, const uint8_t* bytes, size_t len) {
    if (doc == nullptr) return -1;
    return qvd_ffi::guarded<int32_t>(1, [&] {
        if (bytes != nullptr && len > 0) {
            // Copies the range, so the caller keeps ownership of its buffer.
            doc->document.thumbnail.emplace(bytes, bytes + len);
        } else {
            doc->document.thumbnail.reset();
        }
        return 0;
    });
}

char* qvd_document_add_asset(QvdDocument* doc, const char* name, const uint8_t* bytes, size_t len) {
    if (doc == nullptr || name == nullptr || bytes == nullptr) return nullptr;
    return qvd_ffi::guarded<char*>(nullptr, [&] {
        // The bytes are passed as a view of the caller's buffer, which must hold len readable
        // bytes during the call. The returned id is a text to free.
        return qvd_ffi::returnedText(
            kelvo_document::add_asset(doc->document, qvd_ffi::textArgument(name), std::span(bytes, len)));
    });
}

size_t qvd_document_asset_count(const QvdDocument* doc) {
    return doc == nullptr ? 0 : doc->document.assets.size();
}

char* qvd_document_asset_path(const QvdDocument* doc, size_t index) {
    // With two assets, indexes 0 and 1 are valid and 2 gives null.
    if (doc == nullptr || index >= doc->document.assets.size()) return nullptr;
    return qvd_ffi::guarded<char*>(nullptr,
                                   [&] { return qvd_ffi::returnedText(doc->document.assets[index].path); });
}

uint8_t* qvd_document_asset_data(const QvdDocument* doc, size_t index, size_t* out_len) {
    if (doc == nullptr || out_len == nullptr) return nullptr;
    *out_len = 0;
    // A bad index and an empty asset both leave the length at 0; only the pointer, null or not,
    // tells them apart.
    if (index >= doc->document.assets.size()) return nullptr;
    return qvd_ffi::guarded<uint8_t*>(
        nullptr, [&] { return qvd_ffi::returnedBytes(doc->document.assets[index].data, out_len); });
}

size_t qvd_document_layer_count(const QvdDocument* doc) {
    // Asked of the root layer on each call, with nothing cached here; a null document answers 0.
    return doc == nullptr ? 0 : doc->document.layer_tree.root.count();
}

void qvd_string_free(char* s) {
    // Only for texts that came from returnedText. Null is allowed.
    std::free(s);
}

void qvd_data_free(uint8_t* p, size_t len) {
    // Length 0 marks the static placeholder, which must not reach std::free. The caller therefore
    // passes back the exact length it received; 0 for a real buffer would leave it allocated.
    if (p == nullptr || len == 0) return;
    std::free(p);
}

} // extern "C"
