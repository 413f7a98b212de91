// The skinned frame on real forms: metrics, hit tests, caption buttons
// driven by the mouse, activation, maximizing, moving and sizing, and the
// manager's hold on its skin.
#include <gmock/gmock.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

#include "foundation/framework/trace_log.h"
#include "platform/widgets/forms/form.h"
#include "toolkit/skinning/frame/form_metrics.h"
#include "toolkit/skinning/frame/frame_hit_test.h"
#include "toolkit/skinning/frame/skinning_manager.h"

using namespace karvolin::windows::forms;
using ::karvolin::framework::ExceptionReporter;
using ::pellumo::platform::Form;
using ::pellumo::platform::FormBorderStyle;
using ::pellumo::platform::FormWindowState;

namespace {

// --- metrics and hit tests -------------------------------------------------

TEST(FormMetricsTable, OverTheSevenBorderStyles) {
    struct Case {
        FormBorderStyle style;
        Size border;
        int caption;
        Size button;
        bool icon;
        bool maxButton;
    };
    const Case cases[] = {
        {FormBorderStyle::None, {0, 0}, 0, {25, 21}, false, true},
        {FormBorderStyle::FixedSingle, {3, 3}, 24, {25, 21}, true, true},
        {FormBorderStyle::Fixed3D, {5, 5}, 24, {25, 21}, true, true},
        {FormBorderStyle::FixedDialog, {3, 3}, 24, {25, 21}, false, true},
        {FormBorderStyle::Sizable, {4, 4}, 24, {25, 21}, true, true},
        {FormBorderStyle::FixedToolWindow, {3, 3}, 19, {18, 17}, false, false},
        {FormBorderStyle::SizableToolWindow, {4, 4}, 19, {18, 17}, false, false},
    };
    for (const Case& c : cases) {
        Form form;
        form.SetFormBorderStyle(c.style);
        const int s = static_cast<int>(c.style);
        EXPECT_EQ(FormMetrics::GetBorderSize(form), c.border) << s;
        EXPECT_EQ(FormMetrics::GetCaptionHeight(form), c.caption) << s;
        EXPECT_EQ(FormMetrics::GetCaptionButtonSize(form), c.button) << s;
        EXPECT_EQ(FormMetrics::HasIcon(form), c.icon) << s;
        EXPECT_EQ(FormMetrics::HasMaximizeButton(form), c.maxButton) << s;
        EXPECT_EQ(FormMetrics::HasMinimizeButton(form), c.maxButton) << s;
        form.SetMaximizeBox(false);
        EXPECT_FALSE(FormMetrics::HasMaximizeButton(form)) << s;
        EXPECT_EQ(FormMetrics::HasMinimizeButton(form), c.maxButton) << s;
    }
}

FrameLayout SampleLayout(bool hasIcon) {
    FrameLayout l;
    l.screenBounds = {100, 100, 300, 200};
    l.border = {4, 4};
    l.captionHeight = 24;
    l.hasIcon = hasIcon;
    l.buttons = {{{271, 4, 25, 21}, HitTest::Close}, {{246, 4, 25, 21}, HitTest::MaxButton}};
    return l;
}

TEST(FrameHitTests, AnswerByArea) {
    struct Case {
        Point p;
        bool hasIcon;
        std::optional<HitTest> expected;
    };
    const Case cases[] = {
        {{99, 150}, true, HitTest::Nowhere},   {{400, 150}, true, HitTest::Nowhere},
        {{100, 150}, true, std::nullopt},      {{399, 299}, true, std::nullopt},
        {{200, 101}, true, std::nullopt},      {{200, 200}, true, HitTest::Client},
        {{200, 128}, true, HitTest::Client},   {{200, 127}, true, HitTest::Caption},
        {{104, 104}, true, HitTest::SysMenu},  {{119, 119}, true, HitTest::SysMenu},
        {{120, 110}, true, HitTest::Caption},  {{104, 104}, false, HitTest::Caption},
        {{380, 110}, true, HitTest::Close},    {{371, 104}, true, HitTest::Close},
        {{370, 104}, true, HitTest::MaxButton}, {{350, 126}, true, HitTest::Caption},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameHitTest(SampleLayout(c.hasIcon), c.p), c.expected) << c.p.X << "," << c.p.Y;
    FrameLayout hidden = SampleLayout(true);
    hidden.showCaption = false;
    EXPECT_EQ(FrameHitTest(hidden, {380, 110}), HitTest::Caption);
    EXPECT_EQ(FrameHitTest(hidden, {104, 104}), HitTest::Caption);
}

TEST(FrameHitTests, SizingEdgesAndCorners) {
    struct Case {
        Point p;
        Qt::Edges edges;
    };
    const Case cases[] = {
        {{0, 100}, Qt::LeftEdge},
        {{299, 100}, Qt::RightEdge},
        {{150, 0}, Qt::TopEdge},
        {{150, 199}, Qt::BottomEdge},
        {{0, 0}, Qt::LeftEdge | Qt::TopEdge},
        {{2, 10}, Qt::LeftEdge | Qt::TopEdge},
        {{10, 198}, Qt::LeftEdge | Qt::BottomEdge},
        {{297, 190}, Qt::RightEdge | Qt::BottomEdge},
        {{290, 1}, Qt::RightEdge | Qt::TopEdge},
        {{150, 100}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SizingEdges({300, 200}, {4, 4}, c.p, 16), c.edges) << c.p.X << "," << c.p.Y;
}

// --- a recording skin ------------------------------------------------------

struct PaintRecord {
    bool active;
    bool small;
    int caption;
    Size border;
    size_t buttons;
};

class RecordingSkin : public SkinBase {
public:
    bool failLoad = false;
    int loads = 0;
    std::vector<PaintRecord> paints;
    std::vector<Size> regions;
    void Load() override {
        ++loads;
        if (failLoad)
            throw std::runtime_error("broken skin");
    }
    void SetRegion(Form*, Size size) override { regions.push_back(size); }
    bool PaintNonClient(Form*, SkinCaptionBar& c) override {
        paints.push_back({c.IsActive, c.IsSmallCaption, c.CaptionHeight, c.BorderSize, c.Buttons.size()});
        return true;
    }
};

struct Skinned {
    std::unique_ptr<Form> form = std::make_unique<Form>();
    SkinningManager* manager = nullptr;
    std::shared_ptr<RecordingSkin> recording;
    SkinnedFormFrame* frame() const { return manager->FormFrame(); }
    // The form shown, laid out and idle.
    void Show() {
        form->Show();
        QApplication::processEvents();
    }
};

Skinned MakeSkinned(FormBorderStyle style = FormBorderStyle::Sizable, bool record = false) {
    Skinned s;
    s.form->SetFormBorderStyle(style);
    s.form->setGeometry(100, 100, 300, 200);
    s.form->SetText("Sample");
    auto* layout = new QVBoxLayout(s.form.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("client", s.form.get()));
    s.manager = new SkinningManager(s.form.get());
    if (record) {
        s.recording = std::make_shared<RecordingSkin>();
        s.manager->SetSkin(s.recording);
    }
    s.manager->SetParentForm(s.form.get());
    return s;
}

QPoint Centre(const Rectangle& r) { return QPoint(r.X + r.Width / 2, r.Y + r.Height / 2); }

// --- the frame on a form ---------------------------------------------------

TEST(SkinnedFrame, FormIsFramelessWithTheFrameAsItsMargins) {
    Skinned s = MakeSkinned();
    EXPECT_TRUE(s.form->windowFlags() & Qt::FramelessWindowHint);
    s.Show();
    EXPECT_EQ(s.form->contentsMargins(), QMargins(4, 28, 4, 4));
    auto* label = s.form->findChild<QLabel*>();
    EXPECT_EQ(label->geometry(), QRect(4, 28, 292, 168));
    // Buttons right to left with no gap: close, maximize, minimize.
    ASSERT_EQ(s.frame()->Buttons().size(), 3u);
    EXPECT_EQ(s.frame()->Buttons()[0]->Code(), HitTest::Close);
    EXPECT_EQ(s.frame()->Buttons()[0]->Bounds(), Rectangle(271, 4, 25, 21));
    EXPECT_EQ(s.frame()->Buttons()[1]->Bounds(), Rectangle(246, 4, 25, 21));
    EXPECT_EQ(s.frame()->Buttons()[2]->Code(), HitTest::MinButton);
    // The frame is drawn over the margins.
    const QImage shot = s.form->grab().toImage();
    EXPECT_EQ(shot.pixelColor(150, 10), s.frame()->FramePicture().pixelColor(150, 10));
    EXPECT_NE(shot.pixelColor(150, 10), s.form->palette().window().color());
    // The rounded shape.
    EXPECT_FALSE(s.form->mask().isEmpty());
    EXPECT_FALSE(s.form->mask().contains(QPoint(0, 0)));
}

TEST(SkinnedFrame, ToolWindowsGetOnlyCloseAndTheSmallCaption) {
    Skinned s = MakeSkinned(FormBorderStyle::FixedToolWindow, true);
    s.Show();
    ASSERT_EQ(s.frame()->Buttons().size(), 1u);
    EXPECT_EQ(s.frame()->Buttons()[0]->Bounds(), Rectangle(300 - 3 - 18, 3, 18, 17));
    ASSERT_FALSE(s.recording->paints.empty());
    EXPECT_TRUE(s.recording->paints.back().small);
    EXPECT_EQ(s.recording->paints.back().caption, 19);
    Skinned normal = MakeSkinned(FormBorderStyle::Sizable, true);
    normal.Show();
    EXPECT_FALSE(normal.recording->paints.back().small);
}

TEST(SkinnedFrame, CaptionBoxesToggledLaterChangeNoButtons) {
    Skinned s = MakeSkinned();
    s.Show();
    s.form->SetMaximizeBox(false);
    s.form->SetMinimizeBox(false);
    EXPECT_EQ(s.frame()->Buttons().size(), 3u);
    EXPECT_TRUE(s.form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(s.form->isVisible());
    Form boxless;
    boxless.SetMaximizeBox(false);
    SkinningManager manager;
    manager.SetParentForm(&boxless);
    ASSERT_EQ(manager.FormFrame()->Buttons().size(), 2u);
    EXPECT_EQ(manager.FormFrame()->Buttons()[1]->Code(), HitTest::MinButton);
}

TEST(SkinnedFrame, PressCloseMoveOffAndBackThenReleaseCloses) {
    Skinned s = MakeSkinned();
    s.Show();
    CaptionButtonModel* close = s.frame()->ButtonWith(HitTest::Close);
    const QPoint on = Centre(close->Bounds());
    const QPoint off(150, 12);
    QTest::mouseMove(s.form.get(), on);
    EXPECT_TRUE(close->Hovered());
    QTest::mousePress(s.form.get(), Qt::LeftButton, {}, on);
    EXPECT_TRUE(close->Pressed());
    QTest::mouseMove(s.form.get(), off);
    EXPECT_FALSE(close->Pressed());
    QTest::mouseMove(s.form.get(), on);
    EXPECT_TRUE(close->Pressed());
    QTest::mouseRelease(s.form.get(), Qt::LeftButton, {}, on);
    EXPECT_FALSE(s.form->isVisible());
    EXPECT_TRUE(s.form->IsDisposed());
}

TEST(SkinnedFrame, ReleaseElsewhereDoesNothing) {
    Skinned s = MakeSkinned();
    s.Show();
    CaptionButtonModel* close = s.frame()->ButtonWith(HitTest::Close);
    QTest::mousePress(s.form.get(), Qt::LeftButton, {}, Centre(close->Bounds()));
    QTest::mouseMove(s.form.get(), QPoint(150, 12));
    QTest::mouseRelease(s.form.get(), Qt::LeftButton, {}, QPoint(150, 12));
    EXPECT_TRUE(s.form->isVisible());
    EXPECT_FALSE(close->Pressed());
    // A release over another button does not press that one either.
    QTest::mousePress(s.form.get(), Qt::LeftButton, {}, Centre(close->Bounds()));
    const QPoint max = Centre(s.frame()->ButtonWith(HitTest::MaxButton)->Bounds());
    QTest::mouseMove(s.form.get(), max);
    QTest::mouseRelease(s.form.get(), Qt::LeftButton, {}, max);
    EXPECT_TRUE(s.form->isVisible());
    EXPECT_EQ(s.form->WindowState(), FormWindowState::Normal);
}

TEST(SkinnedFrame, MaximizeRestoreAndMinimizeButtons) {
    Skinned s = MakeSkinned();
    s.Show();
    auto click = [&](HitTest code) {
        const QPoint at = Centre(s.frame()->ButtonWith(code)->Bounds());
        QTest::mouseClick(s.form.get(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    };
    click(HitTest::MaxButton);
    EXPECT_EQ(s.form->WindowState(), FormWindowState::Maximized);
    // Side and bottom borders are neither drawn nor kept; no rounded shape.
    EXPECT_EQ(s.form->contentsMargins(), QMargins(0, 28, 0, 0));
    EXPECT_TRUE(s.form->mask().isEmpty());
    const QRect area = s.form->screen()->availableGeometry();
    EXPECT_EQ(s.form->geometry(), area);
    EXPECT_EQ(s.frame()->ButtonWith(HitTest::Close)->Bounds(), Rectangle(area.width() - 25, 4, 25, 21));
    // Square corners: the rounded ones lie beyond the screen's edges.
    EXPECT_EQ(s.frame()->FramePicture().pixelColor(0, 0).alpha(), 255);
    EXPECT_EQ(s.frame()->FramePicture().pixelColor(area.width() - 1, 0).alpha(), 255);
    click(HitTest::MaxButton);
    EXPECT_EQ(s.frame()->FramePicture().pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(s.form->WindowState(), FormWindowState::Normal);
    EXPECT_EQ(s.form->contentsMargins(), QMargins(4, 28, 4, 4));
    EXPECT_FALSE(s.form->mask().isEmpty());
    click(HitTest::MinButton);
    EXPECT_EQ(s.form->WindowState(), FormWindowState::Minimized);
}

TEST(SkinnedFrame, DoubleClickOnTheCaptionTogglesMaximized) {
    Skinned s = MakeSkinned();
    s.Show();
    QTest::mouseDClick(s.form.get(), Qt::LeftButton, {}, QPoint(150, 12));
    QApplication::processEvents();
    EXPECT_EQ(s.form->WindowState(), FormWindowState::Maximized);
    QTest::mouseDClick(s.form.get(), Qt::LeftButton, {}, QPoint(150, 12));
    QApplication::processEvents();
    EXPECT_EQ(s.form->WindowState(), FormWindowState::Normal);
    EXPECT_EQ(s.form->geometry(), QRect(100, 100, 300, 200));
    // Not for a form without a maximize button.
    Skinned tool = MakeSkinned(FormBorderStyle::SizableToolWindow);
    tool.Show();
    QTest::mouseDClick(tool.form.get(), Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_EQ(tool.form->WindowState(), FormWindowState::Normal);
}

TEST(SkinnedFrame, CaptionDragMovesAndBorderDragSizesWithoutAWindowManager) {
    Skinned s = MakeSkinned();
    s.Show();
    const QRect before = s.form->geometry();
    QTest::mousePress(s.form.get(), Qt::LeftButton, {}, QPoint(150, 12));
    QTest::mouseMove(s.form.get(), QPoint(180, 32));
    // The form moved under the pointer: this point is the same place on the screen.
    QTest::mouseRelease(s.form.get(), Qt::LeftButton, {}, QPoint(150, 12));
    EXPECT_EQ(s.form->geometry(), before.translated(30, 20));

    const QRect moved = s.form->geometry();
    QTest::mousePress(s.form.get(), Qt::LeftButton, {}, QPoint(298, 100));
    QTest::mouseMove(s.form.get(), QPoint(338, 100));
    QTest::mouseRelease(s.form.get(), Qt::LeftButton, {}, QPoint(338, 100));
    EXPECT_EQ(s.form->geometry(), QRect(moved.topLeft(), QSize(340, 200)));
    EXPECT_EQ(s.frame()->ButtonWith(HitTest::Close)->Bounds(), Rectangle(311, 4, 25, 21));
    // Not below the caption and buttons.
    QTest::mousePress(s.form.get(), Qt::LeftButton, {}, QPoint(150, 198));
    QTest::mouseMove(s.form.get(), QPoint(150, -100));
    QTest::mouseRelease(s.form.get(), Qt::LeftButton, {}, QPoint(150, -100));
    EXPECT_EQ(s.form->height(), std::max(2 * 4 + 24, s.form->minimumHeight()));
    EXPECT_LT(s.form->height(), 100);
    // Fixed styles do not size.
    Skinned fixed = MakeSkinned(FormBorderStyle::FixedSingle);
    fixed.Show();
    QTest::mousePress(fixed.form.get(), Qt::LeftButton, {}, QPoint(299, 100));
    QTest::mouseMove(fixed.form.get(), QPoint(340, 100));
    QTest::mouseRelease(fixed.form.get(), Qt::LeftButton, {}, QPoint(340, 100));
    EXPECT_EQ(fixed.form->width(), 300);
}

TEST(SkinnedFrame, DeactivationRepaintsAfterPendingEventsActivationAtOnce) {
    Skinned s = MakeSkinned(FormBorderStyle::Sizable, true);
    s.Show();
    // Another window holds the activation.
    Form other;
    other.Show();
    other.activateWindow();
    QApplication::processEvents();
    ASSERT_NE(Form::ActiveForm(), s.form.get());
    auto& paints = s.recording->paints;
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(s.form.get(), &activate);
    ASSERT_FALSE(paints.empty());
    EXPECT_TRUE(paints.back().active);
    const size_t count = paints.size();
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(s.form.get(), &deactivate);
    EXPECT_EQ(paints.size(), count);
    EXPECT_FALSE(s.frame()->IsActive());
    QApplication::processEvents();
    ASSERT_GT(paints.size(), count);
    EXPECT_FALSE(paints.back().active);
}

TEST(SkinnedFrame, TitleChangeRedrawsTheFrame) {
    Skinned s = MakeSkinned();
    s.Show();
    const int before = s.frame()->RedrawCount();
    s.form->SetText("Another title");
    EXPECT_GT(s.frame()->RedrawCount(), before);
}

// --- the manager -----------------------------------------------------------

struct ReportCapture {
    int reports = 0;
    ExceptionReporter::Sink previous;
    ReportCapture() {
        previous = ExceptionReporter::SetSink([this](std::exception_ptr, const QString&) { ++reports; });
    }
    ~ReportCapture() { ExceptionReporter::SetSink(previous); }
};

TEST(SkinningManagerTest, ASkinThatFailsIsReportedOnceAndTheFormKeepsItsFrame) {
    ReportCapture capture;
    Skinned s;
    auto broken = std::make_shared<RecordingSkin>();
    broken->failLoad = true;
    s.manager = new SkinningManager(s.form.get());
    s.manager->SetSkin(broken);
    s.manager->SetParentForm(s.form.get());
    s.Show();
    s.form->resize(400, 300);
    s.frame()->UpdateFrame();
    QApplication::processEvents();
    EXPECT_EQ(capture.reports, 1);
    EXPECT_EQ(s.manager->CurrentSkin(), nullptr);
    EXPECT_FALSE(s.form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(s.form->contentsMargins(), QMargins());
    EXPECT_TRUE(broken->paints.empty());
    EXPECT_FALSE(s.frame()->RedrawBuffer());

    // A default skin outside the four is a missing skin, reported once.
    Skinned missing;
    missing.manager = new SkinningManager(missing.form.get());
    missing.manager->SetDefaultSkin(static_cast<DefaultSkin>(7));
    missing.manager->SetParentForm(missing.form.get());
    missing.Show();
    missing.frame()->UpdateFrame();
    EXPECT_EQ(capture.reports, 2);
    EXPECT_FALSE(missing.form->windowFlags() & Qt::FramelessWindowHint);
    // Picking a good skin afterwards skins the form.
    missing.manager->ApplyDefaultSkin(DefaultSkin::Office2007Silver);
    EXPECT_TRUE(missing.form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(missing.form->contentsMargins(), QMargins(4, 28, 4, 4));
    EXPECT_TRUE(missing.frame()->RedrawBuffer());
}

TEST(SkinningManagerTest, CurrentSkinFollowsTheDefault) {
    SkinningManager manager;
    auto first = manager.CurrentSkin();
    auto* builtIn = dynamic_cast<BuiltInSkin*>(first.get());
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn->Style(), Office2007Style::LunaBlue);
    EXPECT_EQ(manager.CurrentSkin(), first);
    manager.SetDefaultSkin(DefaultSkin::Office2007Obsidian);
    auto second = manager.CurrentSkin();
    EXPECT_NE(second, first);
    EXPECT_EQ(dynamic_cast<BuiltInSkin*>(second.get())->Style(), Office2007Style::ObsidianBlack);
}

TEST(SkinningManagerTest, TheFirstFormKeepsItsSkinAfterTheManagerMovesOnAndGoes) {
    Skinned a = MakeSkinned();
    a.Show();
    SkinnedFormFrame* frameA = a.frame();
    auto b = std::make_unique<Form>();
    auto* manager = new SkinningManager;
    manager->SetParentForm(a.form.get());
    SkinnedFormFrame* ownFrameA = manager->FormFrame();
    manager->SetParentForm(b.get());
    EXPECT_EQ(ownFrameA->Manager(), nullptr);
    EXPECT_NE(manager->FormFrame(), ownFrameA);
    EXPECT_TRUE(b->windowFlags() & Qt::FramelessWindowHint);
    b->Dispose();
    EXPECT_TRUE(manager->IsDisposed());
    delete manager;
    // The first form's frame still paints with the skin it had.
    EXPECT_TRUE(ownFrameA->RedrawBuffer());
    a.form->resize(320, 220);
    ownFrameA->UpdateFrame();
    EXPECT_EQ(ownFrameA->FramePicture().size(), QSize(320, 220));
    EXPECT_TRUE(frameA->RedrawBuffer());
}

TEST(SkinningManagerTest, DisposingTheFormDisposesTheManager) {
    Skinned s = MakeSkinned();
    s.Show();
    bool disposed = false;
    QObject::connect(s.manager, &SkinningManager::Disposed, [&] { disposed = true; });
    s.form->Close();
    EXPECT_TRUE(disposed);
    EXPECT_TRUE(s.manager->IsDisposed());
    EXPECT_EQ(s.manager->FormFrame(), nullptr);
    EXPECT_EQ(s.manager->CurrentSkin(), nullptr);
}

}  // namespace
