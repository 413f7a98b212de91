/*
 * Runs a dialog that edits a tool tip in place on a private copy, so cancelling needs no undo. The
 * constructor builds the controls, fills them from the info and only then connects them. After
 * that, text and check box edits go through one method that copies all of them into the info,
 * while colours and images are stored as soon as they are chosen; both ways end by repainting the
 * preview, which reads the same shared object. The dialog result decides what the caller gets
 * back.
 */
#include "toolkit/design/super_tool_tip_editor.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "toolkit/controls/tooltips/super_tool_tip_provider.h"
#include "toolkit/design/image_picker.h"
#include "toolkit/design/super_tool_tip_presets.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::DialogResult;
using ::pellumo::platform::Form;

// The exact inverse of ValueOf: an unset override becomes a partly checked box and comes back as
// unset, so opening and accepting the dialog does not turn it into a plain yes or no.
Qt::CheckState CheckStateOf(std::optional<bool> value) {
    if (!value)
        return Qt::PartiallyChecked;
    return *value ? Qt::Checked : Qt::Unchecked;
}

std::optional<bool> ValueOf(Qt::CheckState state) {
    if (state == Qt::PartiallyChecked)
        return std::nullopt;
    return state == Qt::Checked;
}

namespace {

// The middle colour when none was chosen: halfway between the other two.
QColor MiddleOf(const SuperToolTipStyle& s) {
    // A chosen middle wins; otherwise each channel is averaged with integer division, so black
    // over white gives (0 + 255) / 2 = 127. An unset end counts as white, and with both unset the
    // middle is white too. Alpha is not averaged: the result is opaque.
    if (s.BackColorMiddle.isValid())
        return s.BackColorMiddle;
    const QColor a = s.BackColorBegin.isValid() ? s.BackColorBegin : QColor(Qt::white);
    const QColor b = s.BackColorEnd.isValid() ? s.BackColorEnd : QColor(Qt::white);
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

void PaintSwatch(QPushButton* button, const QColor& color) {
    QPixmap swatch(28, 14);
    swatch.fill(color.isValid() ? color : QColor(Qt::white));
    QPainter p(&swatch);
    p.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past the given size, hence the minus one; at 28 by 14
    // the right and bottom edges fall on 27 and 13.
    p.drawRect(0, 0, swatch.width() - 1, swatch.height() - 1);
    p.end();
    button->setIcon(QIcon(swatch));
    button->setIconSize(swatch.size());
}

void ShowThumbnail(QLabel* label, const QImage& image) {
    // A label shows either a pixmap or a text, so each branch also removes what the other left
    // behind. Scaling keeps the proportions: 64 by 32 becomes 32 by 16, and smaller images are
    // enlarged.
    if (SuperToolTipInfo::HasImage(image))
        label->setPixmap(QPixmap::fromImage(image.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    else
        label->setText(QObject::tr("(none)"));
}

}  // namespace

// --- preview -----------------------------------------------------------------

SuperToolTipBackgroundPreview::SuperToolTipBackgroundPreview(QWidget* parent) : QWidget(parent) {
    setMinimumSize(160, 90);
}

// Shares the object instead of copying it; whoever changes it later only has to call update().
void SuperToolTipBackgroundPreview::SetInfo(std::shared_ptr<SuperToolTipInfo> info) {
    info_ = std::move(info);
    update();
}

void SuperToolTipBackgroundPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!info_)
        return;
    const SuperToolTipStyle& s = *info_->Style();
    const QColor top = s.BackColorBegin.isValid() ? s.BackColorBegin : QColor(Qt::white);
    const QColor bottom = s.BackColorEnd.isValid() ? s.BackColorEnd : QColor(Qt::white);
    const QColor middle = MiddleOf(s);
    // Integer division leaves the extra row of an odd height to the lower half: 91 gives 45 above
    // and 46 below. Both gradients carry the middle colour at the seam, so no step shows there.
    const int half = height() / 2;
    QLinearGradient upper(0, 0, 0, half);
    upper.setColorAt(0, top);
    upper.setColorAt(1, middle);
    p.fillRect(QRect(0, 0, width(), half), upper);
    QLinearGradient lower(0, half, 0, height());
    lower.setColorAt(0, middle);
    lower.setColorAt(1, bottom);
    p.fillRect(QRect(0, half, width(), height() - half), lower);
    const SuperToolTipStyle& shared = SuperToolTipStyles::Default();
    p.setPen(s.BorderColor.isValid() ? s.BorderColor : shared.BorderColor);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // The texts as the tool tip lays them out, for a sense of contrast.
    const QColor fore = s.HeaderForeColor.isValid() ? s.HeaderForeColor : shared.HeaderForeColor;
    p.setPen(fore);
    QRect text = rect().adjusted(8, 6, -8, -6);
    if (info_->IsHeaderVisible()) {
        p.setFont(shared.Header());
        p.drawText(text, Qt::AlignTop | Qt::AlignLeft, info_->HeaderText.section(QLatin1Char('\n'), 0, 0));
        // Moves the body's start below the header by one line of the header font, which is still
        // set on the painter, plus 4 pixels: from 6 to 26 with a line height of 16. Without a
        // visible header the body starts at the top.
        text.setTop(text.top() + p.fontMetrics().height() + 4);
    }
    p.setFont(shared.Body());
    p.drawText(text.adjusted(8, 0, 0, 0), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, info_->BodyText);
    if (info_->IsFooterVisible()) {
        p.setFont(shared.Footer());
        p.drawText(text, Qt::AlignBottom | Qt::AlignLeft, info_->FooterText.section(QLatin1Char('\n'), 0, 0));
    }
}

// --- dialog ------------------------------------------------------------------

SuperToolTipEditorForm::SuperToolTipEditorForm(std::shared_ptr<SuperToolTipInfo> info)
    : info_(info ? std::move(info) : std::make_shared<SuperToolTipInfo>()) {
    // A null info was replaced by a new one above, so the rest may use info_ without a check.
    // Widgets get this dialog or one of its groups as parent, which deletes them.
    SetText(tr("Super tool tip editor"));
    provider_ = new SuperToolTipProvider(this);
    auto* root = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    root->addLayout(columns, 1);

    // Left: the three rows.
    auto* left = new QVBoxLayout;
    columns->addLayout(left, 3);
    auto* header = TextGroup(tr("Header"), headerEdit_);
    showHeader_ = new QCheckBox(tr("Show header"), header);
    headerSeparator_ = new QCheckBox(tr("Separator below the header"), header);
    header->layout()->addWidget(showHeader_);
    header->layout()->addWidget(headerSeparator_);
    left->addWidget(header);

    auto* body = TextGroup(tr("Body"), bodyEdit_);
    auto* bodyImageRow = new QHBoxLayout;
    bodyImage_ = new QPushButton(tr("Image..."), body);
    auto* bodyClear = new QPushButton(tr("No image"), body);
    bodyImageLabel_ = new QLabel(body);
    bodyImageRow->addWidget(bodyImage_);
    bodyImageRow->addWidget(bodyClear);
    bodyImageRow->addWidget(bodyImageLabel_, 1);
    // The cast holds because TextGroup gives its group a QVBoxLayout; plain QLayout has no
    // addLayout.
    static_cast<QVBoxLayout*>(body->layout())->addLayout(bodyImageRow);
    left->addWidget(body);

    auto* footer = TextGroup(tr("Footer"), footerEdit_);
    auto* footerImageRow = new QHBoxLayout;
    auto* footerImage = new QPushButton(tr("Image..."), footer);
    auto* footerClear = new QPushButton(tr("No image"), footer);
    footerImageLabel_ = new QLabel(footer);
    footerImageRow->addWidget(footerImage);
    footerImageRow->addWidget(footerClear);
    footerImageRow->addWidget(footerImageLabel_, 1);
    static_cast<QVBoxLayout*>(footer->layout())->addLayout(footerImageRow);
    showFooter_ = new QCheckBox(tr("Show footer"), footer);
    footerSeparator_ = new QCheckBox(tr("Separator above the footer"), footer);
    footer->layout()->addWidget(showFooter_);
    footer->layout()->addWidget(footerSeparator_);
    left->addWidget(footer);
    // Only the visibility overrides can be unset; the separators are plain bools and keep two
    // states.
    for (QCheckBox* box : {showHeader_, showFooter_})
        box->setTristate(true);

    // Right: background colours, presets, preview.
    auto* right = new QVBoxLayout;
    columns->addLayout(right, 2);
    auto* colors = new QGroupBox(tr("Background"), this);
    auto* colorGrid = new QGridLayout(colors);
    const QString names[3] = {tr("Top"), tr("Middle"), tr("Bottom")};
    for (int i = 0; i < 3; ++i) {
        colorButtons_[i] = new QPushButton(names[i], colors);
        colorGrid->addWidget(colorButtons_[i], 0, i);
        connect(colorButtons_[i], &QPushButton::clicked, this, [this, i] {
            const QColor chosen = QColorDialog::getColor(BackColor(i), this, tr("Background colour"));
            if (chosen.isValid())
                SetBackColor(i, chosen);
        });
    }
    presets_ = new QListWidget(colors);
    // Rows follow the order of the preset vector, because the selection handler below uses the row
    // as an index into it.
    for (const auto& preset : SuperToolTipColorPresets())
        presets_->addItem(preset.Name);
    presets_->setMaximumHeight(7 * 18 + 4);
    colorGrid->addWidget(new QLabel(tr("Presets:"), colors), 1, 0, 1, 3);
    colorGrid->addWidget(presets_, 2, 0, 1, 3);
    right->addWidget(colors);
    preview_ = new SuperToolTipBackgroundPreview(this);
    preview_->SetInfo(info_);
    right->addWidget(new QLabel(tr("Preview:"), this));
    right->addWidget(preview_, 1);
    previewButton_ = new QPushButton(tr("Rest the mouse here to see the tool tip"), this);
    right->addWidget(previewButton_);
    provider_->SetSuperToolTip(previewButton_, info_);

    // Bottom: the answers.
    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    buttons->addStretch(1);
    ok_ = new QPushButton(tr("OK"), this);
    clear_ = new QPushButton(tr("No tool tip"), this);
    cancel_ = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(ok_);
    buttons->addWidget(clear_);
    buttons->addWidget(cancel_);
    Form::SetButtonDialogResult(ok_, DialogResult::OK);
    // Ignore stands for removing the tool tip; EditValue turns it into a null pointer.
    Form::SetButtonDialogResult(clear_, DialogResult::Ignore);
    SetAcceptButton(ok_);
    SetCancelButton(cancel_);

    // Fill from the info, then follow every edit.
    loading_ = true;
    SuperToolTipStyle& style = *info_->Style();
    headerEdit_->setPlainText(info_->HeaderText);
    bodyEdit_->setPlainText(info_->BodyText);
    footerEdit_->setPlainText(info_->FooterText);
    showHeader_->setCheckState(CheckStateOf(info_->ShowHeader));
    showFooter_->setCheckState(CheckStateOf(info_->ShowFooter));
    headerSeparator_->setChecked(style.ShowHeaderSeparator);
    footerSeparator_->setChecked(style.ShowFooterSeparator);
    ShowThumbnail(bodyImageLabel_, info_->BodyImage);
    ShowThumbnail(footerImageLabel_, info_->FooterImage);
    for (int i = 0; i < 3; ++i)
        ShowColor(i);
    loading_ = false;

    // Connected after the fill, with loading_ as a second guard: Changed copies every text and
    // check box at once, so a signal halfway through the fill would write still empty controls
    // over the info.
    for (QTextEdit* edit : {headerEdit_, bodyEdit_, footerEdit_})
        connect(edit, &QTextEdit::textChanged, this, &SuperToolTipEditorForm::Changed);
    for (QCheckBox* box : {showHeader_, showFooter_, headerSeparator_, footerSeparator_})
        connect(box, &QCheckBox::stateChanged, this, &SuperToolTipEditorForm::Changed);
    connect(bodyImage_, &QPushButton::clicked, this, [this] { PickImage(true); });
    connect(footerImage, &QPushButton::clicked, this, [this] { PickImage(false); });
    connect(bodyClear, &QPushButton::clicked, this, [this] { ClearImage(true); });
    connect(footerClear, &QPushButton::clicked, this, [this] { ClearImage(false); });
    connect(presets_, &QListWidget::currentRowChanged, this, [this](int row) {
        const auto& all = SuperToolTipColorPresets();
        if (row < 0 || row >= static_cast<int>(all.size()))
            return;
        SetBackColor(0, all[row].Top);
        SetBackColor(1, all[row].Middle);
        SetBackColor(2, all[row].Bottom);
    });
    resize(720, 560);
}

// Runs while the button and the provider, both children of the dialog, still exist; the base class
// deletes them afterwards.
SuperToolTipEditorForm::~SuperToolTipEditorForm() { provider_->RemoveSuperToolTip(previewButton_); }

QWidget* SuperToolTipEditorForm::TextGroup(const QString& title, QTextEdit*& edit) {
    auto* group = new QGroupBox(title, this);
    auto* layout = new QVBoxLayout(group);
    edit = new QTextEdit(group);
    edit->setAcceptRichText(false);
    edit->setMinimumHeight(44);
    layout->addWidget(edit);
    auto* row = new QHBoxLayout;
    auto* font = new QPushButton(tr("Font..."), group);
    auto* color = new QPushButton(tr("Text colour..."), group);
    row->addWidget(font);
    row->addWidget(color);
    row->addStretch(1);
    layout->addLayout(row);
    QTextEdit* target = edit;
    // Font and colour only change how the text is shown here; the text is what is kept.
    connect(font, &QPushButton::clicked, this, [this, target] {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, target->font(), this, tr("Font"));
        if (ok)
            target->setFont(chosen);
    });
    connect(color, &QPushButton::clicked, this, [this, target] {
        const QColor chosen = QColorDialog::getColor(target->palette().color(QPalette::Text), this, tr("Text colour"));
        if (!chosen.isValid())
            return;
        QPalette pal = target->palette();
        pal.setColor(QPalette::Text, chosen);
        target->setPalette(pal);
    });
    return group;
}

// One slot serves every text edit and check box by copying all of their values, whichever of them
// fired. Images and colours are absent because their own methods store them.
void SuperToolTipEditorForm::Changed() {
    if (loading_)
        return;
    info_->HeaderText = headerEdit_->toPlainText();
    info_->BodyText = bodyEdit_->toPlainText();
    info_->FooterText = footerEdit_->toPlainText();
    info_->ShowHeader = ValueOf(showHeader_->checkState());
    info_->ShowFooter = ValueOf(showFooter_->checkState());
    SuperToolTipStyle& style = *info_->Style();
    style.ShowHeaderSeparator = headerSeparator_->isChecked();
    style.ShowFooterSeparator = footerSeparator_->isChecked();
    preview_->update();
}

void SuperToolTipEditorForm::PickImage(bool body) {
    const QImage image = AskImage(this);
    // Null covers both a cancelled choice and an unreadable file; either way the old image stays,
    // and only ClearImage removes it.
    if (image.isNull())
        return;
    (body ? info_->BodyImage : info_->FooterImage) = image;
    ShowThumbnail(body ? bodyImageLabel_ : footerImageLabel_, image);
    preview_->update();
}

void SuperToolTipEditorForm::ClearImage(bool body) {
    (body ? info_->BodyImage : info_->FooterImage) = QImage();
    ShowThumbnail(body ? bodyImageLabel_ : footerImageLabel_, QImage());
    preview_->update();
}

// The top and bottom come back invalid while they are unset, but the middle is always a usable
// colour, chosen or averaged, so its colour dialog opens on what the preview shows.
QColor SuperToolTipEditorForm::BackColor(int which) const {
    const SuperToolTipStyle& s = *info_->Style();
    switch (which) {
    case 0: return s.BackColorBegin;
    case 1: return MiddleOf(s);
    default: return s.BackColorEnd;
    }
}

// which must be 0, 1 or 2, as it also indexes the three buttons in ShowColor. The value goes
// straight into the style without passing through Changed.
void SuperToolTipEditorForm::SetBackColor(int which, const QColor& color) {
    SuperToolTipStyle& s = *info_->Style();
    (which == 0 ? s.BackColorBegin : which == 1 ? s.BackColorMiddle : s.BackColorEnd) = color;
    ShowColor(which);
    preview_->update();
}

void SuperToolTipEditorForm::ShowColor(int which) { PaintSwatch(colorButtons_[which], BackColor(which)); }

// --- the editor's rule -------------------------------------------------------

std::shared_ptr<SuperToolTipInfo> SuperToolTipEditor::CopyOf(const std::shared_ptr<SuperToolTipInfo>& value) {
    // Null gives an empty info, so the editor can also open where there is no tool tip yet.
    if (!value)
        return std::make_shared<SuperToolTipInfo>();
    auto copy = value->Clone();
    // The dialog writes colours and separators through the style pointer, so the copy needs a
    // style object of its own; value must have a style, since it is dereferenced.
    copy->SetStyle(std::make_shared<SuperToolTipStyle>(*value->Style()));
    return copy;
}

std::shared_ptr<SuperToolTipInfo> SuperToolTipEditor::EditValue(QWidget* owner,
                                                                std::shared_ptr<SuperToolTipInfo> value) {
    auto copy = CopyOf(value);
    SuperToolTipEditorForm form(copy);
    // The form and copy share one object, so the edits are already in copy when the dialog closes.
    // For a null value, OK returns a new info, while Ignore and Cancel both return null; for any
    // other, cancelling returns the same pointer that came in.
    switch (form.ShowDialog(owner)) {
    case DialogResult::OK: return copy;
    case DialogResult::Ignore: return nullptr;
    default: return value;
    }
}

}  // namespace karvolin::windows::forms
