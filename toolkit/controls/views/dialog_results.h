#pragma once
// Conversions between the window's dialog result and an optional boolean,
// and the resolution of a view to its form.

#include <optional>
#include <stdexcept>

#include "platform/widgets/forms/form.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::DialogResult;
using ::pellumo::platform::Form;


class DialogResults {
public:
    // OK and Yes: true; None, Cancel, Abort, No: false; Ignore: empty;
    // Retry and unknown values fail (std::domain_error, not supported).
    static std::optional<bool> ToNullableBool(DialogResult result);
    // true: OK; false: Cancel; empty: Ignore.
    static DialogResult ToDialogResult(std::optional<bool> value);
    // A view adapter's view (recursively), a form itself, another control's
    // top-level window when that is a form; otherwise none.
    static Form* FormOf(QObject* view);
};

}  // namespace karvolin::windows::forms
