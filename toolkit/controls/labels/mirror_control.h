// Shows a fading reflection of another control directly below it. Grabbing
// the target repaints the target, so the paints caused by the mirror's own
// grab are not taken as changes of the target.
#pragma once

#include <QImage>
#include <QPointer>

#include "toolkit/controls/utilities/buffered_paint_on_control.h"

namespace karvolin::windows::forms {

class MirrorControl : public BufferedPaintOnControl {
    Q_OBJECT
public:
    explicit MirrorControl(QWidget* parent = nullptr);

    QWidget* Target() const { return target_.data(); }
    void SetTarget(QWidget* target);
    // The reflection (made when missing).
    const QImage& Reflection();
    bool HasReflection() const { return !reflection_.isNull(); }
    // The number of times the target was grabbed (each grab repaints it).
    int GrabCount() const { return grabs_; }

    // The picture upside down, fading from alpha 255 x strength at the top
    // to 0 at the bottom.
    static QImage MakeReflection(const QImage& picture, double strength = 0.8);

protected:
    void OnPaint(PaintEventArgs& e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void LayOut();
    void Regrab();

    QPointer<QWidget> target_;
    QImage reflection_;
    bool grabbing_ = false;
    int grabs_ = 0;
};

}  // namespace karvolin::windows::forms
