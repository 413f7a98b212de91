#include "toolkit/controls/toolstrips/item_generator.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <exception>

#include "foundation/framework/observable_object.h"
#include "foundation/framework/trace_log.h"
#include "foundation/viewmodel/command_binders.h"
#include "toolkit/skinning/toolstrips/tool_strip_items.h"
#include "toolkit/skinning/toolstrips/tool_strips.h"

namespace karvolin::windows::forms {

ToolStripItemGenerator::ToolStripItemGenerator(QObject* parent) : QObject(parent) {
    RegisterItemGeneratorCommandBinder();
}

void ToolStripItemGenerator::SetDataSource(QObject* source, const QString& dataMember) {
    disconnect(sourceConnection_);
    source_ = source;
    member_ = dataMember;
    if (auto* observable = qobject_cast<framework::ObservableObject*>(source))
        sourceConnection_ = connect(observable, &framework::ObservableObject::PropertyChanged, this,
                                    [this](const QString& name) {
                                        if (generated_ && (name.isEmpty() || name == member_))
                                            Generate();
                                    });
}

void ToolStripItemGenerator::SetRange(QAction* start, QAction* end) {
    rangeStart_ = start;
    rangeEnd_ = end;
}

QWidget* ToolStripItemGenerator::Collection() const {
    if (targetItem_)
        return targetItem_->menu<QMenu*>();
    return targetStrip_.data();
}

bool ToolStripItemGenerator::Range(int& first, int& last) const {
    QWidget* collection = Collection();
    if (!collection)
        return false;
    const QList<QAction*> items = collection->actions();
    QAction* start = rangeStart_ ? rangeStart_.data() : implicitStart_.data();
    if (!start && !rangeEnd_ && !hasRange_)
        return false;
    first = start ? int(items.indexOf(start)) + 1 : 0;
    last = rangeEnd_ ? int(items.indexOf(rangeEnd_.data())) : int(items.size());
    if (last < 0)
        last = int(items.size());
    first = std::clamp(first, 0, int(items.size()));
    last = std::clamp(last, first, int(items.size()));
    return true;
}

bool ToolStripItemGenerator::IsGenerated(QAction* item) const {
    int first = 0, last = 0;
    if (!Range(first, last))
        return true;
    QWidget* collection = Collection();
    const int index = collection ? int(collection->actions().indexOf(item)) : -1;
    return index >= first && index < last;
}

void ToolStripItemGenerator::Clear() {
    QWidget* collection = Collection();
    if (!collection)
        return;
    int first = 0, last = 0;
    if (!Range(first, last)) {
        first = 0;
        last = int(collection->actions().size());
    }
    const QList<QAction*> items = collection->actions();
    for (int i = last - 1; i >= first; --i) {
        QAction* item = items[i];
        collection->removeAction(item);
        if (item->parent() == this || item->parent() == collection)
            item->deleteLater();
    }
}

QList<QObject*> ToolStripItemGenerator::Nodes(QObject* parent) const {
    QList<QObject*> out;
    if (!parent)
        return out;
    const QString member = parent == source_ ? member_ : ItemBinding.Children;
    if (member.isEmpty())
        return out;
    const QVariant value = parent->property(member.toUtf8().constData());
    if (value.canConvert<QObjectList>())
        for (QObject* o : value.value<QObjectList>())
            out << o;
    else
        for (const QVariant& v : value.toList())
            if (auto* o = v.value<QObject*>())
                out << o;
    return out;
}

QAction* ToolStripItemGenerator::MakeItem(QObject* node, bool menuStyle, QObject* owner) {
    const bool hasChildren = !ItemBinding.Children.isEmpty() && !Nodes(node).isEmpty();
    ToolStripItem* item = nullptr;
    if (menuStyle)
        item = new ToolStripMenuItem({}, owner);
    else if (hasChildren)
        item = new ToolStripDropDownButton({}, owner);
    else
        item = new ToolStripButton({}, owner);
    item->setText(node->property(ItemBinding.Text.toUtf8().constData()).toString());
    if (!ItemBinding.Image.isEmpty()) {
        const QVariant image = node->property(ItemBinding.Image.toUtf8().constData());
        if (image.canConvert<QImage>())
            item->SetImage(image.value<QImage>());
    }
    item->SetTag(QVariant::fromValue(node));
    QPointer<QObject> guard(node);
    connect(item, &QAction::triggered, this, [this, guard] {
        if (guard)
            emit ItemClick(guard.data());
    });
    if (hasChildren) {
        auto* menu = new ToolStripDropDownMenu;
        connect(item, &QObject::destroyed, menu, &QObject::deleteLater);
        item->setMenu(menu);
        if (LazyFill) {
            auto filled = std::make_shared<bool>(false);
            connect(menu, &QMenu::aboutToShow, this, [this, menu, guard, filled] {
                if (!*filled && guard) {
                    *filled = true;
                    Fill(menu, guard.data());
                }
            });
        } else {
            Fill(menu, node);
        }
    }
    return item;
}

void ToolStripItemGenerator::Fill(QMenu* menu, QObject* node) {
    for (QObject* child : Nodes(node))
        menu->addAction(MakeItem(child, true, menu));
}

void ToolStripItemGenerator::Generate() {
    QWidget* collection = Collection();
    if (!collection || !source_)
        return;
    if (!generated_ && !rangeStart_ && !rangeEnd_ && !collection->actions().isEmpty())
        implicitStart_ = collection->actions().last();
    hasRange_ = rangeStart_ || rangeEnd_ || implicitStart_;
    if (generated_)
        Clear();
    generated_ = true;
    const bool menuStyle = targetItem_ || !targetStrip_ || qobject_cast<QMenuBar*>(targetStrip_.data()) ||
                           qobject_cast<QMenu*>(targetStrip_.data());
    try {
        int first = 0, last = 0;
        if (!Range(first, last))
            last = int(collection->actions().size());
        int at = last;
        for (QObject* node : Nodes(source_)) {
            QAction* item = MakeItem(node, menuStyle, collection);
            const QList<QAction*> items = collection->actions();
            collection->insertAction(at < items.size() ? items[at] : nullptr, item);
            ++at;
        }
    } catch (const std::exception& e) {
        framework::ExceptionReporter::Report(e);
    }
}

namespace {
class GeneratorCommandBinder : public GenericVisualCommandBinderBase<ToolStripItemGenerator> {
protected:
    void Attach(ToolStripItemGenerator* g) override {
        QObject::connect(g, &ToolStripItemGenerator::ItemClick, g,
                         [this, g](QObject* node) { Execute(g, QVariant::fromValue(node)); });
    }
    void Detach(ToolStripItemGenerator* g) override {
        QObject::disconnect(g, &ToolStripItemGenerator::ItemClick, g, nullptr);
    }
    void SetEnabled(ToolStripItemGenerator*, bool) override {}
};
}  // namespace

void RegisterItemGeneratorCommandBinder() {
    static const bool registered = [] {
        CommandBinders::Register(&ToolStripItemGenerator::staticMetaObject,
                                 std::make_shared<GeneratorCommandBinder>());
        return true;
    }();
    (void)registered;
}

}  // namespace karvolin::windows::forms
