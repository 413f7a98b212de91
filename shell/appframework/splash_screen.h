#pragma once
// The picture shown while the application starts: a frameless window centred
// on the screen, closed when the main window is first shown.
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace karvolin::appframework {

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    // topMost keeps the picture above other applications' windows.
    explicit SplashScreen(const QPixmap& picture, bool topMost = false);
    ~SplashScreen() override;

    QPixmap Picture() const { return picture_; }
    // Shows the picture and paints it at once, before the start-up work
    // goes on without the event loop.
    void ShowNow();
    // Closes the picture once window has been shown (at once without one).
    void CloseWhenShown(QWidget* window);

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QPixmap picture_;
    QPointer<QWidget> waitFor_;
};

}  // namespace karvolin::appframework
