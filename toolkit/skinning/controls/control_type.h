#pragma once
// The kinds of standard control the skinners know, and which Qt class is
// which kind. Classes match exactly (a subclass is not the kind of its
// base); the dynamic property "skinControlType" names another kind, or
// "none" for no kind.
#include <QString>

#include <optional>

class QWidget;

namespace karvolin::windows::forms {

enum class ControlType {
    Button = 1,
    CheckBox = 2,
    ComboBox = 3,
    ListBox = 4,
    ListView = 5,
    NumericUpDown = 6,
    ProgressBar = 7,
    RadioButton = 8,
    ScrollBar = 9,
    TabControl = 10,
    TrackBar = 11,
    TreeView = 12
};

inline constexpr const char* kSkinControlTypeProperty = "skinControlType";

// The member name in lower case ("trackbar").
QString KindName(ControlType kind);
std::optional<ControlType> KindFromName(const QString& name);
// The kind of a widget, or none.
std::optional<ControlType> KindOf(const QWidget* widget);
// A scroll bar that belongs to a scroll area (not stand-alone).
bool IsScrollAreaBar(const QWidget* widget);

}  // namespace karvolin::windows::forms
