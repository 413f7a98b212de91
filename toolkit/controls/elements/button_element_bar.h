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

// The bar's items; the collection owns them.
class ButtonElementCollection : public framework::GenericCollectionBase<ElementPtr> {
public:
    ButtonElementCollection() = default;
    explicit ButtonElementCollection(ButtonElementBar* host) : host_(host) {}

    using GenericCollectionBase::Add;
    IVisualElement* Add(IVisualElement* item);
    GlassButton* Add(const QString& text);
    GlassButton* Add(const QString& text, const QString& description);
    GlassButton* Add(const QString& text, const QString& description, const QImage& image);
    GlassButton* Add(const QString& text, const QImage& image);

protected:
    void OnInserted(qsizetype index, const ElementPtr& item) override;
    void OnRemoved(qsizetype index, const ElementPtr& item) override;
    void OnCleared() override;

private:
    GlassButton* AddFromTemplate();
    ButtonElementBar* host_ = nullptr;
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
