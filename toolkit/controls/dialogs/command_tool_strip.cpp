#include "toolkit/controls/dialogs/command_tool_strip.h"

#include <QAction>
#include <QMetaProperty>

#include "foundation/viewmodel/view_model_base.h"

namespace karvolin::windows::forms {

CommandToolStrip::CommandToolStrip(ComponentCommandManager* manager, QWidget* parent)
    : QToolBar(parent), manager_(manager) {
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    hide();
}

void CommandToolStrip::SetDataSource(QObject* source) {
    for (QAction* a : actions()) {
        if (manager_)
            manager_->RemoveCommandBinding(a);
        removeAction(a);
        a->deleteLater();
    }
    source_ = source;
    if (!source) {
        hide();
        return;
    }
    const QMetaObject* m = source->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < m->propertyCount(); ++i) {
        const QMetaProperty p = m->property(i);
        auto* command = p.read(source).value<ViewModelCommand*>();
        if (!command)
            continue;
        QAction* action = addAction(command->Name().isEmpty() ? QString::fromLatin1(p.name()) : command->Name());
        if (manager_)
            manager_->SetCommandBinding(action, MemberBinding{source, QString::fromLatin1(p.name())});
        else
            connect(action, &QAction::triggered, command, [command] { command->Execute(); });
    }
    setVisible(!actions().isEmpty());
}

}  // namespace karvolin::windows::forms
