#include "application/windows/settings/text_list_dialog.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QVBoxLayout>

#include "application/windows/resources/resources.h"
#include "foundation/viewmodel/dialog_services.h"
#include "foundation/viewmodel/message_service.h"
#include "platform/widgets/drawing/gdi_colors.h"

namespace karvolin::pellumo {

using karvolin::windows::DialogServices;
using karvolin::windows::MessageService;
using karvolin::windows::forms::KButton;
using ::pellumo::platform::DialogResult;
namespace dr = ::pellumo::platform::drawing;

namespace {

QString defaultExtension() { return QStringLiteral("txt"); }

// Lists of this kind are small; a file far larger is not a list.
constexpr qint64 kMaxImportBytes = qint64(64) << 20;

KButton* barButton(QWidget* panel, const QString& text, int width)
{
    auto* b = new KButton(panel);
    b->resize(width, 23);
    b->setText(text);
    b->SetGlowColor(dr::Colors::Yellow());
    return b;
}

}  // namespace

TextListDialog::TextListDialog()
{
    resize(450, 321);
    SetText(tr("Entries"));
    bannerControl->SetImage(Resources::directory_listing());
    panelContent->SetBackColor(Qt::white);

    textBox1 = new QPlainTextEdit(panelContent);
    textBox1->setObjectName(QStringLiteral("textBox1"));
    textBox1->setLineWrapMode(QPlainTextEdit::NoWrap);
    textBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textBox1->setTabChangesFocus(true);
    auto* layout = new QVBoxLayout(panelContent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(textBox1);

    importButton = barButton(commandBottomBar->LeftPanel(), tr("Import"), 75);
    importButton->setObjectName(QStringLiteral("importButton"));
    exportButton = barButton(commandBottomBar->LeftPanel(), tr("Export"), 75);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    commandBottomBar->LeftPanel()->PerformLayout();

    // OK decides in its handler; Enter goes into the text box.
    commandBottomBar->OKButton()->SetDialogResult(DialogResult::None);
    connect(commandBottomBar->OKButton(), &QAbstractButton::clicked, this, [this] { OnOk(); });
    connect(importButton, &QAbstractButton::clicked, this, [this] { OnImport(); });
    connect(exportButton, &QAbstractButton::clicked, this, [this] { OnExport(); });
}

void TextListDialog::SetText(const QString& text)
{
    BannerCommandDialog::SetText(text);
    bannerControl->SetTitle(text);
}

void TextListDialog::SetDescription(const QString& description) { bannerControl->SetDescription(description); }

void TextListDialog::OnLoad()
{
    entries.clear();
    BannerCommandDialog::OnLoad();
    textBox1->setFocus();
}

QStringList TextListDialog::SplitEntries(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    QStringList out;
    for (const QString& piece : t.split(QLatin1Char('\r'), Qt::SkipEmptyParts))
        out.push_back(piece);
    return out;
}

QString TextListDialog::FileFilter() { return tr("Text files (*.txt)|*.txt|All files (*.*)|*.*"); }

QString TextListDialog::JoinEntries(const QStringList& list)
{
    QString text;
    for (const QString& e : list)
        text += e + QLatin1Char('\n');
    return text;
}

void TextListDialog::OnOk()
{
    entries = SplitEntries(textBox1->toPlainText());
    SetDialogResult(DialogResult::OK);
    if (!Modal())
        Close();
}

void TextListDialog::OnImport()
{
    auto dialog = DialogServices::OpenFileDialog();
    if (!dialog)
        return;
    dialog->DefaultExt = defaultExtension();
    dialog->Filter = FileFilter();
    dialog->Multiselect = true;
    dialog->Title = tr("Import entries from");
    if (!dialog->ShowDialog(this).value_or(false))
        return;
    const QString path = dialog->FileNames.isEmpty() ? dialog->FileName : dialog->FileNames.front();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageService::Error(tr("Cannot read %1: %2").arg(path, file.errorString()), windowTitle(), this);
        return;
    }
    if (file.size() > kMaxImportBytes) {
        MessageService::Error(tr("%1 is too large for a list (more than 64 MB).").arg(path), windowTitle(), this);
        return;
    }
    const QByteArray bytes = file.readAll();
    // A byte-order mark picks the encoding; without one the text is UTF-8.
    const auto encoding = QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    QStringDecoder decode(encoding);
    textBox1->setPlainText(decode(bytes));
}

void TextListDialog::OnExport()
{
    auto dialog = DialogServices::SaveFileDialog();
    if (!dialog)
        return;
    dialog->DefaultExt = defaultExtension();
    dialog->Filter = FileFilter();
    if (!dialog->ShowDialog(this).value_or(false))
        return;
    QSaveFile file(dialog->FileName);
    const QByteArray bytes = textBox1->toPlainText().toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        MessageService::Error(tr("Cannot write %1: %2").arg(dialog->FileName, file.errorString()), windowTitle(),
                              this);
}

}  // namespace karvolin::pellumo
