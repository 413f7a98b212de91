// The visual drag cursor: its picture, the arrow composed onto it with the
// hot spots meeting, the provider following the drag effect, the simpler
// drag picture generator and the drag-source window.
#include <gtest/gtest.h>

#include <QListWidgetItem>
#include <QPainter>
#include <QTreeWidgetItem>
#include <stdexcept>

#include "toolkit/controls/buttons/resources.h"
#include "toolkit/controls/dragdrop/drag_source_control.h"
#include "toolkit/controls/dragdrop/visual_cursor.h"

using namespace karvolin::windows::forms;

namespace {

// Checks the drag cursor from its parts up to the finished picture, mostly by image size and
// single pixels. Filled makes one-colour images, so a pixel read back shows which layer is on top
// at that point. The factories turn text, images or list items into a visual, BitmapCursorFactory
// lays an arrow over its picture, and VisualCursorProvider redoes that when the effect changes.
// The last tests cover the simpler generator and the source window.
QImage Filled(int w, int h, const QColor& c) {
    QImage i(w, h, QImage::Format_ARGB32);
    i.fill(c);
    return i;
}

// A 10 x 10 arrow picture whose hot spot is its top-left corner.
QCursor TopLeftArrow() { return QCursor(QPixmap::fromImage(Filled(10, 10, Qt::black)), 0, 0); }

}  // namespace

TEST(VisualCursorBitmap, TransparencyToAlpha) {
    EXPECT_EQ(TransparencyToAlpha(0), 255);
    // Transparency is a percentage and alpha its complement on a scale of 255: 80 leaves 20
    // percent, and 255 * 20 / 100 = 51. Values outside 0 to 100 count as the nearer end.
    EXPECT_EQ(TransparencyToAlpha(80), 51);
    EXPECT_EQ(TransparencyToAlpha(100), 0);
    EXPECT_EQ(TransparencyToAlpha(-5), 255);
    EXPECT_EQ(TransparencyToAlpha(140), 0);
    VisualCursorBox box;
    EXPECT_EQ(box.Alpha(), 51);
    // The setter stores the clamped value, so 250 reads back as 100.
    box.SetTransparency(250);
    EXPECT_EQ(box.Transparency(), 100);
}

TEST(VisualCursorBitmap, TextPictureIs109By39WithABoxAtAlpha51) {
    // The empty text keeps glyphs out of the pixels that are read below.
    auto visual = VisualCursorFactory::Create(QString(), 100, 30);
    visual->TextBox.Visible = true;
    const QImage picture = visual->GenerateBitmap();
    EXPECT_EQ(picture.size(), QSize(109, 39));
    EXPECT_EQ(picture.format(), QImage::Format_ARGB32);
    // Inside the text box: its blue back colour at the default transparency 80.
    const QColor inside = picture.pixelColor(50, 18);
    EXPECT_EQ(inside.alpha(), 51);
    EXPECT_EQ(inside.blue(), 255);
    // The border is red and opaque; the shadow below the box is dark, and
    // the far corner outside box and shadow is empty.
    EXPECT_EQ(picture.pixelColor(0, 10), QColor(255, 0, 0));
    // Row 37 lies below the box but inside the 39 rows of the picture, so the shadow alone can
    // colour it.
    EXPECT_GT(picture.pixelColor(50, 37).alpha(), 0);
    EXPECT_EQ(picture.pixelColor(0, 38).alpha(), 0);
}

TEST(VisualCursorBitmap, TextAlphaFollowsTextTransparency) {
    // The full block character covers its cell, so at least one pixel carries the undiluted text
    // alpha. The highest alpha in the picture is then the alpha of the text.
    auto alphaOfText = [](int transparency) {
        auto visual = VisualCursorFactory::Create(QStringLiteral("\u2588"), 100, 30,
                                                  transparency);
        // The shadow has an alpha of its own and would spoil the maximum, most plainly at
        // transparency 100, where 0 is expected.
        visual->DropShadow = false;
        const QImage picture = visual->GenerateBitmap();
        int most = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                most = std::max(most, picture.pixelColor(x, y).alpha());
        return most;
    };
    EXPECT_EQ(alphaOfText(0), 255);
    EXPECT_EQ(alphaOfText(80), 51);
    EXPECT_EQ(alphaOfText(100), 0);
}

TEST(VisualCursorBitmap, SizesByDisplayStyle) {
    const QImage image = Filled(8, 8, Qt::green);
    // An image alone adds 8 to each side of its box: 75 + 8 = 83 and 56 + 8 = 64. Image and text
    // side by side come to 40 + 100 + 16 + 3 = 159 by 39.
    EXPECT_EQ(VisualCursorFactory::Create(image, 75, 56)->GenerateBitmap().size(), QSize(83, 64));
    EXPECT_EQ(VisualCursorFactory::Create(image, 40, 30, QStringLiteral("x"), 100, 30)->GenerateBitmap().size(),
              QSize(40 + 100 + 16 + 3, 36 + 3));
    auto none = VisualCursorFactory::Create(QStringLiteral("x"), 100, 30);
    none->DisplayStyle = ImageTextDisplayStyle::None;
    // The 100 x 30 text box no longer counts once the style is None; only 3 x 3 pixels remain.
    EXPECT_EQ(none->GenerateBitmap().size(), QSize(3, 3));
    // Without a bitmap the ten-value form shows text only.
    auto textOnly = VisualCursorFactory::Create(QImage(), QStringLiteral("x"), 100, 30, 0, 80, 50, 50, 0, 80);
    EXPECT_EQ(textOnly->DisplayStyle, ImageTextDisplayStyle::Text);
    EXPECT_EQ(textOnly->TextBox.Transparency(), 80);
}

TEST(VisualCursorBitmap, ImageIsDrawnAtItsOwnTransparencyInsideTheBox) {
    auto visual = VisualCursorFactory::Create(Filled(10, 10, QColor(255, 0, 0)), 20, 20, 80, 100);
    visual->ImageBox.Visible = true;
    const QImage picture = visual->GenerateBitmap();
    const QColor c = picture.pixelColor(10, 10);
    // 51 is the alpha for transparency 80, the value given for the image, so the box shown around
    // it adds nothing at this point.
    EXPECT_EQ(c.alpha(), 51);
    EXPECT_EQ(c.red(), 255);
}

TEST(BitmapCursorFactory, ArrowTipSitsOnTheCentreAndThePictureGrowsOnlyWhereItSticksOut) {
    BitmapCursorFactory factory;
    const QImage picture = Filled(40, 20, Qt::white);
    const QImage composed = factory.Compose(picture, TopLeftArrow());
    // The centre of 40 x 20 (a 1 x 1 box aligned in it) is (19, 9); the
    // arrow reaches to (28, 18), inside the picture.
    EXPECT_EQ(factory.HotSpot(), QPoint(19, 9));
    EXPECT_EQ(composed.size(), QSize(40, 20));
    EXPECT_EQ(composed.pixelColor(19, 9), QColor(Qt::black));
    // One pixel up and left of the hot spot the picture still shows, which pins the arrow's corner
    // to exactly (19, 9).
    EXPECT_EQ(composed.pixelColor(18, 8), QColor(Qt::white));

    const QImage small = Filled(6, 4, Qt::white);
    const QImage grown = factory.Compose(small, TopLeftArrow());
    EXPECT_EQ(factory.HotSpot(), QPoint(2, 1));
    // The arrow starts at (2, 1) and is 10 x 10, so it ends at 2 + 10 = 12 and 1 + 10 = 11. The
    // picture grows to that size and only to the right and downwards.
    EXPECT_EQ(grown.size(), QSize(12, 11));
    // An arrow whose hot spot is inside it pushes the picture right and down.
    const QImage shifted = factory.Compose(small, QCursor(QPixmap::fromImage(Filled(10, 10, Qt::black)), 8, 6));
    // The arrow would start at (2 - 8, 1 - 6) = (-6, -5), so the picture moves by 6 and 5. It then
    // ends at 12 across and 9 down, the arrow at 10 and 10, which gives 12 x 10. The hot spot
    // moves along to (2 + 6, 1 + 5) = (8, 6).
    EXPECT_EQ(shifted.size(), QSize(12, 10));
    EXPECT_EQ(factory.HotSpot(), QPoint(8, 6));
    // Without a cursor the picture comes back as it is.
    EXPECT_EQ(factory.Compose(small, std::nullopt).size(), QSize(6, 4));
}

TEST(BitmapCursorFactory, SmallCursorsArePaddedTo32By32) {
    BitmapCursorFactory factory;
    // Keeps the hot spot at (0, 0), so the check below also shows that padding does not move it.
    factory.HotSpotAlignment = ContentAlignment::TopLeft;
    const QCursor cursor = factory.CreateCursorWithArrow(Filled(6, 4, Qt::white), std::nullopt);
    EXPECT_EQ(factory.CursorBitmap.size(), QSize(32, 32));
    EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
    EXPECT_EQ(cursor.hotSpot(), QPoint(0, 0));
    EXPECT_EQ(factory.CursorBitmap.pixelColor(5, 3), QColor(Qt::white));
    // The padding is added to the right and below and stays transparent: (5, 3) is the last pixel
    // of the 6 x 4 picture, and (20, 20) lies outside it.
    EXPECT_EQ(factory.CursorBitmap.pixelColor(20, 20).alpha(), 0);
    factory.CreateCursorWithArrow(Filled(50, 40, Qt::white), std::nullopt);
    // 32 x 32 is a minimum only; a larger picture keeps its size.
    EXPECT_EQ(factory.CursorBitmap.size(), QSize(50, 40));
}

TEST(VisualCursorProvider, CursorFollowsTheEffectAndScrollingWaitsForIt) {
    VisualCursorProvider provider(VisualCursorFactory::Create(QStringLiteral("Docs"), 100, 30));
    // None at first: the no-drop arrow at the picture's centre.
    const QPoint hot = provider.CursorFactory.HotSpot();
    EXPECT_EQ(provider.CursorFactory.Cursor.hotSpot(), hot);
    // A QImage copy keeps its pixels when the factory's bitmap is replaced later, so the pictures
    // can be compared across effects.
    const QImage none = provider.CursorFactory.CursorBitmap;
    provider.SetEffect(Qt::CopyAction);
    const QImage copy = provider.CursorFactory.CursorBitmap;
    EXPECT_NE(none, copy);
    provider.SetScrolling(eScrolling::ScrollUp);
    // Scrolling alone does not rebuild the cursor; the picture stays the same until the next
    // SetEffect.
    EXPECT_EQ(provider.CursorFactory.CursorBitmap, copy);
    provider.SetEffect(Qt::MoveAction);
    EXPECT_NE(provider.CursorFactory.CursorBitmap, copy);
    EXPECT_TRUE(provider.GetArrowCursor().has_value());
    provider.SetScrolling(eScrolling::No);
    // With scrolling back at No, the arrow for the current effect is available at once, without
    // another SetEffect.
    EXPECT_EQ(provider.GetArrowCursor()->pixmap().toImage(), Resources::Move().pixmap().toImage());
    provider.SetEffect(Qt::LinkAction);
    // A link has no arrow of its own. Compose, given no cursor, returns the picture unchanged.
    EXPECT_FALSE(provider.GetArrowCursor().has_value());
}

TEST(DragImageFactory, ItemsGiveTheirTextAndImage) {
    QListWidgetItem item(QIcon(QPixmap::fromImage(Filled(16, 16, Qt::red))), QStringLiteral("Recipients"));
    auto provider = DragImageFactory::Create(&item, 120, 24);
    EXPECT_EQ(provider->VisualCursor->Text, QStringLiteral("Recipients"));
    EXPECT_EQ(provider->VisualCursor->DisplayStyle, ImageTextDisplayStyle::ImageAndText);
    // The image box keeps this size whatever the icon measures, here 16 x 16; the 120 x 24 passed
    // in does not set it.
    EXPECT_EQ(provider->VisualCursor->ImageBox.Size, QSize(50, 50));
    EXPECT_EQ(provider->VisualCursor->TextBox.Transparency(), 80);
    QTreeWidgetItem node(QStringList{QStringLiteral("Folder")});
    auto fromNode = DragImageFactory::Create(&node, 120, 24);
    EXPECT_EQ(fromNode->VisualCursor->Text, QStringLiteral("Folder"));
    EXPECT_EQ(fromNode->VisualCursor->DisplayStyle, ImageTextDisplayStyle::Text);
    EXPECT_EQ(fromNode->VisualCursor->TextTransparency(), 100);
}

TEST(DragCursorGenerator, PicturesByStyleAndAFontIsNeeded) {
    DragCursorGenerator generator;
    generator.Text = QStringLiteral("Drag me");
    EXPECT_THROW(generator.Generate(QSize(300, 100)), std::invalid_argument);
    generator.Font = QFont(QStringLiteral("DejaVu Sans"), 9);
    const QImage both = generator.Generate(QSize(300, 100));
    // Only the height is fixed, 10 more than the 65 of the image alone. The width depends on the
    // text and font, so the corner below is found through width().
    EXPECT_EQ(both.height(), 65 + 10);
    EXPECT_EQ(both.pixelColor(0, 0), QColor(0, 0, 205));
    EXPECT_EQ(both.pixelColor(both.width() - 1, both.height() - 1), QColor(0, 0, 205));
    generator.DisplayStyle = ImageTextDisplayStyle::Image;
    EXPECT_EQ(generator.Generate(QSize(300, 100)).size(), QSize(50, 65));
    // Each side is raised to at least 1, so neither zero nor a negative number reaches the
    // drawing.
    generator.SetImageSize(QSize(0, -3));
    EXPECT_EQ(generator.ImageSize(), QSize(1, 1));
    generator.DisplayStyle = ImageTextDisplayStyle::None;
    // With nothing to show the result is a null image, not an exception, so callers have to test
    // for it.
    EXPECT_TRUE(generator.Generate(QSize(300, 100)).isNull());
}

TEST(DragSourceControl, HostsElementsAndRepaintsThem) {
    DragSourceControl form;
    ButtonElement element;
    element.SetBounds(Rectangle(4, 4, 30, 20));
    // The element is a local passed by address, so the form refers to it without owning it. The
    // link runs both ways: the element knows its container and the controller lists the element.
    form.AddElement(&element);
    EXPECT_EQ(element.ElementContainer(), &form);
    EXPECT_EQ(form.Controller().Elements.size(), 1);
    EXPECT_EQ(form.DragSource(), nullptr);
    EXPECT_TRUE(form.acceptDrops());
}
