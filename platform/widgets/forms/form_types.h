#pragma once
// Small value types of the Forms-style window base.

namespace pellumo::platform {

// Result of a modal window. The numbers are the ones stored and compared by
// callers that came from the desktop toolkit.
enum class DialogResult { None = 0, OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

enum class FormStartPosition {
    Manual = 0,
    CenterScreen = 1,
    WindowsDefaultLocation = 2,
    WindowsDefaultBounds = 3,
    CenterParent = 4
};

enum class FormWindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// The frame a form asks for. The numbers are the desktop toolkit's.
enum class FormBorderStyle {
    None = 0,
    FixedSingle = 1,
    Fixed3D = 2,
    FixedDialog = 3,
    Sizable = 4,
    FixedToolWindow = 5,
    SizableToolWindow = 6
};

inline bool IsToolWindowStyle(FormBorderStyle s) {
    return s == FormBorderStyle::FixedToolWindow || s == FormBorderStyle::SizableToolWindow;
}
inline bool IsSizableStyle(FormBorderStyle s) {
    return s == FormBorderStyle::Sizable || s == FormBorderStyle::SizableToolWindow;
}

enum class CloseReason {
    None = 0,
    WindowsShutDown = 1,
    MdiFormClosing = 2,
    UserClosing = 3,
    TaskManagerClosing = 4,
    FormOwnerClosing = 5,
    ApplicationExitCall = 6
};

struct FormClosingEventArgs {
    CloseReason closeReason = CloseReason::None;
    bool Cancel = false;
};

struct FormClosedEventArgs {
    CloseReason closeReason = CloseReason::None;
};

// Window creation styles. The numeric styles keep their desktop values so that
// code describing a window by them reads the same; Form maps them to Qt window
// flags and attributes when its native window is made.
struct CreateParams {
    static constexpr int WS_EX_TRANSPARENT = 0x20;
    static constexpr int WS_EX_TOOLWINDOW = 0x80;
    static constexpr int WS_EX_LAYERED = 0x80000;
    static constexpr int WS_EX_NOACTIVATE = 0x8000000;
    static constexpr int CS_DROPSHADOW = 0x20000;

    int Style = 0;
    int ExStyle = 0;
    int ClassStyle = 0;
};

}  // namespace pellumo::platform
