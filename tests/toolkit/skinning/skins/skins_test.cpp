// Skin definitions, the built-in skins and the painting of one caption,
// checked on colour-coded pictures with nearest sampling.
#include <gmock/gmock.h>

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <exception>

#include "platform/widgets/forms/form.h"
#include "toolkit/skinning/skins/skin.h"

using namespace karvolin::windows::forms;
using ::pellumo::platform::Form;

namespace {

// --- parsers -------------------------------------------------------------

TEST(SkinParsers, SizesPaddingsColoursAndBools) {
    EXPECT_EQ(SkinImagePart::ParseSize("15,30"), Size(15, 30));
    // Blanks around the numbers and a minus sign are accepted for sizes.
    EXPECT_EQ(SkinImagePart::ParseSize(" 6 , -2 "), Size(6, -2));
    EXPECT_EQ(SkinImagePart::ParsePadding("6,5,6,2"), Padding(6, 5, 6, 2));
    EXPECT_EQ(SkinImagePart::ParseColor("62,106,170"), QColor(62, 106, 170));
    // The text has three channels, so the colour must come out opaque.
    EXPECT_EQ(SkinImagePart::ParseColor("0,0,255").alpha(), 255);
    for (const char* t : {"true", "TRUE", "tRuE"})
        EXPECT_TRUE(SkinImagePart::ParseBool(t)) << t;
    for (const char* t : {"false", "False", "FALSE"})
        EXPECT_FALSE(SkinImagePart::ParseBool(t)) << t;
}

TEST(SkinParsers, MalformedTextFailsByKind) {
    // Count is a wrong number of parts, Format a part that cannot be read, Range a number that was
    // read but does not fit a colour channel. Each has its own exception type.
    enum Kind { Count, Format, Range };
    struct Case {
        const char* what;
        const char* text;
        Kind kind;
    };
    // The borderline rows: "1," has two parts, the second one empty, so it fails by format and not
    // by count. 99999999999 does not fit an int and is a format error too. Range is kept for
    // channels outside 0 to 255, and 1e2 is refused although it would be 100.
    const Case cases[] = {
        {"size", "15", Count},          {"size", "1,2,3", Count},       {"size", "1.5,2", Format},
        {"size", "a,2", Format},        {"size", "1,", Format},         {"size", "99999999999,1", Format},
        {"padding", "1,2,3", Count},    {"padding", "1,2,3,x", Format}, {"colour", "1,2", Count},
        {"colour", "1,2,3,4", Count},   {"colour", "256,0,0", Range},   {"colour", "0,-1,0", Range},
        {"colour", "0,0,1e2", Format},  {"bool", "yes", Format},        {"bool", "1", Format},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        // The parsed value is dropped, since only the exception matters. The parser is chosen
        // inside the lambda so that one EXPECT_THROW per kind serves all four.
        auto run = [&] {
            const std::string what = c.what;
            if (what == "size")
                SkinImagePart::ParseSize(text);
            else if (what == "padding")
                SkinImagePart::ParsePadding(text);
            else if (what == "colour")
                SkinImagePart::ParseColor(text);
            else
                SkinImagePart::ParseBool(text);
        };
        switch (c.kind) {
        case Count:
            EXPECT_THROW(run(), std::invalid_argument) << c.what << " " << c.text;
            break;
        case Format:
            EXPECT_THROW(run(), SkinFormatError) << c.what << " " << c.text;
            break;
        case Range:
            EXPECT_THROW(run(), std::out_of_range) << c.what << " " << c.text;
            break;
        }
    }
}

// --- built-in skins ------------------------------------------------------

TEST(BuiltInSkins, EveryImageHasItsSizeAndFrames) {
    // The size is that of the whole strip, not of one frame: 11 x 45 with 5 frames on top of each
    // other is 11 x 9 each, and 40 x 20 with 2 side by side is 20 x 20 each.
    struct Entry {
        const char* name;
        QSize size;
        int frames;
        bool vertical;
    };
    const Entry entries[] = {
        {"FormCaption", {30, 30}, 2, false},    {"FormBorder", {40, 11}, 2, false},
        {"FormCaptionButton", {40, 20}, 2, false}, {"CloseIcon", {11, 45}, 5, true},
        {"MaximizeIcon", {11, 45}, 5, true},    {"MinimizeIcon", {11, 45}, 5, true},
        {"RestoreIcon", {11, 45}, 5, true},     {"CloseIconSmall", {7, 35}, 5, true},
        {"MaximizeIconSmall", {7, 35}, 5, true}, {"MinimizeIconSmall", {7, 35}, 5, true},
        {"RestoreIconSmall", {7, 35}, 5, true},
    };
    // The styles are reached by number from 0 to 3, so the four must keep consecutive values; the
    // check after the loop fixes that 4 has no resources.
    for (int s = 0; s < 4; ++s) {
        const SkinResourceManager* r = DefaultSkins::ResourceManager(static_cast<Office2007Style>(s));
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->Text("SkinDefinition").contains("<Skin>"));
        for (const Entry& e : entries) {
            const QImage image = r->Image(e.name);
            EXPECT_EQ(image.size(), e.size) << s << " " << e.name;
            // Every frame carries some artwork.
            const int fw = e.vertical ? e.size.width() : e.size.width() / e.frames;
            // Only the direction in which the frames are stacked is divided by their number; the
            // other side is the full side of the strip.
            const int fh = e.vertical ? e.size.height() / e.frames : e.size.height();
            for (int f = 0; f < e.frames; ++f) {
                // The flag is part of both loop conditions, so the scan of a frame ends at its
                // first pixel that is not fully transparent. An empty frame would show as a
                // missing glyph or background in one state only.
                bool painted = false;
                for (int y = 0; y < fh && !painted; ++y)
                    for (int x = 0; x < fw && !painted; ++x)
                        painted = qAlpha(image.pixel(e.vertical ? x : f * fw + x, e.vertical ? f * fh + y : y)) > 0;
                EXPECT_TRUE(painted) << s << " " << e.name << " frame " << f;
            }
        }
    }
    EXPECT_EQ(DefaultSkins::ResourceManager(static_cast<Office2007Style>(4)), nullptr);
}

TEST(BuiltInSkins, AllFourLoadWithTheirCaptionColours) {
    struct Case {
        Office2007Style style;
        QColor active, inactive;
    };
    const Case cases[] = {{Office2007Style::LunaBlue, {62, 106, 170}, {160, 160, 160}},
                          {Office2007Style::ObsidianBlack, {174, 209, 255}, {225, 225, 225}},
                          {Office2007Style::Silver, {53, 110, 170}, {138, 138, 138}},
                          {Office2007Style::Office2010Blue, {62, 106, 170}, {160, 160, 160}}};
    for (const Case& c : cases) {
        BuiltInSkin skin(c.style);
        // The colours come from the definition that Load reads, so a failed load must end the test
        // before they are compared.
        ASSERT_NO_THROW(skin.Load());
        EXPECT_EQ(skin.ActiveCaptionColor(), c.active);
        EXPECT_EQ(skin.InactiveCaptionColor(), c.inactive);
        EXPECT_TRUE(skin.CenterCaption());
    }
}

// --- colour-coded synthetic skin -------------------------------------------

QRgb Code(int r, int g, int b) { return qRgb(r, g, b); }
// Index 0 is the active frame and 1 the inactive one, for caption and border alike. Each part has
// its own channel and each frame its own strength, so a single probe tells both which part was
// drawn and which frame.
const QRgb kCaption[2] = {Code(200, 0, 0), Code(100, 0, 0)};
const QRgb kBorder[2] = {Code(0, 200, 0), Code(0, 100, 0)};
const QRgb kButton[2] = {Code(0, 0, 200), Code(0, 0, 100)};  // hot, pressed
// Frames 0 to 4 give blue values of 10, 50, 90, 130 and 170, all distinct and within a byte.
QRgb GlyphCode(int frame) { return Code(250, 200, 10 + frame * 40); }

// Builds a strip of one-coloured frames, side by side or stacked. Since a frame has the same
// colour throughout, stretching it does not change what a probe reads, and a wrong source offset
// shows as the colour of another frame.
QImage Frames(QSize frame, int count, bool vertical, const std::function<QRgb(int)>& colour) {
    QImage image(vertical ? frame.width() : frame.width() * count, vertical ? frame.height() * count : frame.height(),
                 QImage::Format_ARGB32_Premultiplied);
    // The frame index moves the target by whole frame widths or heights; the colour function sees
    // the index and not the position.
    for (int f = 0; f < count; ++f)
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                image.setPixel(vertical ? x : f * frame.width() + x, vertical ? f * frame.height() + y : y, colour(f));
    return image;
}

QString BuiltInDefinition() {
    // The coded skin uses a real definition, so the tests run on real sizes, margins and element
    // names, with only the pictures replaced.
    return DefaultSkins::Office2007Luna().Text("SkinDefinition");
}

// Serves the real definition with coded pictures. Tests change the definition or list a missing
// picture before the skin is loaded, because that is when both are read.
class CodedResources : public SkinResourceManager {
public:
    QString definition = BuiltInDefinition();
    QSet<QString> missing;
    QString Text(const QString& name) const override { return name == "SkinDefinition" ? definition : QString(); }
    QImage Image(const QString& name) const override {
        // A null image stands for a resource that does not exist.
        if (missing.contains(name))
            return {};
        // The frame sizes have to agree with the definition: two of 15 x 30 make the same 30 x 30
        // strip as in the built-in skins.
        if (name == "FormCaption")
            return Frames({15, 30}, 2, false, [](int f) { return kCaption[f]; });
        if (name == "FormBorder")
            return Frames({20, 11}, 2, false, [](int f) { return kBorder[f]; });
        if (name == "FormCaptionButton")
            return Frames({20, 20}, 2, false, [](int f) { return kButton[f]; });
        // A name not handled above is taken for a glyph, with 7 x 7 frames for the small set and
        // 11 x 9 otherwise.
        const bool small = name.endsWith("Small");
        return Frames(small ? QSize(7, 7) : QSize(11, 9), 5, true, GlyphCode);
    }
};

// Replaces just the choice of resources, so loading and painting run through the code of
// BuiltInSkin. It keeps a plain pointer, so the resources must outlive the skin; the tests declare
// them first.
class CodedSkin : public BuiltInSkin {
public:
    explicit CodedSkin(const CodedResources* r) : BuiltInSkin(Office2007Style::LunaBlue), r_(r) {}

protected:
    void SelectResources() override { resources_ = r_; }

private:
    const CodedResources* r_;
};

struct Painted {
    QImage image;
    bool result = false;
};

// Paints one window into a white image and returns it with the result of PaintNonClient. White is
// not among the coded colours, so it marks pixels that the skin left alone. A skin that is not
// loaded throws from here.
Painted PaintCaption(SkinBase& skin, Form& form, QSize window, std::vector<SkinCaptionButton> buttons, bool active,
                     bool small = false) {
    Painted out;
    out.image = QImage(window, QImage::Format_ARGB32_Premultiplied);
    out.image.fill(Qt::white);
    QPainter p(&out.image);
    Graphics g(p);
    // Nearest sampling keeps the coded colours exact; blending would give values that belong to no
    // frame.
    g.SetInterpolationMode(pellumo::platform::drawing::InterpolationMode::NearestNeighbor);
    SkinCaptionBar bar(&g, Rectangle(0, 0, window.width(), window.height()));
    // A border of 4 and a caption of 24 make a strip of 28 rows at the top, so probes for the
    // caption stay above row 28 and probes for the side borders well below it.
    bar.BorderSize = {4, 4};
    bar.CaptionHeight = 24;
    bar.IsActive = active;
    bar.IsSmallCaption = small;
    for (auto& b : buttons)
        bar.Buttons.push_back(SkinCaptionButton(&g, b.Bounds()) = b);
    out.result = skin.PaintNonClient(&form, bar);
    return out;
}

// Describes state only, so it needs no graphics object and passes null.
SkinCaptionButton Button(HitTest code, Rectangle bounds, bool enabled, bool pressed, bool hovered) {
    SkinCaptionButton b(nullptr, bounds);
    b.Code = code;
    b.Enabled = enabled;
    b.Pressed = pressed;
    b.Hovered = hovered;
    return b;
}

TEST(SkinPainting, GlyphLandsCentredOnePixelLower) {
    CodedResources resources;
    CodedSkin skin(&resources);
    skin.Load();
    Form form;
    // With the button at (100, 4) the glyph covers columns 104 to 114 and rows 10 to 18. Two
    // opposite corners are probed from inside, and the pixels next to them from outside, so a
    // shift or a change in size of one pixel fails.
    const Rectangle bounds(100, 4, 20, 20);
    const Painted p = PaintCaption(skin, form, {300, 200}, {Button(HitTest::Close, bounds, true, false, false)}, true);
    ASSERT_TRUE(p.result);
    const QRgb glyph = GlyphCode(0);
    // 11 x 9 in 20 x 20: x offset 4, y offset 5 + 1.
    EXPECT_EQ(p.image.pixel(104, 10), glyph);
    EXPECT_EQ(p.image.pixel(114, 18), glyph);
    EXPECT_NE(p.image.pixel(103, 10), glyph);
    EXPECT_NE(p.image.pixel(104, 9), glyph);
    EXPECT_NE(p.image.pixel(115, 18), glyph);
    EXPECT_NE(p.image.pixel(114, 19), glyph);
}

TEST(SkinPainting, ButtonStatesPickGlyphAndBackgroundFrames) {
    struct Case {
        bool enabled, pressed, hovered, active;
        int glyph;
        int background;  // -1: caption shows through
    };
    // Disabled wins over pressed and hovered: glyph 4 and no background. Pressed wins over
    // hovered. In an inactive window an enabled button shows glyph 3 whatever the mouse does,
    // while its background still follows pressed and hovered.
    const Case cases[] = {
        {false, true, true, true, 4, -1}, {true, true, false, true, 2, 1}, {true, false, true, true, 1, 0},
        {true, false, false, true, 0, -1}, {true, true, false, false, 3, 1}, {true, false, true, false, 3, 0},
        {true, false, false, false, 3, -1},
    };
    CodedResources resources;
    CodedSkin skin(&resources);
    skin.Load();
    Form form;
    const Rectangle bounds(100, 4, 20, 20);
    for (const Case& c : cases) {
        const Painted p = PaintCaption(skin, form, {300, 200},
                                       {Button(HitTest::Close, bounds, c.enabled, c.pressed, c.hovered)}, c.active);
        // The point (108, 12) is inside the glyph area, columns 104 to 114 and rows 10 to 18.
        EXPECT_EQ(p.image.pixel(108, 12), GlyphCode(c.glyph)) << c.enabled << c.pressed << c.hovered << c.active;
        // The point (101, 5) is inside the button but outside the glyph, so it shows the button
        // background or, without one, the caption.
        const QRgb behind = p.image.pixel(101, 5);
        EXPECT_EQ(behind, c.background < 0 ? kCaption[c.active ? 0 : 1] : kButton[c.background])
            << c.enabled << c.pressed << c.hovered << c.active;
    }
}

TEST(SkinPainting, CaptionBordersAndFramesFollowActivation) {
    CodedResources resources;
    CodedSkin skin(&resources);
    skin.Load();
    Form form;
    for (bool active : {true, false}) {
        // No buttons, so nothing covers the frame parts. The border is 4 wide: columns 1 and 298
        // and row 198 lie inside it, and row 100 is far below the caption.
        const Painted p = PaintCaption(skin, form, {300, 200}, {}, active);
        const int f = active ? 0 : 1;
        EXPECT_EQ(p.image.pixel(150, 10), kCaption[f]);  // caption strip
        EXPECT_EQ(p.image.pixel(1, 100), kBorder[f]);     // left border
        EXPECT_EQ(p.image.pixel(298, 100), kBorder[f]);   // right border
        EXPECT_EQ(p.image.pixel(150, 198), kBorder[f]);   // bottom border
        // The border painter leaves the caption strip alone.
        EXPECT_EQ(p.image.pixel(1, 20), kCaption[f]);
    }
}

TEST(SkinPainting, ButtonsWithOtherCodesAreSkipped) {
    CodedResources resources;
    CodedSkin skin(&resources);
    skin.Load();
    Form form;
    // The button is marked pressed, which for a close button would draw background and glyph. The
    // two probes cover both places, and both must show the plain caption.
    const Painted p = PaintCaption(skin, form, {300, 200},
                                   {Button(HitTest::Caption, {100, 4, 20, 20}, true, true, false)}, true);
    EXPECT_EQ(p.image.pixel(108, 12), kCaption[0]);
    EXPECT_EQ(p.image.pixel(101, 5), kCaption[0]);
}

TEST(SkinPainting, TextBoxLeavesRoomForButtons) {
    Form form;
    // The text box is worked out from the numbers in the bar alone, so there is no image and the
    // graphics pointer is null.
    SkinCaptionBar bar(nullptr, Rectangle(0, 0, 300, 200));
    bar.BorderSize = {4, 4};
    bar.CaptionHeight = 24;
    for (int i = 0; i < 3; ++i) {
        // The buttons run from right to left at 271, 246 and 221, each 25 wide.
        SkinCaptionButton b(nullptr, Rectangle(271 - 25 * i, 4, 25, 21));
        b.Code = i == 0 ? HitTest::Close : i == 1 ? HitTest::MaxButton : HitTest::MinButton;
        bar.Buttons.push_back(b);
    }
    // The width is what the buttons leave over, 300 - 3 * 25 = 225, and the height is border plus
    // caption, 4 + 24 = 28.
    EXPECT_EQ(BuiltInSkin::CaptionTextBox(bar, nullptr), Rectangle(0, 0, 225, 28));
    const Rectangle icon(4, 6, 16, 16);
    // With an icon the box starts at its right edge, 4 + 16 = 20. The right end stays at 225, so
    // the width drops to 205.
    EXPECT_EQ(BuiltInSkin::CaptionTextBox(bar, &icon), Rectangle(20, 0, 205, 28));
}

TEST(SkinPainting, MaximizedWindowShowsTheRestoreGlyph) {
    // Restore glyphs in their own colour set apart from the maximize glyphs.
    class RestoreCoded : public CodedResources {
    public:
        QImage Image(const QString& name) const override {
            // One colour for all five frames, because this test asks which picture is used and not
            // which state.
            if (name == "RestoreIcon")
                return Frames({11, 9}, 5, true, [](int) { return Code(1, 2, 3); });
            return CodedResources::Image(name);
        }
    };
    RestoreCoded resources;
    CodedSkin skin(&resources);
    skin.Load();
    Form form;
    const Rectangle bounds(100, 4, 20, 20);
    Painted p = PaintCaption(skin, form, {300, 200}, {Button(HitTest::MaxButton, bounds, true, false, false)}, true);
    EXPECT_EQ(p.image.pixel(108, 12), GlyphCode(0));
    // The skin is not loaded again: the choice between maximize and restore glyph is made on each
    // paint from the state of the form, while the button keeps the code MaxButton.
    form.SetWindowState(pellumo::platform::FormWindowState::Maximized);
    p = PaintCaption(skin, form, {300, 200}, {Button(HitTest::MaxButton, bounds, true, false, false)}, true);
    EXPECT_EQ(p.image.pixel(108, 12), Code(1, 2, 3));
}

// --- loading failures ------------------------------------------------------

TEST(SkinLoading, FailuresAreOneWrappedErrorAndTheSkinNeverPaints) {
    struct Case {
        const char* what;
        std::function<void(CodedResources&)> spoil;
    };
    // Each case damages one thing in a definition that otherwise loads. A replace that no longer
    // finds its text changes nothing, the skin then loads, and the test fails with the note in the
    // loop, so these strings must follow the built-in definition.
    const Case cases[] = {
        {"missing element", [](CodedResources& r) { r.definition.replace("<SmallButton>", "<Other>").replace("</SmallButton>", "</Other>"); }},
        {"bad size", [](CodedResources& r) { r.definition.replace("<ImageSize>20,11</ImageSize>", "<ImageSize>20</ImageSize>"); }},
        {"bad colour", [](CodedResources& r) { r.definition.replace("62,106,170", "62,106,300"); }},
        {"bad bool", [](CodedResources& r) { r.definition.replace("<CenterCaption>true", "<CenterCaption>maybe"); }},
        {"missing bitmap", [](CodedResources& r) { r.missing.insert("MinimizeIconSmall"); }},
        {"not xml", [](CodedResources& r) { r.definition = "<Skin><Form>"; }},
        {"document type", [](CodedResources& r) { r.definition.prepend("<!DOCTYPE Skin>"); }},
    };
    for (const Case& c : cases) {
        CodedResources resources;
        // The damage has to be done before Load, which reads the definition and the pictures.
        c.spoil(resources);
        CodedSkin skin(&resources);
        try {
            skin.Load();
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const SkinLoadError& e) {
            // Does nothing when the error carries no inner exception, so expecting a throw proves
            // that the original cause is attached to the wrapper.
            EXPECT_THROW(std::rethrow_if_nested(e), std::exception) << c.what;
        }
        Form form;
        // After a failed load the skin must refuse to paint, so that a half-read definition never
        // reaches the screen.
        EXPECT_THROW(PaintCaption(skin, form, {100, 100}, {}, true), std::logic_error) << c.what;
    }
}

// --- nine-slice primitives -------------------------------------------------

// A 9 x 9 frame with 3-pixel margins, every region its own colour.
std::shared_ptr<SkinImagePart> NineRegions(bool withPadding) {
    // The part is filled in by hand, without definition or resources, so the drawing is tested
    // apart from the loading.
    auto part = std::make_shared<SkinImagePart>();
    part->Image = QImage(9, 9, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            part->Image.setPixel(x, y, qRgb(10 + (x / 3) * 100, 10 + (y / 3) * 100, 7));
    part->ImageSize = {9, 9};
    // Without this the padding keeps its default, and the whole frame counts as the centre.
    if (withPadding)
        part->ImagePadding = Padding(3);
    return part;
}
// Repeats the colour formula of NineRegions, with column and row from 0 to 2; the two must change
// together.
QRgb Region(int col, int row) { return qRgb(10 + col * 100, 10 + row * 100, 7); }

// Draws frame 0 on white. The canvas is larger than the bounds used by the tests, so drawing past
// them would show.
QImage DrawNine(const SkinImagePainter& painter, Rectangle bounds, bool bordersOnly, QSize canvas = {40, 40}) {
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    Graphics g(p);
    g.SetInterpolationMode(pellumo::platform::drawing::InterpolationMode::NearestNeighbor);
    if (bordersOnly)
        painter.DrawBorders(g, bounds, 0);
    else
        painter.Draw(g, bounds, 0);
    return image;
}

TEST(NineSlice, StretchesTheCentreAndKeepsMargins) {
    SkinImagePainter painter(NineRegions(true));
    // Margins of 3 on both sides of a frame of 9 leave a centre of 3 x 3 that starts at 3.
    EXPECT_EQ(painter.Part().CenterRectangle, Rectangle(3, 3, 3, 3));
    // In 30 x 20 the margins stay 3 pixels, so the centre grows to columns 3 to 26 and rows 3 to
    // 16. One probe is taken in each corner, in the top and left edges, in the centre, and just
    // outside the right side.
    const QImage im = DrawNine(painter, {0, 0, 30, 20}, false);
    EXPECT_EQ(im.pixel(0, 0), Region(0, 0));
    EXPECT_EQ(im.pixel(29, 0), Region(2, 0));
    EXPECT_EQ(im.pixel(0, 19), Region(0, 2));
    EXPECT_EQ(im.pixel(29, 19), Region(2, 2));
    EXPECT_EQ(im.pixel(15, 1), Region(1, 0));
    EXPECT_EQ(im.pixel(1, 10), Region(0, 1));
    EXPECT_EQ(im.pixel(15, 10), Region(1, 1));
    EXPECT_EQ(im.pixel(30, 10), qRgb(255, 255, 255));
}

TEST(NineSlice, NarrowAndTinyWindows) {
    SkinImagePainter painter(NineRegions(true));
    // Narrower than both side margins, taller than top and bottom: sides and
    // corners, no top or bottom edge.
    QImage im = DrawNine(painter, {0, 0, 5, 20}, true);
    EXPECT_EQ(im.pixel(0, 10), Region(0, 1));
    EXPECT_EQ(im.pixel(4, 10), Region(2, 1));
    EXPECT_EQ(im.pixel(0, 0), Region(0, 0));
    EXPECT_EQ(im.pixel(4, 19), Region(2, 2));
    // Rows 1 and 18 are in the top and bottom margins. At a width of 5 the side margins of 3 + 3
    // leave no room between them, so the colours of the stretched edges must not appear.
    for (int x = 0; x < 5; ++x) {
        EXPECT_NE(im.pixel(x, 1), Region(1, 0)) << x;
        EXPECT_NE(im.pixel(x, 18), Region(1, 2)) << x;
    }
    // Smaller than the margins both ways: nothing at all.
    im = DrawNine(painter, {0, 0, 5, 5}, true);
    // The loop runs to 6, one pixel past the bounds of 5, so it also catches drawing just outside
    // them.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(im.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

TEST(NineSlice, NoPaddingMakesTheWholeFrameTheCentre) {
    CodedResources resources;
    // The element Other is unknown to the reader and must be ignored, and the missing padding must
    // read as no margins rather than as an error.
    const SkinXmlNode node = SkinXmlNode::Parse("<Part><ImageSize>9,9</ImageSize><Other>1</Other></Part>");
    auto part = SkinImagePart::Read(node, resources, "FormCaption");
    EXPECT_EQ(part->ImagePadding, Padding());
    SkinImagePainter painter(part);
    EXPECT_EQ(part->CenterRectangle, Rectangle(0, 0, 9, 9));
    // A later child of the same name wins.
    const SkinXmlNode twice = SkinXmlNode::Parse("<Part><ImageSize>9,9</ImageSize><ImageSize>4,5</ImageSize></Part>");
    EXPECT_EQ(SkinImagePart::Read(twice, resources, "FormCaption")->ImageSize, Size(4, 5));
    SkinImagePainter whole(NineRegions(false));
    // The frame of 9 is doubled to 18, so each region becomes 6 x 6 and (8, 8) falls in the middle
    // one, which covers 6 to 11.
    const QImage im = DrawNine(whole, {0, 0, 18, 18}, false);
    EXPECT_EQ(im.pixel(0, 0), Region(0, 0));
    EXPECT_EQ(im.pixel(17, 17), Region(2, 2));
    EXPECT_EQ(im.pixel(8, 8), Region(1, 1));
}

TEST(ImageStripDraw, AlignsAndClipsIntoTheDestination) {
    ImageStrip strip(false, {9, 9}, NineRegions(true)->Image);
    Rectangle source, box;
    struct Case {
        Rectangle dest;
        DrawingAlign h, v;
        Rectangle box, source;
    };
    // Centring a frame of 9 in 20 gives an offset of 5, from 11 / 2 cut down, and Far gives 20 - 9
    // = 11. When the box is only 5 wide the frame is clipped instead of scaled: Far starts the
    // source at 9 - 5 = 4, Center at 2 and Near at 0. Stretch widens the box and leaves the source
    // whole.
    const Case cases[] = {
        {{0, 0, 20, 20}, DrawingAlign::Near, DrawingAlign::Near, {0, 0, 9, 9}, {0, 0, 9, 9}},
        {{0, 0, 20, 20}, DrawingAlign::Center, DrawingAlign::Center, {5, 5, 9, 9}, {0, 0, 9, 9}},
        {{0, 0, 20, 20}, DrawingAlign::Far, DrawingAlign::Far, {11, 11, 9, 9}, {0, 0, 9, 9}},
        {{0, 0, 20, 20}, DrawingAlign::Stretch, DrawingAlign::Near, {0, 0, 20, 9}, {0, 0, 9, 9}},
        // Far into a narrower box keeps the far part of the source.
        {{0, 0, 5, 20}, DrawingAlign::Far, DrawingAlign::Near, {0, 0, 5, 9}, {4, 0, 5, 9}},
        {{0, 0, 5, 4}, DrawingAlign::Near, DrawingAlign::Near, {0, 0, 5, 4}, {0, 0, 5, 4}},
        {{0, 0, 5, 20}, DrawingAlign::Center, DrawingAlign::Near, {0, 0, 5, 9}, {2, 0, 5, 9}},
    };
    for (const Case& c : cases) {
        // Place changes the rectangle passed in, so it is emptied first; the clipped source of the
        // case before must not carry over.
        source = {};
        ASSERT_TRUE(strip.Place(c.dest, source, c.h, c.v, box));
        EXPECT_EQ(box, c.box);
        EXPECT_EQ(source, c.source);
    }
    source = {};
    // A destination without width, like a strip without a picture below, gives false, and the
    // caller then has nothing to draw.
    EXPECT_FALSE(strip.Place({0, 0, 0, 20}, source, DrawingAlign::Near, DrawingAlign::Near, box));
    ImageStrip empty(false, {0, 0}, QImage());
    source = {};
    EXPECT_FALSE(empty.Place({0, 0, 10, 10}, source, DrawingAlign::Near, DrawingAlign::Near, box));
}

TEST(WindowShape, CornersAreRounded) {
    // A region of 100 x 60 covers columns 0 to 99 and rows 0 to 59. The corner pixels are cut
    // away, the middle of each side probed is kept, and by column 4 the top row has to be inside
    // again.
    const QRegion r = BuiltInSkin::RoundedRegion({100, 60});
    EXPECT_FALSE(r.contains(QPoint(0, 0)));
    EXPECT_FALSE(r.contains(QPoint(99, 59)));
    EXPECT_FALSE(r.contains(QPoint(99, 0)));
    EXPECT_TRUE(r.contains(QPoint(4, 0)));
    EXPECT_TRUE(r.contains(QPoint(0, 30)));
    EXPECT_TRUE(r.contains(QPoint(99, 30)));
    EXPECT_TRUE(r.contains(QPoint(50, 59)));
    EXPECT_FALSE(r.contains(QPoint(100, 30)));
    // A window without width gives an empty region and no error.
    EXPECT_TRUE(BuiltInSkin::RoundedRegion({0, 10}).isEmpty());
}

}  // namespace
