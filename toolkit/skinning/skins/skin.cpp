/*
 * Supplies the built-in skins' resources and paints a form's caption, buttons and borders with
 * them. Load takes the resource manager for the style, parses its definition and builds the
 * painters, glyph strips and colours that PaintNonClient later draws with, so it has to succeed
 * before the first paint. RoundedRegion and SetRegion are independent of Load and work from the
 * window size alone. The resource managers are function-local statics shared by all skins of a
 * style, which keeps the raw pointer in a skin valid.
 */
#include "toolkit/skinning/skins/skin.h"

#include <QFile>
#include <QHash>
#include <QIcon>
#include <QPainter>

#include <cmath>
#include <exception>

#include "platform/widgets/forms/form.h"
#include "platform/widgets/system/system_metrics.h"
#include "toolkit/skinning/skins/skin_artwork.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::FormWindowState;
using ::pellumo::platform::SystemMetrics;

namespace {

// Keeps the container pointer without copying the text, so it must outlive the object; the string
// literals passed below do.
class BuiltInResources : public SkinResourceManager {
public:
    BuiltInResources(Office2007Style style, const char* container) : style_(style), container_(container) {}
    QString Text(const QString& name) const override {
        if (name != QLatin1String("SkinDefinition"))
            return {};
        // The container name picks the file: "Office2007Luna" reads
        // :/karvolin/skins/Office2007Luna.xml. A file that can't be opened gives an empty text,
        // not an exception.
        QFile file(QStringLiteral(":/karvolin/skins/%1.xml").arg(QLatin1String(container_)));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }
    QImage Image(const QString& name) const override {
        auto it = cache_.find(name);
        // Each bitmap is painted once per style and then served from the cache, whatever the
        // number of skins using it. A null image is cached as well, so a name that failed once is
        // not painted again.
        if (it == cache_.end())
            it = cache_.insert(name, PaintSkinBitmap(style_, name));
        return it.value();
    }

private:
    Office2007Style style_;
    const char* container_;
    mutable QHash<QString, QImage> cache_;
};

}  // namespace

const SkinResourceManager& DefaultSkins::Office2007Luna() {
    static const BuiltInResources r(Office2007Style::LunaBlue, "Office2007Luna");
    return r;
}
const SkinResourceManager& DefaultSkins::Office2007Obsidian() {
    static const BuiltInResources r(Office2007Style::ObsidianBlack, "Office2007Obsidian");
    return r;
}
const SkinResourceManager& DefaultSkins::Office2007Silver() {
    static const BuiltInResources r(Office2007Style::Silver, "Office2007Silver");
    return r;
}
const SkinResourceManager& DefaultSkins::Office2010Blue() {
    static const BuiltInResources r(Office2007Style::Office2010Blue, "Office2010Blue");
    return r;
}

const SkinResourceManager* DefaultSkins::ResourceManager(Office2007Style style) {
    switch (style) {
    case Office2007Style::LunaBlue:
        return &Office2007Luna();
    case Office2007Style::ObsidianBlack:
        return &Office2007Obsidian();
    case Office2007Style::Silver:
        return &Office2007Silver();
    case Office2007Style::Office2010Blue:
        return &Office2010Blue();
    }
    // Reached only by a value cast from outside the enumeration; Load turns the null into a
    // SkinLoadError.
    return nullptr;
}

// --- BuiltInSkin -------------------------------------------------------

void BuiltInSkin::SelectResources() { resources_ = DefaultSkins::ResourceManager(style_); }

// The suffix selects the bitmap set: with "Small", the close glyph comes from "CloseIconSmall".
// All four strips use the one IconSize of the button node. A missing bitmap throws, which Load
// wraps.
void BuiltInSkin::LoadGlyphs(Glyphs& glyphs, const SkinXmlNode& button, const QString& suffix) {
    const Size size = SkinImagePart::ParseSize(button.Required(QStringLiteral("IconSize")).text);
    auto strip = [&](const char* name) {
        QImage image = resources_->Image(QLatin1String(name) + suffix);
        if (image.isNull())
            throw std::runtime_error(std::string("bitmap ") + name + suffix.toStdString() + " missing");
        return ImageStrip(true, size, image);
    };
    glyphs.close = strip("CloseIcon");
    glyphs.restore = strip("RestoreIcon");
    glyphs.maximize = strip("MaximizeIcon");
    glyphs.minimize = strip("MinimizeIcon");
}

void BuiltInSkin::Load() {
    // Cleared first and set only at the very end, so a failed reload leaves the skin unpaintable
    // instead of mixing old and new parts.
    loaded_ = false;
    // Virtual, so a subclass can supply other resources. It stands outside the try: an exception
    // from an override reaches the caller unwrapped.
    SelectResources();
    try {
        if (resources_ == nullptr)
            throw std::runtime_error("no resources for this skin style");
        const SkinXmlNode root = SkinXmlNode::Parse(resources_->Text(QStringLiteral("SkinDefinition")));
        const SkinXmlNode& form = root.Required(QStringLiteral("Form"));
        const SkinXmlNode& caption = form.Required(QStringLiteral("Caption"));
        const SkinXmlNode& normal = caption.Required(QStringLiteral("NormalButton"));
        const SkinXmlNode& small = caption.Required(QStringLiteral("SmallButton"));
        border_ = std::make_unique<SkinImagePainter>(
            SkinImagePart::Read(form.Required(QStringLiteral("Border")), *resources_, QStringLiteral("FormBorder")));
        caption_ = std::make_unique<SkinImagePainter>(SkinImagePart::Read(
            caption.Required(QStringLiteral("Background")), *resources_, QStringLiteral("FormCaption")));
        LoadGlyphs(normalGlyphs_, normal, QString());
        normalButton_ = std::make_unique<SkinImagePainter>(
            SkinImagePart::Read(normal, *resources_, QStringLiteral("FormCaptionButton")));
        LoadGlyphs(smallGlyphs_, small, QStringLiteral("Small"));
        smallButton_ = std::make_unique<SkinImagePainter>(
            SkinImagePart::Read(small, *resources_, QStringLiteral("FormCaptionButton")));
        activeCaption_ = SkinImagePart::ParseColor(form.Required(QStringLiteral("ActiveCaption")).text);
        inactiveCaption_ = SkinImagePart::ParseColor(form.Required(QStringLiteral("InactiveCaption")).text);
        centerCaption_ = SkinImagePart::ParseBool(form.Required(QStringLiteral("CenterCaption")).text);
    } catch (...) {
        // Keeps the original exception nested, so callers catch one type and can still unpack the
        // cause.
        std::throw_with_nested(SkinLoadError());
    }
    loaded_ = true;
}

int BuiltInSkin::CornerCut(int row) {
    // The ellipse of a 9 x 9 rounding, sampled at pixel centres.
    constexpr double r = 4.5;
    if (row < 0 || row >= 5)
        return 0;
    const double dy = r - (row + 0.5);
    // Worked through for row 0: dy is 4, the half chord is about 2.06, and 4.5 - 2.06 rounds to 2.
    // Row 1 gives 1, and rows 2 to 4 give 0.
    return int(std::lround(r - std::sqrt(std::max(0.0, r * r - dy * dy))));
}

QRegion BuiltInSkin::RoundedRegion(Size size) {
    const int w = size.Width, h = size.Height;
    if (w <= 0 || h <= 0)
        return {};
    QRegion region(0, 0, w, h);
    for (int y = 0; y < 5 && y < h; ++y) {
        const int cut = CornerCut(y);
        if (cut <= 0)
            continue;
        region -= QRegion(0, y, cut, 1);
        region -= QRegion(w - cut, y, cut, 1);
        // Mirrors the cut to the bottom edge, but only while that row lies below the current one,
        // so in a very low window the two halves don't overlap. For 100 x 50, rows 0 and 49 keep x
        // from 2 to 97.
        if (h - 1 - y > y) {
            region -= QRegion(0, h - 1 - y, cut, 1);
            region -= QRegion(w - cut, h - 1 - y, cut, 1);
        }
    }
    return region;
}

void BuiltInSkin::SetRegion(Form* form, Size size) {
    if (form == nullptr)
        return;
    form->setMask(RoundedRegion(size));
}

// Assumes the buttons sit at the right end, as their widths only shorten the box. With a width of
// 300, an icon ending at 24 and three buttons of 20, the text starts at 24 and is 216 wide.
// Crowded captions can push the width below zero, so test the area before drawing.
Rectangle BuiltInSkin::CaptionTextBox(const SkinCaptionBar& caption, const Rectangle* iconBox) {
    const Rectangle w(0, 0, caption.Bounds().Width, caption.Bounds().Height);
    Rectangle text(0, 0, w.Width, caption.BorderSize.Height + caption.CaptionHeight);
    if (iconBox != nullptr) {
        text.X = iconBox->Right();
        text.Width -= iconBox->Right();
    }
    for (const auto& b : caption.Buttons)
        if (b.Code == HitTest::Close || b.Code == HitTest::MaxButton || b.Code == HitTest::MinButton)
            text.Width -= b.Bounds().Width;
    return text;
}

bool BuiltInSkin::PaintNonClient(Form* form, SkinCaptionBar& caption) {
    if (form == nullptr)
        return false;
    // The painters are null until Load has succeeded, and the code below dereferences them
    // unchecked.
    if (!loaded_)
        throw std::logic_error("the skin is not loaded");
    Graphics& g = *caption.GetGraphics();
    // Painting uses coordinates relative to the window, so only the size of the bounds is taken.
    const Rectangle w(0, 0, caption.Bounds().Width, caption.Bounds().Height);
    const Size b = caption.BorderSize;
    const Rectangle strip(0, 0, w.Width, b.Height + caption.CaptionHeight);
    Rectangle iconBox(b.Width, b.Height, strip.Width - 2 * b.Width, strip.Height - b.Height);
    const int frame = caption.IsActive ? 0 : 1;
    // Goes first because icon, buttons and text are drawn over it.
    caption_->Draw(g, strip, frame);

    const QIcon icon = form->windowIcon();
    const bool iconShown = caption.ShowIcon && !icon.isNull();
    if (iconShown) {
        iconBox.Width = caption.IconSize.Width;
        iconBox.Height = caption.IconSize.Height;
        // Centres the icon in the whole strip, border included: border 4, caption 22 and icon 16
        // give Y = (26 - 16) / 2 = 5.
        iconBox.Y = strip.Y + (strip.Height - iconBox.Height) / 2;
        const QPixmap pixmap = icon.pixmap(caption.IconSize.toQSize());
        g.DrawImage(pixmap.toImage(), iconBox);
    }

    const FormWindowState state = form->WindowState();
    for (const auto& button : caption.Buttons) {
        const bool small = caption.IsSmallCaption;
        const SkinImagePainter& painter = small ? *smallButton_ : *normalButton_;
        const Glyphs& set = small ? smallGlyphs_ : normalGlyphs_;
        const ImageStrip* glyphs = nullptr;
        switch (button.Code) {
        case HitTest::Close:
            glyphs = &set.close;
            break;
        case HitTest::MaxButton:
            // The button that led to the current state offers the way back, so it shows the
            // restore glyph.
            glyphs = state == FormWindowState::Maximized ? &set.restore : &set.maximize;
            break;
        case HitTest::MinButton:
            glyphs = state == FormWindowState::Minimized ? &set.restore : &set.minimize;
            break;
        default:
            break;
        }
        // Buttons with other codes are not painted, and CaptionTextBox reserves no room for them
        // either.
        if (glyphs == nullptr)
            continue;
        const ButtonFrames f = FramesOf(button, caption.IsActive);
        if (f.background >= 0)
            painter.Draw(g, button.Bounds(), f.background);
        Rectangle glyphBox = button.Bounds();
        // Moves the glyph one pixel down from the button's centre; the background stays in place.
        glyphBox.Offset(0, 1);
        glyphs->Draw(g, f.glyph, glyphBox, {}, DrawingAlign::Center, DrawingAlign::Center);
    }

    // The icon box holds a real icon size only if an icon was drawn; passing null otherwise lets
    // the text start at the left edge.
    const Rectangle text = CaptionTextBox(caption, iconShown ? &iconBox : nullptr);
    if (!caption.Text.isEmpty() && !text.HasNoArea()) {
        int flags = drawing::VerticalCenter | drawing::EndEllipsis | drawing::SingleLine;
        if (centerCaption_)
            flags |= drawing::HorizontalCenter;
        const QFont font = caption.IsSmallCaption ? SystemMetrics::SmallCaptionFont() : SystemMetrics::CaptionFont();
        drawing::DrawText(g, caption.Text, font, text, caption.IsActive ? activeCaption_ : inactiveCaption_, QColor(),
                          flags);
    }

    QPainter& p = g.painter();
    p.save();
    QRegion clip(w.toQRect());
    // Leaves the caption strip out of the clip so that the borders can't paint over what was just
    // drawn there. A clip already set on the painter is narrowed, not replaced, and restore brings
    // it back.
    clip -= QRegion(strip.toQRect());
    p.setClipRegion(clip, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    border_->DrawBorders(g, w, frame);
    p.restore();
    return true;
}

// The order of the tests sets the priority: disabled beats pressed, and pressed beats hovered. An
// inactive window uses glyph 3 for every enabled button, while the background still follows the
// mouse state, so hovering there gives {3, 0}.
BuiltInSkin::ButtonFrames BuiltInSkin::FramesOf(const SkinCaptionButton& button, bool windowActive) {
    if (!button.Enabled)
        return {4, -1};
    if (button.Pressed)
        return {windowActive ? 2 : 3, 1};
    if (button.Hovered)
        return {windowActive ? 1 : 3, 0};
    return {windowActive ? 0 : 3, -1};
}

}  // namespace karvolin::windows::forms
