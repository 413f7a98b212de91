// Split buttons: arrow images, the split part and its menu.
#include <gmock/gmock.h>

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "toolkit/controls/buttons/split_button.h"

using namespace karvolin::windows::forms;

namespace {

struct SplitFixture {
    QWidget host;
    SplitButton* button = new SplitButton(&host);
    QMenu menu;
    explicit SplitFixture(int menuItems = 2, ContentAlignment align = ContentAlignment::MiddleRight) {
        host.resize(200, 100);
        button->setGeometry(10, 10, 75, 23);
        button->setText(QStringLiteral("Send"));
        button->SetImageAlign(align);
        for (int i = 0; i < menuItems; ++i)
            menu.addAction(QStringLiteral("Item %1").arg(i));
        button->SetContextMenu(&menu);
    }
    void Show() {
        host.show();
        QTest::qWaitForWindowExposed(&host);
    }
    QPoint Arrow() const {
        const Rectangle r = button->SplitHitRectangle();
        return QPoint(r.X + r.Width / 2, r.Y + r.Height / 2);
    }
};

// Rows of the image that have any opaque pixel right of the separator.
int ArrowRows(const QImage& im) {
    int rows = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 4; x < im.width(); ++x)
            if (im.pixelColor(x, y).alpha() > 0) {
                ++rows;
                break;
            }
    return rows;
}

}  // namespace

TEST(SplitButton, NewButtonHasFiveArrowImagesAndShowsTheNormalOne) {
    SplitFixture f;
    f.Show();
    EXPECT_EQ(f.button->ImageList().size(), 5);
    EXPECT_EQ(f.button->ImageListSize(), Size(18, 15));
    for (const QImage& im : f.button->ImageList())
        EXPECT_EQ(im.size(), QSize(18, 15));
    // Shown with the focus it shows the focused arrow, without it the normal one.
    EXPECT_EQ(f.button->ImageKey(), f.button->hasFocus() ? f.button->FocusedImageKey : f.button->NormalImageKey);
    f.button->clearFocus();
    EXPECT_EQ(f.button->ImageKey(), f.button->NormalImageKey);
    const auto& images = f.button->ImageList();
    EXPECT_GT(ArrowRows(images.value(f.button->HoverImageKey)), ArrowRows(images.value(f.button->NormalImageKey)));
    // Split part: 19 wide at the right, as high as the button.
    EXPECT_EQ(f.button->SplitRectangle(), Rectangle(55, 3, 19, 23));
}

TEST(SplitButton, HoverOverTheArrowShowsTheHoverImage) {
    SplitFixture f;
    f.Show();
    QTest::mouseMove(f.button, f.Arrow());
    EXPECT_EQ(f.button->ImageKey(), f.button->HoverImageKey);
    QTest::mouseMove(f.button, QPoint(10, 10));
    EXPECT_EQ(f.button->ImageKey(), f.button->NormalImageKey);
}

TEST(SplitButton, PressOnTheArrowOpensTheMenuAndRaisesOnlySplitClick) {
    SplitFixture f;
    f.Show();
    QSignalSpy split(f.button, &SplitButton::SplitClick);
    QSignalSpy main(f.button, &SplitButton::ButtonClick);
    QSignalSpy clicked(f.button, &QPushButton::clicked);
    QTest::mouseMove(f.button, f.Arrow());
    QTest::mousePress(f.button, Qt::LeftButton, {}, f.Arrow());
    EXPECT_EQ(split.count(), 1);
    EXPECT_TRUE(f.menu.isVisible());
    EXPECT_EQ(f.menu.pos(), f.button->mapToGlobal(QPoint(0, 23)));
    f.menu.hide();
    EXPECT_EQ(main.count(), 0);
    // The release belonged to the menu: no clicked() on the button.
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(f.button->isDown());
}

TEST(SplitButton, MainPartClickRaisesButtonClick) {
    SplitFixture f;
    f.Show();
    QSignalSpy split(f.button, &SplitButton::SplitClick);
    QSignalSpy main(f.button, &SplitButton::ButtonClick);
    QTest::mouseMove(f.button, QPoint(10, 10));
    QTest::mouseClick(f.button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(main.count(), 1);
    EXPECT_EQ(split.count(), 0);
    EXPECT_FALSE(f.menu.isVisible());
}

TEST(SplitButton, AlwaysDropDownOpensOnEveryPressAndDrawsNoSeparator) {
    SplitFixture f;
    f.button->SetAlwaysDropDown(true);
    f.Show();
    QSignalSpy main(f.button, &SplitButton::ButtonClick);
    QTest::mouseMove(f.button, QPoint(10, 10));
    QTest::mousePress(f.button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(f.menu.isVisible());
    f.menu.hide();
    EXPECT_EQ(main.count(), 0);
    for (const QImage& im : f.button->ImageList())
        for (int y = 0; y < im.height(); ++y)
            EXPECT_EQ(im.pixelColor(1, y).alpha(), 0);
}

TEST(SplitButton, FixedSplitSizeSetsTheImagesAndTheHitArea) {
    SplitFixture f;
    f.Show();
    f.button->SetCalculateSplitRect(false);
    f.button->SetSplitWidth(20);
    f.button->SetSplitHeight(30);
    EXPECT_EQ(f.button->ImageListSize(), Size(20, 22));
    const Rectangle hit = f.button->SplitHitRectangle();
    EXPECT_EQ(hit.Width, 20);
    EXPECT_EQ(hit.Height, 30);
    EXPECT_EQ(hit.Location(), f.button->SplitRectangle().Location());
}

TEST(SplitButton, DisabledShowsTheGreyArrowAndEnablingOverTheArrowShowsHover) {
    SplitFixture f;
    f.Show();
    QTest::mouseMove(f.button, f.Arrow());
    f.button->setEnabled(false);
    EXPECT_EQ(f.button->ImageKey(), f.button->DisabledImageKey);
    f.button->setEnabled(true);
    EXPECT_EQ(f.button->ImageKey(), f.button->HoverImageKey);
}

TEST(SplitButton, EmptyMenuIsNotShown) {
    SplitFixture f(0);
    f.Show();
    QSignalSpy split(f.button, &SplitButton::SplitClick);
    QSignalSpy main(f.button, &SplitButton::ButtonClick);
    QTest::mouseMove(f.button, f.Arrow());
    QTest::mouseClick(f.button, Qt::LeftButton, {}, f.Arrow());
    EXPECT_EQ(split.count(), 1);
    EXPECT_FALSE(f.menu.isVisible());
    EXPECT_EQ(main.count(), 0);
}

TEST(SplitButton, ButtonTooLowForAnArrowHasNoImagesAndNoSplitPart) {
    SplitFixture f;
    f.button->setGeometry(10, 10, 75, 8);
    f.Show();
    EXPECT_TRUE(f.button->ImageList().isEmpty());
    EXPECT_EQ(f.button->SplitRectangle(), Rectangle());
    QSignalSpy main(f.button, &SplitButton::ButtonClick);
    QTest::mouseClick(f.button, Qt::LeftButton, {}, QPoint(70, 4));
    EXPECT_EQ(main.count(), 1);
}

TEST(SplitButton, SplitRectangleFollowsTheImageAlignment) {
    using A = ContentAlignment;
    struct {
        A align;
        Rectangle rect;
    } table[] = {{A::MiddleRight, {55, 3, 19, 23}}, {A::MiddleLeft, {0, 3, 19, 23}}, {A::MiddleCenter, {27, 3, 19, 23}}};
    for (const auto& row : table) {
        SplitFixture f(2, row.align);
        f.Show();
        EXPECT_EQ(f.button->SplitRectangle(), row.rect) << int(row.align);
    }
    SplitFixture f(2, A::TopRight);
    f.button->FillSplitHeight = false;
    f.Show();
    EXPECT_EQ(f.button->SplitRectangle(), Rectangle(55, 0, 19, 16));
}
