/*
 * Keeps rows and check marks in step with two lists, each watched by a follower whose callbacks
 * are set up in the constructor. Changes in the lists flow to the rows under a guard flag; a mark
 * changed by the user flows back through OnRowChanged into the checked list. The flag keeps the
 * control's own edits from being written back as if the user had made them.
 */
#include "toolkit/controls/lists/bindable_checked_list_box.h"

#include "foundation/framework/helpers.h"
#include "foundation/viewmodel/list_binding.h"
#include "toolkit/controls/lists/list_source_follower.h"

namespace karvolin::windows::forms {

namespace {

// Holds the guard while the control itself sets check marks.
class Guard {
public:
    // The earlier value is kept so that guards can nest: an inner one ends with the flag still
    // set, and the outermost one clears it.
    explicit Guard(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Guard() { flag_ = was_; }

private:
    bool& flag_;
    bool was_;
};

// Only an object list takes items from a control.
void Write(QAbstractItemModel* list, QObject* item, bool add) {
    // The cast also fails for a null list, so without a checked list nothing is written.
    auto* objects = qobject_cast<ObjectListModel*>(list);
    if (!objects)
        return;
    if (add)
        objects->Append(item);
    else
        objects->Remove(item);
}

}  // namespace

BindableCheckedListBox::BindableCheckedListBox(QWidget* parent)
    : QListWidget(parent), items_(new ListSourceFollower(this)), checked_(new ListSourceFollower(this)) {
    items_->Added = [this](int a, int b) { AddRows(a, b); };
    items_->Removing = [this](int a, int b) {
        Guard g(syncing_);
        // Counting down keeps the remaining row numbers valid. A taken item belongs to the caller,
        // hence the delete.
        for (int r = std::min(b, count() - 1); r >= a; --r)
            delete takeItem(r);
    };
    items_->Moved = [this](int first, int n, int to) {
        Guard g(syncing_);
        QList<QListWidgetItem*> moving;
        // Each removal shifts the next row up to the same index. The target counts rows without
        // the moved ones: from A B C D, moving 2 rows from 0 to 2 leaves C D and gives C D A B.
        for (int i = 0; i < n; ++i)
            moving << takeItem(first);
        for (int i = 0; i < n; ++i)
            insertItem(to + i, moving[i]);
    };
    items_->Changed = [this](int a, int b) {
        Guard g(syncing_);
        for (int r = a; r <= b && r < count(); ++r)
            item(r)->setText(framework::ItemFormatter::Format(QVariant::fromValue(ItemOf(r))));
    };
    items_->Reset = [this] {
        {
            Guard g(syncing_);
            clear();
        }
        if (items_->Count() > 0)
            AddRows(0, items_->Count() - 1);
    };
    // Any change of the checked list sets the marks from it again.
    checked_->Added = [this](int, int) { RecheckAll(); };
    // The leaving items are read by index, so this relies on their still being in the list.
    // RecheckAll would find them there and leave them checked.
    checked_->Removing = [this](int a, int b) {
        Guard g(syncing_);
        for (int r = a; r <= b; ++r)
            for (int row = 0; row < count(); ++row)
                if (ItemOf(row) == checked_->ItemAt(r))
                    item(row)->setCheckState(Qt::Unchecked);
    };
    checked_->Changed = [this](int, int) { RecheckAll(); };
    checked_->Reset = [this] { RecheckAll(); };
    connect(this, &QListWidget::itemChanged, this, &BindableCheckedListBox::OnRowChanged);
}

void BindableCheckedListBox::SetDataSource(QObject* source) {
    if (source == source_)
        return;
    source_ = source;
    Connect();
}

void BindableCheckedListBox::SetItemsMember(const QString& member) {
    if (member == itemsMember_)
        return;
    itemsMember_ = member;
    Connect();
}

void BindableCheckedListBox::SetCheckedItemsMember(const QString& member) {
    if (member == checkedMember_)
        return;
    checkedMember_ = member;
    Connect();
}

void BindableCheckedListBox::Connect() {
    items_->SetList(ListSourceFollower::ListOf(source_, itemsMember_));
    checked_->SetList(checkedMember_.isEmpty() ? nullptr : ListSourceFollower::ListOf(source_, checkedMember_));
    // The rows are rebuilt last, with both lists in place, so that AddRows takes the marks from
    // the new checked list.
    items_->Reset();
}

QObject* BindableCheckedListBox::ItemOf(int row) const {
    QListWidgetItem* it = item(row);
    // A row out of range yields null.
    return it ? it->data(Qt::UserRole).value<QObject*>() : nullptr;
}

QList<QObject*> BindableCheckedListBox::CheckedItems() const {
    QList<QObject*> items;
    for (int r = 0; r < count(); ++r)
        if (item(r)->checkState() == Qt::Checked)
            items << ItemOf(r);
    return items;
}

void BindableCheckedListBox::AddRows(int first, int last) {
    Guard g(syncing_);
    for (int r = first; r <= last; ++r) {
        QObject* object = items_->ItemAt(r);
        auto* row = new QListWidgetItem(framework::ItemFormatter::Format(QVariant::fromValue(object)));
        row->setData(Qt::UserRole, QVariant::fromValue(object));
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(checked_->IndexOf(object) >= 0 ? Qt::Checked : Qt::Unchecked);
        // Row numbers equal list indices, so rows go in by ascending index.
        insertItem(r, row);
    }
}

void BindableCheckedListBox::RecheckAll() {
    Guard g(syncing_);
    for (int r = 0; r < count(); ++r)
        item(r)->setCheckState(checked_->IndexOf(ItemOf(r)) >= 0 ? Qt::Checked : Qt::Unchecked);
}

void BindableCheckedListBox::OnRowChanged(QListWidgetItem* row) {
    if (syncing_ || !row)
        return;
    // Writing to the checked list can call RecheckAll through the follower; the guard keeps the
    // marks set there from coming back here.
    Guard g(syncing_);
    QObject* object = row->data(Qt::UserRole).value<QObject*>();
    // The signal also comes for changes other than the mark. Comparing mark and list means an item
    // is added only when absent and removed only when present.
    const bool inList = checked_->IndexOf(object) >= 0;
    if (row->checkState() == Qt::Checked && !inList)
        Write(checked_->List(), object, true);
    else if (row->checkState() != Qt::Checked && inList)
        Write(checked_->List(), object, false);
}

}  // namespace karvolin::windows::forms
