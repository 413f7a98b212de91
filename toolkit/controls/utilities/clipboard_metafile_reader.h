// The reader of a metafile picture from clipboard data. Linux clipboards
// and drags carry no Windows metafiles, so there is never one to read: the
// reader answers none for any data.
#pragma once

#include <QVariant>

class QObject;

namespace karvolin::windows::forms {

class ClipboardMetafileReader {
public:
    ClipboardMetafileReader() = delete;
    static QVariant Read(const QObject* dataObject);
};

}  // namespace karvolin::windows::forms
