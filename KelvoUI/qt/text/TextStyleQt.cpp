#include "KelvoUI/qt/text/TextStyleQt.hpp"

#include <QFontDatabase>
#include <algorithm>
#include <cmath>

namespace kelvo::ui {

QFont qFont(const TextStyle& stil) {
    QFont font = stil.fontFamily.empty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                                         : QFont(QString::fromStdString(stil.fontFamily));
    // Qt refuses sizes of 0 and below with a warning; the font keeps its size then.
    if (std::isfinite(stil.fontSize) && stil.fontSize > 0) font.setPointSizeF(stil.fontSize);
    font.setWeight(static_cast<QFont::Weight>(fontWeightZahl(stil.fontWeightStufe())));
    font.setItalic(stil.italic);
    if (stil.fontWidth && std::isfinite(*stil.fontWidth))
        font.setStretch(static_cast<int>(std::clamp(std::lround(*stil.fontWidth), 1L, 4000L)));
    return font;
}

Qt::Alignment qAlignment(TextAlignment ausrichtung) {
    switch (ausrichtung) {
    case TextAlignment::center:
        return Qt::AlignHCenter;
    case TextAlignment::trailing:
        return Qt::AlignRight;
    case TextAlignment::justified:
        return Qt::AlignJustify;
    case TextAlignment::leading:
        break;
    }
    return Qt::AlignLeft;
}

QTextOption::Tab qTab(const TabStop& stop) {
    return qTab(stop.plattformTab());
}

QTextOption::Tab qTab(const TabStop::PlattformTab& tab) {
    if (tab.columnTerminator)
        return QTextOption::Tab(tab.location, QTextOption::DelimiterTab, QChar(*tab.columnTerminator));
    switch (tab.ausrichtung) {
    case TabStop::TextAusrichtung::right:
        return QTextOption::Tab(tab.location, QTextOption::RightTab);
    case TabStop::TextAusrichtung::center:
        return QTextOption::Tab(tab.location, QTextOption::CenterTab);
    case TabStop::TextAusrichtung::left:
        break;
    }
    return QTextOption::Tab(tab.location, QTextOption::LeftTab);
}

} // namespace kelvo::ui
