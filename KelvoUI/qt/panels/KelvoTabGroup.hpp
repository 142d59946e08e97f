// Several panels behind tabs in one place of a dock: a strip of tab titles with a menu button, and the
// selected tab's content below. The selection is remembered per group name and follows the
// process-wide selection notice (KelvoTabGroupZustand::waehle); a click changes only this group.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QWidget>

#include "KelvoUI/qt/panels/KelvoTabMenuOeffner.hpp"

class QAbstractButton;
class QHBoxLayout;
class QVBoxLayout;

namespace kelvo::ui {

struct KelvoTabReiter {
    KelvoTabReiter(std::string id, QString titel, std::function<QWidget*()> inhalt)
        : id(std::move(id))
        , titel(std::move(titel))
        , inhalt(std::move(inhalt)) {}

    std::string id;
    QString titel;
    // Builds the content; called only for the selected tab.
    std::function<QWidget*()> inhalt;

    // The title is the text of "tabgroup.reiter." + id.
    static KelvoTabReiter standard(const std::string& id, std::function<QWidget*()> inhalt);
};

class KelvoTabGroup : public QWidget {
    Q_OBJECT
public:
    KelvoTabGroup(std::string gruppe, std::vector<KelvoTabReiter> reiter,
                  std::vector<KelvoTabMenuEintrag> menue, QWidget* parent = nullptr);

    const std::string& gruppe() const { return gruppe_; }
    const std::string& auswahl() const { return auswahl_; }
    // The selected tab, else the first; none without tabs.
    const KelvoTabReiter* aktiv() const;
    // One entry per tab ("reiter." + id), then the extra entries.
    std::vector<KelvoTabMenuEintrag> menueEintraege();
    bool mitMenue() const { return mitMenue_; }
    void setMitMenue(bool mit);
    // As a click on the tab's button.
    void waehle(const std::string& id);

    const std::vector<QAbstractButton*>& reiterKnoepfe() const { return knoepfe_; }
    QAbstractButton* menueKnopf() const { return menueKnopf_; }
    QWidget* aktuellerInhalt() const { return inhalt_; }

private:
    void setzeAuswahl(const std::string& id);
    void folgeWahl(const QString& gruppe, const QString& reiter);

    std::string gruppe_;
    std::vector<KelvoTabReiter> reiter_;
    std::vector<KelvoTabMenuEintrag> menue_;
    bool mitMenue_ = true;
    std::string auswahl_;
    std::vector<QAbstractButton*> knoepfe_;
    QAbstractButton* menueKnopf_ = nullptr;
    QVBoxLayout* stapel_ = nullptr;
    QWidget* inhalt_ = nullptr;
    QWidget* rahmen_ = nullptr;
};

} // namespace kelvo::ui
