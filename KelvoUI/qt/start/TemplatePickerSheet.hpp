// The modal sheet in which an application offers all of its templates: grouped by category (or by
// application when several offer templates), the six used last first; one template in a larger
// preview with a brand kit and its variables; Create writes the document through the template and
// hands it to the host. Recently used ids live in the user defaults.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"
#include "KelvoUI/qt/start/TemplatePreviewImage.hpp"
#include "KelvoUI/suite/templates/BrandkitChoice.hpp"
#include "KelvoUI/suite/templates/Template.hpp"
#include "KelvoUI/suite/templates/TemplateContext.hpp"

class QComboBox;
class QScrollArea;
class QStackedWidget;
class QSplitter;
class QVBoxLayout;

namespace kelvo::platform {
class UserDefaults;
}

namespace kelvo::ui {

class TemplatePickerSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr std::string_view recentKey = "kelvo.templatePicker.recent";
    static constexpr std::string_view recentGroupID = "kelvo.recent";
    static constexpr std::size_t maxRecent = 6;

    // Gets the template and the new temporary file, which it owns from then on.
    using OnCreated = std::function<void(const Template&, const std::filesystem::path&)>;
    // Shows the failed creation's alert and calls `geschlossen` once it is dismissed.
    using Fehlermeldung = std::function<void(QWidget* parent, const QString& titel, const QString& text,
                                             std::function<void()> geschlossen)>;

    struct Gruppe {
        Gruppe(std::string id, std::string title, KelvoGlyph glyph,
               std::optional<DesignTokens::KelvoColor> tintColor, std::vector<Template> templates)
            : id(std::move(id))
            , title(std::move(title))
            , glyph(glyph)
            , tintColor(std::move(tintColor))
            , templates(std::move(templates)) {}

        std::string id;
        std::string title;
        KelvoGlyph glyph;
        // Absent: the system's accent (the recent group).
        std::optional<DesignTokens::KelvoColor> tintColor;
        std::vector<Template> templates;
    };

    TemplatePickerSheet(std::vector<Template> templates,
                        const std::vector<BrandkitChoice>& availableBrandkits,
                        TemplatePreviewImage::Provider previewProvider, OnCreated onCreated,
                        QWidget* parent = nullptr);
    // With the user defaults the recent ids are read from and written to.
    TemplatePickerSheet(std::vector<Template> templates,
                        const std::vector<BrandkitChoice>& availableBrandkits,
                        TemplatePreviewImage::Provider previewProvider, OnCreated onCreated, QWidget* parent,
                        platform::UserDefaults& defaults);

    // The brand-kit menu: empty for none given, else `none` first and once, then the others in order.
    static std::vector<BrandkitChoice> brandkitEintraege(const std::vector<BrandkitChoice>& given);
    // Fewer than two distinct app ids.
    static bool isSingleApp(const std::vector<Template>& templates);
    // By category in category order (one app), else by app id in order of first appearance.
    static std::vector<Gruppe> gruppen(const std::vector<Template>& templates);
    // The stored text split at line feeds, empty pieces dropped.
    static std::vector<std::string> recentIDs(std::string_view stored);
    // `id` first, then the other ids in order, at most `maximum`.
    static std::vector<std::string> recentEintragen(const std::string& id,
                                                    const std::vector<std::string>& ids, std::size_t maximum);
    // The first template of each of the first six ids; ids without one are skipped.
    static std::vector<Template> recentAufloesung(const std::vector<Template>& templates,
                                                  const std::vector<std::string>& ids);
    // accent from secondary and dark from neutral where they are missing.
    static std::map<std::string, std::string> brandMitErsatz(std::map<std::string, std::string> brand);

    const std::vector<Template>& templates() const { return templates_; }
    const std::vector<BrandkitChoice>& availableBrandkits() const { return availableBrandkits_; }
    std::vector<std::string> recentTemplateIDs() const;
    std::optional<Gruppe> recentGruppe() const;
    const std::optional<Template>& selectedTemplate() const { return selectedTemplate_; }
    const BrandkitChoice& selectedBrandkit() const { return selectedBrandkit_; }
    const std::map<std::string, std::string>& variableValues() const { return variableValues_; }
    bool isCreating() const { return isCreating_; }
    const std::optional<std::string>& creationErrorMessage() const { return creationErrorMessage_; }
    // Typed values, the chosen kit's entries with their fallbacks, now, the system's locale.
    TemplateContext makeContext() const;

    // Replaces the message box (tests answer it themselves).
    void setFehlermeldung(Fehlermeldung meldung) { fehlermeldung_ = std::move(meldung); }

    // A click on a tile: selects the template and clears brand kit and values.
    void waehle(const Template& vorlage);
    // The Create action for the selected template.
    void createDocument(const Template& vorlage);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* baueKopf();
    QWidget* baueListe();
    QWidget* baueLeer();
    void fuelleListe();
    void zeigeVorschau();
    QWidget* baueVorschau(const Template& vorlage);
    QWidget* baueOptionen(const Template& vorlage);
    QWidget* baueKnoepfe(const Template& vorlage);
    void zeigeFehler();
    void faerbe();

    std::vector<Template> templates_;
    std::vector<BrandkitChoice> availableBrandkits_;
    TemplatePreviewImage::Provider previewProvider_;
    OnCreated onCreated_;
    platform::UserDefaults& defaults_;
    Fehlermeldung fehlermeldung_;

    std::optional<Template> selectedTemplate_;
    BrandkitChoice selectedBrandkit_;
    std::map<std::string, std::string> variableValues_;
    bool isCreating_ = false;
    // Built by the constructor and not yet shown: the first showing needs no second build.
    bool listeFrisch_ = true;
    std::optional<std::string> creationErrorMessage_;

    QScrollArea* liste_ = nullptr;
    QStackedWidget* detail_ = nullptr;
    QWidget* vorschau_ = nullptr;
    QSplitter* teiler_ = nullptr;
    std::vector<QWidget*> kacheln_;
    // Secondary texts and buttons; those of a replaced preview drop out once deleted.
    std::vector<QPointer<QLabel>> nebenTexte_;
    std::vector<QPointer<QPushButton>> nebenKnoepfe_;
};

} // namespace kelvo::ui
