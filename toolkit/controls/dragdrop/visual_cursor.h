// Visual drag cursors: a semi-transparent picture of what is dragged (an
// image box, a text box or both, with drop shadows) with the copy, move or
// no-drop arrow drawn over it, turned into a cursor whose hot spot is the
// arrow's. Also a simpler picture generator for drag images.
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

#include "toolkit/skinning/drawing_primitives.h"
#include "toolkit/skinning/drawing_types.h"

class QListWidgetItem;
class QTreeWidgetItem;

namespace karvolin::windows::forms {

enum class ImageTextDisplayStyle { None = 0, Text = 1, Image = 2, ImageAndText = 3 };
enum class eTextAutoFit { None = 0, Width = 1, Height = 2, All = 3 };
enum class eTextFade { Solid = 0, Linear = 1, Path = 2 };
enum class eScrolling { No = 0, ScrollUp = 1, ScrollDn = 2, ScrollLeft = 3, ScrollRight = 4 };

// A transparency limited to 0..100, as alpha: t = 0 gives 255, 80 gives 51.
int TransparencyToAlpha(int transparency);

class VisualCursorBox {
public:
    QSize Size;
    bool Visible = false;
    QColor BackColor = QColor(255, 255, 255);
    QColor BorderColor = QColor(0, 0, 0);
    int Transparency() const { return transparency_; }
    void SetTransparency(int t) { transparency_ = std::clamp(t, 0, 100); }
    int Alpha() const { return TransparencyToAlpha(transparency_); }

private:
    int transparency_ = 80;
};

class IBitmapGenerator {
public:
    virtual ~IBitmapGenerator() = default;
    virtual QImage GenerateBitmap() = 0;
};

class VisualCursorBitmap : public IBitmapGenerator {
public:
    VisualCursorBitmap();
    VisualCursorBitmap(const QImage& image, int width, int height, int imageTransparency, int imageBoxTransparency);
    VisualCursorBitmap(const QString& text, int width, int height, int textTransparency);
    VisualCursorBitmap(const QImage& image, int imgwidth, int imgheight, const QString& text, int txtwidth,
                       int txtheight, int imageTransparency, int textTransparency);
    VisualCursorBitmap(const QImage& bitmap, const QString& text, int txtwidth, int txtheight, int imageTransparency,
                       int imageBoxTransparency, int imgwidth, int imgheight, int textTransparency,
                       int textBoxTransparency);

    VisualCursorBox ImageBox;
    VisualCursorBox TextBox;

    QImage Image() const { return image_; }
    // A null image is ignored.
    void SetImage(const QImage& image);
    int ImageTransparency() const { return imageTransparency_; }
    void SetImageTransparency(int t) { imageTransparency_ = std::clamp(t, 0, 100); }
    QString Text;
    int TextTransparency() const { return textTransparency_; }
    void SetTextTransparency(int t) { textTransparency_ = std::clamp(t, 0, 100); }
    QFont Font() const { return font_; }
    // Also the text effect's font.
    void SetFont(const QFont& font);
    QColor ForeColor = QColor(0, 0, 255);
    QColor ShadowColor = QColor(0, 0, 0);
    ContentAlignment TextAlign() const { return textAlign_; }
    void SetTextAlign(ContentAlignment a);
    eTextFade TextFade = eTextFade::Solid;
    bool WordWrap = false;
    eTextAutoFit TextAutoFit = eTextAutoFit::None;
    bool UseTextEffect = false;
    karvolin::windows::forms::TextEffect TextEffect;
    ImageTextDisplayStyle DisplayStyle = ImageTextDisplayStyle::Text;
    bool DropShadow = true;

    // The text area of the last generation.
    QSize TextArea() const { return textArea_; }

    // A new 32-bit ARGB picture; the caller owns it.
    QImage GenerateBitmap() override;
    // A copy drawn with its alpha scaled by alpha / 255.
    static QImage MakeTransparent(const QImage& bitmap, int alpha);

private:
    void MeasureText();
    void DrawShadow(QPainter& p, int x, int y, int w, int h) const;
    void DrawImageBox(QPainter& p) const;
    void DrawTextBox(QPainter& p, int x, int y) const;
    void DrawText(QPainter& p, int x, int y);

    QImage image_;
    int imageTransparency_ = 0;
    int textTransparency_ = 0;
    QFont font_;
    ContentAlignment textAlign_ = ContentAlignment::TopCenter;
    // The text format stays near, near until TextAlign is set.
    drawing::StringFormat format_;
    QSize textArea_{100, 30};
};

class VisualCursorFactory {
public:
    VisualCursorFactory() = delete;
    static std::unique_ptr<VisualCursorBitmap> Create(const QImage& image, int width, int height,
                                                      int imageTransparency = 0, int imageBoxTransparency = 80);
    static std::unique_ptr<VisualCursorBitmap> Create(const QString& text, int width, int height,
                                                      int textTransparency = 0);
    static std::unique_ptr<VisualCursorBitmap> Create(const QImage& image, int imgwidth, int imgheight,
                                                      const QString& text, int txtwidth, int txtheight,
                                                      int imageTransparency = 0, int textTransparency = 0);
    static std::unique_ptr<VisualCursorBitmap> Create(const QImage& bitmap, const QString& text, int txtwidth,
                                                      int txtheight, int imageTransparency, int imageBoxTransparency,
                                                      int imgwidth, int imgheight, int textTransparency,
                                                      int textBoxTransparency);
};

class BitmapCursorFactory {
public:
    // Qt cursors carry the picture's own alpha, so the cursor is the same
    // with either setting; the switch is kept for callers that set it.
    bool TransparentBackground = false;
    QCursor Cursor = QCursor(Qt::ArrowCursor);
    QImage CursorBitmap;
    ContentAlignment HotSpotAlignment = ContentAlignment::MiddleCenter;
    QPoint HotSpot() const { return hotSpot_; }

    // The picture with the cursor's arrow drawn in so that both hot spots
    // meet; without a cursor picture the picture itself. Sets HotSpot.
    QImage Compose(const QImage& bitmap, const std::optional<QCursor>& cursor);
    // A cursor of the picture with its hot spot at HotSpot; sets CursorBitmap.
    QCursor CreateCursor(const QImage& bitmap);
    // Compose, pad to at least 32 x 32, CreateCursor.
    QCursor CreateCursorWithArrow(const QImage& bitmap, const std::optional<QCursor>& cursor);

private:
    QPoint hotSpot_;
};

class VisualCursorProvider : public QObject {
    Q_OBJECT
public:
    explicit VisualCursorProvider(QObject* parent = nullptr);
    explicit VisualCursorProvider(std::unique_ptr<VisualCursorBitmap> visual, QObject* parent = nullptr);

    std::unique_ptr<VisualCursorBitmap> VisualCursor;
    BitmapCursorFactory CursorFactory;

    Qt::DropAction Effect() const { return effect_; }
    // A change rebuilds the cursor.
    void SetEffect(Qt::DropAction effect);
    eScrolling Scrolling() const { return scrolling_; }
    // Read when the cursor is next rebuilt.
    void SetScrolling(eScrolling s) { scrolling_ = s; }

    // The arrow for the scrolling direction, else for the effect; none for
    // the platform's default cursor.
    std::optional<QCursor> GetArrowCursor() const;
    void UpdateCursor(bool withArrow);
    QImage ComposeBitmap(bool withArrow);

private:
    QCursor no_, move_, copy_;
    Qt::DropAction effect_ = Qt::IgnoreAction;
    eScrolling scrolling_ = eScrolling::No;
};

class DragImageFactory {
public:
    DragImageFactory() = delete;
    static std::unique_ptr<VisualCursorProvider> Create(const QTreeWidgetItem* trvItm, int txtwidth, int txtheight,
                                                        int imageTransparency = 0, int imageBoxTransparency = 80,
                                                        int imgwidth = 50, int imgheight = 50,
                                                        int textTransparency = 100, int textBoxTransparency = 100);
    static std::unique_ptr<VisualCursorProvider> Create(const QListWidgetItem* lstItm, int txtwidth, int txtheight,
                                                        int imageTransparency = 0, int imageBoxTransparency = 80,
                                                        int imgwidth = 50, int imgheight = 50,
                                                        int textTransparency = 0, int textBoxTransparency = 80);
};

class DragCursorGenerator {
public:
    DragCursorGenerator();

    QString Text;
    QColor ForeColor = QColor(178, 34, 34);
    ContentAlignment TextAlign() const { return textAlign_; }
    void SetTextAlign(ContentAlignment a);
    QImage Image;
    QSize ImageSize() const { return imageSize_; }
    void SetImageSize(const QSize& s) { imageSize_ = QSize(std::max(1, s.width()), std::max(1, s.height())); }
    ImageTextDisplayStyle DisplayStyle = ImageTextDisplayStyle::ImageAndText;
    QColor BorderColor = QColor(0, 0, 205);
    // Must be set before generating.
    std::optional<QFont> Font;

    // A new picture; null for the None style. Throws std::invalid_argument
    // without a font.
    QImage Generate(const QSize& canvasSize) const;

private:
    ContentAlignment textAlign_ = ContentAlignment::MiddleCenter;
    drawing::StringFormat format_;
    QSize imageSize_{50, 65};
};

}  // namespace karvolin::windows::forms
