// A vertical strip of glass buttons painted as elements of one control, with
// an overflow button when they do not all fit.
#pragma once

#include <QImage>
#include <memory>

#include "foundation/framework/collections.h"
#include "toolkit/controls/buttons/glass_button.h"
#include "toolkit/controls/elements/visual_element.h"

namespace karvolin::windows::forms {

class ButtonElementBar;
using ElementPtr = std::shared_ptr<IVisualElement>;

// The index of the first checked element of a strip's items, or -1.
int CheckedIndexOf(const QList<ElementPtr>& items);
// Checks the item at index and unchecks the other checkable items; a
// disabled item is ignored. Throws std::out_of_range outside [0, count).
void SelectCheckedIndex(const QList<ElementPtr>& items, int index);

// The items of a host of elements; the collection owns them. An inserted
// element gets the host as its container and the host lays out again; a
// removed one leaves the host's controller at once.
template <class Host>
class HostedElementCollection : public framework::GenericCollectionBase<ElementPtr> {
public:
    HostedElementCollection() = default;
    explicit HostedElementCollection(Host* host) : host_(host) {}

    using GenericCollectionBase::Add;
    IVisualElement* Add(IVisualElement* item) {
        Add(ElementPtr(item));
        return item;
    }

protected:
    void OnInserted(qsizetype, const ElementPtr& item) override {
        if (!item || !host_)
            return;
        item->SetElementContainer(host_);
        host_->PerformLayout();
    }
    void OnRemoved(qsizetype, const ElementPtr& item) override {
        if (!host_)
            return;
        // The item goes away with the last reference: the host stops using it now.
        host_->Controller().Forget(item.get());
        host_->PerformLayout();
    }
    void OnCleared() override {
        if (!host_)
            return;
        // The items are gone already; nothing of them may be touched.
        host_->Controller().ForgetAll();
        host_->PerformLayout();
    }

    Host* host_ = nullptr;
};

// The bar's items.
class ButtonElementCollection : public HostedElementCollection<ButtonElementBar> {
public:
    using HostedElementCollection::HostedElementCollection;

    using HostedElementCollection::Add;
    GlassButton* Add(const QString& text);
    GlassButton* Add(const QString& text, const QString& description);
    GlassButton* Add(const QString& text, const QString& description, const QImage& image);
    GlassButton* Add(const QString& text, const QImage& image);

private:
    GlassButton* AddFromTemplate();
};

class ButtonElementBar;
using ButtonElementBarController = ControlVisualElementController<ButtonElementBar>;

class ButtonElementBar : public QWidget, public IVisualElementContainer {
    Q_OBJECT
public:
    explicit ButtonElementBar(QWidget* parent = nullptr);
    ~ButtonElementBar() override;

    QImage BackgroundBitmap() const { return background_; }
    void SetBackgroundBitmap(const QImage& i);
    ContentAlignment BackgroundBitmapAlign() const { return backgroundAlign_; }
    void SetBackgroundBitmapAlign(ContentAlignment a);
    bool DrawSeparators() const { return drawSeparators_; }
    void SetDrawSeparators(bool on);
    bool FlatSeparators() const { return flatSeparators_; }
    void SetFlatSeparators(bool on);
    QColor FlatSeparatorColor() const { return flatSeparatorColor_; }
    void SetFlatSeparatorColor(const QColor& c);
    QColor InnerBorderColor() const { return innerBorderColor_; }
    void SetInnerBorderColor(const QColor& c);
    QColor OuterBorderColor() const { return outerBorderColor_; }
    void SetOuterBorderColor(const QColor& c);
    // Read at the next layout.
    int ItemSpacing = 2;
    GlassButton* ItemTemplate() const { return itemTemplate_.get(); }
    GlassButton* OverflowButton() const { return overflow_.get(); }
    ButtonElementCollection& Items() { return items_; }
    ButtonElementBarController& Controller() { return controller_; }

    // The index of the first checked item, or -1.
    int SelectedIndex() const;
    // Checks that item and unchecks the others; a disabled item is ignored.
    // Throws std::out_of_range outside [0, count).
    void SetSelectedIndex(int index);

    // Places the items; the controller's elements become those shown.
    void PerformLayout();

    Qt::DropActions DoDragDrop(QMimeData* data, Qt::DropActions allowed, IVisualElement* source) override {
        return RunElementDrag(this, data, allowed, source, &dragSource_);
    }
    void Invalidate(IVisualElement* element) override { update(element->Bounds().toQRect()); }

    // Where a background bitmap of the given size is drawn in r.
    static Point BackgroundLocation(Size bitmap, const Rectangle& r, ContentAlignment a);

signals:
    void VistaMenuItemClick(karvolin::windows::forms::IVisualElement* item);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void Paint(QPainter& p);
    void DrawSeparator(Graphics& g, const IVisualElement& e);

    QImage background_;
    ContentAlignment backgroundAlign_ = ContentAlignment::TopRight;
    bool drawSeparators_ = true;
    bool flatSeparators_ = false;
    QColor flatSeparatorColor_{192, 192, 192};
    QColor innerBorderColor_{158, 158, 158};
    QColor outerBorderColor_{29, 29, 29};
    std::unique_ptr<GlassButton> itemTemplate_;
    std::unique_ptr<GlassButton> overflow_;
    ButtonElementCollection items_;
    ButtonElementBarController controller_;
    IVisualElement* dragSource_ = nullptr;
};

}  // namespace karvolin::windows::forms
