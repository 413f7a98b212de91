// Drawing-context helpers and layered forms.
#include <gmock/gmock.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>

#include "toolkit/skinning/layered/drawing_context.h"
#include "toolkit/skinning/layered/layered_form.h"

using namespace karvolin::windows::forms;

namespace {

TEST(RectangleHelpersTest, HalvesFramesAndExtension) {
    EXPECT_EQ(RectangleHelpers::ExtendUp({10, 20, 30, 40}, 5), Rectangle(10, 15, 30, 45));
    EXPECT_EQ(RectangleHelpers::TopHalf(Size(30, 21)), Rectangle(0, 0, 30, 10));
    EXPECT_EQ(RectangleHelpers::LeftHalf(Size(31, 20)), Rectangle(0, 0, 15, 20));
    EXPECT_EQ(RectangleHelpers::LeftHalf(Rectangle(3, 4, 31, 20)), Rectangle(3, 4, 15, 20));
    struct Case {
        Size size;
        int index, count;
        Rectangle horizontal, vertical;
    };
    const Case cases[] = {
        {{40, 20}, 1, 2, {20, 0, 20, 20}, {0, 10, 40, 10}},
        {{11, 45}, 4, 5, {8, 0, 2, 45}, {0, 36, 11, 9}},
        {{40, 20}, 0, 0, {}, {}},
        {{40, 20}, 1, -3, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RectangleHelpers::HorizontalFrame(c.size, c.index, c.count), c.horizontal) << c.count;
        EXPECT_EQ(RectangleHelpers::VerticalFrame(c.size, c.index, c.count), c.vertical) << c.count;
        // The rectangle forms ignore the position.
        const Rectangle at(7, 9, c.size.Width, c.size.Height);
        EXPECT_EQ(RectangleHelpers::HorizontalFrame(at, c.index, c.count), c.horizontal) << c.count;
        EXPECT_EQ(RectangleHelpers::VerticalFrame(at, c.index, c.count), c.vertical) << c.count;
    }
}

TEST(WordHelpersTest, SplitsAndJoinsWords) {
    struct Case {
        std::uint32_t value;
        std::uint32_t high, low;
        int signedHigh, signedLow;
    };
    const Case cases[] = {
        {0xFFFF0000u, 65535, 0, -1, 0},
        {0x0001FFFEu, 1, 65534, 1, -2},
        {0x7FFF8000u, 32767, 32768, 32767, -32768},
        {0u, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WordHelpers::HighWord(c.value), c.high);
        EXPECT_EQ(WordHelpers::LowWord(c.value), c.low);
        EXPECT_EQ(WordHelpers::SignedHighWord(c.value), c.signedHigh);
        EXPECT_EQ(WordHelpers::SignedLowWord(c.value), c.signedLow);
        EXPECT_EQ(WordHelpers::MakeLong(c.low, c.high), c.value);
    }
    EXPECT_EQ(WordHelpers::MakeLong(0x12345, 0x1), 0x00012345u);
    EXPECT_EQ(WordHelpers::MakeLParam(0xFFFF, 0xFFFF), -1);
}

TEST(MemoryDCTest, SizesRebuildOnlyOnChangeAndDisposeTwice) {
    MemoryDC dc;
    EXPECT_EQ(dc.Hdc(), nullptr);
    dc.SetWidth(30);
    EXPECT_EQ(dc.Hdc(), nullptr);  // zero height: nothing yet
    dc.SetHeight(20);
    ASSERT_NE(dc.Hdc(), nullptr);
    EXPECT_EQ(dc.Hdc()->size(), QSize(30, 20));
    const uchar* bits = dc.Hdc()->constBits();
    dc.SetWidth(30);
    EXPECT_EQ(dc.Hdc()->constBits(), bits);
    dc.SetWidth(-5);
    EXPECT_EQ(dc.Hdc(), nullptr);
    QImage image(7, 5, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30));
    dc.LoadImage(image);
    ASSERT_NE(dc.Hdc(), nullptr);
    EXPECT_EQ(dc.Hdc()->pixelColor(6, 4), QColor(10, 20, 30));
    dc.Dispose();
    dc.Dispose();
    EXPECT_EQ(dc.Hdc(), nullptr);
}

// A source whose every column has its own colour.
QImage Columns(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            image.setPixel(x, y, qRgb(x * 8, 255 - x * 8, y));
    return image;
}

QImage Canvas(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

TEST(StretchBlitterTest, SideColumnsKeepTheirWidthAtFullHeight) {
    const QImage source = Columns(30, 30);
    QImage dest = Canvas(100, 30);
    {
        QPainter p(&dest);
        StretchBlitter(source, p, {0, 0, 30, 30}, {0, 0, 100, 30}, 2, StretchModeEnum::STRETCH_DELETESCANS);
    }
    for (int y : {0, 15, 29}) {
        EXPECT_EQ(dest.pixel(0, y), source.pixel(0, y)) << y;
        EXPECT_EQ(dest.pixel(1, y), source.pixel(1, y)) << y;
        EXPECT_EQ(dest.pixel(98, y), source.pixel(28, y)) << y;
        EXPECT_EQ(dest.pixel(99, y), source.pixel(29, y)) << y;
    }
    EXPECT_NE(dest.pixel(2, 15), source.pixel(1, 15));
}

TEST(StretchBlitterTest, BorderZeroCopiesWholeOntoWhole) {
    const QImage source = Columns(10, 10);
    QImage dest = Canvas(20, 10);
    {
        QPainter p(&dest);
        StretchBlitter(source, p, {0, 0, 10, 10}, {0, 0, 20, 10}, 0, StretchModeEnum::STRETCH_DELETESCANS);
    }
    EXPECT_EQ(dest.pixel(0, 0), source.pixel(0, 0));
    EXPECT_EQ(dest.pixel(19, 9), source.pixel(9, 9));
    EXPECT_EQ(dest.pixel(10, 5), source.pixel(5, 5));
}

TEST(StretchBlitterTest, PiecesWithoutAreaAreSkippedNotMirrored) {
    // Border 2 on a 3-wide source leaves the middle pieces a width of -1.
    const QImage source = Columns(3, 3);
    QImage dest = Canvas(10, 10);
    {
        QPainter p(&dest);
        StretchBlitter(source, p, {0, 0, 3, 3}, {0, 0, 10, 10}, 2, StretchModeEnum::STRETCH_DELETESCANS);
    }
    EXPECT_EQ(dest.pixel(5, 0), qRgb(255, 255, 255));
    EXPECT_EQ(dest.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(dest.pixel(0, 5), source.pixel(0, 1));
    const auto pieces = FivePieces({0, 0, 3, 3}, {0, 0, 10, 10}, 2);
    EXPECT_EQ(pieces[4].source.Width, -1);
}

TEST(AlphaBlitterTest, BlendsAtTheConstantAlphaIgnoringTheSourceAlpha) {
    QImage source(4, 4, QImage::Format_ARGB32);
    source.fill(QColor(0, 0, 0, 255));
    source.setPixelColor(0, 0, QColor(0, 0, 0, 0));
    QImage dest = Canvas(4, 4);
    {
        QPainter p(&dest);
        AlphaBlitter(source, p, {0, 0, 4, 4}, {0, 0, 4, 4}, 0, 128);
    }
    EXPECT_NEAR(dest.pixelColor(2, 2).red(), 127, 2);
    EXPECT_NEAR(dest.pixelColor(0, 0).red(), 127, 2);
}

TEST(WindowDCTest, DrawsOverTheWindow) {
    QLabel window("text");
    window.resize(40, 30);
    {
        WindowDC dc(&window);
        ASSERT_NE(dc.Hdc(), nullptr);
        QPainter p(dc.Hdc());
        p.fillRect(0, 0, 10, 10, QColor(200, 10, 10));
        p.end();
        EXPECT_EQ(dc.Window(), &window);
        dc.Dispose();
        dc.Dispose();
    }
    const QImage shot = window.grab().toImage();
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(200, 10, 10));
    EXPECT_NE(shot.pixelColor(20, 20), QColor(200, 10, 10));
}

// --- layered forms ---------------------------------------------------------

QImage HalfOpaque() {
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixelColor(x, y, QColor(10, 120, 240));
    return image;
}

TEST(LayeredFormTest, SetBitmapTakesTheSizeAndTheOpacity) {
    LayeredForm form;
    form.move(30, 40);
    form.SetBitmap(HalfOpaque(), 200);
    EXPECT_EQ(form.size(), QSize(40, 20));
    EXPECT_EQ(form.pos(), QPoint(30, 40));
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    const QImage shown = form.ComposedPicture();
    EXPECT_NEAR(qAlpha(shown.pixel(5, 5)), 200, 2);
    EXPECT_EQ(qAlpha(shown.pixel(30, 5)), 0);
    // The paint puts exactly that on the window.
    form.Show();
    EXPECT_TRUE(form.testAttribute(Qt::WA_TranslucentBackground));
    QImage rendered(form.size(), QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    form.render(&rendered, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_NEAR(qAlpha(rendered.pixel(5, 5)), 200, 2);
    EXPECT_EQ(qAlpha(rendered.pixel(30, 5)), 0);
    form.SetBitmap(HalfOpaque());
    EXPECT_EQ(qAlpha(form.ComposedPicture().pixel(5, 5)), 255);
    // Nothing to show changes nothing.
    form.SetBitmapHandle(QImage(), 10, 10, 255);
    EXPECT_EQ(form.size(), QSize(40, 20));
}

TEST(LayeredFormTest, NoActivateFormsLetTheMouseThroughUnlessAsked) {
    NoActivateLayeredForm through;
    through.SetBitmap(HalfOpaque());
    through.Show();
    EXPECT_TRUE(through.windowFlags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(through.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_EQ(through.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(through.testAttribute(Qt::WA_ShowWithoutActivating));
    NoActivateLayeredForm receiving(true);
    receiving.SetBitmap(HalfOpaque());
    receiving.Show();
    EXPECT_FALSE(receiving.windowFlags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(receiving.testAttribute(Qt::WA_ShowWithoutActivating));
}

TEST(DragImageFormTest, DrawsContentBelowTheTab) {
    QImage content(10, 10, QImage::Format_ARGB32);
    content.fill(QColor(250, 0, 0));
    QWidget tab;
    tab.resize(30, 12);
    // Before any Image is set it draws on a blank picture of its size.
    DragImageForm form;
    form.resize(60, 50);
    form.Update(&tab, content);
    QImage shown = form.ComposedPicture();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(60, 50));
    EXPECT_NEAR(qAlpha(shown.pixel(10, 25)), 200, 2);
    EXPECT_EQ(qAlpha(shown.pixel(10, 10)), 0);  // above 5 + tab height
    EXPECT_EQ(qAlpha(shown.pixel(57, 25)), 0);  // right margin
    // With a frame picture, into its copy.
    form.Image = QImage(60, 50, QImage::Format_ARGB32);
    form.Image.fill(QColor(0, 0, 250));
    form.Update(&tab, content);
    shown = form.ComposedPicture();
    EXPECT_GT(qRed(shown.pixel(10, 25)), qBlue(shown.pixel(10, 25)));
    EXPECT_GT(qBlue(shown.pixel(2, 2)), 150);
    EXPECT_EQ(form.Image.pixelColor(10, 25), QColor(0, 0, 250));  // the original stays
    // A box without area draws nothing.
    form.Image = QImage();
    form.resize(8, 40);
    form.Update(&tab, content);
    shown = form.ComposedPicture();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(qAlpha(shown.pixel(x, y)), 0) << x << "," << y;
}

}  // namespace
