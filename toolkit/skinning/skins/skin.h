#pragma once
// Skins: what paints a skinned form's caption, buttons and borders, and the
// four built-in skins.
#include <QColor>
#include <QRegion>

#include <memory>
#include <optional>
#include <stdexcept>

#include "toolkit/skinning/skins/skin_elements.h"
#include "toolkit/skinning/skins/skin_image.h"

namespace pellumo::platform {
class Form;
}

namespace karvolin::windows::forms {

using ::pellumo::platform::Form;

// What an application picks.
enum class DefaultSkin { Office2007Luna = 0, Office2007Obsidian = 1, Office2007Silver = 2, Office2010Blue = 3 };
// What a built-in skin is made with; value for value the same as DefaultSkin.
enum class Office2007Style { LunaBlue = 0, ObsidianBlack = 1, Silver = 2, Office2010Blue = 3 };

// A skin whose parts could not be read; the cause is nested in it.
class SkinLoadError : public std::runtime_error {
public:
    SkinLoadError() : std::runtime_error("The skin could not be loaded") {}
};

class SkinBase {
public:
    virtual ~SkinBase() = default;
    // Prepares the skin's parts.
    virtual void Load() {}
    // Gives the window its shape for that window size.
    virtual void SetRegion(Form* form, Size size) = 0;
    // Paints caption, buttons and borders; true when painted.
    virtual bool PaintNonClient(Form* form, SkinCaptionBar& caption) = 0;
};

// The resources of one built-in skin: its definition text and its eleven
// bitmaps, painted on first use.
class DefaultSkins {
public:
    // None for a style outside the four.
    static const SkinResourceManager* ResourceManager(Office2007Style style);
    static const SkinResourceManager& Office2007Luna();
    static const SkinResourceManager& Office2007Obsidian();
    static const SkinResourceManager& Office2007Silver();
    static const SkinResourceManager& Office2010Blue();
};

class BuiltInSkin : public SkinBase {
public:
    explicit BuiltInSkin(Office2007Style style) : style_(style) {}
    Office2007Style Style() const { return style_; }

    void Load() override;
    void SetRegion(Form* form, Size size) override;
    bool PaintNonClient(Form* form, SkinCaptionBar& caption) override;

    // The shape of a window of that size: corners rounded by 9 x 9 ellipses.
    static QRegion RoundedRegion(Size size);
    // How many pixels that rounding cuts off row `row` of a corner (row 0
    // is the outermost).
    static int CornerCut(int row);

    // The box the caption text is fitted in: the caption strip less the
    // icon (when shown) and the buttons.
    static Rectangle CaptionTextBox(const SkinCaptionBar& caption, const Rectangle* iconBox);
    // Glyph frame and background frame (-1: none) of a button's state.
    struct ButtonFrames {
        int glyph;
        int background;
    };
    static ButtonFrames FramesOf(const SkinCaptionButton& button, bool windowActive);

    QColor ActiveCaptionColor() const { return activeCaption_; }
    QColor InactiveCaptionColor() const { return inactiveCaption_; }
    bool CenterCaption() const { return centerCaption_; }

protected:
    virtual void SelectResources();
    const SkinResourceManager* resources_ = nullptr;

private:
    struct Glyphs {
        ImageStrip close, restore, maximize, minimize;
    };
    void LoadGlyphs(Glyphs& glyphs, const SkinXmlNode& button, const QString& suffix);

    Office2007Style style_;
    std::unique_ptr<SkinImagePainter> caption_, border_, normalButton_, smallButton_;
    Glyphs normalGlyphs_, smallGlyphs_;
    QColor activeCaption_, inactiveCaption_;
    bool centerCaption_ = false;
    bool loaded_ = false;
};

}  // namespace karvolin::windows::forms
