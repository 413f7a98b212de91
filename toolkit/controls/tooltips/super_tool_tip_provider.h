#pragma once
// Gives controls and tool bar items a super tool tip: after the mouse has
// rested on the item for half a second the window opens next to it,
// optionally fading in; leaving or pressing closes it (fading out). The
// delay and the fade run on timers of the UI timer factory.
//
//   auto info = std::make_shared<SuperToolTipInfo>();
//   info->HeaderText = "Send"; info->BodyText = "Starts the run.";
//   SuperToolTipProvider::Default().SetSuperToolTip(button, info);
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "foundation/framework/timer.h"
#include "toolkit/controls/tooltips/super_tool_tip_content.h"

class QAction;

namespace karvolin::windows::forms {

class SuperToolTipProvider : public QObject {
    Q_OBJECT
public:
    using WindowMaker = std::function<std::unique_ptr<ISuperToolTipWindow>()>;

    SuperToolTipProvider();
    // Joins container: deleted with it; deleting the provider leaves it.
    explicit SuperToolTipProvider(QObject* container);
    ~SuperToolTipProvider() override;

    // The shared provider (lives with the application object).
    static SuperToolTipProvider& Default();

    bool Fade = false;
    int FadeInterval() const { return fadeInterval_; }
    // 0 or less: std::invalid_argument, the interval unchanged.
    void SetFadeInterval(int milliseconds);
    static constexpr int ShowDelay = 500;

    // A widget or a QAction (a tool bar item); no info unregisters.
    void SetSuperToolTip(QObject* component, std::shared_ptr<SuperToolTipInfo> info);
    std::shared_ptr<SuperToolTipInfo> GetSuperToolTip(QObject* component) const;
    void RemoveSuperToolTip(QObject* component);
    bool HasSuperToolTip(QObject* component) const;
    // Neither a provider nor a top-level form.
    static bool CanExtend(QObject* object);

    // Starts the delay for owner (nothing for a disabled or missing info, or
    // the owner already current).
    void Show(QObject* owner);
    // Closes (or fades out) when item is the current owner.
    void Close(QObject* item);
    // Show, and Close after the given time.
    void ShowFor(QObject* owner, int milliseconds);

    QObject* CurrentOwner() const { return current_.data(); }
    bool IsFading() const { return fading_; }
    // The window, made on first use through the window maker.
    ISuperToolTipWindow& Window();
    bool HasWindow() const { return window_ != nullptr; }
    // How the window is made (before it first is); the default is a
    // SuperToolTipDropDown, a SuperToolTipWindow the plain alternative.
    void SetWindowMaker(WindowMaker maker) { maker_ = std::move(maker); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Entry {
        std::shared_ptr<SuperToolTipInfo> info;
        std::vector<QPointer<QObject>> watched;  // the widgets whose mouse events count
        QMetaObject::Connection destroyed;
    };
    void Init();
    void DelayElapsed();
    void FadeTick();
    void ShowWindowFor(QObject* owner);
    void Unwatch(Entry& entry);

    std::map<QObject*, Entry> registry_;
    std::map<QObject*, QObject*> watchedToComponent_;
    std::unique_ptr<ISuperToolTipWindow> window_;
    WindowMaker maker_;
    std::unique_ptr<framework::ITimer> delay_;
    std::unique_ptr<framework::ITimer> fade_;
    std::vector<std::unique_ptr<framework::ITimer>> timedCloses_;
    QPointer<QObject> current_;
    int fadeInterval_ = 50;
    int direction_ = 1;
    bool fading_ = false;
};

}  // namespace karvolin::windows::forms
