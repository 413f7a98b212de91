#include "toolkit/controls/popups/named_control_host.h"

#include <QWidget>

#include "foundation/framework/check.h"

namespace karvolin::windows::forms {

NamedControlHost::NamedControlHost(QWidget* control, QObject* parent) : NamedControlHost(control, QString(), parent) {}

NamedControlHost::NamedControlHost(QWidget* control, const QString& name, QObject* parent) : QWidgetAction(parent) {
    framework::Check::NotNull(control, "control");
    setObjectName(name.isEmpty() ? control->objectName() : name);
    setDefaultWidget(control);
}

}  // namespace karvolin::windows::forms
