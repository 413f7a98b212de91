#pragma once
// The control images of the four built-in skins, painted in code in each
// skin's hue, and one call that hands them all to a child manager.
#include <QImage>

#include "toolkit/skinning/skins/skin.h"

namespace karvolin::windows::forms {

class SkinChildManager;

struct ControlSkinImages {
    QImage Button;       // 5 frames: normal, hot, pressed, disabled, defaulted
    QImage CheckBox;     // 12 frames (key colour 255, 0, 255 outside the box)
    QImage RadioButton;  // 8 frames
    QImage ComboBox;     // 4 frames: normal, dropped down, hot, disabled
    QImage ProgressBar;  // 1 frame
    QImage UpDown;       // 2 x 2 frames: normal left, pressed right; up above
    QImage Tab;          // 4 frames: normal, hot, selected, disabled
    QImage TrackThumb;   // 4 frames: normal, disabled, pressed, hot
    QImage TrackTrack;   // 1 frame
    QImage Header;       // 3 frames: normal, hot, pressed
    QImage HzTrack, HzArrow, HzThumb;  // 1, 7 and 3 frames
    QImage VtTrack, VtArrow, VtThumb;  // 1, 6 and 3 frames
    QImage TopBorder, LeftBorder, RightBorder, BottomBorder;
    QImage MinimizeButton, MaximizeButton, RestoreButton, CloseButton;  // 3 frames each
};

ControlSkinImages PaintControlSkinImages(Office2007Style style);

// Adds every kind with the images (tab controls drawn from their bitmap)
// and sets the frame bitmaps; the frame itself is not started.
void ApplyControlSkin(SkinChildManager& manager, const ControlSkinImages& images);

}  // namespace karvolin::windows::forms
