#include "toolkit/controls/utilities/layout_adapters.h"

#include <QChildEvent>
#include <QEvent>
#include <algorithm>

namespace karvolin::windows::forms {

// --- containers ---------------------------------------------------------

QSize LayoutContainerBase::MinimumSize() const {
    QSize s(0, 0);
    for (const Entry& e : entries_)
        s = s.expandedTo(e.item->MinimumSize());
    return s;
}

void LayoutContainerBase::Add(std::shared_ptr<ILayoutable> item, const QVariant& constraints) {
    if (!item)
        return;
    for (Entry& e : entries_)
        if (e.item == item) {
            e.constraints = constraints;
            return;
        }
    entries_.push_back(Entry{std::move(item), constraints});
}

void LayoutContainerBase::Remove(const ILayoutable* item) {
    std::erase_if(entries_, [item](const Entry& e) { return e.item.get() == item; });
}

std::vector<std::shared_ptr<ILayoutable>> LayoutContainerBase::Items() const {
    std::vector<std::shared_ptr<ILayoutable>> out;
    for (const Entry& e : entries_)
        out.push_back(e.item);
    return out;
}

QSize DefaultLayoutContainer::PreferredSize() const {
    int w = 0, h = 0;
    for (const Entry& e : entries_) {
        const QSize p = e.item->PreferredSize();
        w = std::max(w, p.width());
        h += p.height();
    }
    return QSize(w, h);
}

void DefaultLayoutContainer::Layout() {
    int y = bounds_.y();
    for (const Entry& e : entries_) {
        const int h = std::clamp(e.item->PreferredSize().height(), e.item->MinimumSize().height(),
                                 e.item->MaximumSize().height());
        e.item->SetLocation(QPoint(bounds_.x(), y));
        e.item->SetSize(QSize(bounds_.width(), h));
        e.item->Layout();
        y += h;
    }
}

QSize FixedLayoutContainer::PreferredSize() const {
    QRect all;
    for (const Entry& e : entries_) {
        const QRect r = e.constraints.canConvert<QRect>() && e.constraints.toRect().isValid()
                            ? e.constraints.toRect()
                            : QRect(QPoint(0, 0), e.item->PreferredSize());
        all = all.united(r);
    }
    return QSize(all.right() + 1, all.bottom() + 1).expandedTo(QSize(0, 0));
}

void FixedLayoutContainer::Layout() {
    for (const Entry& e : entries_) {
        QRect r = e.constraints.canConvert<QRect>() && e.constraints.toRect().isValid()
                      ? e.constraints.toRect()
                      : QRect(QPoint(0, 0), e.item->PreferredSize());
        r.translate(bounds_.topLeft());
        e.item->SetLocation(r.topLeft());
        e.item->SetSize(r.size());
        e.item->Layout();
    }
}

// --- ControlLayoutItem --------------------------------------------------

ControlLayoutItem::ControlLayoutItem(QWidget* control) : control_(control) {
    if (control != nullptr)
        originalClientSize_ = control->size();
}

QSize ControlLayoutItem::MaximumSize() const {
    if (control_ == nullptr || control_->parentWidget() == nullptr)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return control_->parentWidget()->size();
}

QSize ControlLayoutItem::PreferredSize() const { return control_ != nullptr ? control_->size() : QSize(); }

void ControlLayoutItem::SetSize(const QSize& size) {
    if (control_ != nullptr)
        control_->resize(size);
}

void ControlLayoutItem::SetLocation(const QPoint& location) {
    if (control_ != nullptr)
        control_->move(location);
}

// --- ControlLayoutContainer ---------------------------------------------

class ControlLayoutContainer::Watcher : public QObject {
public:
    Watcher(ControlLayoutContainer* owner, QWidget* control) : QObject(control), owner_(owner) {
        control->installEventFilter(this);
    }
    ControlLayoutContainer* owner_;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (owner_ == nullptr || watched != owner_->Control())
            return false;
        switch (e->type()) {
        case QEvent::ChildAdded:
            if (!owner_->adding_)
                if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child()))
                    owner_->Add(w);
            break;
        case QEvent::ChildRemoved:
            if (!owner_->removing_)
                if (auto* child = static_cast<QChildEvent*>(e)->child(); child != nullptr && child->isWidgetType())
                    owner_->Remove(static_cast<QWidget*>(child));
            break;
        case QEvent::LayoutRequest:
        case QEvent::Resize:
            owner_->Layout();
            break;
        default:
            break;
        }
        return false;
    }
};

ControlLayoutContainer::ControlLayoutContainer(QWidget* control, std::shared_ptr<ILayoutContainer> container)
    : ControlLayoutItem(control), container_(std::move(container)) {}

ControlLayoutContainer::~ControlLayoutContainer() {
    if (auto* w = static_cast<Watcher*>(watcher_.data())) {
        w->owner_ = nullptr;
        delete w;
    }
}

QSize ControlLayoutContainer::MinimumSize() const { return container_ ? container_->MinimumSize() : QSize(); }
QSize ControlLayoutContainer::MaximumSize() const { return container_ ? container_->MaximumSize() : QSize(); }
QSize ControlLayoutContainer::PreferredSize() const { return container_ ? container_->PreferredSize() : QSize(); }

void ControlLayoutContainer::SetSize(const QSize& size) {
    ControlLayoutItem::SetSize(size);
    if (container_)
        container_->SetSize(size);
}

void ControlLayoutContainer::Layout() {
    if (container_)
        container_->Layout();
}

std::shared_ptr<ControlLayoutItem> ControlLayoutContainer::Add(QWidget* control, const QVariant& constraints) {
    if (control == nullptr)
        return nullptr;
    for (const auto& item : items_)
        if (item->Control() == control) {
            if (container_)
                container_->Add(item, constraints);
            return item;
        }
    auto item = std::make_shared<ControlLayoutItem>(control);
    Add(item, constraints);
    return item;
}

void ControlLayoutContainer::Add(std::shared_ptr<ControlLayoutItem> item, const QVariant& constraints) {
    if (!item)
        return;
    QWidget* child = item->Control();
    if (child != nullptr && control_ != nullptr && child->parentWidget() != control_) {
        adding_ = true;
        child->setParent(control_);
        child->show();
        adding_ = false;
    }
    if (std::find(items_.begin(), items_.end(), item) == items_.end())
        items_.push_back(item);
    if (container_)
        container_->Add(item, constraints);
}

void ControlLayoutContainer::Add(std::shared_ptr<ILayoutable> layoutable, const QVariant& constraints) {
    if (container_)
        container_->Add(std::move(layoutable), constraints);
}

void ControlLayoutContainer::Remove(QWidget* control) {
    for (const auto& item : items_)
        if (item->Control() == control) {
            Remove(item.get());
            return;
        }
}

void ControlLayoutContainer::Remove(ControlLayoutItem* item) {
    if (item == nullptr)
        return;
    auto keep = std::find_if(items_.begin(), items_.end(), [item](const auto& p) { return p.get() == item; });
    std::shared_ptr<ControlLayoutItem> held = keep != items_.end() ? *keep : nullptr;
    if (QWidget* child = item->Control(); child != nullptr && child->parentWidget() == control_) {
        removing_ = true;
        child->setParent(nullptr);
        removing_ = false;
    }
    if (container_)
        container_->Remove(item);
    if (keep != items_.end())
        items_.erase(std::find(items_.begin(), items_.end(), held));
}

void ControlLayoutContainer::Remove(const ILayoutable* layoutable) {
    if (container_)
        container_->Remove(layoutable);
}

void ControlLayoutContainer::AttachEvents() {
    if (watcher_ == nullptr && control_ != nullptr)
        watcher_ = new Watcher(this, control_);
}

// --- FixedRectLayoutContainer -------------------------------------------

FixedRectLayoutContainer::FixedRectLayoutContainer(QWidget* control, const QRect& rectangle,
                                                   std::shared_ptr<ILayoutContainer> container)
    : ControlLayoutContainer(control, std::move(container)), rectangle_(rectangle) {}

void FixedRectLayoutContainer::SetLayoutRectangle(const QRect& rectangle) {
    rectangle_ = rectangle;
    Layout();
}

void FixedRectLayoutContainer::Layout() {
    auto container = LayoutContainer();
    if (!container)
        return;
    container->SetLocation(rectangle_.topLeft());
    container->SetSize(rectangle_.size());
    container->Layout();
}

}  // namespace karvolin::windows::forms
