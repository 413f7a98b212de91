#include "foundation/viewmodel/command_binders.h"

#include <mutex>

namespace karvolin::windows {

namespace {
struct Table {
    std::mutex mutex;
    QHash<const QMetaObject*, std::shared_ptr<ICommandBinder>> binders;
};
Table& table() {
    static Table* t = new Table();
    return *t;
}
}  // namespace

void CommandBinders::Register(const QMetaObject* componentType, std::shared_ptr<ICommandBinder> binder) {
    std::lock_guard lock(table().mutex);
    table().binders.insert(componentType, std::move(binder));
}

std::shared_ptr<ICommandBinder> CommandBinders::For(const QObject* component) {
    if (!component)
        return nullptr;
    std::lock_guard lock(table().mutex);
    for (const QMetaObject* mo = component->metaObject(); mo; mo = mo->superClass())
        if (auto b = table().binders.value(mo))
            return b;
    return nullptr;
}

}  // namespace karvolin::windows
