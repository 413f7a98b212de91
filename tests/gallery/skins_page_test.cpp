// The skins page opens skinned sample forms and a layered form; they are
// closed through their own painted frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QMouseEvent>

#include "gallery/gallery_page.h"
#include "gallery/gallery_window.h"
#include "platform/widgets/forms/form.h"
#include "toolkit/skinning/frame/skinning_manager.h"
#include "toolkit/skinning/layered/layered_form.h"

using karvolin::gallery::GalleryWindow;
using namespace karvolin::windows::forms;
using ::pellumo::platform::Form;

namespace {

QWidget* SkinsPage(GalleryWindow& window) {
    for (int i = 0; i < window.PageCount(); ++i)
        if (window.PageKey(i) == QLatin1String("skins"))
            return window.ShowPage(i);
    return nullptr;
}

// A left click on the form at a point of its own.
void Click(QWidget* w, QPoint at) {
    const QPointF local(at), global(w->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

Form* Opened(const QString& name) {
    for (Form* form : Form::OpenForms())
        if (form->objectName() == name && form->isVisible())
            return form;
    return nullptr;
}

TEST(SkinsPage, SampleFormsAreSkinnedAndCloseThroughTheirFrame) {
    GalleryWindow window;
    QWidget* page = SkinsPage(window);
    ASSERT_NE(page, nullptr);
    for (int skin = 0; skin < 4; ++skin) {
        for (bool tool : {false, true}) {
            auto* open = page->findChild<QPushButton*>(QStringLiteral("open%1%2").arg(tool ? "Tool" : "Form").arg(skin));
            ASSERT_NE(open, nullptr);
            open->click();
            QApplication::processEvents();
            Form* form = Opened(tool ? QStringLiteral("sampleToolWindow") : QStringLiteral("sampleForm"));
            ASSERT_NE(form, nullptr) << skin << tool;
            EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
            EXPECT_EQ(form->contentsMargins(), tool ? QMargins(4, 23, 4, 4) : QMargins(4, 28, 4, 4));
            SkinnedFormFrame* frame = form->findChild<SkinningManager*>()->FormFrame();
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->Buttons().size(), tool ? 1u : 3u);
            EXPECT_FALSE(frame->FramePicture().isNull());
            const Rectangle close = frame->ButtonWith(HitTest::Close)->Bounds();
            Click(form, QPoint(close.X + close.Width / 2, close.Y + close.Height / 2));
            EXPECT_FALSE(form->isVisible()) << skin << tool;
            QApplication::processEvents();  // disposed forms are deleted
        }
    }
}

TEST(SkinsPage, LayeredFormShowsItsPicture) {
    GalleryWindow window;
    QWidget* page = SkinsPage(window);
    ASSERT_NE(page, nullptr);
    page->findChild<QPushButton*>(QStringLiteral("openLayered"))->click();
    QApplication::processEvents();
    Form* opened = Opened(QStringLiteral("sampleLayeredForm"));
    auto* form = qobject_cast<LayeredForm*>(opened);
    ASSERT_NE(form, nullptr);
    const QImage picture = form->ComposedPicture();
    EXPECT_EQ(picture.size(), form->size());
    EXPECT_GT(qAlpha(picture.pixel(picture.width() / 2, picture.height() / 2)), 100);
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
    form->Close();
}

}  // namespace
