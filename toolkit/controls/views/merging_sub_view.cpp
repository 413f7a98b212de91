#include "toolkit/controls/views/merging_sub_view.h"

#include "toolkit/controls/toolstrips/tool_strip_helpers.h"

namespace karvolin::windows::forms {

MergingSubView::MergingSubView(QWidget* parent) : SubViewControl(parent) {}

void MergingSubView::SetMergeTarget(QWidget* target) {
    if (target == mergeTarget_)
        return;
    mergeTarget_ = target;
    if (IsLoaded())
        Merge();
}

void MergingSubView::OnLoad() {
    SubViewControl::OnLoad();
    Merge();
}

void MergingSubView::Merge() {
    if (IsDesignMode() || mergeTarget_ == nullptr)
        return;
    ToolStripHelpers::MoveToolStrips(this, mergeTarget_, mergeMenu_);
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w != nullptr && !w->isWindow() && w->isVisibleTo(this))
            return;
    }
    hide();
}

}  // namespace karvolin::windows::forms
