/*
 * Builds each command on its first request and keeps the pointer, so later calls return the same
 * object, as the CONSTANT properties promise.
 */
#include "toolkit/controls/dialogs/message_dialog_view_model.h"

namespace karvolin::windows::forms {

ViewModelCommand* MessageDialogViewModel::CommandOK() {
    if (!ok_)
        ok_ = CreateCommand(tr("OK"), [this] { Close(true); });
    return ok_;
}

ViewModelCommand* MessageDialogViewModel::CommandCancel() {
    if (!cancel_)
        cancel_ = CreateCommand(tr("Cancel"), [this] { Close(false); });
    return cancel_;
}

}  // namespace karvolin::windows::forms
