// The application starter: start-up order, the message loop, and errors that
// no operation handled reaching the error form instead of ending the process.
#include <gmock/gmock.h>

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <thread>

#include "foundation/framework/trace_log.h"
#include "shell/appframework/app_context_common.h"
#include "shell/appframework/app_starter.h"
#include "shell/appframework/exception_text.h"
#include "platform/widgets/forms/application.h"
#include "tests/testkit/scripted_services.h"
#include "toolkit/controls/services/toolkit_startup.h"

namespace {

using karvolin::appframework::AppContextCommon;
using karvolin::appframework::AppContextCommonGeneric;
using karvolin::appframework::AppStarter;
using karvolin::appframework::ExceptionText;
using karvolin::windows::forms::ToolkitStartup;
using ::pellumo::platform::DialogResult;
using ::pellumo::platform::Form;

// A starter whose main window and error form the test scripts.
class ScriptedStarter : public AppStarter {
public:
    std::function<Form*()> makeMain = [] { return new Form(); };
    std::function<void(Form*)> onShown;  // once the main window is shown
    DialogResult errorAnswer = DialogResult::Cancel;
    bool provideErrorForm = true;
    QPixmap splash;

    QStringList errors;  // the full text of each error shown
    bool errorsOnUiThread = true;
    int mainMade = 0;
    bool toolkitBeforeMain = false;
    bool splashUpAtMain = false;
    QPointer<Form> main;

protected:
    QPixmap GetSplashImage() override { return splash; }
    Form* CreateMainForm() override {
        ++mainMade;
        toolkitBeforeMain = ToolkitStartup::HasRun();
        splashUpAtMain = Splash() != nullptr && Splash()->isVisible();
        Form* f = makeMain();
        main = f;
        QObject::connect(f, &Form::Shown, f, [this, f] {
            if (onShown)
                onShown(f);
        });
        return f;
    }
    Form* CreateErrorReportForm(std::exception_ptr e) override {
        errors << ExceptionText::FullText(e);
        errorsOnUiThread = errorsOnUiThread && QThread::currentThread() == qApp->thread();
        if (!provideErrorForm)
            return nullptr;
        auto* form = new Form();
        const DialogResult answer = errorAnswer;
        QObject::connect(form, &Form::Shown, form, [form, answer] { form->SetDialogResult(answer); });
        return form;
    }
};

void throwLater(QObject* context, const char* message) {
    const std::string text = message;
    QMetaObject::invokeMethod(
        context, [text] { throw std::runtime_error(text); }, Qt::QueuedConnection);
}

void closeLater(Form* form) {
    QTimer::singleShot(0, form, [form] { form->Close(); });
}

// Calls then (once) when an error has been reported and no modal window is
// open any more; polls the loop a bounded number of times.
void whenReportAnswered(Form* context, const QStringList& errors, std::function<void()> then) {
    auto* poll = new QTimer(context);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, context, [poll, tries, &errors, then] {
        if (++*tries > 2000) {
            poll->stop();
            ADD_FAILURE() << "the report was never answered";
            return;
        }
        if (errors.isEmpty() || QApplication::activeModalWidget() != nullptr)
            return;
        poll->stop();
        then();
    });
    poll->start(5);
}

TEST(AppStarter, RunsToolkitStartupShowsSplashThenMainWindowAndEndsWhenItCloses) {
    const bool freshProcess = !ToolkitStartup::HasRun();
    ScriptedStarter starter;
    starter.splash = QPixmap(60, 40);
    starter.splash.fill(Qt::darkCyan);
    bool visibleWhenShown = false, splashGoneWhenShown = false;
    starter.onShown = [&](Form* f) {
        visibleWhenShown = f->isVisible();
        splashGoneWhenShown = starter.Splash() == nullptr || !starter.Splash()->isVisible();
        EXPECT_EQ(starter.MainForm(), f);
        closeLater(f);
    };
    EXPECT_EQ(starter.Run(), AppStarter::ExitCodeClosed);
    if (freshProcess)
        EXPECT_TRUE(ToolkitStartup::ApplicationSet());
    EXPECT_TRUE(starter.toolkitBeforeMain);
    EXPECT_TRUE(starter.splashUpAtMain);
    EXPECT_TRUE(visibleWhenShown);
    EXPECT_TRUE(splashGoneWhenShown);
    EXPECT_EQ(starter.mainMade, 1);
    // The main window lives until the run ends, not longer.
    EXPECT_TRUE(starter.main.isNull());
    EXPECT_EQ(starter.MainForm(), nullptr);
    EXPECT_TRUE(starter.errors.isEmpty());
}

TEST(AppStarter, WithoutSplashPictureNoSplashIsShown) {
    ScriptedStarter starter;
    starter.onShown = closeLater;
    EXPECT_EQ(starter.Run(QStringList{QStringLiteral("--reverse"), QStringLiteral("-platform")}),
              AppStarter::ExitCodeClosed);
    EXPECT_FALSE(starter.splashUpAtMain);
    EXPECT_EQ(starter.Arguments().size(), 2);
    // The arguments never reached the toolkit.
    EXPECT_NE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
}

struct ErrorCase {
    const char* name;
    DialogResult answer;
    int exitCode;
    bool mainStillOpenAfterReport;
};

class AppStarterErrors : public ::testing::TestWithParam<ErrorCase> {};

// An exception thrown in a slot reaches the error form; the process goes on.
// Cancel keeps the application running; Abort ends the run.
TEST_P(AppStarterErrors, ExceptionThrownInSlotReachesErrorForm) {
    const ErrorCase& c = GetParam();
    ScriptedStarter starter;
    starter.errorAnswer = c.answer;
    bool mainOpenAfter = false;
    starter.onShown = [&](Form* f) {
        throwLater(f, "the slot failed");
        // Once the report has been answered, and only if the run goes on:
        // the window is still there; then it is closed.
        whenReportAnswered(f, starter.errors, [&, f] {
            mainOpenAfter = f->isVisible();
            closeLater(f);
        });
    };
    EXPECT_EQ(starter.Run(), c.exitCode);
    ASSERT_EQ(starter.errors.size(), 1);
    EXPECT_EQ(starter.errors[0], QStringLiteral("std::runtime_error: the slot failed"));
    EXPECT_TRUE(starter.errorsOnUiThread);
    // After Abort the loop ends without the window being closed; only the
    // exit code tells.
    if (c.mainStillOpenAfterReport)
        EXPECT_TRUE(mainOpenAfter);
}

INSTANTIATE_TEST_SUITE_P(Answers, AppStarterErrors,
                         ::testing::Values(ErrorCase{"Cancel", DialogResult::Cancel, AppStarter::ExitCodeClosed, true},
                                           ErrorCase{"Abort", DialogResult::Abort, AppStarter::ExitCodeAborted, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AppStarter, ErrorWhileMakingTheMainWindowIsReportedAndNothingRuns) {
    for (const auto answer : {DialogResult::Cancel, DialogResult::Abort}) {
        ScriptedStarter starter;
        starter.splash = QPixmap(10, 10);
        starter.errorAnswer = answer;
        starter.makeMain = []() -> Form* { throw std::logic_error("no window today"); };
        EXPECT_EQ(starter.Run(),
                  answer == DialogResult::Abort ? AppStarter::ExitCodeAborted : AppStarter::ExitCodeNotStarted);
        ASSERT_EQ(starter.errors.size(), 1);
        EXPECT_EQ(starter.errors[0], QStringLiteral("std::logic_error: no window today"));
        // The splash does not stay behind.
        EXPECT_TRUE(starter.Splash() == nullptr || !starter.Splash()->isVisible());
    }
}

TEST(AppStarter, ErrorOfAWorkerThreadIsShownOnTheUiThread) {
    ScriptedStarter starter;
    starter.errorAnswer = DialogResult::Abort;
    starter.onShown = [&](Form*) {
        std::thread worker([] {
            ::pellumo::platform::Application::ReportUnexpected(
                std::make_exception_ptr(std::runtime_error("worker failed")));
        });
        worker.join();
    };
    EXPECT_EQ(starter.Run(), AppStarter::ExitCodeAborted);
    ASSERT_EQ(starter.errors.size(), 1);
    EXPECT_TRUE(starter.errorsOnUiThread);
}

TEST(AppStarter, OneReportAtATimeLaterErrorsAreTraced) {
    karvolin::framework::ScopedTraceCapture trace;
    ScriptedStarter starter;
    starter.onShown = [&](Form* f) {
        throwLater(f, "first");
        throwLater(f, "second");
        whenReportAnswered(f, starter.errors, [f] { closeLater(f); });
    };
    EXPECT_EQ(starter.Run(), AppStarter::ExitCodeClosed);
    ASSERT_EQ(starter.errors.size(), 1);
    EXPECT_EQ(starter.errors[0], QStringLiteral("std::runtime_error: first"));
    EXPECT_TRUE(trace.Contains(QStringLiteral("second")));
}

TEST(AppStarter, WithoutErrorFormTheErrorIsShownAsMessage) {
    ToolkitStartup::Startup(true);  // before the scripted service, which it would replace
    karvolin::testkit::ScopedScriptedMessages messages;
    ScriptedStarter starter;
    starter.provideErrorForm = false;
    starter.onShown = [&](Form* f) {
        throwLater(f, "plain failure");
        whenReportAnswered(f, starter.errors, [f] { closeLater(f); });
    };
    EXPECT_EQ(starter.Run(), AppStarter::ExitCodeClosed);
    const auto shown = messages.Service().OfKind(karvolin::testkit::MessageKind::Error);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_THAT(shown[0].Text.toStdString(), ::testing::HasSubstr("plain failure"));
}

struct TextCase {
    const char* name;
    std::function<void()> raise;
    const char* text;
};

class ExceptionTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(ExceptionTexts, FullTextNamesTypeMessageAndInnerErrors) {
    std::exception_ptr error;
    try {
        GetParam().raise();
    } catch (...) {
        error = std::current_exception();
    }
    EXPECT_EQ(ExceptionText::FullText(error).toStdString(), GetParam().text);
}

struct OwnError : std::exception {
    const char* what() const noexcept override { return "own"; }
};

INSTANTIATE_TEST_SUITE_P(
    Kinds, ExceptionTexts,
    ::testing::Values(TextCase{"Plain", [] { throw std::invalid_argument("bad value"); },
                               "std::invalid_argument: bad value"},
                      TextCase{"Nested",
                               [] {
                                   try {
                                       throw std::out_of_range("index 7");
                                   } catch (...) {
                                       std::throw_with_nested(std::runtime_error("lookup failed"));
                                   }
                               },
                               "std::runtime_error: lookup failed\n ---> std::out_of_range: index 7"},
                      TextCase{"Own", [] { throw OwnError(); }, "(anonymous namespace)::OwnError: own"},
                      TextCase{"NotAnException", [] { throw 42; }, "int"}),
    [](const auto& info) { return std::string(info.param.name); });

class FirstContext : public AppContextCommonGeneric<FirstContext> {};
class SecondContext : public AppContextCommonGeneric<SecondContext> {};

TEST(AppContext, TypedDefaultIsOneObjectPerTypeAndCarriesTheIcon) {
    EXPECT_EQ(&FirstContext::Default(), &FirstContext::Default());
    EXPECT_NE(static_cast<AppContextCommon*>(&FirstContext::Default()),
              static_cast<AppContextCommon*>(&SecondContext::Default()));
    QPixmap pm(16, 16);
    pm.fill(Qt::red);
    FirstContext::Default().SetAppIcon(QIcon(pm));
    EXPECT_FALSE(FirstContext::Default().AppIcon().isNull());
    EXPECT_TRUE(SecondContext::Default().AppIcon().isNull());
    // Windows without an icon of their own show the application's.
    EXPECT_EQ(QGuiApplication::windowIcon().pixmap(16).toImage().pixel(8, 8), QColor(Qt::red).rgb());
}

}  // namespace
