// The asset library browser: a window of its own (with title; it obeys library commands) or a
// collapsible part of a side panel. Header with title or show/hide link, count and import button; when
// open the filter bar, the grid, the notice line and the stock-library section; the focused asset's
// inspector at the right. It runs import and export, shows errors in an alert and presents the batch
// metadata and save-search sheets and, while an asset is being edited, the asset editor sheet.
#pragma once

#include "KelvoAssetKit/AssetLibrary/AssetLibraryBefehl.hpp"
#include "KelvoAssetKit/AssetLibrary/AssetLibraryViewModel.hpp"
#include "KelvoAssetKit/qt/AssetLibraryView/AssetLibraryAnzeige.hpp"
#include "KelvoAssetKit/qt/AssetLibraryView/AssetLibraryDienste.hpp"
#include "KelvoAssetKit/qt/AssetLibraryView/AssetLibrarySheets.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoReactiveKit/Published.hpp"

#include <functional>
#include <memory>
#include <vector>

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kelvo::platform {
class UserDefaults;
}

namespace kelvo::reactive {
class LinkedObjectNotificationCenter;
}

namespace kelvo::assets {

class AssetEditorSheet;
class AssetGridView;
class AssetInspector;
class GrundbestandBibliothek;
class GrundbestandSection;
class ThumbnailRepository;

struct AssetLibraryViewTeile {
    // The desktop services; the Qt ones when empty.
    std::shared_ptr<AssetLibraryDienste> dienste;
    // Where the two flags live; the programs' shared suite when empty.
    platform::UserDefaults* defaults = nullptr;
    // The stock library the section browses; the shared one when empty. Must outlive the view.
    GrundbestandBibliothek* bibliothek = nullptr;
    // Preview lookups of the inspector and the editor; the shared repository and centre when empty.
    std::shared_ptr<ThumbnailRepository> repository;
    std::shared_ptr<reactive::LinkedObjectNotificationCenter> center;
};

class AssetLibraryView : public QWidget {
    Q_OBJECT
public:
    AssetLibraryView(std::shared_ptr<AssetLibraryViewModel> viewModel, bool showsTitle,
                     AssetLibraryViewTeile teile = {}, QWidget* parent = nullptr);
    ~AssetLibraryView() override;

    const std::shared_ptr<AssetLibraryViewModel>& viewModel() const { return viewModel_; }
    bool showsTitle() const { return showsTitle_; }
    // Stand-alone, or embedded and expanded.
    bool istOffen() const;

    // A command notification's user info: its "befehl" entry must be a text that parses; anything else
    // is ignored, as is every command to an embedded browser.
    void empfange(const json::JSONValue& userInfo);
    // The import chooser's answer: a failure is logged and reported, files are imported.
    void importAssets(const AssetLibraryDienste::ImportAuswahl& auswahl);

    // The view's own state, as the sheets and menus use it.
    bool zeigtStapelSheet() const { return stapelSheet_ != nullptr; }
    bool zeigtSucheSpeichern() const { return sucheSheet_ != nullptr; }
    void setZeigtStapelSheet(bool zeigen);
    void setZeigtSucheSpeichern(bool zeigen);
    const asset_library_anzeige::AssetStapelEingabe& stapel() const { return stapel_; }
    const std::string& neuerSuchname() const { return neuerSuchname_; }
    AssetStapelSheet* stapelSheet() const { return stapelSheet_; }
    AssetSucheSpeichernSheet* sucheSpeichernSheet() const { return sucheSheet_; }

    // Parts, for the hosts and tests.
    QLabel* titel() const { return titel_; }
    QPushButton* umschalter() const { return umschalter_; }
    QLabel* anzahl() const { return anzahl_; }
    QToolButton* importKnopf() const { return importKnopf_; }
    QWidget* koerper() const { return koerper_; }
    QWidget* filterLeiste() const { return filterLeiste_; }
    QLineEdit* suchfeld() const { return suchfeld_; }
    QToolButton* bewertungsMenue() const { return bewertungsMenue_; }
    QToolButton* farbMenue() const { return farbMenue_; }
    QToolButton* dublettenMenue() const { return dublettenMenue_; }
    QToolButton* suchMenue() const { return suchMenue_; }
    AssetGridView* grid() const { return grid_; }
    QLabel* hinweis() const { return hinweis_; }
    QPushButton* grundbestandKnopf() const { return grundbestandKnopf_; }
    QWidget* grundbestandBereich() const { return grundbestandBereich_; }
    QWidget* inspektorBereich() const { return inspektorBereich_; }
    // While shown: the stock section, the focused asset's inspector, the open editor sheet.
    GrundbestandSection* grundbestand() const;
    AssetInspector* inspektor() const;
    AssetEditorSheet* editorSheet() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void exportiere();
    // Carries out a command as one posted by notification would (a stand-alone browser only).
    void fuehreAus(const AssetLibraryBefehl& befehl);
    void baueKopf(QVBoxLayout* spalte);
    void baueKoerper(QVBoxLayout* spalte);
    QWidget* baueFilterLeiste();
    QWidget* baueWerkzeugZeile();
    void baueMenues();
    void baueChipZeilen();
    void beobachte();
    // Colours of the theme in force; again whenever the theme changes.
    void faerbe();
    // The texts that no state change sets again, in the interface language.
    void texteSetzen();
    void aktualisiere();
    void aktualisiereInspektor();
    void aktualisiereGrundbestand();
    void befehlEmpfangen(const std::string& kennung);
    void zeigeImport();
    void zeigeFehler();
    void zeigeEditor();
    bool inspektorOffen() const;
    bool grundbestandManuell() const;

    std::shared_ptr<AssetLibraryViewModel> viewModel_;
    bool showsTitle_;
    AssetLibraryViewTeile teile_;
    std::vector<reactive::Subscription> beobachter_;
    reactive::Subscription befehle_;
    asset_library_anzeige::AssetStapelEingabe stapel_;
    std::string neuerSuchname_;
    bool geladen_ = false;
    bool zeigtAuswahl_ = false;
    bool zeigtFehler_ = false;
    std::optional<UUID> letzterInspektor_;

    QWidget* haupt_ = nullptr;
    QWidget* suchRahmen_ = nullptr;
    QWidget* suchLupe_ = nullptr;
    std::vector<QWidget*> trennlinien_;
    bool faerbt_ = false;
    QLabel* titel_ = nullptr;
    QPushButton* umschalter_ = nullptr;
    QLabel* anzahl_ = nullptr;
    QToolButton* importKnopf_ = nullptr;
    QWidget* koerper_ = nullptr;
    QWidget* filterLeiste_ = nullptr;
    QWidget* typChips_ = nullptr;
    QWidget* chipZeilen_ = nullptr;
    QLineEdit* suchfeld_ = nullptr;
    QToolButton* bewertungsMenue_ = nullptr;
    QToolButton* farbMenue_ = nullptr;
    QToolButton* dublettenMenue_ = nullptr;
    QToolButton* suchMenue_ = nullptr;
    AssetGridView* grid_ = nullptr;
    QLabel* hinweis_ = nullptr;
    QPushButton* grundbestandKnopf_ = nullptr;
    QWidget* grundbestandBereich_ = nullptr;
    QWidget* inspektorBereich_ = nullptr;
    QPointer<GrundbestandSection> grundbestand_;
    QPointer<AssetInspector> inspektor_;
    QPointer<AssetEditorSheet> editor_;
    QPointer<AssetStapelSheet> stapelSheet_;
    QPointer<AssetSucheSpeichernSheet> sucheSheet_;
};

} // namespace kelvo::assets
