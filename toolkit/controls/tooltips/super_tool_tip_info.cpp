#include "toolkit/controls/tooltips/super_tool_tip_info.h"

#include <QApplication>

namespace karvolin::windows::forms {

namespace {
QFont Or(const std::optional<QFont>& font) { return font ? *font : QApplication::font(); }
}  // namespace

QFont SuperToolTipStyle::Header() const { return Or(HeaderFont); }
QFont SuperToolTipStyle::Body() const { return Or(BodyFont); }
QFont SuperToolTipStyle::Footer() const { return Or(FooterFont); }

const SuperToolTipStyle& SuperToolTipStyles::Default() {
    static const SuperToolTipStyle style = [] {
        SuperToolTipStyle s;
        const QString face = QStringLiteral("DejaVu Sans");
        s.BorderColor = QColor(QStringLiteral("#767676"));
        s.SeperatorDark = QColor(QStringLiteral("#9EA7B8"));
        s.SeperatorLight = QColor(QStringLiteral("#FFFFFF"));
        s.BackColorBegin = s.SeperatorLight;
        s.BackColorEnd = QColor(QStringLiteral("#C9D9EF"));
        s.HeaderForeColor = s.BodyForeColor = s.FooterForeColor = QColor(QStringLiteral("#4C4C4C"));
        QFont header(face, 9);
        header.setBold(true);
        QFont footer(face, 8);
        footer.setBold(true);
        s.HeaderFont = header;
        s.BodyFont = QFont(face, 9);
        s.FooterFont = footer;
        s.ShowFooterSeparator = true;
        s.ShowHeaderSeparator = false;
        s.ContentPadding = Padding(5, 8, 5, 0);
        return s;
    }();
    return style;
}

std::shared_ptr<SuperToolTipStyle> SuperToolTipInfo::Style() {
    if (!style_)
        style_ = std::make_shared<SuperToolTipStyle>();
    return style_;
}

void SuperToolTipInfo::Reset() {
    HeaderText.clear();
    BodyText.clear();
    FooterText.clear();
    BodyImage = QImage();
    FooterImage = QImage();
    ShowHeader.reset();
    ShowFooter.reset();
}

}  // namespace karvolin::windows::forms
