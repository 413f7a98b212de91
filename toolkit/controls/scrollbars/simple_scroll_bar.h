// A compact horizontal or vertical scroll bar drawn in a tool strip colour
// table's colours. Small steps happen when a button is released; there is no
// auto-repeat.
#pragma once

#include <QWidget>
#include <memory>

#include "foundation/framework/event.h"
#include "foundation/viewmodel/view_contracts.h"
#include "toolkit/controls/scrollbars/scroll_types.h"
#include "toolkit/skinning/toolstrips/tool_strip_renderer_factory.h"

namespace karvolin::windows::forms {

class SimpleScrollBar final : public QWidget, public karvolin::windows::IScrollBar {
    Q_OBJECT
public:
    explicit SimpleScrollBar(QWidget* parent = nullptr);

    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on);
    int SmallChange() const override { return smallChange_; }
    void SetSmallChange(int v) override;
    int LargeChange() const override { return largeChange_; }
    void SetLargeChange(int v) override;
    int Minimum() const override { return minimum_; }
    void SetMinimum(int v) override;
    int Maximum() const override { return maximum_; }
    void SetMaximum(int v) override;
    int Value() const override { return value_; }
    void SetValue(int v) override;
    // Clamps and stores the value; with raiseEvents both value events are
    // raised, also when the value did not change.
    void SetValue(int value, bool raiseEvents, SimpleScrollSource source);
    bool RealCauseScrollEvent() const { return realCause_; }
    void SetRealCauseScrollEvent(bool on) { realCause_ = on; }
    ToolStripRendererType SkinStyle() const { return skinStyle_; }
    void SetSkinStyle(ToolStripRendererType t);
    ProfessionalToolStripRenderer* Renderer();
    void SetRenderer(std::shared_ptr<ProfessionalToolStripRenderer> r) { renderer_ = std::move(r); update(); }
    bool Visible() const override { return isVisible(); }
    void SetVisible(bool v) override { setVisible(v); }
    QObject* Control() override { return this; }

    int ThumbSize() const;
    double PixelsPerValue() const;
    int ThumbPosition() const;
    QRect ThumbRectangle() const;
    QRect FirstButtonRectangle() const;
    QRect SecondButtonRectangle() const;

    // The value events: with the source and the old and new values, and the
    // plain one of the scroll bar contract.
    framework::Event<SimpleScrollBar*, const SimpleScrollEventArgs&> ScrollValueChanged;
    framework::Event<QObject*>& ValueChanged() override { return valueChanged_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int Length() const { return horizontal_ ? width() : height(); }
    int Along(const QPoint& p) const { return horizontal_ ? p.x() : p.y(); }
    bool Has(SimpleScrollBarMouseState f) const { return (state_ & int(f)) != 0; }
    void PullValueIntoRange();

    bool horizontal_ = true;
    int smallChange_ = 1, largeChange_ = 10, minimum_ = 0, maximum_ = 100, value_ = 0;
    bool realCause_ = true;
    ToolStripRendererType skinStyle_ = ToolStripRendererType::Default;
    std::shared_ptr<ProfessionalToolStripRenderer> renderer_;
    int state_ = 0;
    int dragOffset_ = 0;
    framework::Event<QObject*> valueChanged_;
};

}  // namespace karvolin::windows::forms
