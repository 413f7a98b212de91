/*
 * Keeps one tab page per row of a followed list, so a page index doubles as a row index. Callbacks
 * from the follower insert, remove, move or retitle pages, and a reset or another source rebuilds
 * them all. Each page carries its item in a dynamic property, while views_ remembers which control
 * was placed on it. As long as activating_ is set, pages come and go without SelectedItemChanged,
 * and the code that replaces them raises the notice itself.
 */
#include "toolkit/controls/lists/bindable_tab_control.h"

#include <QTabBar>
#include <QVBoxLayout>
#include <stdexcept>

#include "foundation/framework/trace_log.h"
#include "toolkit/controls/lists/list_source_follower.h"
#include "toolkit/controls/utilities/view_helpers.h"

namespace karvolin::windows::forms {

namespace {
constexpr char kItem[] = "karvolin_tab_item";
constexpr char kViewMade[] = "karvolin_tab_view_made";
}  // namespace

BindableTabControl::BindableTabControl(QWidget* parent)
    : QTabWidget(parent), follower_(new ListSourceFollower(this)) {
    follower_->Added = [this](int a, int b) { AddPages(a, b); };
    follower_->Removing = [this](int a, int b) { RemovePages(a, b); };
    // Here to is the row the first moved page ends on. Moving down takes the tab at first each
    // time, because the next one slides into its place: with first 0, count 2 and to 3, tab 0 goes
    // to index 4 twice and A B C D E becomes C D E A B.
    follower_->Moved = [this](int first, int count, int to) {
        for (int i = 0; i < count; ++i)
            tabBar()->moveTab(first > to ? first + i : first, first > to ? to + i : to + count - 1);
    };
    follower_->Changed = [this](int a, int b) { UpdateTexts(a, b); };
    follower_->Reset = [this] { Rebuild(); };
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0 && lazyViews_)
            MakeView(index);
        if (!activating_)
            emit SelectedItemChanged();
    });
}

BindableTabControl::~BindableTabControl() {
    // Reset is dropped first so that letting go of the list cannot start a Rebuild in a dying
    // control. ClearPages then detaches the views, which would otherwise be deleted as children of
    // their pages.
    follower_->Reset = nullptr;
    follower_->SetList(nullptr);
    ClearPages();
}

void BindableTabControl::SetDataSource(QObject* source) {
    if (source == source_)
        return;
    QAbstractItemModel* list = ListSourceFollower::ListOf(source);
    if (source && !list)
        throw std::invalid_argument("The tab control needs a list to show");
    // The old list and its pages go before the new list is followed.
    follower_->SetList(nullptr);
    const QVariant before = SelectedItem();
    ClearPages();
    // ClearPages is silent, so the lost selection is announced here. Going from one filled list to
    // another therefore gives two notices, this one with no item and one from Rebuild.
    if (before.isValid())
        emit SelectedItemChanged();
    source_ = source;
    follower_->SetList(list);
    Rebuild();
    emit DataSourceChanged();
}

QString BindableTabControl::TextOf(QObject* item) const {
    if (!item || ItemBinding.Text.isEmpty())
        return {};
    return item->property(ItemBinding.Text.toLatin1().constData()).toString();
}

void BindableTabControl::AddPages(int first, int last) {
    for (int row = first; row <= last; ++row) {
        QObject* item = follower_->ItemAt(row);
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        // Set before insertTab: the first page of an empty control becomes current inside that
        // call, and a lazy MakeView already needs the item then.
        page->setProperty(kItem, QVariant::fromValue(item));
        insertTab(row, page, TextOf(item));
        if (!lazyViews_)
            MakeView(row);
    }
}

void BindableTabControl::MakeView(int index) {
    QWidget* page = widget(index);
    if (!page || page->property(kViewMade).toBool())
        return;
    // Marked before the attempt, so a nested call or a failed view does not lead to a second try.
    page->setProperty(kViewMade, true);
    QObject* item = ItemOf(index);
    if (!item)
        return;
    QObject* view = item;
    if (!ItemBinding.View.isEmpty())
        view = item->property(ItemBinding.View.toLatin1().constData()).value<QObject*>();
    QWidget* control = nullptr;
    try {
        control = ViewHelpers::AsControlOrNone(view);
        if (!control && view && view != item)
            control = ViewHelpers::AsControl(view);
    } catch (...) {
        // A view that cannot be made leaves its page empty.
        framework::ExceptionReporter::ReportCurrent();
        return;
    }
    // A control that is or contains this tab control would become its own ancestor on the page.
    if (!control || control == this || control->isAncestorOf(this))
        return;
    page->layout()->addWidget(control);
    control->setVisible(true);
    views_.insert(page, control);
    if (ItemBinding.Text.isEmpty())
        setTabText(index, control->windowTitle());
}

QObject* BindableTabControl::ItemOf(int index) const {
    QWidget* page = widget(index);
    return page ? page->property(kItem).value<QObject*>() : nullptr;
}

QWidget* BindableTabControl::ViewOf(int index) const {
    QWidget* page = widget(index);
    return page ? views_.value(page).data() : nullptr;
}

void BindableTabControl::RemovePages(int first, int last) {
    // Runs backwards so that the indexes still to be removed stay valid. An empty control gives -1
    // and the loop does not start.
    for (int index = std::min(last, count() - 1); index >= first; --index) {
        QWidget* page = widget(index);
        // The view belongs to its item, not to the page.
        if (QWidget* view = ViewOf(index); view && view->parentWidget() == page) {
            view->hide();
            view->setParent(nullptr);
        }
        // removeTab leaves the page alive, so it is deleted by hand, after its key has left
        // views_.
        views_.remove(page);
        removeTab(index);
        delete page;
    }
}

void BindableTabControl::ClearPages() {
    // The old value is put back rather than false, so a call from within Rebuild keeps the
    // silence.
    const bool was = activating_;
    activating_ = true;
    RemovePages(0, count() - 1);
    activating_ = was;
}

void BindableTabControl::Rebuild() {
    const QVariant before = SelectedItem();
    const bool was = activating_;
    activating_ = true;
    ClearPages();
    if (follower_->Count() > 0)
        AddPages(0, follower_->Count() - 1);
    activating_ = was;
    // One notice once the pages stand, none while they are made.
    if (!was && SelectedItem() != before)
        emit SelectedItemChanged();
}

void BindableTabControl::UpdateTexts(int first, int last) {
    for (int index = first; index <= last && index < count(); ++index)
        if (!ItemBinding.Text.isEmpty())
            setTabText(index, TextOf(ItemOf(index)));
}

QVariant BindableTabControl::SelectedItem() const {
    QObject* item = ItemOf(currentIndex());
    return item ? QVariant::fromValue(item) : QVariant();
}

void BindableTabControl::SetSelectedItem(const QVariant& value) {
    QObject* item = BindingUtility::Normalize(value).value<QObject*>();
    for (int index = 0; item && index < count(); ++index)
        if (ItemOf(index) == item) {
            // Selecting the page that is already current raises no currentChanged, so its view is
            // made here. An item without a page leaves the selection alone.
            MakeView(index);
            setCurrentIndex(index);
            return;
        }
}

}  // namespace karvolin::windows::forms
