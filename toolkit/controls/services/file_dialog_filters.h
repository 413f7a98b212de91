#pragma once
// File-dialog filters in the "Text|*.a;*.b|All files|*.*" form that callers
// write, converted to and from QFileDialog's name filters
// ("Text (*.a *.b)", "All files (*)").
//
// A label that already shows its patterns in parentheses is kept as it is;
// otherwise the patterns are appended, since QFileDialog reads them from the
// last parentheses. "*.*" (any file) becomes "*", because a name needs no dot
// here.

#include <QString>
#include <QStringList>

namespace karvolin::windows::forms {

class FileDialogFilters {
public:
    // One name filter per entry; a filter in another form throws
    // std::invalid_argument (FileFilter::Entries).
    static QStringList ToNameFilters(const QString& filter);
    // Back to the caller's form; ToNameFilters(FromNameFilters(q)) == q.
    static QString FromNameFilters(const QStringList& nameFilters);
    // The 1-based index of a name filter among those of filter (1 when unknown).
    static int IndexOf(const QString& filter, const QString& nameFilter);
    // The name filter for a 1-based index, or an empty text.
    static QString NameFilterAt(const QString& filter, int index);
};

}  // namespace karvolin::windows::forms
