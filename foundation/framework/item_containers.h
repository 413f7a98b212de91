#pragma once
// Objects that hold a list of others: a node of a tree with its children,
// a container with its items. The list is a list source (a QAbstractItemModel
// with the item objects in ListItemRole), so views can show it as it
// changes.
class QAbstractItemModel;

namespace karvolin::framework {

// A node of a hierarchy; none when it has no children list.
class IHierarchicalNode {
public:
    virtual ~IHierarchicalNode() = default;
    virtual QAbstractItemModel* Children() const = 0;
};

// Something that contains items; none when it has no item list.
class IItemContainer {
public:
    virtual ~IItemContainer() = default;
    virtual QAbstractItemModel* Items() const = 0;
};

}  // namespace karvolin::framework
