// Small helpers over widgets and widget trees, and the adapter through which
// item layout code sizes and places widgets. UI thread only.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "foundation/framework/default_object.h"

class QObject;
class QWidget;

namespace karvolin::windows::forms {

class ControlHelpers {
public:
    ControlHelpers() = delete;

    static bool IsMouseOver(const QWidget* control);
    // The screen point lies inside the control's own rectangle.
    static bool IsPointOver(const QWidget* control, const QPoint& screenPoint);
    // Raises and activates the control's window.
    static void Activate(QWidget* control);
    // Not none, not disposing, not disposed.
    static bool IsAlive(const QWidget* control);
    static bool IsAliveAndVisible(const QWidget* control);
    // From from's coordinates through the screen to to's coordinates.
    static QRect TranslateRectangle(const QWidget* from, const QWidget* to, const QRect& rectangle);
    static QPoint TranslatePoint(const QWidget* from, const QWidget* to, const QPoint& point);
    // control is candidate or lies inside it; false without a control.
    static bool IsSelfOrAncestorOf(const QWidget* candidate, const QWidget* control);
    // Bounded waits; each answers whether its condition came true.
    static bool WaitUntilHidden(QWidget* control);
    static bool HideAndWait(QWidget* control);
    static bool MinimizeAndWait(QWidget* form);
    // Focuses the next tab stop after control inside its parent (nested,
    // wrapping round); when the parent has none besides control, the next
    // one inside the grandparent outside the parent, and so on upwards.
    static void SelectNextControlOrParent(QWidget* control);
};

// How item layout code reaches the items it arranges.
class ILayoutItemAdapter {
public:
    virtual ~ILayoutItemAdapter() = default;
    virtual QSize GetMinimumSize(QObject* item) const = 0;
    virtual QSize GetMaximumSize(QObject* item) const = 0;
    virtual QSize GetPreferredSize(QObject* item) const = 0;
    virtual void Layout(QObject* item) = 0;
    virtual void SetSize(QObject* item, const QSize& size) = 0;
    virtual void SetLocation(QObject* item, const QPoint& location) = 0;
};

// Items that are widgets; anything else is left alone (empty sizes).
class ControlLayoutAdapter : public ILayoutItemAdapter, public framework::DefaultObject<ControlLayoutAdapter> {
public:
    QSize GetMinimumSize(QObject* item) const override;
    QSize GetMaximumSize(QObject* item) const override;
    QSize GetPreferredSize(QObject* item) const override;
    void Layout(QObject*) override {}
    void SetSize(QObject* item, const QSize& size) override;
    void SetLocation(QObject* item, const QPoint& location) override;

private:
    friend class framework::DefaultObject<ControlLayoutAdapter>;
    ControlLayoutAdapter() = default;
};

}  // namespace karvolin::windows::forms
