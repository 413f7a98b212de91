// A scrolling panel that stacks controls from the top: each control pushed
// shows below those pushed before. Indices are logical (0 is the first
// control pushed).
#pragma once

#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "foundation/framework/helpers.h"

namespace karvolin::windows::forms {

class PageStackPanel : public QScrollArea {
    Q_OBJECT
public:
    explicit PageStackPanel(QWidget* parent = nullptr);

    // The controls in logical order.
    std::vector<QWidget*> Items() const;
    int Count() const { return int(items_.size()); }

    QWidget* Push(QWidget* control);
    void Insert(int index, QWidget* control);
    void Remove(QWidget* control);
    void RemoveAt(int index);
    // None for an index outside the stack.
    QWidget* ItemAt(int index) const;
    // The child index (newest first) of a logical index.
    int ToChildIndex(int index) const { return Count() - 1 - index; }

    // Suspends the layout until the scope is disposed (or EndUpdate runs).
    framework::DisposableAction& BeginUpdate();
    void EndUpdate();

private:
    void Relayout();

    QWidget* content_;
    QVBoxLayout* layout_;
    std::vector<QWidget*> items_;
    std::unique_ptr<framework::DisposableAction> scope_;
    int updating_ = 0;
};

}  // namespace karvolin::windows::forms
