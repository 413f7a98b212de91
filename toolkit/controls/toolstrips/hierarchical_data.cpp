/*
 * Turns a tree of QObjects into a matching tree of items and selects items by path or by node.
 * Children are read from a named property, and the general part walks the tree while virtual steps
 * create, attach, match and select the items. A null parent item stands for the top level
 * throughout. The tool strip part supplies several of these steps for items that are QActions and
 * finds the node behind an action in its properties.
 */
#include "toolkit/controls/toolstrips/hierarchical_data.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QWidget>
#include <stdexcept>

#include "foundation/framework/observable_object.h"

namespace karvolin::windows::forms {

HierarchicalDataComponent::HierarchicalDataComponent(QObject* parent) : QObject(parent), BindableComponent(this) {}

void HierarchicalDataComponent::SetDataSource(QObject* source, const QString& dataMember) {
    // Compared before the members are overwritten. During initialisation the signal is still
    // emitted, but connecting waits for EndInit, and no items are built here.
    const bool changed = source != source_ || dataMember != member_;
    source_ = source;
    member_ = dataMember;
    if (!changed)
        return;
    if (!initializing_)
        Connect();
    emit DataSourceChanged();
}

void HierarchicalDataComponent::EndInit() {
    initializing_ = false;
    Connect();
}

void HierarchicalDataComponent::Connect() {
    // Dropping the old connection first leaves at most one source observed. A source that is no
    // ObservableObject can still be built from, but its changes go unnoticed.
    disconnect(sourceConnection_);
    if (auto* observable = qobject_cast<framework::ObservableObject*>(source_.data()))
        sourceConnection_ = connect(observable, &framework::ObservableObject::PropertyChanged, this,
                                    [this](const QString& name) {
                                        // An empty name counts as a change of everything. member_
                                        // is read when the signal arrives, so it is the current
                                        // one.
                                        if (name.isEmpty() || name == member_)
                                            OnDataChanged();
                                    });
}

QList<QObject*> HierarchicalDataComponent::Nodes(QObject* node) const {
    QList<QObject*> out;
    if (!node)
        return out;
    // The source lists its children under member_, and other nodes under ChildMember(). An empty
    // name marks a level without children.
    const QString member = node == source_ ? member_ : ChildMember();
    if (member.isEmpty())
        return out;
    const QVariant value = node->property(member.toUtf8().constData());
    // The property may hold a QObjectList or a general list. From the latter, entries that are no
    // QObject are left out, and a missing property gives no nodes.
    if (value.canConvert<QObjectList>())
        for (QObject* o : value.value<QObjectList>())
            out << o;
    else
        for (const QVariant& v : value.toList())
            if (auto* o = v.value<QObject*>())
                out << o;
    return out;
}

void HierarchicalDataComponent::Build() {
    if (!sourceConnection_)
        Connect();
    BuildChildren(nullptr, source_);
}

// Goes depth first and attaches each item before its children are made. When CreateItem returns
// null, the node's whole subtree is left out. The data must be a finite tree, as nothing here
// stops at a node already visited.
void HierarchicalDataComponent::BuildChildren(QObject* parentItem, QObject* node) {
    for (QObject* child : Nodes(node)) {
        QObject* item = CreateItem(child, parentItem);
        if (!item)
            continue;
        AddChild(parentItem, item);
        BuildChildren(item, child);
    }
}

// Each element is searched only among the children of the previous match, and the first match
// wins: for "File", "Export" the second is looked up below "File". Selection waits for the whole
// path, so a failing one throws with the selection untouched, and an empty one does nothing.
void HierarchicalDataComponent::SelectPath(const QVariantList& path) {
    QObject* current = nullptr;
    for (const QVariant& element : path) {
        QObject* match = nullptr;
        for (QObject* item : ChildItems(current))
            if (Matches(item, element)) {
                match = item;
                break;
            }
        if (!match)
            throw std::invalid_argument("No item matches the path element " + element.toString().toStdString());
        current = match;
    }
    if (current)
        SelectItem(current);
}

bool HierarchicalDataComponent::SelectNode(QObject* node) {
    // A null node is turned away because NodeOf also returns null for items without a node, and
    // those would match.
    QObject* item = node ? FindItem(nullptr, node) : nullptr;
    if (item)
        SelectItem(item);
    return item;
}

// Checks all siblings before going deeper, so a match on this level wins over one below an earlier
// sibling.
QObject* HierarchicalDataComponent::FindItem(QObject* parentItem, QObject* node) const {
    const QList<QObject*> items = ChildItems(parentItem);
    for (QObject* item : items)
        if (NodeOf(item) == node)
            return item;
    for (QObject* item : items)
        if (QObject* found = FindItem(item, node))
            return found;
    return nullptr;
}

// ---------------------------------------------------------------- tool strips

QString ToolStripDataComponent::TextOf(QObject* node) const {
    return node->property(ItemBinding.Text.toUtf8().constData()).toString();
}

// Gives a null image when no image property is named or its value cannot be converted.
QImage ToolStripDataComponent::ImageOf(QObject* node) const {
    if (ItemBinding.Image.isEmpty())
        return {};
    const QVariant image = node->property(ItemBinding.Image.toUtf8().constData());
    return image.canConvert<QImage>() ? image.value<QImage>() : QImage();
}

QObject* ToolStripDataComponent::CreateItem(QObject* node, QObject* parentItem) {
    return CreateToolStripItem(node, parentItem, TextOf(node), ImageOf(node));
}

QObject* ToolStripDataComponent::NodeOf(QObject* item) const {
    auto* action = qobject_cast<QAction*>(item);
    if (!action)
        return nullptr;
    const QVariant tag = action->property("tag");
    // A valid tag takes precedence even if it holds no QObject; the result is then null and data()
    // is not consulted.
    return (tag.isValid() ? tag : action->data()).value<QObject*>();
}

bool ToolStripDataComponent::Matches(QObject* item, const QVariant& element) const {
    QObject* node = NodeOf(item);
    // An element that carries an object is compared by identity. Others are compared with the
    // action's full text, so case and any "&" in it count.
    if (QObject* wanted = element.value<QObject*>())
        return node == wanted;
    auto* action = qobject_cast<QAction*>(item);
    return action && action->text() == element.toString();
}

void ToolStripDataComponent::SelectItem(QObject* item) {
    auto* action = qobject_cast<QAction*>(item);
    if (!action)
        return;
    // One action can sit in several menus and strips, so each is updated. An action shown nowhere
    // is still recorded and reported.
    for (QObject* widget : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(widget))
            menu->setActiveAction(action);
        else if (auto* strip = qobject_cast<QToolBar*>(widget))
            if (QWidget* button = strip->widgetForAction(action))
                button->setFocus();
    }
    selected_ = action;
    emit ItemSelected(action);
}

}  // namespace karvolin::windows::forms
