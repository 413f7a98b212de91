#pragma once
// A group of checkable items that shows one value of a data member: the item
// whose value equals the member's value is checked, and clicking an item
// writes its value to the member. Derived classes supply the item access
// (value, check state, click subscription) for their item kind.
#include "foundation/framework/observable_object.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>

namespace karvolin::windows {

template <class T>
class ItemRadioGrouper {
public:
    ItemRadioGrouper(QObject* dataSource, QString dataMember, QVariant defaultValue = {})
        : context_(std::make_unique<QObject>()),
          source_(dataSource),
          member_(std::move(dataMember)),
          default_(std::move(defaultValue)) {
        if (auto* o = qobject_cast<framework::ObservableObject*>(dataSource))
            QObject::connect(o, &framework::ObservableObject::PropertyChanged, context_.get(),
                             [this](const QString& name) {
                                 if (name.isEmpty() || name == member_)
                                     UpdateChecks();
                             });
    }
    virtual ~ItemRadioGrouper() = default;

    void Add(T* item) {
        if (!item || !Supports(item) || items_.contains(item))
            return;
        items_ << item;
        SetCheckOnClick(item, false);
        SubscribeClick(item, [this, item] { SetValue(ItemValue(item)); });
        UpdateChecks();
    }
    QList<T*> Items() const { return items_; }

    QVariant Value() const {
        QVariant v = source_ ? source_->property(member_.toUtf8().constData()) : QVariant();
        return v.isValid() ? v : default_;
    }
    void SetValue(const QVariant& value) {
        if (source_)
            source_->setProperty(member_.toUtf8().constData(), value);
        UpdateChecks();
    }
    void UpdateChecks() {
        const QVariant v = Value();
        for (T* item : items_) {
            QVariant iv = ItemValue(item);
            bool same = iv == v;
            if (!same && iv.isValid() && v.isValid()) {
                QVariant c = iv;
                same = c.convert(v.metaType()) && c == v;
            }
            SetItemChecked(item, same);
        }
    }

protected:
    virtual bool Supports(T* item) const = 0;
    virtual QVariant ItemValue(T* item) const = 0;
    virtual void SetItemChecked(T* item, bool checked) = 0;
    virtual void SetCheckOnClick(T*, bool) {}
    // Calls onClick at every click of item (connections should use Context()).
    virtual void SubscribeClick(T* item, std::function<void()> onClick) = 0;
    QObject* Context() const { return context_.get(); }

private:
    std::unique_ptr<QObject> context_;
    QPointer<QObject> source_;
    QString member_;
    QVariant default_;
    QList<T*> items_;
};

}  // namespace karvolin::windows
