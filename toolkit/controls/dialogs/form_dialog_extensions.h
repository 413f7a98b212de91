// Showing any form over an owner given as a view, a view holder or a widget.
#pragma once

#include <QObject>
#include <optional>

#include "platform/widgets/forms/form.h"

namespace karvolin::windows::forms {

class FormDialogExtensions {
public:
    // The window an owner stands for: a view holder's view, a widget's
    // window; anything else (or the dialog itself) means no owner.
    static QWidget* ResolveOwner(QObject* owner, const QWidget* dialog = nullptr);
    static void Show(pellumo::platform::Form* dialog, QObject* owner);
    // Modal over the owner; true for OK/Yes, false for Cancel/No, empty for Ignore.
    static std::optional<bool> ShowDialog(pellumo::platform::Form* dialog, QObject* owner);
};

}  // namespace karvolin::windows::forms
