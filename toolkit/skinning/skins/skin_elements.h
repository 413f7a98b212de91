#pragma once
// What one paint of a skinned caption is told: the surface, the window
// rectangle, the caption buttons and their states.
#include <QString>

#include <vector>

#include "toolkit/skinning/drawing_types.h"

namespace karvolin::windows::forms {

// Hit-test codes of the frame; the numbers are the desktop's.
enum class HitTest { Nowhere = 0, Client = 1, Caption = 2, SysMenu = 3, MinButton = 8, MaxButton = 9, Close = 20 };

class SkinElement {
public:
    SkinElement(Graphics* graphics, const Rectangle& bounds) : graphics_(graphics), bounds_(bounds) {}
    const Rectangle& Bounds() const { return bounds_; }
    Graphics* GetGraphics() const { return graphics_; }

private:
    Graphics* graphics_;
    Rectangle bounds_;
};

class SkinCaptionButton : public SkinElement {
public:
    using SkinElement::SkinElement;
    bool Pressed = false;
    bool Hovered = false;
    bool Enabled = true;
    HitTest Code = HitTest::Nowhere;
};

// Bounds: the whole window at the origin.
class SkinCaptionBar : public SkinElement {
public:
    using SkinElement::SkinElement;
    std::vector<SkinCaptionButton> Buttons;
    Size BorderSize;
    Size IconSize;
    int CaptionHeight = 0;
    bool IsActive = false;
    bool ShowIcon = false;
    bool IsSmallCaption = false;
    QString Text;
};

}  // namespace karvolin::windows::forms
