#pragma once
// Cutting frames out of skin bitmaps: a strip of equally sized frames, and
// nine-slice painting of one frame with fixed margins. Also the small text
// parsers of the skin definitions.
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

#include "toolkit/skinning/drawing_types.h"

namespace karvolin::windows::forms {

enum class DrawingAlign { Near = 0, Center = 1, Far = 2, Stretch = 3 };

// A piece of text that is not a whole decimal number.
class SkinFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One element of a parsed skin definition.
struct SkinXmlNode {
    QString name;
    QString text;
    std::vector<SkinXmlNode> children;
    // The first child of that name, or none.
    const SkinXmlNode* Child(const QString& childName) const;
    // The first child of that name; throws when there is none.
    const SkinXmlNode& Required(const QString& childName) const;
    // Parses a whole document; throws on malformed text or a document type.
    static SkinXmlNode Parse(const QString& xml);
};

// Where a skin takes its definition text and its bitmaps from.
class SkinResourceManager {
public:
    virtual ~SkinResourceManager() = default;
    virtual QString Text(const QString& name) const = 0;
    // A null image when there is no such entry.
    virtual QImage Image(const QString& name) const = 0;
};

// Equally sized frames of one bitmap, side by side or stacked.
class ImageStrip {
public:
    ImageStrip() = default;
    ImageStrip(bool vertical, Size frameSize, QImage image);

    const QImage& Image() const { return image_; }
    void SetImage(QImage image) { image_ = std::move(image); }
    Size ImageSize() const { return frameSize_; }
    void SetImageSize(Size s) { frameSize_ = s; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }

    // Draws frame `index` (its `source` part; the whole frame when source is
    // empty) into dest, placed by the two alignments and clipped to dest.
    void Draw(Graphics& g, int index, Rectangle dest, Rectangle source, DrawingAlign horizontal,
              DrawingAlign vertical) const;
    // Where the frame's part lands, and which source part is drawn there;
    // false when nothing would be drawn. Frame offset not yet applied.
    bool Place(Rectangle dest, Rectangle& source, DrawingAlign horizontal, DrawingAlign vertical,
               Rectangle& box) const;

private:
    QImage image_;
    Size frameSize_{16, 16};
    bool vertical_ = false;
};

// One nine-slice image as a skin definition describes it.
class SkinImagePart {
public:
    QImage Image;
    Size ImageSize;
    Padding ImagePadding;
    Rectangle CenterRectangle;  // empty until a painter sets it

    // The part `node` describes, over bitmap `imageName` of the resources.
    static std::shared_ptr<SkinImagePart> Read(const SkinXmlNode& node, const SkinResourceManager& resources,
                                               const QString& imageName);
    static Size ParseSize(const QString& text);
    static QColor ParseColor(const QString& text);
    static bool ParseBool(const QString& text);
    static Padding ParsePadding(const QString& text);
    // One decimal integer (surrounding blanks and a sign allowed).
    static int ParseInt(const QString& text);
};

// Paints a SkinImagePart stretched to any rectangle, margins kept.
class SkinImagePainter {
public:
    explicit SkinImagePainter(std::shared_ptr<SkinImagePart> part);
    const SkinImagePart& Part() const { return *part_; }
    // Centre, edges and corners.
    void Draw(Graphics& g, const Rectangle& bounds, int frame) const;
    // Edges and corners only.
    void DrawBorders(Graphics& g, const Rectangle& bounds, int frame) const;

private:
    std::shared_ptr<SkinImagePart> part_;
    ImageStrip strip_;
};

}  // namespace karvolin::windows::forms
