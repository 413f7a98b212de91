// Tool strip items that take part in data binding, the groupers that tie a
// bound value to a set of checkable items, and the strips of the toolkit
// that hide themselves or host the busy indicator.
//
//   auto* save = new BindableToolStripButton(QStringLiteral("Save"));
//   save->DataBindings().Add(QStringLiteral("text"), viewModel, QStringLiteral("SaveText"));
//   commandManager->SetCommandBinding(save, QStringLiteral("CommandSave"));
//
// An item's bindings are the binding layer's (DataBindings::Of(item)); the
// helper adds the item's defaults (bindings of actions follow every change).
#pragma once

#include <QImage>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <memory>
#include <vector>

#include "foundation/viewmodel/binding.h"
#include "toolkit/controls/toolstrips/tool_strip_merging.h"
#include "toolkit/skinning/toolstrips/tool_strip_items.h"
#include "toolkit/skinning/toolstrips/tool_strips.h"

class QLineEdit;
class QComboBox;
class QMenu;

namespace karvolin::windows::forms {

class LoadingCircle;

// The bindings of one item.
class ToolStripItemBindings : public QObject {
    Q_OBJECT
public:
    explicit ToolStripItemBindings(QObject* item);

    QObject* Item() const { return item_.data(); }
    // Binds the item's property to the member of source (an object or a
    // BindingSource), by default both ways at every change.
    Binding* Add(const QString& propertyName, QObject* source, const QString& dataMember,
                 bool formattingEnabled = false,
                 DataSourceUpdateMode updateMode = DataSourceUpdateMode::OnPropertyChanged);
    void Remove(Binding* binding);
    void Clear();
    QList<Binding*> List() const;
    // True once the first binding was added.
    bool HasBindings() const { return created_; }

    // Explicit, else the owner strip's ("bindingContext" property), else one
    // made once for the item.
    QObject* BindingContext() const;
    void SetBindingContext(QObject* context) { context_ = context; }

signals:
    void BindingsChanged(QObject* item);

private:
    QPointer<QObject> item_;
    QPointer<QObject> context_;
    mutable std::unique_ptr<QObject> own_;
    bool created_ = false;
};

// Mixed into every bindable item.
class BindableComponent {
public:
    ToolStripItemBindings& DataBindings() { return *bindings_; }
    QObject* BindingContext() const { return bindings_->BindingContext(); }
    void SetBindingContext(QObject* context) { bindings_->SetBindingContext(context); }

protected:
    explicit BindableComponent(QObject* self) : bindings_(new ToolStripItemBindings(self)) {}
    ~BindableComponent() = default;

private:
    ToolStripItemBindings* bindings_;  // a child of the item
};

class BindableToolStripMenuItem : public ToolStripMenuItem, public BindableComponent {
    Q_OBJECT
public:
    explicit BindableToolStripMenuItem(const QString& text = {}, QObject* parent = nullptr);
};

// A button that can vanish or stay unpainted while disabled. Enable it
// through the "enabled" property or SetEnabled (a hidden Qt action ignores
// a plain setEnabled(true), so it could not come back).
class BindableToolStripButton : public ToolStripButton, public BindableComponent {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ IsItemEnabled WRITE SetEnabled NOTIFY ItemEnabledChanged)
    Q_PROPERTY(bool hideWhenDisabled READ HideWhenDisabled WRITE SetHideWhenDisabled)
    Q_PROPERTY(bool skipPaintWhenDisabled READ SkipPaintWhenDisabled WRITE SetSkipPaintWhenDisabled)
public:
    explicit BindableToolStripButton(const QString& text = {}, QObject* parent = nullptr);

    bool IsItemEnabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool HideWhenDisabled() const { return hideWhenDisabled_; }
    void SetHideWhenDisabled(bool on);
    bool SkipPaintWhenDisabled() const { return skipPaint_; }
    void SetSkipPaintWhenDisabled(bool on);

signals:
    void ItemEnabledChanged(bool enabled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateVisibility();
    void Repaint();
    bool enabled_ = true;
    bool hideWhenDisabled_ = false;
    bool skipPaint_ = false;
};

class BindableToolStripSplitButton : public ToolStripSplitButton, public BindableComponent {
    Q_OBJECT
public:
    explicit BindableToolStripSplitButton(const QString& text = {}, QObject* parent = nullptr);
};

class BindableToolStripStatusLabel : public ToolStripStatusLabel, public BindableComponent {
    Q_OBJECT
public:
    explicit BindableToolStripStatusLabel(const QString& text = {}, QObject* parent = nullptr);
};

class BindableToolStripProgressBar : public ToolStripProgressBar, public BindableComponent {
    Q_OBJECT
public:
    explicit BindableToolStripProgressBar(QObject* parent = nullptr);
};

class BindableDropDownButton : public ToolStripDropDownButton, public BindableComponent {
    Q_OBJECT
public:
    explicit BindableDropDownButton(const QString& text = {}, QObject* parent = nullptr);
};

// A drop-down item of no set look (a sub-menu in a menu, a drop-down
// button on a tool bar): its drop-down is the action's menu, made on first use.
class BindableDropDownItem : public ToolStripItem, public BindableComponent {
    Q_OBJECT
public:
    explicit BindableDropDownItem(const QString& text = {}, QObject* parent = nullptr);
    ~BindableDropDownItem() override;
    QMenu* DropDown();

private:
    QPointer<QMenu> ownMenu_;  // an action does not own its menu
};

class BindableToolStripLabel : public ToolStripLabel, public BindableComponent {
    Q_OBJECT
public:
    explicit BindableToolStripLabel(const QString& text = {}, QObject* parent = nullptr);
};

class BindableToolStripSeparator : public ToolStripSeparator, public BindableComponent {
    Q_OBJECT
public:
    explicit BindableToolStripSeparator(QObject* parent = nullptr);
};

// ---------------------------------------------------------------- spring items

struct SpringLayoutItem {
    bool Spring = false;
    bool OnOverflow = false;
    int Width = 0;
    int HorizontalMargins = 0;
};

// The width of a spring item: the strip's display width less the overflow
// button (0 when hidden) and every other item, shared by the spring items
// (the item itself among them), never below the item's default width.
int SpringWidth(int displayWidth, int overflowButtonWidth, const std::vector<SpringLayoutItem>& items,
                int defaultWidth);

// A hosted control that can share the free width of a horizontal strip and
// click a default item at Enter.
class SpringControlHost : public ToolStripControlHost, public BindableComponent {
    Q_OBJECT
    Q_PROPERTY(bool spring READ Spring WRITE SetSpring)
public:
    SpringControlHost(QWidget* control, int defaultWidth, QObject* parent = nullptr);
    bool Spring() const { return spring_; }
    void SetSpring(bool on);
    int DefaultWidth() const { return defaultWidth_; }
    QAction* DefaultItem() const { return defaultItem_.data(); }
    void SetDefaultItem(QAction* item) { defaultItem_ = item; }
    // The width the control takes on its strip now.
    int PreferredWidth() const;

signals:
    void DefaultAction();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Relayout();
    bool spring_ = false;
    int defaultWidth_;
    QPointer<QAction> defaultItem_;
    QPointer<QWidget> watchedStrip_;
};

class BindableToolStripTextBox : public SpringControlHost {
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY TextChanged)
public:
    explicit BindableToolStripTextBox(QObject* parent = nullptr);
    QLineEdit* TextBox() const;
    QString Text() const;
    void SetText(const QString& text);

signals:
    void TextChanged();
};

class BindableToolStripComboBox : public SpringControlHost {
    Q_OBJECT
    Q_PROPERTY(QVariant selectedItem READ SelectedItem WRITE SetSelectedItem NOTIFY SelectedItemChanged)
public:
    explicit BindableToolStripComboBox(QObject* parent = nullptr);
    QComboBox* ComboBox() const;
    // The item data of the current entry (its text without data).
    QVariant SelectedItem() const;
    void SetSelectedItem(const QVariant& item);

signals:
    void SelectedItemChanged();
};

// ---------------------------------------------------------------- groupers

// Checked state and check-on-click for buttons and menu items alike.
class ToolStripCheckAccess {
public:
    static bool Supports(const QAction* item);
    static bool Checked(const QAction* item);
    static void SetChecked(QAction* item, bool on);
    static void SetCheckOnClick(QAction* item, bool on);
};

// The items of a container strip (a tool bar, menu bar or menu) that carry
// a tag stand for values; one of them is checked, the one whose tag is the
// current value. The grouper follows items added to and removed from the
// container and lets go of a container or item that is destroyed.
class ToolStripGrouper : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant currentValue READ CurrentValue WRITE SetCurrentValue NOTIFY CurrentValueChanged)
public:
    explicit ToolStripGrouper(QObject* parent = nullptr);
    ~ToolStripGrouper() override;

    QVariant CurrentValue() const { return current_; }
    void SetCurrentValue(const QVariant& value);
    QVariant DefaultValue() const { return default_; }
    void SetDefaultValue(const QVariant& value);
    bool HasDefault() const { return hasDefault_; }
    void SetHasDefault(bool on) { hasDefault_ = on; }
    // Invalid: tags of any type join.
    QMetaType DataType() const { return dataType_; }
    void SetDataType(QMetaType type) { dataType_ = type; }

    QWidget* Container() const { return container_.data(); }
    void SetContainer(QWidget* container);
    QList<QAction*> Items() const;

signals:
    void CurrentValueChanged();

protected:
    virtual bool Accepts(const QAction* item) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Join(QAction* item);
    void Leave(QAction* item);
    void OnTriggered(QAction* item, bool checked);
    void ApplyChecks();
    static bool SameValue(const QVariant& a, const QVariant& b);

    QVariant current_, default_;
    bool hasDefault_ = false;
    bool updating_ = false;
    QMetaType dataType_;
    QPointer<QWidget> container_;
    QList<QPointer<QAction>> items_;
    QList<QMetaObject::Connection> connections_;
};

// Menu items whose tag has exactly the bound member's type.
class ToolStripValueGrouper : public ToolStripGrouper {
    Q_OBJECT
public:
    explicit ToolStripValueGrouper(QObject* parent = nullptr);
    // A grouper owned by container, its value bound both ways to the member
    // of dataSource. A member whose type cannot be found is refused
    // (std::invalid_argument).
    static ToolStripValueGrouper* Group(QObject* dataSource, const QString& dataMember, QWidget* container,
                                        const QVariant& defaultValue = {});

protected:
    bool Accepts(const QAction* item) const override;
};

// Buttons and menu items with a tag.
class ToolStripRadioGrouper : public ToolStripGrouper {
    Q_OBJECT
public:
    explicit ToolStripRadioGrouper(QObject* parent = nullptr);
    static ToolStripRadioGrouper* Group(QObject* dataSource, const QString& dataMember, QWidget* container,
                                        const QVariant& defaultValue = {});
    // The strip whose items form the group, or the item whose menu does.
    QWidget* GroupToolStrip() const { return strip_.data(); }
    void SetGroupToolStrip(QWidget* strip);
    QAction* GroupDropDownItem() const { return dropDown_.data(); }
    void SetGroupDropDownItem(QAction* item);

private:
    QPointer<QWidget> strip_;
    QPointer<QAction> dropDown_;
};

// Shared by the two radio items.
class RadioItemSupport {
public:
    ToolStripRadioGrouper* Grouper() const { return grouper_; }
    void BeginInit() { initializing_ = true; }
    // Ends initialisation and joins the group.
    void EndInit();
    bool IsInitializing() const { return initializing_; }
    // Joins when the item has a tag and its current value is bound; the
    // group is the item's strip, else the menu it sits in.
    bool JoinGroup();

protected:
    RadioItemSupport(QAction* self, ToolStripItemBindings& bindings);
    ~RadioItemSupport() = default;

private:
    QAction* self_;
    ToolStripItemBindings& bindings_;
    ToolStripRadioGrouper* grouper_;
    bool initializing_ = false;
};

#define KARVOLIN_RADIO_ITEM_ACCESSORS                                                                    \
public:                                                                                                  \
    QVariant CurrentValue() const { return Grouper()->CurrentValue(); }                                  \
    void SetCurrentValue(const QVariant& v) { Grouper()->SetCurrentValue(v); }                           \
    QVariant DefaultValue() const { return Grouper()->DefaultValue(); }                                  \
    void SetDefaultValue(const QVariant& v) { Grouper()->SetDefaultValue(v); }                           \
    bool EnabledDefaultValue() const { return Grouper()->HasDefault(); }                                 \
    void SetEnabledDefaultValue(bool on) { Grouper()->SetHasDefault(on); }                               \
    QWidget* GroupToolStrip() const { return Grouper()->GroupToolStrip(); }                              \
    void SetGroupToolStrip(QWidget* s) { Grouper()->SetGroupToolStrip(s); }                              \
    QAction* GroupDropDownItem() const { return Grouper()->GroupDropDownItem(); }                        \
    void SetGroupDropDownItem(QAction* i) { Grouper()->SetGroupDropDownItem(i); }

class RadioToolStripButton : public BindableToolStripButton, public RadioItemSupport {
    Q_OBJECT
    Q_PROPERTY(QVariant currentValue READ CurrentValue WRITE SetCurrentValue NOTIFY CurrentValueChanged)
    Q_PROPERTY(QVariant defaultValue READ DefaultValue WRITE SetDefaultValue)
    Q_PROPERTY(bool enabledDefaultValue READ EnabledDefaultValue WRITE SetEnabledDefaultValue)
    KARVOLIN_RADIO_ITEM_ACCESSORS
public:
    explicit RadioToolStripButton(const QString& text = {}, QObject* parent = nullptr);
signals:
    void CurrentValueChanged();
};

class RadioToolStripMenuItem : public BindableToolStripMenuItem, public RadioItemSupport {
    Q_OBJECT
    Q_PROPERTY(QVariant currentValue READ CurrentValue WRITE SetCurrentValue NOTIFY CurrentValueChanged)
    Q_PROPERTY(QVariant defaultValue READ DefaultValue WRITE SetDefaultValue)
    Q_PROPERTY(bool enabledDefaultValue READ EnabledDefaultValue WRITE SetEnabledDefaultValue)
    KARVOLIN_RADIO_ITEM_ACCESSORS
public:
    explicit RadioToolStripMenuItem(const QString& text = {}, QObject* parent = nullptr);
signals:
    void CurrentValueChanged();
};

// A check-on-click button that shows another image while checked.
class CheckImageToolStripButton : public BindableToolStripButton {
    Q_OBJECT
    Q_PROPERTY(QImage checkedImage READ CheckedImage WRITE SetCheckedImage)
public:
    explicit CheckImageToolStripButton(const QString& text = {}, QObject* parent = nullptr);
    // The checked image while checked (none too), else the base image.
    QImage Image() const override;
    QImage CheckedImage() const { return checkedImage_; }
    void SetCheckedImage(const QImage& image);

private:
    void ShowImage();
    QImage checkedImage_;
};

// Shows a hidden menu strip while one of its menus is active.
class MenuStripAutoHide : public QObject, public AutoHideController {
    Q_OBJECT
public:
    explicit MenuStripAutoHide(QMenuBar* strip);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    // Menu activation and deactivation of the strip.
    void OnMenuActivate();
    void OnMenuDeactivate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchMenus();
    bool enabled_ = true;
    bool altDown_ = false;
    QPointer<QMenuBar> strip_;
};

class AutoHideMenuStrip : public MenuStrip {
    Q_OBJECT
    Q_PROPERTY(bool autoHide READ AutoHide WRITE SetAutoHide)
    Q_PROPERTY(bool clickThrough READ ClickThrough WRITE SetClickThrough)
public:
    explicit AutoHideMenuStrip(QWidget* parent = nullptr);
    bool AutoHide() const { return autoHide_; }
    void SetAutoHide(bool on);
    // Kept for callers; the first click reaches the strip here anyway.
    bool ClickThrough() const { return clickThrough_; }
    void SetClickThrough(bool on) { clickThrough_ = on; }
    MenuStripAutoHide* Controller() const { return controller_; }

private:
    bool autoHide_ = false;
    bool clickThrough_ = false;
    MenuStripAutoHide* controller_ = nullptr;
};

class LoadingCircleToolStripHost : public ToolStripControlHost {
    Q_OBJECT
public:
    explicit LoadingCircleToolStripHost(QObject* parent = nullptr);
    LoadingCircle* Circle() const;
    QSize GetPreferredSize(const QSize& proposed) const;
};

}  // namespace karvolin::windows::forms
