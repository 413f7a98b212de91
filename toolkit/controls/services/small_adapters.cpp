#include "toolkit/controls/services/small_adapters.h"

#include <QPrinter>

#include "foundation/viewmodel/message_service.h"
#include "toolkit/controls/printing/print_document.h"
#include "toolkit/controls/utilities/view_helpers.h"
#include "toolkit/controls/views/dialog_results.h"

namespace karvolin::windows::forms {

ScrollBarAdapter::ScrollBarAdapter(QWidget* parent, Qt::Orientation orientation) : QScrollBar(orientation, parent) {
    connect(this, &QScrollBar::valueChanged, this, [this] { valueChanged_.Raise(this); });
}

PrintPreviewDialogAdapter::PrintPreviewDialogAdapter(QWidget* parent) : QPrintPreviewDialog(parent) {}

void PrintPreviewDialogAdapter::SetDocument(QObject* document) {
    disconnect(paint_);
    document_ = document;
    if (auto* print = qobject_cast<PrintDocument*>(document)) {
        // The toolkit's document prints its pages onto the dialog's printer.
        QPointer<PrintDocument> target(print);
        paint_ = connect(this, &QPrintPreviewDialog::paintRequested, this, [target](QPrinter* printer) {
            if (target == nullptr || target->IsPrinting())
                return;
            StandardPrintController controller(printer);
            PrintController* previous = target->Controller();
            target->SetController(&controller);
            try {
                target->Print();
            } catch (...) {
                target->SetController(previous);
                throw;
            }
            target->SetController(previous);
        });
    } else if (document != nullptr && document->metaObject()->indexOfSlot("paint(QPrinter*)") >= 0)
        paint_ = connect(this, SIGNAL(paintRequested(QPrinter*)), document, SLOT(paint(QPrinter*)));
}

void PrintPreviewDialogAdapter::Show(QObject* owner) {
    QWidget* window = ViewHelpers::OwnerWindow(owner);
    if (window != nullptr && window != this)
        setParent(window, windowFlags() | Qt::Dialog);
    show();
}

std::optional<bool> PrintPreviewDialogAdapter::ShowDialog(QObject* owner) {
    QWidget* window = ViewHelpers::OwnerWindow(owner);
    if (window != nullptr && window != this)
        setParent(window, windowFlags() | Qt::Dialog);
    return exec() == QDialog::Accepted;
}

ItemsViewModel::ItemsViewModel() : items_(std::make_shared<List>()) {}

void ItemsViewModel::SetItems(std::shared_ptr<List> items) {
    if (items == items_)
        return;
    items_ = std::move(items);
    RaisePropertyChanged("Items");
}

void ItemsViewModel::SetSelectedItem(const QVariant& item) {
    if (SetProperty("SelectedItem", selected_, item) && remove_ != nullptr)
        remove_->RaiseCanExecuteChanged();
}

karvolin::windows::ViewModelCommand* ItemsViewModel::CommandRemove() {
    if (remove_ == nullptr)
        remove_ = CreateCommand(QStringLiteral("Remove"), [this] { RemoveSelectedItem(); },
                                [this] { return selected_.isValid(); });
    return remove_;
}

void ItemsViewModel::RemoveSelectedItem() {
    if (!selected_.isValid() || !items_)
        return;
    items_->Remove(selected_);
}

QVariant ItemsViewModel::ItemsObject() const { return QVariant::fromValue(items_); }

void ItemsViewModel::SetItemsObject(const QVariant& items) {
    SetItems(items.canConvert<std::shared_ptr<List>>() ? items.value<std::shared_ptr<List>>() : nullptr);
}

::pellumo::platform::Form* ShowTimingProbe(::pellumo::platform::Form* form) {
    if (form == nullptr)
        return form;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(form, &::pellumo::platform::Form::Shown, form, [clock, connection] {
        QObject::disconnect(*connection);
        karvolin::windows::MessageService::Info(QStringLiteral("%1 ms").arg(clock->elapsed()),
                                               QStringLiteral("Timing"));
    });
    return form;
}

}  // namespace karvolin::windows::forms
