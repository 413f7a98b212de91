#pragma once
// Frameless top-level forms that show one picture with per-pixel alpha.
#include <QImage>

#include <cstdint>

#include "platform/widgets/forms/form.h"

namespace karvolin::windows::forms {

class LayeredForm : public ::pellumo::platform::Form {
    Q_OBJECT
public:
    LayeredForm();

    void SetBitmap(const QImage& bitmap) { SetBitmap(bitmap, 255); }
    void SetBitmap(const QImage& bitmap, std::uint8_t opacity) {
        SetBitmap(bitmap, bitmap.width(), bitmap.height(), opacity);
    }
    // Shows the top-left width x height of the bitmap at the form's place.
    void SetBitmap(const QImage& bitmap, int width, int height, std::uint8_t opacity);
    // The same with a picture the form takes over; a null one does nothing.
    void SetBitmapHandle(QImage picture, int width, int height, std::uint8_t opacity);

    // What the form shows: the picture at its opacity, premultiplied.
    QImage ComposedPicture() const;
    std::uint8_t Opacity() const { return opacity_; }

protected:
    ::pellumo::platform::CreateParams GetCreateParams() const override;
    void paintEvent(QPaintEvent* e) override;

private:
    QImage picture_;
    std::uint8_t opacity_ = 255;
};

// A layered form that never takes the focus and stays off the task bar; by
// default the mouse passes through it to what lies below.
class NoActivateLayeredForm : public LayeredForm {
    Q_OBJECT
public:
    NoActivateLayeredForm() : NoActivateLayeredForm(false) {}
    explicit NoActivateLayeredForm(bool receivesMouse) : receivesMouse_(receivesMouse) {}
    bool ReceivesMouse() const { return receivesMouse_; }

protected:
    ::pellumo::platform::CreateParams GetCreateParams() const override;

private:
    bool receivesMouse_;
};

// The picture shown while dragging: a frame image with the dragged content
// drawn into it.
class DragImageForm : public NoActivateLayeredForm {
    Q_OBJECT
public:
    DragImageForm();
    QImage Image;
    // Draws content below the tab's height into a copy of Image (a blank
    // picture of the form's size while Image is unset) and shows it.
    void Update(const QWidget* tab, const QImage& content);
};

}  // namespace karvolin::windows::forms
