/*
 * Draws a tab bar whose current label uses a heavier font weight than the others, and widens each
 * tab's size hint by what the heavier label needs, so a tab keeps its size when it becomes active.
 * CWeightedTabWidget only installs this bar; WeightedTabBar's cast back relies on that.
 */
#include "app/WeightedTabWidget.h"

#include <QStyleOptionTab>
#include <QStylePainter>

namespace tolvane::gui {

CWeightedTabBar::CWeightedTabBar(QWidget* parent) : QTabBar(parent) {}

QFont CWeightedTabBar::LabelFont(int index) const {
    QFont f = font();
    // Only the weight changes; family and size stay those of the bar's font.
    f.setWeight(static_cast<QFont::Weight>(index == currentIndex() ? kActiveWeight
                                                                   : kInactiveWeight));
    return f;
}

void CWeightedTabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    // The current tab last, so its shape overlaps its neighbours as the style expects.
    auto draw = [&](int i) {
        QStyleOptionTab opt;
        initStyleOption(&opt, i);
        painter.drawControl(QStyle::CE_TabBarTabShape, opt);
        painter.setFont(LabelFont(i));
        // The style measures and elides the label with opt.fontMetrics, so it has to match the
        // font just set.
        opt.fontMetrics = QFontMetrics(painter.font());
        painter.drawControl(QStyle::CE_TabBarTabLabel, opt);
    };
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex())
            draw(i);
    if (currentIndex() >= 0)
        draw(currentIndex());
}

QSize CWeightedTabBar::tabSizeHint(int index) const {
    // Room for the heavier label, so a tab does not change size when it becomes active.
    QSize size = QTabBar::tabSizeHint(index);
    QFont heavy = font();
    heavy.setWeight(static_cast<QFont::Weight>(kActiveWeight));
    // The width difference of the same text in both weights: 60 px normal and 64 px heavy add 4
    // px. A negative difference leaves the hint as it is.
    int extra = QFontMetrics(heavy).horizontalAdvance(tabText(index)) -
                fontMetrics().horizontalAdvance(tabText(index));
    if (extra > 0)
        size.rwidth() += extra;
    return size;
}

CWeightedTabWidget::CWeightedTabWidget(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new CWeightedTabBar(this));
}

CWeightedTabBar* CWeightedTabWidget::WeightedTabBar() const {
    return static_cast<CWeightedTabBar*>(tabBar());
}

} // namespace tolvane::gui
