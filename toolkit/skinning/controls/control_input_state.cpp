#include "toolkit/skinning/controls/control_input_state.h"

#include <QCursor>
#include <QGuiApplication>

namespace karvolin::windows::forms {

namespace {
const ControlInputState* g_current = nullptr;
}  // namespace

const ControlInputState& ControlInputState::Current() {
    static const SystemInputState system;
    return g_current != nullptr ? *g_current : system;
}

void ControlInputState::SetCurrent(const ControlInputState* state) { g_current = state; }

QPoint SystemInputState::CursorPosition() const { return QCursor::pos(); }
bool SystemInputState::LeftButtonDown() const { return QGuiApplication::mouseButtons() & Qt::LeftButton; }
bool SystemInputState::RightButtonDown() const { return QGuiApplication::mouseButtons() & Qt::RightButton; }

}  // namespace karvolin::windows::forms
