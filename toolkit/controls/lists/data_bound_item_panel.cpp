/*
 * Mirrors a followed list as child controls of a stacking panel. Both property setters go through
 * Connect, which resolves the list, hands it to the follower and rebuilds; later list changes
 * arrive as follower callbacks. Controls are found by the item in their "Tag" property rather than
 * by row, since an item whose control could not be made takes no place in the panel.
 */
#include "toolkit/controls/lists/data_bound_item_panel.h"

#include <stdexcept>

#include "foundation/framework/trace_log.h"
#include "toolkit/controls/lists/list_source_follower.h"

namespace karvolin::windows::forms {

DataBoundItemPanel::DataBoundItemPanel(QWidget* parent)
    : PageStackPanel(parent), follower_(new ListSourceFollower(this)) {
    follower_->Added = [this](int a, int b) { Insert(a, b); };
    follower_->Removing = [this](int a, int b) { RemoveRows(a, b); };
    follower_->Moved = [this](int first, int n, int to) {
        std::vector<QWidget*> moving;
        for (int i = 0; i < n; ++i)
            moving.push_back(ItemAt(first + i));
        for (QWidget* w : moving)
            Remove(w);
        for (int i = 0; i < n; ++i)
            if (moving[i])
                PageStackPanel::Insert(to + i, moving[i]);
    };
    follower_->Changed = [this](int a, int b) { Update(a, b); };
    follower_->Reset = [this] { Rebuild(); };
}

void DataBoundItemPanel::SetDataSource(QObject* source) {
    if (source == source_)
        return;
    Connect(source, member_);
    emit DataSourceChanged();
}

void DataBoundItemPanel::SetDataMember(const QString& member) {
    if (member == member_)
        return;
    Connect(source_, member);
    emit DataMemberChanged();
}

void DataBoundItemPanel::Connect(QObject* source, const QString& member) {
    // Resolved before anything is stored, so a throw leaves source, member and controls as they
    // were and the setter emits no change signal.
    QAbstractItemModel* list = ListSourceFollower::ListOf(source, member);
    if (source && !list)
        throw std::invalid_argument("The item panel needs a list to show");
    source_ = source;
    member_ = member;
    follower_->SetList(list);
    Rebuild();
}

// A CreateViewItem handler takes precedence over ItemControlType, and it may leave ViewItem null.
// With neither route set up the item gets no control. The caller places the returned control in
// the panel.
QWidget* DataBoundItemPanel::MakeControl(QObject* item) {
    ViewItemEventArgs args{item, nullptr};
    try {
        if (!CreateViewItem.Empty()) {
            CreateViewItem.Raise(this, args);
        } else if (!UpdateViewItem.Empty() && ItemControlType) {
            QObject* made = ItemControlType->newInstance();
            args.ViewItem = qobject_cast<QWidget*>(made);
            if (!args.ViewItem) {
                delete made;
                throw std::runtime_error("The item control type makes no control");
            }
            UpdateViewItem.Raise(this, args);
        }
    } catch (...) {
        // An item whose control cannot be made gets none.
        framework::ExceptionReporter::ReportCurrent();
        // Covers a handler that throws after a control was made: it is not in the panel yet, so
        // nothing else here would delete it.
        delete args.ViewItem;
        return nullptr;
    }
    if (args.ViewItem)
        args.ViewItem->setProperty("Tag", QVariant::fromValue(item));
    return args.ViewItem;
}

void DataBoundItemPanel::Rebuild() {
    auto& scope = BeginUpdate();
    while (Count() > 0) {
        QWidget* w = ItemAt(0);
        // Taken out of the panel before it is deleted, so the count drops with each round and the
        // loop ends.
        RemoveAt(0);
        delete w;
    }
    if (follower_->Count() > 0)
        Insert(0, follower_->Count() - 1);
    scope.Dispose();
}

// Controls stand in list order; an item without a control has no place, so
// the panel index of a row counts the controls of the rows before it.
void DataBoundItemPanel::Insert(int first, int last) {
    // With rows 0 to 3 where row 1 has no control, inserting row 3 counts the controls of rows 0
    // and 2, so the new one goes to panel index 2.
    int at = 0;
    for (int i = 0; i < Count(); ++i) {
        QObject* item = ItemAt(i)->property("Tag").value<QObject*>();
        const int row = follower_->IndexOf(item);
        if (row >= 0 && row < first)
            ++at;
    }
    for (int row = first; row <= last; ++row)
        if (QWidget* control = MakeControl(follower_->ItemAt(row)))
            PageStackPanel::Insert(at++, control);
}

// Must run while the rows are still in the list, because their items are asked from the follower
// by row.
void DataBoundItemPanel::RemoveRows(int first, int last) {
    for (int row = first; row <= last; ++row) {
        QObject* item = follower_->ItemAt(row);
        for (int i = 0; i < Count(); ++i)
            if (QWidget* w = ItemAt(i); w->property("Tag").value<QObject*>() == item) {
                RemoveAt(i);
                delete w;
                break;
            }
    }
}

// With an update handler the same control is filled again, and it stays in place even if the
// handler throws. Otherwise a new control takes the old one's index, or the item is left without
// one when MakeControl fails.
void DataBoundItemPanel::Update(int first, int last) {
    for (int row = first; row <= last; ++row) {
        QObject* item = follower_->ItemAt(row);
        for (int i = 0; i < Count(); ++i) {
            QWidget* w = ItemAt(i);
            if (w->property("Tag").value<QObject*>() != item)
                continue;
            if (!UpdateViewItem.Empty()) {
                ViewItemEventArgs args{item, w};
                try {
                    UpdateViewItem.Raise(this, args);
                } catch (...) {
                    framework::ExceptionReporter::ReportCurrent();
                }
            } else {
                // Without an update handler the control is made again.
                RemoveAt(i);
                delete w;
                if (QWidget* control = MakeControl(item))
                    PageStackPanel::Insert(i, control);
            }
            // The control at i may just have been deleted or replaced, so the search must not go
            // on with it.
            break;
        }
    }
}

}  // namespace karvolin::windows::forms
