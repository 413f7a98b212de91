// Tool strip items: actions with the properties that renderers and bindings
// read. A strip shows an action like any other; these add what the platform's
// items carry beyond a plain action (image, check state, colours, padding,
// tag). Hosted controls are widget actions.
#pragma once

#include <QAction>
#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPointer>
#include <QVariant>
#include <QWidgetAction>

#include "toolkit/skinning/toolstrips/tool_strip_render_args.h"

class QProgressBar;

namespace karvolin::windows::forms {

class ToolStripItem : public QAction {
    Q_OBJECT
    Q_PROPERTY(QImage image READ Image WRITE SetImage NOTIFY ImageChanged)
    Q_PROPERTY(QColor foreColor READ ForeColor WRITE SetForeColor NOTIFY ForeColorChanged)
    Q_PROPERTY(QMargins padding READ Padding WRITE SetPadding NOTIFY PaddingChanged)
    Q_PROPERTY(int itemHeight READ ItemHeight WRITE SetItemHeight NOTIFY ItemHeightChanged)
    Q_PROPERTY(QVariant tag READ Tag WRITE SetTag NOTIFY TagChanged)
public:
    explicit ToolStripItem(ToolStripItemKind kind, const QString& text = {}, QObject* parent = nullptr);

    ToolStripItemKind Kind() const { return kind_; }

    // The image as renderers draw it; it is also the action's icon.
    virtual QImage Image() const { return image_; }
    void SetImage(const QImage& image);
    // Invalid: the strip's text colour.
    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& color);
    QMargins Padding() const { return padding_; }
    void SetPadding(const QMargins& padding);
    // 0: the strip's own height for the item.
    int ItemHeight() const { return height_; }
    void SetItemHeight(int height);
    QVariant Tag() const { return tag_; }
    void SetTag(const QVariant& tag);

    // The item that this action is, when it is one of ours.
    static ToolStripItem* From(QAction* action) { return qobject_cast<ToolStripItem*>(action); }

signals:
    void ImageChanged();
    void ForeColorChanged();
    void PaddingChanged();
    void ItemHeightChanged();
    void TagChanged();

private:
    ToolStripItemKind kind_;
    QImage image_;
    QColor foreColor_;
    QMargins padding_;
    int height_ = 0;
    QVariant tag_;
};

class ToolStripButton : public ToolStripItem {
    Q_OBJECT
    Q_PROPERTY(bool checkOnClick READ CheckOnClick WRITE SetCheckOnClick NOTIFY CheckOnClickChanged)
public:
    explicit ToolStripButton(const QString& text = {}, QObject* parent = nullptr);
    bool CheckOnClick() const { return isCheckable(); }
    void SetCheckOnClick(bool on);

signals:
    void CheckOnClickChanged();
};

// A menu item: checked, unchecked or indeterminate; a menu of its own makes
// it a sub-menu.
class ToolStripMenuItem : public ToolStripItem {
    Q_OBJECT
    Q_PROPERTY(karvolin::windows::forms::ToolStripMenuItem::State checkState READ GetCheckState WRITE SetCheckState
                   NOTIFY CheckStateChanged)
public:
    enum class State { Unchecked = 0, Checked = 1, Indeterminate = 2 };
    Q_ENUM(State)

    explicit ToolStripMenuItem(const QString& text = {}, QObject* parent = nullptr);
    forms::CheckState CheckState() const { return static_cast<forms::CheckState>(GetCheckState()); }
    State GetCheckState() const;
    // Checked and indeterminate both show as checked.
    void SetCheckState(State state);
    void SetCheckState(forms::CheckState state) { SetCheckState(static_cast<State>(state)); }

signals:
    void CheckStateChanged();

private:
    bool indeterminate_ = false;
    bool settingState_ = false;
};

// A button with a menu that opens when the button is pressed.
class ToolStripDropDownButton : public ToolStripItem {
    Q_OBJECT
    Q_PROPERTY(bool showDropDownArrow READ ShowDropDownArrow WRITE SetShowDropDownArrow)
public:
    explicit ToolStripDropDownButton(const QString& text = {}, QObject* parent = nullptr);
    bool ShowDropDownArrow() const { return showArrow_; }
    void SetShowDropDownArrow(bool on);

private:
    bool showArrow_ = true;
};

// A button part that clicks and an arrow part that opens the menu.
class ToolStripSplitButton : public ToolStripItem {
    Q_OBJECT
    Q_PROPERTY(int dropDownButtonWidth READ DropDownButtonWidth WRITE SetDropDownButtonWidth)
public:
    explicit ToolStripSplitButton(const QString& text = {}, QObject* parent = nullptr);
    int DropDownButtonWidth() const { return dropDownWidth_; }
    void SetDropDownButtonWidth(int width);

private:
    int dropDownWidth_ = 11;
};

class ToolStripLabel : public ToolStripItem {
    Q_OBJECT
public:
    explicit ToolStripLabel(const QString& text = {}, QObject* parent = nullptr);
};

class ToolStripStatusLabel : public ToolStripItem {
    Q_OBJECT
public:
    explicit ToolStripStatusLabel(const QString& text = {}, QObject* parent = nullptr);
};

class ToolStripSeparator : public ToolStripItem {
    Q_OBJECT
public:
    explicit ToolStripSeparator(QObject* parent = nullptr);
};

// A control shown on a strip. The strip makes the control from the action
// (or shows the one given), as a widget action does.
class ToolStripControlHost : public QWidgetAction {
    Q_OBJECT
    Q_PROPERTY(QVariant tag READ Tag WRITE SetTag NOTIFY TagChanged)
public:
    // The host owns the control.
    explicit ToolStripControlHost(QWidget* control, QObject* parent = nullptr);
    QWidget* Control() const { return control_.data(); }
    QVariant Tag() const { return tag_; }
    void SetTag(const QVariant& tag);

signals:
    void TagChanged();

private:
    QPointer<QWidget> control_;
    QVariant tag_;
};

class ToolStripProgressBar : public ToolStripControlHost {
    Q_OBJECT
    Q_PROPERTY(int value READ Value WRITE SetValue NOTIFY ValueChanged)
    Q_PROPERTY(int minimum READ Minimum WRITE SetMinimum)
    Q_PROPERTY(int maximum READ Maximum WRITE SetMaximum)
public:
    explicit ToolStripProgressBar(QObject* parent = nullptr);
    QProgressBar* ProgressBar() const;
    int Value() const;
    void SetValue(int value);
    int Minimum() const;
    void SetMinimum(int value);
    int Maximum() const;
    void SetMaximum(int value);

signals:
    void ValueChanged();
};

}  // namespace karvolin::windows::forms
