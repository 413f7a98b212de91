// Window placement kept in the application settings, the state tracker of a
// window that minimises instead of closing, and the close reasons that let
// such a window go when the application quits or the session ends.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "platform/widgets/forms/application.h"
#include "tests/support/temp_dir.h"
#include "toolkit/controls/utilities/window_placement.h"

using namespace karvolin::windows::forms;
using ::pellumo::platform::Application;
using ::pellumo::platform::CloseReason;
using ::pellumo::platform::FormClosingEventArgs;

namespace {

const QRect kDesigned(100, 80, 300, 200);

// One run of the program: a form at its designed place whose placement is
// kept under key.
struct Session {
    explicit Session(const QString& key) : accessor(&form, key) {
        form.move(kDesigned.topLeft());
        form.resize(kDesigned.size());
        accessor.Attach();
    }
    // Closing stores; the settings manager would save when quitting.
    void CloseAndSave() {
        form.Close();
        accessor.Settings().Save();
    }
    Form form;
    FormSettingsAccessor accessor;
};

QRect Bounds(const QWidget& w) { return QRect(w.pos(), w.size()); }

}  // namespace

struct PlacementCase {
    const char* name;
    // What the first run does before closing; none: there is no first run.
    std::function<void(Form&)> firstRun;
    FormWindowState reopenedState;
    // The bounds of the reopened window in the normal state.
    std::function<void(const QRect&)> checkNormalBounds;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, ReopensAsItWasLeft) {
    const PlacementCase& c = GetParam();
    const QString key = QStringLiteral("Placement.%1").arg(QString::fromLatin1(c.name));
    if (c.firstRun) {
        Session first(key);
        first.form.Show();
        c.firstRun(first.form);
        first.CloseAndSave();
    }
    Session second(key);
    second.form.Show();
    EXPECT_EQ(second.form.WindowState(), c.reopenedState);
    if (second.form.WindowState() == FormWindowState::Maximized)
        second.form.SetWindowState(FormWindowState::Normal);
    c.checkNormalBounds(Bounds(second.form));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Placement,
    ::testing::Values(
        PlacementCase{"FirstStart", nullptr, FormWindowState::Maximized,
                      [](const QRect& r) { EXPECT_EQ(r, kDesigned); }},
        PlacementCase{"ClosedNormal",
                      [](Form& f) {
                          f.move(210, 130);
                          f.resize(420, 310);
                          f.SetWindowState(FormWindowState::Normal);
                      },
                      FormWindowState::Normal, [](const QRect& r) { EXPECT_EQ(r, QRect(210, 130, 420, 310)); }},
        // The maximised bounds are stored but not applied: back to normal,
        // the window has its designed place.
        PlacementCase{"ClosedMaximized", [](Form& f) { f.SetWindowState(FormWindowState::Maximized); },
                      FormWindowState::Maximized, [](const QRect& r) { EXPECT_EQ(r, kDesigned); }},
        PlacementCase{"ClosedMinimized",
                      [](Form& f) {
                          f.move(250, 250);
                          f.SetWindowState(FormWindowState::Minimized);
                      },
                      FormWindowState::Normal, [](const QRect& r) { EXPECT_EQ(r, kDesigned); }},
        PlacementCase{"OffScreen",
                      [](Form& f) {
                          f.SetWindowState(FormWindowState::Normal);
                          f.move(9000, 7000);
                          f.resize(320, 240);
                      },
                      FormWindowState::Normal,
                      [](const QRect& r) {
                          const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
                          EXPECT_EQ(r.size(), QSize(320, 240));
                          EXPECT_TRUE(screen.contains(r)) << r.x() << "," << r.y();
                      }}),
    [](const ::testing::TestParamInfo<PlacementCase>& i) { return std::string(i.param.name); });

TEST(Placement, BoundsMeetingAScreenAreLeftAlone) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect partly(screen.right() - 50, screen.top() + 10, 300, 200);
    EXPECT_EQ(FormSettingsAccessor::OntoScreen(partly), partly);
    const QRect left(-5000, screen.top() + 20, 300, 200);
    EXPECT_EQ(FormSettingsAccessor::OntoScreen(left), QRect(screen.left(), screen.top() + 20, 300, 200));
}

TEST(Placement, DefaultSettingsAndStoredValuesRoundTrip) {
    WindowSettings fresh(QStringLiteral("Placement.Defaults"));
    EXPECT_EQ(fresh.Bounds(), QRect(0, 0, 0, 0));
    EXPECT_EQ(fresh.WindowState(), FormWindowState::Maximized);
    fresh.SetBounds(QRect(1, 2, 3, 4));
    fresh.SetWindowState(FormWindowState::Minimized);
    fresh.Save();
    WindowSettings again(QStringLiteral("Placement.Defaults"));
    EXPECT_EQ(again.Bounds(), QRect(1, 2, 3, 4));
    EXPECT_EQ(again.WindowState(), FormWindowState::Minimized);
    FormSettingsAccessor shared;
    EXPECT_EQ(&shared.Settings(), &WindowSettings::Default());
}

TEST(FormStateTracker, UserClosingMinimisesOrHidesOtherReasonsClose) {
    Form form;
    FormStateTracker tracker(&form);
    form.Show();
    int minimized = 0;
    tracker.Minimized.Add([&](FormStateTracker*) { ++minimized; });
    tracker.MinimizeOnClose = true;
    EXPECT_FALSE(form.Close());
    EXPECT_EQ(form.WindowState(), FormWindowState::Minimized);
    EXPECT_EQ(minimized, 1);
    EXPECT_FALSE(form.IsDisposed());
    tracker.RestoreWindow();
    EXPECT_EQ(form.WindowState(), FormWindowState::Normal);

    tracker.MinimizeOnClose = false;
    tracker.HideOnClose = true;
    EXPECT_FALSE(form.Close());
    EXPECT_FALSE(form.isVisible());
    tracker.RestoreWindow();
    EXPECT_TRUE(form.isVisible());

    // While the application's exit scope is active, closing closes.
    karvolin::framework::ScopeFlag exiting;
    tracker.ExitScope = &exiting;
    {
        auto active = exiting.Activate();
        EXPECT_TRUE(form.Close());
    }
    EXPECT_TRUE(form.IsDisposed());
}

TEST(FormStateTracker, HidesWhenMinimizedAndRemembersTheLastState) {
    Form form;
    FormStateTracker tracker(&form);
    tracker.HideWhenMinimized = true;
    form.Show();
    form.SetWindowState(FormWindowState::Maximized);
    form.SetWindowState(FormWindowState::Minimized);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(tracker.LastState, FormWindowState::Maximized);
    tracker.RestoreWindow();
    EXPECT_EQ(form.WindowState(), FormWindowState::Maximized);
}

TEST(FormStateTracker, SessionEndClosesWindowsThatHideOnClose) {
    Form hides;
    FormStateTracker tracker(&hides);
    tracker.HideOnClose = true;
    CloseReason seen = CloseReason::None;
    QObject::connect(&hides, &Form::FormClosing, [&](FormClosingEventArgs* e) { seen = e->closeReason; });
    hides.Show();
    EXPECT_TRUE(Application::CloseFormsForSessionEnd());
    EXPECT_EQ(seen, CloseReason::WindowsShutDown);
    EXPECT_TRUE(hides.IsDisposed());

    // A window that refuses keeps the session from ending.
    Form stubborn;
    QObject::connect(&stubborn, &Form::FormClosing, [](FormClosingEventArgs* e) { e->Cancel = true; });
    stubborn.Show();
    EXPECT_FALSE(Application::CloseFormsForSessionEnd());
    EXPECT_TRUE(stubborn.isVisible());
    stubborn.Dispose();
}

// Runs last: the application has quit afterwards.
TEST(ZFormStateTracker, QuittingClosesAWindowThatMinimisesOnClose) {
    auto* form = new Form;
    form->SetDeleteOnDispose(true);
    FormStateTracker tracker(form);
    tracker.MinimizeOnClose = true;
    CloseReason seen = CloseReason::None;
    QObject::connect(form, &Form::FormClosing, [&](FormClosingEventArgs* e) { seen = e->closeReason; });
    QPointer<Form> alive(form);
    form->Show();
    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(seen, CloseReason::ApplicationExitCall);
    EXPECT_TRUE(!alive || alive->IsDisposed());
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    pellumo::testing::TempDir dir;
    karvolin::windows::ApplicationSettingsBaseCommon::SetStorageFileForTests(
        QString::fromStdString(dir.file("settings.ini")));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
