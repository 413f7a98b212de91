// Visual elements: the controller's dispatch, the button element's states,
// the painter chosen per state and the button bar's layout.
#include <gmock/gmock.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "toolkit/controls/elements/button_element_bar.h"
#include "toolkit/controls/elements/button_elements.h"
#include "toolkit/controls/elements/element_command_binder.h"

using namespace karvolin::windows::forms;

namespace {

// Records every invocation as "<name>.<what>".
class RecordingElement : public VisualElementBase {
public:
    RecordingElement(QString name, Rectangle bounds, QStringList* log) : name_(std::move(name)), log_(log) {
        SetBounds(bounds);
    }

protected:
    void OnMouseDown(const MouseEventArgs&) override { *log_ << name_ + ".down"; }
    void OnMouseEnter(const EventArgs&) override { *log_ << name_ + ".enter"; }
    void OnMouseLeave(const EventArgs&) override { *log_ << name_ + ".leave"; }
    void OnMouseMove(const MouseEventArgs&) override { *log_ << name_ + ".move"; }
    void OnMouseUp(const MouseEventArgs&) override { *log_ << name_ + ".up"; }

private:
    QString name_;
    QStringList* log_;
};

MouseEventArgs At(int x, int y, Qt::MouseButtons b = Qt::NoButton) {
    MouseEventArgs e;
    e.X = x;
    e.Y = y;
    e.Button = b;
    return e;
}

struct ControllerCase {
    const char* name;
    // "m x y" move, "M x y" move with the left button held, "d" down, "u" up,
    // "l" leave.
    std::vector<const char*> steps;
    const char* results;  // per step: T/F for moves, element name or - for downs
    const char* log;
    const char* hot;      // name of the hot element at the end, or -
};

}  // namespace

class ControllerSequence : public ::testing::TestWithParam<ControllerCase> {};

TEST_P(ControllerSequence, DispatchesAndTracksTheHotElement) {
    const ControllerCase& c = GetParam();
    QStringList log;
    RecordingElement a(QStringLiteral("A"), Rectangle(0, 0, 10, 10), &log);
    RecordingElement b(QStringLiteral("B"), Rectangle(0, 10, 10, 10), &log);
    VisualElementController controller;
    controller.Elements = {&a, &b};
    const auto name = [&](IVisualElement* e) { return e == &a ? QStringLiteral("A") : e == &b ? QStringLiteral("B") : QStringLiteral("-"); };
    QString results;
    for (const char* step : c.steps) {
        int x = 0, y = 0;
        char kind = step[0];
        if (kind == 'm' || kind == 'M') {
            sscanf(step + 1, "%d %d", &x, &y);
            const bool changed = controller.OnMouseMove(At(x, y, kind == 'M' ? Qt::LeftButton : Qt::NoButton));
            results += changed ? QStringLiteral("T") : QStringLiteral("F");
        } else if (kind == 'd') {
            results += name(controller.OnMouseDown(At(0, 0, Qt::LeftButton)));
        } else if (kind == 'u') {
            controller.OnMouseUp(At(0, 0, Qt::LeftButton));
        } else if (kind == 'l') {
            controller.OnMouseLeave(EventArgs{});
        }
    }
    EXPECT_EQ(results.toStdString(), c.results) << c.name;
    EXPECT_EQ(log.join(' ').toStdString(), c.log) << c.name;
    EXPECT_EQ(name(controller.HotElement()).toStdString(), c.hot) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControllerSequence,
    ::testing::Values(
        ControllerCase{"enter then move", {"m5 5", "m6 6"}, "TF", "A.enter A.move", "A"},
        ControllerCase{"onto another element: no move for it", {"m5 5", "m5 15"}, "TT", "A.enter A.leave B.enter", "B"},
        ControllerCase{"held button keeps the pressed element", {"m5 5", "d", "M5 15"}, "TAF", "A.enter A.down A.move",
                       "A"},
        ControllerCase{"leave tells the hot element twice", {"m5 5", "l"}, "T", "A.enter A.leave B.leave A.leave", "-"},
        ControllerCase{"down without a hot element", {"d"}, "-", "", "-"},
        ControllerCase{"up goes to the hot element", {"m5 15", "u"}, "T", "B.enter B.up", "B"},
        ControllerCase{"off every element", {"m5 5", "m50 50"}, "TT", "A.enter A.leave", "-"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

namespace {

class RadioCounting : public ButtonElement {
public:
    int radioChecked = 0;

protected:
    void OnRadioChecked() override { ++radioChecked; }
};

struct StateCase {
    const char* name;
    const char* inputs;  // e enter, l leave, d down, m move, u up, x disable, n enable
    ButtonElementState mouse;
    ButtonElementState state;
};

void Apply(ButtonElement& b, const char* inputs) {
    for (const char* p = inputs; *p; ++p) {
        switch (*p) {
        case 'e': b.InvokeMouseEnter(EventArgs{}); break;
        case 'l': b.InvokeMouseLeave(EventArgs{}); break;
        case 'd': b.InvokeMouseDown(At(1, 1, Qt::LeftButton)); break;
        case 'm': b.InvokeMouseMove(At(2, 2)); break;
        case 'u': b.InvokeMouseUp(At(2, 2, Qt::LeftButton)); break;
        case 'x': b.setEnabled(false); break;
        case 'n': b.setEnabled(true); break;
        }
    }
}

}  // namespace

class ButtonElementStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(ButtonElementStates, MouseMakesTheStateAndDisabledWins) {
    const StateCase& c = GetParam();
    ButtonElement b;
    Apply(b, c.inputs);
    EXPECT_EQ(b.MouseState(), c.mouse) << c.name;
    EXPECT_EQ(b.State(), c.state) << c.name;
}

using S = ButtonElementState;
INSTANTIATE_TEST_SUITE_P(Table, ButtonElementStates,
                         ::testing::Values(StateCase{"enter", "e", S::Hot, S::Hot},
                                           StateCase{"press", "ed", S::Pressed, S::Pressed},
                                           StateCase{"move keeps pressed", "edm", S::Pressed, S::Pressed},
                                           StateCase{"release", "edu", S::Hot, S::Hot},
                                           StateCase{"leave", "el", S::Normal, S::Normal},
                                           StateCase{"disabled still tracks", "xed", S::Pressed, S::Disabled},
                                           StateCase{"enabled again shows the tracked state", "xedun", S::Hot, S::Hot}));

TEST(ButtonElement, RadioCheckRunsTheHookOnceAndStateChangesRepaint) {
    RadioCounting radio;
    radio.SetBehaviorMode(ButtonBehaviorMode::Radio);
    QSignalSpy checked(&radio, &ButtonElement::CheckedChanged);
    radio.SetChecked(true);
    radio.SetChecked(true);
    EXPECT_EQ(radio.radioChecked, 1);
    EXPECT_EQ(checked.count(), 1);

    RadioCounting normal;
    normal.SetChecked(true);
    EXPECT_EQ(normal.radioChecked, 0);

    ButtonElement b;
    b.SetCheckOnClick(true);
    EXPECT_EQ(b.BehaviorMode(), ButtonBehaviorMode::Check);
    b.SetCheckOnClick(false);
    EXPECT_EQ(b.BehaviorMode(), ButtonBehaviorMode::Normal);
}

TEST(ButtonElement, ClicksOfAChildWidgetApplyTheBehaviourMode) {
    QWidget host;
    host.resize(100, 100);
    auto* check = new ButtonElement(&host);
    check->setGeometry(0, 0, 40, 40);
    check->SetBehaviorMode(ButtonBehaviorMode::Check);
    auto* radio = new ButtonElement(&host);
    radio->setGeometry(50, 0, 40, 40);
    radio->SetBehaviorMode(ButtonBehaviorMode::Radio);
    host.show();
    QSignalSpy clicks(check, &VisualElementControl::Click);
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(check->Checked());
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(check->Checked());
    EXPECT_EQ(clicks.count(), 2);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(radio->Checked());
    QTest::mouseClick(check, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(check->Checked());
}

TEST(ButtonElement, PaintElementDrawsAtTheElementsPlaceInTheHost) {
    class Filler : public ButtonElement {
    protected:
        void OnPaint(PaintEventArgs& e) override { e.Painter.fillRect(0, 0, 100, 100, Qt::red); }
    } element;
    element.SetBounds(Rectangle(10, 20, 5, 5));
    QImage im(40, 40, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::white);
    QPainter p(&im);
    element.PaintElement(p);
    p.end();
    EXPECT_EQ(im.pixelColor(10, 20), QColor(Qt::red));
    EXPECT_EQ(im.pixelColor(14, 24), QColor(Qt::red));
    EXPECT_EQ(im.pixelColor(15, 24), QColor(Qt::white));
    EXPECT_EQ(im.pixelColor(9, 20), QColor(Qt::white));
}

namespace {
QImage Dot(QColor c) {
    QImage i(4, 4, QImage::Format_ARGB32);
    i.fill(c);
    return i;
}
QImage ImageOf(const PainterPtr& p) {
    auto image = std::dynamic_pointer_cast<ImagePainterBase>(p);
    return image ? image->Image() : QImage();
}
void ToState(ButtonElement& b, ButtonElementState s) {
    b.InvokeMouseLeave(EventArgs{});
    b.setEnabled(true);
    if (s == S::Hot || s == S::Pressed)
        b.InvokeMouseEnter(EventArgs{});
    if (s == S::Pressed)
        b.InvokeMouseDown(At(1, 1, Qt::LeftButton));
    if (s == S::Disabled)
        b.setEnabled(false);
    ASSERT_EQ(b.State(), s);
}
}  // namespace

TEST(PainterLookup, StatePainterWithOnlyNormalPaintsItInEveryState) {
    StatePainterButtonElement b;
    auto normal = std::make_shared<EmptyVisual>();
    b.SetNormalPainter(normal);
    for (auto s : {S::Normal, S::Hot, S::Pressed, S::Disabled}) {
        ToState(b, s);
        EXPECT_EQ(b.GetCurrentPainter(), normal);
    }
}

TEST(PainterLookup, ImageElementFallsBackTowardsNormal) {
    ImageButtonElement b;
    const QImage hot = Dot(Qt::red);
    b.SetHotImage(hot);
    struct {
        ButtonElementState state;
        bool painted;
    } table[] = {{S::Normal, false}, {S::Hot, true}, {S::Pressed, true}, {S::Disabled, false}};
    for (const auto& row : table) {
        ToState(b, row.state);
        const PainterPtr p = b.GetCurrentPainter();
        EXPECT_EQ(bool(p), row.painted) << int(row.state);
        if (p)
            EXPECT_EQ(ImageOf(p), hot);
    }
    b.SetDisabledImage(Dot(Qt::gray));
    ToState(b, S::Disabled);
    EXPECT_EQ(ImageOf(b.GetCurrentPainter()), Dot(Qt::gray));
}

TEST(PainterLookup, StateImageElementPrefersTheCheckedImageAndNeverAnEmptyPainter) {
    StateImageButtonElement b;
    b.SetNormalImage(Dot(Qt::blue));
    ToState(b, S::Hot);
    // The hot painter has no image: the normal one paints.
    EXPECT_EQ(ImageOf(b.GetCurrentPainter()), Dot(Qt::blue));
    b.SetChecked(true);
    EXPECT_EQ(ImageOf(b.GetCurrentPainter()), Dot(Qt::blue));
    b.SetCheckedImage(Dot(Qt::green));
    EXPECT_EQ(ImageOf(b.GetCurrentPainter()), Dot(Qt::green));
    b.SetSizeMode(ImageSizeMode::Stretch);
    EXPECT_EQ(b.SizeMode(), ImageSizeMode::Stretch);
}

TEST(PainterLookup, CheckImageElementUsesTheSetOfItsCheckState) {
    CheckImageButtonElement b;
    // Nothing at all: nothing painted.
    EXPECT_EQ(b.GetCurrentPainter(), nullptr);
    b.UncheckedImages.Normal->SetImage(Dot(Qt::blue));
    EXPECT_EQ(ImageOf(b.GetCurrentPainter()), Dot(Qt::blue));
    b.SetChecked(true);
    // Checked without checked images: the unchecked look.
    EXPECT_EQ(ImageOf(b.GetCurrentPainter()), Dot(Qt::blue));
    b.CheckedImages.Normal->SetImage(Dot(Qt::green));
    ToState(b, S::Hot);
    EXPECT_EQ(ImageOf(b.GetCurrentPainter()), Dot(Qt::green));
    ToState(b, S::Disabled);
    EXPECT_EQ(b.GetCurrentPainter(), nullptr);
}

// --- button bar ------------------------------------------------------------

class ButtonBar : public ::testing::Test {
protected:
    ButtonElementBar bar;
    void SetUp() override {
        bar.setMinimumSize(0, 0);
        bar.resize(200, 100);
        bar.ItemSpacing = 2;
        bar.OverflowButton()->SetHeight(20);
    }
    GlassButton* AddItem(const QString& text, int height = 30) {
        GlassButton* b = bar.Items().Add(text);
        b->SetHeight(height);
        bar.PerformLayout();
        return b;
    }
};

TEST_F(ButtonBar, OverflowButtonGoesBelowTheLastItemThatLeavesRoomForIt) {
    GlassButton* a = AddItem(QStringLiteral("a"));
    GlassButton* b = AddItem(QStringLiteral("b"));
    AddItem(QStringLiteral("c"));
    AddItem(QStringLiteral("d"));
    const QList<IVisualElement*> shown = bar.Controller().Elements;
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown.at(0), a);
    EXPECT_EQ(shown.at(1), b);
    EXPECT_EQ(shown.at(2), bar.OverflowButton());
    EXPECT_EQ(bar.OverflowButton()->Top(), b->Bottom() + 2);
    EXPECT_EQ(bar.OverflowButton()->Width(), 190);
    EXPECT_EQ(a->Bounds(), Rectangle(5, 4, 190, 30));
    EXPECT_EQ(a->ElementContainer(), &bar);
}

TEST_F(ButtonBar, FirstItemTooTallLeavesTheFirstSlotToTheOverflowButton) {
    AddItem(QStringLiteral("tall"), 200);
    const QList<IVisualElement*> shown = bar.Controller().Elements;
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0), bar.OverflowButton());
    EXPECT_EQ(bar.OverflowButton()->Top(), 4);
}

TEST_F(ButtonBar, ClearForgetsTheShownAndTheHotElement) {
    bar.show();
    AddItem(QStringLiteral("a"));
    QTest::mouseMove(&bar, QPoint(20, 10));
    ASSERT_NE(bar.Controller().HotElement(), nullptr);
    bar.Items().Clear();
    EXPECT_TRUE(bar.Controller().Elements.isEmpty());
    EXPECT_EQ(bar.Controller().HotElement(), nullptr);
    // Input and painting after the clear touch no removed button.
    QSignalSpy clicks(&bar, &ButtonElementBar::VistaMenuItemClick);
    QTest::mouseMove(&bar, QPoint(20, 12));
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(20, 12));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(bar.grab().isNull());
}

TEST_F(ButtonBar, RemovingTheHotItemForgetsIt) {
    bar.show();
    GlassButton* a = AddItem(QStringLiteral("a"));
    QTest::mouseMove(&bar, QPoint(20, 10));
    ASSERT_EQ(bar.Controller().HotElement(), a);
    bar.Items().RemoveAt(0);
    EXPECT_EQ(bar.Controller().HotElement(), nullptr);
    QTest::mouseMove(&bar, QPoint(20, 14));
}

TEST_F(ButtonBar, MouseOverAndPressThroughTheRealWidget) {
    bar.show();
    GlassButton* a = AddItem(QStringLiteral("a"));
    GlassButton* b = AddItem(QStringLiteral("b"));
    QSignalSpy clicks(&bar, &ButtonElementBar::VistaMenuItemClick);
    QTest::mouseMove(&bar, QPoint(20, 10));
    EXPECT_EQ(a->State(), S::Hot);
    QTest::mouseMove(&bar, QPoint(20, 45));
    EXPECT_EQ(a->State(), S::Normal);
    EXPECT_EQ(b->State(), S::Hot);
    EXPECT_EQ(bar.cursor().shape(), Qt::PointingHandCursor);
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(20, 45));
    EXPECT_EQ(b->State(), S::Pressed);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).value<IVisualElement*>(), b);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(20, 45));
    EXPECT_EQ(b->State(), S::Hot);

    b->SetEnabled(false);
    QTest::mouseMove(&bar, QPoint(20, 46));
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(20, 46));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(b->MouseState(), S::Pressed);
    EXPECT_EQ(b->State(), S::Disabled);
}

TEST_F(ButtonBar, SelectedIndexChecksOneItemAndRefusesOutOfRange) {
    AddItem(QStringLiteral("a"));
    GlassButton* b = AddItem(QStringLiteral("b"));
    GlassButton* c = AddItem(QStringLiteral("c"));
    EXPECT_EQ(bar.SelectedIndex(), -1);
    bar.SetSelectedIndex(1);
    EXPECT_EQ(bar.SelectedIndex(), 1);
    c->SetEnabled(false);
    bar.SetSelectedIndex(2);
    EXPECT_EQ(bar.SelectedIndex(), 1);
    c->SetEnabled(true);
    bar.SetSelectedIndex(2);
    EXPECT_FALSE(b->Checked());
    EXPECT_EQ(bar.SelectedIndex(), 2);
    EXPECT_THROW(bar.SetSelectedIndex(3), std::out_of_range);
    EXPECT_THROW(bar.SetSelectedIndex(-1), std::out_of_range);
    EXPECT_EQ(bar.SelectedIndex(), 2);
}

TEST_F(ButtonBar, CollectionAddsStampButtonsFromTheTemplate) {
    bar.ItemTemplate()->SetBaseColor(QColor(10, 20, 30));
    bar.ItemTemplate()->SetText(QStringLiteral("template text"));
    GlassButton* b = bar.Items().Add(QStringLiteral("Title"), QStringLiteral("Description"), Dot(Qt::red));
    EXPECT_EQ(b->Title(), QStringLiteral("Title"));
    EXPECT_EQ(b->Text(), QStringLiteral("Description"));
    EXPECT_EQ(b->Image(), Dot(Qt::red));
    EXPECT_EQ(b->BaseColor(), QColor(10, 20, 30));
    GlassButton* plain = bar.Items().Add(QStringLiteral("Only text"));
    EXPECT_TRUE(plain->Title().isEmpty());
    EXPECT_EQ(bar.Items().Count(), 2);
}

TEST(ButtonBarPlacement, BackgroundBitmapAlignments) {
    const Rectangle r(0, 0, 100, 60);
    const Size b(10, 8);
    using A = ContentAlignment;
    struct {
        A a;
        Point at;
    } table[] = {{A::TopLeft, {2, 2}},      {A::TopCenter, {45, 2}},     {A::TopRight, {88, 2}},
                 {A::MiddleLeft, {2, 26}},  {A::MiddleCenter, {45, 26}}, {A::MiddleRight, {88, 26}},
                 {A::BottomLeft, {2, 50}},  {A::BottomCenter, {45, 50}}, {A::BottomRight, {88, 50}}};
    for (const auto& row : table)
        EXPECT_EQ(ButtonElementBar::BackgroundLocation(b, r, row.a), row.at) << int(row.a);
}

TEST(VisualElementBase, SilentWhileDisabledAndDragWithoutHostGivesTheAllowedEffects) {
    VisualElementBase e;
    int clicks = 0;
    e.Click.Add([&](VisualElementBase*) { ++clicks; });
    e.InvokeClick(EventArgs{});
    e.SetEnabled(false);
    e.InvokeClick(EventArgs{});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(e.DoDragDrop(new QMimeData, Qt::CopyAction | Qt::LinkAction), Qt::CopyAction | Qt::LinkAction);
    e.SetBounds(Rectangle(1, 2, 3, 4));
    EXPECT_TRUE(e.ContainsPoint(Point(1, 2)));
    e.SetVisible(false);
    EXPECT_FALSE(e.ContainsPoint(Point(1, 2)));
    EXPECT_TRUE(e.HitTest(1, 2));
}

TEST(VistaMenuItemCommandBinder, ClickRunsTheCommandWithTheTagAndAvailabilityEnables) {
    VistaMenuItemCommandBinder binder;
    VisualElementBase e;
    e.SetTag(QStringLiteral("open"));
    QVariantList runs;
    binder.AttachComponent(&e, [&](const QVariant& p) { runs << p; });
    e.InvokeClick(EventArgs{});
    EXPECT_EQ(runs, QVariantList{QStringLiteral("open")});
    binder.EnableComponent(&e, false);
    EXPECT_FALSE(e.Enabled());
    binder.EnableComponent(&e, true);
    binder.DetachComponent(&e);
    e.InvokeClick(EventArgs{});
    EXPECT_EQ(runs.size(), 1);
}
