// A glossy horizontal bar with dividers and a mirrored reflection that shows
// a fill percentage: static, stepping on its own like a marquee, or sliding
// smoothly to each new value.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "foundation/framework/event.h"
#include "foundation/framework/timer.h"
#include "toolkit/controls/animation/frame_timers.h"

namespace karvolin::windows::forms {

enum class BarType { Static = 0, Progressbar = 1, Animated = 2 };

class AnimatedBar : public QWidget {
    Q_OBJECT
public:
    static QColor DefaultLightBackColor();
    static QColor DefaultDarkBackColor();
    static QColor DefaultLightBarColor();
    static QColor DefaultDarkBarColor();
    static QColor DefaultBarBorderColor();
    // Milliseconds between the frames of a slide.
    static constexpr int SlideFrameInterval = 16;

    explicit AnimatedBar(QWidget* parent = nullptr);
    ~AnimatedBar() override;

    QColor LightBackColor() const { return lightBack_; }
    void SetLightBackColor(const QColor& c);
    QColor DarkBackColor() const { return darkBack_; }
    void SetDarkBackColor(const QColor& c);
    QColor LightBarColor() const { return lightBar_; }
    void SetLightBarColor(const QColor& c);
    QColor DarkBarColor() const { return darkBar_; }
    void SetDarkBarColor(const QColor& c);
    QColor BarBorderColor() const { return border_; }
    void SetBarBorderColor(const QColor& c);
    float StepSize() const { return stepSize_; }
    void SetStepSize(float s);
    int StepInterval() const { return stepInterval_; }
    void SetStepInterval(int ms);
    int Dividers() const { return dividers_; }
    void SetDividers(int n);
    float ReflectionOpacity() const { return reflectionOpacity_; }
    void SetReflectionOpacity(float o);
    float Value() const { return value_; }
    void SetValue(float v);
    float BarBorderWidth() const { return borderWidth_; }
    void SetBarBorderWidth(float w);
    forms::BarType GetBarType() const { return barType_; }
    void SetBarType(forms::BarType t);

    // Raised after every automatic step.
    framework::Event<AnimatedBar*> Progressed;

    QImage Snapshot();
    QImage RenderBar(int width, int height, float value) const;
    QImage RenderBar(int width, int height) const { return RenderBar(width, height, value_); }
    QImage Compose(int width, int height, float value, float opacity, const QColor& back) const;
    // A copy overlaid with a gradient from transparent to the colour at the
    // angle (degrees, clockwise) over (0, -1, width, height).
    static QImage FadeImage(const QImage& bitmap, const QColor& color, float angle);

    // For tests and the gallery.
    framework::ITimer* StepTimer() const { return stepTimer_.get(); }
    FormsFrameTimer* FrameTimer() const { return frameTimer_.get(); }
    bool Sliding() const { return frameTimer_->Enabled(); }
    float SlideTarget() const { return target_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void UpdateStepTimer();
    void StepTick();
    void SlideFrames(int frames);

    QColor lightBack_, darkBack_, lightBar_, darkBar_, border_;
    float stepSize_ = 0;
    int stepInterval_ = 100;
    int dividers_ = 10;
    float reflectionOpacity_ = 40;
    float value_ = 50;
    float borderWidth_ = 1.25f;
    forms::BarType barType_ = forms::BarType::Static;
    float target_ = 0;
    bool slideDown_ = false;
    std::unique_ptr<framework::ITimer> stepTimer_;
    std::unique_ptr<FormsFrameTimer> frameTimer_;
};

}  // namespace karvolin::windows::forms
