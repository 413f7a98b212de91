#pragma once
// The application's open forms by type, and hooks on the visibility of forms
// and menus.

#include <QList>
#include <functional>
#include <initializer_list>

#include "platform/widgets/forms/form.h"

class QMenu;

namespace karvolin::windows::forms {

using ::pellumo::platform::Form;

class OpenForms {
public:
    // Open forms that are a T, in order. (A snapshot: forms opened or closed
    // while the caller walks it do not disturb the walk.)
    template <class T>
    static QList<T*> Enumerate() {
        QList<T*> out;
        for (Form* f : Form::OpenForms())
            if (T* t = dynamic_cast<T*>(f))
                out.append(t);
        return out;
    }

    template <class T>
    static T* Find(const std::function<bool(T*)>& match) {
        for (T* t : Enumerate<T>())
            if (!match || match(t))
                return t;
        return nullptr;
    }
    // The first open T that is the given object.
    template <class T>
    static T* Find(const QObject* same) {
        return Find<T>([same](T* t) { return static_cast<const QObject*>(t) == same; });
    }

    // Each visibility change of widget runs shown or hidden. When the form
    // given (or holding widget now) closes, it is made invisible, so the
    // hidden action runs for the widget as well.
    static void WhenVisibleChanged(QWidget* widget, std::function<void()> shown, std::function<void()> hidden);
    static void ForForms(std::function<void()> shown, std::function<void()> hidden,
                         std::initializer_list<Form*> forms);
    static void ForMenus(std::function<void()> opened, std::function<void()> closed,
                         std::initializer_list<QMenu*> menus);
};

}  // namespace karvolin::windows::forms
