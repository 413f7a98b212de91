// A panel that places every child at its own size by one content
// alignment inside the client area. The placement is a layout of its own,
// which never asks the parent for another layout.
#pragma once

#include <QLayout>
#include <QList>
#include <QWidget>

#include "toolkit/skinning/drawing_types.h"

namespace karvolin::windows::forms {

class AlignedLayoutEngine : public QLayout {
    Q_OBJECT
public:
    explicit AlignedLayoutEngine(QWidget* parent);
    ~AlignedLayoutEngine() override;

    ContentAlignment Alignment() const { return alignment_; }
    void SetAlignment(ContentAlignment a);
    // The size a child is placed at: its own size once it was sized
    // explicitly, else its size hint.
    static QSize OwnSize(const QWidget* w);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return int(items_.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override { return {0, 0}; }
    void setGeometry(const QRect& r) override;
    Qt::Orientations expandingDirections() const override { return {}; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QList<QLayoutItem*> items_;
    ContentAlignment alignment_ = ContentAlignment::MiddleCenter;
    bool placing_ = false;
};

class AlignedPanel : public QWidget {
    Q_OBJECT
public:
    explicit AlignedPanel(QWidget* parent = nullptr);

    ContentAlignment GetContentAlignment() const { return engine_->Alignment(); }
    void SetContentAlignment(ContentAlignment a) { engine_->SetAlignment(a); }
    AlignedLayoutEngine* LayoutEngine() const { return engine_; }

protected:
    void childEvent(QChildEvent* e) override;

private:
    AlignedLayoutEngine* engine_;
};

}  // namespace karvolin::windows::forms
