#include "application/windows/main/message_preview.h"

namespace karvolin::pellumo {

QString PlainTextPreviewHtml(const QString& body)
{
    QString html;
    html.reserve(body.size() + body.size() / 8);
    for (const QChar c : body) {
        switch (c.unicode()) {
        case '<':
            html += QLatin1String("&lt;");
            break;
        case '>':
            html += QLatin1String("&gt;");
            break;
        case '&':
            html += QLatin1String("&amp;");
            break;
        case '\n':
            html += QLatin1String("<br>");
            break;
        default:
            html += c;
        }
    }
    return html;
}

PreviewBrowser::PreviewBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // Links are not followed: the preview shows the message, nothing else.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

bool PreviewBrowser::IsLocal(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme.isEmpty() || scheme == QLatin1String("file") || scheme == QLatin1String("data") ||
           scheme == QLatin1String("qrc");
}

QVariant PreviewBrowser::loadResource(int type, const QUrl& name)
{
    if (!IsLocal(name))
        return {};
    return QTextBrowser::loadResource(type, name);
}

}  // namespace karvolin::pellumo
