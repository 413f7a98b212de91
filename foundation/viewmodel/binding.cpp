#include "foundation/viewmodel/binding.h"

#include "foundation/framework/observable_object.h"
#include "foundation/framework/trace_log.h"
#include "foundation/viewmodel/list_binding.h"
#include "foundation/viewmodel/signal_relay.h"

#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QSignalBlocker>
#include <QTime>

#include <exception>

namespace karvolin::windows {

using framework::ObservableObject;

// ---------------------------------------------------------------- BindingSource

BindingSource::BindingSource(QObject* parent) : QObject(parent) {}

bool BindingSource::Accept(QObject* object, const QString& member) {
    QAbstractItemModel* list = object ? ListOfMember(object, member) : nullptr;
    if (object && !list) {
        auto* model = qobject_cast<QAbstractItemModel*>(object);
        if (!member.isEmpty() || model) {
            framework::TraceLog::Write(QStringLiteral("binding source: {0}{1} is no list source"),
                                       {QString::fromLatin1(object->metaObject()->className()),
                                        member.isEmpty() ? QString() : QStringLiteral(".") + member});
            return false;
        }
    }
    disconnect(memberWatch_);
    object_ = object;
    member_ = member;
    if (list && !currency_) {
        currency_ = new CurrencyManager(this);
        connect(currency_, &CurrencyManager::CurrentChanged, this, [this] {
            if (!IsInitializing())
                emit CurrentItemChanged();
        });
        connect(currency_, &CurrencyManager::PositionChanged, this, &BindingSource::PositionChanged);
    }
    if (currency_) {
        const QSignalBlocker quiet(currency_);  // Announce() tells the change once
        currency_->SetList(list);
    }
    FollowMember();
    return true;
}

void BindingSource::FollowMember() {
    auto* observable = qobject_cast<ObservableObject*>(object_.data());
    if (!observable || member_.isEmpty())
        return;
    memberWatch_ = connect(observable, &ObservableObject::PropertyChanged, this, [this](const QString& name) {
        if (!name.isEmpty() && name != member_)
            return;
        QAbstractItemModel* list = ListOfMember(object_.data(), member_);
        if (currency_ && list != currency_->List()) {
            currency_->SetList(list);
            emit DataSourceChanged();
        }
    });
}

void BindingSource::Announce() {
    if (IsInitializing()) {
        pendingChange_ = true;
        return;
    }
    emit DataSourceChanged();
    emit CurrentItemChanged();
    if (IsList())
        emit PositionChanged();
}

void BindingSource::SetDataSource(QObject* object) {
    if (object_ == object && member_.isEmpty())
        return;
    if (Accept(object, {}))
        Announce();
}

bool BindingSource::SetDataSource(QObject* object, const QString& dataMember) {
    if (object_ == object && member_ == dataMember)
        return true;
    if (!Accept(object, dataMember))
        return false;
    Announce();
    return true;
}

QObject* BindingSource::Current() const {
    if (IsList())
        return currency_->Current();
    return object_.data();
}

bool BindingSource::IsList() const { return currency_ && currency_->List(); }
QAbstractItemModel* BindingSource::List() const { return currency_ ? currency_->List() : nullptr; }
int BindingSource::Count() const { return IsList() ? currency_->Count() : 0; }
int BindingSource::Position() const { return IsList() ? currency_->Position() : -1; }

void BindingSource::SetPosition(int position) {
    if (IsList())
        currency_->SetPosition(position);
}

const QMetaObject* BindingSource::DataSourceType() const {
    if (IsList()) {
        if (auto* objects = qobject_cast<ObjectListModel*>(currency_->List()); objects && objects->ItemType())
            return objects->ItemType();
        if (QObject* current = currency_->Current())
            return current->metaObject();
        return type_;
    }
    if (object_)
        return object_->metaObject();
    return type_;
}

void BindingSource::SetDataSourceType(const QMetaObject* type) {
    const bool hadObject = object_ != nullptr;
    type_ = type;
    if (hadObject) {
        Accept(nullptr, {});
        Announce();
    }
}

void BindingSource::EndInit() {
    if (initializing_ > 0 && --initializing_ == 0 && pendingChange_) {
        pendingChange_ = false;
        Announce();
    }
}

// ---------------------------------------------------------------- path helpers

namespace {

// Walks "A.B.C" from root; answers the object that holds the last member.
QObject* ownerOfPath(QObject* root, const QString& path, QString* leaf) {
    const QStringList parts = path.split(u'.');
    QObject* o = root;
    for (int i = 0; o && i + 1 < parts.size(); ++i)
        o = o->property(parts[i].toUtf8().constData()).value<QObject*>();
    if (leaf)
        *leaf = parts.last();
    return o;
}

QMetaProperty metaPropertyOf(const QMetaObject* mo, const QString& name) {
    if (!mo)
        return {};
    const int i = mo->indexOfProperty(name.toUtf8().constData());
    return i < 0 ? QMetaProperty() : mo->property(i);
}

bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isValid() != b.isValid())
        return false;
    if (!a.isValid())
        return true;
    if (a.metaType() == b.metaType())
        return a == b;
    QVariant c = b;
    if (c.convert(a.metaType()))
        return a == c;
    return false;
}

QVariant convertTo(const QVariant& value, QMetaType target, bool* ok) {
    *ok = true;
    if (!target.isValid() || target.id() == QMetaType::QVariant || value.metaType() == target)
        return value;
    if (!value.isValid()) {
        // An empty value becomes the target type's default (empty text, 0).
        return QVariant(target, nullptr);
    }
    QVariant v = value;
    if (v.convert(target))
        return v;
    // A blank text for a number stays refused; anything else too.
    *ok = false;
    return value;
}

}  // namespace

// ---------------------------------------------------------------- Binding

Binding::Binding(QString propertyName, QObject* dataSource, QString dataMember, bool formattingEnabled,
                 DataSourceUpdateMode updateMode, QVariant nullValue, QString formatString)
    : propertyName_(std::move(propertyName)),
      dataSource_(dataSource),
      dataMember_(std::move(dataMember)),
      formattingEnabled_(formattingEnabled),
      updateMode_(updateMode),
      nullValue_(std::move(nullValue)),
      formatString_(std::move(formatString)) {}

Binding::~Binding() {
    UnhookData();
    UnhookControl();
}

QObject* Binding::BoundObject() const {
    QObject* root = dataSource_.data();
    if (auto* bs = qobject_cast<BindingSource*>(root))
        root = bs->Current();
    if (!root)
        return nullptr;
    return ownerOfPath(root, dataMember_, nullptr);
}

bool Binding::IsBinding() const {
    QObject* o = BoundObject();
    if (!control_ || !o)
        return false;
    if (dataMember_.isEmpty())
        return true;
    const QString leaf = dataMember_.section(u'.', -1);
    return metaPropertyOf(o->metaObject(), leaf).isValid() || o->dynamicPropertyNames().contains(leaf.toUtf8());
}

void Binding::SetControlChangeSignal(const char* normalizedSignature) {
    controlSignal_ = QByteArray(normalizedSignature);
    if (control_) {
        UnhookControl();
        HookControl();
    }
}

void Binding::Attach(QObject* control) {
    if (control_ == control)
        return;
    Detach();
    control_ = control;
    setParent(control);
    HookControl();
    HookData();
    if (auto* bs = qobject_cast<BindingSource*>(dataSource_.data())) {
        // Every change of the source, or of its current item, comes here.
        sourceConnection_ = connect(bs, &BindingSource::CurrentItemChanged, this, [this] {
            UnhookData();
            HookData();
            ReadValue();
        });
        resetConnection_ = connect(bs, &BindingSource::BindingsReset, this, [this] { ReadValue(); });
    }
    ReadValue();
}

void Binding::Detach() {
    if (!control_)
        return;
    UnhookControl();
    UnhookData();
    disconnect(sourceConnection_);
    disconnect(resetConnection_);
    control_ = nullptr;
    setParent(nullptr);
}

void Binding::HookData() {
    QObject* o = BoundObject();
    hookedObject_ = o;
    // Without a member the object itself is the value: its own changes
    // leave it the same object.
    if (!o || dataMember_.isEmpty())
        return;
    const QString leaf = dataMember_.section(u'.', -1);
    if (auto* observable = qobject_cast<ObservableObject*>(o)) {
        dataConnections_ << connect(observable, &ObservableObject::PropertyChanged, this,
                                    [this](const QString& name) { OnDataChanged(name); });
        return;
    }
    QMetaProperty p = metaPropertyOf(o->metaObject(), leaf);
    if (p.hasNotifySignal())
        SignalRelay::Connect(o, p.notifySignal(), this, [this, leaf] { OnDataChanged(leaf); })
            ->setObjectName(QStringLiteral("data"));
}

void Binding::UnhookData() {
    for (auto& c : dataConnections_)
        disconnect(c);
    dataConnections_.clear();
    for (QObject* child : children())
        if (auto* r = qobject_cast<SignalRelay*>(child); r && r->objectName() == u"data")
            delete r;
    hookedObject_ = nullptr;
}

void Binding::HookControl() {
    QObject* c = control_.data();
    if (!c)
        return;
    auto mark = [](SignalRelay* r, const char* name) {
        if (r)
            r->setObjectName(QString::fromLatin1(name));
    };
    QMetaProperty p = metaPropertyOf(c->metaObject(), propertyName_);
    if (!controlSignal_.isEmpty())
        mark(SignalRelay::Connect(c, controlSignal_.constData(), this, [this] { OnControlChanged(); }), "control");
    else if (p.hasNotifySignal())
        mark(SignalRelay::Connect(c, p.notifySignal(), this, [this] { OnControlChanged(); }), "control");
    // Validation: the control says it finished editing, or loses focus.
    mark(SignalRelay::Connect(c, "editingFinished()", this,
                              [this] {
                                  if (updateMode_ == DataSourceUpdateMode::OnValidation)
                                      WriteValue();
                              }),
         "control");
    c->installEventFilter(this);
}

void Binding::UnhookControl() {
    if (control_)
        control_->removeEventFilter(this);
    for (QObject* child : children())
        if (auto* r = qobject_cast<SignalRelay*>(child); r && r->objectName() == u"control")
            delete r;
}

bool Binding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == control_ && event->type() == QEvent::FocusOut &&
        updateMode_ == DataSourceUpdateMode::OnValidation)
        WriteValue();
    return false;
}

void Binding::OnControlChanged() {
    if (reading_ || writing_)
        return;
    if (updateMode_ == DataSourceUpdateMode::OnPropertyChanged)
        WriteValue();
}

void Binding::OnDataChanged(const QString& name) {
    if (writing_ || reading_)
        return;
    if (BoundObject() != hookedObject_) {  // an intermediate object of the path changed
        UnhookData();
        HookData();
    }
    const QString leaf = dataMember_.section(u'.', -1);
    const QString first = dataMember_.section(u'.', 0, 0);
    if (!name.isEmpty() && name != leaf && name != first)
        return;
    if (controlUpdate_ == ControlUpdateMode::Never)
        return;
    ReadValue();
}

QVariant Binding::FormatValue(const QVariant& data, QMetaType target) {
    QVariant v = BindingUtility::Normalize(data);
    if (formattingEnabled_) {
        if (!v.isValid() && nullValue_.isValid())
            v = nullValue_;
        if (formatHook_)
            v = formatHook_(v);
        if (!formatString_.isEmpty()) {
            if (v.metaType().id() == QMetaType::QDate)
                v = v.toDate().toString(formatString_);
            else if (v.metaType().id() == QMetaType::QDateTime)
                v = v.toDateTime().toString(formatString_);
            else if (v.metaType().id() == QMetaType::QTime)
                v = v.toTime().toString(formatString_);
        }
        if (!format_.Empty()) {
            ConvertEventArgs args{v, target};
            format_.Raise(this, args);
            v = args.Value;
        }
    }
    return v;
}

QVariant Binding::ParseValue(const QVariant& controlValue, QMetaType target) {
    QVariant v = controlValue;
    if (formattingEnabled_) {
        if (parseHook_)
            v = parseHook_(v);
        if (!parse_.Empty()) {
            ConvertEventArgs args{v, target};
            parse_.Raise(this, args);
            v = args.Value;
        }
        if (nullValue_.isValid() && sameValue(v, nullValue_))
            v = QVariant();
    }
    return v;
}

QVariant Binding::DataValue() const {
    QObject* o = BoundObject();
    if (dataMember_.isEmpty())
        return o ? QVariant::fromValue(o) : QVariant();
    if (!o)
        return {};
    return o->property(dataMember_.section(u'.', -1).toUtf8().constData());
}

bool Binding::SetDataValue(const QVariant& value) {
    QObject* o = BoundObject();
    // Without a member there is nothing to write into.
    if (!o || dataMember_.isEmpty())
        return false;
    const QByteArray leaf = dataMember_.section(u'.', -1).toUtf8();
    QMetaProperty p = metaPropertyOf(o->metaObject(), QString::fromUtf8(leaf));
    bool ok = true;
    const QVariant typed = convertTo(value, p.isValid() ? p.metaType() : value.metaType(), &ok);
    if (!ok) {
        emit WriteFailed(QStringLiteral("cannot convert the value for %1").arg(QString::fromUtf8(leaf)));
        return false;
    }
    if (sameValue(o->property(leaf.constData()), typed))
        return false;
    writing_ = true;
    bool written = false;
    QString thrown;
    // A setter that throws must not unwind through the signal that brought
    // the edit (and so through the event loop): the write fails instead.
    try {
        written = o->setProperty(leaf.constData(), typed);
    } catch (const std::exception& e) {
        thrown = QString::fromUtf8(e.what());
    } catch (...) {
        thrown = QStringLiteral("unknown error");
    }
    writing_ = false;
    if (!thrown.isNull()) {
        framework::TraceLog::Write(QStringLiteral("binding {0}: the setter failed: {1}"), {dataMember_, thrown});
        emit WriteFailed(QStringLiteral("%1: %2").arg(QString::fromUtf8(leaf), thrown));
        return false;
    }
    if (!written && p.isValid())
        emit WriteFailed(QStringLiteral("%1 refused the value").arg(QString::fromUtf8(leaf)));
    return written;
}

bool Binding::ReadValue() {
    QObject* c = control_.data();
    QObject* o = BoundObject();
    // Bound to the whole object, its absence is a value too (none).
    if (!c || (!o && !dataMember_.isEmpty()) || reading_)
        return false;
    const QByteArray name = propertyName_.toUtf8();
    QMetaProperty cp = metaPropertyOf(c->metaObject(), propertyName_);
    QVariant v = FormatValue(DataValue(), cp.metaType());
    bool ok = true;
    v = convertTo(v, cp.isValid() ? cp.metaType() : v.metaType(), &ok);
    if (!ok) {
        framework::TraceLog::Write(QStringLiteral("binding {0}: cannot show {1} in {2}"),
                                   {dataMember_, v.toString(), propertyName_});
        return false;
    }
    if (sameValue(c->property(name.constData()), v))
        return true;  // nothing to do, and the control keeps its caret
    reading_ = true;
    try {
        c->setProperty(name.constData(), v);
    } catch (const std::exception& e) {
        reading_ = false;
        framework::TraceLog::Write(QStringLiteral("binding {0}: the control refused the value: {1}"),
                                   {dataMember_, QString::fromUtf8(e.what())});
        return false;
    }
    reading_ = false;
    return true;
}

bool Binding::WriteValue() {
    QObject* c = control_.data();
    QObject* o = BoundObject();
    if (!c || !o || reading_)
        return false;
    QMetaProperty dp = BindingUtility::DataProperty(this);
    const QVariant v = ParseValue(c->property(propertyName_.toUtf8().constData()), dp.metaType());
    return SetDataValue(v);
}

bool Binding::Validate() {
    if (updateMode_ == DataSourceUpdateMode::Never)
        return false;
    return WriteValue();
}

// ---------------------------------------------------------------- DataBindings

Binding* DataBindings::Add(QObject* control, const QString& propertyName, QObject* dataSource,
                           const QString& dataMember, bool formattingEnabled, DataSourceUpdateMode updateMode) {
    return Add(control, new Binding(propertyName, dataSource, dataMember, formattingEnabled, updateMode));
}

Binding* DataBindings::Add(QObject* control, Binding* binding) {
    if (!control || !binding)
        return binding;
    binding->Attach(control);
    return binding;
}

void DataBindings::Remove(QObject* control, Binding* binding) {
    if (binding && binding->Control() == control)
        binding->Detach();
}

QList<Binding*> DataBindings::Of(const QObject* control) {
    if (!control)
        return {};
    QList<Binding*> out;
    for (QObject* child : control->children())
        if (auto* b = qobject_cast<Binding*>(child); b && b->Control() == control)
            out << b;
    return out;
}

void DataBindings::Clear(QObject* control) {
    for (Binding* b : Of(control))
        delete b;
}

// ---------------------------------------------------------------- BindingUtility

Binding* BindingUtility::FindBinding(const QObject* control, const QString& propertyName) {
    for (Binding* b : DataBindings::Of(control))
        if (b->PropertyName().compare(propertyName, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

QMetaProperty BindingUtility::DataProperty(const Binding* binding) {
    if (!binding)
        return {};
    const QString leaf = binding->DataMember().section(u'.', -1);
    if (QObject* o = binding->BoundObject())
        return metaPropertyOf(o->metaObject(), leaf);
    if (!binding->DataMember().contains(u'.'))
        return metaPropertyOf(ItemType(binding->DataSource()), leaf);
    return {};
}

const QMetaObject* BindingUtility::ItemType(const QObject* source) {
    if (!source)
        return nullptr;
    if (auto* bs = qobject_cast<const BindingSource*>(source))
        return bs->DataSourceType();
    return source->metaObject();
}

bool BindingUtility::WriteToDataSource(Binding* binding, const QVariant& value) {
    return binding && binding->SetDataValue(value);
}

QVariant BindingUtility::Normalize(const QVariant& value) {
    QVariant v = value;
    for (int i = 0; i < 8 && v.metaType().id() == QMetaType::QVariant; ++i)
        v = v.value<QVariant>();
    if (v.isValid() && v.isNull() && v.metaType().id() != QMetaType::QString)
        return QVariant();
    return v;
}

}  // namespace karvolin::windows
