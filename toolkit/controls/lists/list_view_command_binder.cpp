/*
 * Links item activation to command execution, holding one connection per view in a hash so that it
 * can be undone.
 */
#include "toolkit/controls/lists/list_view_command_binder.h"

#include "toolkit/controls/lists/k_list_view.h"

namespace karvolin::windows::forms {

void ListViewCommandBinder::Attach(QTreeWidget* view) {
    // Without this, attaching a view twice would run the command twice per activation.
    Detach(view);
    links_.insert(view, QObject::connect(view, &QTreeWidget::itemActivated, view, [this, view] {
                      Execute(view, KListView::ActiveTag(view));
                  }));
}

void ListViewCommandBinder::Detach(QTreeWidget* view) {
    if (auto it = links_.find(view); it != links_.end()) {
        QObject::disconnect(it.value());
        links_.erase(it);
    }
}

namespace {
// Initialising this constant is what registers the binder; its value is not used.
const bool registered = [] {
    CommandBinders::Register(&QTreeWidget::staticMetaObject, std::make_shared<ListViewCommandBinder>());
    return true;
}();
}  // namespace

}  // namespace karvolin::windows::forms
