#pragma once
#include <QString>

namespace karvolin::pellumo {

// Removes the characters XML 1.0 cannot hold (control characters other than
// tab, line feed and carriage return, lone surrogates, U+FFFE and U+FFFF), so
// that a saved file always loads again. Adds the number removed to the
// counter of the current XmlCleanCount, if any.
QString XmlSafeText(const QString& text);

// Counts the characters XmlSafeText removes on this thread while alive.
class XmlCleanCount {
public:
    XmlCleanCount();
    ~XmlCleanCount();
    XmlCleanCount(const XmlCleanCount&) = delete;
    XmlCleanCount& operator=(const XmlCleanCount&) = delete;
    qsizetype Removed() const { return removed_; }

private:
    friend QString XmlSafeText(const QString& text);
    qsizetype removed_ = 0;
    XmlCleanCount* outer_;
};

}  // namespace karvolin::pellumo
