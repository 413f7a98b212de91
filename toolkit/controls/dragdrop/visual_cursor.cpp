/*
 * Renders a picture of a dragged item and turns it into a mouse cursor. VisualCursorBitmap
 * measures its text, sizes a transparent image from the result and paints shadow, boxes, image and
 * text into it. BitmapCursorFactory then merges that picture with an arrow cursor and works out
 * the shared hot spot, which CreateCursor reads, so composing has to come first.
 * VisualCursorProvider owns one of each and rebuilds the cursor when the drop effect changes.
 * DragImageFactory fills a provider from a tree or list item, while DragCursorGenerator draws a
 * plainer picture on its own and makes no cursor.
 */
#include "toolkit/controls/dragdrop/visual_cursor.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QListWidgetItem>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTreeWidgetItem>
#include <cmath>
#include <stdexcept>

#include "toolkit/controls/buttons/resources.h"

namespace karvolin::windows::forms {

namespace {

// Both sides are raised to at least 1, because a QImage with a zero side is null and cannot be
// painted on. The fill is needed too: a new QImage starts with undefined pixels.
QImage NewPicture(int w, int h) {
    QImage image(std::max(1, w), std::max(1, h), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QColor WithAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// An outline of (x, y, w, h) covering w + 1 by h + 1 pixels, as the
// platform's rectangles do.
void Outline(QPainter& p, const QColor& c, int x, int y, int w, int h) {
    p.save();
    // Without antialiasing the one-pixel pen lands on whole pixels, so the line stays sharp
    // whatever hint the caller had set.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(c, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(x, y, w, h);
    p.restore();
}

int TextFlags(const drawing::StringFormat& f, bool wrap) {
    return f.toQtFlags() | (wrap ? Qt::TextWordWrap : 0);
}

// A pan arrow of 32 x 32 pointing in the scroll direction, hot spot in the middle.
QCursor PanCursor(eScrolling direction) {
    QImage img = NewPicture(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // With the origin in the centre, the rotation below turns the arrow about (16, 16), which is
    // also the hot spot.
    p.translate(16, 16);
    // Indexed by the numeric value of eScrolling, so the order has to match the enum. The path
    // points up and positive angles turn clockwise on screen: ScrollLeft, value 3, takes 270
    // degrees and ends up pointing left.
    const int turns[] = {0, 0, 180, 270, 90};
    p.rotate(turns[int(direction)]);
    QPainterPath arrow;
    arrow.moveTo(0, -13);
    arrow.lineTo(8, -3);
    arrow.lineTo(3, -3);
    arrow.lineTo(3, 6);
    arrow.lineTo(-3, 6);
    arrow.lineTo(-3, -3);
    arrow.lineTo(-8, -3);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    p.end();
    return QCursor(QPixmap::fromImage(img), 16, 16);
}

}  // namespace

// Input outside the range is clamped, so -5 gives 255 and 120 gives 0. In between the result is
// rounded, not cut off: 20 leaves 0.8 of 255, which is 204.
int TransparencyToAlpha(int transparency) {
    const int t = std::clamp(transparency, 0, 100);
    return int(std::nearbyint(0.01f * float(100 - t) * 255.0f));
}

// --- VisualCursorBitmap ----------------------------------------------------

VisualCursorBitmap::VisualCursorBitmap() : font_(QStringLiteral("Arial"), 10, QFont::Bold) {
    ImageBox.Size = QSize(75, 56);
    TextBox.Size = QSize(100, 30);
    TextBox.BackColor = QColor(0, 0, 255);
    TextBox.BorderColor = QColor(255, 0, 0);
    TextEffect.Font = font_;
}

VisualCursorBitmap::VisualCursorBitmap(const QImage& image, int width, int height, int imageTransparency,
                                       int imageBoxTransparency)
    : VisualCursorBitmap() {
    SetImage(image);
    DisplayStyle = ImageTextDisplayStyle::Image;
    // This is the size the image is stretched to when drawn; its own proportions are not kept.
    ImageBox.Size = QSize(width, height);
    SetImageTransparency(imageTransparency);
    ImageBox.SetTransparency(imageBoxTransparency);
}

VisualCursorBitmap::VisualCursorBitmap(const QString& text, int width, int height, int textTransparency)
    : VisualCursorBitmap() {
    Text = text;
    DisplayStyle = ImageTextDisplayStyle::Text;
    TextBox.Size = QSize(width, height);
    SetTextTransparency(textTransparency);
}

VisualCursorBitmap::VisualCursorBitmap(const QImage& image, int imgwidth, int imgheight, const QString& text,
                                       int txtwidth, int txtheight, int imageTransparency, int textTransparency)
    : VisualCursorBitmap() {
    SetImage(image);
    Text = text;
    DisplayStyle = ImageTextDisplayStyle::ImageAndText;
    ImageBox.Size = QSize(imgwidth, imgheight);
    TextBox.Size = QSize(txtwidth, txtheight);
    SetImageTransparency(imageTransparency);
    SetTextTransparency(textTransparency);
}

// A null bitmap turns the result into a text-only picture. The image arguments are then ignored
// and ImageBox keeps the default size of 75 x 56, while the text arguments apply in both cases.
VisualCursorBitmap::VisualCursorBitmap(const QImage& bitmap, const QString& text, int txtwidth, int txtheight,
                                       int imageTransparency, int imageBoxTransparency, int imgwidth, int imgheight,
                                       int textTransparency, int textBoxTransparency)
    : VisualCursorBitmap() {
    if (!bitmap.isNull()) {
        SetImage(bitmap);
        DisplayStyle = ImageTextDisplayStyle::ImageAndText;
        ImageBox.Size = QSize(imgwidth, imgheight);
        SetImageTransparency(imageTransparency);
        ImageBox.SetTransparency(imageBoxTransparency);
    } else {
        DisplayStyle = ImageTextDisplayStyle::Text;
    }
    TextBox.Size = QSize(txtwidth, txtheight);
    SetTextTransparency(textTransparency);
    TextBox.SetTransparency(textBoxTransparency);
    Text = text;
}

// Because null is skipped, an image set earlier cannot be cleared this way; change DisplayStyle to
// leave it out.
void VisualCursorBitmap::SetImage(const QImage& image) {
    if (!image.isNull())
        image_ = image;
}

void VisualCursorBitmap::SetFont(const QFont& font) {
    font_ = font;
    TextEffect.Font = font;
}

// Both forms of the alignment are stored together because DrawText needs both: plain text is laid
// out with format_, the text effect with textAlign_.
void VisualCursorBitmap::SetTextAlign(ContentAlignment a) {
    textAlign_ = a;
    format_ = drawing::ToStringFormat(a);
}

QImage VisualCursorBitmap::MakeTransparent(const QImage& bitmap, int alpha) {
    // Per pixel, so that alpha 51 of an opaque picture stays 51.
    QImage out = bitmap.convertToFormat(QImage::Format_ARGB32);
    const int a = std::clamp(alpha, 0, 255);
    for (int y = 0; y < out.height(); ++y) {
        // The non-const scanLine detaches shared pixel data, so the caller's image stays unchanged
        // even if the conversion had nothing to do.
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // Adding 127 before the division rounds to the nearest value: alpha 101 scaled by 128 is
        // 50.7 and becomes 51, where plain integer division would give 50.
        for (int x = 0; x < out.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), (qAlpha(line[x]) * a + 127) / 255);
    }
    return out;
}

// Stores its result in textArea_, which the picture size, the text box and the text rectangle are
// derived from. It therefore has to run before any of them, and GenerateBitmap calls it first.
void VisualCursorBitmap::MeasureText() {
    const QFontMetrics fm(font_);
    const int measuredWidth = fm.horizontalAdvance(Text);
    int textHeight = fm.height();
    if (WordWrap) {
        // Wrapping follows the box width just for the Height fit, where that width is kept. In the
        // other modes the text is measured against a width of 1000, so it breaks there or at its
        // own line ends.
        const int width = TextAutoFit == eTextAutoFit::Height ? TextBox.Size.width() : 1000;
        textHeight = fm.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, Text).height();
    }
    switch (TextAutoFit) {
    case eTextAutoFit::None:
        textArea_ = TextBox.Size;
        break;
    case eTextAutoFit::Width:
        // One pixel is added to the measured advance, so a text 60 wide gets an area of 61 and is
        // not shortened by the eliding in DrawText.
        textArea_ = QSize(measuredWidth + 1, TextBox.Size.height());
        break;
    case eTextAutoFit::Height:
        textArea_ = QSize(TextBox.Size.width(), textHeight);
        break;
    case eTextAutoFit::All:
        textArea_ = QSize(measuredWidth + 1, textHeight);
        break;
    }
    // Makes room for the shadow of the effect on top of the fitted size: an X offset of 2 with a
    // blur of 3 widens the area by 6.
    if (UseTextEffect) {
        textArea_ += QSize(int(std::nearbyint(TextEffect.Offset.X * TextEffect.ShadowBlur)),
                           int(std::nearbyint(TextEffect.Offset.Y * TextEffect.ShadowBlur)));
    }
}

// Works in two passes over DisplayStyle: the first finds the size, the second paints. The numbers
// added in the two must agree, so a margin changed in one has to be changed in the other and in
// the Draw methods.
QImage VisualCursorBitmap::GenerateBitmap() {
    MeasureText();
    const QSize ib = ImageBox.Size;
    int w = 0, h = 0;
    switch (DisplayStyle) {
    case ImageTextDisplayStyle::Text:
        w = textArea_.width() + 6;
        h = textArea_.height() + 6;
        break;
    case ImageTextDisplayStyle::Image:
        w = ib.width() + 5;
        h = ib.height() + 5;
        break;
    case ImageTextDisplayStyle::ImageAndText:
        // The 16 is the gap of 10 before the text box plus the 6 by which that box exceeds the
        // text area. With an image of 75 and a text area of 100 the box starts at 85, is 106 wide
        // and ends at 191, which is the sum here.
        w = ib.width() + textArea_.width() + 16;
        h = std::max(ib.height() + 6, textArea_.height() + 6);
        break;
    case ImageTextDisplayStyle::None:
        // The None style keeps w and h at 0 and so yields a clear 3 x 3 picture, not a null one.
        break;
    }
    QImage picture = NewPicture(w + 3, h + 3);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QSize enlarged = textArea_ + QSize(7, 7);
    // Layers go on from back to front: shadow, then box, then content. Visible governs the box and
    // its shadow; the image and the text are drawn either way.
    switch (DisplayStyle) {
    case ImageTextDisplayStyle::Image:
        if (DropShadow && ImageBox.Visible)
            DrawShadow(p, 0, 0, w, h);
        DrawImageBox(p);
        break;
    case ImageTextDisplayStyle::Text:
        if (TextBox.Visible) {
            if (DropShadow)
                DrawShadow(p, 0, 0, enlarged.width(), enlarged.height());
            DrawTextBox(p, 0, 0);
        }
        DrawText(p, 0, 0);
        break;
    case ImageTextDisplayStyle::ImageAndText: {
        if (DropShadow && ImageBox.Visible)
            DrawShadow(p, 0, 0, ib.width() + 5, ib.height() + 4);
        DrawImageBox(p);
        // Has to match the gap of 10 counted in the width above, or the text box would run past
        // the place reserved for it.
        const int x = ib.width() + 10;
        if (TextBox.Visible) {
            if (DropShadow)
                DrawShadow(p, x, 0, enlarged.width(), enlarged.height());
            DrawTextBox(p, x, 0);
        }
        DrawText(p, x, 0);
        break;
    }
    case ImageTextDisplayStyle::None:
        break;
    }
    return picture;
}

// Paints two strips, 5 pixels thick, along the right and bottom edges of the given rectangle,
// fading from black to clear. They start 5 pixels below the top and 5 right of the left edge,
// which makes the box look raised.
void VisualCursorBitmap::DrawShadow(QPainter& p, int x, int y, int w, int h) const {
    p.save();
    p.setPen(Qt::NoPen);
    QLinearGradient right(x + w - 1, 0, x + w + 5, 0);
    right.setColorAt(0, QColor(0, 0, 0));
    right.setColorAt(1, QColor(0, 0, 0, 0));
    p.setBrush(right);
    // The lower end is slanted. For a rectangle of 80 x 60 at the origin the inner edge stops at y
    // = 60 and the outer one at 65. The bottom strip has the same slant, so the two meet along the
    // corner's diagonal without overlapping.
    const QPointF rightStrip[] = {{double(x + w), double(y + 5)},
                                  {double(x + w + 5), double(y + 5)},
                                  {double(x + w + 5), double(y + h + 5)},
                                  {double(x + w), double(y + h)}};
    p.drawPolygon(rightStrip, 4);
    QLinearGradient bottom(0, y + h, 0, y + h + 5);
    bottom.setColorAt(0, QColor(0, 0, 0));
    bottom.setColorAt(1, QColor(0, 0, 0, 0));
    p.setBrush(bottom);
    const QPointF bottomStrip[] = {{double(x + 5), double(y + h)},
                                   {double(x + w), double(y + h)},
                                   {double(x + w + 5), double(y + h + 5)},
                                   {double(x + 5), double(y + h + 5)}};
    p.drawPolygon(bottomStrip, 4);
    p.restore();
}

// For a width of 75 the fill covers columns 0 to 78, the image 2 to 76, and the outline reaches
// column 79. The shadow width of ImageBox + 5 in GenerateBitmap follows from that last column.
void VisualCursorBitmap::DrawImageBox(QPainter& p) const {
    const int W = ImageBox.Size.width(), H = ImageBox.Size.height();
    if (ImageBox.Visible)
        p.fillRect(QRect(0, 0, W + 4, H + 4), WithAlpha(ImageBox.BackColor, ImageBox.Alpha()));
    if (!image_.isNull()) {
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture fades by its own transparency and the box fill by that of the box, so one
        // can change without the other. The border is drawn in its plain colour.
        p.drawImage(QRect(2, 2, W, H), MakeTransparent(image_, TransparencyToAlpha(imageTransparency_)));
        p.restore();
    }
    if (ImageBox.Visible)
        Outline(p, ImageBox.BorderColor, 0, 0, W + 4, H + 4);
}

// The box is 6 larger than the text area in both directions, which leaves 3 pixels on every side;
// DrawText starts its rectangle at the same offset of 3.
void VisualCursorBitmap::DrawTextBox(QPainter& p, int x, int y) const {
    const int w = textArea_.width() + 6, h = textArea_.height() + 6;
    p.fillRect(QRect(x, y, w, h), WithAlpha(TextBox.BackColor, TextBox.Alpha()));
    // Inset: the outline stays inside the box.
    Outline(p, TextBox.BorderColor, x, y, w - 1, h - 1);
}

void VisualCursorBitmap::DrawText(QPainter& p, int x, int y) {
    if (Text.isEmpty())
        return;
    const QRect r(x + 3, y + 3, textArea_.width(), textArea_.height() + 3);
    const int alpha = TransparencyToAlpha(textTransparency_);
    QBrush brush;
    // The transparency of the text enters through Solid. The two fades run from ForeColor as it
    // stands to the same colour at alpha 0.
    switch (TextFade) {
    case eTextFade::Linear: {
        QLinearGradient g(r.left(), 0, r.right(), 0);
        g.setColorAt(0, ForeColor);
        g.setColorAt(1, WithAlpha(ForeColor, 0));
        brush = QBrush(g);
        break;
    }
    case eTextFade::Path: {
        // Half the longer side is the radius, so the colour runs out at the ends of that side: a
        // rectangle of 100 x 33 gets a radius of 50.
        QRadialGradient g(r.center(), std::max(r.width(), r.height()) / 2.0);
        g.setColorAt(0, ForeColor);
        g.setColorAt(1, WithAlpha(ForeColor, 0));
        brush = QBrush(g);
        break;
    }
    case eTextFade::Solid:
        brush = QBrush(WithAlpha(ForeColor, alpha));
        break;
    }
    if (UseTextEffect) {
        // The effect draws with plain colours: a fade keeps its start colour.
        TextEffect.Font = font_;
        TextEffect.SetTextBrushColor(TextFade == eTextFade::Solid ? WithAlpha(ForeColor, alpha) : ForeColor);
        // Fonts, colours and alignment are handed over again at each drawing, since ForeColor,
        // ShadowColor and TextFade are public and may have changed since the last one. The shadow
        // takes its colour from here but keeps the alpha of the effect.
        TextEffect.SetShadowBrushColor(WithAlpha(ShadowColor, TextEffect.ShadowAlpha()));
        TextEffect.SetTextAlign(textAlign_);
        Graphics g(p);
        TextEffect.Draw(g, Rectangle(r.x(), r.y(), r.width(), r.height()), Text);
        return;
    }
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font_);
    // QPainter draws text with the pen, so the gradient has to be the pen's brush for the fade to
    // show in the letters.
    p.setPen(QPen(brush, 1));
    // Unwrapped text that is too wide ends in an ellipsis. Wrapped text is passed whole, because
    // eliding would cut it to a single line's width.
    const QString shown = WordWrap ? Text : QFontMetrics(font_).elidedText(Text, Qt::ElideRight, r.width());
    p.drawText(r, TextFlags(format_, WordWrap), shown);
    p.restore();
}

// --- VisualCursorFactory ---------------------------------------------------

std::unique_ptr<VisualCursorBitmap> VisualCursorFactory::Create(const QImage& image, int width, int height,
                                                                int imageTransparency, int imageBoxTransparency) {
    // The overloads pass their arguments on in the order of the matching constructor. Many
    // neighbours are plain ints, so a swapped pair would still compile.
    return std::make_unique<VisualCursorBitmap>(image, width, height, imageTransparency, imageBoxTransparency);
}

std::unique_ptr<VisualCursorBitmap> VisualCursorFactory::Create(const QString& text, int width, int height,
                                                                int textTransparency) {
    return std::make_unique<VisualCursorBitmap>(text, width, height, textTransparency);
}

std::unique_ptr<VisualCursorBitmap> VisualCursorFactory::Create(const QImage& image, int imgwidth, int imgheight,
                                                                const QString& text, int txtwidth, int txtheight,
                                                                int imageTransparency, int textTransparency) {
    return std::make_unique<VisualCursorBitmap>(image, imgwidth, imgheight, text, txtwidth, txtheight,
                                                imageTransparency, textTransparency);
}

std::unique_ptr<VisualCursorBitmap> VisualCursorFactory::Create(const QImage& bitmap, const QString& text,
                                                                int txtwidth, int txtheight, int imageTransparency,
                                                                int imageBoxTransparency, int imgwidth, int imgheight,
                                                                int textTransparency, int textBoxTransparency) {
    return std::make_unique<VisualCursorBitmap>(bitmap, text, txtwidth, txtheight, imageTransparency,
                                                imageBoxTransparency, imgwidth, imgheight, textTransparency,
                                                textBoxTransparency);
}

// --- BitmapCursorFactory ---------------------------------------------------

QImage BitmapCursorFactory::Compose(const QImage& bitmap, const std::optional<QCursor>& cursor) {
    // The hot spot is the corner of a 1 x 1 rectangle aligned within the picture. It is stored
    // before the early returns below, so CreateCursor has a current value even when no arrow is
    // drawn.
    const Rectangle box = drawing::AlignRectangle(Size(1, 1), Rectangle(0, 0, bitmap.width(), bitmap.height()),
                                                  HotSpotAlignment);
    hotSpot_ = QPoint(box.X, box.Y);
    if (!cursor)
        return bitmap;
    // Cursors made from a standard shape carry no pixmap; there is nothing to draw then and the
    // picture goes back unchanged.
    const QPixmap arrow = cursor->pixmap();
    if (arrow.isNull())
        return bitmap;
    // Places the arrow so that its hot spot falls on that of the picture. In a 20 x 20 picture
    // with hot spot (10, 10), a 32 x 32 arrow with hot spot (16, 16) starts at (-6, -6).
    const QRect cursorRect(hotSpot_ - cursor->hotSpot(), arrow.size());
    const QRect pictureRect(0, 0, bitmap.width(), bitmap.height());
    const QRect united = pictureRect.united(cursorRect);
    // The arrow may stick out to the left or top, so everything moves until the united area starts
    // at 0. In the example the shift is (6, 6), the result is 32 x 32 and the hot spot becomes
    // (16, 16). Leaving hotSpot_ unshifted would make the cursor point beside the arrow's tip.
    const QPoint shift = -united.topLeft();
    hotSpot_ += shift;
    QImage out = NewPicture(united.width(), united.height());
    QPainter p(&out);
    p.drawImage(shift, bitmap);
    p.drawPixmap(cursorRect.translated(shift).topLeft(), arrow);
    return out;
}

// Uses the hot spot left by the last Compose, so the bitmap should be the one that call returned.
// Before any Compose the hot spot is (0, 0).
QCursor BitmapCursorFactory::CreateCursor(const QImage& bitmap) {
    CursorBitmap = bitmap.convertToFormat(QImage::Format_ARGB32);
    return QCursor(QPixmap::fromImage(CursorBitmap), hotSpot_.x(), hotSpot_.y());
}

QCursor BitmapCursorFactory::CreateCursorWithArrow(const QImage& bitmap, const std::optional<QCursor>& cursor) {
    QImage composed = Compose(bitmap, cursor);
    if (composed.width() < 32 || composed.height() < 32) {
        // The extra space is added on the right and at the bottom, so the hot spot found by
        // Compose still holds. A picture of 20 x 40 becomes 32 x 40.
        QImage padded = NewPicture(std::max(32, composed.width()), std::max(32, composed.height()));
        QPainter p(&padded);
        p.drawImage(0, 0, composed);
        p.end();
        composed = padded;
    }
    return CreateCursor(composed);
}

// --- VisualCursorProvider --------------------------------------------------

VisualCursorProvider::VisualCursorProvider(QObject* parent)
    : VisualCursorProvider(std::make_unique<VisualCursorBitmap>(), parent) {}

// A null visual is replaced by a default one, so the later methods can use VisualCursor unchecked.
// The three arrows are loaded before the body runs because UpdateCursor already needs one: the
// initial effect, Qt::IgnoreAction, selects no_.
VisualCursorProvider::VisualCursorProvider(std::unique_ptr<VisualCursorBitmap> visual, QObject* parent)
    : QObject(parent),
      VisualCursor(visual ? std::move(visual) : std::make_unique<VisualCursorBitmap>()),
      no_(Resources::No()),
      move_(Resources::Move()),
      copy_(Resources::Copy()) {
    UpdateCursor(true);
}

void VisualCursorProvider::SetEffect(Qt::DropAction effect) {
    // Setting the same effect again costs nothing, as a rebuild paints the whole picture anew. It
    // also means that changes to VisualCursor or the scrolling stay unseen until the effect
    // differs or UpdateCursor is called.
    if (effect_ == effect)
        return;
    effect_ = effect;
    UpdateCursor(true);
}

// Scrolling takes precedence over the effect, so a pan arrow replaces the copy, move or no-drop
// one while it lasts.
std::optional<QCursor> VisualCursorProvider::GetArrowCursor() const {
    if (scrolling_ != eScrolling::No)
        return PanCursor(scrolling_);
    switch (effect_) {
    case Qt::IgnoreAction:
        return no_;
    case Qt::CopyAction:
        return copy_;
    case Qt::MoveAction:
        return move_;
    // Other effects, such as Qt::LinkAction, have no arrow here; Compose then returns the bare
    // picture.
    default:
        return std::nullopt;
    }
}

QImage VisualCursorProvider::ComposeBitmap(bool withArrow) {
    return CursorFactory.Compose(VisualCursor->GenerateBitmap(),
                                 withArrow ? GetArrowCursor() : std::optional<QCursor>());
}

void VisualCursorProvider::UpdateCursor(bool withArrow) {
    // ComposeBitmap is evaluated as the argument and so sets the hot spot before CreateCursor
    // reads it. This path does not pad small pictures to 32 x 32.
    CursorFactory.Cursor = CursorFactory.CreateCursor(ComposeBitmap(withArrow));
}

// --- DragImageFactory ------------------------------------------------------

namespace {
std::unique_ptr<VisualCursorProvider> ProviderFor(const QIcon& icon, const QString& text, int txtwidth, int txtheight,
                                                  int imageTransparency, int imageBoxTransparency, int imgwidth,
                                                  int imgheight, int textTransparency, int textBoxTransparency,
                                                  QIcon::Mode mode) {
    // The icon may deliver a smaller pixmap than requested; DrawImageBox stretches it to imgwidth
    // x imgheight. A null icon gives a null image, which selects the text-only style in the
    // constructor.
    const QImage image = icon.isNull() ? QImage() : icon.pixmap(QSize(imgwidth, imgheight), mode).toImage();
    return std::make_unique<VisualCursorProvider>(VisualCursorFactory::Create(
        image, text, txtwidth, txtheight, imageTransparency, imageBoxTransparency, imgwidth, imgheight,
        textTransparency, textBoxTransparency));
}
}  // namespace

// Takes icon and text from column 0. A null item is accepted and gives a provider with neither
// image nor text.
std::unique_ptr<VisualCursorProvider> DragImageFactory::Create(const QTreeWidgetItem* trvItm, int txtwidth,
                                                               int txtheight, int imageTransparency,
                                                               int imageBoxTransparency, int imgwidth, int imgheight,
                                                               int textTransparency, int textBoxTransparency) {
    // A tree node shows its selected image.
    return ProviderFor(trvItm ? trvItm->icon(0) : QIcon(), trvItm ? trvItm->text(0) : QString(), txtwidth, txtheight,
                       imageTransparency, imageBoxTransparency, imgwidth, imgheight, textTransparency,
                       textBoxTransparency, QIcon::Selected);
}

// Works like the tree overload, null item included, but takes the icon in its normal state.
std::unique_ptr<VisualCursorProvider> DragImageFactory::Create(const QListWidgetItem* lstItm, int txtwidth,
                                                               int txtheight, int imageTransparency,
                                                               int imageBoxTransparency, int imgwidth, int imgheight,
                                                               int textTransparency, int textBoxTransparency) {
    return ProviderFor(lstItm ? lstItm->icon() : QIcon(), lstItm ? lstItm->text() : QString(), txtwidth, txtheight,
                       imageTransparency, imageBoxTransparency, imgwidth, imgheight, textTransparency,
                       textBoxTransparency, QIcon::Normal);
}

// --- DragCursorGenerator ---------------------------------------------------

DragCursorGenerator::DragCursorGenerator() : Image(NewPicture(75, 100)) {}

void DragCursorGenerator::SetTextAlign(ContentAlignment a) {
    textAlign_ = a;
    format_ = drawing::ToStringFormat(a);
}

// The canvas size limits the measuring of the text; it does not set the size of the result, which
// comes from the text and ImageSize.
QImage DragCursorGenerator::Generate(const QSize& canvasSize) const {
    if (DisplayStyle == ImageTextDisplayStyle::None)
        return QImage();
    // Comes after the None check, so that style needs no font, but before the styles are told
    // apart, so a picture with just an image needs one too.
    if (!Font)
        throw std::invalid_argument("A font is needed to draw the drag picture");
    const QFontMetrics fm(*Font);
    const QRect measured = fm.boundingRect(QRect(QPoint(0, 0), canvasSize), format_.toQtFlags(), Text);
    // Leaves 5 pixels around the measured text on every side if it is centred.
    const QSize T = measured.size() + QSize(10, 10);
    const QSize is = imageSize_;
    // Both helpers open a painter of their own. An image takes one active painter at a time, which
    // is why the outlines below are drawn in inner blocks that end before a helper is called.
    auto drawText = [&](QImage& picture, const QRect& r) {
        QPainter p(&picture);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(*Font);
        p.setPen(ForeColor);
        p.drawText(r, format_.toQtFlags(), Text);
    };
    auto drawImage = [&](QImage& picture, const QPoint& at) {
        QPainter p(&picture);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(at, is), Image);
    };
    QImage picture;
    switch (DisplayStyle) {
    case ImageTextDisplayStyle::ImageAndText: {
        // A text measured at 60 x 15 gives T a width of 70; with an image of 50 x 65 the picture
        // is 130 x 75. The image covers columns 5 to 54 and the text rectangle starts at 55.
        picture = NewPicture(T.width() + is.width() + 10, is.height() + 10);
        {
            QPainter p(&picture);
            Outline(p, BorderColor, 0, 0, picture.width() - 1, picture.height() - 1);
        }
        drawText(picture, QRect(is.width() + 5, 0, T.width(), picture.height()));
        drawImage(picture, QPoint(5, 5));
        break;
    }
    case ImageTextDisplayStyle::Text: {
        picture = NewPicture(T.width(), T.height());
        {
            QPainter p(&picture);
            // Outline covers one pixel more than the size it is given, so the 1 is taken off to
            // keep the right and bottom lines inside the picture.
            Outline(p, BorderColor, 0, 0, picture.width() - 1, picture.height() - 1);
        }
        drawText(picture, picture.rect());
        break;
    }
    case ImageTextDisplayStyle::Image: {
        picture = NewPicture(is.width(), is.height());
        // Here the image fills the picture to its edges, so the border has to be drawn afterwards
        // or the image would cover it.
        drawImage(picture, QPoint(0, 0));
        QPainter p(&picture);
        Outline(p, BorderColor, 0, 0, picture.width() - 1, picture.height() - 1);
        break;
    }
    case ImageTextDisplayStyle::None:
        break;
    }
    return picture;
}

}  // namespace karvolin::windows::forms
