#pragma once
// Takes the bindings of one property (e.g. "Visible") off every control of a
// window before it loads and puts them back afterwards, so a bound
// visibility cannot hide a control while the window is being built.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "foundation/viewmodel/binding.h"

namespace karvolin::windows::forms {

class ControlBindingFixer {
public:
    struct BindingInfo {
        QPointer<karvolin::windows::Binding> Binding;
        QPointer<QWidget> Control;
        void Detach();
        void Attach();
    };

    explicit ControlBindingFixer(QString propertyName) : PropertyName(std::move(propertyName)) {}

    // Once per fixer and only when Enabled: walks root and its descendants,
    // parents first, and takes off each binding of PropertyName.
    void Capture(QWidget* root);
    // Puts the recorded bindings back in recording order (the record stays).
    void Restore();

    QList<BindingInfo>& Bindings() { return bindings_; }
    const QString PropertyName;
    bool Enabled = false;

private:
    void Walk(QWidget* control);
    QList<BindingInfo> bindings_;
    bool done_ = false;
};

}  // namespace karvolin::windows::forms
