// A sample window bound to a sample view model: a grid of the view model's
// recipients, a tab control with a page per recipient, a radio list box for
// the schedule, editors of the current recipient with an error mark beside a
// wrong address, and buttons bound to the view model's commands. Beside it,
// the same view model seen and changed from code: every edit in the window
// shows there, and every change made there shows in the window.
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/framework/item_containers.h"
#include "foundation/viewmodel/binding.h"
#include "foundation/viewmodel/list_binding.h"
#include "foundation/viewmodel/view_model_base.h"
#include "foundation/viewmodel/view_model_manager.h"
#include "gallery/gallery_page.h"
#include "toolkit/controls/binding/error_provider.h"
#include "toolkit/controls/buttons/glossy_button.h"
#include "toolkit/controls/lists/bindable_tab_control.h"
#include "toolkit/controls/lists/list_boxes.h"
#include "toolkit/controls/dialogs/property_grid_panel.h"
#include "toolkit/controls/utilities/view_helpers.h"
#include "toolkit/controls/views/content_presenter.h"
#include "toolkit/controls/views/item_content_views.h"
#include "toolkit/controls/views/tabbed_command_window.h"
#include "toolkit/controls/views/view_model_window.h"

namespace karvolin::gallery {

class SampleRecipient : public framework::ObservableObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QString Email READ Email WRITE SetEmail NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QObject* Card READ Card CONSTANT)
public:
    SampleRecipient(QString name, QString email, QObject* parent)
        : ObservableObject(parent), name_(std::move(name)), email_(std::move(email)) {}
    ~SampleRecipient() override { delete card_; }
    QString Name() const { return name_; }
    void SetName(const QString& v) { SetProperty("Name", name_, v); }
    QString Email() const { return email_; }
    void SetEmail(const QString& v) { SetProperty("Email", email_, v); }

    // Read by the error provider for each bound member.
    Q_INVOKABLE QString ErrorFor(const QString& member) const {
        const bool wrong = member == QLatin1String("Email") && !email_.contains(u'@');
        return wrong ? QStringLiteral("An address needs an @") : QString();
    }

    // The recipient's tab page: a card that follows its fields.
    QObject* Card() {
        if (!card_) {
            card_ = new QLabel;
            card_->setObjectName(QStringLiteral("recipientCard"));
            card_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            card_->setMargin(8);
            auto show = [this] {
                card_->setText(QStringLiteral("<b>%1</b><br>%2").arg(name_.toHtmlEscaped(), email_.toHtmlEscaped()));
            };
            connect(this, &ObservableObject::AnyPropertyChanged, card_, show);
            show();
        }
        return card_;
    }

private:
    QString name_, email_;
    QLabel* card_ = nullptr;
};

class SampleCampaignViewModel : public windows::CommandViewModelBase, public framework::IItemContainer {
    Q_OBJECT
    Q_PROPERTY(QObject* Recipients READ Recipients CONSTANT)
    Q_PROPERTY(QObject* Current READ Current WRITE SetCurrent NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QString Schedule READ Schedule WRITE SetSchedule NOTIFY AnyPropertyChanged)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandAdd READ CommandAdd CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandRemove READ CommandRemove CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandNext READ CommandNext CONSTANT)
public:
    Q_INVOKABLE SampleCampaignViewModel() {
        recipients_.SetDisplayMember("Name");
        Add(QStringLiteral("Ann Berg"), QStringLiteral("ann@example.org"));
        Add(QStringLiteral("Bob Lind"), QStringLiteral("bob.example.org"));
        Add(QStringLiteral("Cid Moss"), QStringLiteral("cid@example.org"));
        SetCurrent(recipients_.At(1));
    }
    windows::ObjectListModel* RecipientList() { return &recipients_; }
    QObject* Recipients() { return &recipients_; }
    QAbstractItemModel* Items() const override { return const_cast<windows::ObjectListModel*>(&recipients_); }
    QObject* Current() const { return current_.data(); }
    void SetCurrent(QObject* v) {
        QPointer<QObject> p(v);
        SetProperty("Current", current_, p);
    }
    QString Schedule() const { return schedule_; }
    void SetSchedule(const QString& v) { SetProperty("Schedule", schedule_, v); }

    SampleRecipient* Add(const QString& name, const QString& email) {
        auto* r = new SampleRecipient(name, email, &recipients_);
        recipients_.Append(r);
        return r;
    }

    windows::ViewModelCommand* CommandAdd() {
        if (!add_)
            add_ = CreateCommand(tr("Add"), [this] {
                SetCurrent(Add(QStringLiteral("New recipient %1").arg(recipients_.Count() + 1), QString()));
            });
        return add_;
    }
    windows::ViewModelCommand* CommandRemove() {
        if (!remove_)
            remove_ = CreateCommand(
                tr("Remove"),
                [this] {
                    const int row = recipients_.IndexOf(current_);
                    if (row < 0)
                        return;
                    QObject* gone = recipients_.At(row);
                    recipients_.RemoveAt(row);
                    SetCurrent(recipients_.At(std::min(row, recipients_.Count() - 1)));
                    delete gone;
                },
                [this] { return current_ != nullptr; });
        return remove_;
    }

    windows::ViewModelCommand* CommandNext() {
        if (!next_)
            next_ = CreateCommand(tr("Next"), [this] {
                if (recipients_.Count() > 0)
                    SetCurrent(recipients_.At((recipients_.IndexOf(current_) + 1) % recipients_.Count()));
            });
        return next_;
    }

private:
    windows::ObjectListModel recipients_{&SampleRecipient::staticMetaObject};
    QPointer<QObject> current_;
    QString schedule_ = QStringLiteral("Send tonight");
    windows::ViewModelCommand* add_ = nullptr;
    windows::ViewModelCommand* remove_ = nullptr;
    windows::ViewModelCommand* next_ = nullptr;
};

namespace {

using namespace windows;
using namespace windows::forms;

QString ScheduleTexts(int i) {
    const QString texts[] = {QStringLiteral("Send now"), QStringLiteral("Send tonight"), QStringLiteral("Hold")};
    return texts[i];
}

class SampleCampaignWindow : public ViewModelWindow {
    Q_OBJECT
public:
    explicit SampleCampaignWindow(SampleCampaignViewModel* viewModel) {
        InitializeComponent();
        SetViewModel(viewModel);
    }

protected:
    void OnViewModelChanged() override {
        // The pages stand before the selection binding reads the current
        // recipient, so that making them does not choose the first one.
        QObject* vm = viewModel_.data();
        tabs_->SetDataSource(vm ? vm->property("Recipients").value<QObject*>() : nullptr);
        ViewModelWindow::OnViewModelChanged();
        FollowCurrent();
    }
    void OnViewModelPropertyChanged(const QString& name) override {
        if (name.isEmpty() || name == QLatin1String("Current"))
            FollowCurrent();
    }

private:
    void FollowCurrent() {
        QObject* vm = viewModel_.data();
        current_->SetDataSource(vm ? vm->property("Current").value<QObject*>() : nullptr);
    }

    void InitializeComponent() {
        viewModelBindingSource->BeginInit();
        commandManager->BeginInit();
        viewModelBindingSource->SetDataSourceType(&SampleCampaignViewModel::staticMetaObject);
        setObjectName(QStringLiteral("sampleWindow"));
        SetText(QStringLiteral("Campaign"));
        current_ = new BindingSource(this);

        auto* gridBox = new QGroupBox(QStringLiteral("Recipients (grid)"));
        auto* grid = new GridItemsView;
        grid->setObjectName(QStringLiteral("recipientGrid"));
        grid->setMinimumSize(250, 140);
        grid->Grid()->horizontalHeader()->setStretchLastSection(true);
        (new QVBoxLayout(gridBox))->addWidget(grid);
        DataBindings::Add(grid, "Content", viewModelBindingSource, "Recipients", false, DataSourceUpdateMode::Never);
        DataBindings::Add(grid, "CurrentItem", viewModelBindingSource, "Current", false,
                          DataSourceUpdateMode::OnPropertyChanged);

        auto* details = new QGroupBox(QStringLiteral("Current recipient"));
        details->setObjectName(QStringLiteral("currentRecipient"));
        auto* form = new QFormLayout(details);
        auto* name = new QLineEdit;
        name->setObjectName(QStringLiteral("nameBox"));
        DataBindings::Add(name, "text", current_, "Name", true, DataSourceUpdateMode::OnPropertyChanged);
        form->addRow(QStringLiteral("Name"), name);
        auto* email = new QLineEdit;
        email->setObjectName(QStringLiteral("emailBox"));
        DataBindings::Add(email, "text", current_, "Email", true, DataSourceUpdateMode::OnPropertyChanged);
        auto* emailRow = new QHBoxLayout;
        emailRow->addWidget(email);
        emailRow->addSpacing(22);  // room for the error mark
        form->addRow(QStringLiteral("E-mail"), emailRow);
        auto* errors = new ErrorProvider(this);
        errors->setObjectName(QStringLiteral("recipientErrors"));
        errors->SetContainerControl(details);
        errors->SetDataSource(current_);

        auto* buttons = new QHBoxLayout;
        const struct {
            const char* text;
            const char* command;
        } commands[] = {{"Add", "CommandAdd"}, {"Remove", "CommandRemove"}};
        for (const auto& c : commands) {
            auto* b = new KButton;
            b->setObjectName(QStringLiteral("button%1").arg(QLatin1String(c.text)));
            b->setText(QLatin1String(c.text));
            b->setFixedSize(75, 25);
            buttons->addWidget(b);
            SetCommandBinding(b, QLatin1String(c.command));
        }
        buttons->addStretch();

        auto* tabBox = new QGroupBox(QStringLiteral("A page per recipient (bound tab control)"));
        auto* tabs = tabs_ = new BindableTabControl;
        tabs->setObjectName(QStringLiteral("recipientTabs"));
        tabs->ItemBinding.Text = QStringLiteral("Name");
        tabs->ItemBinding.View = QStringLiteral("Card");
        tabs->SetDataViewProvider(viewModelBindingSource);
        (new QVBoxLayout(tabBox))->addWidget(tabs);
        DataBindings::Add(tabs, "SelectedItem", viewModelBindingSource, "Current", false,
                          DataSourceUpdateMode::OnPropertyChanged);

        auto* scheduleBox = new QGroupBox(QStringLiteral("Schedule (radio list box)"));
        auto* radios = new OwnerDrawnListBox;
        radios->setObjectName(QStringLiteral("scheduleList"));
        radios->SetItems({ScheduleTexts(0), ScheduleTexts(1), ScheduleTexts(2)});
        radios->setFixedHeight(3 * radios->FontItemHeight() + 6);
        auto* scheduleLayout = new QVBoxLayout(scheduleBox);
        scheduleLayout->addWidget(radios);
        scheduleLayout->addStretch();
        DataBindings::Add(radios, "SelectedItem", viewModelBindingSource, "Schedule", false,
                          DataSourceUpdateMode::OnPropertyChanged);

        auto* layout = new QGridLayout(this);
        layout->addWidget(gridBox, 0, 0);
        layout->addWidget(tabBox, 0, 1);
        auto* below = new QVBoxLayout;
        below->addWidget(details);
        below->addLayout(buttons);
        layout->addLayout(below, 1, 0);
        layout->addWidget(scheduleBox, 1, 1);
        layout->setColumnStretch(0, 3);
        layout->setColumnStretch(1, 2);
        layout->setRowStretch(0, 1);

        commandManager->EndInit();
        viewModelBindingSource->EndInit();
    }

    BindingSource* current_ = nullptr;
    BindableTabControl* tabs_ = nullptr;
};

class BoundSampleWindowPage : public QWidget {
public:
    BoundSampleWindowPage() {
        auto* vm = new SampleCampaignViewModel;
        vm->setParent(this);
        auto* window = new SampleCampaignWindow(vm);
        // Shown inside the page rather than as a window of its own.
        window->setWindowFlags(Qt::Widget);

        auto* side = new QGroupBox(QStringLiteral("The same view model, from code"));
        side->setObjectName(QStringLiteral("codeSide"));
        auto* sideLayout = new QVBoxLayout(side);
        auto* state = new QLabel;
        state->setObjectName(QStringLiteral("viewModelState"));
        state->setTextFormat(Qt::PlainText);
        state->setWordWrap(true);
        sideLayout->addWidget(state);
        auto show = [vm, state] {
            auto* current = qobject_cast<SampleRecipient*>(vm->Current());
            state->setText(QStringLiteral("%1 recipients\nCurrent: %2 <%3>\nSchedule: %4")
                               .arg(vm->RecipientList()->Count())
                               .arg(current ? current->Name() : QStringLiteral("none"),
                                    current ? current->Email() : QString(), vm->Schedule()));
        };
        connect(vm, &framework::ObservableObject::AnyPropertyChanged, state, show);
        connect(vm->RecipientList(), &QAbstractItemModel::dataChanged, state, show);
        connect(vm->RecipientList(), &QAbstractItemModel::rowsInserted, state, show);
        connect(vm->RecipientList(), &QAbstractItemModel::rowsRemoved, state, show);
        show();

        auto addButton = [sideLayout](const QString& name, const QString& text, auto action) {
            auto* b = new QPushButton(text);
            b->setObjectName(name);
            connect(b, &QPushButton::clicked, b, action);
            sideLayout->addWidget(b);
        };
        addButton(QStringLiteral("codeAdd"), QStringLiteral("Add a recipient"), [vm] {
            vm->Add(QStringLiteral("Dee Holm"), QStringLiteral("dee@example.org"));
        });
        addButton(QStringLiteral("codeNext"), QStringLiteral("Select the next recipient"),
                  [vm] { vm->CommandNext()->Execute(); });
        addButton(QStringLiteral("codeBreak"), QStringLiteral("Break the current address"), [vm] {
            if (auto* r = qobject_cast<SampleRecipient*>(vm->Current()))
                r->SetEmail(r->Email().replace(u'@', u'.'));
        });
        addButton(QStringLiteral("codeHold"), QStringLiteral("Schedule: hold"), [vm] {
            vm->SetSchedule(ScheduleTexts(2));
        });
        sideLayout->addStretch();

        auto* layout = new QHBoxLayout(this);
        layout->addWidget(window, 1);
        side->setFixedWidth(210);
        layout->addWidget(side);
        window_ = window;
    }
    // The window goes before the view model it shows: its bindings would
    // otherwise write into a view model that is being destroyed.
    ~BoundSampleWindowPage() override { delete window_; }

private:
    SampleCampaignWindow* window_ = nullptr;
};

}  // namespace

GALLERY_PAGE("bound_sample_window", "Bound sample window", [] { return new BoundSampleWindowPage; });

// The tabbed command window over the same kind of view model: its items in a
// grid (through an items presenter) on the first page, the view model in a
// property grid on the second, three command buttons, OK and Cancel.
namespace {

QWidget* MakeTabbedCommandWindow() {
    auto* vm = new SampleCampaignViewModel;
    auto* window = new TabbedCommandWindow(vm);
    vm->setParent(window);  // the last child: it goes after the window's controls
    window->SetText(QStringLiteral("Tabbed command window"));
    window->TabControl()->setTabText(0, QStringLiteral("Recipients"));
    window->TabControl()->setTabText(1, QStringLiteral("Campaign"));
    ItemsPresenter* items = ContentViewFactory::CreateItemsView();
    items->SetContent(vm);
    qobject_cast<GridItemsView*>(items->View())->Grid()->horizontalHeader()->setStretchLastSection(true);
    window->Page(0)->layout()->addWidget(ViewHelpers::AsControl(items));
    PropertyGridPanel* properties = ContentViewFactory::CreatePropertyView();
    properties->SetContent(vm);
    window->Page(1)->layout()->addWidget(properties);
    const char* commands[][2] = {{"CommandAdd", "Add"}, {"CommandRemove", "Remove"}, {"CommandNext", "Next"}};
    for (int i = 0; i < TabbedCommandWindow::CommandButtonCount; ++i) {
        window->SetCommandName(i, QLatin1String(commands[i][0]));
        window->CommandButton(i)->setText(QLatin1String(commands[i][1]));
    }
    return window;
}

}  // namespace

GALLERY_SHOT("tabbed_command_window", MakeTabbedCommandWindow);

}  // namespace karvolin::gallery

#include "bound_sample_window_page.moc"
