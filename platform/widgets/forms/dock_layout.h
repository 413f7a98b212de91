#pragma once
// A layout for windows described by dock and anchor: docked children take an
// edge of the remaining area in the order they were added (the first added is
// outermost) and a Fill child takes what is left; anchored children keep their
// distances to the anchored edges of the container as it resizes.

#include <QLayout>
#include <QList>
#include <QRect>

namespace pellumo::platform {

enum class DockStyle { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4, Fill = 5 };

enum AnchorStyle { AnchorNone = 0, AnchorTop = 1, AnchorBottom = 2, AnchorLeft = 4, AnchorRight = 8 };
using AnchorStyles = int;

class DockAnchorLayout : public QLayout {
public:
    explicit DockAnchorLayout(QWidget* parent = nullptr);
    ~DockAnchorLayout() override;

    // The client size the child bounds were designed for; anchors measure
    // their distances against it. Defaults to the parent's size when first set.
    void SetDesignSize(const QSize& size) { designSize_ = size; }
    QSize DesignSize() const { return designSize_; }

    // Docks a widget; a Top/Bottom child keeps its height, Left/Right its width.
    void AddDocked(QWidget* widget, DockStyle dock);
    // Places a widget at bounds (in design coordinates) with the given anchors.
    void AddAnchored(QWidget* widget, const QRect& bounds, AnchorStyles anchors = AnchorTop | AnchorLeft);
    void SetDock(QWidget* widget, DockStyle dock);
    void SetAnchor(QWidget* widget, AnchorStyles anchors);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }

    // The geometry of every child for a given container rectangle; used by
    // setGeometry and handy to check a layout without showing it.
    QList<QRect> Arrange(const QRect& rect) const;

private:
    struct Entry {
        QLayoutItem* item = nullptr;
        DockStyle dock = DockStyle::None;
        AnchorStyles anchors = AnchorTop | AnchorLeft;
        QRect bounds;  // design bounds (position for anchored, size for docked)
    };
    Entry* Find(QWidget* widget);

    QList<Entry> entries_;
    QSize designSize_;
};

}  // namespace pellumo::platform
