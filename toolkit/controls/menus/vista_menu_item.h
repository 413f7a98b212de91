// One entry of a VistaMenu: a large caption, a smaller description line and
// an optional image, painted by the item itself onto the menu. It lights up
// under the mouse while enabled, shows a pressed frame while the button is
// down and may stay checked.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QVariant>

#include "foundation/framework/checkable.h"
#include "foundation/framework/default_object.h"
#include "toolkit/controls/elements/visual_element.h"

namespace karvolin::windows::forms {

class VistaMenu;

// The fourteen colours of an item.
struct VistaMenuItemColours {
    QColor CaptionColor{154, 205, 50};  // yellow green
    QColor DescriptionColor{255, 255, 255};
    QColor CheckedCaptionColor{154, 205, 50};
    QColor CheckedDescriptionColor{255, 255, 255};
    QColor CheckedUpperStartColor{142, 142, 142};
    QColor CheckedUpperEndColor{80, 80, 80};
    QColor CheckedLowerStartColor{60, 60, 60};
    QColor CheckedLowerEndColor{30, 30, 30};
    QColor HotUpperStartColor{142, 142, 142};
    QColor HotUpperEndColor{104, 104, 104};
    QColor HotLowerStartColor{74, 74, 74};
    QColor HotLowerEndColor{106, 106, 106};
    QColor InnerBorderColor{158, 158, 158};
    QColor OuterBorderColor{29, 29, 29};
};

// The colours every new item starts with, shared.
class VistaMenuItemDefaults : public framework::DefaultObject<VistaMenuItemDefaults> {
public:
    VistaMenuItemColours Colours;

private:
    friend class framework::DefaultObject<VistaMenuItemDefaults>;
    VistaMenuItemDefaults() = default;
};

class VistaMenuItem : public VisualElementBase, public framework::ICheckable {
    Q_OBJECT
public:
    explicit VistaMenuItem(VistaMenu* menu = nullptr);

    // The host is the menu when it is one; any other host leaves no menu.
    void SetElementContainer(IVisualElementContainer* c) override;
    VistaMenu* Menu() const { return menu_; }
    void SetMenu(VistaMenu* menu);

    // The face of the item and caption fonts.
    static QString FontFace();

    QString Text() const { return text_; }
    void SetText(const QString& t) { Store(text_, t); }
    QString Description() const { return description_; }
    void SetDescription(const QString& t) { Store(description_, t); }
    QFont CaptionFont() const { return captionFont_; }
    void SetCaptionFont(const QFont& f) { Store(captionFont_, f); }
    QFont DescriptionFont() const { return descriptionFont_; }
    void SetDescriptionFont(const QFont& f) { Store(descriptionFont_, f); }
    QImage Image() const { return image_; }
    void SetImage(const QImage& i) { Store(image_, i); }

#define KARVOLIN_MENU_ITEM_COLOUR(Name, member)          \
    QColor Name() const { return member; }               \
    void Set##Name(const QColor& c) { Store(member, c); }
    KARVOLIN_MENU_ITEM_COLOUR(CaptionColor, colours_.CaptionColor)
    KARVOLIN_MENU_ITEM_COLOUR(DescriptionColor, colours_.DescriptionColor)
    KARVOLIN_MENU_ITEM_COLOUR(CheckedCaptionColor, colours_.CheckedCaptionColor)
    KARVOLIN_MENU_ITEM_COLOUR(CheckedDescriptionColor, colours_.CheckedDescriptionColor)
    KARVOLIN_MENU_ITEM_COLOUR(CheckedUpperStartColor, colours_.CheckedUpperStartColor)
    KARVOLIN_MENU_ITEM_COLOUR(CheckedUpperEndColor, colours_.CheckedUpperEndColor)
    KARVOLIN_MENU_ITEM_COLOUR(CheckedLowerStartColor, colours_.CheckedLowerStartColor)
    KARVOLIN_MENU_ITEM_COLOUR(CheckedLowerEndColor, colours_.CheckedLowerEndColor)
    KARVOLIN_MENU_ITEM_COLOUR(HotUpperStartColor, colours_.HotUpperStartColor)
    KARVOLIN_MENU_ITEM_COLOUR(HotUpperEndColor, colours_.HotUpperEndColor)
    KARVOLIN_MENU_ITEM_COLOUR(HotLowerStartColor, colours_.HotLowerStartColor)
    KARVOLIN_MENU_ITEM_COLOUR(HotLowerEndColor, colours_.HotLowerEndColor)
    KARVOLIN_MENU_ITEM_COLOUR(InnerBorderColor, colours_.InnerBorderColor)
    KARVOLIN_MENU_ITEM_COLOUR(OuterBorderColor, colours_.OuterBorderColor)
#undef KARVOLIN_MENU_ITEM_COLOUR
    // All fourteen colours back to the shared defaults.
    void ResetColors();

    bool Checked() const override { return checked_; }
    void SetChecked(bool on) override { Flag(checked_, on); }
    bool Pressed() const { return pressed_; }
    void SetPressed(bool on) { Flag(pressed_, on); }
    bool Hot() const { return hot_; }
    void SetHot(bool on) { Flag(hot_, on); }
    // Stored only.
    QVariant Value;

    void PaintElement(QPainter& painter) override;

protected:
    void OnMouseEnter(const EventArgs& e) override;
    void OnMouseLeave(const EventArgs& e) override;
    void OnMouseDown(const MouseEventArgs& e) override;
    void OnMouseUp(const MouseEventArgs& e) override;

private:
    template <class T>
    void Store(T& slot, const T& value) {
        slot = value;
        Invalidate();
    }
    void Flag(bool& slot, bool on) {
        if (slot == on)
            return;
        slot = on;
        Invalidate();
    }
    int Radius() const;

    VistaMenu* menu_ = nullptr;
    QString text_;
    QString description_;
    QFont captionFont_;
    QFont descriptionFont_;
    QImage image_;
    VistaMenuItemColours colours_;
    bool checked_ = false;
    bool pressed_ = false;
    bool hot_ = false;
};

}  // namespace karvolin::windows::forms
