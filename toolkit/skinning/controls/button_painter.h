#pragma once
// Paints the push buttons, check boxes and radio buttons of one window from
// skin bitmaps: a push-button bitmap of 5 frames, a check-box strip of 12
// and a radio-button strip of 8 (key colour 255, 0, 255 transparent). Each
// control registered gets the painter's style; its kind is kept on the
// control as a property.
#include <QImage>

#include "toolkit/skinning/controls/control_native_window.h"
#include "toolkit/skinning/controls/skin_bitmap.h"
#include "toolkit/skinning/controls/skin_rules.h"

class QAbstractButton;

namespace karvolin::windows::forms {

// Kinds as stored on a registered control; 0 when removed.
enum class ButtonPart { None = 0, PushButton = 1, RadioButton = 2, CheckBox = 3 };
inline constexpr const char* kButtonPartProperty = "skbtn";

class SkinButtonPainter : public ControlNativeWindow {
    Q_OBJECT
public:
    // Throws std::invalid_argument without a parent window.
    explicit SkinButtonPainter(QWidget* parentWindow);
    ~SkinButtonPainter() override;

    SkinBitmap PushButtonImage() const { return push_; }
    void SetPushButtonImage(SkinBitmap image) { push_ = std::move(image); }
    SkinBitmap CheckBoxImage() const { return check_; }
    void SetCheckBoxImage(SkinBitmap image);
    SkinBitmap RadioButtonImage() const { return radio_; }
    void SetRadioButtonImage(SkinBitmap image);

    // Registers the control by its class; other classes are stored as kind 0.
    void Add(QWidget* control);
    // Kind 0: the control gets its own look back.
    void Remove(QWidget* control);
    static ButtonPart PartOf(const QWidget* control);
    bool Holds(const QWidget* control) const;

    // The state (1-based) the control shows now.
    static int StateOf(const QAbstractButton* button);
    void Dispose() override;

    const QImage& CheckFrames() const { return checkKeyed_; }
    const QImage& RadioFrames() const { return radioKeyed_; }

protected:
    bool WndProc(QObject* watched, QEvent* event) override;

private:
    class Style;
    std::unique_ptr<Style> style_;
    SkinBitmap push_, check_, radio_;
    QImage checkKeyed_, radioKeyed_;
    std::vector<QPointer<QWidget>> controls_;
};

// What the skinners read of one control's pointer and buttons.
ButtonInput InputOf(const QWidget* control);

}  // namespace karvolin::windows::forms
