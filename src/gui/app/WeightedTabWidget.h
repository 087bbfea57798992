#pragma once
// Tabs whose active label is drawn a little heavier than the others (weight 550 against
// 450 on the 1-1000 scale), as the explorer and the Settings dialog show their tabs.
#include <QTabBar>
#include <QTabWidget>

namespace tolvane::gui {

class CWeightedTabBar : public QTabBar {
    Q_OBJECT
public:
    static constexpr int kActiveWeight = 550;
    static constexpr int kInactiveWeight = 450;
    explicit CWeightedTabBar(QWidget* parent = nullptr);
    // The font a tab's label is drawn in.
    QFont LabelFont(int index) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    QSize tabSizeHint(int index) const override;
};

class CWeightedTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit CWeightedTabWidget(QWidget* parent = nullptr);
    CWeightedTabBar* WeightedTabBar() const;
};

} // namespace tolvane::gui
