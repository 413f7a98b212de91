#include "toolkit/controls/utilities/clipboard_metafile_reader.h"

namespace karvolin::windows::forms {

QVariant ClipboardMetafileReader::Read(const QObject*) { return {}; }

}  // namespace karvolin::windows::forms
