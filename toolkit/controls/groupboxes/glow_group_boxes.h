// Panels whose focused children glow (through a glow decorator over the
// panel), and a glow box that wraps one child with a 4-pixel glow margin.
#pragma once

#include <QWidget>

#include "toolkit/skinning/decorated/glow_decorator.h"

namespace karvolin::windows::forms {

class gGlowGroupBox : public QWidget {
    Q_OBJECT
public:
    explicit gGlowGroupBox(QWidget* parent = nullptr);

    QColor GlowColor() const { return decorator_.GlowColor(); }
    void SetGlowColor(const QColor& c) { decorator_.SetGlowColor(c); }
    bool GlowOnFocus() const { return decorator_.GlowOnFocus(); }
    void SetGlowOnFocus(bool on) { decorator_.SetGlowOnFocus(on); }
    bool IncludeChildContainers() const { return decorator_.IncludeChildContainers(); }
    void SetIncludeChildContainers(bool on) { decorator_.SetIncludeChildContainers(on); }
    GlowDecorator& Decorator() { return decorator_; }

private:
    GlowDecorator decorator_;
};

class gGlowBox : public gGlowGroupBox {
    Q_OBJECT
public:
    explicit gGlowBox(QWidget* parent = nullptr);
    // The child's wanted size plus the margins.
    QSize sizeHint() const override;

protected:
    void childEvent(QChildEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* FirstChild() const;
    // The box takes the child's size plus the margins; the child sits at (4, 4).
    void Wrap(QWidget* child);

    QSize wrapped_;
};

}  // namespace karvolin::windows::forms
