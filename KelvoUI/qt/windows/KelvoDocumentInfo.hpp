// The metadata of one document as the information sheet shows and edits it. Timestamps are stored
// internet date-time texts; the thumbnail takes no part in equality.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QImage>

namespace kelvo::ui {

struct KelvoDocumentInfo {
    // Every value comes from the caller's document, in field order; nothing is left to a default.
    KelvoDocumentInfo(std::string sourceApp, std::string appVersion, std::string createdAt,
                      std::string modifiedAt, std::string documentID, std::string title, std::string author,
                      std::string description, std::vector<std::string> keywords, std::string copyright,
                      bool aiGenerated, std::vector<std::string> importedLayoutNames,
                      std::optional<QImage> thumbnail)
        : sourceApp(std::move(sourceApp))
        , appVersion(std::move(appVersion))
        , createdAt(std::move(createdAt))
        , modifiedAt(std::move(modifiedAt))
        , documentID(std::move(documentID))
        , title(std::move(title))
        , author(std::move(author))
        , description(std::move(description))
        , keywords(std::move(keywords))
        , copyright(std::move(copyright))
        , aiGenerated(aiGenerated)
        , importedLayoutNames(std::move(importedLayoutNames))
        , thumbnail(std::move(thumbnail)) {}

    std::string sourceApp;
    std::string appVersion;
    std::string createdAt;
    std::string modifiedAt;
    std::string documentID;
    std::string title;
    std::string author;
    std::string description;
    std::vector<std::string> keywords;
    std::string copyright;
    bool aiGenerated;
    std::vector<std::string> importedLayoutNames;
    std::optional<QImage> thumbnail;

    bool operator==(const KelvoDocumentInfo& other) const {
        return sourceApp == other.sourceApp && appVersion == other.appVersion &&
               createdAt == other.createdAt && modifiedAt == other.modifiedAt &&
               documentID == other.documentID && title == other.title && author == other.author &&
               description == other.description && keywords == other.keywords &&
               copyright == other.copyright && aiGenerated == other.aiGenerated &&
               importedLayoutNames == other.importedLayoutNames;
    }
};

} // namespace kelvo::ui
