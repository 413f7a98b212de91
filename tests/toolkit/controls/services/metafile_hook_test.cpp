// The clipboard-metafile hook that the toolkit's start-up installs.
#include <gtest/gtest.h>

#include <QImage>
#include <QMimeData>

#include "foundation/viewmodel/view_contracts.h"
#include "toolkit/controls/services/toolkit_startup.h"
#include "toolkit/controls/utilities/clipboard_metafile_reader.h"

using namespace karvolin::windows::forms;

TEST(MetafileHook, StartupInstallsTheReaderAndItFindsNoMetafile) {
    QMimeData data;
    data.setImageData(QImage(4, 4, QImage::Format_ARGB32));
    data.setData(QStringLiteral("application/x-qt-windows-mime;value=\"Enhanced Metafile\""), "EMF bytes");
    EXPECT_FALSE(ClipboardMetafileReader::Read(&data).isValid());
    if (ToolkitStartup::HasRun())
        GTEST_SKIP() << "start-up already ran in this process";
    karvolin::windows::ClipboardMetafile::SetReader([](const QObject*) { return QVariant(1); });
    ToolkitStartup::Startup(false);
    EXPECT_FALSE(karvolin::windows::ClipboardMetafile::Read(&data).isValid());
}
