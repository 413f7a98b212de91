// Small pieces that controls combine for drag and drop: the key state of a
// drag, where a drop lands on an item, and static helpers over drag events.
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <QVariant>

class QDropEvent;
class QMimeData;

namespace karvolin::windows::forms {

// The key-state bits of a drag event.
enum class DragKeyState {
    None = 0,
    LeftMouse = 1,
    RightMouse = 2,
    ShiftKey = 4,
    CtrlKey = 8,
    MiddleMouse = 16,
    AltKey = 32
};

enum class ViewItemRelativePosition { Inside = 0, Before = 1, After = 2 };

// The keys a drag helper is asked about, with the desktop toolkit's numbers
// (mouse buttons and modifiers); other keys are their plain key codes.
enum class Keys : int {
    None = 0,
    LButton = 1,
    RButton = 2,
    MButton = 4,
    Shift = 0x10000,
    Control = 0x20000,
    Alt = 0x40000
};

class DragHelpers {
public:
    DragHelpers() = delete;

    // The key state of a drag event: its buttons and modifiers.
    static int KeyState(const QDropEvent* e);
    // Any of the typed in-process entries (by type name) is present.
    static bool HasAnyData(const QDropEvent* e, const QStringList& typeNames);
    // The first present entry in the order given, or an empty value.
    static QVariant GetFirstData(const QDropEvent* e, const QStringList& typeNames);
    // Either distance exceeds the platform's drag distance.
    static bool IsOutsideDragRectangle(const QPoint& a, const QPoint& b);
    static int KeyStateFlag(Keys key);
    // Every bit of the key's flag is set; a key without a flag is not down.
    static bool IsKeyDown(Keys key, const QDropEvent* e);
    static bool IsKeyDown(Keys key, int keyState);
    // None without the left button, Copy with Ctrl, Move otherwise.
    static Qt::DropAction EffectFromKeyState(const QDropEvent* e);
    static Qt::DropAction EffectFromKeyState(int keyState);
    static bool HasFiles(const QDropEvent* e);
    // The first path of the file-drop list; empty when there is none.
    static QString FirstFile(const QDropEvent* e);
};

class DataObjectImages {
public:
    DataObjectImages() = delete;
    // An image for each listed file that loads as one (others are skipped),
    // then the data's own image when it has one.
    static QList<QImage> GetImages(const QMimeData* data);
};

}  // namespace karvolin::windows::forms
