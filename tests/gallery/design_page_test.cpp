// The design pages through their widgets: the designer's page verbs, the
// tool tip and cursor editors writing back into the sample form, and the
// two dialogs in the shots.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "gallery/gallery_window.h"
#include "tests/support/temp_dir.h"
#include "toolkit/controls/dragdrop/visual_cursor.h"
#include "toolkit/controls/menus/vista_menu.h"
#include "toolkit/controls/panels/page_panel.h"
#include "toolkit/controls/tooltips/super_tool_tip_provider.h"
#include "toolkit/design/super_tool_tip_editor.h"
#include "toolkit/design/visual_cursor_designer.h"

using karvolin::gallery::GalleryWindow;
using namespace karvolin::windows::forms;
using ::pellumo::platform::Form;

namespace {

QWidget* ShowDesignPage(GalleryWindow& window) {
    // The page is looked up by key, so the tests do not depend on its position among the pages.
    for (int i = 0; i < window.PageCount(); ++i)
        if (window.PageKey(i) == QStringLiteral("design"))
            return window.ShowPage(i);
    return nullptr;
}

// Clicks button and lets step drive the dialog of type T it opens.
template <typename T>
bool DriveDialog(QPushButton* button, std::function<void(T&)> step) {
    bool ran = false;
    // The timer has to be set before the click: click() does not return while a modal dialog is
    // running, and the timer fires inside that dialog's event loop. If no open form is a T at that
    // moment, step is not called and ran stays false.
    QTimer::singleShot(0, [&] {
        for (Form* f : Form::OpenForms())
            if (auto* dialog = qobject_cast<T*>(f)) {
                ran = true;
                // The step has to end the dialog itself, or click() below would not return.
                step(*dialog);
                return;
            }
    });
    button->click();
    return ran;
}

}  // namespace

TEST(GalleryDesignPage, PageVerbsAddAndRemovePages) {
    GalleryWindow window;
    window.show();
    QWidget* page = ShowDesignPage(window);
    ASSERT_TRUE(page);
    auto* panel = page->findChild<PagePanel*>(QStringLiteral("pagePanel"));
    ASSERT_TRUE(panel);
    // Both buttons are found by their captions. A caption that matches nothing leaves its pointer
    // null, and the assertion after the loop stops the test.
    QPushButton *add = nullptr, *remove = nullptr;
    for (auto* b : page->findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("Add page"))
            add = b;
        if (b->text() == QStringLiteral("Remove page"))
            remove = b;
    }
    ASSERT_TRUE(add && remove);
    EXPECT_EQ(panel->Pages().size(), 2);
    add->click();
    EXPECT_EQ(panel->Pages().size(), 3);
    EXPECT_EQ(panel->SelectedIndex(), 2);
    // One click for each of the three pages. click() does nothing on a disabled button, so the
    // button has to stay enabled until the last page is gone.
    for (int i = 0; i < 3; ++i)
        remove->click();
    EXPECT_TRUE(panel->Pages().isEmpty());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(page->findChild<VistaMenu*>(QStringLiteral("menuPanel")));
}

TEST(GalleryDesignPage, EditorsWriteBackIntoTheSampleForm) {
    GalleryWindow window;
    window.show();
    QWidget* page = ShowDesignPage(window);
    ASSERT_TRUE(page);
    auto* send = page->findChild<QPushButton*>(QStringLiteral("sendButton"));
    auto* tips = page->findChild<SuperToolTipProvider*>();
    auto* editTip = page->findChild<QPushButton*>(QStringLiteral("editToolTip"));
    ASSERT_TRUE(send && tips && editTip);
    // Kept for comparison after the edit: the provider must then answer "Send now", while the tool
    // tip taken here still says "Send". An edit that wrote into this one directly would fail the
    // last check.
    const auto before = tips->GetSuperToolTip(send);
    EXPECT_TRUE(DriveDialog<SuperToolTipEditorForm>(editTip, [](SuperToolTipEditorForm& f) {
        f.HeaderEdit()->setPlainText(QStringLiteral("Send now"));
        f.OkButton()->click();
    }));
    ASSERT_TRUE(tips->GetSuperToolTip(send));
    EXPECT_EQ(tips->GetSuperToolTip(send)->HeaderText, QStringLiteral("Send now"));
    EXPECT_EQ(before->HeaderText, QStringLiteral("Send"));

    auto* cursors = page->findChild<VisualCursorProvider*>(QStringLiteral("cursorProvider"));
    auto* editCursor = page->findChild<QPushButton*>(QStringLiteral("editCursor"));
    ASSERT_TRUE(cursors && editCursor);
    // Only the size is kept, as the edit is expected to change the picture itself.
    const QSize pictureBefore = cursors->CursorFactory.CursorBitmap.size();
    EXPECT_TRUE(DriveDialog<VisualCursorDesignerDialog>(editCursor, [](VisualCursorDesignerDialog& d) {
        // The editor is found by its property path. The cast is unchecked and relies on this path
        // being edited by a spin box.
        static_cast<QSpinBox*>(d.Editor(QStringLiteral("TextBox.Width")))->setValue(180);
        // Ends the dialog with OK directly, without a button press, so that the new width is taken
        // over.
        d.SetDialogResult(::pellumo::platform::DialogResult::OK);
    }));
    EXPECT_EQ(cursors->VisualCursor->TextBox.Size.width(), 180);
    // It is not enough that the setting changed: the cursor picture must have been drawn again,
    // wider than before.
    EXPECT_GT(cursors->CursorFactory.CursorBitmap.width(), pictureBefore.width());
}

TEST(GalleryDesignPage, ShotsIncludeBothDialogs) {
    pellumo::testing::TempDir dir;
    GalleryWindow window;
    window.show();
    // Nothing in the test creates this subfolder, so WriteShots has to do it.
    const QString folder = QString::fromStdString(dir.path()) + QStringLiteral("/shots");
    ASSERT_TRUE(window.WriteShots(folder));
    // These two pictures belong to dialogs, not to pages, so their names are written out here. A
    // missing or unreadable file loads as a null image.
    for (const char* key : {"design-tool-tip-editor", "design-cursor-designer"}) {
        const QImage shot(QDir(folder).filePath(QString::fromLatin1(key) + QStringLiteral(".png")));
        ASSERT_FALSE(shot.isNull()) << key;
        EXPECT_GT(shot.width(), 400) << key;
        EXPECT_GT(shot.height(), 300) << key;
    }
}
