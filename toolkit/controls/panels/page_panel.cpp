#include "toolkit/controls/panels/page_panel.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <stdexcept>

#include "foundation/framework/trace_log.h"
#include "toolkit/controls/services/synchronize_invoke.h"

namespace karvolin::windows::forms {

using framework::ExceptionReporter;

PagePanelPage::PagePanelPage(QWidget* parent) : QWidget(parent) {
    if (parent) {
        if (auto* panel = qobject_cast<PagePanel*>(parent))
            panel->Register(this);
        else
            RefuseParent();
    }
}

void PagePanelPage::RefuseParent() {
    ExceptionReporter::Report(std::invalid_argument("A page can only be placed on a page panel."));
    setParent(nullptr);
}

PagePanel* PagePanelPage::Panel() const { return qobject_cast<PagePanel*>(parentWidget()); }

void PagePanelPage::Activate() {
    if (PagePanel* panel = Panel())
        panel->SetSelectedPage(this);
}

bool PagePanelPage::IsActive() const {
    const PagePanel* panel = Panel();
    return panel && panel->SelectedPage() == this;
}

void PagePanelPage::SetIsActive(bool active) {
    if (active)
        Activate();
}

bool PagePanelPage::event(QEvent* e) {
    if (e->type() == QEvent::ParentAboutToChange || e->type() == QEvent::ParentChange) {
        const bool r = QWidget::event(e);
        if (e->type() == QEvent::ParentChange) {
            QWidget* parent = parentWidget();
            if (parent && !qobject_cast<PagePanel*>(parent)) {
                RefuseParent();
            } else if (auto* panel = qobject_cast<PagePanel*>(parent)) {
                panel->Register(this);
            }
        }
        return r;
    }
    return QWidget::event(e);
}

void PagePanelPage::FillParent() {
    const QRect wanted = parentWidget() ? parentWidget()->rect() : QRect();
    if (geometry() != wanted)
        setGeometry(wanted);
}

void PagePanelPage::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (pos() != QPoint(0, 0))
        move(0, 0);
}

void PagePanelPage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const QSize wanted = parentWidget() ? parentWidget()->size() : QSize(0, 0);
    if (size() != wanted)
        resize(wanted);
}

PagePanel::PagePanel(QWidget* parent) : QWidget(parent) { resize(200, 100); }

bool PagePanel::AddPage(QWidget* widget) {
    auto* page = qobject_cast<PagePanelPage*>(widget);
    if (!page) {
        ExceptionReporter::Report(std::invalid_argument("Only pages can be added to a page panel; this widget is not a page."));
        return false;
    }
    if (page->parentWidget() != this)
        page->setParent(this);  // registers through the page's parent change
    Register(page);
    return true;
}

void PagePanel::RemovePage(PagePanelPage* page) {
    if (page && pages_.contains(page))
        page->setParent(nullptr);  // the child-removed step unregisters
}

void PagePanel::Register(PagePanelPage* page) {
    if (pages_.contains(page))
        return;
    pages_.append(page);
    page->setGeometry(rect());
    page->hide();
}

void PagePanel::Unregister(QObject* object) {
    // A page being destroyed is no longer a page: compare as objects.
    const auto it = std::find_if(pages_.begin(), pages_.end(),
                                 [object](PagePanelPage* page) { return static_cast<QObject*>(page) == object; });
    if (it == pages_.end())
        return;
    const bool wasSelected = *it == selected_;
    pages_.erase(it);
    if (wasSelected) {
        selected_ = nullptr;
        if (!pages_.isEmpty())
            SetSelectedPage(pages_.first());
        else
            OnSelectedPageChanged();
    }
}

void PagePanel::childEvent(QChildEvent* e) {
    QWidget::childEvent(e);
    if (e->type() == QEvent::ChildAdded && e->child()->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(e->child());
        if (auto* page = qobject_cast<PagePanelPage*>(widget)) {
            Register(page);
        } else {
            // A widget made with this panel as parent is still being built:
            // its own type is known only once its constructor has run.
            QMetaObject::invokeMethod(
                this, [this, child = QPointer<QWidget>(widget)] { CheckChild(child); }, Qt::QueuedConnection);
        }
    } else if (e->type() == QEvent::ChildRemoved) {
        Unregister(e->child());
    }
}

void PagePanel::CheckChild(QPointer<QWidget> child) {
    if (!child || child->parentWidget() != this || child->isWindow())
        return;
    if (auto* page = qobject_cast<PagePanelPage*>(child.data())) {
        Register(page);
        return;
    }
    ExceptionReporter::Report(std::invalid_argument("Only pages can be added to a page panel; this widget is not a page."));
    child->hide();
    child->setParent(nullptr);
}

void PagePanel::SetSelectedPage(PagePanelPage* page) {
    // The pages and the selection belong to the UI thread: a change asked
    // for elsewhere runs there, and the caller waits for it.
    if (QThread::currentThread() != thread()) {
        ControlSynchronizer(this).Invoke([this, page] { SetSelectedPage(page); });
        return;
    }
    if (page == selected_)
        return;
    if (page && !pages_.contains(page))
        return;
    selected_ = page;
    OnSelectedPageChanged();
}

int PagePanel::SelectedIndex() const { return selected_ ? int(pages_.indexOf(selected_)) : -1; }

void PagePanel::SetSelectedIndex(int index) {
    if (QThread::currentThread() != thread()) {
        ControlSynchronizer(this).Invoke([this, index] { SetSelectedIndex(index); });
        return;
    }
    if (index == -1) {
        SetSelectedPage(nullptr);
        return;
    }
    if (index < 0 || index >= pages_.size()) {
        ExceptionReporter::Report(std::out_of_range(
            QStringLiteral("Page index %1 is outside the %2 pages of the panel.").arg(index).arg(pages_.size()).toStdString()));
        return;
    }
    SetSelectedPage(pages_.at(index));
}

QVariant PagePanel::SelectedObject() const { return selected_ ? selected_->Tag() : QVariant(); }

void PagePanel::SetSelectedObject(const QVariant& value) {
    if (value == SelectedObject())
        return;
    for (PagePanelPage* page : pages_) {
        if (page->Tag() == value) {
            SetSelectedPage(page);
            return;
        }
    }
}

void PagePanel::ShowSelectedPage() {
    for (PagePanelPage* page : pages_) {
        if (page != selected_)
            page->hide();
    }
    if (selected_)
        selected_->show();
}

void PagePanel::OnSelectedPageChanged() {
    if (QThread::currentThread() != thread()) {
        ControlSynchronizer(this).Invoke([this] { OnSelectedPageChanged(); });
        return;
    }
    ShowSelectedPage();
    if (raisedFor_ == selected_)
        return;
    raisedFor_ = selected_;
    if (created_) {
        emit SelectedIndexChanged();
        emit SelectedObjectChanged();
    }
}

void PagePanel::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    created_ = true;
    ShowSelectedPage();
    raisedFor_ = selected_;
}

void PagePanel::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    for (PagePanelPage* page : pages_)
        page->FillParent();
}

}  // namespace karvolin::windows::forms
