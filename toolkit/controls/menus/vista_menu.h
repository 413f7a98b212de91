// A dark, rounded menu panel of VistaMenuItem elements stacked vertically or
// side by side, with an optional caption bar of rotated text along the left
// edge of a vertical menu. The menu sizes itself to its items; it hosts them
// as visual elements and hands hot tracking and mouse dispatch to its
// controller.
//
//   auto* menu = new VistaMenu(parent);
//   menu->Items().Add("Send", "Starts the run", sendIcon);
//   menu->VistaMenuItemClick.Add([](auto& e) { ... e.Item ... });
#pragma once

#include <QImage>
#include <memory>

#include "foundation/framework/collections.h"
#include "toolkit/controls/elements/button_element_bar.h"
#include "toolkit/controls/menus/vista_menu_item.h"

namespace karvolin::windows::forms {

class VistaMenu;

// The menu's items. Items made here have the menu.
class VistaMenuItemCollection : public HostedElementCollection<VistaMenu> {
public:
    using HostedElementCollection::HostedElementCollection;

    using HostedElementCollection::Add;
    VistaMenuItem* Add(const QString& text);
    VistaMenuItem* Add(const QString& text, const QString& description);
    VistaMenuItem* Add(const QString& text, const QString& description, const QImage& image);
    VistaMenuItem* Add(const QString& text, const QImage& image);

private:
    VistaMenuItem* AddNew();
};

// Its active elements are always the menu's items, visible or not.
class VistaMenuController : public ControlVisualElementController<VistaMenu> {
public:
    using ControlVisualElementController::ControlVisualElementController;
    QList<IVisualElement*> ActiveElements() const override;
};

// The bar of rotated text along the left edge of a vertical menu.
class VistaMenuCaption {
public:
    explicit VistaMenuCaption(VistaMenu* menu);

    bool Visible() const { return visible_; }
    // Only on a vertical menu: std::invalid_argument otherwise, unchanged.
    void SetVisible(bool on);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& t);
    QFont Font() const { return font_; }
    void SetFont(const QFont& f);
    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& c);
    QImage Image() const { return image_; }
    void SetImage(const QImage& i);
    int Width() const { return width_; }
    void SetWidth(int w);
    QColor StartColor() const { return startColor_; }
    void SetStartColor(const QColor& c);
    QColor EndColor() const { return endColor_; }
    void SetEndColor(const QColor& c);

    // Paints the bar over a menu client area of the given height.
    void Paint(QPainter& painter, int clientHeight) const;

private:
    void RepaintWhenVisible();

    VistaMenu* menu_;
    bool visible_ = false;
    QString caption_;
    QFont font_;
    QColor foreColor_{255, 255, 255};
    QImage image_;
    int width_ = 25;
    QColor startColor_{142, 142, 142};
    QColor endColor_{42, 42, 42};
};

class VistaMenu : public QWidget, public IVisualElementContainer {
    Q_OBJECT
public:
    enum class VistaMenuOrientation { Horizontal = 0, Vertical = 1 };

    explicit VistaMenu(QWidget* parent = nullptr);
    ~VistaMenu() override;

    QImage BackgroundBitmap() const { return background_; }
    void SetBackgroundBitmap(const QImage& i) { Repaint(background_, i); }
    ContentAlignment BackgroundBitmapAlign() const { return backgroundAlign_; }
    void SetBackgroundBitmapAlign(ContentAlignment a) { Repaint(backgroundAlign_, a); }
    QColor EndColor() const { return endColor_; }
    void SetEndColor(const QColor& c) { Repaint(endColor_, c); }
    QColor StartColor() const { return startColor_; }
    void SetStartColor(const QColor& c) { Repaint(startColor_, c); }
    VistaMenuOrientation Orientation() const { return orientation_; }
    void SetOrientation(VistaMenuOrientation o) { Repaint(orientation_, o); }
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int h) { Repaint(itemHeight_, h); }
    int ItemWidth() const { return itemWidth_; }
    // Lays the menu out again when it changes.
    void SetItemWidth(int w);
    bool FlatSeparators() const { return flatSeparators_; }
    void SetFlatSeparators(bool on) { Repaint(flatSeparators_, on); }
    QColor FlatSeparatorColor() const { return flatSeparatorColor_; }
    void SetFlatSeparatorColor(const QColor& c) { Repaint(flatSeparatorColor_, c); }
    bool DrawSeparators() const { return drawSeparators_; }
    void SetDrawSeparators(bool on) { Repaint(drawSeparators_, on); }
    // Pressing an item checks it and unchecks the others.
    bool SelectOnClick = false;
    QColor InnerBorderColor() const { return innerBorderColor_; }
    void SetInnerBorderColor(const QColor& c) { Repaint(innerBorderColor_, c); }
    QColor OuterBorderColor() const { return outerBorderColor_; }
    void SetOuterBorderColor(const QColor& c) { Repaint(outerBorderColor_, c); }
    VistaMenuCaption& Caption() { return caption_; }
    const VistaMenuCaption& Caption() const { return caption_; }
    // Corner radius of the item shapes.
    int Radius = 7;
    VistaMenuItemCollection& Items() { return items_; }
    const VistaMenuItemCollection& Items() const { return items_; }
    // The items that are menu items, in order.
    QList<VistaMenuItem*> MenuItems() const;
    VistaMenuController& Controller() { return controller_; }

    // The index of the first checked item, or -1.
    int SelectedIndex() const;
    // Checks that item and unchecks the others; a disabled item is ignored.
    // Throws std::out_of_range outside [0, count).
    void SetSelectedIndex(int index);
    // Unchecks every checkable item but keep.
    void UncheckOthers(IVisualElement* keep);

    // Sizes the menu to its items, then places them.
    void PerformLayout();
    QSize sizeHint() const override { return size(); }

    Qt::DropActions DoDragDrop(QMimeData* data, Qt::DropActions allowed, IVisualElement* source) override {
        return RunElementDrag(this, data, allowed, source, &dragSource_);
    }
    void Invalidate(IVisualElement* element) override { update(element->Bounds().toQRect()); }
    IVisualElement* DragSource() const { return dragSource_; }

    // Raised when an enabled menu item is pressed.
    framework::Event<framework::ItemEventArgs<VistaMenuItem*>&> VistaMenuItemClick;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    template <class T>
    void Repaint(T& slot, const T& value) {
        slot = value;
        update();
    }
    void SetSize();
    void LayoutItems();
    void Paint(QPainter& p);
    void DrawSeparator(Graphics& g, const IVisualElement& e) const;

    QImage background_;
    ContentAlignment backgroundAlign_ = ContentAlignment::TopRight;
    QColor endColor_{42, 42, 42};
    QColor startColor_{102, 102, 102};
    VistaMenuOrientation orientation_ = VistaMenuOrientation::Vertical;
    int itemHeight_ = 48;
    int itemWidth_ = 150;
    bool flatSeparators_ = false;
    QColor flatSeparatorColor_{192, 192, 192};
    bool drawSeparators_ = true;
    QColor innerBorderColor_{158, 158, 158};
    QColor outerBorderColor_{29, 29, 29};
    VistaMenuController controller_;
    VistaMenuCaption caption_;
    VistaMenuItemCollection items_;
    IVisualElement* dragSource_ = nullptr;
    bool inLayout_ = false;
};

}  // namespace karvolin::windows::forms
