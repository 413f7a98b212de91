// A tab control with one page per item of a bound list. A page's text is
// the item's Text member; its view is the item's View member (or the item)
// resolved to a control, made at once or, with LazyViews, when the page is
// first selected. Another source, or none, first lets go of the old list
// and takes its pages away.
#pragma once

#include <QHash>
#include <QPointer>
#include <QTabWidget>

#include "foundation/viewmodel/binding.h"

namespace karvolin::windows::forms {

class ListSourceFollower;

class BindableTabControl : public QTabWidget, public IDataView {
    Q_OBJECT
    Q_PROPERTY(QObject* DataSource READ DataSource WRITE SetDataSource NOTIFY DataSourceChanged)
    Q_PROPERTY(QVariant SelectedItem READ SelectedItem WRITE SetSelectedItem NOTIFY SelectedItemChanged)
    Q_PROPERTY(bool LazyViews READ LazyViews WRITE SetLazyViews)
    Q_PROPERTY(QObject* DataViewProvider READ DataViewProvider WRITE SetDataViewProvider)
public:
    // Member names of the items; the control reads Text and View.
    struct ItemBindingInfo {
        QString Text;
        QString Image;
        QString Name;
        QString View;
    };

    explicit BindableTabControl(QWidget* parent = nullptr);
    ~BindableTabControl() override;

    QObject* DataSource() const { return source_; }
    // A list source, a binding source over a list, or none;
    // anything else fails with std::invalid_argument and nothing changes.
    void SetDataSource(QObject* source);

    ItemBindingInfo ItemBinding;
    bool LazyViews() const { return lazyViews_; }
    void SetLazyViews(bool on) { lazyViews_ = on; }

    QVariant SelectedItem() const;
    void SetSelectedItem(const QVariant& item);
    // The item a page stands for.
    QObject* ItemOf(int page) const;
    // The view control of a page; none while it is not made.
    QWidget* ViewOf(int page) const;

    QObject* DataViewProvider() const override { return provider_; }
    void SetDataViewProvider(QObject* provider) override { provider_ = provider; }

signals:
    void DataSourceChanged();
    void SelectedItemChanged();

private:
    void AddPages(int first, int last);
    void RemovePages(int first, int last);
    void ClearPages();
    void Rebuild();
    void UpdateTexts(int first, int last);
    void MakeView(int page);
    QString TextOf(QObject* item) const;

    ListSourceFollower* follower_;
    // The view each page shows (they belong to their items and may go first).
    QHash<const QWidget*, QPointer<QWidget>> views_;
    QPointer<QObject> source_;
    QPointer<QObject> provider_;
    bool lazyViews_ = false;
    bool activating_ = false;
};

}  // namespace karvolin::windows::forms
