// Drop highlighting for the items of a strip: while something is dragged
// over an item that has a target, the item shows the target's colour and
// text; a drop on it reaches the target.
#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <optional>

class QAction;
class QDropEvent;
class QWidget;

namespace karvolin::windows::forms {

class ToolStripDropTarget : public QObject {
    Q_OBJECT
public:
    ToolStripDropTarget(QAction* item, std::optional<QString> hoverText, std::optional<QColor> highlightColor,
                        QObject* parent = nullptr);

    QAction* Item() const { return item_.data(); }
    std::optional<QString> HoverText;
    std::optional<QColor> HighlightColor;
    bool IsActive() const { return active_; }

    // Shows the highlight (once); the item is selected.
    void Activate();
    // Puts back the item's colour and text (once) and clears its selected look.
    void Deactivate();

    // The widget that shows the item on its strip, if any: the owner of its
    // back colour.
    static QWidget* ItemWidget(QAction* item);

signals:
    // A drop on the item; the event's action and acceptance are the answer.
    void DragDrop(QDropEvent* e);

protected:
    virtual void OnActivated();
    virtual void OnDeactivated();

private:
    QPointer<QAction> item_;
    bool active_ = false;
    QString savedText_;
    QPalette savedPalette_;
    bool savedAutoFill_ = false;
};

class ToolStripDropTargetManager : public QObject {
    Q_OBJECT
public:
    explicit ToolStripDropTargetManager(QObject* parent = nullptr);
    explicit ToolStripDropTargetManager(QWidget* strip, QObject* parent = nullptr);
    ~ToolStripDropTargetManager() override;

    QList<ToolStripDropTarget*> Targets;

    QWidget* Strip() const { return strip_.data(); }
    // Listens to another strip's drag events (or none); the strip takes drops.
    void SetStrip(QWidget* strip);

    ToolStripDropTarget* AddTarget(QAction* item, std::optional<QString> text = std::nullopt,
                                   std::optional<QColor> color = std::nullopt);
    ToolStripDropTarget* FindTarget(QAction* item) const;
    // The visible item whose bounds hold point (strip coordinates).
    QAction* ItemAt(const QPoint& point) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DeactivateAll(const ToolStripDropTarget* except = nullptr);
    QPointer<QWidget> strip_;
};

}  // namespace karvolin::windows::forms
