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

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace karvolin::windows::forms {

class ToolStripItemGenerator : public QObject {
    Q_OBJECT
public:
    explicit ToolStripItemGenerator(QObject* parent = nullptr);

    // Member names read on every node.
    struct Members {
        QString Text = QStringLiteral("text");
        QString Image;
        QString Children;
    } ItemBinding;

    QObject* DataSource() const { return source_.data(); }
    // A change of the member regenerates the items once they were made.
    void SetDataSource(QObject* source, const QString& dataMember);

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
    void Generate();
    // Removes the items strictly between the range's ends (all items
    // without a range), last first.
    void Clear();
    bool IsGenerated(QAction* item) const;

signals:
    void ItemClick(QObject* node);

private:
    QList<QObject*> Nodes(QObject* parent) const;
    QAction* MakeItem(QObject* node, bool menuStyle, QObject* owner);
    void Fill(QMenu* menu, QObject* node);
    // The indices strictly inside the range: [first, last).
    bool Range(int& first, int& last) const;

    QPointer<QObject> source_;
    QString member_;
    QPointer<QWidget> targetStrip_;
    QPointer<QAction> targetItem_;
    QPointer<QAction> rangeStart_, rangeEnd_;
    // Without markers: the last item that was there before the first run.
    QPointer<QAction> implicitStart_;
    bool hasRange_ = false;
    bool generated_ = false;
    QMetaObject::Connection sourceConnection_;
};

// Runs the bound command with the clicked node as parameter.
void RegisterItemGeneratorCommandBinder();

}  // namespace karvolin::windows::forms
