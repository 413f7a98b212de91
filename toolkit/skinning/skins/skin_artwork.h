#pragma once
// The built-in skins' bitmaps, painted in code in each skin's colours.
#include <QImage>
#include <QString>

#include "toolkit/skinning/skins/skin.h"

namespace karvolin::windows::forms {

// The bitmap entry `name` of the style's skin (FormCaption, FormBorder,
// FormCaptionButton, CloseIcon ... RestoreIconSmall); null when unknown.
QImage PaintSkinBitmap(Office2007Style style, const QString& name);

}  // namespace karvolin::windows::forms
