#include "toolkit/controls/tooltips/tool_tip_provider.h"

#include <QEvent>

namespace karvolin::windows::forms {

void ToolTipProvider::SetToolTip(QWidget* control, const QImage&, const QString& text, const QString&) {
    if (control == nullptr)
        return;
    control->setToolTip(text);
    control->removeEventFilter(this);
    control->installEventFilter(this);
}

bool ToolTipProvider::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::ToolTip && !active_)
        return true;
    return QObject::eventFilter(watched, e);
}

}  // namespace karvolin::windows::forms
