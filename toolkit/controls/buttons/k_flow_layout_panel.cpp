#include "toolkit/controls/buttons/k_flow_layout_panel.h"

#include <QChildEvent>
#include <QTimer>
#include <QVariant>
#include <algorithm>

namespace karvolin::windows::forms {

namespace {
constexpr const char* kMargin = "karvolin_flow_margin";
}

KFlowLayoutPanel::KFlowLayoutPanel(QWidget* parent) : QWidget(parent) {}

void KFlowLayoutPanel::SetVerticalAlignment(VAlignment a) {
    if (a == verticalAlignment_)
        return;
    verticalAlignment_ = a;
    RequestLayout();
}

void KFlowLayoutPanel::SetFlowDirection(FlowDirection d) {
    direction_ = d;
    RequestLayout();
}

void KFlowLayoutPanel::SetWrapContents(bool w) {
    wrap_ = w;
    RequestLayout();
}

void KFlowLayoutPanel::SetPadding(const QMargins& p) {
    padding_ = p;
    RequestLayout();
}

QMargins KFlowLayoutPanel::MarginOf(const QWidget* child) {
    const QVariant v = child->property(kMargin);
    return v.isValid() ? v.value<QMargins>() : QMargins(3, 3, 3, 3);
}

void KFlowLayoutPanel::SetMargin(QWidget* child, const QMargins& m) {
    child->setProperty(kMargin, QVariant::fromValue(m));
    if (auto* panel = qobject_cast<KFlowLayoutPanel*>(child->parentWidget()))
        panel->RequestLayout();
}

std::vector<QWidget*> KFlowLayoutPanel::FlowChildren() const {
    std::vector<QWidget*> out;
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Children count unless hidden on purpose (a new child of a shown panel
        // is not yet visible, yet takes its place).
        if (w && !w->isWindow() && !(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            out.push_back(w);
    }
    return out;
}

void KFlowLayoutPanel::PerformLayout() {
    pending_ = false;
    if (layingOut_)
        return;
    layingOut_ = true;
    const QRect area = rect().marginsRemoved(padding_);
    const bool horizontal = direction_ == FlowDirection::LeftToRight || direction_ == FlowDirection::RightToLeft;
    const bool reversed = direction_ == FlowDirection::RightToLeft || direction_ == FlowDirection::BottomUp;
    int along = 0, across = 0, lineExtent = 0;
    const int room = horizontal ? area.width() : area.height();
    for (QWidget* w : FlowChildren()) {
        const QMargins m = MarginOf(w);
        const QSize s = w->size();
        const int need = horizontal ? m.left() + s.width() + m.right() : m.top() + s.height() + m.bottom();
        const int thick = horizontal ? m.top() + s.height() + m.bottom() : m.left() + s.width() + m.right();
        if (wrap_ && along > 0 && along + need > room) {
            across += lineExtent;
            along = 0;
            lineExtent = 0;
        }
        QPoint pos;
        if (horizontal) {
            const int x = reversed ? area.right() + 1 - along - m.right() - s.width() : area.left() + along + m.left();
            pos = QPoint(x, area.top() + across + m.top());
        } else {
            const int y = reversed ? area.bottom() + 1 - along - m.bottom() - s.height() : area.top() + along + m.top();
            pos = QPoint(area.left() + across + m.left(), y);
        }
        along += need;
        lineExtent = std::max(lineExtent, thick);
        if (verticalAlignment_ == VAlignment::Center)
            pos.setY((height() - s.height()) / 2);
        w->move(pos);
    }
    layingOut_ = false;
}

void KFlowLayoutPanel::RequestLayout() {
    if (pending_)
        return;
    pending_ = true;
    PerformLayout();
}

bool KFlowLayoutPanel::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::ChildAdded:
        if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child())) {
            w->installEventFilter(this);
            // The child is not fully built yet: lay out once the loop runs, and now.
            QTimer::singleShot(0, this, [this] { RequestLayout(); });
        }
        break;
    case QEvent::ChildRemoved:
        if (auto* o = static_cast<QChildEvent*>(e)->child())
            o->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { RequestLayout(); });
        break;
    case QEvent::LayoutRequest:
    case QEvent::Show:
    case QEvent::Polish:
        RequestLayout();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

bool KFlowLayoutPanel::eventFilter(QObject* watched, QEvent* e) {
    if (watched->parent() == this &&
        (e->type() == QEvent::Resize || e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent))
        RequestLayout();
    return QWidget::eventFilter(watched, e);
}

void KFlowLayoutPanel::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    RequestLayout();
}

}  // namespace karvolin::windows::forms
