#pragma once
// Small adapters of platform widgets to the outside contracts: scroll bars
// (IScrollBar) and the print preview dialog (IPrintPreviewView); the items
// view model; a timing probe for forms.

#include <QElapsedTimer>
#include <QPrintPreviewDialog>
#include <QPointer>
#include <QScrollBar>
#include <QVariant>

#include "foundation/framework/collections.h"
#include "foundation/viewmodel/view_contracts.h"
#include "foundation/viewmodel/view_model_base.h"
#include "platform/widgets/forms/form.h"

namespace karvolin::windows::forms {

class ScrollBarAdapter : public QScrollBar, public karvolin::windows::IScrollBar {
    Q_OBJECT
public:
    explicit ScrollBarAdapter(QWidget* parent = nullptr, Qt::Orientation orientation = Qt::Horizontal);

    int Minimum() const override { return minimum(); }
    void SetMinimum(int v) override { setMinimum(v); }
    int Maximum() const override { return maximum(); }
    void SetMaximum(int v) override { setMaximum(v); }
    int Value() const override { return value(); }
    void SetValue(int v) override { setValue(v); }
    int LargeChange() const override { return pageStep(); }
    void SetLargeChange(int v) override { setPageStep(v); }
    int SmallChange() const override { return singleStep(); }
    void SetSmallChange(int v) override { setSingleStep(v); }
    bool Visible() const override { return isVisible(); }
    void SetVisible(bool v) override { setVisible(v); }
    karvolin::framework::Event<QObject*>& ValueChanged() override { return valueChanged_; }
    QObject* Control() override { return this; }

private:
    karvolin::framework::Event<QObject*> valueChanged_;
};

class VerticalScrollBarAdapter : public ScrollBarAdapter {
    Q_OBJECT
public:
    explicit VerticalScrollBarAdapter(QWidget* parent = nullptr) : ScrollBarAdapter(parent, Qt::Vertical) {}
};

// The platform print preview. The document is the toolkit's PrintDocument,
// or an object with a paint(QPrinter*) slot (or any object the caller draws
// from through the dialog's paintRequested signal).
class PrintPreviewDialogAdapter : public QPrintPreviewDialog, public karvolin::windows::IPrintPreviewView {
    Q_OBJECT
public:
    explicit PrintPreviewDialogAdapter(QWidget* parent = nullptr);
    QObject* Document() const override { return document_.data(); }
    void SetDocument(QObject* document) override;
    void Show() override { show(); }
    void Show(QObject* owner) override;
    std::optional<bool> ShowDialog(QObject* owner) override;

private:
    QPointer<QObject> document_;
    QMetaObject::Connection paint_;
};

class IItemsViewModel {
public:
    virtual ~IItemsViewModel() = default;
    virtual QVariant ItemsObject() const = 0;
    virtual void SetItemsObject(const QVariant& items) = 0;
    virtual QVariant SelectedItemObject() const = 0;
    virtual void SetSelectedItemObject(const QVariant& item) = 0;
};

// A list of items with a selection and a command that removes the selected one.
class ItemsViewModel : public karvolin::windows::CommandViewModelBase, public IItemsViewModel {
    Q_OBJECT
    Q_PROPERTY(QVariant SelectedItem READ SelectedItem WRITE SetSelectedItem NOTIFY AnyPropertyChanged)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandRemove READ CommandRemove CONSTANT)
public:
    using List = karvolin::framework::ItemList<QVariant>;

    ItemsViewModel();
    // None after the untyped contract was given something that is no list.
    List* Items() const { return items_.get(); }
    void SetItems(std::shared_ptr<List> items);
    QVariant SelectedItem() const { return selected_; }
    void SetSelectedItem(const QVariant& item);
    karvolin::windows::ViewModelCommand* CommandRemove();
    void RemoveSelectedItem();

    // The untyped contract: a value that is no item list sets none.
    QVariant ItemsObject() const override;
    void SetItemsObject(const QVariant& items) override;
    QVariant SelectedItemObject() const override { return selected_; }
    void SetSelectedItemObject(const QVariant& item) override { SetSelectedItem(item); }

private:
    std::shared_ptr<List> items_;
    QVariant selected_;
    karvolin::windows::ViewModelCommand* remove_ = nullptr;
};

// Diagnostics: shows, in a message box, how long a form took from this call
// to its first show. Returns the form unchanged.
::pellumo::platform::Form* ShowTimingProbe(::pellumo::platform::Form* form);

}  // namespace karvolin::windows::forms

Q_DECLARE_METATYPE(std::shared_ptr<karvolin::framework::ItemList<QVariant>>)
