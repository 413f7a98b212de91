// Animation and screen effects: value animators on a frame timer, an
// animated image repainting its control, the smooth update curtain and the
// form shaker.
#include <QBuffer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "gallery/gallery_page.h"
#include "toolkit/controls/animation/animated_images.h"
#include "toolkit/controls/animation/frame_timers.h"
#include "toolkit/controls/animation/screen_effects.h"

namespace karvolin::gallery {
namespace {

using namespace windows::forms;

// A bar showing an animator's progress.
class ProgressView : public QWidget {
public:
    ProgressView(QWidget* parent, IntValueAnimator* value) : QWidget(parent), value_(value) { setMinimumSize(240, 22); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(235, 235, 235));
        p.fillRect(QRectF(0, 0, width() * double(value_->Progress()), height()), QColor(70, 130, 200));
        p.setPen(QColor(120, 120, 120));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        p.drawText(rect(), Qt::AlignCenter, QString::number(value_->IntValue()));
    }

private:
    IntValueAnimator* value_;
};

// Two 2x2 frames of a blinking light, made here so the page needs no file.
QByteArray BlinkGif() {
    const unsigned char bytes[] = {
        'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0x30, 0xa0, 0x40, 0x30, 0x30, 0x30,
        0x21, 0xff, 0x0b, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0,
        0x21, 0xf9, 4, 0, 40, 0, 0, 0, 0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0,
        0x21, 0xf9, 4, 0, 40, 0, 0, 0, 0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4c, 0x01, 0, 0x3b};
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

class BlinkView : public QWidget {
public:
    explicit BlinkView(QWidget* parent) : QWidget(parent), images_(this) {
        setFixedSize(40, 40);
        buffer_.setData(BlinkGif());
        buffer_.open(QIODevice::ReadOnly);
        movie_ = std::make_shared<QMovie>(&buffer_);
        movie_->setCacheMode(QMovie::CacheAll);
    }
    void showEvent(QShowEvent*) override { images_.SetImage(0, movie_); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = movie_->currentImage().isNull() ? QColor(48, 160, 64) : movie_->currentImage().pixelColor(0, 0);
        p.setBrush(c);
        p.setPen(c.darker(150));
        p.drawEllipse(rect().adjusted(4, 4, -4, -4));
    }

private:
    QBuffer buffer_;
    std::shared_ptr<QMovie> movie_;
    ControlImageManager<int> images_;
};

class AnimationPage : public QWidget {
public:
    AnimationPage() : value_(5) {
        auto* layout = new QVBoxLayout(this);

        auto* values = new QGroupBox(QStringLiteral("Value animator on a frame timer"), this);
        auto* vl = new QHBoxLayout(values);
        auto* view = new ProgressView(values, &value_);
        value_.SetValue(40);
        value_.ValueChanged().Add([view](IValueAnimator*) { view->update(); });
        auto timer = std::make_shared<FormsFrameTimer>();
        timer->SetInterval(40);
        animator_.SetTimer(timer);
        auto* up = new QPushButton(QStringLiteral("To maximum"), values);
        auto* down = new QPushButton(QStringLiteral("To minimum"), values);
        connect(up, &QPushButton::clicked, this, [this] {
            if (value_.AnimateToMaximum())
                animator_.AddAnimation(&value_);
        });
        connect(down, &QPushButton::clicked, this, [this] {
            if (value_.AnimateToMinimum())
                animator_.AddAnimation(&value_);
        });
        vl->addWidget(view, 1);
        vl->addWidget(up);
        vl->addWidget(down);
        layout->addWidget(values);

        auto* image = new QGroupBox(QStringLiteral("Animated image repainting its control"), this);
        auto* il = new QHBoxLayout(image);
        il->addWidget(new BlinkView(image));
        il->addWidget(new QLabel(QStringLiteral("Each frame of the image repaints the light."), image), 1);
        layout->addWidget(image);

        auto* effects = new QGroupBox(QStringLiteral("Screen effects"), this);
        auto* el = new QHBoxLayout(effects);
        panel_ = new QLabel(QStringLiteral("Panel"), effects);
        panel_->setAlignment(Qt::AlignCenter);
        panel_->setMinimumSize(160, 60);
        panel_->setAutoFillBackground(true);
        Recolour();
        auto* smooth = new QPushButton(QStringLiteral("Recolour behind a curtain"), effects);
        connect(smooth, &QPushButton::clicked, this, [this] {
            SmoothUpdate::ShowOver(panel_);
            Recolour();
            SmoothUpdate::FadeShared();
        });
        auto* shake = new QPushButton(QStringLiteral("Shake the window"), effects);
        connect(shake, &QPushButton::clicked, this, [this] { FormShaker::Shake(window()); });
        el->addWidget(panel_, 1);
        el->addWidget(smooth);
        el->addWidget(shake);
        layout->addWidget(effects);
        layout->addStretch();
    }

private:
    void Recolour() {
        static const QColor colours[] = {QColor(250, 220, 160), QColor(170, 210, 250), QColor(190, 235, 190)};
        QPalette pal = panel_->palette();
        pal.setColor(QPalette::Window, colours[turn_++ % 3]);
        panel_->setPalette(pal);
    }

    IntValueAnimator value_;
    CallbackAnimator animator_;
    QLabel* panel_ = nullptr;
    int turn_ = 0;
};

}  // namespace

GALLERY_PAGE("animation", "Animation and effects", [] { return new AnimationPage; });

}  // namespace karvolin::gallery
