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
    window.show();
    if (shots >= 0) {
        if (shots + 1 >= args.size()) {
            QTextStream(stderr) << "usage: karvolin-gallery [--shots DIR]\n";
            return 2;
        }
        return window.WriteShots(args.at(shots + 1)) ? 0 : 1;
    }
    return app.exec();
}
