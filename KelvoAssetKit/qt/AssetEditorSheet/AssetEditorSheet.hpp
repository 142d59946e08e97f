// The sheet in which the user edits one asset: name, type, note and tags, the file's facts (read only),
// client and project, and relations to brand kits, contacts and tasks. A window-modal sheet of the
// window given. The asset and the pick lists are read on the sheet's own serial queue when it is made;
// until they arrive the sections are disabled. A row that is missing or cannot be read leaves the asset
// as given; a failed read is only logged. Save writes everything in one store transaction on that
// queue: nothing reaches the library before it, and a failure leaves the store as it was and the sheet
// open with the edits and the error in red. Relations that could not be loaded are never written.
#pragma once

#include "KelvoAssetKit/qt/AssetEditorSheet/AssetEditorModel.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailRepository.hpp"
#include "KelvoReactiveKit/LinkedObjectNotificationCenter.hpp"
#include "KelvoUI/design/DesignTokens.hpp"

#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace kelvo::reactive {
class SerialQueue;
}

namespace kelvo::ui {
class KelvoSheetConfirm;
}

namespace kelvo::assets {

class AssetThumbnailImage;
class FlowLayout;

// Laid out as this sheet's own description gives it, not on the suite's sheet frame, whose height cap
// and large title belong to the standard sheets: the title in the headline font, the preview, the
// scrolling sections, the error line and the buttons in one stack padded and spaced by 9; at least 400
// by 480, opened at 460 by 600, with no maximum.
class AssetEditorSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr double previewSize = 160;
    static constexpr double previewCornerRadius = 8;
    static constexpr int minimumWidth = 400;
    static constexpr int minimumHeight = 480;
    static constexpr int idealWidth = 460;
    static constexpr int idealHeight = 600;
    // The padding around the stack and the spacing between its parts.
    static constexpr int spacing = 9;

    struct Options {
        std::vector<AssetRelationCandidate> contactCandidates;
        std::vector<AssetRelationCandidate> taskCandidates;
        // Absent: the shared brand-kit library's kits as they stand when the load arrives.
        std::optional<std::vector<Brandkit>> brandkits;
        // Preview lookups; absent: the shared repository and default centre.
        std::shared_ptr<ThumbnailRepository> repository;
        std::shared_ptr<reactive::LinkedObjectNotificationCenter> center;
        // Called on the main thread with the asset as saved, also when the sheet was closed (its
        // cancel does not stop a save under way) before the save ended.
        std::function<void(const Asset&)> onSave;
    };

    // Edits the asset as the store holds it when the sheet opens. Without a store the default asset
    // database is opened; when that fails too, the sheet edits `asset` as given, loads no pick lists and
    // answers Save with "asset.editor.errorNoStore", writing nothing.
    AssetEditorSheet(std::shared_ptr<AssetStore> store, const Asset& asset, QWidget* parent, Options options);
    ~AssetEditorSheet() override;

    // Whether the asset and pick lists have arrived (also when the pick lists failed).
    bool isLoaded() const { return model_ != nullptr; }
    bool isSaving() const { return saving_; }
    // The edit state; null until loaded.
    AssetEditorModel* model() const { return model_.get(); }
    // The text in red under the sections, empty when none.
    QString errorText() const;
    QLabel* title() const { return title_; }
    QScrollArea* sectionsArea() const { return sectionsArea_; }
    // The ideal size, whatever the sections hold: they scroll.
    QSize sizeHint() const override;
    ui::KelvoSheetConfirm* saveButton() const { return save_; }
    QLineEdit* nameField() const { return name_; }
    QComboBox* typePicker() const { return type_; }
    QPlainTextEdit* noteEditor() const { return note_; }
    QLineEdit* newTagField() const { return newTag_; }
    QComboBox* clientPicker() const { return client_; }
    QComboBox* projectPicker() const { return project_; }
    // The add menu of a group (tags: the tag menu); null while the group shows none.
    QToolButton* addMenu(std::optional<RelationType> group) const;
    // Chip texts of a group (tags: the tag chips), in order.
    QStringList chips(std::optional<RelationType> group) const;
    // Presses the remove button of a chip; false when there is none of that text.
    bool removeChip(std::optional<RelationType> group, const QString& text);
    // The note shown while no contacts and tasks are handed in; null otherwise.
    QLabel* managedByOfficeNote() const { return managedByOffice_; }
    AssetThumbnailImage* preview() const { return preview_; }

    // Runs the save as the button does.
    void save();

signals:
    // After a successful save, with the asset as saved; the sheet then closes.
    void gespeichert(const kelvo::assets::Asset& asset);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A new interface language names everything anew; the edits stay.
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // One flow of chips and its add menu; the tags use the key tagGroup, relation groups their type.
    struct Group {
        FlowLayout* flow = nullptr;
        std::vector<std::pair<QString, QToolButton*>> chips;
        QToolButton* menu = nullptr;
    };
    static constexpr int tagGroup = -1;
    static int groupKey(std::optional<RelationType> group);

    void themaAbgleichen();
    void loaded(std::shared_ptr<AssetEditorModel> model);
    void showError(const QString& text);
    void buildSections();
    void setTexts();
    QWidget* buildGeneral();
    QWidget* buildMetadata();
    QWidget* buildTags();
    QWidget* buildRelations();
    QWidget* buildGroup(const QString& label, RelationType type);
    void rebuild(int key);
    void fillProjects();
    void updateSaveButton();
    void addChip(Group& group, const QString& text, std::function<void()> remove);
    void addMenu(Group& group, const QString& label,
                 std::vector<std::pair<QString, std::function<void()>>> items);

    std::shared_ptr<AssetStore> store_;
    UUID assetID_;
    Options options_;
    std::shared_ptr<AssetEditorModel> model_;
    std::map<int, Group> groups_;
    bool saving_ = false;
    bool filling_ = false;
    std::unique_ptr<reactive::SerialQueue> queue_;

    std::optional<ui::DesignTokens::Theme> angewandt_;
    QLabel* title_;
    AssetThumbnailImage* preview_;
    QScrollArea* sectionsArea_;
    QWidget* sections_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* type_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    QLineEdit* newTag_ = nullptr;
    QComboBox* client_ = nullptr;
    QComboBox* project_ = nullptr;
    QLabel* managedByOffice_ = nullptr;
    QLabel* error_;
    QPushButton* cancel_;
    ui::KelvoSheetConfirm* save_;
};

} // namespace kelvo::assets
