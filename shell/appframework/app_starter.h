#pragma once
// The application starter. A program derives from it, names its splash
// picture and makes its main window, and calls Run:
//
//   class MyStartup : public AppStarter {
//   protected:
//       QPixmap GetSplashImage() override { return splash; }
//       Form* CreateMainForm() override { return new MyMainWindow; }
//       Form* CreateErrorReportForm(std::exception_ptr e) override { return new MyErrorForm(e); }
//   };
//   int main() { MyStartup s; return s.Run(); }
//
// Run makes the application object (one that catches what event handlers let
// out), runs the toolkit's start-up, shows the splash picture, asks for the
// main window once, shows it and runs the message loop until it closes.
// An error that no operation handled is shown in the error report form,
// modally; an Abort answer ends the application, anything else lets it go on.
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

#include "shell/appframework/splash_screen.h"
#include "platform/widgets/forms/form.h"

namespace karvolin::appframework {

class AppStarter : public QObject {
    Q_OBJECT
public:
    using Form = ::pellumo::platform::Form;

    // What Run answers: the main window closed; the error report ended the
    // application; no main window could be made.
    static constexpr int ExitCodeClosed = 0;
    static constexpr int ExitCodeAborted = 1;
    static constexpr int ExitCodeNotStarted = 2;

    AppStarter();
    ~AppStarter() override;

    // Start-up option: keep the splash picture above other applications'
    // windows (off by default).
    bool SplashTopMost() const { return splashTopMost_; }
    void SetSplashTopMost(bool value) { splashTopMost_ = value; }

    // Runs the application; returns when the main window has closed. The
    // arguments are kept (Arguments) but never given to the toolkit, so a
    // command line changes nothing.
    int Run();
    int Run(const QStringList& arguments);
    QStringList Arguments() const { return arguments_; }

    // The main window of the running application (none before and after).
    Form* MainForm() const;
    SplashScreen* Splash() const { return splash_.data(); }
    bool IsRunning() const { return running_; }

    // Shows an error that no operation handled (the application object's
    // handler calls this); from another thread it is posted to the UI thread.
    void HandleUnexpectedError(std::exception_ptr error);
    // Ends the application: the message loop stops and Run answers
    // ExitCodeAborted.
    void Abort();

    // The starter whose Run is active, or none.
    static AppStarter* Current();

protected:
    // The picture shown while starting; none shows no splash.
    virtual QPixmap GetSplashImage();
    // Makes the main window; asked once. The starter owns it from then on
    // and deletes it when the run ends.
    virtual Form* CreateMainForm() = 0;
    // Makes the form that shows an unexpected error, for one modal use; its
    // Abort result ends the application. None: a plain error message.
    virtual Form* CreateErrorReportForm(std::exception_ptr error);

private:
    void ShowSplash();
    void CloseSplash();
    void ShowError(std::exception_ptr error);
    void RunLoop(Form* form);

    bool splashTopMost_ = false;
    bool running_ = false;
    bool looping_ = false;
    bool aborted_ = false;
    bool reporting_ = false;
    int exitCode_ = ExitCodeClosed;
    QStringList arguments_;
    QPointer<Form> mainForm_;
    QPointer<SplashScreen> splash_;
};

}  // namespace karvolin::appframework
