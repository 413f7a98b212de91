// A hosted control for drop-down menus and tool bars: the control shown as
// the action's widget, with a name to find the host by (the action's object
// name). The host owns the control.
#pragma once

#include <QWidgetAction>

namespace karvolin::windows::forms {

class NamedControlHost : public QWidgetAction {
    Q_OBJECT
public:
    // A missing control is an argument error.
    explicit NamedControlHost(QWidget* control, QObject* parent = nullptr);
    NamedControlHost(QWidget* control, const QString& name, QObject* parent = nullptr);

    QWidget* Control() const { return defaultWidget(); }
    QString Name() const { return objectName(); }
};

}  // namespace karvolin::windows::forms
