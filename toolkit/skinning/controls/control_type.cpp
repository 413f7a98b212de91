#include "toolkit/skinning/controls/control_type.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>
#include <QVariant>

#include <utility>

namespace karvolin::windows::forms {

namespace {

constexpr std::pair<ControlType, const char*> kNames[] = {
    {ControlType::Button, "button"},       {ControlType::CheckBox, "checkbox"},
    {ControlType::ComboBox, "combobox"},   {ControlType::ListBox, "listbox"},
    {ControlType::ListView, "listview"},   {ControlType::NumericUpDown, "numericupdown"},
    {ControlType::ProgressBar, "progressbar"}, {ControlType::RadioButton, "radiobutton"},
    {ControlType::ScrollBar, "scrollbar"}, {ControlType::TabControl, "tabcontrol"},
    {ControlType::TrackBar, "trackbar"},   {ControlType::TreeView, "treeview"},
};

// Qt classes by the kind they are; tree views are settled by their header.
constexpr std::pair<const char*, ControlType> kClasses[] = {
    {"QPushButton", ControlType::Button},
    {"QCheckBox", ControlType::CheckBox},
    {"QRadioButton", ControlType::RadioButton},
    {"QComboBox", ControlType::ComboBox},
    {"QListView", ControlType::ListBox},
    {"QListWidget", ControlType::ListBox},
    {"QTreeView", ControlType::ListView},
    {"QTreeWidget", ControlType::ListView},
    {"QSpinBox", ControlType::NumericUpDown},
    {"QDoubleSpinBox", ControlType::NumericUpDown},
    {"QProgressBar", ControlType::ProgressBar},
    {"QScrollBar", ControlType::ScrollBar},
    {"QTabWidget", ControlType::TabControl},
    {"QSlider", ControlType::TrackBar},
};

}  // namespace

QString KindName(ControlType kind) {
    for (const auto& [k, name] : kNames)
        if (k == kind)
            return QLatin1String(name);
    return {};
}

std::optional<ControlType> KindFromName(const QString& name) {
    const QString lower = name.toLower();
    for (const auto& [k, n] : kNames)
        if (lower == QLatin1String(n))
            return k;
    return std::nullopt;
}

bool IsScrollAreaBar(const QWidget* widget) {
    if (widget == nullptr || qobject_cast<const QScrollBar*>(widget) == nullptr)
        return false;
    // A scroll area keeps its bars in containers of its own.
    const QWidget* container = widget->parentWidget();
    return container != nullptr && qobject_cast<const QAbstractScrollArea*>(container->parentWidget()) != nullptr &&
           container->objectName().startsWith(QLatin1String("qt_scrollarea_"));
}

std::optional<ControlType> KindOf(const QWidget* widget) {
    if (widget == nullptr)
        return std::nullopt;
    const QVariant named = widget->property(kSkinControlTypeProperty);
    if (named.isValid())
        return KindFromName(named.toString());
    const char* cls = widget->metaObject()->className();
    for (const auto& [name, kind] : kClasses) {
        if (qstrcmp(cls, name) != 0)
            continue;
        if (kind == ControlType::ListView) {
            const auto* tree = static_cast<const QTreeView*>(widget);
            return tree->isHeaderHidden() ? ControlType::TreeView : ControlType::ListView;
        }
        if (kind == ControlType::ScrollBar && IsScrollAreaBar(widget))
            return std::nullopt;
        return kind;
    }
    return std::nullopt;
}

}  // namespace karvolin::windows::forms
