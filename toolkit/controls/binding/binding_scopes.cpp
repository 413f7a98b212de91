/*
 * Gathers bindings from controls and lets their edits be kept or dropped as a group. The Add
 * overloads funnel into the virtual Register: one scope holds edits back by changing the update
 * mode, the other lets them through and records the data values to restore. Bindings are held by
 * QPointer, so one that is deleted meanwhile reads as null and is skipped.
 */
#include "toolkit/controls/binding/binding_scopes.h"

namespace karvolin::windows::forms {

void BindingScope::AddTree(QObject* control) {
    if (!control)
        return;
    Add(control);
    // A Binding can itself be a child of a control; it is not a control, so the walk leaves it
    // out.
    for (QObject* child : control->children())
        if (!qobject_cast<Binding*>(child))
            AddTree(child);
}

void BindingScope::Add(QObject* control) { Add(DataBindings::Of(control)); }

void BindingScope::Add(const QList<Binding*>& bindings) {
    for (Binding* b : bindings)
        Add(b);
}

void BindingScope::Add(Binding* binding) {
    if (binding)
        Register(binding);
}

void BindingListScope::Register(Binding* binding) {
    if (bindings_.contains(binding))
        return;
    bindings_ << binding;
    binding->SetUpdateMode(DataSourceUpdateMode::Never);
}

void BindingListScope::Save() {
    for (const auto& b : std::as_const(bindings_))
        if (b)
            b->WriteValue();
}

void BindingListScope::Cancel(bool updateUI) {
    if (!updateUI)
        return;
    for (const auto& b : std::as_const(bindings_))
        if (b)
            b->ReadValue();
}

void BindingEditBuffer::Register(Binding* binding) {
    if (bindings_.contains(binding))
        return;
    // bindings_ and tokens_ grow in step: the token at index i belongs to the binding at index i,
    // which the destructor relies on.
    bindings_ << binding;
    Record(binding);
    // A binding without data yet records its first value when it gets one.
    tokens_ << binding->Format().Add([this](Binding* sender, ConvertEventArgs&) {
        if (sender && !Values.contains(sender))
            Record(sender);
    });
}

// The Format handlers capture this, so they must be gone before the buffer is.
BindingEditBuffer::~BindingEditBuffer() {
    for (int i = 0; i < bindings_.size(); ++i)
        if (bindings_[i])
            bindings_[i]->Format().Remove(tokens_[i]);
}

void BindingEditBuffer::Record(Binding* binding) {
    if (binding->BoundObject())
        Values.insert(binding, binding->DataValue());
}

void BindingEditBuffer::Save() {
    Values.clear();
    for (const auto& b : std::as_const(bindings_))
        if (b)
            Record(b);
}

// Restores the members first and refreshes the controls in a second pass, so these reads see the
// restored state as a whole.
void BindingEditBuffer::Cancel(bool updateUI) {
    for (const auto& b : std::as_const(bindings_))
        if (b && Values.contains(b))
            BindingUtility::WriteToDataSource(b, Values.value(b));
    if (updateUI)
        for (const auto& b : std::as_const(bindings_))
            if (b && Values.contains(b))
                b->ReadValue();
}

}  // namespace karvolin::windows::forms
