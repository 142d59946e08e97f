#include "KelvoUI/qt/update/UpdateMeldungsPraesentator.hpp"

#include "KelvoUI/qt/controls/KelvoMeldungsTexte.hpp"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace kelvo::ui {

namespace {

QString qt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class MessageBoxPraesentator : public UpdateMeldungsPraesentator {
public:
    int zeige(const UpdateAlarm& alarm) override {
        QMessageBox box(alarm.art == UpdateAlarm::Art::fehler ? QMessageBox::Warning
                                                              : QMessageBox::Information,
                        qt(alarm.titel), qt(alarm.text));
        box.setObjectName(QStringLiteral("kelvoUpdateAlarm"));
        KelvoMeldungsTexte::schlicht(box);
        box.setWindowModality(Qt::ApplicationModal);
        std::vector<QAbstractButton*> knoepfe;
        for (size_t i = 0; i < alarm.knoepfe.size(); ++i) {
            // One role for all: the desktop's layout would reorder buttons of different roles.
            auto* knopf = box.addButton(qt(alarm.knoepfe[i]), QMessageBox::ActionRole);
            knoepfe.push_back(knopf);
            if (i == 0) box.setDefaultButton(knopf);
        }
        if (!knoepfe.empty()) box.setEscapeButton(knoepfe.back());
        box.exec();
        for (size_t i = 0; i < knoepfe.size(); ++i)
            if (box.clickedButton() == knoepfe[i]) return static_cast<int>(i);
        return -1;
    }
};

} // namespace

std::shared_ptr<UpdateMeldungsPraesentator> UpdateMeldungsPraesentator::standard() {
    return std::make_shared<MessageBoxPraesentator>();
}

} // namespace kelvo::ui
