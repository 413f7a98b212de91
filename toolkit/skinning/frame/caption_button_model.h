/*
 * Holds the code, bounds and three state flags of one caption button and announces changes through
 * a single signal. The setters share one helper that compares, stores and then emits the
 * property's name, so a listener picks out the changes it cares about by comparing that name.
 */
#pragma once
// One caption button of a skinned frame: its code, place and states. The
// frame repaints when Pressed or Hovered change.
#include <QObject>
#include <QString>

#include "toolkit/skinning/drawing_types.h"
#include "toolkit/skinning/skins/skin_elements.h"

namespace karvolin::windows::forms {

class CaptionButtonModel : public QObject {
    Q_OBJECT
public:
    explicit CaptionButtonModel(HitTest code, QObject* parent = nullptr) : QObject(parent), code_(code) {}
    HitTest Code() const { return code_; }
    Rectangle Bounds() const { return bounds_; }
    void SetBounds(const Rectangle& r) { Change(bounds_, r, "Bounds"); }
    bool Hovered() const { return hovered_; }
    void SetHovered(bool v) { Change(hovered_, v, "Hovered"); }
    bool Pressed() const { return pressed_; }
    void SetPressed(bool v) { Change(pressed_, v, "Pressed"); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { Change(enabled_, v, "Enabled"); }

signals:
    void PropertyChanged(const QString& name);

private:
    template <typename T>
    void Change(T& field, const T& value, const char* name) {
        // An equal value returns without a signal, so calling SetHovered(true) on every mouse move
        // repaints the frame only once.
        if (field == value)
            return;
        field = value;
        emit PropertyChanged(QLatin1String(name));
    }
    HitTest code_;
    Rectangle bounds_;
    bool hovered_ = false;
    bool pressed_ = false;
    bool enabled_ = true;
};

}  // namespace karvolin::windows::forms
