#pragma once
// The default command view of a view model: a tool strip with a button per
// command of its DataContext, and the same commands as a context menu of
// its target control (the control it sits on unless set).

#include <QPointer>

#include "toolkit/controls/dialogs/command_tool_strip.h"
#include "toolkit/controls/views/merging_sub_view.h"

namespace karvolin::windows::forms {

class CommandContextMenuStrip;

class CommandBarView : public MergingSubView {
    Q_OBJECT
public:
    explicit CommandBarView(QWidget* parent = nullptr);
    ~CommandBarView() override;

    QWidget* ContextTarget() const { return contextTarget_.data(); }
    // The target's context menu becomes Context.
    void SetContextTarget(QWidget* target);
    CommandContextMenuStrip* Context() const { return context_; }
    CommandToolStrip* ToolStrip() const { return toolStrip_.data(); }

protected:
    // Merges; binds the DataContext to the nearest view-model binding source
    // above the parent unless bound; the parent becomes the context target
    // unless one is set.
    void OnLoad() override;

private:
    void FollowSource();

    CommandContextMenuStrip* context_;
    // Merged away it lives in the target, which may go first.
    QPointer<CommandToolStrip> toolStrip_;
    QPointer<QWidget> contextTarget_;
    QMetaObject::Connection menuRequest_;
};

}  // namespace karvolin::windows::forms
