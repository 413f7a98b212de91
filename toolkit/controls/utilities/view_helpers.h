#pragma once
// Resolving views to windows and controls. A view is a widget, or a holder
// (IViewHolder, or a view model) whose View is a widget, another holder or
// none.

#include <QObject>
#include <QWidget>
#include <optional>
#include <stdexcept>

#include "foundation/viewmodel/view_contracts.h"
#include "foundation/viewmodel/view_model_base.h"

class QDialog;

namespace karvolin::windows::forms {

// A holder that stands for no control at all.
class ViewResolutionError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ViewHelpers {
public:
    // The View of a holder (IViewHolder or view model); none for others.
    static QObject* HeldView(QObject* holder);
    // The window that should own a dialog for owner: a holder stands for
    // its view; anything that is no widget means no owner.
    static QWidget* OwnerWindow(QObject* owner);
    // A holder resolved to its control; a widget itself; none otherwise.
    // A holder that yields no control fails with ViewResolutionError.
    static QWidget* AsControl(QObject* owner);
    // The same without failing (none instead).
    static QWidget* AsControlOrNone(QObject* owner);
    // owner when it is a T, else a holder's view (followed through nested
    // holders) when that is a T; otherwise none.
    template <class T>
    static T* ViewAs(QObject* owner) {
        for (int depth = 0; owner != nullptr && depth < 32; ++depth) {
            if (T* t = dynamic_cast<T*>(owner))
                return t;
            QObject* next = HeldView(owner);
            if (next == owner)
                return nullptr;
            owner = next;
        }
        return nullptr;
    }
    // Takes the holder's view control out of the container's children.
    static void RemoveView(QWidget* container, QObject* holder);
    // A form is closed; a widget is disposed (deleted later) and answers
    // true; anything else false.
    static bool Dispose(QObject* view);
    // Not none, not being disposed, not disposed.
    static bool IsAlive(const QWidget* control);
    static void BringToFrontOnce(QWidget* form);

private:
    static QWidget* Resolve(QObject* holder, int depth);
};

// A standard dialog shown modally over the window resolved from owner:
// accepted gives true, anything else false.
class CommonDialogExtensions {
public:
    static std::optional<bool> ShowDialog(QDialog* dialog, QObject* owner);
};

}  // namespace karvolin::windows::forms
