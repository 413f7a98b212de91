#include "platform/widgets/forms/tab_control.h"

#include <QTabBar>

#include <algorithm>

namespace pellumo::platform {

namespace {

// Room above and below the label inside a tab.
constexpr int kLabelMarginY = 2;

class FixedTabBar : public QTabBar {
public:
    FixedTabBar(QSize itemSize, QWidget* parent) : QTabBar(parent), itemSize_(itemSize) {
        setElideMode(Qt::ElideNone);
        setExpanding(false);
    }

    // The width the style wants for the label (its padding, icon and text
    // included); the text's own height.
    QSize LabelSize(int index) const {
        return {QTabBar::tabSizeHint(index).width(), fontMetrics().height() + 2 * kLabelMarginY};
    }

protected:
    QSize tabSizeHint(int index) const override { return itemSize_.expandedTo(LabelSize(index)); }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

private:
    QSize itemSize_;
};

}  // namespace

TabControl::TabControl(QSize itemSize, QWidget* parent) : QTabWidget(parent), itemSize_(itemSize) {
    setTabBar(new FixedTabBar(itemSize, this));
}

QSize TabControl::LabelSize(int index) const { return static_cast<const FixedTabBar*>(tabBar())->LabelSize(index); }

bool TabControl::LabelFits(int index) const {
    const QSize need = LabelSize(index);
    return need.width() <= itemSize_.width() && need.height() <= itemSize_.height();
}

}  // namespace pellumo::platform
