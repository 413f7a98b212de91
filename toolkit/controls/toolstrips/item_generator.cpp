/*
 * Turns the nodes of a data source into actions of a menu or tool strip. Generate settles the
 * target and the span of indices that belongs to the generator, clears an earlier run and calls
 * Build, which creates and places the items through the overrides here. Clear, IsGenerated and
 * ChildItems share that span, so markers belong in place before the first run. The list variant
 * takes its nodes from an item model, and a command binder passes clicks on.
 */
#include "toolkit/controls/toolstrips/item_generator.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <exception>
#include <memory>

#include "foundation/framework/trace_log.h"
#include "foundation/viewmodel/command_binders.h"
#include "foundation/viewmodel/list_binding.h"
#include "toolkit/skinning/toolstrips/tool_strip_items.h"
#include "toolkit/skinning/toolstrips/tool_strips.h"

namespace karvolin::windows::forms {

ToolStripItemGenerator::ToolStripItemGenerator(QObject* parent) : ToolStripDataComponent(parent) {
    RegisterItemGeneratorCommandBinder();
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

// Marker positions are looked up on each call, since items come and go. Of five items, a start at
// 1 and an end at 4 give [2, 4). On false both outputs are untouched.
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
    // indexOf gives -1 for a marker outside this collection: the start above then becomes 0, the
    // end here the size.
    if (last < 0)
        last = int(items.size());
    first = std::clamp(first, 0, int(items.size()));
    // An end before the start gives an empty span: of five items, a start at 3 and an end at 1
    // make both bounds 4.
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
        // Actions owned elsewhere are just taken out. deleteLater keeps an item alive whose own
        // triggered signal led here.
        if (item->parent() == this || item->parent() == collection)
            item->deleteLater();
    }
}

QList<QObject*> ToolStripItemGenerator::ChildItems(QObject* parentItem) const {
    QList<QObject*> out;
    if (!parentItem) {
        QWidget* collection = Collection();
        int first = 0, last = 0;
        if (!collection)
            return out;
        const QList<QAction*> items = collection->actions();
        if (!Range(first, last))
            last = int(items.size());
        for (int i = first; i < last; ++i)
            out << items[i];
    } else if (auto* action = qobject_cast<QAction*>(parentItem)) {
        if (auto* menu = action->menu<QMenu*>())
            for (QAction* a : menu->actions())
                out << a;
    }
    return out;
}

// Below a parent or in menu style the item is a menu item; on another strip, children decide
// between drop-down and plain button. Clear later checks the owner chosen here before deleting.
QAction* ToolStripItemGenerator::CreateToolStripItem(QObject* node, QObject* parentItem, const QString& text,
                                                      const QImage& image) {
    const bool hasChildren = !Nodes(node).isEmpty();
    QObject* owner = parentItem ? static_cast<QObject*>(qobject_cast<QAction*>(parentItem)->menu<QMenu*>())
                                : static_cast<QObject*>(Collection());
    ToolStripItem* item = nullptr;
    if (parentItem || menuStyle_)
        item = new ToolStripMenuItem({}, owner);
    else if (hasChildren)
        item = new ToolStripDropDownButton({}, owner);
    else
        item = new ToolStripButton({}, owner);
    item->setText(text);
    if (!image.isNull())
        item->SetImage(image);
    item->SetTag(QVariant::fromValue(node));
    QPointer<QObject> guard(node);
    connect(item, &QAction::triggered, this, [this, guard] {
        if (guard)
            emit ItemClick(guard.data());
    });
    if (hasChildren) {
        auto* menu = new ToolStripDropDownMenu;
        // QAction does not own its menu and this one has no parent, so the item's end must
        // schedule the menu's.
        connect(item, &QObject::destroyed, menu, &QObject::deleteLater);
        item->setMenu(menu);
    }
    return item;
}

void ToolStripItemGenerator::AddChild(QObject* parentItem, QObject* item) {
    auto* action = qobject_cast<QAction*>(item);
    if (parentItem) {
        if (QMenu* menu = qobject_cast<QAction*>(parentItem)->menu<QMenu*>())
            menu->addAction(action);
        return;
    }
    QWidget* collection = Collection();
    const QList<QAction*> items = collection->actions();
    // A null action means append. With the end marker at 2, the first item goes to 2 and pushes
    // the marker to 3, where the second goes, so data order is kept.
    collection->insertAction(insertAt_ < items.size() ? items[insertAt_] : nullptr, action);
    ++insertAt_;
}

// A lazy submenu is filled on its first aboutToShow. The base is called by name there, as a
// virtual call would come back here and just hook up another handler.
void ToolStripItemGenerator::BuildChildren(QObject* parentItem, QObject* node) {
    auto* action = qobject_cast<QAction*>(parentItem);
    QMenu* menu = action ? action->menu<QMenu*>() : nullptr;
    if (!parentItem || !LazyFill || !menu) {
        ToolStripDataComponent::BuildChildren(parentItem, node);
        return;
    }
    QPointer<QObject> guard(node);
    QPointer<QAction> item(action);
    // Shared because the lambda's captures are read-only; without the flag each opening would add
    // the children again.
    auto filled = std::make_shared<bool>(false);
    connect(menu, &QMenu::aboutToShow, this, [this, guard, item, filled] {
        if (!*filled && guard && item) {
            *filled = true;
            ToolStripDataComponent::BuildChildren(item.data(), guard.data());
        }
    });
}

void ToolStripItemGenerator::OnDataChanged() {
    if (generated_)
        Generate();
}

// The span must be settled before Clear, which uses it, and measured again afterwards, because
// removal moves its end. Without a target or source, earlier items stay.
void ToolStripItemGenerator::Generate() {
    QWidget* collection = Collection();
    if (!collection || !DataSource())
        return;
    // Later runs must not do this: the last item would then be a generated one.
    if (!generated_ && !rangeStart_ && !rangeEnd_ && !collection->actions().isEmpty())
        implicitStart_ = collection->actions().last();
    hasRange_ = rangeStart_ || rangeEnd_ || implicitStart_;
    if (generated_)
        Clear();
    // Set before building, so the next run clears what a failed one left.
    generated_ = true;
    menuStyle_ = targetItem_ || !targetStrip_ || qobject_cast<QMenuBar*>(targetStrip_.data()) ||
                 qobject_cast<QMenu*>(targetStrip_.data());
    try {
        int first = 0, last = 0;
        if (!Range(first, last))
            last = int(collection->actions().size());
        insertAt_ = last;
        Build();
    } catch (const std::exception& e) {
        // A change signal may have started the run, and Qt does not support exceptions leaving a
        // slot.
        framework::ExceptionReporter::Report(e);
    }
}

// ---------------------------------------------------------------- list generator

ListToolStripItemGenerator::ListToolStripItemGenerator(QObject* parent) : ToolStripItemGenerator(parent) {
    // The inherited default names a member; an empty name lets TextOf use the row's display text.
    ItemBinding.Text.clear();
}

// list_ is set ahead of SetDataSource because Nodes knows the root by comparing with it.
void ListToolStripItemGenerator::SetList(QAbstractItemModel* list) {
    for (const auto& c : listConnections_)
        disconnect(c);
    listConnections_.clear();
    list_ = list;
    SetDataSource(list, {});
    if (!list)
        return;
    const auto changed = [this] { OnDataChanged(); };
    listConnections_ << connect(list, &QAbstractItemModel::modelReset, this, changed)
                     << connect(list, &QAbstractItemModel::rowsInserted, this, changed)
                     << connect(list, &QAbstractItemModel::rowsRemoved, this, changed)
                     << connect(list, &QAbstractItemModel::rowsMoved, this, changed)
                     << connect(list, &QAbstractItemModel::dataChanged, this, changed);
}

// The model is read now; one set on the control later needs another call.
void ListToolStripItemGenerator::SetDataSourceControl(QWidget* control) {
    control_ = control;
    if (auto* view = qobject_cast<QAbstractItemView*>(control))
        SetList(view->model());
    else if (auto* box = qobject_cast<QComboBox*>(control))
        SetList(box->model());
    else
        SetList(nullptr);
}

QList<QObject*> ListToolStripItemGenerator::Nodes(QObject* node) const {
    if (!node || node != list_)
        return ToolStripItemGenerator::Nodes(node);
    QList<QObject*> out;
    for (int row = 0; row < list_->rowCount(); ++row)
        if (QObject* item = ListItemAt(list_, row))
            out << item;
    return out;
}

QString ListToolStripItemGenerator::TextOf(QObject* node) const {
    if (!ItemBinding.Text.isEmpty())
        return ToolStripItemGenerator::TextOf(node);
    // Rows are searched from the top, so an object in two rows gets the first one's text.
    if (list_)
        for (int row = 0; row < list_->rowCount(); ++row)
            if (ListItemAt(list_, row) == node)
                return list_->index(row, 0).data().toString();
    return {};
}

// ---------------------------------------------------------------- command binder

namespace {
class GeneratorCommandBinder : public GenericVisualCommandBinderBase<ToolStripItemGenerator> {
protected:
    void Attach(ToolStripItemGenerator* g) override {
        // The generator as context lets Detach find the connection by receiver.
        QObject::connect(g, &ToolStripItemGenerator::ItemClick, g,
                         [this, g](QObject* node) { Execute(g, QVariant::fromValue(node)); });
    }
    void Detach(ToolStripItemGenerator* g) override {
        QObject::disconnect(g, &ToolStripItemGenerator::ItemClick, g, nullptr);
    }
    void SetEnabled(ToolStripItemGenerator*, bool) override {}
};
}  // namespace

// The static's initialiser runs once, so each constructor can call this.
void RegisterItemGeneratorCommandBinder() {
    static const bool registered = [] {
        CommandBinders::Register(&ToolStripItemGenerator::staticMetaObject,
                                 std::make_shared<GeneratorCommandBinder>());
        return true;
    }();
    (void)registered;
}

}  // namespace karvolin::windows::forms
