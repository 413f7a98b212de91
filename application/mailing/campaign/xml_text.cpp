/*
 * Strips characters that XML 1.0 cannot hold and reports how many went. Live XmlCleanCount objects
 * form a chain per thread through currentCount and outer_, and XmlSafeText adds to each of them.
 */
#include "application/mailing/campaign/xml_text.h"

namespace karvolin::pellumo {

namespace {
thread_local XmlCleanCount* currentCount = nullptr;

bool allowed(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}
}  // namespace

XmlCleanCount::XmlCleanCount() : outer_(currentCount)
{
    currentCount = this;
}

// Restores the enclosing counter, so counters must end in the reverse order of their creation, as
// local variables do.
XmlCleanCount::~XmlCleanCount()
{
    currentCount = outer_;
}

QString XmlSafeText(const QString& text)
{
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Fast path: most texts need nothing.
    for (; i < n; ++i) {
        const char16_t u = p[i].unicode();
        // Stops at any surrogate, even a paired one; the loop below tells pairs from lone halves.
        if (u < 0x20 ? !(u == 0x9 || u == 0xA || u == 0xD) : (u >= 0xD800 && u <= 0xDFFF) || u >= 0xFFFE)
            break;
    }
    if (i == n)
        return text;
    QString out;
    out.reserve(n);
    out.append(p, i);
    qsizetype removed = 0;
    while (i < n) {
        const char16_t u = p[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(p[i + 1].unicode())) {
            out.append(p + i, 2);
            i += 2;
            continue;
        }
        if (allowed(u) && !QChar::isSurrogate(u))
            out.append(p[i]);
        else
            ++removed;
        ++i;
    }
    // Nested counters all receive the number, so an outer count includes the inner ones.
    for (XmlCleanCount* c = currentCount; c; c = c->outer_)
        c->removed_ += removed;
    return out;
}

}  // namespace karvolin::pellumo
