#include "toolkit/controls/utilities/wait_cursor.h"

#include <QApplication>
#include <QCursor>

namespace karvolin::windows::forms {

namespace {
bool g_waiting = false;
}

void WaitCursor::Set(bool wait) {
    if (wait == g_waiting)
        return;
    g_waiting = wait;
    if (wait)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void WaitCursor::Set(const QVariant& wait) {
    Set(wait.typeId() == QMetaType::Bool && wait.toBool());
}

bool WaitCursor::IsSet() { return g_waiting; }

}  // namespace karvolin::windows::forms
