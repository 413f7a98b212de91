/*
 * Reads skin definitions and paints bitmap frames from them. SkinXmlNode::Parse turns the text
 * into a tree, and SkinImagePart::Read takes a node of it plus a bitmap and yields frame size and
 * margins. SkinImagePainter builds an ImageStrip over that part and splits a target rectangle into
 * centre, edges and corners. Each piece goes through ImageStrip::Draw, which aligns and clips it
 * with PlaceAxis before it moves the source to the wanted frame. Bad definitions are reported by
 * exceptions, while pieces with no area are skipped silently.
 */
#include "toolkit/skinning/skins/skin_image.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace karvolin::windows::forms {

// Looks at direct children only. The pointer leads into the children vector, so it holds only as
// long as this node lives and that vector is not changed.
const SkinXmlNode* SkinXmlNode::Child(const QString& childName) const {
    for (const auto& c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

const SkinXmlNode& SkinXmlNode::Required(const QString& childName) const {
    if (const SkinXmlNode* c = Child(childName))
        return *c;
    throw std::runtime_error("element " + childName.toStdString() + " missing below " + name.toStdString());
}

SkinXmlNode SkinXmlNode::Parse(const QString& xml) {
    QXmlStreamReader reader(xml);
    SkinXmlNode root;
    // The path from the root to the element being read. Its pointers stay valid because only the
    // innermost open element gains children: a vector that reallocates holds closed siblings,
    // never a node on this path.
    std::vector<SkinXmlNode*> open;
    bool haveRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            throw std::runtime_error("skin definitions take no document type");
        case QXmlStreamReader::StartElement:
            if (open.empty()) {
                if (haveRoot)
                    throw std::runtime_error("more than one root element");
                haveRoot = true;
                root.name = reader.name().toString();
                open.push_back(&root);
            } else {
                // Only the local name is kept; attributes are not read.
                open.back()->children.push_back({reader.name().toString(), {}, {}});
                open.push_back(&open.back()->children.back());
            }
            break;
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        // Text may arrive in several pieces and around child elements, so it is appended: x and y
        // around a child become "xy". Indentation is collected too, which is why the parsers below
        // trim.
        case QXmlStreamReader::Characters:
            if (!open.empty())
                open.back()->text += reader.text();
            break;
        default:
            break;
        }
    }
    // An error also ends the loop above, so without this check a half-read tree would be returned
    // as if complete.
    if (reader.hasError())
        throw std::runtime_error("malformed skin definition: " + reader.errorString().toStdString());
    if (!haveRoot)
        throw std::runtime_error("empty skin definition");
    return root;
}

// --- parsers -----------------------------------------------------------

int SkinImagePart::ParseInt(const QString& text) {
    // Blank text, trailing letters and values beyond the range of int all clear ok. Base 10 is
    // fixed, so "010" is 10 and "0x10" is refused.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw SkinFormatError("not a whole number: \"" + text.toStdString() + "\"");
    return v;
}

namespace {
QStringList Pieces(const QString& text, int count, const char* message) {
    // Empty pieces count: "1,2," has three and fails as a size, while "1," has two and fails later
    // in ParseInt. A wrong count throws invalid_argument, which is a logic_error, whereas
    // SkinFormatError is a runtime_error; a handler for only one of them misses the other.
    const QStringList pieces = text.split(QLatin1Char(','));
    if (pieces.size() != count)
        throw std::invalid_argument(message);
    return pieces;
}
}  // namespace

Size SkinImagePart::ParseSize(const QString& text) {
    const QStringList p = Pieces(text, 2, "a size needs two parts");
    return {ParseInt(p[0]), ParseInt(p[1])};
}

Padding SkinImagePart::ParsePadding(const QString& text) {
    const QStringList p = Pieces(text, 4, "a padding needs four parts");
    return {ParseInt(p[0]), ParseInt(p[1]), ParseInt(p[2]), ParseInt(p[3])};
}

QColor SkinImagePart::ParseColor(const QString& text) {
    const QStringList p = Pieces(text, 3, "a colour needs 3 parts");
    // All three numbers are parsed before any range check, so "300,x,0" is reported as a format
    // error, not as out of range.
    const int r = ParseInt(p[0]), g = ParseInt(p[1]), b = ParseInt(p[2]);
    for (int c : {r, g, b})
        if (c < 0 || c > 255)
            throw std::out_of_range("colour component " + std::to_string(c) + " outside 0 to 255");
    return QColor(r, g, b);
}

bool SkinImagePart::ParseBool(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    throw SkinFormatError("not true or false: \"" + text.toStdString() + "\"");
}

std::shared_ptr<SkinImagePart> SkinImagePart::Read(const SkinXmlNode& node, const SkinResourceManager& resources,
                                                   const QString& imageName) {
    auto part = std::make_shared<SkinImagePart>();
    part->Image = resources.Image(imageName);
    if (part->Image.isNull())
        throw std::runtime_error("bitmap " + imageName.toStdString() + " missing");
    // Other elements are ignored and a missing one leaves the member's default. If an element is
    // repeated the last one wins, unlike Child, which returns the first.
    for (const auto& child : node.children) {
        if (child.name == QLatin1String("ImageSize"))
            part->ImageSize = ParseSize(child.text);
        else if (child.name == QLatin1String("ImagePadding"))
            part->ImagePadding = ParsePadding(child.text);
    }
    return part;
}

// --- ImageStrip --------------------------------------------------------

ImageStrip::ImageStrip(bool vertical, Size frameSize, QImage image)
    : image_(std::move(image)), frameSize_(frameSize), vertical_(vertical) {}

namespace {
// Places a source span of `len` in the destination span [dstart, dstart +
// dlen) by the alignment, clips it there and trims the source to match.
// False when nothing of it remains.
bool PlaceAxis(int dstart, int dlen, int& sstart, int& slen, DrawingAlign align, int& start, int& len) {
    // Stretching leaves the source span alone and takes the full destination, so the scaling
    // happens in DrawImage.
    if (align == DrawingAlign::Stretch) {
        start = dstart;
        len = dlen;
        return len > 0 && slen > 0;
    }
    // The other alignments keep the size and cut what does not fit. For a source of 16 in a
    // destination of 10 at 0, Near keeps pixels 0 to 9, Far starts at -6 and keeps 6 to 15, and
    // Center starts at -3 and keeps 3 to 12.
    start = dstart;
    if (align == DrawingAlign::Center)
        start = dstart + (dlen - slen) / 2;
    else if (align == DrawingAlign::Far)
        start = dstart + dlen - slen;
    const int clippedStart = std::max(start, dstart);
    const int clippedEnd = std::min(start + slen, dstart + dlen);
    const int clipped = clippedEnd - clippedStart;
    if (clipped <= 0)
        return false;
    if (clipped != slen) {
        sstart += clippedStart - start;
        slen = std::min(clipped, slen);
    }
    start = clippedStart;
    len = clipped;
    return slen > 0;
}
}  // namespace

bool ImageStrip::Place(Rectangle dest, Rectangle& source, DrawingAlign horizontal, DrawingAlign vertical,
                       Rectangle& box) const {
    if (source.IsEmpty())
        source = Rectangle(0, 0, frameSize_.Width, frameSize_.Height);
    if (source.HasNoArea())
        return false;
    box = dest;
    // The second axis is not placed when the first one fails, so after false neither source nor
    // box may be used.
    return PlaceAxis(dest.Y, dest.Height, source.Y, source.Height, vertical, box.Y, box.Height) &&
           PlaceAxis(dest.X, dest.Width, source.X, source.Width, horizontal, box.X, box.Width);
}

void ImageStrip::Draw(Graphics& g, int index, Rectangle dest, Rectangle source, DrawingAlign horizontal,
                      DrawingAlign vertical) const {
    Rectangle box;
    if (image_.isNull() || !Place(dest, source, horizontal, vertical, box) || box.HasNoArea())
        return;
    // The frame offset comes last because Place works in coordinates of a single frame. In a
    // side-by-side strip of frames 15 wide, frame 1 moves the source 15 to the right.
    if (vertical_)
        source.Offset(0, index * frameSize_.Height);
    else
        source.Offset(index * frameSize_.Width, 0);
    g.DrawImage(image_, box, source);
}

// --- SkinImagePainter --------------------------------------------------

SkinImagePainter::SkinImagePainter(std::shared_ptr<SkinImagePart> part)
    : part_(std::move(part)), strip_(false, part_->ImageSize, part_->Image) {
    // The result is stored in the shared part, so a later painter of the same part finds it set. A
    // 15 by 30 frame with margins of 4 gets the centre (4, 4, 7, 22). The strip took its own
    // copies of size and bitmap, so later changes to the part do not reach it.
    if (part_->CenterRectangle.IsEmpty()) {
        const Padding& p = part_->ImagePadding;
        part_->CenterRectangle = Rectangle(p.Left, p.Top, part_->ImageSize.Width - p.Left - p.Right,
                                           part_->ImageSize.Height - p.Top - p.Bottom);
    }
}

namespace {
Rectangle Shrunk(const Rectangle& r, const Padding& p) {
    return {r.X + p.Left, r.Y + p.Top, r.Width - p.Left - p.Right, r.Height - p.Top - p.Bottom};
}
}  // namespace

void SkinImagePainter::Draw(Graphics& g, const Rectangle& bounds, int frame) const {
    const Rectangle inner = Shrunk(bounds, part_->ImagePadding);
    if (!part_->CenterRectangle.IsEmpty())
        strip_.Draw(g, frame, inner, part_->CenterRectangle, DrawingAlign::Stretch, DrawingAlign::Stretch);
    DrawBorders(g, bounds, frame);
}

void SkinImagePainter::DrawBorders(Graphics& g, const Rectangle& bounds, int frame) const {
    const Padding& p = part_->ImagePadding;
    const Rectangle f(0, 0, part_->ImageSize.Width, part_->ImageSize.Height);
    const Rectangle inner = Shrunk(bounds, p);
    // Gives up only when both directions are used up by the margins. With one left, the corners
    // and the edges along it are still drawn.
    if (inner.Width <= 0 && inner.Height <= 0)
        return;
    const int sideHeight = f.Height - p.Top - p.Bottom;
    const int rowWidth = f.Width - p.Left - p.Right;
    using A = DrawingAlign;
    // Edges keep their thickness and stretch only along their length.
    if (inner.Height > 0) {
        if (p.Left > 0)
            strip_.Draw(g, frame, {bounds.X, inner.Y, p.Left, inner.Height}, {f.X, f.Y + p.Top, p.Left, sideHeight},
                        A::Near, A::Stretch);
        if (p.Right > 0)
            strip_.Draw(g, frame, {bounds.Right() - p.Right, inner.Y, p.Right, inner.Height},
                        {f.Right() - p.Right, f.Y + p.Top, p.Right, sideHeight}, A::Far, A::Stretch);
    }
    if (inner.Width > 0) {
        if (p.Top > 0)
            strip_.Draw(g, frame, {inner.X, bounds.Top(), inner.Width, p.Top}, {f.X + p.Left, f.Top(), rowWidth, p.Top},
                        A::Stretch, A::Near);
        if (p.Bottom > 0)
            strip_.Draw(g, frame, {inner.X, bounds.Bottom() - p.Bottom, inner.Width, p.Bottom},
                        {f.X + p.Left, f.Bottom() - p.Bottom, rowWidth, p.Bottom}, A::Stretch, A::Far);
    }
    // Corners are placed unscaled against the whole bounds, so they are clipped when space is
    // short. At width 6 with margins of 4, the left corner covers columns 0 to 3 and the right
    // one, drawn later, covers 2 to 5.
    if (p.Left > 0 && p.Top > 0)
        strip_.Draw(g, frame, bounds, {f.X, f.Y, p.Left, p.Top}, A::Near, A::Near);
    if (p.Right > 0 && p.Top > 0)
        strip_.Draw(g, frame, bounds, {f.Right() - p.Right, f.Top(), p.Right, p.Top}, A::Far, A::Near);
    if (p.Left > 0 && p.Bottom > 0)
        strip_.Draw(g, frame, bounds, {f.X, f.Bottom() - p.Bottom, p.Left, p.Bottom}, A::Near, A::Far);
    if (p.Right > 0 && p.Bottom > 0)
        strip_.Draw(g, frame, bounds, {f.Right() - p.Right, f.Bottom() - p.Bottom, p.Right, p.Bottom}, A::Far, A::Far);
}

}  // namespace karvolin::windows::forms
