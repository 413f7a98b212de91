// Names of the drag and drop formats that desktop shells and browsers
// exchange. The shell's own entries use the names Qt gives Windows clipboard
// formats, so that a Qt program on Windows reads them as the shell wrote them.
#pragma once

#include <QString>

namespace karvolin::windows::forms {

struct ShellFormats {
    static QString WindowsFormat(const char* name) {
        return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QLatin1String(name));
    }
    // The file group descriptor (ANSI) with one entry.
    static QString FileGroupDescriptor() { return WindowsFormat("FileGroupDescriptor"); }
    static QString FileContents() { return WindowsFormat("FileContents"); }
    // The URL in the ANSI code page (the shell URL).
    static QString ShellUrl() { return WindowsFormat("UniformResourceLocator"); }
    // The URL in UTF-16.
    static QString InternetUrlW() { return WindowsFormat("UniformResourceLocatorW"); }
    // Present while the shell's own drag loop runs.
    static QString InShellDragLoop() { return WindowsFormat("InShellDragLoop"); }

    // What Linux programs read.
    static QString UriList() { return QStringLiteral("text/uri-list"); }
    static QString MozillaUrl() { return QStringLiteral("text/x-moz-url"); }
    static QString PlainText() { return QStringLiteral("text/plain"); }
};

}  // namespace karvolin::windows::forms
