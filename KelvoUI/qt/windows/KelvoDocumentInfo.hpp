// The metadata of one document as the information sheet shows and edits it. Timestamps are stored
// internet date-time texts; the thumbnail takes no part in equality.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QImage>

namespace kelvo::ui {

struct KelvoDocumentInfo {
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
    bool aiGenerated = false;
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
