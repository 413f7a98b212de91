/*
 * Reports an attempt to write a read-only view and changes nothing itself.
 */
#include "toolkit/controls/lists/selection_views.h"

#include "foundation/framework/trace_log.h"
#include "foundation/viewmodel/binding.h"

namespace karvolin::windows::forms {

void SelectionViews::IgnoreWrite(const char* member, const QVariant& current, const QVariant& value) {
    // Both values are normalised before comparing, so a difference that normalising removes leaves
    // no trace entry.
    if (BindingUtility::Normalize(current) == BindingUtility::Normalize(value))
        return;
    framework::TraceLog::Write(QStringLiteral("{0} is read-only here; the new value {1} is ignored"),
                               {QString::fromLatin1(member), value});
}

}  // namespace karvolin::windows::forms
