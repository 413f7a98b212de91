// Builds tool strip items from hierarchical data: a list of node objects
// (a data member holding QObject* values), each with a text, an image and
// optionally child nodes, read by member name. The items go between two
// marker items of the target, or after the items already there, and Clear
// removes only what was generated.
//
//   generator->SetDataSource(viewModel, QStringLiteral("RecentFiles"));
//   generator->SetTargetItem(fileMenu->menuAction());
//   generator->SetRange(recentStart, recentEnd);
//   generator->Generate();
#pragma once

#include <QPointer>

#include "toolkit/controls/toolstrips/hierarchical_data.h"

class QAbstractItemModel;
class QMenu;
class QWidget;

namespace karvolin::windows::forms {

class ToolStripItemGenerator : public ToolStripDataComponent {
    Q_OBJECT
public:
    explicit ToolStripItemGenerator(QObject* parent = nullptr);

    QWidget* TargetStrip() const { return targetStrip_.data(); }
    void SetTargetStrip(QWidget* strip) { targetStrip_ = strip; }
    QAction* TargetItem() const { return targetItem_.data(); }
    void SetTargetItem(QAction* item) { targetItem_ = item; }
    QAction* RangeStart() const { return rangeStart_.data(); }
    QAction* RangeEnd() const { return rangeEnd_.data(); }
    void SetRange(QAction* start, QAction* end);
    // Sub-menus filled when they first open.
    bool LazyFill = false;

    // The widget whose items are generated: the target item's menu, else
    // the target strip.
    QWidget* Collection() const;
    // Replaces the items made before; a change of the data member does the
    // same once the items were made.
    void Generate();
    // Removes the items strictly between the range's ends (all items
    // without a range), last first.
    void Clear();
    bool IsGenerated(QAction* item) const;

signals:
    void ItemClick(QObject* node);

protected:
    QAction* CreateToolStripItem(QObject* node, QObject* parentItem, const QString& text,
                                 const QImage& image) override;
    void AddChild(QObject* parentItem, QObject* item) override;
    // The generated items at the root; a menu's items below it.
    QList<QObject*> ChildItems(QObject* parentItem) const override;
    void BuildChildren(QObject* parentItem, QObject* node) override;
    void OnDataChanged() override;

private:
    // The indices strictly inside the range: [first, last).
    bool Range(int& first, int& last) const;

    QPointer<QWidget> targetStrip_;
    QPointer<QAction> targetItem_;
    QPointer<QAction> rangeStart_, rangeEnd_;
    // Without markers: the last item that was there before the first run.
    QPointer<QAction> implicitStart_;
    bool hasRange_ = false;
    bool generated_ = false;
    // While generating: root items in menu style, and where the next goes.
    bool menuStyle_ = true;
    int insertAt_ = 0;
};

// One item per row of a list source (rows' item objects are the nodes; their
// text is the Text member, else the row's display text). The list is set
// directly or taken from a list view or combo box showing it; a change of
// the list regenerates the items once they were made.
class ListToolStripItemGenerator : public ToolStripItemGenerator {
    Q_OBJECT
public:
    explicit ListToolStripItemGenerator(QObject* parent = nullptr);

    QAbstractItemModel* List() const { return list_.data(); }
    void SetList(QAbstractItemModel* list);
    QWidget* DataSourceControl() const { return control_.data(); }
    // The list shown by an item view or combo box.
    void SetDataSourceControl(QWidget* control);

    QList<QObject*> Nodes(QObject* node) const override;

protected:
    QString TextOf(QObject* node) const override;

private:
    QPointer<QAbstractItemModel> list_;
    QPointer<QWidget> control_;
    QList<QMetaObject::Connection> listConnections_;
};

// Runs the bound command with the clicked node as parameter.
void RegisterItemGeneratorCommandBinder();

}  // namespace karvolin::windows::forms
