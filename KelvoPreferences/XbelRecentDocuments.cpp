#include "KelvoPreferences/XbelRecentDocuments.hpp"

#include "KelvoFoundation/HexZiffer.hpp"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

#include <pugixml.hpp>

#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/XMLEntitaeten.hpp"

namespace kelvo::preferences {

namespace fs = std::filesystem;

namespace {

constexpr const char* freedesktopOwner = "http://freedesktop.org";
constexpr const char* bookmarkNamespace = "http://www.freedesktop.org/standards/desktop-bookmarks";
constexpr const char* mimeNamespace = "http://www.freedesktop.org/standards/shared-mime-info";

// "2026-03-04T08:15:00.123456Z", the form the desktop libraries write.
std::string zeitText(std::chrono::system_clock::time_point t) {
    const auto sekunden = std::chrono::floor<std::chrono::seconds>(t);
    const auto mikro = std::chrono::duration_cast<std::chrono::microseconds>(t - sekunden).count();
    const std::time_t tt = std::chrono::system_clock::to_time_t(sekunden);
    std::tm utc{};
    gmtime_r(&tt, &utc);
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%04d-%02d-%02dT%02d:%02d:%02d.%06lldZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<long long>(mikro));
    return puffer;
}

// The path of a file URI, for comparing entries written by other programs with other escapes.
std::optional<std::string> pfadAusURI(std::string_view uri) {
    constexpr std::string_view vorsatz = "file://";
    if (!uri.starts_with(vorsatz)) return std::nullopt;
    uri.remove_prefix(vorsatz.size());
    std::string pfad;
    for (size_t i = 0; i < uri.size(); ++i) {
        if (uri[i] == '%' && i + 2 < uri.size() && hexZiffer(uri[i + 1]) >= 0 && hexZiffer(uri[i + 2]) >= 0) {
            pfad += static_cast<char>(hexZiffer(uri[i + 1]) * 16 + hexZiffer(uri[i + 2]));
            i += 2;
        } else {
            pfad += uri[i];
        }
    }
    return pfad;
}

pugi::xml_node kind(pugi::xml_node eltern, const char* name) {
    pugi::xml_node k = eltern.child(name);
    return k ? k : eltern.append_child(name);
}

pugi::xml_node freedesktopMetadaten(pugi::xml_node bookmark) {
    pugi::xml_node info = kind(bookmark, "info");
    for (pugi::xml_node m : info.children("metadata"))
        if (std::string_view(m.attribute("owner").value()) == freedesktopOwner) return m;
    pugi::xml_node m = info.append_child("metadata");
    m.append_attribute("owner") = freedesktopOwner;
    return m;
}

void setze(pugi::xml_node knoten, const char* name, const std::string& wert) {
    pugi::xml_attribute a = knoten.attribute(name);
    if (!a) a = knoten.append_attribute(name);
    a.set_value(wert.c_str());
}

} // namespace

SystemRecentDocuments& SystemRecentDocuments::standard() {
    static XbelRecentDocuments liste;
    return liste;
}

XbelRecentDocuments::XbelRecentDocuments()
    : XbelRecentDocuments(Options{}) {}

XbelRecentDocuments::XbelRecentDocuments(Options options)
    : options_(std::move(options)) {}

fs::path XbelRecentDocuments::defaultFile() {
    return platform::PlatformFolders::applicationSupport() / "recently-used.xbel";
}

std::string XbelRecentDocuments::defaultMimeType(const fs::path& document) {
    return document.extension() == ".qvcad" ? "application/x-kelvocad" : "application/octet-stream";
}

std::string XbelRecentDocuments::fileURI(const fs::path& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : path.string()) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' ||
            b == '.' || b == '_' || b == '~' || b == '/') {
            uri += c;
        } else {
            uri += '%';
            uri += hex[b >> 4];
            uri += hex[b & 15];
        }
    }
    return uri;
}

namespace {

// Loads the list; false when a file is there but is no list we may rewrite.
bool lade(const fs::path& datei, pugi::xml_document& doc) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(datei, ec))) {
        auto decl = doc.append_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
        decl.append_attribute("encoding") = "UTF-8";
        pugi::xml_node root = doc.append_child("xbel");
        root.append_attribute("version") = "1.0";
        root.append_attribute("xmlns:bookmark") = bookmarkNamespace;
        root.append_attribute("xmlns:mime") = mimeNamespace;
        return true;
    }
    std::ifstream ein(datei, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    if (!ein.good() && !ein.eof()) return false;
    // Written back, a reference to an entity of the document type would lose its declaration.
    if (platform::XMLEntitaeten::verweistAufDeklarierte(
            {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}))
        return false;
    const pugi::xml_parse_result ok =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration);
    pugi::xml_node root = doc.child("xbel");
    if (!ok || !root) return false;
    if (!root.attribute("xmlns:bookmark")) root.append_attribute("xmlns:bookmark") = bookmarkNamespace;
    if (!root.attribute("xmlns:mime")) root.append_attribute("xmlns:mime") = mimeNamespace;
    return true;
}

void speichere(const fs::path& datei, const pugi::xml_document& doc) {
    std::ostringstream text;
    doc.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    try {
        std::error_code ec;
        fs::create_directories(datei.parent_path(), ec);
        platform::AtomicFile::write(datei, text.str());
    } catch (const platform::AtomicFileError&) {
        // The desktop's list is a courtesy; the old file stays whole.
    }
}

} // namespace

void XbelRecentDocuments::noteNewRecentDocument(const fs::path& document) {
    const fs::path datei = options_.file();
    pugi::xml_document doc;
    if (!lade(datei, doc)) return;
    pugi::xml_node root = doc.child("xbel");
    const std::string jetzt = zeitText(options_.clock());
    const std::string pfad = document.string();

    pugi::xml_node bookmark;
    for (pugi::xml_node b : root.children("bookmark"))
        if (pfadAusURI(b.attribute("href").value()) == pfad) {
            bookmark = b;
            break;
        }
    if (!bookmark) {
        bookmark = root.append_child("bookmark");
        bookmark.append_attribute("href") = fileURI(document).c_str();
        bookmark.append_attribute("added") = jetzt.c_str();
    }
    setze(bookmark, "modified", jetzt);
    setze(bookmark, "visited", jetzt);

    pugi::xml_node meta = freedesktopMetadaten(bookmark);
    if (!meta.child("mime:mime-type")) {
        meta.prepend_child("mime:mime-type").append_attribute("type") = options_.mimeType(document).c_str();
    }
    pugi::xml_node apps = kind(meta, "bookmark:applications");
    pugi::xml_node app =
        apps.find_child_by_attribute("bookmark:application", "name", options_.applicationName.c_str());
    if (!app) {
        app = apps.append_child("bookmark:application");
        app.append_attribute("name") = options_.applicationName.c_str();
        app.append_attribute("exec") = ("'" + options_.exec + "'").c_str();
    }
    setze(app, "modified", jetzt);
    setze(app, "count", std::to_string(app.attribute("count").as_llong(0) + 1));
    speichere(datei, doc);
}

void XbelRecentDocuments::clearRecentDocuments() {
    const fs::path datei = options_.file();
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(datei, ec))) return;
    pugi::xml_document doc;
    if (!lade(datei, doc)) return;
    pugi::xml_node root = doc.child("xbel");
    bool geaendert = false;
    for (pugi::xml_node b = root.child("bookmark"); b;) {
        pugi::xml_node naechster = b.next_sibling("bookmark");
        bool andere = false;
        bool unsere = false;
        for (pugi::xml_node meta : b.child("info").children("metadata")) {
            for (pugi::xml_node apps : meta.children("bookmark:applications")) {
                for (pugi::xml_node a = apps.child("bookmark:application"); a;) {
                    pugi::xml_node weiter = a.next_sibling("bookmark:application");
                    if (options_.applicationName == a.attribute("name").value()) {
                        apps.remove_child(a);
                        unsere = true;
                    } else {
                        andere = true;
                    }
                    a = weiter;
                }
            }
        }
        // An entry without any program left is no entry of the list.
        if (unsere && !andere) root.remove_child(b);
        geaendert = geaendert || unsere;
        b = naechster;
    }
    if (geaendert) speichere(datei, doc);
}

} // namespace kelvo::preferences
