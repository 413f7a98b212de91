// The control skins page: every kind takes each built-in skin and gets its
// own look back when the page goes back to unskinned.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QScrollBar>
#include <QPushButton>

#include "gallery/gallery_window.h"
#include "platform/widgets/forms/form.h"
#include "toolkit/skinning/controls/control_type.h"

using karvolin::gallery::GalleryWindow;
using namespace karvolin::windows::forms;
using ::pellumo::platform::Form;

namespace {

QWidget* ControlSkinsPage(GalleryWindow& window) {
    for (int i = 0; i < window.PageCount(); ++i)
        if (window.PageKey(i) == QLatin1String("control_skins"))
            return window.ShowPage(i);
    return nullptr;
}

TEST(ControlSkinsPage, EveryKindTakesEachSkinAndReturnsToItsOwnLook) {
    GalleryWindow window;
    window.show();
    QWidget* page = ControlSkinsPage(window);
    ASSERT_NE(page, nullptr);
    auto* chooser = page->findChild<QComboBox*>(QStringLiteral("skinChooser"));
    auto* panel = page->findChild<QWidget*>(QStringLiteral("skinnedPanel"));
    ASSERT_NE(chooser, nullptr);
    ASSERT_NE(panel, nullptr);
    // Taken unskinned: the skins add corner boxes of their own.
    chooser->setCurrentIndex(0);
    const QList<QWidget*> controls = panel->findChildren<QWidget*>();
    QSet<ControlType> kinds;
    for (QWidget* w : controls)
        if (const auto kind = KindOf(w))
            kinds.insert(*kind);
    EXPECT_EQ(kinds.size(), 12);  // one control of every kind

    auto* send = panel->findChild<QPushButton*>();
    ASSERT_NE(send, nullptr);
    QColor previous;
    for (int skin = 1; skin <= 4; ++skin) {
        chooser->setCurrentIndex(skin);
        for (QWidget* w : controls) {
            if (!KindOf(w))
                continue;
            // A scroll area's skin is on its bars.
            auto* area = qobject_cast<QAbstractScrollArea*>(w);
            const QWidget* styled = area != nullptr ? area->verticalScrollBar() : w;
            EXPECT_NE(styled->style(), QApplication::style()) << skin << " " << w->metaObject()->className();
        }
        for (int turn = 0; turn < 3; ++turn)
            QApplication::processEvents();
        // Where both bars show, the corner between them is the skin's box.
        for (auto* area : panel->findChildren<QAbstractScrollArea*>()) {
            const bool both = area->horizontalScrollBar()->isVisible() && area->verticalScrollBar()->isVisible();
            ASSERT_EQ(area->cornerWidget() != nullptr, both) << skin << " " << area->metaObject()->className() << area->horizontalScrollBar()->isVisible() << area->verticalScrollBar()->isVisible();
        }
        // Each skin paints the button in its own hue.
        const QColor c = send->grab().toImage().pixelColor(send->width() / 2, 3);
        EXPECT_NE(c, previous) << skin;
        previous = c;
    }
    chooser->setCurrentIndex(0);
    for (QWidget* w : panel->findChildren<QWidget*>())
        EXPECT_EQ(w->style(), QApplication::style()) << w->metaObject()->className();
}

TEST(ControlSkinsPage, OpensAFormFramedByTheManager) {
    GalleryWindow window;
    QWidget* page = ControlSkinsPage(window);
    ASSERT_NE(page, nullptr);
    page->findChild<QPushButton*>(QStringLiteral("openSkinnedForm"))->click();
    Form* form = nullptr;
    for (Form* f : Form::OpenForms())
        if (f->objectName() == QLatin1String("skinnedChildForm"))
            form = f;
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->contentsMargins(), QMargins(4, 30, 4, 4));
    form->Close();
}

}  // namespace
