#include "platform/widgets/forms/tab_control.h"

#include <QTabBar>

#include <algorithm>

namespace pellumo::platform {

namespace {

// Room beside and above the label inside a tab.
constexpr int kLabelMarginX = 6;
constexpr int kLabelMarginY = 2;

QSize LabelSizeOf(const QTabBar& bar, int index) {
    const QFontMetrics fm = bar.fontMetrics();
    int width = fm.horizontalAdvance(bar.tabText(index)) + 2 * kLabelMarginX;
    if (!bar.tabIcon(index).isNull())
        width += bar.iconSize().width() + kLabelMarginX;
    return {width, fm.height() + 2 * kLabelMarginY};
}

class FixedTabBar : public QTabBar {
public:
    FixedTabBar(QSize itemSize, QWidget* parent) : QTabBar(parent), itemSize_(itemSize) {
        setElideMode(Qt::ElideNone);
        setExpanding(false);
    }

protected:
    QSize tabSizeHint(int index) const override { return itemSize_.expandedTo(LabelSizeOf(*this, index)); }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

private:
    QSize itemSize_;
};

}  // namespace

TabControl::TabControl(QSize itemSize, QWidget* parent) : QTabWidget(parent), itemSize_(itemSize) {
    setTabBar(new FixedTabBar(itemSize, this));
}

QSize TabControl::LabelSize(int index) const { return LabelSizeOf(*tabBar(), index); }

bool TabControl::LabelFits(int index) const {
    const QSize need = LabelSize(index);
    return need.width() <= itemSize_.width() && need.height() <= itemSize_.height();
}

}  // namespace pellumo::platform
