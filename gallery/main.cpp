// karvolin-gallery: shows the toolkit's controls that the application's own
// windows do not use. With --shots DIR it writes each page to DIR/<page>.png
// and exits.
#include <QApplication>
#include <QStringList>
#include <QTextStream>

#include "gallery/gallery_window.h"
#include "toolkit/controls/services/toolkit_startup.h"
#include "toolkit/skinning/toolstrips/tool_strip_style.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("karvolin-gallery"));
    karvolin::windows::forms::ToolkitStartup::Startup(true);
    karvolin::windows::forms::ToolStripStyle::InstallApplicationStyle();
    const QStringList args = QApplication::arguments();
    const int shots = args.indexOf(QStringLiteral("--shots"));
    karvolin::gallery::GalleryWindow window;
    // --page KEY opens on that page.
    const int page = args.indexOf(QStringLiteral("--page"));
    for (int i = 0; page >= 0 && page + 1 < args.size() && i < window.PageCount(); ++i)
        if (window.PageKey(i) == args.at(page + 1))
            window.ShowPage(i);
    window.show();
    if (shots >= 0) {
        if (shots + 1 >= args.size()) {
            QTextStream(stderr) << "usage: karvolin-gallery [--page KEY] [--shots DIR]\n";
            return 2;
        }
        return window.WriteShots(args.at(shots + 1)) ? 0 : 1;
    }
    return app.exec();
}
