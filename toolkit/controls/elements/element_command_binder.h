// Binds a command to plain elements: the command's availability enables the
// element, a click runs the command with the element's tag.
#pragma once

#include <QHash>

#include "foundation/viewmodel/command_binders.h"
#include "toolkit/controls/elements/visual_element.h"

namespace karvolin::windows::forms {

class VistaMenuItemCommandBinder : public GenericVisualCommandBinderBase<VisualElementBase> {
protected:
    void Attach(VisualElementBase* e) override {
        tokens_.insert(e, e->Click.Add([this](VisualElementBase* sender) { Execute(sender, sender->Tag()); }));
    }
    void Detach(VisualElementBase* e) override {
        if (auto it = tokens_.find(e); it != tokens_.end()) {
            e->Click.Remove(it.value());
            tokens_.erase(it);
        }
    }
    void SetEnabled(VisualElementBase* e, bool enabled) override { e->SetEnabled(enabled); }

private:
    QHash<VisualElementBase*, framework::Event<>::Token> tokens_;
};

}  // namespace karvolin::windows::forms
