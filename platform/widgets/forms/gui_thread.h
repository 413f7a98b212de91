#pragma once
// Runs work on the GUI thread from any thread. A synchronous call waits for
// the work and carries its exception back to the caller; posts keep their
// order. Once the application begins to quit (or is gone) a synchronous call
// returns at once without running the work, so no worker hangs on a loop that
// will never turn again.

#include <functional>

namespace pellumo::platform {

class GuiThread {
public:
    // True on the thread of the application object (or with no application).
    static bool IsCurrent();
    // True when a GUI thread exists that is not the calling thread.
    static bool InvokeRequired();

    // Runs work on the GUI thread and waits. Answers false when the work was
    // not run because the application is quitting or absent on another
    // thread. The work's exception is rethrown here.
    static bool Invoke(const std::function<void()>& work);
    // Posts work to the GUI thread, also from the GUI thread itself (it then
    // runs after the current event). Posts and invokes keep their order. Work
    // posted after quitting began is dropped; an exception of posted work goes
    // to the application's unexpected-error handler.
    static void Post(std::function<void()> work);

    static bool IsQuitting();
    // Marks the start of quitting and releases every waiting caller. Called
    // by the application object; SetQuitting(false) undoes it (for tests).
    static void SetQuitting(bool quitting);
};

}  // namespace pellumo::platform
