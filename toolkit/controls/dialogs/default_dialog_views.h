// The window factory's default views: the property-grid panel as the default
// view and the property edit dialog as the default edit view.
#pragma once

#include "toolkit/controls/views/view_window_factory.h"

namespace karvolin::windows::forms {

class DefaultDialogViews {
public:
    static void Install(ViewWindowFactory& factory);
};

}  // namespace karvolin::windows::forms
