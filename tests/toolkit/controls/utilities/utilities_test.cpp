// Window utilities: cursor canvas, screen fitting, window styles, showing
// centred, bounded waits.
#include <gmock/gmock.h>

#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "foundation/viewmodel/view_model_manager.h"
#include "platform/widgets/forms/form.h"
#include "platform/widgets/forms/window_waits.h"
#include "toolkit/controls/utilities/create_params_helper.h"
#include "toolkit/controls/utilities/cursor_maker.h"
#include "toolkit/controls/utilities/form_extensions.h"
#include "toolkit/controls/utilities/open_forms.h"
#include "toolkit/controls/utilities/screen_helpers.h"
#include "toolkit/controls/utilities/view_helpers.h"
#include "toolkit/controls/utilities/wait_cursor.h"

using namespace karvolin::windows::forms;
using ::pellumo::platform::FormStartPosition;
using ::pellumo::platform::FormWindowState;

TEST(CursorMaker, CanvasCentresTheHotPoint) {
    struct Case {
        QSize bitmap;
        QPoint hot;
        QSize canvas;
        QPoint placed;
    };
    const Case cases[] = {
        {{16, 16}, {4, 2}, {24, 28}, {8, 12}},
        {{16, 16}, {0, 0}, {32, 32}, {16, 16}},
        {{10, 6}, {10, 6}, {20, 12}, {0, 0}},
    };
    for (const Case& c : cases) {
        QImage bitmap(c.bitmap, QImage::Format_ARGB32_Premultiplied);
        bitmap.fill(Qt::red);
        const QImage canvas = CursorMaker::Canvas(bitmap, c.hot);
        EXPECT_EQ(canvas.size(), c.canvas);
        EXPECT_EQ(canvas.pixelColor(c.placed), QColor(Qt::red));
        if (c.placed.x() > 0)
            EXPECT_EQ(canvas.pixelColor(c.placed - QPoint(1, 0)).alpha(), 0);
        const QCursor cursor = CursorMaker::Generate(bitmap, c.hot);
        EXPECT_EQ(cursor.hotSpot(), QPoint(c.canvas.width() / 2, c.canvas.height() / 2));
    }
    EXPECT_FALSE(CursorMaker::LoadFromFile("/nonexistent/cursor.png").has_value());
}

TEST(ScreenHelpers, BoundsOffEveryScreenComeBack) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect inside(area.x() + 10, area.y() + 10, 200, 100);
    EXPECT_EQ(ScreenHelpers::EnsureOnScreen(inside), inside);
    const QRect partly(area.right() - 50, area.y() + 10, 200, 100);
    EXPECT_EQ(ScreenHelpers::EnsureOnScreen(partly), partly);
    const QRect far(area.right() + 5000, area.bottom() + 5000, 200, 100);
    const QRect back = ScreenHelpers::EnsureOnScreen(far);
    EXPECT_TRUE(area.contains(back)) << back.x() << "," << back.y();
    EXPECT_EQ(back.size(), far.size());
    const QRect huge(-9000, -9000, 20000, 20000);
    EXPECT_TRUE(area.contains(ScreenHelpers::ClipToWorkingArea(huge)));
    EXPECT_TRUE(ScreenHelpers::AllScreensBounds().contains(QPoint(0, 0)));
}

TEST(CreateParamsHelper, StylesBecomeQtFlags) {
    class ToolForm : public Form {
    protected:
        CreateParams GetCreateParams() const override {
            CreateParams cp = Form::GetCreateParams();
            return CreateParamsHelper::AddLayered(CreateParamsHelper::AddToolWindow(CreateParamsHelper::AddNoActivate(cp)));
        }
    };
    ToolForm form;
    form.Show();
    EXPECT_EQ(form.windowType(), Qt::Tool);
    EXPECT_TRUE(form.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(form.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    form.Close();
}

TEST(FormExtensions, CentringAndMaximizeToggle) {
    Form owner;
    owner.resize(400, 300);
    Form form;
    form.resize(100, 80);
    // A hidden owner: centred on the screen.
    FormExtensions::ShowCentered(&form, &owner);
    EXPECT_EQ(form.StartPosition(), FormStartPosition::CenterScreen);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(std::abs(form.geometry().center().x() - area.center().x()), 2);
    form.Close();

    Form minimized;
    minimized.Show();
    minimized.SetWindowState(FormWindowState::Minimized);
    FormExtensions::ToggleMaximize(&minimized);
    EXPECT_EQ(minimized.WindowState(), FormWindowState::Minimized);
    Form normal;
    normal.Show();
    FormExtensions::ToggleMaximize(&normal);
    EXPECT_EQ(normal.WindowState(), FormWindowState::Maximized);
    FormExtensions::ToggleMaximize(&normal);
    EXPECT_EQ(normal.WindowState(), FormWindowState::Normal);
}

TEST(WindowWaits, WaitsEndAtTheirBound) {
    QWidget stays;
    stays.show();
    // Never hidden: the wait gives up at its bound instead of hanging.
    EXPECT_FALSE(::pellumo::platform::WaitUntilHidden(&stays, 50, 0));
    QWidget goes;
    goes.show();
    EXPECT_TRUE(::pellumo::platform::HideAndWait(&goes, 50, 0));
    EXPECT_FALSE(goes.isVisible());
}

TEST(OpenForms, EnumerateByTypeAndVisibilityHooks) {
    class Special : public Form {};
    Special a;
    Form plain;
    a.Show();
    plain.Show();
    EXPECT_THAT(OpenForms::Enumerate<Special>(), ::testing::ElementsAre(&a));
    EXPECT_EQ(OpenForms::Find<Special>(&a), &a);
    EXPECT_EQ(OpenForms::Find<Special>(&plain), nullptr);

    QStringList log;
    auto* child = new QWidget(&plain);
    child->show();
    OpenForms::WhenVisibleChanged(child, [&] { log << "shown"; }, [&] { log << "hidden"; });
    plain.Close();
    EXPECT_THAT(log, ::testing::ElementsAre("hidden"));
    a.Close();
}

TEST(WaitCursor, DoesNotStack) {
    WaitCursor::Set(true);
    WaitCursor::Set(true);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    WaitCursor::Set(QVariant(QStringLiteral("not a bool")));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

namespace {

namespace kw = karvolin::windows;

// A window factory whose default view is a plain widget.
class PlainViewFactory : public kw::IWindowFactory {
public:
    kw::IWindow* CreateWindowByView(QObject*) override { return nullptr; }
    bool Close(QObject*, std::optional<bool>) override { return false; }
    QObject* CreateDefaultView() override { return new QWidget; }
    kw::IViewModelView* CreateDefaultEditView() override { return nullptr; }
    bool DisposeView(QObject*) override { return false; }
    bool EnsureVisible(QObject*) override { return false; }
    QObject* GetWindowOwner(QObject*) override { return nullptr; }
};

class Holder : public QObject, public kw::IViewHolder {
public:
    QObject* view = nullptr;
    QObject* View() const override { return view; }
};

}  // namespace

TEST(ViewHelpers, ADisposedViewFallsThroughToTheNextRules) {
    auto& manager = kw::ViewModelManager::Default();
    const auto previous = manager.Service();
    manager.SetService(std::make_shared<PlainViewFactory>());
    ::pellumo::platform::Form dead;
    dead.Dispose();
    ASSERT_TRUE(dead.IsDisposed());

    // A plain holder keeps its dead control.
    Holder holder;
    holder.view = &dead;
    EXPECT_EQ(ViewHelpers::AsControl(&holder), &dead);
    // A view model gets a new view instead, and keeps it.
    kw::ViewModelBase vm;
    vm.SetView(&dead);
    QWidget* made = ViewHelpers::AsControl(&vm);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, &dead);
    EXPECT_EQ(vm.View(), made);
    EXPECT_EQ(ViewHelpers::AsControl(&vm), made);  // alive now: no second one
    // A holder that leads nowhere is an error.
    holder.view = nullptr;
    EXPECT_THROW(ViewHelpers::AsControl(&holder), ViewResolutionError);
    vm.SetView(nullptr);
    delete made;
    manager.SetService(previous);
}

TEST(CommonDialogExtensions, TheOwnerStandsOverTheDialogButNeverOwnsIt) {
    auto owner = std::make_unique<QWidget>();
    owner->show();
    QPointer<QDialog> dialog = new QDialog;
    QWindow* seenTransient = nullptr;
    QObject* seenParent = dialog;
    QTimer::singleShot(0, dialog, [&] {
        seenTransient = dialog->windowHandle() ? dialog->windowHandle()->transientParent() : nullptr;
        seenParent = dialog->parent();
        dialog->accept();
    });
    EXPECT_EQ(CommonDialogExtensions::ShowDialog(dialog, owner.get()), std::optional<bool>(true));
    EXPECT_EQ(seenTransient, owner->windowHandle());
    EXPECT_EQ(seenParent, nullptr);
    owner.reset();
    ASSERT_FALSE(dialog.isNull());  // the owner's end is not the dialog's
    delete dialog;
}
