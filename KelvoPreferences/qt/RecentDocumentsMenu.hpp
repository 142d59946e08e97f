// The "Open Recent" submenu: the recent documents newest first, each opened through the embedding
// application's callback once it is checked; a gone document is forgotten and explained, an unreadable
// one explained and kept; a last entry clears the list. Rebuilt whenever the store publishes.
#pragma once

#include <QMenu>

#include <filesystem>
#include <functional>

#include "KelvoPreferences/PreferencesStore.hpp"
#include "KelvoPreferences/SystemRecentDocuments.hpp"
#include "KelvoPreferences/qt/PreferencesAlert.hpp"
#include "KelvoReactiveKit/Published.hpp"

namespace kelvo::preferences {

class RecentDocumentsMenu : public QMenu {
    Q_OBJECT
public:
    // Gets the checked, resolved path, on the main thread.
    using OnOpen = std::function<void(const std::filesystem::path&)>;

    // The store (and the desktop's list) must outlive the menu.
    RecentDocumentsMenu(PreferencesStore& store, OnOpen onOpen, QWidget* parent = nullptr,
                        SystemRecentDocuments& system = SystemRecentDocuments::standard());

    // Replaces the modal message box (tests answer it themselves); empty restores it.
    void setAlertPresenter(AlertPresenter presenter) { presenter_ = std::move(presenter); }

    // Builds the entries again from the store; also done before every showing.
    void baue();

private:
    void waehle(const std::filesystem::path& url);
    void leere();

    PreferencesStore& store_;
    OnOpen onOpen_;
    SystemRecentDocuments& system_;
    AlertPresenter presenter_;
    reactive::Subscription abo_;
};

} // namespace kelvo::preferences
