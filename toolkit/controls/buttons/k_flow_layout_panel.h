// A flow layout panel: children flow in a direction, wrapping at the edge,
// each with a margin of its own (3 pixels unless set) inside the panel's
// padding. With the centre vertical alignment every child is then centred
// vertically in the client area.
#pragma once

#include <QMargins>
#include <QWidget>
#include <vector>

#include "platform/widgets/drawing/drawing_helpers.h"

namespace karvolin::windows::forms {

enum class FlowDirection { LeftToRight = 0, TopDown = 1, RightToLeft = 2, BottomUp = 3 };

class KFlowLayoutPanel : public QWidget {
    Q_OBJECT
public:
    using VAlignment = ::pellumo::platform::drawing::VAlignment;

    explicit KFlowLayoutPanel(QWidget* parent = nullptr);

    VAlignment VerticalAlignment() const { return verticalAlignment_; }
    void SetVerticalAlignment(VAlignment a);
    FlowDirection GetFlowDirection() const { return direction_; }
    void SetFlowDirection(FlowDirection d);
    bool WrapContents() const { return wrap_; }
    void SetWrapContents(bool w);
    QMargins Padding() const { return padding_; }
    void SetPadding(const QMargins& p);

    // A child's margin; 3 on each side unless set.
    static QMargins MarginOf(const QWidget* child);
    static void SetMargin(QWidget* child, const QMargins& m);

    // The children that take part, in flow order.
    std::vector<QWidget*> FlowChildren() const;
    // Positions every child now.
    void PerformLayout();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void RequestLayout();

    VAlignment verticalAlignment_ = VAlignment::Top;
    FlowDirection direction_ = FlowDirection::LeftToRight;
    bool wrap_ = true;
    QMargins padding_;
    bool layingOut_ = false;
    bool pending_ = false;
};

}  // namespace karvolin::windows::forms
