/*
 * Translates file filters between the callers' text and Qt's name filters, in both directions, and
 * maps a chosen name filter to its 1-based index and back. The index functions rebuild the list
 * with ToNameFilters each time, so they match only texts in exactly the form it produces.
 */
#include "toolkit/controls/services/file_dialog_filters.h"

#include <QRegularExpression>

#include "foundation/viewmodel/dialog_services.h"

namespace karvolin::windows::forms {

namespace {

QString ToQtPattern(const QString& p) { return p == QLatin1String("*.*") ? QStringLiteral("*") : p; }
QString FromQtPattern(const QString& p) { return p == QLatin1String("*") ? QStringLiteral("*.*") : p; }

// The patterns in the label's trailing parentheses, with the label before them.
bool TrailingPatterns(const QString& label, QString* head, QStringList* patterns) {
    // Only the last parentheses count: "Log (old) (*.log)" splits into "Log (old)" and "*.log".
    static const QRegularExpression tail(QStringLiteral("^(.*?)\\s*\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch m = tail.match(label);
    if (!m.hasMatch())
        return false;
    *head = m.captured(1);
    *patterns = karvolin::windows::FileFilter::SplitPatterns(m.captured(2));
    return true;
}

QStringList Qtify(const QStringList& ps) {
    QStringList out;
    for (const QString& p : ps)
        out << ToQtPattern(p);
    return out;
}

}  // namespace

QStringList FileDialogFilters::ToNameFilters(const QString& filter) {
    QStringList out;
    for (const karvolin::windows::FileFilter::Entry& e : karvolin::windows::FileFilter::Entries(filter)) {
        const QStringList patterns = Qtify(e.Patterns);
        const QString joined = patterns.join(QLatin1Char(' '));
        QString head;
        QStringList shown;
        // Both sides are compared in Qt's form, so "All files (*.*)|*.*" gives "All files (*)"
        // rather than showing the patterns twice. Parentheses holding other text stay in the
        // label, and the patterns follow them.
        if (TrailingPatterns(e.Label, &head, &shown) && Qtify(shown) == patterns)
            // Its own patterns, in Qt's form.
            out << (head.isEmpty() ? QStringLiteral("(%1)").arg(joined) : QStringLiteral("%1 (%2)").arg(head, joined));
        else if (e.Label.isEmpty())
            out << QStringLiteral("(%1)").arg(joined);
        else
            out << QStringLiteral("%1 (%2)").arg(e.Label, joined);
    }
    return out;
}

QString FileDialogFilters::FromNameFilters(const QStringList& nameFilters) {
    QStringList parts;
    for (const QString& nf : nameFilters) {
        QString head;
        QStringList patterns;
        // A name filter without parentheses names no patterns and is taken as any file.
        if (!TrailingPatterns(nf, &head, &patterns))
            patterns = QStringList{QStringLiteral("*")};
        // "All files (*)" ends up as "All files (*)|*.*".
        QStringList back;
        for (const QString& p : patterns)
            back << FromQtPattern(p);
        // The label is what the dialog showed, patterns included, so that
        // converting back gives the same name filter.
        parts << nf << back.join(QLatin1Char(';'));
    }
    return parts.join(QLatin1Char('|'));
}

int FileDialogFilters::IndexOf(const QString& filter, const QString& nameFilter) {
    const int i = static_cast<int>(ToNameFilters(filter).indexOf(nameFilter));
    // indexOf gives -1 for an unknown filter, which becomes the first entry; of equal name filters
    // the first one wins.
    return i < 0 ? 1 : i + 1;
}

QString FileDialogFilters::NameFilterAt(const QString& filter, int index) {
    const QStringList all = ToNameFilters(filter);
    return index >= 1 && index <= all.size() ? all[index - 1] : QString();
}

}  // namespace karvolin::windows::forms
