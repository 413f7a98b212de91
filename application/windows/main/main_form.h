#pragma once
// The application's main window: the recipient list, the message editor and
// preview, the attachments and the log, with the menus, tool bar and status
// bar that drive the mailing job. Its view model is MailingViewModel, made
// by the view-model manager when the window is first shown; the job drives
// the window through the IMailingWindow operations.
// The toolkit first: its headers name ::pellumo::platform unqualified, which
// must not find karvolin::pellumo.
#include "toolkit/controls/views/view_model_window.h"

#include "application/mailing/viewmodel/mailing_window.h"
#include "application/windows/main/attachment_opener.h"
#include "application/windows/main/body_editor.h"
#include "application/windows/recipients/list_view_column_sorter.h"

#include <QIcon>
#include <QList>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeView;

namespace karvolin::pellumo {

class ImageListDelegate;
class LogListModel;
class MailingViewModel;
class PreviewBrowser;
class RecipientSelection;

class MainForm : public windows::forms::ViewModelWindow, public IMailingWindow {
    Q_OBJECT
public:
    MainForm();
    ~MainForm() override;

    // The base's view model as the mailing job (empty for another type).
    MailingViewModel* ViewModel();
    void SetViewModel(MailingViewModel* viewModel);

    // ---- window operations of the mailing job ----
    void SetSendingState(bool sending) override;
    void UpdateCounters() override;
    void UncheckDuplicateRecipients() override;
    void SetRecipientRowStatus(int pIndex, int pImageIndex, const QString& pText) override;
    void ShowProfile() override;
    void StoreProfile() override;
    void AppendLog(const QString& text) override;
    void InsertField(const QString& fieldName) override;
    void SetAttachmentIcon(int attachmentRow, const QString& filePath) override;
    RecipientListModel& Recipients() override { return *recipients_; }
    AttachmentListModel& Attachments() override { return *attachments_; }
    QList<int> SelectedRecipientRows() const override;
    void ShowRecipientRow(int row) override;
    QString WindowTitle() const override { return windowTitle(); }
    void SetWindowTitle(const QString& title) override { setWindowTitle(title); }
    void InsertBodyText(const QString& text) override;
    void BeginUpdateBatch() override;
    void EndUpdateBatch() override;

    // ---- recipient list tools ----
    void SelectDuplicates();
    void SelectNotSent();
    void SelectSent();
    void SelectFailed();
    void SelectInvalidAddresses();
    void SelectAll();
    void InvertSelection();
    void CheckSelected();
    void UncheckSelected();
    void Find();
    void FindNext();
    // A click on the recipient list's header.
    void RecipientHeaderClicked(int column);
    ListViewColumnSorter& ColumnSorter() { return sorter_; }
    QString SearchText() const { return searchText_; }
    // The find dialog; tests replace it (answers the search text, or
    // nothing when cancelled).
    std::function<std::optional<QString>()> AskSearchText;

    // ---- attachments ----
    void OpenSelectedAttachments();
    void RemoveSelectedAttachments();
    AttachmentOpener& Opener() { return opener_; }

    // The preview of the message page (what selecting its tab does).
    void ShowPreview();

    // ---- the parts, for the job and for tests ----
    QTreeView* lvRecipients = nullptr;
    QTreeView* lvAttachments = nullptr;
    QTreeView* lvLog = nullptr;
    BodyEditor* txtBody = nullptr;
    QLineEdit* txtFromEmail = nullptr;
    QLineEdit* txtFromName = nullptr;
    QLineEdit* txtReply = nullptr;
    QLineEdit* txtSubject = nullptr;
    QComboBox* cboPriority = nullptr;
    QComboBox* cboFormat = nullptr;
    QComboBox* cboEncoding = nullptr;
    PreviewBrowser* webPreview = nullptr;
    QTabWidget* tabPages = nullptr;
    QTabWidget* tabMessage = nullptr;
    QMenuBar* menuBar = nullptr;
    QToolBar* toolBar = nullptr;
    QStatusBar* statusBar = nullptr;
    QToolButton* btnAttAdd = nullptr;
    QToolButton* button2 = nullptr;

    struct Menus {
        QMenu* recipients = nullptr;
        QAction* addRecipient = nullptr;
        QAction* properties = nullptr;
        QAction* deleteRecipients = nullptr;
        QAction* selectDuplicates = nullptr;
        QAction* selectNotSent = nullptr;
        QAction* selectSent = nullptr;
        QAction* selectFailed = nullptr;
        QAction* selectInvalid = nullptr;
        QAction* selectAll = nullptr;
        QAction* invertSelection = nullptr;
        QAction* checkSelected = nullptr;
        QAction* uncheckSelected = nullptr;
        QAction* import = nullptr;
        QAction* exportSelected = nullptr;
        QAction* exportAll = nullptr;
        QAction* find = nullptr;
        QAction* findNext = nullptr;
        QMenu* message = nullptr;
        QMenu* insertField = nullptr;
        QAction* loadFileAsBody = nullptr;
        QMenu* tools = nullptr;
        QAction* settings = nullptr;
        QMenu* sending = nullptr;
        QAction* start = nullptr;
        QAction* pause = nullptr;
        QAction* stop = nullptr;
        // The attachment list's context menu.
        QMenu* attachments = nullptr;
        QAction* attachmentAdd = nullptr;
        QAction* attachmentOpen = nullptr;
        QAction* attachmentRemove = nullptr;
    } menus;

    struct ToolButtons {
        QAction* newProfile = nullptr;
        QAction* openProfile = nullptr;
        QAction* save = nullptr;
        QAction* addRecipient = nullptr;
        QAction* properties = nullptr;
        QAction* deleteRecipients = nullptr;
        QAction* start = nullptr;
        QAction* pause = nullptr;
        QAction* stop = nullptr;
        QAction* settings = nullptr;
    } tools;

    struct Panels {
        QLabel* message = nullptr;
        QLabel* state = nullptr;
        QLabel* sent = nullptr;
        QLabel* failed = nullptr;
        QLabel* total = nullptr;
        QLabel* end = nullptr;
    } panels;

    // Images given to attachment rows so far (never reset).
    int AttachmentImageCount() const { return attachmentImageCounter_; }
    // Whether header clicks sort now (not while a run sends).
    bool SortingAllowed() const { return sortingAllowed_; }

    // Texts of the window.
    static QString SendingStateText() { return tr("Busy"); }
    static QString IdleStateText() { return tr("Idle"); }
    static QString DuplicateText() { return tr("Duplicate"); }
    static QString NoEditorFocusText();
    static QString PlainTextFormat() { return QStringLiteral("Plain Text"); }
    static QString HtmlFormat() { return QStringLiteral("HTML Text"); }
    static QStringList Encodings();
    static QStringList Priorities();

protected:
    void OnLoad() override;
    void OnShown() override;
    void OnFormClosing(::pellumo::platform::FormClosingEventArgs& e) override;
    void Dispose(bool disposing) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void InitializeComponent();
    QWidget* BuildRecipientsPage();
    QWidget* BuildMessagePage();
    QWidget* BuildAttachmentsPage();
    QWidget* BuildLogPage();
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void BindViewModel();
    void ToolBarItemClicked(QAction* action);
    void MarkModified();
    // Runs op on the window's thread and returns after it ran there.
    bool LogShowsItsEnd() const;
    void OnWindowThread(const std::function<void()>& op);
    RecipientSelection Selection();
    void LayoutMessageHeader();

    ListViewColumnSorter sorter_;
    QString searchText_;
    int attachmentImageCounter_ = 0;
    bool sortingAllowed_ = true;
    bool showingProfile_ = false;
    bool insertFieldsAdded_ = false;

    RecipientListModel* recipients_ = nullptr;
    AttachmentListModel* attachments_ = nullptr;
    LogListModel* log_ = nullptr;
    int updateBatchDepth_ = 0;
    bool logFollowsEnd_ = true;  // the log showed its last row when the batch began
    ImageListDelegate* rowImages_ = nullptr;
    ImageListDelegate* attachmentImages_ = nullptr;
    QWidget* messageHeader_ = nullptr;
    AttachmentOpener opener_;
};

}  // namespace karvolin::pellumo
