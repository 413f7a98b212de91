#include "application/windows/main/main_form.h"

#include "application/windows/app_context/pellumo_app_context.h"

#include "application/mailing/campaign/attachment_list_model.h"
#include "application/mailing/campaign/email_index.h"
#include "application/mailing/campaign/profile_lists.h"
#include "application/mailing/campaign/recipient_list_model.h"
#include "application/mailing/personalize/personalize.h"
#include "application/mailing/run/address_filters.h"
#include "application/mailing/run/run_texts.h"
#include "application/mailing/viewmodel/mailing_texts.h"
#include "application/mailing/viewmodel/mailing_view_model.h"
#include "application/windows/main/list_images.h"
#include "application/windows/main/log_list_model.h"
#include "application/windows/main/mailing_dialogs.h"
#include "application/windows/main/message_preview.h"
#include "application/windows/recipients/frm_find.h"
#include "application/windows/recipients/recipient_selection.h"
#include "application/windows/resources/resources.h"
#include "foundation/framework/service_registry.h"
#include "foundation/viewmodel/message_service.h"
#include "foundation/viewmodel/ui_dispatch_service.h"
#include "foundation/viewmodel/view_model_manager.h"
#include "platform/widgets/forms/tab_control.h"
#include "shell/ribbons/ribbon_setup.h"


#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace karvolin::pellumo {

KARVOLIN_VIEW_MODEL_TYPE(MainForm, MailingViewModel)

using ::pellumo::platform::DialogResult;
using ::pellumo::platform::FormClosingEventArgs;
using ::pellumo::platform::FormStartPosition;
using windows::DataBindings;
using windows::DataSourceUpdateMode;
using windows::MessageService;

namespace {

// Tags of the tool buttons that click a menu item.
const char* const kTagProperty = "tag";
QString TagAdd() { return QStringLiteral("AddRecipient"); }
QString TagProperties() { return QStringLiteral("Properties"); }
QString TagDelete() { return QStringLiteral("Delete"); }

QString ProductName()
{
    const QString name = appframework::AppContextCommon::ProductName();
    return name.isEmpty() ? QStringLiteral("Pellumo") : name;
}

QTreeView* DetailsView(QWidget* parent)
{
    auto* view = new QTreeView(parent);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);  // a million rows scroll without measuring each
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsMovable(false);
    return view;
}

}  // namespace

QString MainForm::NoEditorFocusText()
{
    return tr("Place the cursor in the subject or the message body first.");
}

QStringList MainForm::Encodings()
{
    return {QStringLiteral("utf8"),       QStringLiteral("iso-8859-1"), QStringLiteral("iso-8859-15"),
            QStringLiteral("windows-1252"), QStringLiteral("us-ascii"),   QStringLiteral("koi8-r")};
}

QStringList MainForm::Priorities()
{
    return {tr("High"), tr("Normal"), tr("Low")};
}

MainForm::MainForm()
{
    // 1. sorter and search text are members, made before the controls.
    // 2. the controls.
    InitializeComponent();
    // 4. the dialog frames' one-time set-up.
    windows::forms::ribbons::RibbonSetup::Setup();
    // 5. the icon the start-up gave the application.
    QIcon icon = PellumoAppContext::Default().AppIcon();
    if (icon.isNull())
        icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = QIcon(Resources::WindowIcon());
    setWindowIcon(icon);
    // 6. the caption, which the job keeps as its base title.
    const QString version = appframework::AppContextCommon::ProductVersion();
    setWindowTitle(version.isEmpty() ? ProductName() : tr("%1 v%2").arg(ProductName(), version));

    if (!framework::ServiceRegistry::IsRegistered<IMailingDialogs>())
        framework::ServiceRegistry::RegisterInstance<IMailingDialogs>(std::make_shared<MailingDialogs>());

    AskSearchText = [this]() -> std::optional<QString> {
        FrmFind dialog;
        if (dialog.ShowDialog(this) != DialogResult::OK)
            return std::nullopt;
        return dialog.textBox1->text();
    };
}

MainForm::~MainForm()
{
    Form::Dispose();
    // The job goes while the window is still whole: its run may still call
    // the window operations until it has ended.
    if (viewModel_ != nullptr && viewModel_->parent() == this)
        delete viewModel_.data();
}

MailingViewModel* MainForm::ViewModel()
{
    return qobject_cast<MailingViewModel*>(ViewModelWindow::ViewModel());
}

void MainForm::SetViewModel(MailingViewModel* viewModel)
{
    ViewModelWindow::SetViewModel(static_cast<windows::ViewModelBase*>(viewModel));
}

// ---------------------------------------------------------------- layout

void MainForm::InitializeComponent()
{
    viewModelBindingSource->BeginInit();
    commandManager->BeginInit();
    viewModelBindingSource->SetDataSourceType(&MailingViewModel::staticMetaObject);

    recipients_ = new RecipientListModel(this);
    attachments_ = new AttachmentListModel(this);
    log_ = new LogListModel(this);

    resize(568, 470);
    setMinimumSize(400, 300);
    SetStartPosition(FormStartPosition::CenterScreen);
    SetKeyPreview(true);
    setBackgroundRole(QPalette::Window);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    BuildMenus();
    layout->setMenuBar(menuBar);
    BuildToolBar();
    layout->addWidget(toolBar);

    tabPages = new ::pellumo::platform::TabControl(QSize(69, 18), this);
    tabPages->setDocumentMode(false);
    tabPages->addTab(BuildRecipientsPage(), tr("Recipients"));
    tabPages->addTab(BuildMessagePage(), tr("Message"));
    tabPages->addTab(BuildAttachmentsPage(), tr("Attachments"));
    tabPages->addTab(BuildLogPage(), tr("Log"));
    layout->addWidget(tabPages, 1);

    BuildStatusBar();
    layout->addWidget(statusBar);

    BindViewModel();
    commandManager->EndInit();
    viewModelBindingSource->EndInit();
}

void MainForm::BuildMenus()
{
    menuBar = new QMenuBar(this);
    Menus& m = menus;

    m.recipients = menuBar->addMenu(tr("&Recipients"));
    m.addRecipient = m.recipients->addAction(Resources::ToolbarImages()[6], tr("&Add recipient..."));
    m.properties = m.recipients->addAction(Resources::ToolbarImages()[8], tr("&Properties..."));
    m.deleteRecipients = m.recipients->addAction(Resources::ToolbarImages()[7], tr("&Delete"));
    m.recipients->addSeparator();
    m.selectDuplicates = m.recipients->addAction(tr("Select d&uplicates"));
    m.selectNotSent = m.recipients->addAction(tr("Select &not sent"));
    m.selectSent = m.recipients->addAction(tr("Select &sent"));
    m.selectFailed = m.recipients->addAction(tr("Select &failed"));
    m.selectInvalid = m.recipients->addAction(tr("Select in&valid addresses"));
    m.recipients->addSeparator();
    m.selectAll = m.recipients->addAction(tr("Select a&ll"));
    m.invertSelection = m.recipients->addAction(tr("&Invert selection"));
    m.recipients->addSeparator();
    m.checkSelected = m.recipients->addAction(tr("&Check selected"));
    m.uncheckSelected = m.recipients->addAction(tr("Unc&heck selected"));
    m.recipients->addSeparator();
    m.import = m.recipients->addAction(tr("I&mport..."));
    m.exportSelected = m.recipients->addAction(tr("&Export selected..."));
    m.exportAll = m.recipients->addAction(tr("Export all..."));
    m.recipients->addSeparator();
    m.find = m.recipients->addAction(tr("Fi&nd..."));
    m.find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    m.findNext = m.recipients->addAction(tr("Find ne&xt"));
    m.findNext->setShortcut(QKeySequence(Qt::Key_F3));
    m.findNext->setEnabled(false);

    m.message = menuBar->addMenu(tr("&Message"));
    m.insertField = m.message->addMenu(tr("&Insert field"));
    m.loadFileAsBody = m.message->addAction(tr("&Load file as body..."));

    m.tools = menuBar->addMenu(tr("&Tools"));
    m.settings = m.tools->addAction(Resources::ToolbarImages()[10], tr("&Settings..."));

    m.sending = menuBar->addMenu(tr("&Sending"));
    m.start = m.sending->addAction(Resources::ToolbarImages()[3], tr("&Start"));
    m.pause = m.sending->addAction(Resources::ToolbarImages()[4], tr("&Pause"));
    m.stop = m.sending->addAction(Resources::ToolbarImages()[5], tr("S&top"));
    m.pause->setEnabled(false);
    m.stop->setEnabled(false);

    // Actions of the window: their shortcuts work wherever the focus is.
    addActions({m.find, m.findNext});

    connect(m.selectDuplicates, &QAction::triggered, this, &MainForm::SelectDuplicates);
    connect(m.selectNotSent, &QAction::triggered, this, &MainForm::SelectNotSent);
    connect(m.selectSent, &QAction::triggered, this, &MainForm::SelectSent);
    connect(m.selectFailed, &QAction::triggered, this, &MainForm::SelectFailed);
    connect(m.selectInvalid, &QAction::triggered, this, &MainForm::SelectInvalidAddresses);
    connect(m.selectAll, &QAction::triggered, this, &MainForm::SelectAll);
    connect(m.invertSelection, &QAction::triggered, this, &MainForm::InvertSelection);
    connect(m.checkSelected, &QAction::triggered, this, &MainForm::CheckSelected);
    connect(m.uncheckSelected, &QAction::triggered, this, &MainForm::UncheckSelected);
    connect(m.find, &QAction::triggered, this, &MainForm::Find);
    connect(m.findNext, &QAction::triggered, this, &MainForm::FindNext);
}

void MainForm::BuildToolBar()
{
    toolBar = new QToolBar(this);
    toolBar->setFixedHeight(25);
    toolBar->setIconSize(QSize(16, 16));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    const QList<QPixmap> images = Resources::ToolbarImages();
    auto button = [&](int image, const QString& tip, const QString& tag = {}) {
        QAction* a = toolBar->addAction(QIcon(images[image]), tip);
        a->setToolTip(tip);
        if (!tag.isEmpty())
            a->setProperty(kTagProperty, tag);
        return a;
    };
    ToolButtons& t = tools;
    t.newProfile = button(0, tr("New profile (Ctrl+N)"));
    t.openProfile = button(1, tr("Open profile (Ctrl+O)"));
    t.save = button(2, tr("Save profile (Ctrl+S)"));
    toolBar->addSeparator();
    t.addRecipient = button(6, tr("Add recipient"), TagAdd());
    t.properties = button(8, tr("Recipient properties"), TagProperties());
    t.deleteRecipients = button(7, tr("Delete recipients"), TagDelete());
    toolBar->addSeparator();
    t.start = button(3, tr("Start sending"), mailingtext::Start());
    t.pause = button(4, tr("Pause sending"), mailingtext::Pause());
    t.stop = button(5, tr("Stop sending"), mailingtext::Stop());
    toolBar->addSeparator();
    t.settings = button(10, tr("Settings"));
    // A button that clicks a menu item is enabled exactly when that item is
    // (which its command's availability and SetSendingState decide), so the
    // tool bar and the menu never disagree.
    const std::pair<QAction*, QAction*> follows[] = {
        {t.addRecipient, menus.addRecipient}, {t.properties, menus.properties}, {t.deleteRecipients, menus.deleteRecipients},
        {t.start, menus.start},               {t.pause, menus.pause},           {t.stop, menus.stop},
    };
    for (const auto& [tool, item] : follows) {
        tool->setEnabled(item->isEnabled());
        connect(item, &QAction::changed, tool, [tool = tool, item = item] { tool->setEnabled(item->isEnabled()); });
    }
    connect(toolBar, &QToolBar::actionTriggered, this, &MainForm::ToolBarItemClicked);
}

void MainForm::ToolBarItemClicked(QAction* action)
{
    const QString tag = action->property(kTagProperty).toString();
    if (tag.isEmpty())
        return;
    QAction* target = nullptr;
    if (tag == TagAdd())
        target = menus.addRecipient;
    else if (tag == TagProperties())
        target = menus.properties;
    else if (tag == TagDelete())
        target = menus.deleteRecipients;
    else if (tag == mailingtext::Start())
        target = menus.start;
    else if (tag == mailingtext::Pause())
        target = menus.pause;
    else if (tag == mailingtext::Stop())
        target = menus.stop;
    // A disabled menu item ignores the click, so the tool button follows it.
    if (target != nullptr)
        target->trigger();
}

void MainForm::BuildStatusBar()
{
    statusBar = new QStatusBar(this);
    statusBar->setFixedHeight(22);
    statusBar->setSizeGripEnabled(true);
    auto panel = [&](int width, bool sunken, int stretch) {
        auto* l = new QLabel(statusBar);
        l->setMinimumWidth(width);
        l->setContentsMargins(3, 0, 3, 0);
        if (sunken)
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar->addPermanentWidget(l, stretch);
        return l;
    };
    // The message panel takes what is left; the counters keep their texts whole.
    panels.message = panel(0, false, 1);
    panels.state = panel(46, true, 0);
    panels.sent = panel(69, true, 0);
    panels.failed = panel(45, true, 0);
    panels.total = panel(52, true, 0);
    panels.end = panel(10, false, 0);
    panels.message->setText(tr("Ready"));
    panels.state->setText(IdleStateText());
}

QWidget* MainForm::BuildRecipientsPage()
{
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    lvRecipients = DetailsView(page);
    lvRecipients->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvRecipients->setModel(recipients_);
    rowImages_ = new ImageListDelegate(RecipientListModel::ImageRole, 0, lvRecipients);
    lvRecipients->setItemDelegate(rowImages_);
    const int widths[] = {100, 100, 60, 80, 150, 60};
    for (int c = 0; c < 6; ++c)
        lvRecipients->header()->resizeSection(c, widths[c]);
    lvRecipients->header()->setSectionsClickable(true);
    lvRecipients->header()->setSortIndicatorShown(false);
    connect(lvRecipients->header(), &QHeaderView::sectionClicked, this, &MainForm::RecipientHeaderClicked);
    connect(lvRecipients, &QAbstractItemView::doubleClicked, this, [this] { menus.properties->trigger(); });
    lvRecipients->installEventFilter(this);
    l->addWidget(lvRecipients);
    return page;
}

QWidget* MainForm::BuildMessagePage()
{
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    messageHeader_ = new QWidget(page);
    messageHeader_->setFixedHeight(100);
    auto label = [&](const QString& text, int x, int y) {
        auto* lb = new QLabel(text, messageHeader_);
        lb->setGeometry(x, y + 2, 78, 18);
        return lb;
    };
    auto box = [&](int y, int width) {
        auto* e = new QLineEdit(messageHeader_);
        e->setGeometry(84, y, width, 21);
        return e;
    };
    label(tr("From:"), 4, 4);
    txtFromEmail = box(4, 148);
    label(tr("Name:"), 4, 28);
    txtFromName = box(28, 148);
    label(tr("Reply to:"), 4, 52);
    txtReply = box(52, 148);
    label(tr("Subject:"), 4, 76);
    txtSubject = box(76, 471);

    auto combo = [&](const QString& text, int y, const QStringList& items, bool editable) {
        auto* lb = new QLabel(text, messageHeader_);
        lb->setGeometry(260, y + 2, 50, 18);
        auto* c = new QComboBox(messageHeader_);
        c->setGeometry(312, y, 121, 21);
        c->setEditable(editable);
        c->addItems(items);
        return c;
    };
    cboPriority = combo(tr("Priority:"), 4, Priorities(), false);
    cboPriority->setCurrentIndex(1);
    cboFormat = combo(tr("Format:"), 28, {PlainTextFormat(), HtmlFormat()}, false);
    cboFormat->setCurrentIndex(0);
    cboEncoding = combo(tr("Charset:"), 52, Encodings(), true);
    cboEncoding->setCurrentIndex(0);
    messageHeader_->installEventFilter(this);
    l->addWidget(messageHeader_);

    tabMessage = new ::pellumo::platform::TabControl(QSize(64, 18), page);
    tabMessage->setTabPosition(QTabWidget::South);
    txtBody = new BodyEditor;
    txtBody->setTabChangesFocus(false);
    txtBody->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtBody->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tabMessage->addTab(txtBody, tr("Editor"));
    webPreview = new PreviewBrowser;
    webPreview->setMinimumSize(20, 20);
    tabMessage->addTab(webPreview, tr("Preview"));
    l->addWidget(tabMessage, 1);

    connect(tabMessage, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            ShowPreview();
    });
    connect(webPreview, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        if (url.isEmpty())
            return;
        if (MailingViewModel* vm = ViewModel())
            vm->DeletePreviewFile();
    });

    // User edits only: what a profile or the job puts there changes nothing.
    for (QLineEdit* e : {txtFromEmail, txtFromName, txtReply, txtSubject})
        connect(e, &QLineEdit::textEdited, this, [this] { MarkModified(); });
    connect(txtBody, &BodyEditor::UserEdited, this, [this] { MarkModified(); });
    for (QComboBox* c : {cboPriority, cboFormat, cboEncoding})
        connect(c, &QComboBox::activated, this, [this] { MarkModified(); });
    connect(cboEncoding->lineEdit(), &QLineEdit::textEdited, this, [this] { MarkModified(); });
    return page;
}

QWidget* MainForm::BuildAttachmentsPage()
{
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* strip = new QWidget(page);
    strip->setFixedHeight(36);
    auto* sl = new QHBoxLayout(strip);
    sl->setContentsMargins(8, 6, 20, 6);
    sl->addStretch(1);
    btnAttAdd = new QToolButton(strip);
    btnAttAdd->setFixedSize(23, 23);
    btnAttAdd->setIcon(Resources::AttachmentAdd());
    btnAttAdd->setToolTip(tr("Add attachments"));
    button2 = new QToolButton(strip);
    button2->setFixedSize(24, 23);
    button2->setIcon(Resources::AttachmentRemove());
    sl->addWidget(btnAttAdd);
    sl->addSpacing(13);
    sl->addWidget(button2);
    l->addWidget(strip);

    lvAttachments = DetailsView(page);
    lvAttachments->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvAttachments->setModel(attachments_);
    attachmentImages_ = new ImageListDelegate(AttachmentListModel::ImageRole, AttachmentListModel::MissingRole,
                                              lvAttachments);
    lvAttachments->setItemDelegate(attachmentImages_);
    lvAttachments->setIconSize(QSize(16, 16));
    lvAttachments->header()->resizeSection(0, 366);
    lvAttachments->header()->resizeSection(1, 60);
    l->addWidget(lvAttachments, 1);

    menus.attachments = new QMenu(lvAttachments);
    menus.attachmentAdd = menus.attachments->addAction(QIcon(Resources::AttachmentAdd()), tr("&Add..."));
    menus.attachmentOpen = menus.attachments->addAction(tr("&Open"));
    menus.attachmentRemove = menus.attachments->addAction(QIcon(Resources::AttachmentRemove()), tr("&Remove"));
    button2->setToolTip(menus.attachmentRemove->text().remove(QLatin1Char('&')));
    lvAttachments->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvAttachments, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menus.attachments->popup(lvAttachments->viewport()->mapToGlobal(at)); });
    connect(menus.attachmentAdd, &QAction::triggered, btnAttAdd, &QToolButton::click);
    connect(menus.attachmentOpen, &QAction::triggered, this, &MainForm::OpenSelectedAttachments);
    connect(menus.attachmentRemove, &QAction::triggered, this, &MainForm::RemoveSelectedAttachments);
    connect(button2, &QToolButton::clicked, menus.attachmentRemove, &QAction::trigger);
    connect(lvAttachments, &QAbstractItemView::doubleClicked, menus.attachmentOpen, &QAction::trigger);
    connect(attachments_, &QAbstractItemModel::rowsInserted, this, [this] {
        if (!showingProfile_)
            MarkModified();
    });
    lvAttachments->installEventFilter(this);
    return page;
}

QWidget* MainForm::BuildLogPage()
{
    lvLog = DetailsView(nullptr);
    lvLog->setSelectionMode(QAbstractItemView::SingleSelection);
    lvLog->setModel(log_);
    // The date and time of the locale can be longer than the usual 130 pixels.
    const QString sample = QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 59, 59)), QLocale::ShortFormat);
    lvLog->header()->resizeSection(0, std::max(130, lvLog->fontMetrics().horizontalAdvance(sample) + 16));
    lvLog->header()->resizeSection(1, 295);
    lvLog->installEventFilter(this);
    return lvLog;
}

void MainForm::BindViewModel()
{
    // Commands: sixteen components.
    SetCommandBinding(menus.addRecipient, QStringLiteral("CommandAddNewAddress"));
    SetCommandBinding(menus.properties, QStringLiteral("CommandShowAddressProperty"));
    SetCommandBinding(menus.deleteRecipients, QStringLiteral("CommandDeleteSelectedAddresses"));
    SetCommandBinding(menus.import, QStringLiteral("CommandImportRecipientsFromFile"));
    SetCommandBinding(menus.exportSelected, QStringLiteral("CommandExportSelectedItems"));
    SetCommandBinding(menus.exportAll, QStringLiteral("CommandExportAll"));
    SetCommandBinding(menus.loadFileAsBody, QStringLiteral("CommandLoadFileAsBody"));
    SetCommandBinding(menus.settings, QStringLiteral("CommandChangeSettings"));
    SetCommandBinding(menus.start, QStringLiteral("CommandStart"));
    SetCommandBinding(menus.pause, QStringLiteral("CommandPause"));
    SetCommandBinding(menus.stop, QStringLiteral("CommandStop"));
    SetCommandBinding(btnAttAdd, QStringLiteral("CommandAddAttachments"));
    SetCommandBinding(tools.newProfile, QStringLiteral("CommandNewProfile"));
    SetCommandBinding(tools.openProfile, QStringLiteral("CommandOpenProfile"));
    SetCommandBinding(tools.save, QStringLiteral("CommandSave"));
    SetCommandBinding(tools.settings, QStringLiteral("CommandChangeSettings"));

    // Seven text properties, written back at every change.
    auto bind = [this](QObject* control, const char* property, const char* member) {
        DataBindings::Add(control, QString::fromLatin1(property), viewModelBindingSource, QString::fromLatin1(member),
                          true, DataSourceUpdateMode::OnPropertyChanged);
    };
    bind(txtFromEmail, "text", "FromEmail");
    bind(txtFromName, "text", "FromName");
    bind(txtReply, "text", "Reply");
    bind(txtSubject, "text", "Subject");
    bind(txtBody, "bodyText", "Body");
    bind(cboFormat, "currentText", "Format");
    bind(cboEncoding, "currentText", "Encoding");
}

void MainForm::resizeEvent(QResizeEvent* e)
{
    ViewModelWindow::resizeEvent(e);
    LayoutMessageHeader();
}

void MainForm::LayoutMessageHeader()
{
    // The subject box stretches with the window (471 at the designed width).
    if (txtSubject != nullptr && messageHeader_ != nullptr && messageHeader_->width() > 0)
        txtSubject->resize(std::max(148, messageHeader_->width() - 84 - 13), txtSubject->height());
}

// ---------------------------------------------------------------- life

void MainForm::OnLoad()
{
    ViewModelWindow::OnLoad();
    if (MailingViewModel* vm = ViewModel())
        vm->Initialize();
    rowImages_->SetImageSize(QSize(12, 12));
    rowImages_->Images().clear();
    for (const QPixmap& p : Resources::RowImages())
        rowImages_->Images() << QIcon(p);
    lvRecipients->setIconSize(QSize(12, 12));
    panels.message->clear();
    // Pause and stop start disabled with their menu items, which they follow.
    menus.pause->setEnabled(false);
    menus.stop->setEnabled(false);
    LayoutMessageHeader();
}

void MainForm::OnShown()
{
    ViewModelWindow::OnShown();
    if (insertFieldsAdded_)
        return;
    insertFieldsAdded_ = true;
    const char* const fields[] = {placeholder::Email,       placeholder::Name,       placeholder::Company,
                                  placeholder::Memo,        placeholder::Date,       placeholder::SenderEmail,
                                  placeholder::SenderName,  placeholder::ReplyEmail};
    for (const char* f : fields) {
        const QString text = QString::fromLatin1(f);
        QAction* a = menus.insertField->addAction(text);
        a->setProperty(kTagProperty, text);
        a->setProperty("commandParameter", text);
        SetCommandBinding(a, QStringLiteral("CommandInsertField"));
    }
}

void MainForm::OnFormClosing(FormClosingEventArgs& e)
{
    ViewModelWindow::OnFormClosing(e);
    if (e.Cancel)
        return;
    MailingViewModel* vm = qobject_cast<MailingViewModel*>(viewModel_.data());
    if (vm == nullptr)
        return;
    // A Start whose profile is still being written goes on first.
    vm->FinishPendingSave();
    if (vm->isSending()) {
        MessageService::Info(ProductName() + tr(" is sending. Stop the run before you close it."), QString(), this);
        e.Cancel = true;
        return;
    }
    vm->ClearPaused();
    if (vm->IsModified()) {
        const std::optional<bool> answer = MessageService::AskQuestionOrCancel(
            tr("The profile has unsaved changes. Do you want to save them before closing?"), windowTitle());
        if (!answer.has_value())
            e.Cancel = true;
        else if (*answer && !vm->SaveProfile())
            e.Cancel = true;
    }
}

void MainForm::Dispose(bool disposing)
{
    ViewModelWindow::Dispose(disposing);
}

bool MainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == messageHeader_ && event->type() == QEvent::Resize)
        LayoutMessageHeader();
    // Lines that arrived while the log page was hidden: show its end once it
    // is laid out, unless the user had scrolled away before.
    if (watched == lvLog && event->type() == QEvent::Hide)
        logFollowsEnd_ = LogShowsItsEnd();
    if (watched == lvLog && event->type() == QEvent::Show && logFollowsEnd_)
        QMetaObject::invokeMethod(lvLog, &QTreeView::scrollToBottom, Qt::QueuedConnection);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == lvRecipients) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                menus.properties->trigger();
                return true;
            }
            if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
                menus.deleteRecipients->trigger();
                return true;
            }
            if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
                menus.selectAll->trigger();
                return true;
            }
        } else if (watched == lvAttachments) {
            if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
                menus.attachmentRemove->trigger();
                return true;
            }
        }
    }
    return ViewModelWindow::eventFilter(watched, event);
}

void MainForm::MarkModified()
{
    if (auto* vm = qobject_cast<MailingViewModel*>(viewModel_.data()))
        vm->SetIsModified(true);
}

void MainForm::OnWindowThread(const std::function<void()>& op)
{
    if (!windows::UiThreadInvoker::IsInvokeRequired(this)) {
        op();
        return;
    }
    windows::UiThreadInvoker::InvokeOn(this, op);
}

// ---------------------------------------------------------------- operations

void MainForm::SetSendingState(bool sending)
{
    OnWindowThread([this, sending] {
        // The tool buttons follow these items.
        menus.start->setEnabled(!sending);
        menus.pause->setEnabled(sending);
        menus.stop->setEnabled(sending);
        panels.state->setText(sending ? SendingStateText() : IdleStateText());
        // Rows stay where they are while a run sends: no sorting, and no
        // command that adds, removes or replaces rows.
        sortingAllowed_ = !sending;
        lvRecipients->header()->setSectionsClickable(!sending);
        for (QAction* a : {menus.addRecipient, menus.deleteRecipients, menus.import, tools.newProfile,
                           tools.openProfile})
            a->setEnabled(!sending);
        if (MailingViewModel* vm = ViewModel())
            vm->SetIsSending(sending);
    });
}

void MainForm::UpdateCounters()
{
    MailingViewModel* vm = ViewModel();
    if (vm == nullptr)
        return;
    panels.sent->setText(tr("Sent: %1").arg(vm->sentCount()));
    panels.failed->setText(tr("Failed: %1").arg(vm->failedCount()));
    panels.total->setText(tr("Total: %1").arg(vm->totalCount()));
}

void MainForm::UncheckDuplicateRecipients()
{
    MailingViewModel* vm = ViewModel();
    if (vm == nullptr)
        return;
    const std::shared_ptr<const ClassSettings> settings = vm->classSettings();
    if (!settings || !settings->CheckDuplicate)
        return;
    // The unticked rows mark the profile through the list's tick changes.
    recipients_->UncheckDuplicates(DuplicateText());
}

void MainForm::SetRecipientRowStatus(int pIndex, int pImageIndex, const QString& pText)
{
    OnWindowThread([&] {
        if (pIndex >= 0 && pIndex < recipients_->RowCount())
            recipients_->SetRowStatus(pIndex, pImageIndex, pText);
    });
}

void MainForm::ShowProfile()
{
    MailingViewModel* vm = ViewModel();
    showingProfile_ = true;
    const Profile* profile = vm != nullptr ? vm->CurrentProfile() : nullptr;
    if (profile != nullptr) {
        txtFromEmail->setText(profile->FromEmail);
        txtFromName->setText(profile->FromName);
        txtReply->setText(profile->Reply);
        cboPriority->setCurrentIndex(profile->Priority >= 0 && profile->Priority < cboPriority->count()
                                         ? profile->Priority
                                         : -1);
        cboFormat->setCurrentText(profile->Format);
        cboEncoding->setCurrentText(profile->Encoding);
        txtSubject->setText(profile->Subject);
        txtBody->SetBodyText(profile->Body);
    }
    ShowProfileLists(profile, *recipients_, *attachments_, [vm](const QString& path) {
        if (vm != nullptr)
            vm->AddAttachmentFile(path);
    });
    showingProfile_ = false;
}

void MainForm::StoreProfile()
{
    MailingViewModel* vm = ViewModel();
    if (vm == nullptr)
        return;
    vm->EnsureProfile();
    Profile* profile = vm->CurrentProfile();
    if (profile == nullptr)
        return;
    Profile& p = *profile;
    p.FromEmail = txtFromEmail->text();
    p.FromName = txtFromName->text();
    p.Reply = txtReply->text();
    p.Priority = cboPriority->currentIndex();
    p.Format = cboFormat->currentText();
    p.Encoding = cboEncoding->currentText();
    p.Subject = txtSubject->text();
    p.Body = txtBody->toPlainText();
    StoreProfileLists(p, *recipients_, *attachments_);
}

void MainForm::AppendLog(const QString& text)
{
    OnWindowThread([&] {
        BeginUpdateBatch();
        log_->Append(QDateTime::currentDateTime(), text);
        EndUpdateBatch();
    });
}

bool MainForm::LogShowsItsEnd() const
{
    const QScrollBar* bar = lvLog->verticalScrollBar();
    return bar->value() >= bar->maximum();
}

void MainForm::BeginUpdateBatch()
{
    if (updateBatchDepth_++ > 0)
        return;
    // Asked before rows arrive: a user who scrolled up to read stays there.
    // A hidden log cannot have been scrolled, and its scroll range is stale
    // until it is laid out again, so it keeps what it was doing.
    if (lvLog->isVisible())
        logFollowsEnd_ = LogShowsItsEnd();
    recipients_->BeginChangeBatch();
    log_->BeginBatch();
}

void MainForm::EndUpdateBatch()
{
    if (updateBatchDepth_ == 0 || --updateBatchDepth_ > 0)
        return;
    recipients_->EndChangeBatch();
    // One insertion and at most one scroll per batch: scrolling lays the
    // whole log out again, which per line grows with the log's length.
    if (log_->EndBatch() && logFollowsEnd_)
        lvLog->scrollToBottom();
}

void MainForm::InsertField(const QString& fieldName)
{
    QWidget* focused = focusWidget();
    if (focused == txtSubject) {
        txtSubject->insert(fieldName);
        MarkModified();
    } else if (focused == txtBody || (focused != nullptr && focused->parentWidget() == txtBody)) {
        txtBody->insertPlainText(fieldName);
    } else {
        MessageService::Error(NoEditorFocusText(), QString(), this);
    }
}

void MainForm::InsertBodyText(const QString& text)
{
    txtBody->insertPlainText(text);
}

void MainForm::SetAttachmentIcon(int attachmentRow, const QString& filePath)
{
    QFileIconProvider icons;
    attachmentImages_->Images().append(icons.icon(QFileInfo(filePath)));
    if (attachmentRow >= 0 && attachmentRow < attachments_->RowCount())
        attachments_->SetImage(attachmentRow, attachmentImageCounter_);
    ++attachmentImageCounter_;
}

QList<int> MainForm::SelectedRecipientRows() const
{
    QList<int> rows;
    auto* self = const_cast<MainForm*>(this);
    for (int row : self->Selection().SelectedRows())
        rows << row;
    return rows;
}

void MainForm::ShowRecipientRow(int row)
{
    recipients_->FlushAppended();
    if (row >= 0 && row < recipients_->rowCount())
        lvRecipients->scrollTo(recipients_->index(row, 0));
    lvRecipients->viewport()->update();
}

// ---------------------------------------------------------------- list tools

RecipientSelection MainForm::Selection()
{
    return RecipientSelection(*lvRecipients->selectionModel(), *recipients_);
}

void MainForm::SelectDuplicates()
{
    MailingViewModel* vm = ViewModel();
    if (EmailIndex* index = vm != nullptr ? vm->emailIndex() : nullptr) {
        Selection().SelectDuplicates(*index);
    } else {
        EmailIndex scratch;
        Selection().SelectDuplicates(scratch);
    }
}

void MainForm::SelectNotSent()
{
    Selection().SelectNotSent(runtext::Sent());
}

void MainForm::SelectSent()
{
    Selection().SelectSent(runtext::Sent());
}

void MainForm::SelectFailed()
{
    Selection().SelectFailed();
}

void MainForm::SelectInvalidAddresses()
{
    Selection().SelectInvalidAddresses([](const QString& e) { return EmailAddressHelper::IsValidEmail(e); });
}

void MainForm::SelectAll()
{
    Selection().SelectAll();
}

void MainForm::InvertSelection()
{
    Selection().InvertSelection();
}

void MainForm::CheckSelected()
{
    Selection().CheckSelected(true);
}

void MainForm::UncheckSelected()
{
    Selection().CheckSelected(false);
}

void MainForm::Find()
{
    const std::optional<QString> text = AskSearchText ? AskSearchText() : std::nullopt;
    if (!text.has_value())
        return;
    Selection().ClearSelection();
    searchText_ = *text;
    menus.findNext->setEnabled(true);
    FindNext();
}

void MainForm::FindNext()
{
    if (searchText_.isEmpty()) {
        MessageService::Info(tr("Nothing to find."), QString(), this);
        return;
    }
    RecipientSelection selection = Selection();
    const std::vector<int> selected = selection.SelectedRows();
    const int row = selection.FindNextRow(searchText_);
    if (row >= 0) {
        selection.SelectRows({row});
        lvRecipients->selectionModel()->setCurrentIndex(recipients_->index(row, 0), QItemSelectionModel::NoUpdate);
        lvRecipients->scrollTo(recipients_->index(row, 0));
        return;
    }
    // Every row walked is deselected; the row the walk started after stays.
    if (!selected.empty())
        selection.SelectRows({selected.front()});
    MessageService::Info(tr("No further match was found."), QString(), this);
}

void MainForm::RecipientHeaderClicked(int column)
{
    if (!sortingAllowed_)
        return;
    sorter_.ColumnClicked(column);
    // A long list takes seconds to sort: show that the window is working.
    const bool longList = recipients_->RowCount() > 100000;
    if (longList)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool sortedNow = sorter_.Sort(*recipients_);
    if (longList)
        QApplication::restoreOverrideCursor();
    if (!sortedNow)
        return;
    const bool sorted = sorter_.Order() != ListViewColumnSorter::SortOrder::None;
    lvRecipients->header()->setSortIndicatorShown(sorted);
    if (sorted)
        lvRecipients->header()->setSortIndicator(sorter_.SortColumn(),
                                                 sorter_.Order() == ListViewColumnSorter::SortOrder::Descending
                                                     ? Qt::DescendingOrder
                                                     : Qt::AscendingOrder);
}

// ---------------------------------------------------------------- attachments

void MainForm::OpenSelectedAttachments()
{
    for (const QModelIndex& i : lvAttachments->selectionModel()->selectedRows()) {
        const QString path = attachments_->Path(i.row());
        switch (opener_.Open(path)) {
        case AttachmentOpener::Outcome::NotAFile:
            MessageService::Error(tr("\"%1\" is not an existing file.").arg(path), QString(), this);
            break;
        case AttachmentOpener::Outcome::Failed:
            MessageService::Error(tr("No program could open \"%1\".").arg(path), QString(), this);
            break;
        default:
            break;
        }
    }
}

void MainForm::RemoveSelectedAttachments()
{
    QList<int> gone;
    for (const QModelIndex& i : lvAttachments->selectionModel()->selectedRows())
        gone << i.row();
    if (gone.isEmpty())
        return;
    struct Kept {
        QString path;
        int image;
    };
    QList<Kept> kept;
    for (int row = 0; row < attachments_->RowCount(); ++row)
        if (!gone.contains(row))
            kept.push_back({attachments_->Path(row), attachments_->Image(row)});
    // The list has no removal of its own: it is rebuilt from the rows that stay.
    showingProfile_ = true;
    attachments_->Clear();
    for (const Kept& k : kept) {
        const int row = attachments_->AddFile(k.path);
        if (k.image >= 0)
            attachments_->SetImage(row, k.image);
    }
    showingProfile_ = false;
    MarkModified();
}

// ---------------------------------------------------------------- preview

void MainForm::ShowPreview()
{
    MailingViewModel* vm = ViewModel();
    if (vm == nullptr)
        return;
    QString body = txtBody->toPlainText();
    if (cboFormat->currentText() == cboFormat->itemText(0))
        body = PlainTextPreviewHtml(body);
    const QString path = vm->WritePreviewFile(body);
    if (path.isEmpty())
        return;
    webPreview->setSource(QUrl());
    webPreview->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
}

}  // namespace karvolin::pellumo
