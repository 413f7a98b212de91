/*
 * Builds the dialog's widgets once and fills them from the view model. Both constructors run
 * InitializeComponent first, because OnSetViewModel writes to the widgets it creates. Grid edits
 * reach the view model at once while the edit buffer keeps the old values, so Cancel works by
 * undoing. A view model that implements IEditableDialog supplies its own caption, description and
 * picture and handles OK and Cancel itself.
 */
#include "toolkit/controls/dialogs/property_edit_dialog.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPixmap>
#include <QVBoxLayout>

#include "foundation/framework/helpers.h"

namespace karvolin::windows::forms {

using karvolin::framework::TextHelpers;
using ::pellumo::platform::DialogResult;

PropertyEditDialog::PropertyEditDialog() : EditViewModelForm() { InitializeComponent(); }

PropertyEditDialog::PropertyEditDialog(EditViewModel* viewModel) : EditViewModelForm() {
    InitializeComponent();
    // Set only now, not through the base constructor, since OnSetViewModel uses the labels, tool
    // strip, grid and buttons made above. A null view model leaves the dialog unfilled.
    if (viewModel)
        SetViewModel(static_cast<ViewModelBase*>(viewModel));
}

void PropertyEditDialog::InitializeComponent() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    bannerTable = new QWidget(this);
    bannerTable->setObjectName(QStringLiteral("bannerTable"));
    // A plain child widget does not paint its palette's Window colour unless auto fill is on, so
    // the white banner needs both this and the palette.
    bannerTable->setAutoFillBackground(true);
    QPalette pal = bannerTable->palette();
    pal.setColor(QPalette::Window, Qt::white);
    bannerTable->setPalette(pal);
    auto* banner = new QHBoxLayout(bannerTable);
    banner->setContentsMargins(6, 3, 6, 3);
    pictureBox = new QLabel(bannerTable);
    pictureBox->setFixedSize(54, 48);
    pictureBox->setAlignment(Qt::AlignCenter);
    descriptionLabel = new QLabel(bannerTable);
    descriptionLabel->setWordWrap(true);
    banner->addWidget(pictureBox);
    banner->addWidget(descriptionLabel, 1);
    root->addWidget(bannerTable);

    // The tool strip container: the command strip in its top panel, the
    // property grid filling its content panel.
    toolStripContainer = new QWidget(this);
    toolStripContainer->setObjectName(QStringLiteral("toolStripContainer"));
    auto* container = new QVBoxLayout(toolStripContainer);
    container->setContentsMargins(0, 0, 0, 0);
    container->setSpacing(0);
    topToolStripPanel = new QWidget(toolStripContainer);
    topToolStripPanel->setObjectName(QStringLiteral("topToolStripPanel"));
    auto* top = new QVBoxLayout(topToolStripPanel);
    top->setContentsMargins(0, 0, 0, 0);
    commandToolStrip = new CommandToolStrip(commandManager, topToolStripPanel);
    top->addWidget(commandToolStrip);
    container->addWidget(topToolStripPanel);
    contentPanel = new QWidget(toolStripContainer);
    contentPanel->setObjectName(QStringLiteral("contentPanel"));
    auto* content = new QVBoxLayout(contentPanel);
    content->setContentsMargins(0, 0, 0, 0);
    propertyGrid = new PropertyGrid(contentPanel);
    content->addWidget(propertyGrid);
    // The stretch factors here and on toolStripContainer send spare height to the property grid,
    // while the bottom panel keeps its fixed 56.
    container->addWidget(contentPanel, 1);
    root->addWidget(toolStripContainer, 1);

    bottomPanel = new QWidget(this);
    bottomPanel->setFixedHeight(56);
    auto* bottom = new QVBoxLayout(bottomPanel);
    bottom->setContentsMargins(0, 0, 0, 0);
    buttonPanel = new KFlowLayoutPanel(bottomPanel);
    buttonPanel->SetFlowDirection(FlowDirection::RightToLeft);
    buttonPanel->SetVerticalAlignment(KFlowLayoutPanel::VAlignment::Center);
    bottom->addWidget(buttonPanel);
    cancelButton = new KButton(buttonPanel);
    cancelButton->setText(tr("Cancel"));
    cancelButton->resize(75, 23);
    okButton = new KButton(buttonPanel);
    okButton->setText(tr("OK"));
    okButton->resize(75, 23);
    for (KButton* b : {cancelButton, okButton})
        KFlowLayoutPanel::SetMargin(b, QMargins(10, 3, 10, 3));
    root->addWidget(bottomPanel);

    okButton->SetDialogResult(DialogResult::OK);
    cancelButton->SetDialogResult(DialogResult::Cancel);
    SetAcceptButton(okButton);
    SetCancelButton(cancelButton);
    connect(okButton, &QAbstractButton::clicked, this, &PropertyEditDialog::OnOk);
    connect(cancelButton, &QAbstractButton::clicked, this, &PropertyEditDialog::OnCancel);

    // The grid becomes the buffer's QObject parent and deletes it, so the grid must exist first
    // and the dialog must not delete the buffer.
    editBuffer = new PropertyEditBuffer(propertyGrid);
    resize(360, 440);
}

void PropertyEditDialog::OnSetViewModel() {
    EditViewModelForm::OnSetViewModel();
    QObject* vm = viewModel_.data();
    if (!vm)
        return;
    // className() includes the namespace: "karvolin::windows::forms::EditViewModel" becomes
    // "EditViewModel" and then, without the suffix, "Edit". A name without a colon gives -1 + 1 =
    // 0 and is kept whole.
    QString name = QString::fromLatin1(vm->metaObject()->className());
    name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    name = TextHelpers::RemoveSuffix(name, TypeSuffix());
    SetText(name);
    descriptionLabel->setText(TextHelpers::Join(TextHelpers::SplitCompoundName(name), QStringLiteral(" ")));
    commandToolStrip->SetDataSource(vm);
    propertyGrid->SetSelectedObject(vm);

    // Runs after the defaults above so that the view model's own title and description replace
    // those derived from its type name.
    if (auto* editable = dynamic_cast<IEditableDialog*>(vm)) {
        SetText(editable->Title());
        descriptionLabel->setText(editable->Description());
        const QVariant image = editable->Image();
        if (image.canConvert<QPixmap>())
            pictureBox->setPixmap(image.value<QPixmap>());
        else if (image.canConvert<QImage>())
            pictureBox->setPixmap(QPixmap::fromImage(image.value<QImage>()));
        cancelButton->setVisible(editable->SupportCancel());
    } else {
        // CancelRestores is read at this moment. Set it before the view model if the button is to
        // follow it; a later change affects only RestoreEdits.
        cancelButton->setVisible(CancelRestores);
    }
}

// A view model without IEditableDialog needs nothing here, because the grid has already written
// each edit to it.
void PropertyEditDialog::OnOk() {
    if (auto* editable = dynamic_cast<IEditableDialog*>(viewModel_.data()))
        editable->Save();
}

void PropertyEditDialog::OnCancel() {
    if (auto* editable = dynamic_cast<IEditableDialog*>(viewModel_.data())) {
        if (editable->SupportCancel())
            editable->Cancel();
        // Returns even when cancelling is not supported: an IEditableDialog takes care of its own
        // state, and the edit buffer is not applied to it.
        return;
    }
    RestoreEdits();
}

// Can also be called directly. The buffer keeps its records, so a second call writes the same old
// values again.
void PropertyEditDialog::RestoreEdits() {
    if (CancelRestores)
        editBuffer->Cancel();
}

}  // namespace karvolin::windows::forms
