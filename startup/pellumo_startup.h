#pragma once
// Pellumo's start-up over the application starter: the splash picture, the
// application icon and the main window.
#include <QPointer>

#include "shell/appframework/app_starter.h"

namespace pellumo {

class PellumoStartup : public karvolin::appframework::AppStarter {
    Q_OBJECT
public:
    PellumoStartup();

    // The main window this start-up made (none before, and after it is gone).
    static Form* MainWindow() { return mainWindow_.data(); }

protected:
    QPixmap GetSplashImage() override;
    // Sets the application icon first: the window takes it in its constructor.
    Form* CreateMainForm() override;
    Form* CreateErrorReportForm(std::exception_ptr error) override;

private:
    static QPointer<Form> mainWindow_;
};

}  // namespace pellumo
