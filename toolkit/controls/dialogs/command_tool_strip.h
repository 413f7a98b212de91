// A tool bar with one button per command of its data source: every
// Q_PROPERTY holding a ViewModelCommand*, bound through a command manager.
#pragma once

#include <QPointer>
#include <QToolBar>

#include "foundation/viewmodel/component_command_manager.h"

namespace karvolin::windows::forms {

class CommandToolStrip : public QToolBar {
    Q_OBJECT
public:
    explicit CommandToolStrip(ComponentCommandManager* manager, QWidget* parent = nullptr);
    QObject* DataSource() const { return source_.data(); }
    // Rebuilds the buttons for the commands of source; hidden when it has none.
    void SetDataSource(QObject* source);

private:
    QPointer<ComponentCommandManager> manager_;
    QPointer<QObject> source_;
};

}  // namespace karvolin::windows::forms
