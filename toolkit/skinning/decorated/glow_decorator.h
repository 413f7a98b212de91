// Paints a soft glow round the focused child of a container, on the
// container's own surface (the child covers its inside, so the glow shows
// outside its bounds). Optionally every child container gets a decorator of
// its own. A child with a true "SkipGlow" property, and any tab widget,
// never glows.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>

namespace karvolin::windows::forms {

class GlowDecorator : public QObject {
    Q_OBJECT
public:
    GlowDecorator();
    explicit GlowDecorator(QWidget* container);
    ~GlowDecorator() override;

    // The name of the boolean property that exempts a child from the glow.
    static const char* SkipProperty() { return "SkipGlow"; }

    QWidget* Container() const { return container_.data(); }
    void SetContainer(QWidget* container);
    QColor GlowColor() const { return glowColor_; }
    void SetGlowColor(const QColor& c);
    bool GlowOnFocus() const { return glowOnFocus_; }
    void SetGlowOnFocus(bool on);
    bool IncludeChildContainers() const { return includeChildContainers_; }
    void SetIncludeChildContainers(bool on);

    // The decorator a child was given (none without one).
    GlowDecorator* ChildDecorator(QWidget* child) const;
    static bool IsEligible(const QWidget* child);
    // Draws the glow round bounds with the painter.
    static void DrawGlow(QPainter& p, const QRectF& bounds, const QColor& color);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Attach();
    void Detach();
    void Hook(QWidget* child);
    void Unhook(QWidget* child);
    void AddChildDecorator(QWidget* child);
    void DropChildDecorator(QWidget* child);
    void PaintGlow();
    void Repaint();

    QPointer<QWidget> container_;
    QMetaObject::Connection destroyed_;
    QColor glowColor_{173, 216, 230};
    bool glowOnFocus_ = false;
    bool includeChildContainers_ = false;
    std::map<QWidget*, std::unique_ptr<GlowDecorator>> children_;
};

}  // namespace karvolin::windows::forms
