// Test-only helper for looking at Pellumo's windows (not part of the program).
//
//   pellumo_screen_grab root OUT_PREFIX FRAMES INTERVAL_MS
//       grabs the X screen (DISPLAY) FRAMES times, writing OUT_PREFIX-NNN.png
//       for each frame that differs from the one before;
//   pellumo_screen_grab widgets OUT_PREFIX
//       paints the splash picture, the main window, the icon and an error
//       report form off screen into OUT_PREFIX-{splash,main,icon,report}.png.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QScreen>
#include <QThread>
#include <cstdio>

#include "application/windows/app_context/pellumo_app_context.h"
#include "application/windows/error_report/error_report_form.h"
#include <stdexcept>
#include "shell/appframework/splash_screen.h"
#include "application/windows/main/main_form.h"
#include "startup/resources.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s root|widgets OUT_PREFIX [FRAMES INTERVAL_MS]\n", argv[0]);
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    QApplication app(argc, argv);
    if (mode == QLatin1String("root")) {
        const int frames = argc > 3 ? std::atoi(argv[3]) : 1;
        const int interval = argc > 4 ? std::atoi(argv[4]) : 100;
        QImage previous;
        int saved = 0;
        for (int i = 0; i < frames; ++i) {
            const QImage frame = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            if (frame != previous) {
                frame.save(QStringLiteral("%1-%2.png").arg(prefix).arg(i, 3, 10, QLatin1Char('0')));
                previous = frame;
                ++saved;
            }
            QThread::msleep(interval);
        }
        std::printf("%d frames saved\n", saved);
        return 0;
    }
    karvolin::pellumo::PellumoAppContext::Default().SetAppIcon(pellumo::Resources::app());
    karvolin::appframework::SplashScreen splash(pellumo::Resources::splashscreen());
    splash.grab().save(prefix + QStringLiteral("-splash.png"));
    karvolin::pellumo::MainForm window;
    window.Show();
    QCoreApplication::processEvents();
    window.grab().save(prefix + QStringLiteral("-main.png"));
    window.windowIcon().pixmap(256).save(prefix + QStringLiteral("-icon.png"));
    karvolin::pellumo::ErrorReportForm report(std::make_exception_ptr(std::runtime_error("example failure")));
    report.Show();
    QCoreApplication::processEvents();
    report.grab().save(prefix + QStringLiteral("-report.png"));
    report.uxCloseApplication->setChecked(false);
    return 0;
}
