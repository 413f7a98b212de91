// Pellumo's start-up: the order of the start (toolkit, icon, window), an
// error in a slot reaching the error report form, the pictures, and the
// program itself started with a command line it must not read.
#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <stdexcept>

#include "application/windows/app_context/pellumo_app_context.h"
#include "application/windows/error_report/error_report_form.h"
#include "startup/pellumo_startup.h"
#include "startup/resources.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "toolkit/controls/services/toolkit_startup.h"
#include "toolkit/skinning/toolstrips/professional_tool_strip_renderer.h"
#include "toolkit/skinning/toolstrips/tool_strip_manager.h"
#include "toolkit/skinning/toolstrips/tool_strip_style.h"

namespace {

using karvolin::appframework::AppStarter;
using karvolin::pellumo::ErrorReportForm;
using karvolin::pellumo::PellumoAppContext;
using karvolin::windows::forms::ToolkitStartup;
using pellumo::PellumoStartup;
using pellumo::Resources;
using ::pellumo::platform::Form;

QRgb centre(const QIcon& icon) { return icon.pixmap(64).toImage().pixel(32, 40); }

// Pellumo's start-up, watched: what held when the main window was asked for
// and when it was shown.
class WatchedStartup : public PellumoStartup {
public:
    std::function<void(Form*)> onShown;
    bool toolkitBeforeWindow = false;
    bool splashUpBeforeWindow = false;
    bool iconSetBeforeWindow = false;
    bool windowIconIsAppIcon = false;
    QPointer<Form> window;

protected:
    Form* CreateMainForm() override {
        toolkitBeforeWindow = ToolkitStartup::HasRun();
        splashUpBeforeWindow = Splash() != nullptr && Splash()->isVisible();
        Form* f = PellumoStartup::CreateMainForm();
        iconSetBeforeWindow = !PellumoAppContext::Default().AppIcon().isNull();
        // The window took the icon in its constructor, from its first paint on.
        windowIconIsAppIcon = centre(f->windowIcon()) == centre(Resources::app());
        window = f;
        QObject::connect(f, &Form::Shown, f, [this, f] {
            if (onShown)
                onShown(f);
        });
        return f;
    }
};

TEST(PellumoStartup, ToolkitStartsThenIconThenTheWindowIsShown) {
    WatchedStartup startup;
    bool shownVisible = false;
    QString title;
    bool keptWhileRunning = false;
    startup.onShown = [&](Form* f) {
        shownVisible = f->isVisible();
        title = f->windowTitle();
        keptWhileRunning = PellumoStartup::MainWindow() == f;
        QTimer::singleShot(0, f, [f] { f->Close(); });
    };
    EXPECT_EQ(startup.Run(), AppStarter::ExitCodeClosed);
    EXPECT_TRUE(startup.toolkitBeforeWindow);
    EXPECT_TRUE(startup.splashUpBeforeWindow);
    EXPECT_TRUE(startup.iconSetBeforeWindow);
    EXPECT_TRUE(startup.windowIconIsAppIcon);
    EXPECT_TRUE(shownVisible);
    EXPECT_EQ(title, QStringLiteral("Pellumo"));
    EXPECT_TRUE(keptWhileRunning);
    EXPECT_EQ(PellumoStartup::MainWindow(), nullptr);
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Pellumo"));
}

int distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

TEST(PellumoStartup, TheWindowsMenusToolBarAndStatusBarAreDrawnByTheProfessionalRenderer) {
    using namespace karvolin::windows::forms;
    WatchedStartup startup;
    QImage bar, tools, status, menu;
    startup.onShown = [&](Form* f) {
        bar = f->findChild<QMenuBar*>()->grab().toImage();
        tools = f->findChild<QToolBar*>()->grab().toImage();
        status = f->findChild<QStatusBar*>()->grab().toImage();
        QMenu* recipients = f->findChild<QMenuBar*>()->actions().first()->menu();
        recipients->popup(f->mapToGlobal(QPoint(10, 30)));
        QCoreApplication::processEvents();
        menu = recipients->grab().toImage();
        recipients->hide();
        QTimer::singleShot(0, f, [f] { f->Close(); });
    };
    EXPECT_EQ(startup.Run(), AppStarter::ExitCodeClosed);
    ASSERT_TRUE(ToolStripStyle::IsInstalled());
    // The manager's renderer: the professional one over the palette defaults.
    auto* renderer = dynamic_cast<ProfessionalToolStripRenderer*>(ToolStripManager::Renderer().get());
    ASSERT_NE(renderer, nullptr);
    const ProfessionalColorTable& c = renderer->ColorTable();
    EXPECT_EQ(typeid(c), typeid(ProfessionalColorTable));
    ASSERT_FALSE(bar.isNull() || tools.isNull() || status.isNull() || menu.isNull());
    EXPECT_LT(distance(bar.pixelColor(1, bar.height() / 2), c.MenuStripGradientBegin()), 6);
    EXPECT_LT(distance(tools.pixelColor(tools.width() - 20, 1), c.ToolStripGradientBegin()), 6);
    EXPECT_EQ(tools.pixelColor(tools.width() - 20, tools.height() - 1), c.ToolStripBorder());
    EXPECT_EQ(status.pixelColor(status.width() / 2, 0), c.ToolStripBorder());
    EXPECT_EQ(menu.pixelColor(0, menu.height() / 2), c.MenuBorder());
    EXPECT_EQ(menu.pixelColor(menu.width() - 4, menu.height() / 2), c.ToolStripDropDownBackground());
}

struct ReportCase {
    const char* name;
    bool closeApplication;  // the check box as the user leaves it
    int exitCode;
};

class PellumoStartupErrors : public ::testing::TestWithParam<ReportCase> {};

// The exception does not end the process: it reaches the error report form,
// and the form's answer decides whether Pellumo goes on.
TEST_P(PellumoStartupErrors, ExceptionInSlotReachesTheErrorReportForm) {
    const ReportCase& c = GetParam();
    WatchedStartup startup;
    QString details;
    bool reportSeen = false;
    bool windowOpenAfterReport = false;
    startup.onShown = [&](Form* f) {
        QMetaObject::invokeMethod(
            f, [] { throw std::out_of_range("recipient row 12 is gone"); }, Qt::QueuedConnection);
        // Answers the report once it is up, then looks at the main window.
        auto* poll = new QTimer(f);
        auto tries = std::make_shared<int>(0);
        QObject::connect(poll, &QTimer::timeout, f, [&, f, poll, tries] {
            if (++*tries > 2000) {
                poll->stop();
                ADD_FAILURE() << "no error report form";
                f->Close();
                return;
            }
            auto* report = qobject_cast<ErrorReportForm*>(QApplication::activeModalWidget());
            if (report != nullptr && !reportSeen) {
                reportSeen = true;
                details = report->uxDetails->toPlainText();
                report->uxCloseApplication->setChecked(c.closeApplication);
                report->uxCancel->click();
                return;
            }
            if (reportSeen && QApplication::activeModalWidget() == nullptr) {
                poll->stop();
                windowOpenAfterReport = f->isVisible();
                f->Close();
            }
        });
        poll->start(5);
    };
    EXPECT_EQ(startup.Run(), c.exitCode);
    EXPECT_TRUE(reportSeen);
    EXPECT_TRUE(details.startsWith(QStringLiteral("std::out_of_range: recipient row 12 is gone\n")))
        << details.toStdString();
    // Going on keeps the main window; closing the application is seen in
    // the exit code alone (the loop ends without the window being closed).
    if (!c.closeApplication)
        EXPECT_TRUE(windowOpenAfterReport);
}

INSTANTIATE_TEST_SUITE_P(Answers, PellumoStartupErrors,
                         ::testing::Values(ReportCase{"GoOn", false, AppStarter::ExitCodeClosed},
                                           ReportCase{"CloseApplication", true, AppStarter::ExitCodeAborted}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PellumoResources, IconAndSplashHaveTheirSizes) {
    const QImage icon = Resources::appImage();
    EXPECT_EQ(icon.size(), QSize(256, 256));
    EXPECT_EQ(icon.format(), QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);  // rounded, transparent corners
    EXPECT_EQ(qAlpha(icon.pixel(128, 128)), 255);
    EXPECT_EQ(Resources::splashscreen().size(), QSize(600, 360));
}

// The program started with a command line (one that would stop Qt if it
// were read: a platform that cannot start here) runs like without one.
TEST(PellumoProgram, StartsWithAFreshHomeAndIgnoresItsCommandLine) {
    pellumo::testing::TempDir home;
    pellumo::testing::ChildProcess program(
        {std::string(PELLUMO_BINARY_DIR) + "/startup/pellumo", "-platform", "xcb", "-style", "none", "--reverse"},
        {{"QT_QPA_PLATFORM", "offscreen"},
         {"HOME", home.path()},
         {"XDG_CONFIG_HOME", home.file("config")},
         {"XDG_DATA_HOME", home.file("data")},
         {"XDG_CACHE_HOME", home.file("cache")},
         {"XDG_RUNTIME_DIR", home.path()},
         {"QT_LOGGING_RULES", "karvolin.trace.debug=true"}});
    EXPECT_TRUE(program.waitForOutput("main window \"Pellumo", std::chrono::seconds(30)))
        << program.errorOutput();
    EXPECT_TRUE(program.running());
    program.stop();
}

}  // namespace
