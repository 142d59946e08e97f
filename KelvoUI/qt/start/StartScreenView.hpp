// What a window without a document shows: the app's name on its brand background, a grid of entry
// tiles, up to twelve template cards that create a new document with one click, and the recent
// documents. Everything shown and every effect of a click comes from the inputs.
#pragma once

#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KelvoUI/qt/start/TemplatePreviewImage.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"
#include "KelvoUI/suite/StartAction.hpp"
#include "KelvoUI/suite/templates/Template.hpp"

class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;

namespace kelvo::ui {

class StartScreenView : public QWidget {
    Q_OBJECT
public:
    struct Eingaben {
        AppIdentity identity;
        std::vector<StartAction> actions;
        // Display texts, newest first.
        std::vector<std::string> recents;
        // With the position of the clicked recent entry.
        std::function<void(int)> onOpenRecent;
        std::function<void()> onTemplatePickerRequested;
        std::function<void()> onContentPacksRequested;
        std::vector<Template> templates; // the first twelve become cards
        TemplatePreviewImage::Provider templatePreview;
        // The receiver owns the created file.
        std::function<void(const Template&, const std::filesystem::path&)> onTemplateCreated;
    };
    // Shows the failure of a card's creation and calls `geschlossen` once it is dismissed.
    using Fehlermeldung = std::function<void(QWidget* parent, const QString& titel, const QString& text,
                                             std::function<void()> geschlossen)>;

    static constexpr int maxVorlagen = 12;

    explicit StartScreenView(Eingaben eingaben, QWidget* parent = nullptr);

    // A tile takes 240 points plus 9 of spacing: floor((width + 9) / 249), at least 1.
    static int spaltenBudget(double breite);
    // As few columns as give the same number of rows within the budget.
    static int ausgewogeneSpalten(int anzahl, int maxSpalten);

    double einstiegsBreite() const { return einstiegsBreite_; }
    int einstiegsSpalten() const { return einstiegsSpalten_; }
    bool erzeugtGerade() const { return erzeugtGerade_; }
    const std::optional<std::string>& erzeugenFehlgeschlagen() const { return erzeugenFehlgeschlagen_; }

    // Documentation and examples open through the desktop; the view installs this when no opener is set.
    static void installiereDesktopOeffner();

    // Replaces the message box (tests answer it themselves).
    void setFehlermeldung(Fehlermeldung meldung) { fehlermeldung_ = std::move(meldung); }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* baueKopf();
    QWidget* baueEinstiege();
    QWidget* baueVorlagen();
    QWidget* baueZuletzt();
    void ordneEinstiege();
    void ordneKarten();
    void klick(const StartAction& eintrag);
    void erzeuge(const Template& vorlage);
    void zeigeFehler();
    void faerbe();

    Eingaben eingaben_;
    bool erzeugtGerade_ = false;
    double einstiegsBreite_ = 960;
    int einstiegsSpalten_ = 0;
    int kartenSpalten_ = 0;
    std::optional<std::string> erzeugenFehlgeschlagen_;
    Fehlermeldung fehlermeldung_;

    QScrollArea* scroll_ = nullptr;
    QWidget* einstiege_ = nullptr;
    QGridLayout* einstiegsGitter_ = nullptr;
    std::vector<QWidget*> kacheln_;
    QWidget* vorlagen_ = nullptr;
    QGridLayout* kartenGitter_ = nullptr;
    std::vector<QWidget*> karten_;
    std::vector<QLabel*> nebenTexte_;
    QPushButton* alleVorlagen_ = nullptr;
};

} // namespace kelvo::ui
