// A busy indicator: a ring of spokes in which a bright spoke runs round while
// the control is active, optionally with an image in its centre.
#pragma once

#include <QImage>
#include <memory>
#include <vector>

#include "foundation/framework/timer.h"
#include "toolkit/skinning/paint_on_control.h"

namespace karvolin::windows::forms {

class LoadingCircle : public PaintOnControl {
    Q_OBJECT
public:
    enum class StylePresets { Custom = 0, MacOSX = 1, Firefox = 2, IE7 = 3 };
    Q_ENUM(StylePresets)

    static constexpr int DefaultNumberSpoke = 10;
    static constexpr int DefaultSpokeThickness = 4;
    static constexpr int DefaultInnerCircleRadius = 8;
    static constexpr int DefaultOuterCircleRadius = 10;
    static constexpr int DefaultRotationSpeed = 100;

    explicit LoadingCircle(QWidget* parent = nullptr);
    ~LoadingCircle() override;

    bool Active() const { return active_; }
    void SetActive(bool on);
    // A read that finds no usable number stores and answers the default.
    int NumberSpoke();
    // Only a positive count that differs from the current one is taken.
    void SetNumberSpoke(int n);
    int SpokeThickness();
    void SetSpokeThickness(int t);
    int InnerCircleRadius();
    void SetInnerCircleRadius(int r);
    int OuterCircleRadius();
    void SetOuterCircleRadius(int r);
    QImage CenterImage() const { return centerImage_; }
    void SetCenterImage(const QImage& image);
    // Milliseconds per step; only a positive value is taken.
    int RotationSpeed() const;
    void SetRotationSpeed(int ms);
    StylePresets StylePreset() const { return preset_; }
    void SetStylePreset(StylePresets p);
    bool AutoStop() const { return autoStop_; }
    void SetAutoStop(bool on) { autoStop_ = on; }
    QColor Color() const { return color_; }
    void SetColor(const QColor& c);

    // One step; repaintNow updates the control at once.
    void Advance(bool repaintNow);
    void SetCircleAppearance(int spokes, int thickness, int inner, int outer);
    // The proposed size with the width of the ring.
    QSize GetPreferredSize(QSize proposed);

    // For tests and the gallery.
    int CurrentStep() const { return step_; }
    const std::vector<double>& SpokeAngles() const { return angles_; }
    const std::vector<QColor>& SpokeColors() const { return colors_; }
    QPoint CenterPoint() const { return center_; }
    framework::ITimer* Timer() const { return timer_.get(); }

protected:
    void OnPaint(PaintEventArgs& e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    void RebuildColors();
    void RebuildAngles();
    void ComputeCenter();
    void ApplyActive();
    QPointF PointAt(double radius, double angle) const;

    bool active_ = false;
    int numberSpoke_ = DefaultNumberSpoke;
    int spokeThickness_ = DefaultSpokeThickness;
    int innerRadius_ = DefaultInnerCircleRadius;
    int outerRadius_ = DefaultOuterCircleRadius;
    QImage centerImage_;
    StylePresets preset_ = StylePresets::Custom;
    bool autoStop_ = true;
    QColor color_;
    int step_ = 0;
    std::vector<double> angles_;
    std::vector<QColor> colors_;
    QPoint center_;
    std::unique_ptr<framework::ITimer> timer_;
};

}  // namespace karvolin::windows::forms
