// A push button painted entirely here: a translucent rounded body, an upper
// shine, a glow that fades in under the mouse and two outlines. Text and
// image are laid out by the platform style exactly like a standard button.
#pragma once

#include <QColor>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "platform/widgets/forms/form_types.h"
#include "toolkit/skinning/drawing_primitives.h"
#include "toolkit/skinning/paint_on_control.h"

namespace karvolin::windows::forms {

enum class PushButtonState { Normal = 1, Hot = 2, Pressed = 3, Disabled = 4, Default = 5 };

class GlossyButton : public QPushButton, public IPaintOn {
    Q_OBJECT
public:
    explicit GlossyButton(QWidget* parent = nullptr);
    ~GlossyButton() override;

    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& c);
    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& c);
    QColor InnerBorderColor() const { return innerBorderColor_; }
    void SetInnerBorderColor(const QColor& c);
    QColor OuterBorderColor() const { return outerBorderColor_; }
    void SetOuterBorderColor(const QColor& c);
    QColor ShineColor() const { return shineColor_; }
    void SetShineColor(const QColor& c);
    QColor GlowColor() const { return glowColor_; }
    void SetGlowColor(const QColor& c);
    bool FadeOnFocus() const { return fadeOnFocus_; }
    void SetFadeOnFocus(bool v) { fadeOnFocus_ = v; }
    PushButtonState State() const;

    // The result this button gives its form when clicked (None: no result).
    ::pellumo::platform::DialogResult DialogResult() const;
    void SetDialogResult(::pellumo::platform::DialogResult r);

    void PaintOn(PaintEventArgs& e) override { OnPaint(e); }

    // Face images: slots 0 disabled, 1 pressed, 2 normal, 3.. the fade frames.
    int CachedImageCount() const { return int(images_.size()); }
    int FadeStep() const { return fadeStep_; }
    int FadeDirection() const { return fadeDirection_; }
    bool IsHovered() const { return hovered_; }
    // One step of the fade, as the timer runs it.
    void FadeTick();
    // Renders one face image of the given size (width and height at least 1).
    QImage RenderFace(QSize size, bool pressed, bool hovered, bool fading, bool enabled, float glow) const;

signals:
    void InnerBorderColorChanged();
    void OuterBorderColorChanged();
    void ShineColorChanged();
    void GlowColorChanged();
    void BackColorChanged();
    // Raised at the end of every paint, after the button has drawn itself.
    void PaintCompleted(karvolin::windows::forms::PaintEventArgs* e);

protected:
    virtual void OnInnerBorderColorChanged() { emit InnerBorderColorChanged(); }
    virtual void OnOuterBorderColorChanged() { emit OuterBorderColorChanged(); }
    virtual void OnShineColorChanged() { emit ShineColorChanged(); }
    virtual void OnGlowColorChanged() { emit GlowColorChanged(); }
    virtual void OnPaint(PaintEventArgs& e);

    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void RebuildImages(bool withFadeFrames);
    const QImage* FaceImage();
    void FadeIn();
    void FadeOut();
    bool IsPressed() const;
    bool IsDefaultButton() const;
    bool WindowExists() const;

    QTimer timer_;
    QColor backColor_;
    QColor foreColor_;
    QColor innerBorderColor_;
    QColor outerBorderColor_;
    QColor shineColor_;
    QColor glowColor_;
    bool fadeOnFocus_ = false;
    bool hovered_ = false;
    bool focused_ = false;
    bool focusGlowKept_ = false;
    bool spacePressed_ = false;
    bool mousePressed_ = false;
    std::vector<QImage> images_;
    int fadeStep_ = 0;
    int fadeDirection_ = 0;
};

// The glossy button in the fixed light-blue scheme of the dialogs.
class KButton : public GlossyButton {
    Q_OBJECT
public:
    explicit KButton(QWidget* parent = nullptr);
};

// A KButton with a fixed text and dialog result.
class PresetStyledButton : public KButton {
    Q_OBJECT
public:
    using KButton::KButton;
};

class OkStyledButton : public PresetStyledButton {
    Q_OBJECT
public:
    explicit OkStyledButton(QWidget* parent = nullptr);
};

class CancelStyledButton : public PresetStyledButton {
    Q_OBJECT
public:
    explicit CancelStyledButton(QWidget* parent = nullptr);
};

// Closes the form that holds it after the click (nothing outside a form).
class CloseStyledButton : public PresetStyledButton {
    Q_OBJECT
public:
    explicit CloseStyledButton(QWidget* parent = nullptr);
};

}  // namespace karvolin::windows::forms
