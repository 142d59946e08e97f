// The sheet content that edits one entry of the user's library: keywords, description, tile size and
// the file names of its 3D model and wall view, with the wall-view picture when it can be found. The
// fields change a working copy; only the apply button writes it to the library.
#pragma once

#include "KelvoAssetKit/store/CADBibliothek.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace kelvo::ui {
class InspectorSection;
}

namespace kelvo::app {

class CommitTextField;
class MMEingabe;

class BibliotheksEintragBearbeitung : public QWidget {
    Q_OBJECT
public:
    // `fertig` runs on the main thread after a successful save.
    BibliotheksEintragBearbeitung(assets::CADBibliothekEintrag eintrag, std::function<void()> fertig,
                                  QWidget* parent = nullptr);

    const assets::CADBibliothekEintrag& eintrag() const { return eintrag_; }
    bool fehlgeschlagen() const { return fehlgeschlagen_; }

    // The text split at commas, each piece trimmed of blanks (not of line breaks); empty pieces go.
    static std::vector<std::string> stichworteAus(const QString& text);
    // None when the text holds nothing but blanks; else the text as typed.
    static std::optional<std::string> referenzAus(const QString& text);
    static QString stichworteText(const std::vector<std::string>& stichworte);

    ui::InspectorSection* sektion() const { return sektion_; }
    CommitTextField* stichworte() const { return stichworte_; }
    CommitTextField* beschreibung() const { return beschreibung_; }
    MMEingabe* kachel() const { return kachel_; }
    CommitTextField* darstellung3D() const { return darstellung3D_; }
    CommitTextField* wandAnsicht() const { return wandAnsicht_; }
    // Hidden while there is no picture.
    QLabel* bild() const { return bild_; }
    const QImage& wandBild() const { return wandBild_; }
    QLabel* fehlerText() const { return fehler_; }
    QPushButton* uebernehmenKnopf() const { return uebernehmen_; }

private:
    // The apply button's action.
    void sichere();
    void wandBildSuchen();
    void zeigeFehler();

    assets::CADBibliothekEintrag eintrag_;
    std::function<void()> fertig_;
    bool fehlgeschlagen_ = false;
    // The reference the picture was last looked up for.
    std::optional<std::optional<std::string>> gesuchteReferenz_;
    QImage wandBild_;

    ui::InspectorSection* sektion_;
    CommitTextField* stichworte_;
    CommitTextField* beschreibung_;
    MMEingabe* kachel_;
    CommitTextField* darstellung3D_;
    CommitTextField* wandAnsicht_;
    QLabel* bild_;
    QLabel* fehler_;
    QPushButton* uebernehmen_;
};

} // namespace kelvo::app
