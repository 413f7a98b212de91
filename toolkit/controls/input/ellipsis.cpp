#include "toolkit/controls/input/ellipsis.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QWidget>

#include "foundation/framework/check.h"

namespace karvolin::windows::forms {

const QString Ellipsis::Marker = QStringLiteral("...");

namespace {

// A trailing partial word (with what precedes it), and a leading one.
const QRegularExpression& TrailingWord() {
    static const QRegularExpression re(QStringLiteral("\\W*\\w*$"));
    return re;
}
const QRegularExpression& LeadingWord() {
    static const QRegularExpression re(QStringLiteral("^\\w*\\W*"));
    return re;
}

// Path components joined with one separator; empty parts are skipped.
QString JoinPath(std::initializer_list<QString> parts) {
    QString out;
    for (const QString& p : parts) {
        if (p.isEmpty())
            continue;
        if (!out.isEmpty() && !out.endsWith(QLatin1Char('/')))
            out += QLatin1Char('/');
        out += p;
    }
    return out;
}

}  // namespace

QString Ellipsis::Compact(const QString& text, const QWidget* ctrl, EllipsisFormat options) {
    framework::Check::NotNull(ctrl, "ctrl");
    const bool cutEnd = HasEllipsisBit(options, EllipsisFormat::End);
    const bool cutStart = HasEllipsisBit(options, EllipsisFormat::Start);
    if (text.isEmpty() || (!cutEnd && !cutStart))
        return text;
    const QFontMetrics metrics(ctrl->font());
    const int width = ctrl->width();
    const auto fits = [&](const QString& s) { return metrics.horizontalAdvance(s) <= width; };
    if (fits(text))
        return text;

    QString head, middle = text, tail;
    const bool path = HasEllipsisBit(options, EllipsisFormat::Path);
    const bool word = HasEllipsisBit(options, EllipsisFormat::Word);
    if (path) {
        const int slash = text.lastIndexOf(QLatin1Char('/'));
        tail = text.mid(slash + 1);
        const QString directory = slash < 0 ? QString() : (slash == 0 ? QStringLiteral("/") : text.left(slash));
        head = directory.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
        middle = directory.mid(head.size());
    }

    const int length = middle.size();
    int kept = 0, step = length;
    QString best;
    while (step > 1) {
        step -= step / 2;
        const int n = kept + step;
        if (n > length)
            continue;
        QString start, end;
        if ((int(options) & 3) == int(EllipsisFormat::End)) {
            start = middle.left(n);
        } else if ((int(options) & 3) == int(EllipsisFormat::Start)) {
            end = middle.right(n);
        } else {
            start = middle.left(n - n / 2);
            end = middle.right(n / 2);
        }
        if (word && cutEnd) {
            const auto m = TrailingWord().match(start);
            if (m.hasMatch())
                start.chop(m.capturedLength());
        }
        if (word && cutStart) {
            const auto m = LeadingWord().match(end);
            if (m.hasMatch())
                end.remove(0, m.capturedLength());
        }
        QString candidate = start + Marker + end;
        if (path)
            candidate = JoinPath({head, candidate, tail});
        if (fits(candidate)) {
            kept = n;
            best = candidate;
        }
    }
    if (kept > 0)
        return best;
    if (!path)
        return Marker;
    if (head.isEmpty() && middle.isEmpty())
        return tail;
    const QString withHead = JoinPath({head, Marker, tail});
    return fits(withHead) ? withHead : JoinPath({Marker, tail});
}

}  // namespace karvolin::windows::forms
