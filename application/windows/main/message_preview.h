#pragma once
// The message page's preview: the plain-text body as HTML, and the browser
// that shows the preview file without scripts or remote loads.
#include <QTextBrowser>

namespace karvolin::pellumo {

// Plain text to HTML for the preview: <, > and & escaped first, then every
// line break a <br> tag.
QString PlainTextPreviewHtml(const QString& body);

class PreviewBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit PreviewBrowser(QWidget* parent = nullptr);

    // Only local files and inline data; a remote address loads nothing.
    QVariant loadResource(int type, const QUrl& name) override;
    static bool IsLocal(const QUrl& url);
};

}  // namespace karvolin::pellumo
