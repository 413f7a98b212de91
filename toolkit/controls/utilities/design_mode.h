#pragma once
// One switch for the whole toolkit: whether controls are being shown for
// design (in the toolkit's gallery and its editing dialogs) rather than used
// in an application. Applications never set it, so it reads false there.
// Element and picker code reads it where a control behaves differently while
// designed (a pool picker, for one, does not grow under the mouse).
namespace karvolin::windows::forms {

class DesignMode {
public:
    static bool IsOn();
    static void SetOn(bool on);

    // Sets the switch for its lifetime, then restores what was there.
    class Scope {
    public:
        explicit Scope(bool on) : previous_(IsOn()) { SetOn(on); }
        ~Scope() { SetOn(previous_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool previous_;
    };
};

}  // namespace karvolin::windows::forms
