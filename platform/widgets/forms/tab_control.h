#pragma once
// A tab control whose tab items share one fixed size, as a designer sets
// it. A label that does not fit that size widens (or heightens) its own tab
// instead of being cut.
#include <QSize>
#include <QTabWidget>

namespace pellumo::platform {

class TabControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TabControl(QSize itemSize, QWidget* parent = nullptr);

    QSize ItemSize() const { return itemSize_; }
    // The size tab `index` needs for its label: the style's width for it, the text's height.
    QSize LabelSize(int index) const;
    // Whether that label fits the fixed item size.
    bool LabelFits(int index) const;

private:
    QSize itemSize_;
};

}  // namespace pellumo::platform
