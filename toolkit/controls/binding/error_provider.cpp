/*
 * Reads error texts for the bound controls under a container and shows each as a small mark widget
 * beside its control. Setting the source hooks its change signals and then reads; each later
 * signal leads back to UpdateBinding, which hands the texts to SetError. SetError makes a mark at
 * the first error and from then on reuses it. An event filter on the control keeps the mark in
 * place and in step with the control's visibility.
 */
#include "toolkit/controls/binding/error_provider.h"

#include "foundation/framework/observable_object.h"
#include "foundation/viewmodel/binding.h"
#include "foundation/viewmodel/data_error_info.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace karvolin::windows::forms {

// A red disc with a white bar and dot; its tool tip is the error.
class ErrorMark : public QWidget {
public:
    explicit ErrorMark(QWidget* parent) : QWidget(parent) {
        setFixedSize(16, 16);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(160, 20, 20), 1));
        p.setBrush(QColor(220, 40, 40));
        // With a pen 1 wide, an edge at 0.5 covers the pixel from 0 to 1, so the ring fills the 16
        // x 16 widget without being cut off.
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 2, 7));
        p.drawRect(QRectF(7, 11.5, 2, 2));
    }
};

ErrorProvider::ErrorProvider(QObject* parent) : QObject(parent) {}

ErrorProvider::~ErrorProvider() {
    for (const auto& c : connections_)
        disconnect(c);
    // The marks are children of the controls' parents, not of the provider, so they are deleted
    // here. One that already went with its parent reads as null, which delete ignores.
    for (auto it = marks_.begin(); it != marks_.end(); ++it)
        delete it.value().data();
}

void ErrorProvider::SetContainerControl(QWidget* container) {
    container_ = container;
    UpdateBinding();
}

void ErrorProvider::SetDataSource(QObject* source) {
    dataSource_ = source;
    Rehook();
    UpdateBinding();
}

QObject* ErrorProvider::DataObject() const {
    if (auto* bs = qobject_cast<BindingSource*>(dataSource_.data()))
        return bs->Current();
    return dataSource_.data();
}

void ErrorProvider::Rehook() {
    // Old connections go first; otherwise every change of the current item would add another set
    // of handlers.
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    hooked_ = DataObject();
    if (auto* bs = qobject_cast<BindingSource*>(dataSource_.data()))
        connections_ << connect(bs, &BindingSource::CurrentItemChanged, this, [this] {
            Rehook();
            UpdateBinding();
        });
    if (auto* o = qobject_cast<framework::ObservableObject*>(hooked_.data()))
        connections_ << connect(o, &framework::ObservableObject::PropertyChanged, this, [this] { UpdateBinding(); });
}

void ErrorProvider::UpdateBinding() {
    if (!container_ || !dataSource_)
        return;
    QObject* data = DataObject();
    for (QWidget* control : container_->findChildren<QWidget*>()) {
        for (Binding* b : DataBindings::Of(control)) {
            // Bindings are matched on the source as it was set, a BindingSource itself and not its
            // current item.
            if (b->DataSource() != dataSource_)
                continue;
            // Only the last part of the member path is asked for, on the object that holds it:
            // "Customer.Name" asks for "Name".
            SetError(control, DataErrorFor(data ? b->BoundObject() : nullptr, b->DataMember().section(u'.', -1)));
            // The first matching binding decides; a second one on the same control could otherwise
            // clear its error again.
            break;
        }
    }
}

void ErrorProvider::SetError(QWidget* control, const QString& text) {
    if (!control)
        return;
    ErrorMark* mark = marks_.value(control).data();
    if (text.isEmpty()) {
        if (mark)
            mark->hide();
        // The Show case of the event filter tests this text, so clearing it keeps the mark hidden
        // when the control is shown again.
        if (mark)
            mark->setToolTip(QString());
        return;
    }
    if (!mark) {
        if (!control->parentWidget())
            return;
        mark = new ErrorMark(control->parentWidget());
        marks_.insert(control, mark);
        control->installEventFilter(this);
        // The hash is keyed by the raw pointer, so the entry must go with the control, before a
        // new widget can get the same address.
        connect(control, &QObject::destroyed, this, [this, control] {
            if (ErrorMark* m = marks_.take(control).data())
                m->deleteLater();
        });
    }
    mark->setToolTip(text);
    Place(control);
    // On a parent not shown yet the mark is set visible in advance and appears with it; beside a
    // control hidden on a visible parent it stays hidden.
    mark->setVisible(control->isVisible() || !control->parentWidget()->isVisible());
    mark->raise();
}

QString ErrorProvider::GetError(QWidget* control) const {
    ErrorMark* mark = marks_.value(control).data();
    return mark && !mark->isHidden() ? mark->toolTip() : QString();
}

QWidget* ErrorProvider::MarkOf(QWidget* control) const {
    ErrorMark* mark = marks_.value(control).data();
    return mark && !mark->isHidden() ? mark : nullptr;
}

void ErrorProvider::Place(QWidget* control) {
    ErrorMark* mark = marks_.value(control).data();
    if (!mark)
        return;
    const QRect g = control->geometry();
    // QRect::right() is the last pixel inside. A control at x 10, 100 wide, has right() 109, so
    // with padding 2 the mark starts at 112.
    mark->move(g.right() + 1 + padding_, g.top() + (g.height() - mark->height()) / 2);
}

bool ErrorProvider::eventFilter(QObject* watched, QEvent* e) {
    if (auto* control = qobject_cast<QWidget*>(watched); control && marks_.contains(control)) {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            Place(control);
            break;
        case QEvent::Hide:
            if (ErrorMark* m = marks_.value(control).data())
                m->hide();
            break;
        case QEvent::Show:
            if (ErrorMark* m = marks_.value(control).data(); m && !m->toolTip().isEmpty())
                m->show();
            break;
        default:
            break;
        }
    }
    return false;
}

}  // namespace karvolin::windows::forms
