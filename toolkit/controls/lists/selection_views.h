// Selected-object views shared by the list view and the grid: the first,
// the single and all selected objects, and the rule that writing a view
// only traces a differing value.
#pragma once

#include <QVariant>
#include <QVariantList>

namespace karvolin::windows::forms {

class SelectionViews {
public:
    static QVariant First(const QVariantList& objects) { return objects.isEmpty() ? QVariant() : objects.first(); }
    static QVariant Single(const QVariantList& objects) { return objects.size() == 1 ? objects.first() : QVariant(); }
    // The views are read-only: a value that differs from the current one
    // is traced and otherwise ignored.
    static void IgnoreWrite(const char* member, const QVariant& current, const QVariant& value);
};

}  // namespace karvolin::windows::forms
