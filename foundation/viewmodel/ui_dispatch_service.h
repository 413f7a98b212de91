#pragma once
// Crossing to the UI thread.
//
// IUIDispatchService is the contract the toolkit registers (its
// UIDispatchService picks the target window). UiThreadInvoker is the QtCore
// machinery under it: a synchronous call on the thread that owns a QObject,
// run directly when already there, with an exception thrown by the
// operation carried back to the caller. Once the application has begun to
// quit (aboutToQuit) a synchronous call returns at once without running, so
// a worker never hangs on a UI thread that will not come back; the same
// happens when the target object dies with the call still queued.
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace karvolin::windows {

class IUIDispatchService {
public:
    virtual ~IUIDispatchService() = default;
    // For the main view.
    virtual bool InvokeRequired() = 0;
    virtual bool IsInvokeRequired(QObject* view) = 0;
    // Runs op on the UI thread of view (the main view when null) and returns
    // after it has run; rethrows what op threw. Answers false when the call
    // was abandoned (application quitting, target gone).
    virtual bool Invoke(const std::function<void()>& op, QObject* view = nullptr) = 0;
    // Posts op to the UI thread of view; does not wait.
    virtual void BeginInvoke(std::function<void()> op, QObject* view = nullptr) = 0;
};

class UiThreadInvoker {
public:
    // Synchronous call on target's thread (see above). A null target means
    // the application object.
    static bool InvokeOn(QObject* target, const std::function<void()>& op);
    // Queued call on target's thread; dropped when target dies first.
    static void PostTo(QObject* target, std::function<void()> op);
    // target's thread is not the calling thread.
    static bool IsInvokeRequired(QObject* target);
    // True from aboutToQuit on.
    static bool IsQuitting();
    // Abandons every waiting call now and refuses new ones (aboutToQuit
    // calls this; tests may too).
    static void BeginQuit();
    // Undoes BeginQuit (for tests that go on afterwards).
    static void ResetQuitting();
};

// The dispatch used when the toolkit registered none: the view's own thread,
// or the application object's thread for no view.
class CoreUIDispatchService : public IUIDispatchService {
public:
    bool InvokeRequired() override;
    bool IsInvokeRequired(QObject* view) override;
    bool Invoke(const std::function<void()>& op, QObject* view = nullptr) override;
    void BeginInvoke(std::function<void()> op, QObject* view = nullptr) override;
};

// The registered dispatch service, or a CoreUIDispatchService.
std::shared_ptr<IUIDispatchService> CurrentDispatchService();

}  // namespace karvolin::windows
