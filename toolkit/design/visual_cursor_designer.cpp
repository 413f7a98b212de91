/*
 * Edits a copy of a cursor picture and its cursor factory, both held by provider_, and shows the
 * result live. Controls are registered in editors_ under a name; Load writes the settings into
 * them and Apply reads them back under the same names. A change to a control runs Rebuild, which
 * applies all controls, renews the cursor and repaints the preview. The preview asks the dialog
 * for its picture and background, and a left press on it starts a real drag. Build has to come
 * before Load, and Load before the first Rebuild.
 */
#include "toolkit/design/visual_cursor_designer.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDrag>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "toolkit/design/image_picker.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::DialogResult;
using ::pellumo::platform::Form;

namespace {

// The combo boxes for alignment use an index into this table, so kAlignmentNames must list the
// same nine positions in the same order: index 2 is TopRight and "Top right".
const ContentAlignment kAlignments[] = {
    ContentAlignment::TopLeft,    ContentAlignment::TopCenter,    ContentAlignment::TopRight,
    ContentAlignment::MiddleLeft, ContentAlignment::MiddleCenter, ContentAlignment::MiddleRight,
    ContentAlignment::BottomLeft, ContentAlignment::BottomCenter, ContentAlignment::BottomRight,
};
const QStringList kAlignmentNames{"Top left",    "Top centre",    "Top right",    "Middle left", "Middle centre",
                                  "Middle right", "Bottom left", "Bottom centre", "Bottom right"};

int AlignmentIndex(ContentAlignment a) {
    for (int i = 0; i < 9; ++i)
        if (kAlignments[i] == a)
            return i;
    // A value outside the table counts as index 4, MiddleCenter.
    return 4;
}

void PaintSwatch(QPushButton* button, const QColor& color) {
    QPixmap swatch(24, 12);
    swatch.fill(color);
    QPainter p(&swatch);
    p.setPen(Qt::black);
    p.drawRect(0, 0, swatch.width() - 1, swatch.height() - 1);
    p.end();
    button->setIcon(QIcon(swatch));
}

}  // namespace

// --- preview -----------------------------------------------------------------

VisualCursorPreview::VisualCursorPreview(VisualCursorDesignerDialog* dialog) : QWidget(dialog), dialog_(dialog) {
    setMinimumSize(260, 200);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tr("Press to drag the text with this cursor"));
}

QColor VisualCursorPreview::Background() const {
    return dialog_->WhiteBackground() ? QColor(Qt::white) : QColor(128, 128, 128);
}

QRect VisualCursorPreview::PictureRect() const {
    // Centres the picture: 100 wide in a 260 wide preview starts at x = 80. A picture larger than
    // the widget gets a negative start, so 300 in 260 starts at -20 and is cut on both sides.
    // HotSpotOnScreen builds on this position.
    const QSize s = dialog_->PreviewPicture().size();
    return QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
}

void VisualCursorPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Background());
    p.drawImage(PictureRect().topLeft(), dialog_->PreviewPicture());
}

void VisualCursorPreview::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    dialog_->StartDrag(e->position().toPoint());
}

// --- dialog ------------------------------------------------------------------

VisualCursorBitmap VisualCursorDesignerDialog::DefaultVisual() {
    // Needs a running QApplication, since the sample image is the style's folder icon.
    VisualCursorBitmap v;
    v.SetTextAlign(ContentAlignment::TopCenter);
    v.TextAutoFit = eTextAutoFit::Height;
    v.DisplayStyle = ImageTextDisplayStyle::ImageAndText;
    v.ForeColor = QColor(0, 0, 255);
    v.ShadowColor = QColor(0, 0, 0);
    v.TextBox.BackColor = QColor(0, 0, 255);
    v.TextBox.BorderColor = QColor(255, 0, 0);
    v.ImageBox.BackColor = QColor(255, 165, 0);
    v.ImageBox.BorderColor = QColor(0, 0, 0);
    v.TextBox.Visible = true;
    v.ImageBox.Visible = true;
    v.SetImage(QApplication::style()->standardIcon(QStyle::SP_DirIcon).pixmap(48, 48).toImage());
    v.Text = SampleText();
    return v;
}

QString VisualCursorDesignerDialog::SampleText() {
    return QObject::tr("Dragged text\nsecond line\nthird line");
}

VisualCursorDesignerDialog::VisualCursorDesignerDialog()
    : VisualCursorDesignerDialog(DefaultVisual(), BitmapCursorFactory()) {}

// Copies visual, so the caller's object stays untouched. Build must create all controls before
// Load, which uses them without a null check, and the final Rebuild makes the first cursor,
// because Load itself suppresses rebuilding.
VisualCursorDesignerDialog::VisualCursorDesignerDialog(const VisualCursorBitmap& visual,
                                                       const BitmapCursorFactory& factory)
    : provider_(std::make_unique<VisualCursorBitmap>(visual)) {
    provider_.CursorFactory = factory;
    if (provider_.VisualCursor->Text.isEmpty())
        provider_.VisualCursor->Text = SampleText();
    SetText(tr("Visual cursor designer"));
    Build();
    Load();
    Rebuild();
}

// Returns null for an unknown name. Load and Apply cast and dereference the result unchecked, so
// renaming a key in Build means renaming it in both of them too.
QWidget* VisualCursorDesignerDialog::Editor(const QString& name) const {
    const auto it = editors_.find(name);
    return it == editors_.end() ? nullptr : it->second;
}

bool VisualCursorDesignerDialog::WhiteBackground() const {
    auto* box = qobject_cast<QCheckBox*>(Editor(QStringLiteral("WhiteBackground")));
    return box && box->isChecked();
}

QSpinBox* VisualCursorDesignerDialog::Spin(const QString& name, int min, int max) {
    auto* spin = new QSpinBox(this);
    // The range comes before the connection: with a minimum of 1 the initial 0 is raised to 1, and
    // that signal would run Rebuild, and Apply in it, while later controls do not exist yet.
    spin->setRange(min, max);
    editors_[name] = spin;
    connect(spin, &QSpinBox::valueChanged, this, &VisualCursorDesignerDialog::Rebuild);
    return spin;
}

QCheckBox* VisualCursorDesignerDialog::Check(const QString& name, const QString& text) {
    auto* box = new QCheckBox(text, this);
    editors_[name] = box;
    connect(box, &QCheckBox::toggled, this, &VisualCursorDesignerDialog::Rebuild);
    return box;
}

QComboBox* VisualCursorDesignerDialog::Combo(const QString& name, const QStringList& items) {
    auto* combo = new QComboBox(this);
    // Also done before connecting, as the first item moves the index from -1 to 0 and emits the
    // change signal.
    combo->addItems(items);
    editors_[name] = combo;
    connect(combo, &QComboBox::currentIndexChanged, this, &VisualCursorDesignerDialog::Rebuild);
    return combo;
}

// target points at a colour member of the dialog and has to stay valid while the button can be
// clicked. The click changes only that member; Rebuild then carries it into the visual through
// Apply.
QPushButton* VisualCursorDesignerDialog::ColorButton(const QString& name, const QString& text, QColor* target) {
    auto* button = new QPushButton(text, this);
    editors_[name] = button;
    connect(button, &QPushButton::clicked, this, [this, button, target] {
        const QColor chosen = QColorDialog::getColor(*target, this, button->text(), QColorDialog::ShowAlphaChannel);
        if (!chosen.isValid())
            return;
        *target = chosen;
        PaintSwatch(button, chosen);
        Rebuild();
    });
    return button;
}

void VisualCursorDesignerDialog::Build() {
    auto* root = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    root->addLayout(columns, 1);

    auto* textGroup = new QGroupBox(tr("Text"), this);
    auto* tf = new QFormLayout(textGroup);
    // Load and Apply cast between the index and ImageTextDisplayStyle, so the items must keep the
    // order of the enum's values; the auto-fit and fade lists below follow the same rule.
    tf->addRow(tr("Display:"), Combo("DisplayStyle", {tr("None"), tr("Text"), tr("Image"), tr("Image and text")}));
    auto* text = new QPlainTextEdit(this);
    text->setMaximumHeight(60);
    editors_["Text"] = text;
    connect(text, &QPlainTextEdit::textChanged, this, &VisualCursorDesignerDialog::Rebuild);
    tf->addRow(tr("Text:"), text);
    auto* font = new QPushButton(tr("Font..."), this);
    editors_["Font"] = font;
    connect(font, &QPushButton::clicked, this, [this, font] {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font_, this, tr("Font"));
        if (!ok)
            return;
        // The button cannot hold a font, so font_ is the value that Apply reads; the caption only
        // describes it.
        font_ = chosen;
        font->setText(font_.family() + QStringLiteral(" %1").arg(font_.pointSize()));
        Rebuild();
    });
    tf->addRow(tr("Font:"), font);
    auto* colors = new QHBoxLayout;
    colors->addWidget(ColorButton("ForeColor", tr("Text"), &foreColor_));
    colors->addWidget(ColorButton("ShadowColor", tr("Shadow"), &shadowColor_));
    tf->addRow(tr("Colours:"), colors);
    tf->addRow(tr("Alignment:"), Combo("TextAlign", kAlignmentNames));
    tf->addRow(tr("Auto-fit:"), Combo("TextAutoFit", {tr("None"), tr("Width"), tr("Height"), tr("Both")}));
    tf->addRow(tr("Fade:"), Combo("TextFade", {tr("Solid"), tr("Linear"), tr("Path")}));
    tf->addRow(QString(), Check("WordWrap", tr("Wrap words")));
    tf->addRow(tr("Transparency:"), Spin("TextTransparency", 0, 100));
    tf->addRow(QString(), Check("UseTextEffect", tr("Blurred text shadow")));
    // Spin boxes hold whole numbers, so this value and the offset are kept in tenths: 0 to 200
    // covers 0.0 to 20.0.
    tf->addRow(tr("Shadow blur (tenths):"), Spin("ShadowBlur", 0, 200));
    tf->addRow(tr("Shadow offset (tenths):"), Spin("Offset", 0, 200));
    tf->addRow(tr("Shadow alpha:"), Spin("ShadowAlpha", 0, 255));
    columns->addWidget(textGroup);

    auto* boxes = new QVBoxLayout;
    columns->addLayout(boxes);
    // Builds the same rows for either box and prefixes each editor name with key, giving for
    // example TextBox.Width and ImageBox.Width. The form is returned so that the image box can get
    // further rows.
    auto boxGroup = [&](const QString& title, const QString& key, QColor* back, QColor* border) {
        auto* group = new QGroupBox(title, this);
        auto* f = new QFormLayout(group);
        f->addRow(QString(), Check(key + ".Visible", tr("Visible")));
        auto* size = new QHBoxLayout;
        size->addWidget(Spin(key + ".Width", 1, 600));
        size->addWidget(Spin(key + ".Height", 1, 600));
        f->addRow(tr("Size:"), size);
        auto* c = new QHBoxLayout;
        c->addWidget(ColorButton(key + ".BackColor", tr("Back"), back));
        c->addWidget(ColorButton(key + ".BorderColor", tr("Border"), border));
        f->addRow(tr("Colours:"), c);
        f->addRow(tr("Transparency:"), Spin(key + ".Transparency", 0, 100));
        boxes->addWidget(group);
        return f;
    };
    boxGroup(tr("Text box"), "TextBox", &textBack_, &textBorder_);
    auto* imageForm = boxGroup(tr("Image box"), "ImageBox", &imageBack_, &imageBorder_);
    imageForm->addRow(tr("Image transparency:"), Spin("ImageTransparency", 0, 100));
    auto* image = new QPushButton(tr("Image..."), this);
    editors_["Image"] = image;
    connect(image, &QPushButton::clicked, this, [this] {
        const QImage picked = AskImage(this);
        if (picked.isNull())
            return;
        // The image goes straight into the visual, since no control stores it and Apply leaves it
        // alone.
        provider_.VisualCursor->SetImage(picked);
        Rebuild();
    });
    imageForm->addRow(tr("Image:"), image);
    auto* general = new QGroupBox(tr("Cursor"), this);
    auto* gf = new QFormLayout(general);
    gf->addRow(QString(), Check("DropShadow", tr("Drop shadow")));
    gf->addRow(tr("Hot spot:"), Combo("HotSpotAlignment", kAlignmentNames));
    gf->addRow(QString(), Check("TransparentBackground", tr("Transparent background")));
    // Affects just the preview's background; it is no part of the visual, so Load and Apply skip
    // it.
    gf->addRow(QString(), Check("WhiteBackground", tr("Preview on white")));
    boxes->addWidget(general);
    boxes->addStretch(1);

    auto* previewColumn = new QVBoxLayout;
    columns->addLayout(previewColumn, 1);
    preview_ = new VisualCursorPreview(this);
    previewColumn->addWidget(preview_, 1);

    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    buttons->addStretch(1);
    auto* ok = new QPushButton(tr("OK"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    Form::SetButtonDialogResult(ok, DialogResult::OK);
    SetAcceptButton(ok);
    SetCancelButton(cancel);
    resize(980, 600);
}

void VisualCursorDesignerDialog::Load() {
    // The setters below emit change signals. Without this flag the first one would run Apply,
    // which reads every control and would overwrite the settings not yet loaded, as v refers to
    // the live visual.
    loading_ = true;
    const VisualCursorBitmap& v = *provider_.VisualCursor;
    // A spin box clamps to its range: a box width of 700 shows as 600, and the Rebuild after Load
    // stores 600 in the copy.
    auto spin = [this](const char* n, int value) { static_cast<QSpinBox*>(Editor(n))->setValue(value); };
    auto check = [this](const char* n, bool on) { static_cast<QCheckBox*>(Editor(n))->setChecked(on); };
    auto combo = [this](const char* n, int i) { static_cast<QComboBox*>(Editor(n))->setCurrentIndex(i); };
    combo("DisplayStyle", static_cast<int>(v.DisplayStyle));
    static_cast<QPlainTextEdit*>(Editor("Text"))->setPlainText(v.Text);
    font_ = v.Font();
    static_cast<QPushButton*>(Editor("Font"))->setText(font_.family() + QStringLiteral(" %1").arg(font_.pointSize()));
    foreColor_ = v.ForeColor;
    shadowColor_ = v.ShadowColor;
    textBack_ = v.TextBox.BackColor;
    textBorder_ = v.TextBox.BorderColor;
    imageBack_ = v.ImageBox.BackColor;
    imageBorder_ = v.ImageBox.BorderColor;
    const std::pair<const char*, QColor> swatches[] = {
        {"ForeColor", foreColor_},         {"ShadowColor", shadowColor_},        {"TextBox.BackColor", textBack_},
        {"TextBox.BorderColor", textBorder_}, {"ImageBox.BackColor", imageBack_}, {"ImageBox.BorderColor", imageBorder_}};
    for (const auto& [name, color] : swatches)
        PaintSwatch(static_cast<QPushButton*>(Editor(name)), color);
    combo("TextAlign", AlignmentIndex(v.TextAlign()));
    combo("TextAutoFit", static_cast<int>(v.TextAutoFit));
    combo("TextFade", static_cast<int>(v.TextFade));
    check("WordWrap", v.WordWrap);
    spin("TextTransparency", v.TextTransparency());
    check("UseTextEffect", v.UseTextEffect);
    // Rounds to the nearest tenth: a blur of 2.46 becomes 25, which Apply turns back into 2.5.
    spin("ShadowBlur", static_cast<int>(std::lround(v.TextEffect.ShadowBlur * 10)));
    spin("Offset", static_cast<int>(std::lround(v.TextEffect.Offset.X * 10)));
    spin("ShadowAlpha", v.TextEffect.ShadowAlpha());
    check("TextBox.Visible", v.TextBox.Visible);
    spin("TextBox.Width", v.TextBox.Size.width());
    spin("TextBox.Height", v.TextBox.Size.height());
    spin("TextBox.Transparency", v.TextBox.Transparency());
    check("ImageBox.Visible", v.ImageBox.Visible);
    spin("ImageBox.Width", v.ImageBox.Size.width());
    spin("ImageBox.Height", v.ImageBox.Size.height());
    spin("ImageBox.Transparency", v.ImageBox.Transparency());
    spin("ImageTransparency", v.ImageTransparency());
    check("DropShadow", v.DropShadow);
    // The hot spot and the transparent background belong to the cursor factory, not to the visual.
    combo("HotSpotAlignment", AlignmentIndex(provider_.CursorFactory.HotSpotAlignment));
    check("TransparentBackground", provider_.CursorFactory.TransparentBackground);
    loading_ = false;
}

void VisualCursorDesignerDialog::Apply() {
    VisualCursorBitmap& v = *provider_.VisualCursor;
    auto spin = [this](const char* n) { return static_cast<QSpinBox*>(Editor(n))->value(); };
    auto check = [this](const char* n) { return static_cast<QCheckBox*>(Editor(n))->isChecked(); };
    auto combo = [this](const char* n) { return static_cast<QComboBox*>(Editor(n))->currentIndex(); };
    v.DisplayStyle = static_cast<ImageTextDisplayStyle>(combo("DisplayStyle"));
    v.Text = static_cast<QPlainTextEdit*>(Editor("Text"))->toPlainText();
    // Font and colours come from members because their buttons store no value.
    v.SetFont(font_);
    v.ForeColor = foreColor_;
    v.ShadowColor = shadowColor_;
    // currentIndex is -1 when nothing is selected; max turns that into 0, TopLeft, and keeps the
    // table access in bounds.
    v.SetTextAlign(kAlignments[std::max(0, combo("TextAlign"))]);
    v.TextAutoFit = static_cast<eTextAutoFit>(combo("TextAutoFit"));
    v.TextFade = static_cast<eTextFade>(combo("TextFade"));
    v.WordWrap = check("WordWrap");
    v.SetTextTransparency(spin("TextTransparency"));
    v.UseTextEffect = check("UseTextEffect");
    // The float divisor matters: 25 / 10 in integers would lose the half and give 2.
    v.TextEffect.ShadowBlur = spin("ShadowBlur") / 10.0f;
    v.TextEffect.SetOffset(spin("Offset") / 10.0f);
    v.TextEffect.SetShadowAlpha(spin("ShadowAlpha"));
    v.TextBox.Visible = check("TextBox.Visible");
    v.TextBox.Size = QSize(spin("TextBox.Width"), spin("TextBox.Height"));
    v.TextBox.BackColor = textBack_;
    v.TextBox.BorderColor = textBorder_;
    v.TextBox.SetTransparency(spin("TextBox.Transparency"));
    v.ImageBox.Visible = check("ImageBox.Visible");
    v.ImageBox.Size = QSize(spin("ImageBox.Width"), spin("ImageBox.Height"));
    v.ImageBox.BackColor = imageBack_;
    v.ImageBox.BorderColor = imageBorder_;
    v.ImageBox.SetTransparency(spin("ImageBox.Transparency"));
    v.SetImageTransparency(spin("ImageTransparency"));
    v.DropShadow = check("DropShadow");
    provider_.CursorFactory.HotSpotAlignment = kAlignments[std::max(0, combo("HotSpotAlignment"))];
    provider_.CursorFactory.TransparentBackground = check("TransparentBackground");
}

void VisualCursorDesignerDialog::Rebuild() {
    if (loading_)
        return;
    // The order counts: the settings go in first, then the effect, then the cursor is updated from
    // both, and the signal comes last, so that its receivers find the new cursor in place.
    Apply();
    provider_.SetEffect(Qt::MoveAction);
    provider_.UpdateCursor(true);
    preview_->update();
    emit PreviewRebuilt();
}

QPoint VisualCursorDesignerDialog::HotSpotOnScreen() const {
    // The hot spot counts from the picture's corner: with the corner at (80, 50) and a hot spot of
    // (10, 4) the point is (90, 54) in the preview, before mapToGlobal makes it a screen position.
    return preview_->mapToGlobal(preview_->PictureRect().topLeft() + provider_.CursorFactory.HotSpot());
}

void VisualCursorDesignerDialog::StartDrag(const QPoint& pressInPreview) {
    // Where the platform lets a program move the pointer, the drag starts
    // with the pointer on the cursor's hot spot; elsewhere at the press.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QCursor::setPos(HotSpotOnScreen());
    // CursorBitmap is read after the switch to CopyAction, and the pixmap is registered for that
    // action, the one action exec offers.
    provider_.SetEffect(Qt::CopyAction);
    const QPixmap copyCursor = QPixmap::fromImage(provider_.CursorFactory.CursorBitmap);
    // Qt deletes the drag object once it is done, and the drag owns its mime data, so neither is
    // deleted here.
    auto* drag = new QDrag(preview_);
    auto* data = new QMimeData;
    data->setText(provider_.VisualCursor->Text);
    drag->setMimeData(data);
    drag->setDragCursor(copyCursor, Qt::CopyAction);
    // Sent before exec, which blocks until the drop or a cancel, so a receiver can still change
    // the drag.
    emit DragStarting(drag);
    drag->exec(Qt::CopyAction);
    // Goes back from the copy effect to the MoveAction cursor that the preview normally shows.
    Rebuild();
}

}  // namespace karvolin::windows::forms
