#pragma once
// A sub view whose strips (tool bars, menu bars, status bars) move into a
// target once it has loaded: a main window's tool bar areas or any other
// widget. With all its controls moved away the view hides itself.

#include <QPointer>

#include "toolkit/controls/views/view_model_control.h"

namespace karvolin::windows::forms {

class MergingSubView : public SubViewControl {
    Q_OBJECT
public:
    explicit MergingSubView(QWidget* parent = nullptr);

    QWidget* MergeTarget() const { return mergeTarget_.data(); }
    // Unchanged does nothing; otherwise merges into it once loaded.
    void SetMergeTarget(QWidget* target);
    // The only menu bar that may become a main window's.
    QWidget* MergeMenu() const { return mergeMenu_.data(); }
    void SetMergeMenu(QWidget* menu) { mergeMenu_ = menu; }

protected:
    void OnLoad() override;
    virtual void Merge();

private:
    QPointer<QWidget> mergeTarget_;
    QPointer<QWidget> mergeMenu_;
};

}  // namespace karvolin::windows::forms
