// Bound controls: a list of contacts in a list box and, beside it, editors
// bound to the current contact (enum radio buttons, a flags list, an enum
// combo box, a nullable date), a radio-drawn list box, an enum list box and
// an error mark beside a field whose value the contact reports as wrong.
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "foundation/framework/observable_object.h"
#include "foundation/viewmodel/binding.h"
#include "foundation/viewmodel/list_binding.h"
#include "gallery/gallery_page.h"
#include "toolkit/controls/binding/enum_selectors.h"
#include "toolkit/controls/binding/error_provider.h"
#include "toolkit/controls/lists/list_boxes.h"

namespace karvolin::gallery {
namespace {

using namespace windows;
using namespace windows::forms;

class Contact : public framework::ObservableObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QString Email READ Email WRITE SetEmail NOTIFY AnyPropertyChanged)
    Q_PROPERTY(Urgency Priority READ Priority WRITE SetPriority NOTIFY AnyPropertyChanged)
    Q_PROPERTY(Channels Reach READ Reach WRITE SetReach NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QVariant FollowUp READ FollowUp WRITE SetFollowUp NOTIFY AnyPropertyChanged)
public:
    enum class Urgency { Unset = 0, Low = 1, Normal = 2, High = 3 };
    Q_ENUM(Urgency)
    enum Channel { NoChannel = 0, Mail = 1, Phone = 2, MailAndPhone = 3, Letter = 4 };
    Q_DECLARE_FLAGS(Channels, Channel)
    Q_FLAG(Channels)

    Contact(const QString& name, const QString& email, Urgency u, Channels c, QObject* parent)
        : ObservableObject(parent), name_(name), email_(email), priority_(u), reach_(c) {}
    QString Name() const { return name_; }
    void SetName(const QString& v) { SetProperty("Name", name_, v); }
    QString Email() const { return email_; }
    void SetEmail(const QString& v) { SetProperty("Email", email_, v); }
    Urgency Priority() const { return priority_; }
    void SetPriority(Urgency v) { SetProperty("Priority", priority_, v); }
    Channels Reach() const { return reach_; }
    void SetReach(Channels v) { SetProperty("Reach", reach_, v); }
    QVariant FollowUp() const { return followUp_; }
    void SetFollowUp(const QVariant& v) { SetProperty("FollowUp", followUp_, v); }

    Q_INVOKABLE QString ErrorFor(const QString& member) const {
        if (member == QLatin1String("Email") && !email_.contains(u'@'))
            return QStringLiteral("An address needs an @");
        if (member == QLatin1String("Name") && name_.trimmed().isEmpty())
            return QStringLiteral("A name is required");
        return {};
    }

private:
    QString name_, email_;
    Urgency priority_;
    Channels reach_;
    QVariant followUp_;
};

class BoundControlsPage : public QWidget {
public:
    BoundControlsPage() {
        auto* contacts = new ObjectListModel(&Contact::staticMetaObject, this);
        contacts->SetDisplayMember("Name");
        contacts->Append(new Contact("Ann Berg", "ann@example.org", Contact::Urgency::High, Contact::Mail, contacts));
        contacts->Append(new Contact("Bob Lind", "bob.example.org", Contact::Urgency::Normal,
                                     Contact::MailAndPhone, contacts));
        contacts->Append(new Contact("Cid Moss", "cid@example.org", Contact::Urgency::Low, Contact::Letter, contacts));
        auto* source = new BindingSource(this);
        source->SetDataSource(contacts);

        auto* row = new QHBoxLayout(this);
        auto* listBox = new QGroupBox(tr("Contacts (list box over the list)"));
        auto* listLayout = new QVBoxLayout(listBox);
        auto* names = new NotifyingListBox;
        names->setMaximumWidth(140);
        names->SetDisplayMember("Name");
        names->SetDataSource(source);
        listLayout->addWidget(names);
        auto* position = new QLabel;
        auto showPosition = [position, source] {
            position->setText(tr("Position %1 of %2").arg(source->Position() + 1).arg(source->Count()));
        };
        connect(source, &BindingSource::PositionChanged, position, showPosition);
        showPosition();
        listLayout->addWidget(position);
        row->addWidget(listBox);

        auto* details = new QGroupBox(tr("Current contact"));
        auto* form = new QFormLayout(details);
        auto* name = new QLineEdit;
        DataBindings::Add(name, "text", source, "Name", true, DataSourceUpdateMode::OnPropertyChanged);
        form->addRow(tr("Name"), name);
        auto* email = new QLineEdit;
        DataBindings::Add(email, "text", source, "Email", true, DataSourceUpdateMode::OnPropertyChanged);
        auto* emailRow = new QHBoxLayout;
        emailRow->addWidget(email);
        emailRow->addSpacing(20);  // room for the error mark
        form->addRow(tr("E-mail"), emailRow);
        auto* urgency = new EnumRadioSelector;
        urgency->SetOrientation(Qt::Horizontal);
        urgency->SetValueType(QMetaType::fromType<Contact::Urgency>());
        DataBindings::Add(urgency, "SelectedItem", source, "Priority", false,
                          DataSourceUpdateMode::OnPropertyChanged);
        form->addRow(tr("Priority"), urgency);
        auto* combo = new EnumComboBox;
        combo->SetValueType(QMetaType::fromType<Contact::Urgency>());
        DataBindings::Add(combo, "SelectedItem", source, "Priority", false, DataSourceUpdateMode::OnPropertyChanged);
        form->addRow(tr("Priority (combo)"), combo);
        auto* reach = new EnumCheckedListBox;
        DataBindings::Add(reach, "Value", source, "Reach", false, DataSourceUpdateMode::OnPropertyChanged);
        reach->setMaximumHeight(100);
        form->addRow(tr("Reach (flags)"), reach);
        auto* follow = new NullableDateTimePicker;
        DataBindings::Add(follow, "NullableValue", source, "FollowUp", false,
                          DataSourceUpdateMode::OnPropertyChanged);
        form->addRow(tr("Follow up"), follow);
        row->addWidget(details, 3);

        auto* errors = new ErrorProvider(this);
        errors->SetContainerControl(details);
        errors->SetDataSource(source);

        auto* side = new QVBoxLayout;
        auto* radioBox = new QGroupBox(tr("Radio list box"));
        auto* radioLayout = new QVBoxLayout(radioBox);
        auto* radios = new OwnerDrawnListBox;
        radios->SetItems({tr("Send now"), tr("Send tonight"), tr("Hold")});
        radios->SetSelectedIndex(1);
        radioLayout->addWidget(radios);
        side->addWidget(radioBox);
        auto* enumBox = new QGroupBox(tr("Enum list box"));
        auto* enumLayout = new QVBoxLayout(enumBox);
        auto* levels = new EnumListBox;
        levels->SetEnumType(QMetaType::fromType<Contact::Urgency>());
        DataBindings::Add(levels, "SelectedItem", source, "Priority", false, DataSourceUpdateMode::OnPropertyChanged);
        enumLayout->addWidget(levels);
        side->addWidget(enumBox);
        row->addLayout(side, 2);

        source->SetPosition(1);  // the contact whose address is wrong
        errors->UpdateBinding();
    }
};

}  // namespace

GALLERY_PAGE("bound_controls", "Bound controls", [] { return new BoundControlsPage; });

}  // namespace karvolin::gallery

#include "bound_controls_page.moc"
