#pragma once
// Where the pointer is and which buttons are down, as the skinners read it
// when they paint. The system's state by default; tests put in their own.
// "Primary" follows swapped buttons (never swapped on Linux, but the rule
// stays so that a swapped state behaves as it should).
#include <QPoint>
#include <Qt>

namespace karvolin::windows::forms {

class ControlInputState {
public:
    virtual ~ControlInputState() = default;
    // Screen coordinates.
    virtual QPoint CursorPosition() const = 0;
    virtual bool LeftButtonDown() const = 0;
    virtual bool RightButtonDown() const = 0;
    virtual bool SwappedButtons() const = 0;

    bool PrimaryButtonDown() const { return SwappedButtons() ? RightButtonDown() : LeftButtonDown(); }
    Qt::MouseButton PrimaryButton() const { return SwappedButtons() ? Qt::RightButton : Qt::LeftButton; }

    // The state in use.
    static const ControlInputState& Current();
    // Replaces it; none goes back to the system's. The caller keeps ownership.
    static void SetCurrent(const ControlInputState* state);
};

// The system's pointer and buttons.
class SystemInputState : public ControlInputState {
public:
    QPoint CursorPosition() const override;
    bool LeftButtonDown() const override;
    bool RightButtonDown() const override;
    bool SwappedButtons() const override { return false; }
};

// A state set by hand, current while it lives.
class ScopedInputState : public ControlInputState {
public:
    ScopedInputState() { SetCurrent(this); }
    ~ScopedInputState() override { SetCurrent(nullptr); }
    ScopedInputState(const ScopedInputState&) = delete;
    ScopedInputState& operator=(const ScopedInputState&) = delete;

    QPoint CursorPosition() const override { return Cursor; }
    bool LeftButtonDown() const override { return Left; }
    bool RightButtonDown() const override { return Right; }
    bool SwappedButtons() const override { return Swapped; }

    QPoint Cursor{-10000, -10000};
    bool Left = false;
    bool Right = false;
    bool Swapped = false;
};

}  // namespace karvolin::windows::forms
