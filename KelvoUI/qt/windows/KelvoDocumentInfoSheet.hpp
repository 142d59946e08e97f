// Shows a document's metadata in a wide sheet: thumbnail and five editable fields (title, author,
// description, keywords, copyright) above read-only facts. OK hands the edited record to `onSave` and
// closes; cancelling or closing otherwise calls nothing. The sheet never writes the record itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "KelvoUI/qt/controls/KelvoSheet.hpp"
#include "KelvoUI/qt/windows/KelvoDocumentInfo.hpp"

class QLineEdit;

namespace kelvo::ui {

class KelvoDocumentInfoSheet : public KelvoSheet {
    Q_OBJECT
public:
    using OnSave = std::function<void(const KelvoDocumentInfo& info)>;

    KelvoDocumentInfoSheet(KelvoDocumentInfo info, OnSave onSave, QWidget* fenster);

    // Opens the sheet window-modally on `fenster`; it deletes itself once closed.
    static KelvoDocumentInfoSheet* zeigen(QWidget* fenster, KelvoDocumentInfo info, OnSave onSave);

    // Pieces between "," and ";", trimmed of blanks and line breaks; empty pieces dropped, order,
    // duplicates and case kept.
    static std::vector<std::string> parseKeywords(const std::string& text);

    // The five fields, named by their label keys ("document.info.documentTitle" …).
    QLineEdit* feld(const QString& key) const;

private:
    void bestaetigen();

    KelvoDocumentInfo info_;
    QString keywordTextAnfang_;
    OnSave onSave_;
    QLineEdit* titel_;
    QLineEdit* autor_;
    QLineEdit* beschreibung_;
    QLineEdit* stichwoerter_;
    QLineEdit* copyright_;
};

} // namespace kelvo::ui
