// Runs a bound command when an item of a list view is activated, with the
// view's active tag as the parameter; the command's availability enables
// the view. Registered for QTreeWidget and so for every list view.
#pragma once

#include <QHash>
#include <QTreeWidget>

#include "foundation/viewmodel/command_binders.h"

namespace karvolin::windows::forms {

class ListViewCommandBinder : public GenericVisualCommandBinderBase<QTreeWidget> {
protected:
    void Attach(QTreeWidget* view) override;
    void Detach(QTreeWidget* view) override;
    void SetEnabled(QTreeWidget* view, bool enabled) override { view->setEnabled(enabled); }

private:
    QHash<QTreeWidget*, QMetaObject::Connection> links_;
};

}  // namespace karvolin::windows::forms
