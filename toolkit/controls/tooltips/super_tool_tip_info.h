#pragma once
// The content and look of a super tool tip: a header line, a body (image
// and wrapping text) and a footer line (small image and text).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

#include "toolkit/skinning/drawing_types.h"

namespace karvolin::windows::forms {

// Where the window opens relative to its item.
enum class SuperToolTipDirection { AboveLeft = 0, AboveRight = 1, BelowLeft = 2, BelowRight = 3, Left = 4, Right = 5 };

struct SuperToolTipStyle {
    QColor BackColorBegin, BackColorEnd;
    // The middle of a three-colour background as the tool tip editor sets
    // it; the window paints from begin to end and ignores it.
    QColor BackColorMiddle;
    QColor BorderColor;
    QColor SeperatorDark, SeperatorLight;
    Padding ContentPadding;
    std::optional<QFont> HeaderFont, BodyFont, FooterFont;  // unset: the default control font
    QColor HeaderForeColor, BodyForeColor, FooterForeColor;
    bool ShowHeaderSeparator = false;
    bool ShowFooterSeparator = false;

    QFont Header() const;
    QFont Body() const;
    QFont Footer() const;
};

class SuperToolTipStyles {
public:
    // The one shared style the window paints with.
    static const SuperToolTipStyle& Default();
};

class SuperToolTipInfo {
public:
    bool Enabled = true;
    QString HeaderText;
    std::optional<bool> ShowHeader;
    QString BodyText;
    QImage BodyImage;
    QString FooterText;
    QImage FooterImage;
    std::optional<bool> ShowFooter;
    QSize Size;  // kept, not used for the window
    std::optional<SuperToolTipDirection> DropDownDirection;

    // Made on first read; an editing aid only (the window paints with the default style).
    std::shared_ptr<SuperToolTipStyle> Style();
    // Replaces the style (an editor's copy takes one of its own).
    void SetStyle(std::shared_ptr<SuperToolTipStyle> style) { style_ = std::move(style); }

    bool HasHeader() const { return !HeaderText.isEmpty(); }
    bool HasFooter() const { return !FooterText.isEmpty() || HasImage(FooterImage); }
    bool IsHeaderVisible() const { return ShowHeader.value_or(HasHeader()); }
    bool IsFooterVisible() const { return ShowFooter.value_or(HasFooter()); }
    // Texts, images and visibility overrides back to none (Enabled, Size,
    // Style and the direction stay).
    void Reset();
    // A member-wise copy: style and images are shared.
    std::shared_ptr<SuperToolTipInfo> Clone() const { return std::make_shared<SuperToolTipInfo>(*this); }
    QString ToString() const { return QStringLiteral("Super tool tip info"); }

    // An image with no width (or no height) counts as no image.
    static bool HasImage(const QImage& image) { return image.width() > 0 && image.height() > 0; }

private:
    std::shared_ptr<SuperToolTipStyle> style_;
};

}  // namespace karvolin::windows::forms
