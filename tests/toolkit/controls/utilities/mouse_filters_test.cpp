// The application-wide mouse filters: redirecting wheel and move events to a
// registered control under the pointer, and routing wheel events to
// subscribers; the key-state word of mouse messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include "toolkit/controls/utilities/mouse_message_filters.h"

using namespace karvolin::windows::forms;
using KeyState = MouseWheelMessageFilter::MouseKeyState;

namespace {

// Counts the wheel and move events it gets, and where they landed.
class Probe : public QWidget {
public:
    using QWidget::QWidget;
    int wheels = 0;
    int moves = 0;
    QPoint last;

protected:
    void wheelEvent(QWheelEvent* e) override {
        ++wheels;
        last = e->position().toPoint();
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        ++moves;
        last = e->position().toPoint();
    }
};

// A window with two probes side by side; B holds an inner probe.
struct Scene {
    QWidget window;
    Probe* a = new Probe(&window);
    Probe* b = new Probe(&window);
    Probe* inner = new Probe(b);
    Scene() {
        window.resize(300, 150);
        a->setGeometry(10, 10, 100, 100);
        b->setGeometry(150, 10, 100, 100);
        inner->setGeometry(20, 20, 40, 40);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The screen point of a point of w.
    static QPoint At(QWidget* w, QPoint p) { return w->mapToGlobal(p); }
};

bool SendWheel(QWidget* to, const QPoint& global, int delta = 120, Qt::KeyboardModifiers mods = {}) {
    QWheelEvent e(to->mapFromGlobal(QPointF(global)), QPointF(global), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    return QApplication::sendEvent(to, &e);
}

void SendMove(QWidget* to, const QPoint& global) {
    QMouseEvent e(QEvent::MouseMove, to->mapFromGlobal(QPointF(global)), QPointF(global), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(to, &e);
}

}  // namespace

TEST(MouseKeyState, WordsOfMouseMessages) {
    struct Case {
        int word;
        unsigned keys;
        int delta;
        bool control;
        bool shift;
        Qt::MouseButton button;
    };
    const auto w = [](int delta, int keys) { return static_cast<int>((unsigned(delta) << 16) | unsigned(keys)); };
    const Case cases[] = {
        {w(-120, KeyState::MK_CONTROL), 8, -120, true, false, Qt::NoButton},
        {w(120, KeyState::MK_SHIFT | KeyState::MK_LBUTTON), 5, 120, false, true, Qt::LeftButton},
        {w(-240, KeyState::MK_LBUTTON | KeyState::MK_RBUTTON), 3, -240, false, false, Qt::LeftButton},
        {w(0, KeyState::MK_RBUTTON | KeyState::MK_MBUTTON), 18, 0, false, false, Qt::RightButton},
        {w(0, KeyState::MK_MBUTTON | KeyState::MK_XBUTTON1), 48, 0, false, false, Qt::MiddleButton},
        {w(0, KeyState::MK_XBUTTON1 | KeyState::MK_XBUTTON2), 96, 0, false, false, Qt::XButton1},
        {w(0, KeyState::MK_XBUTTON2), 64, 0, false, false, Qt::XButton2},
        {w(-32768, 0), 0, -32768, false, false, Qt::NoButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(KeyState::KeyStateOf(c.word), c.keys);
        EXPECT_EQ(KeyState::WheelDelta(c.word), c.delta);
        EXPECT_EQ(KeyState::HighWordOf(c.word), c.delta);
        EXPECT_EQ(KeyState::IsControlDown(c.word), c.control);
        EXPECT_EQ(KeyState::IsShiftDown(c.word), c.shift);
        EXPECT_EQ(KeyState::ButtonsFromKeyState(c.word), c.button);
    }
    // From a Qt wheel event: a notch towards the user with Control held, and
    // a turn too large for 16 bits.
    QWheelEvent towards({}, {}, {}, QPoint(0, -120), Qt::RightButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    const int word = KeyState::FromWheelEvent(towards);
    EXPECT_EQ(KeyState::WheelDelta(word), -120);
    EXPECT_TRUE(KeyState::IsControlDown(word));
    EXPECT_EQ(KeyState::ButtonsFromKeyState(word), Qt::RightButton);
    QWheelEvent huge({}, {}, {}, QPoint(0, 40000), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    EXPECT_EQ(KeyState::WheelDelta(KeyState::FromWheelEvent(huge)), 32767);
}

TEST(MessageRedirectFilter, AWheelOverARegisteredControlGoesThere) {
    Scene s;
    WheelRedirectFilter filter;
    filter.AddControl(s.b);
    int messages = 0;
    const auto token = filter.AddMouseMessageHandler([&](QObject*, MouseEventArgs& e) {
        ++messages;
        EXPECT_EQ(QPoint(e.X, e.Y), Scene::At(s.b, {30, 70}));
        EXPECT_EQ(e.Delta, 120);
    });

    // Sent to A while the pointer is over B: B gets it at its own point, A
    // never sees it, and the re-sent copy is neither redirected nor
    // reported again.
    SendWheel(s.a, Scene::At(s.b, {30, 70}));
    EXPECT_EQ(s.b->wheels, 1);
    EXPECT_EQ(s.b->last, QPoint(30, 70));
    EXPECT_EQ(s.a->wheels, 0);
    EXPECT_EQ(messages, 1);
    filter.RemoveMouseMessageHandler(token);

    // Meant for B, or for a widget inside B, already: left alone.
    SendWheel(s.b, Scene::At(s.b, {5, 5}));
    EXPECT_EQ(s.b->wheels, 2);
    SendWheel(s.inner, Scene::At(s.inner, {5, 5}));
    EXPECT_EQ(s.inner->wheels, 1);
    EXPECT_EQ(s.b->wheels, 2);
    // Over a control that is not registered: left alone.
    SendWheel(s.b, Scene::At(s.a, {5, 5}));
    EXPECT_EQ(s.b->wheels, 3);
    EXPECT_EQ(s.a->wheels, 0);

    // A disabled target is passed over.
    s.b->setEnabled(false);
    SendWheel(s.a, Scene::At(s.b, {30, 70}));
    EXPECT_EQ(s.a->wheels, 1);
    EXPECT_EQ(s.b->wheels, 3);
}

TEST(MessageRedirectFilter, RegistrationKeepsTheFilterInstalled) {
    Scene s;
    WheelRedirectFilter filter;
    EXPECT_FALSE(filter.IsInstalled());
    auto target = std::make_shared<HandleWindowFilter>(s.b);
    filter.AddFilter(target);
    filter.AddFilter(target);
    filter.AddControl(s.a);
    filter.AddControl(s.a);
    EXPECT_EQ(filter.Controls(), (QList<QWidget*>{s.b, s.a}));
    EXPECT_TRUE(filter.IsInstalled());
    filter.RemoveFilter(target.get());
    EXPECT_EQ(filter.Controls(), (QList<QWidget*>{s.a}));
    // Removed once, it no longer answers to its control's end.
    EXPECT_EQ(target->Disposed().Count(), 0u);

    const auto token = filter.AddMouseMessageHandler([](QObject*, MouseEventArgs&) {});
    // A destroyed control leaves by itself; the subscriber keeps the filter in.
    delete s.a;
    EXPECT_TRUE(filter.Controls().isEmpty());
    EXPECT_TRUE(filter.IsInstalled());
    filter.RemoveMouseMessageHandler(token);
    EXPECT_FALSE(filter.IsInstalled());

    // Installed, it acts on events it sees through the application.
    filter.AddControl(s.inner);
    auto* c = new Probe(&s.window);
    c->setGeometry(10, 10, 50, 50);
    c->show();
    SendWheel(c, Scene::At(s.inner, {3, 3}));
    EXPECT_EQ(s.inner->wheels, 1);
    EXPECT_EQ(c->wheels, 0);
    filter.RemoveControl(s.inner);
    EXPECT_FALSE(filter.IsInstalled());
    SendWheel(c, Scene::At(s.inner, {3, 3}));
    EXPECT_EQ(c->wheels, 1);
}

TEST(MessageRedirectFilter, MovesFollowThePointerToo) {
    Scene s;
    s.b->setMouseTracking(true);
    MouseMoveRedirectFilter filter;
    filter.AddControl(s.b);
    SendMove(s.a, Scene::At(s.b, {60, 8}));
    EXPECT_EQ(s.b->moves, 1);
    EXPECT_EQ(s.b->last, QPoint(60, 8));
    EXPECT_EQ(s.a->moves, 0);
    // Wheels are not its business.
    SendWheel(s.a, Scene::At(s.b, {60, 8}));
    EXPECT_EQ(s.a->wheels, 1);
    EXPECT_EQ(&RedirectFilters::Wheel(), &RedirectFilters::Wheel());
    EXPECT_EQ(RedirectFilters::MouseMove().MessageNumber, QEvent::MouseMove);
}

TEST(MessageRedirectFilter, AnEventPassedUpTheParentsIsNotRedirectedOnTheWay) {
    // Real pointer input: an ignored move goes on to the parents, and the
    // filter sees it again at each of them.
    class Ignoring : public QWidget {
    public:
        explicit Ignoring(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }
        int moves = 0;

    protected:
        void mouseMoveEvent(QMouseEvent* e) override {
            ++moves;
            e->ignore();
        }
    };
    QWidget window;
    window.resize(200, 200);
    auto* outer = new Ignoring(&window);
    outer->setGeometry(0, 0, 200, 200);
    auto* registered = new Ignoring(outer);
    registered->setGeometry(20, 20, 150, 150);
    auto* leaf = new Ignoring(registered);
    leaf->setGeometry(10, 10, 50, 50);
    window.setMouseTracking(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    MouseMoveRedirectFilter filter;
    filter.AddControl(registered);
    QTest::mouseMove(&window, QPoint(45, 45));
    QTest::mouseMove(&window, QPoint(50, 50));
    EXPECT_EQ(leaf->moves, 2);
    EXPECT_EQ(registered->moves, 2);
    EXPECT_EQ(outer->moves, 2);
}

TEST(MouseWheelMessageFilter, ReportsEachWheelOnceAndMaySwallowIt) {
    Scene s;
    MouseWheelMessageFilter filter;
    filter.Install();
    filter.Install();
    std::vector<MouseWheelRoutedEventArgs> seen;
    bool swallow = false;
    filter.MouseWheel.Add([&](QObject* sender, MouseWheelRoutedEventArgs& e) {
        EXPECT_EQ(sender, &filter);
        seen.push_back(e);
        e.Handled = swallow;
    });

    SendWheel(s.a, Scene::At(s.inner, {4, 4}), -120, Qt::ControlModifier);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Delta, -120);
    EXPECT_TRUE(seen[0].ControlKey);
    EXPECT_EQ(seen[0].TargetWindow, s.inner);
    EXPECT_EQ(QPoint(seen[0].X, seen[0].Y), Scene::At(s.inner, {4, 4}));
    EXPECT_EQ(s.a->wheels, 1);

    swallow = true;
    SendWheel(s.a, Scene::At(s.a, {4, 4}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[1].ControlKey);
    EXPECT_EQ(seen[1].TargetWindow, s.a);
    EXPECT_EQ(s.a->wheels, 1);

    filter.Uninstall();
    SendWheel(s.a, Scene::At(s.a, {4, 4}));
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(s.a->wheels, 2);
}
