#pragma once
// A hook on one widget: an event filter that follows the widget until it is
// destroyed, and a skin style set on the widget and on the child parts it
// skins (a style does not reach children), taken back on Dispose.
#include <QObject>
#include <QPointer>
#include <QProxyStyle>

#include <memory>
#include <vector>

class QWidget;

namespace karvolin::windows::forms {

class ControlNativeWindow : public QObject {
    Q_OBJECT
public:
    explicit ControlNativeWindow(QObject* parent = nullptr);
    ~ControlNativeWindow() override;

    QWidget* Control() const { return control_.data(); }
    // Stops following the previous widget and hooks the new one.
    void SetControl(QWidget* control);
    bool IsDisposed() const { return disposed_; }
    // False once the widget is being destroyed: its parts may be gone.
    bool ControlAlive() const { return !controlDestroyed_; }
    // Lets go of the widget: filter removed, styles taken back.
    virtual void Dispose();

signals:
    void Disposed();

protected:
    // Events of the hooked widget (and of widgets hooked with Watch); true
    // eats the event.
    virtual bool WndProc(QObject* watched, QEvent* event);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Hooks a child part as well (a viewport, a tab bar).
    void Watch(QWidget* part);
    // Sets the skin style on the widget, remembering the one it had.
    void ApplyStyle(QWidget* widget, QStyle* style);
    void RestoreStyles();
    // Gives one widget its own style back and stops watching it.
    void Release(QWidget* widget);

private:
    struct Held {
        QPointer<QWidget> widget;
        QPointer<QStyle> previous;
        QStyle* applied;
    };
    QPointer<QWidget> control_;
    std::vector<QPointer<QWidget>> watched_;
    std::vector<Held> styles_;
    QMetaObject::Connection destroyed_;
    bool disposed_ = false;
    bool controlDestroyed_ = false;
};

// A proxy over Fusion that each skinner specialises.
class SkinStyle : public QProxyStyle {
    Q_OBJECT
public:
    SkinStyle();
};

}  // namespace karvolin::windows::forms
