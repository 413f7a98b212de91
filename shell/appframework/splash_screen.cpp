#include "shell/appframework/splash_screen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace karvolin::appframework {

SplashScreen::SplashScreen(const QPixmap& picture, bool topMost) : QWidget(nullptr), picture_(picture) {
    Qt::WindowFlags flags = Qt::SplashScreen | Qt::FramelessWindowHint;
    if (topMost)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    const QSize size = picture_.isNull() ? QSize(1, 1) : picture_.deviceIndependentSize().toSize();
    setFixedSize(size);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

SplashScreen::~SplashScreen() {
    if (waitFor_)
        waitFor_->removeEventFilter(this);
}

void SplashScreen::ShowNow() {
    show();
    raise();
    repaint();
    // Let the window system map and draw it; the start-up that follows runs
    // without the loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SplashScreen::CloseWhenShown(QWidget* window) {
    if (window == nullptr || window->isVisible()) {
        close();
        return;
    }
    waitFor_ = window;
    window->installEventFilter(this);
}

bool SplashScreen::eventFilter(QObject* watched, QEvent* e) {
    if (watched == waitFor_ && e->type() == QEvent::Show) {
        waitFor_->removeEventFilter(this);
        waitFor_ = nullptr;
        close();
    }
    return QWidget::eventFilter(watched, e);
}

void SplashScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!picture_.isNull())
        p.drawPixmap(rect(), picture_);
}

}  // namespace karvolin::appframework
