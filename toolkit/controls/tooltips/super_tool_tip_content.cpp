/*
 * Lays out, fills and paints a tooltip with an optional header, a body with a picture, and an
 * optional footer, and shows it in a frameless window that takes no focus. Data enters through
 * SetInfo on the window, which passes it to the content; UpdateContent then copies texts, images,
 * fonts and colours into the labels and recomputes the size. The info is shared, so edits made to
 * it in place appear only after another UpdateContent. Set the info before ShowRelative, because
 * the window's position is worked out from its size. Colours and separator switches come from the
 * shared default style.
 */
#include "toolkit/controls/tooltips/super_tool_tip_content.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "toolkit/skinning/painters.h"

namespace karvolin::windows::forms {

namespace {

// One etched separator line, drawn only while its row and style switch are on.
class SeparatorPanel : public QWidget {
public:
    // The parent must be a SuperToolTipContent, since paintEvent casts it without a check. Only
    // the height is fixed; the width comes from the column layout.
    SeparatorPanel(QWidget* parent, int height, bool header) : QWidget(parent), header_(header) {
        setFixedHeight(height);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const SuperToolTipStyle& style = SuperToolTipStyles::Default();
        if (!(header_ ? style.ShowHeaderSeparator : style.ShowFooterSeparator))
            return;
        auto* content = static_cast<SuperToolTipContent*>(parentWidget());
        QPainter p(this);
        Graphics g(p);
        // The line is cut to the panel's own width when the content asks for a longer one.
        EtchedLine::Draw(g, Rectangle(0, 0, std::min(content->SeparatorWidth(), width()), height()),
                         style.SeperatorDark, style.SeperatorLight);
    }

private:
    bool header_;
};

// The aspect ratio is ignored because the caller has already worked out a proportional size.
QPixmap Scaled(const QImage& image, QSize size) {
    return QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

SuperToolTipContent::SuperToolTipContent(QWidget* parent)
    : QWidget(parent), info_(std::make_shared<SuperToolTipInfo>()) {
    const SuperToolTipStyle& style = SuperToolTipStyles::Default();
    auto* table = new QVBoxLayout(this);
    table->setSpacing(0);
    // Ties the widget's size to the layout's size hint, so showing or hiding a row changes the
    // tooltip's size without a manual resize.
    table->setSizeConstraint(QLayout::SetFixedSize);
    const Padding& pad = style.ContentPadding;
    table->setContentsMargins(pad.Left, pad.Top, pad.Right, pad.Bottom);

    headerLabel_ = new QLabel(this);
    headerLabel_->setContentsMargins(0, 0, 0, 5);
    headerSeparator_ = new SeparatorPanel(this, 9, true);

    auto* body = new QWidget(this);
    auto* bodyFlow = new QHBoxLayout(body);
    bodyFlow->setContentsMargins(0, 0, 0, 6);
    bodyPicture_ = new QLabel(body);
    bodyPicture_->setScaledContents(true);
    bodyLabel_ = new QLabel(body);
    bodyLabel_->setWordWrap(true);
    bodyFlow->addWidget(bodyPicture_, 0, Qt::AlignTop);
    bodyFlow->addWidget(bodyLabel_, 1);

    footerSeparator_ = new SeparatorPanel(this, 2, false);
    footerRow_ = new QWidget(this);
    auto* footerFlow = new QHBoxLayout(footerRow_);
    footerFlow->setContentsMargins(0, 3, 0, 3);
    footerPicture_ = new QLabel(footerRow_);
    // A fixed cell with centred content: the footer picture is never scaled, so a larger one shows
    // only its middle 16 by 16 pixels.
    footerPicture_->setFixedSize(16, 16);
    footerPicture_->setAlignment(Qt::AlignCenter);
    footerLabel_ = new QLabel(footerRow_);
    footerFlow->addWidget(footerPicture_);
    footerFlow->addWidget(footerLabel_, 1);

    table->addWidget(headerLabel_);
    table->addWidget(headerSeparator_);
    table->addWidget(body);
    table->addWidget(footerSeparator_);
    table->addWidget(footerRow_);
    // Comes last because it touches the labels and separators created above. info_ starts as an
    // empty object, not null, so the normal path runs.
    UpdateContent();
}

// Passing the same pointer again does nothing, even if its fields have changed. A null pointer is
// accepted and clears the texts and pictures.
void SuperToolTipContent::SetInfo(std::shared_ptr<SuperToolTipInfo> info) {
    if (info == info_)
        return;
    info_ = std::move(info);
    UpdateContent();
}

void SuperToolTipContent::UpdateContent() {
    const SuperToolTipStyle& style = SuperToolTipStyles::Default();
    // Works on a copy of the label's palette, so only the text colour changes.
    auto colour = [](QLabel* label, const QColor& c) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, c);
        label->setPalette(pal);
    };
    if (!info_) {
        for (QLabel* l : {headerLabel_, bodyLabel_, footerLabel_})
            l->clear();
        bodyPicture_->clear();
        footerPicture_->clear();
        bodyPicture_->hide();
        footerPicture_->hide();
        adjustSize();
        return;
    }
    const SuperToolTipInfo& info = *info_;
    bodyLabel_->setText(info.BodyText);
    // The font has to be set before measuring, as the width below comes from its metrics. A text
    // 120 pixels wide gives a label of 122, and one of 450 gives 300 and wraps.
    bodyLabel_->setFont(style.Body());
    // As wide as the text needs up to 300, wrapping beyond, as high as the wrapped lines.
    const int bodyWidth = std::min(300, bodyLabel_->fontMetrics().horizontalAdvance(info.BodyText) + 2);
    // heightForWidth can answer -1 for no preference; the lower bound keeps that out of
    // setFixedSize.
    bodyLabel_->setFixedSize(bodyWidth, std::max(0, bodyLabel_->heightForWidth(bodyWidth)));
    colour(bodyLabel_, style.BodyForeColor);
    const bool bodyImage = SuperToolTipInfo::HasImage(info.BodyImage);
    // A 300 by 200 image becomes 100 by 66, the fraction being dropped. The division relies on
    // HasImage being false for an image of zero width.
    if (bodyImage) {
        // 100 wide, the height in proportion (integer arithmetic).
        const QSize shown(100, info.BodyImage.height() * 100 / info.BodyImage.width());
        bodyPicture_->setFixedSize(shown);
        bodyPicture_->setPixmap(Scaled(info.BodyImage, shown));
    } else {
        bodyPicture_->clear();
    }
    bodyPicture_->setVisible(bodyImage);

    headerLabel_->setText(info.HeaderText);
    headerLabel_->setFont(style.Header());
    colour(headerLabel_, style.HeaderForeColor);
    headerLabel_->setVisible(info.IsHeaderVisible());
    // A hidden separator takes no room in the layout. The panel's own check when painting only
    // leaves its strip blank, so a changed style switch needs UpdateContent to close the gap.
    headerSeparator_->setVisible(info.IsHeaderVisible() && style.ShowHeaderSeparator);

    footerLabel_->setText(info.FooterText);
    footerLabel_->setFont(style.Footer());
    colour(footerLabel_, style.FooterForeColor);
    const bool footerImage = SuperToolTipInfo::HasImage(info.FooterImage);
    if (footerImage)
        footerPicture_->setPixmap(QPixmap::fromImage(info.FooterImage));
    else
        footerPicture_->clear();
    footerPicture_->setVisible(footerImage);
    footerRow_->setVisible(info.IsFooterVisible());
    footerSeparator_->setVisible(info.IsFooterVisible() && style.ShowFooterSeparator);
    // Applies the new texts and visibility at once instead of on a later event, so adjustSize and
    // the window around it work with the current size.
    layout()->activate();
    adjustSize();
}

void SuperToolTipContent::paintEvent(QPaintEvent*) {
    const SuperToolTipStyle& style = SuperToolTipStyles::Default();
    QPainter p(this);
    Graphics g(p);
    const Rectangle r(0, 0, width(), height());
    // The gradient fills the whole area, so the border has to be drawn after it.
    LinearGradientPainter::FillVerticalGradient(g, r, style.BackColorBegin, style.BackColorEnd);
    BorderPainter::DrawBorder(g, r, style.BorderColor);
}

// --- window -----------------------------------------------------------------

SuperToolTipWindow::SuperToolTipWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      content_(new SuperToolTipContent(this)) {
    // Together with the window flags this keeps the active window and keyboard focus where they
    // are when the tooltip appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(content_);
}

// The content is sized first, then the window's layout picks up that size, and only then can the
// window fit itself to it.
void SuperToolTipWindow::SetInfo(std::shared_ptr<SuperToolTipInfo> info) {
    content_->SetInfo(std::move(info));
    if (layout() != nullptr)
        layout()->activate();
    adjustSize();
}

// The anchor becomes a corner of the tooltip. For anchor (500, 400) and size 200 by 80, AboveLeft
// gives (300, 320), AboveRight (500, 320), BelowLeft and Left (300, 400), BelowRight and Right
// (500, 400). The result isn't limited to the screen.
QPoint SuperToolTipWindow::TopLeftFor(QPoint anchor, QSize size, SuperToolTipDirection direction) {
    switch (direction) {
    case SuperToolTipDirection::AboveLeft: return anchor - QPoint(size.width(), size.height());
    case SuperToolTipDirection::AboveRight: return anchor - QPoint(0, size.height());
    case SuperToolTipDirection::BelowLeft:
    case SuperToolTipDirection::Left: return anchor - QPoint(size.width(), 0);
    case SuperToolTipDirection::BelowRight:
    case SuperToolTipDirection::Right: return anchor;
    }
    return anchor;
}

// point is in relativeTo's coordinates, or in global ones when relativeTo is null. adjustSize has
// to come first because the position depends on size().
void SuperToolTipWindow::ShowRelative(QWidget* relativeTo, QPoint point, SuperToolTipDirection direction) {
    adjustSize();
    const QPoint anchor = relativeTo != nullptr ? relativeTo->mapToGlobal(point) : point;
    move(TopLeftFor(anchor, size(), direction));
    show();
    raise();
}

// Rounds to thousandths and then limits to 0 through 1: 0.33349 becomes 0.333, 1.2 becomes 1 and
// -0.1 becomes 0.
double SuperToolTipWindow::SnapOpacity(double opacity) {
    return std::clamp(std::round(opacity * 1000.0) / 1000.0, 0.0, 1.0);
}

// opacity_ keeps the snapped value, the same one handed to the window, not the raw argument.
void SuperToolTipWindow::SetOpacity(double opacity) {
    opacity_ = SnapOpacity(opacity);
    setWindowOpacity(opacity_);
}

}  // namespace karvolin::windows::forms
