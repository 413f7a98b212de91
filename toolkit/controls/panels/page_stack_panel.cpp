#include "toolkit/controls/panels/page_stack_panel.h"

#include <algorithm>

namespace karvolin::windows::forms {

PageStackPanel::PageStackPanel(QWidget* parent) : QScrollArea(parent), content_(new QWidget), layout_(new QVBoxLayout(content_)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addStretch(1);
    setWidget(content_);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
}

std::vector<QWidget*> PageStackPanel::Items() const { return items_; }

QWidget* PageStackPanel::Push(QWidget* control) {
    if (!control)
        return nullptr;
    Remove(control);
    items_.push_back(control);
    layout_->insertWidget(int(items_.size()) - 1, control);
    control->show();
    Relayout();
    return control;
}

void PageStackPanel::Insert(int index, QWidget* control) {
    if (!control)
        return;
    Remove(control);
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, control);
    layout_->insertWidget(index, control);
    control->show();
    Relayout();
}

void PageStackPanel::Remove(QWidget* control) {
    auto it = std::find(items_.begin(), items_.end(), control);
    if (it == items_.end())
        return;
    items_.erase(it);
    layout_->removeWidget(control);
    control->setParent(nullptr);
    Relayout();
}

void PageStackPanel::RemoveAt(int index) {
    if (QWidget* w = ItemAt(index))
        Remove(w);
}

QWidget* PageStackPanel::ItemAt(int index) const {
    return index >= 0 && index < Count() ? items_[std::size_t(index)] : nullptr;
}

framework::DisposableAction& PageStackPanel::BeginUpdate() {
    ++updating_;
    content_->setUpdatesEnabled(false);
    layout_->setEnabled(false);
    if (!scope_)
        scope_ = std::make_unique<framework::DisposableAction>([this] { EndUpdate(); });
    return *scope_;
}

void PageStackPanel::EndUpdate() {
    if (updating_ > 0)
        --updating_;
    if (updating_ == 0) {
        layout_->setEnabled(true);
        content_->setUpdatesEnabled(true);
        Relayout();
    }
}

void PageStackPanel::Relayout() {
    if (updating_ == 0)
        layout_->activate();
}

}  // namespace karvolin::windows::forms
