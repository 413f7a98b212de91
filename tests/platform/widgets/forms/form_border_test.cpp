// The border style and caption boxes of a form become window flags while
// the window manager draws the frame; a custom frame makes it frameless.
#include <gmock/gmock.h>

#include <QApplication>

#include "platform/widgets/forms/form.h"

using namespace ::pellumo::platform;

namespace {

TEST(FormBorder, DefaultsLeaveTheWindowManagersFrame) {
    Form form;
    EXPECT_EQ(form.GetFormBorderStyle(), FormBorderStyle::Sizable);
    EXPECT_TRUE(form.MaximizeBox());
    EXPECT_TRUE(form.MinimizeBox());
    const QWidget plain(nullptr, Qt::Window);
    EXPECT_EQ(form.windowFlags(), plain.windowFlags());
    // Back to the defaults after a change: the window manager's frame again.
    form.SetMaximizeBox(false);
    form.SetMaximizeBox(true);
    EXPECT_FALSE(form.windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST(FormBorder, StylesAndBoxesMapToWindowFlags) {
    struct Case {
        FormBorderStyle style;
        bool maximize, minimize;
        Qt::WindowType type;
        bool frameless, maxHint, minHint;
    };
    const Case cases[] = {
        {FormBorderStyle::None, true, true, Qt::Window, true, false, false},
        {FormBorderStyle::FixedSingle, false, true, Qt::Window, false, false, true},
        {FormBorderStyle::FixedDialog, true, false, Qt::Window, false, true, false},
        {FormBorderStyle::Sizable, false, false, Qt::Window, false, false, false},
        {FormBorderStyle::FixedToolWindow, true, true, Qt::Tool, false, false, false},
        {FormBorderStyle::SizableToolWindow, true, true, Qt::Tool, false, false, false},
    };
    for (const Case& c : cases) {
        Form form;
        form.SetTopMost(true);
        form.SetFormBorderStyle(c.style);
        form.SetMaximizeBox(c.maximize);
        form.SetMinimizeBox(c.minimize);
        const Qt::WindowFlags f = form.windowFlags();
        const int s = static_cast<int>(c.style);
        EXPECT_EQ(f & Qt::WindowType_Mask, c.type) << s;
        EXPECT_EQ(bool(f & Qt::FramelessWindowHint), c.frameless) << s;
        EXPECT_EQ(bool(f & Qt::WindowMaximizeButtonHint), c.maxHint) << s;
        EXPECT_EQ(bool(f & Qt::WindowMinimizeButtonHint), c.minHint) << s;
        EXPECT_TRUE(f & Qt::WindowStaysOnTopHint) << s;  // other flags stay
    }
}

TEST(FormBorder, CustomFrameIsFramelessAndAnnounced) {
    Form form;
    int changes = 0;
    QObject::connect(&form, &Form::StyleChanged, [&] { ++changes; });
    form.SetCustomFrame(true);
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    form.SetMaximizeBox(false);
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    form.SetMaximizeBox(false);  // unchanged: no notice
    EXPECT_EQ(changes, 2);
    form.SetCustomFrame(false);
    EXPECT_FALSE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form.windowFlags() & Qt::CustomizeWindowHint);
}

TEST(FormBorder, ChangingTheFrameOfAShownFormKeepsItShown) {
    Form form;
    form.Show();
    QApplication::processEvents();
    form.SetFormBorderStyle(FormBorderStyle::FixedToolWindow);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
}

}  // namespace
