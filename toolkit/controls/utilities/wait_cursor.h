#pragma once
// The application's wait cursor.

#include <QVariant>

namespace karvolin::windows::forms {

class WaitCursor {
public:
    // true shows the wait cursor, false the default cursor again. Setting the
    // same value twice changes nothing (the override does not stack).
    static void Set(bool wait);
    // A value taken as an object: a boolean, anything else counts as false.
    static void Set(const QVariant& wait);
    static bool IsSet();
};

}  // namespace karvolin::windows::forms
