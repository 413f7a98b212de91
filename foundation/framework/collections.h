#pragma once
// Small collection types shared by the layers.
#include "foundation/framework/event.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <functional>
#include <utility>

namespace karvolin::framework {

// Event data carrying one item.
template <class T>
struct ItemEventArgs {
    T Item;
};
// An event whose handlers get the sender and the item's event data.
template <class T>
using ItemEventHandler = Event<QObject*, ItemEventArgs<T>&>;

// A dictionary whose look-up gives the value, or an empty default for a
// missing key.
template <class K, class V>
class ExDictionary {
public:
    V Value(const K& key) const { return map_.value(key, V{}); }
    V operator[](const K& key) const { return Value(key); }
    void Set(const K& key, V value) { map_.insert(key, std::move(value)); }
    bool Contains(const K& key) const { return map_.contains(key); }
    bool Remove(const K& key) { return map_.remove(key) > 0; }
    void Clear() { map_.clear(); }
    qsizetype Count() const { return map_.size(); }
    QList<K> Keys() const { return map_.keys(); }
    QList<V> Values() const { return map_.values(); }
    const QMap<K, V>& Map() const { return map_; }

private:
    QMap<K, V> map_;
};

// A list with AddSingle (adds only when absent).
template <class T>
class ExList : public QList<T> {
public:
    using QList<T>::QList;
    bool AddSingle(const T& item) {
        if (this->contains(item))
            return false;
        this->append(item);
        return true;
    }
};

// A list that lets derived classes watch every insertion and removal.
template <class T>
class GenericCollectionBase {
public:
    virtual ~GenericCollectionBase() = default;

    qsizetype Count() const { return items_.size(); }
    const T& At(qsizetype i) const { return items_.at(i); }
    const T& operator[](qsizetype i) const { return items_.at(i); }
    bool Contains(const T& item) const { return items_.contains(item); }
    qsizetype IndexOf(const T& item) const { return items_.indexOf(item); }
    const QList<T>& Items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    void Add(const T& item) { Insert(items_.size(), item); }
    void Insert(qsizetype index, const T& item) {
        items_.insert(index, item);
        OnInserted(index, item);
    }
    bool AddSingle(const T& item) {
        if (items_.contains(item))
            return false;
        Add(item);
        return true;
    }
    bool Remove(const T& item) {
        const qsizetype i = items_.indexOf(item);
        if (i < 0)
            return false;
        RemoveAt(i);
        return true;
    }
    void RemoveAt(qsizetype index) {
        T item = items_.takeAt(index);
        OnRemoved(index, item);
    }
    void Clear() {
        items_.clear();
        OnCleared();
    }

protected:
    virtual void OnInserted(qsizetype, const T&) {}
    virtual void OnRemoved(qsizetype, const T&) {}
    virtual void OnCleared() {}

private:
    QList<T> items_;
};

// A list of items that reports additions, removals and clearing.
template <class T>
class ItemList : public GenericCollectionBase<T> {
public:
    ItemEventHandler<T> ItemAdded;
    ItemEventHandler<T> ItemRemoved;
    Event<QObject*> Cleared;

protected:
    void OnInserted(qsizetype, const T& item) override {
        ItemEventArgs<T> e{item};
        ItemAdded.Raise(nullptr, e);
    }
    void OnRemoved(qsizetype, const T& item) override {
        ItemEventArgs<T> e{item};
        ItemRemoved.Raise(nullptr, e);
    }
    void OnCleared() override { Cleared.Raise(nullptr); }
};

// A read-only view over a list that converts each item when read.
template <class From, class To>
class ReadOnlyConvertCollection {
public:
    ReadOnlyConvertCollection(const QList<From>* source, std::function<To(const From&)> convert)
        : source_(source), convert_(std::move(convert)) {}
    qsizetype Count() const { return source_ ? source_->size() : 0; }
    To At(qsizetype i) const { return convert_(source_->at(i)); }
    To operator[](qsizetype i) const { return At(i); }
    QList<To> ToList() const {
        QList<To> out;
        for (qsizetype i = 0; i < Count(); ++i)
            out << At(i);
        return out;
    }

private:
    const QList<From>* source_;
    std::function<To(const From&)> convert_;
};

}  // namespace karvolin::framework
