#pragma once
// What the view-model windows and controls share: making a view's view
// model through the manager, the creating guard, and switching an error
// provider over a binding source on and off.

#include <QPointer>
#include <QWidget>

#include <functional>

#include "toolkit/controls/binding/error_provider.h"

namespace karvolin::windows::forms {

class ViewModelCreation {
public:
    // The manager's view model of type for view; one that accepted refuses
    // counts as none (and is dropped); one made without owner goes with view.
    static QObject* Create(const QMetaObject* type, QObject* view, const std::function<bool(QObject*)>& accepted);
    // Runs make with the guard set, clears it whether or not make throws,
    // then hands the result to assign.
    static void Guarded(bool& creating, const std::function<QObject*()>& make,
                        const std::function<void(QObject*)>& assign);
    // Makes or drops provider: marks beside container's controls bound to
    // source.
    static void SwitchErrorProvider(QPointer<ErrorProvider>& provider, bool on, QWidget* container, QObject* source);
};

}  // namespace karvolin::windows::forms
