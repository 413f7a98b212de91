#pragma once
// Controls taking part in a small layout framework: a layoutable item has
// minimum, maximum and preferred sizes and can be sized and placed; a layout
// container lays out the items added to it (with constraints).
//
// The two containers here: DefaultLayoutContainer stacks its items from top
// to bottom at their preferred heights across its width; FixedLayoutContainer
// places each item at the rectangle given as its constraint (relative to the
// container's location), or at its preferred size at the origin without one.
//
// Adapters: ControlLayoutItem wraps a widget; ControlLayoutContainer is a
// widget whose children are laid out by a layout container;
// FixedRectLayoutContainer lays its container out inside a rectangle.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <vector>

namespace karvolin::windows::forms {

class ILayoutable {
public:
    virtual ~ILayoutable() = default;
    virtual QSize MinimumSize() const = 0;
    virtual QSize MaximumSize() const = 0;
    virtual QSize PreferredSize() const = 0;
    virtual void SetSize(const QSize& size) = 0;
    virtual void SetLocation(const QPoint& location) = 0;
    virtual void Layout() = 0;
};

class ILayoutContainer : public ILayoutable {
public:
    virtual void Add(std::shared_ptr<ILayoutable> item, const QVariant& constraints = {}) = 0;
    virtual void Remove(const ILayoutable* item) = 0;
    virtual std::vector<std::shared_ptr<ILayoutable>> Items() const = 0;
};

// Shared bookkeeping of the two containers.
class LayoutContainerBase : public ILayoutContainer {
public:
    QSize MinimumSize() const override;
    QSize MaximumSize() const override { return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); }
    void SetSize(const QSize& size) override { bounds_.setSize(size); }
    void SetLocation(const QPoint& location) override { bounds_.moveTopLeft(location); }
    void Add(std::shared_ptr<ILayoutable> item, const QVariant& constraints = {}) override;
    void Remove(const ILayoutable* item) override;
    std::vector<std::shared_ptr<ILayoutable>> Items() const override;
    QRect Bounds() const { return bounds_; }

protected:
    struct Entry {
        std::shared_ptr<ILayoutable> item;
        QVariant constraints;
    };
    std::vector<Entry> entries_;
    QRect bounds_;
};

class DefaultLayoutContainer : public LayoutContainerBase {
public:
    QSize PreferredSize() const override;
    void Layout() override;
};

class FixedLayoutContainer : public LayoutContainerBase {
public:
    QSize PreferredSize() const override;
    void Layout() override;
};

class ControlLayoutItem : public ILayoutable {
public:
    explicit ControlLayoutItem(QWidget* control);
    QWidget* Control() const { return control_.data(); }
    QSize OriginalClientSize() const { return originalClientSize_; }

    QSize MinimumSize() const override { return minimumSize_; }
    void SetMinimumSize(const QSize& size) { minimumSize_ = size; }
    // The control's parent's size (unbounded without a parent).
    QSize MaximumSize() const override;
    QSize PreferredSize() const override;
    void SetSize(const QSize& size) override;
    void SetLocation(const QPoint& location) override;
    void Layout() override {}

protected:
    QPointer<QWidget> control_;
    QSize originalClientSize_;
    QSize minimumSize_{10, 10};
};

class ControlLayoutContainer : public ControlLayoutItem {
public:
    explicit ControlLayoutContainer(QWidget* control,
                                    std::shared_ptr<ILayoutContainer> container = std::make_shared<DefaultLayoutContainer>());
    ~ControlLayoutContainer() override;

    std::shared_ptr<ILayoutContainer> LayoutContainer() const { return container_; }
    void SetLayoutContainer(std::shared_ptr<ILayoutContainer> container) { container_ = std::move(container); }

    QSize MinimumSize() const override;
    QSize MaximumSize() const override;
    QSize PreferredSize() const override;
    void SetSize(const QSize& size) override;
    void Layout() override;

    // Wraps the control; makes it a child of this container's control when
    // it is not one yet; registers the item with the layout container.
    std::shared_ptr<ControlLayoutItem> Add(QWidget* control, const QVariant& constraints = {});
    void Add(std::shared_ptr<ControlLayoutItem> item, const QVariant& constraints = {});
    // Only registers with the layout container.
    void Add(std::shared_ptr<ILayoutable> layoutable, const QVariant& constraints = {});
    void Remove(QWidget* control);
    // Also takes its control out of the children.
    void Remove(ControlLayoutItem* item);
    void Remove(const ILayoutable* layoutable);

    // Follows the control: children added or removed join or leave the
    // layout, and every layout of the control lays out the container.
    void AttachEvents();

private:
    class Watcher;
    std::shared_ptr<ILayoutContainer> container_;
    std::vector<std::shared_ptr<ControlLayoutItem>> items_;
    QPointer<QObject> watcher_;
    bool adding_ = false;
    bool removing_ = false;
};

class FixedRectLayoutContainer : public ControlLayoutContainer {
public:
    explicit FixedRectLayoutContainer(QWidget* control, const QRect& rectangle = QRect(),
                                      std::shared_ptr<ILayoutContainer> container = std::make_shared<FixedLayoutContainer>());
    QRect LayoutRectangle() const { return rectangle_; }
    void SetLayoutRectangle(const QRect& rectangle);
    // Places the layout container at the rectangle and lays it out.
    void Layout() override;

private:
    QRect rectangle_;
};

}  // namespace karvolin::windows::forms
