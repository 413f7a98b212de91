// Items built from hierarchical data: a data member of a source object that
// holds a list of nodes (QObject*), each node with its own child list. The
// component walks the nodes and leaves what an item is, where it goes and
// how it is selected to the class that derives from it.
//
//   component->SetDataSource(viewModel, QStringLiteral("Folders"));
//   component->Build();
//   component->SelectPath({QStringLiteral("Inbox"), QStringLiteral("2026")});
#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "toolkit/controls/toolstrips/bindable_items.h"

class QAction;

namespace karvolin::windows::forms {

// Bindable like an item: its source and member can follow a view model.
class HierarchicalDataComponent : public QObject, public BindableComponent {
    Q_OBJECT
    Q_PROPERTY(QObject* dataSource READ DataSource WRITE SetDataSourceObject NOTIFY DataSourceChanged)
    Q_PROPERTY(QString dataMember READ DataMember WRITE SetDataMember NOTIFY DataSourceChanged)
public:
    explicit HierarchicalDataComponent(QObject* parent = nullptr);

    QObject* DataSource() const { return source_.data(); }
    QString DataMember() const { return member_; }
    // Connects at once unless initialisation is running.
    void SetDataSource(QObject* source, const QString& dataMember);
    void SetDataSourceObject(QObject* source) { SetDataSource(source, member_); }
    void SetDataMember(const QString& dataMember) { SetDataSource(source_.data(), dataMember); }
    void BeginInit() { initializing_ = true; }
    void EndInit();

    // The child nodes of a node; the data source's are those of its member.
    virtual QList<QObject*> Nodes(QObject* node) const;
    // Makes one item per node below the root, recursively.
    void Build();
    // Selects the item of each path element in turn among the children of
    // the one before; an element without an item is refused.
    void SelectPath(const QVariantList& path);
    // Selects the item of the node wherever it is: direct children first,
    // then depth first. False when no item has it.
    bool SelectNode(QObject* node);

signals:
    void DataSourceChanged();

protected:
    // The member holding a node's children (none: nodes are leaves).
    virtual QString ChildMember() const { return {}; }
    // The item of a node; parentItem is none at the root.
    virtual QObject* CreateItem(QObject* node, QObject* parentItem) = 0;
    virtual void AddChild(QObject* parentItem, QObject* item) = 0;
    virtual QList<QObject*> ChildItems(QObject* parentItem) const = 0;
    virtual QObject* NodeOf(QObject* item) const = 0;
    // Whether an item stands for a path element (its node, or its text).
    virtual bool Matches(QObject* item, const QVariant& element) const = 0;
    virtual void SelectItem(QObject* item) = 0;
    // Adds the items of node's children under parentItem.
    virtual void BuildChildren(QObject* parentItem, QObject* node);
    // The data member changed.
    virtual void OnDataChanged() {}
    // Re-subscribes to the source; called when it is set and at Build.
    virtual void Connect();

private:
    QObject* FindItem(QObject* parentItem, QObject* node) const;
    QPointer<QObject> source_;
    QString member_;
    bool initializing_ = false;
    QMetaObject::Connection sourceConnection_;
};

// Hierarchical data as tool strip items: each node's text and image are
// read by member name.
class ToolStripDataComponent : public HierarchicalDataComponent {
    Q_OBJECT
public:
    using HierarchicalDataComponent::HierarchicalDataComponent;

    struct Members {
        QString Text = QStringLiteral("text");
        QString Image;
        QString Children;
    } ItemBinding;

    // The last item selected.
    QAction* SelectedItem() const { return selected_.data(); }

signals:
    void ItemSelected(QAction* item);

protected:
    QString ChildMember() const override { return ItemBinding.Children; }
    virtual QString TextOf(QObject* node) const;
    QImage ImageOf(QObject* node) const;
    QObject* CreateItem(QObject* node, QObject* parentItem) override;
    // Makes the item for a node whose text and image are known.
    virtual QAction* CreateToolStripItem(QObject* node, QObject* parentItem, const QString& text,
                                         const QImage& image) = 0;
    QObject* NodeOf(QObject* item) const override;
    bool Matches(QObject* item, const QVariant& element) const override;
    // Makes the item the active one of its menu (focus on a tool bar).
    void SelectItem(QObject* item) override;

private:
    QPointer<QAction> selected_;
};

}  // namespace karvolin::windows::forms
