// Loads arbitrary bytes as a layered document file through the C interface: a refusal is NULL; a
// document that loads answers every question, saves, and loads again with the same title, assets and
// layer count.
#include "kelvo_document/include/qvd.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// The loader reads a path: one scratch folder per process.
const std::string& ordner() {
    static const std::string pfad = [] {
        char muster[] = "/tmp/fuzz_layered_document.XXXXXX";
        if (!mkdtemp(muster)) std::abort();
        return std::string(muster);
    }();
    // Registered once the path exists, so it runs before the path goes.
    static const bool aufgeraeumt = (std::atexit([] { std::filesystem::remove_all(ordner()); }), true);
    (void)aufgeraeumt;
    return pfad;
}

// None for a text that holds a NUL: the interface cannot return it whole.
std::optional<std::string> text(char* s) {
    if (!s) return std::nullopt;
    std::string t(s);
    qvd_string_free(s);
    return t;
}

struct Stand {
    std::optional<std::string> titel;
    size_t assets = 0;
    size_t ebenen = 0;
    bool operator==(const Stand&) const = default;
};

Stand befragen(const QvdDocument* doc) {
    Stand s{text(qvd_document_title(doc)), qvd_document_asset_count(doc), qvd_document_layer_count(doc)};
    for (const char* key : {"appVersion", "keywords", "preview", "documentId", "unbekannt"})
        text(qvd_document_meta_get(doc, key));
    size_t laenge = 1;
    if (uint8_t* bild = qvd_document_thumbnail(doc, &laenge)) {
        if (laenge == 0) __builtin_trap();
        qvd_data_free(bild, laenge);
    } else if (laenge != 0) {
        __builtin_trap();
    }
    for (size_t i = 0; i < s.assets; ++i) {
        text(qvd_document_asset_path(doc, i));
        size_t n = 0;
        uint8_t* bytes = qvd_document_asset_data(doc, i, &n);
        if (!bytes) __builtin_trap();
        qvd_data_free(bytes, n);
    }
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string eingabe = ordner() + "/eingabe.qvd";
    const std::string ausgabe = ordner() + "/ausgabe.qvd";
    std::FILE* f = std::fopen(eingabe.c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
    QvdDocument* doc = qvd_document_load(eingabe.c_str());
    if (!doc) return 0;
    const Stand vorher = befragen(doc);
    if (qvd_document_save(doc, ausgabe.c_str()) != 0) __builtin_trap();
    qvd_document_free(doc);
    QvdDocument* wieder = qvd_document_load(ausgabe.c_str());
    if (!wieder || !(befragen(wieder) == vorher)) __builtin_trap();
    qvd_document_free(wieder);
    return 0;
}
