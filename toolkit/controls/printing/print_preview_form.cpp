/*
 * Builds the preview window, a tool bar above a DocumentPreviewSurface, and paints the tool bar's
 * icons in code. Clicks go to the surface, whose signals bring page number and page count back to
 * the tool bar, while the document's BeginPrint and EndPrint switch the buttons between the idle
 * and the running state. A document set before the window is visible is only stored, and OnShown
 * passes it to the surface. Closing during a render is put off until RenderFinished. The object
 * names tie it together: Item finds actions by them and PrintPreviewImages picks the drawing by
 * them.
 */
#include "toolkit/controls/printing/print_preview_form.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/viewmodel/message_service.h"
#include "toolkit/controls/printing/print_dialogs.h"
#include "toolkit/controls/utilities/view_helpers.h"
#include "toolkit/controls/views/dialog_results.h"

namespace karvolin::windows::forms {

namespace {

const char* const kStopText = "Stop";
const char* const kCloseText = "Close";

}  // namespace

PrintPreviewForm::PrintPreviewForm() { Build(); }

PrintPreviewForm::PrintPreviewForm(QWidget* sizeFrom) {
    Build();
    // After Build, which sets a default size that would otherwise win.
    if (sizeFrom != nullptr)
        resize(sizeFrom->size());
}

PrintPreviewForm::~PrintPreviewForm() { Unsubscribe(); }

// Runs once from each constructor. Tool bar items appear in the order they are added here.
void PrintPreviewForm::Build() {
    SetText(QStringLiteral("Print preview"));
    SetStartPosition(::pellumo::platform::FormStartPosition::CenterParent);
    setWindowFlag(Qt::Dialog);
    resize(532, 435);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);

    toolBar_ = new QToolBar(this);
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setFixedHeight(25);
    surface_ = new DocumentPreviewSurface(this);
    layout->addWidget(toolBar_);
    layout->addWidget(surface_, 1);

    connect(AddButton(QStringLiteral("_btnPrint"), QStringLiteral("Print"), true), &QAction::triggered, this,
            [this] { PrintClicked(); });
    connect(AddButton(QStringLiteral("_btnPageSetup"), QStringLiteral("Page setup"), true), &QAction::triggered,
            this, [this] { PageSetupClicked(); });
    toolBar_->addSeparator();

    // The zoom split button: its main part toggles actual size and full page.
    zoomButton_ = new QToolButton(toolBar_);
    // Also the key of the icon in PrintPreviewImages, so the two spellings must agree.
    zoomButton_->setObjectName(QStringLiteral("_btnZoom"));
    zoomButton_->setText(QStringLiteral("Zoom"));
    zoomButton_->setIcon(QPixmap::fromImage(PrintPreviewImages::Image(QStringLiteral("_btnZoom"))));
    zoomButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    zoomButton_->setPopupMode(QToolButton::MenuButtonPopup);
    zoomButton_->setFixedSize(77, 23);
    auto* menu = new QMenu(zoomButton_);
    struct Mode {
        const char* name;
        const char* text;
        ZoomMode mode;
    };
    const Mode modes[] = {{"_itemActualSize", "Actual size", ZoomMode::ActualSize},
                          {"_itemFullPage", "Full page", ZoomMode::FullPage},
                          {"_itemPageWidth", "Page width", ZoomMode::PageWidth},
                          {"_itemTwoPages", "Two pages", ZoomMode::TwoPages}};
    for (const Mode& m : modes) {
        QAction* a = menu->addAction(QPixmap::fromImage(PrintPreviewImages::Image(QString::fromLatin1(m.name))),
                                     QString::fromLatin1(m.text));
        a->setObjectName(QString::fromLatin1(m.name));
        // Copied, because the lambda outlives the loop and the local array that m refers to.
        const ZoomMode mode = m.mode;
        connect(a, &QAction::triggered, this, [this, mode] { surface_->SetZoomMode(mode); });
    }
    menu->addSeparator();
    // The factor makes both caption and name: 0.75 gives "75 %" and _itemZoom75.
    for (double z : {5.0, 2.0, 1.5, 1.0, 0.75, 0.5, 0.25, 0.1}) {
        QAction* a = menu->addAction(QStringLiteral("%1 %").arg(z * 100));
        a->setObjectName(QStringLiteral("_itemZoom%1").arg(int(z * 100)));
        connect(a, &QAction::triggered, this, [this, z] { surface_->SetZoom(z); });
    }
    zoomButton_->setMenu(menu);
    // Only ActualSize leads to FullPage. From PageWidth, TwoPages or a custom zoom the first click
    // goes to ActualSize.
    connect(zoomButton_, &QToolButton::clicked, this, [this] {
        surface_->SetZoomMode(surface_->GetZoomMode() == ZoomMode::ActualSize ? ZoomMode::FullPage
                                                                               : ZoomMode::ActualSize);
    });
    // Names the action that wraps the widget. Item searches actions, so it finds the split button
    // under this name and not under _btnZoom.
    toolBar_->addWidget(zoomButton_)->setObjectName(QStringLiteral("_btnZoomItem"));

    connect(AddButton(QStringLiteral("_btnFirst"), QStringLiteral("First page"), true), &QAction::triggered, this,
            [this] { surface_->SetStartPage(0); });
    // No bounds are checked here: on the first page this passes -1, and "Last page" does the same
    // for an empty list.
    connect(AddButton(QStringLiteral("_btnPrev"), QStringLiteral("Previous page"), true), &QAction::triggered,
            this, [this] { surface_->SetStartPage(surface_->StartPage() - 1); });
    pageBox_ = new QLineEdit(toolBar_);
    pageBox_->setObjectName(QStringLiteral("_pageBox"));
    pageBox_->setFixedSize(39, 24);
    pageBox_->setAlignment(Qt::AlignCenter);
    // Digits and spaces only; a number is committed with Enter or on leaving.
    pageBox_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), pageBox_));
    // The filter selects the whole number when the box gets the focus.
    pageBox_->installEventFilter(this);
    connect(pageBox_, &QLineEdit::editingFinished, this, [this] { CommitPageBox(); });
    toolBar_->addWidget(pageBox_);
    pageCount_ = new QLabel(QStringLiteral("/"), toolBar_);
    pageCount_->setObjectName(QStringLiteral("_pageCount"));
    pageCount_->setMinimumSize(13, 23);
    toolBar_->addWidget(pageCount_);
    connect(AddButton(QStringLiteral("_btnNext"), QStringLiteral("Next page"), true), &QAction::triggered, this,
            [this] { surface_->SetStartPage(surface_->StartPage() + 1); });
    connect(AddButton(QStringLiteral("_btnLast"), QStringLiteral("Last page"), true), &QAction::triggered, this,
            [this] { surface_->SetStartPage(surface_->PageCount() - 1); });
    toolBar_->addSeparator()->setVisible(false);
    QAction* cancel = AddButton(QStringLiteral("_btnCancel"), QString::fromLatin1(kCloseText), false);
    connect(cancel, &QAction::triggered, this, [this] { CancelClicked(); });
    // AddButton leaves text buttons unsized. A fixed width keeps this one from changing size when
    // its text switches between Stop and Close.
    if (auto* b = qobject_cast<QToolButton*>(toolBar_->widgetForAction(cancel)))
        b->setFixedSize(70, 23);

    // The surface counts from 0 and the box from 1: start page 0 shows as 1. CommitPageBox does
    // the reverse.
    connect(surface_, &PrintPreviewSurface::StartPageChanged, this,
            [this] { pageBox_->setText(QString::number(surface_->StartPage() + 1)); });
    connect(surface_, &PrintPreviewSurface::PageCountChanged, this, [this] {
        pageCount_->setText(QStringLiteral(" / %1").arg(surface_->PageCount()));
        update();
    });
    connect(surface_, &DocumentPreviewSurface::RenderFinished, this, [this] {
        // A render that ends without a pending close leaves the window open.
        if (!closeAfterRender_)
            return;
        // The loop has returned: the close asked for during it goes ahead.
        closeAfterRender_ = false;
        Close();
    });
}

// The name serves as icon key and as object name of both the action and the button the tool bar
// makes for it. With imageOnly the text is not drawn, but Qt still uses it as the tool tip.
QAction* PrintPreviewForm::AddButton(const QString& name, const QString& text, bool imageOnly) {
    QAction* a = toolBar_->addAction(QPixmap::fromImage(PrintPreviewImages::Image(name)), text);
    a->setObjectName(name);
    if (auto* b = qobject_cast<QToolButton*>(toolBar_->widgetForAction(a))) {
        b->setObjectName(name);
        b->setToolButtonStyle(imageOnly ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        if (imageOnly)
            b->setFixedSize(23, 22);
    }
    return a;
}

// Looks through the tool bar first, then the zoom menu, and answers null for an unknown name.
// PrintStarted and PrintEnded use the result directly, so a button renamed in Build has to be
// renamed there too.
QAction* PrintPreviewForm::Item(const QString& name) const {
    for (QAction* a : toolBar_->actions())
        if (a->objectName() == name)
            return a;
    for (QAction* a : zoomButton_->menu()->actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

// An object that is no PrintDocument casts to null and so clears the current document.
void PrintPreviewForm::SetDocument(QObject* document) { SetPreviewDocument(qobject_cast<PrintDocument*>(document)); }

void PrintPreviewForm::SetPreviewDocument(PrintDocument* document) {
    // Setting the same document again does nothing, not even a new render.
    if (document == document_)
        return;
    // Must precede the assignment: Unsubscribe removes the handlers from whatever document_ names
    // at that moment.
    Unsubscribe();
    document_ = document;
    Subscribe(document);
    if (isVisible())
        surface_->SetDocument(document);
}

void PrintPreviewForm::Subscribe(PrintDocument* document) {
    if (document == nullptr)
        return;
    // The handlers may run after this form is gone (a render deletes
    // windows while it processes events), hence the guarded pointer.
    QPointer<PrintPreviewForm> self(this);
    beginToken_ = document->BeginPrint.Add([self](PrintDocument*, PrintEventArgs&) {
        if (self)
            self->PrintStarted();
    });
    endToken_ = document->EndPrint.Add([self](PrintDocument*, PrintEventArgs&) {
        if (self)
            self->PrintEnded();
    });
}

// The tokens are valid only for the document they came from. This is called on a change of
// document, from Dispose and from the destructor, so it may run more than once; the tokens are
// zeroed after use.
void PrintPreviewForm::Unsubscribe() {
    if (document_) {
        document_->BeginPrint.Remove(beginToken_);
        document_->EndPrint.Remove(endToken_);
    }
    beginToken_ = endToken_ = 0;
}

// Called through the document's BeginPrint. A second print or a change of layout is blocked while
// the page loop runs, and the last button becomes the way to stop it.
void PrintPreviewForm::PrintStarted() {
    Item(QStringLiteral("_btnPrint"))->setEnabled(false);
    Item(QStringLiteral("_btnPageSetup"))->setEnabled(false);
    Item(QStringLiteral("_btnCancel"))->setText(QString::fromLatin1(kStopText));
}

// PrintDocument::Print raises EndPrint also when a page handler throws, so the buttons come back
// after such a failure too.
void PrintPreviewForm::PrintEnded() {
    Item(QStringLiteral("_btnPrint"))->setEnabled(true);
    Item(QStringLiteral("_btnPageSetup"))->setEnabled(true);
    Item(QStringLiteral("_btnCancel"))->setText(QString::fromLatin1(kCloseText));
}

void PrintPreviewForm::Show(QObject* owner) {
    QWidget* window = ViewHelpers::OwnerWindow(owner);
    // When the owner resolves to this very window it is shown without one, as a window cannot own
    // itself.
    Form::Show(window == this ? nullptr : window);
}

std::optional<bool> PrintPreviewForm::ShowDialog(QObject* owner) {
    QWidget* window = ViewHelpers::OwnerWindow(owner);
    // The same rule for the owner as in Show; the dialog result is turned into an optional bool.
    return DialogResults::ToNullableBool(Form::ShowDialog(window == this ? nullptr : window));
}

void PrintPreviewForm::OnShown() {
    Form::OnShown();
    // Handing over the document starts the render, which therefore begins only once the window is
    // up.
    surface_->SetDocument(document_);
}

void PrintPreviewForm::OnFormClosing(::pellumo::platform::FormClosingEventArgs& e) {
    if (surface_->IsRendering()) {
        // The render loop still runs under this window: stop it and close
        // once it has returned.
        surface_->Cancel();
        closeAfterRender_ = true;
        // Keeps the window for now; the RenderFinished handler calls Close a second time.
        e.Cancel = true;
        return;
    }
    Form::OnFormClosing(e);
}

void PrintPreviewForm::Dispose(bool disposing) {
    if (disposing) {
        // Stops a render that may still be running and detaches the document before the base class
        // disposes the rest. With disposing false the child objects are not touched.
        surface_->Cancel();
        Unsubscribe();
    }
    Form::Dispose(disposing);
}

bool PrintPreviewForm::eventFilter(QObject* watched, QEvent* e) {
    // Selecting is put off to the next turn of the event loop, because the mouse press that gave
    // the focus would set the cursor afterwards and drop the selection. With pageBox_ as context
    // the call lapses if the box is deleted first.
    if (watched == pageBox_ && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, pageBox_, [box = pageBox_] { box->selectAll(); });
    return Form::eventFilter(watched, e);
}

void PrintPreviewForm::CommitPageBox() {
    bool ok = false;
    // "3" or " 3 " goes to index 2. Empty text and "1 2" pass the validator but do not convert, so
    // the surface stays where it is.
    const int n = pageBox_->text().trimmed().toInt(&ok);
    if (ok)
        surface_->SetStartPage(n - 1);
}

void PrintPreviewForm::PrintClicked() {
    if (document_ == nullptr)
        return;
    auto dialogs = PrintDialogService::Current();
    // The dialog stores printer and range in the document's settings, where Print looks them up;
    // that is why nothing is passed on below.
    if (!dialogs->ShowPrintDialog(*document_, surface_->PageCount(), this))
        return;
    try {
        surface_->Print();
    } catch (const std::exception& error) {
        // An exception must not leave a slot and pass through Qt's event loop, so a failed job
        // ends here as a message.
        karvolin::windows::MessageService::Error(QString::fromUtf8(error.what()), windowTitle(), this);
    }
}

void PrintPreviewForm::PageSetupClicked() {
    if (document_ == nullptr)
        return;
    // The pages on display were recorded with the old layout, so an accepted change needs a new
    // render.
    if (PrintDialogService::Current()->ShowPageSetupDialog(*document_, this))
        surface_->RefreshPreview();
}

void PrintPreviewForm::CancelClicked() {
    // The state of the surface decides, not the caption, which merely follows the document's
    // events.
    if (surface_->IsRendering())
        surface_->Cancel();
    else
        Close();
}

// --- images -----------------------------------------------------------------

QImage PrintPreviewImages::Image(const QString& name) {
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A name that matches no branch below returns this blank 16 x 16 image, so a mistyped name
    // shows as an empty icon.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(52, 64, 84);
    const QColor paper(250, 250, 250);
    const QColor accent(46, 110, 200);
    // A sheet with text lines. They start 3 below the top and repeat every 2.5 while more than 1
    // above the bottom: the full page icon, from 1.5 to 14.5, gets four, at 4.5, 7, 9.5 and 12.
    auto page = [&](QRectF r) {
        p.setPen(QPen(ink, 1));
        p.setBrush(paper);
        p.drawRect(r);
        p.setPen(QPen(QColor(150, 160, 175), 1));
        for (qreal y = r.top() + 3; y < r.bottom() - 1; y += 2.5)
            p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    };
    // Two flags cover the four paging buttons: left turns the triangle, and bar adds the upright
    // stroke at its tip that marks the first or last page.
    auto arrow = [&](bool left, bool bar) {
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        QPolygonF tri = left ? QPolygonF({QPointF(11, 3.5), QPointF(11, 12.5), QPointF(5, 8)})
                             : QPolygonF({QPointF(5, 3.5), QPointF(5, 12.5), QPointF(11, 8)});
        p.drawPolygon(tri);
        if (bar)
            p.drawRect(left ? QRectF(3, 3.5, 1.5, 9) : QRectF(11.5, 3.5, 1.5, 9));
    };
    if (name == QLatin1String("_btnPrint")) {
        p.setPen(QPen(ink, 1));
        p.setBrush(paper);
        // Coordinates ending in .5 put a pen of width 1 on whole pixels; on whole numbers
        // antialiasing would spread the line over two.
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(170, 180, 195));
        p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
        p.setBrush(paper);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 170, 80));
        p.drawEllipse(QPointF(12.5, 8.5), 0.9, 0.9);
    } else if (name == QLatin1String("_btnPageSetup")) {
        page(QRectF(2.5, 1.5, 9, 13));
        p.setPen(QPen(accent, 1.5));
        p.drawLine(QPointF(9, 14), QPointF(14.5, 8.5));
        p.drawLine(QPointF(13, 7), QPointF(15, 9));
    } else if (name == QLatin1String("_btnZoom") || name == QLatin1String("_itemActualSize")) {
        // Both names share the magnifier; the menu item adds a "1" in the lens.
        p.setPen(QPen(ink, 1.5));
        p.setBrush(QColor(220, 235, 250));
        p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
        p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(14, 14));
        if (name == QLatin1String("_itemActualSize")) {
            p.setPen(QPen(accent, 1));
            p.drawText(QRectF(2, 2, 9, 9), Qt::AlignCenter, QStringLiteral("1"));
        }
    } else if (name == QLatin1String("_itemFullPage")) {
        page(QRectF(3.5, 1.5, 9, 13));
    } else if (name == QLatin1String("_itemPageWidth")) {
        page(QRectF(1.5, 3.5, 13, 11));
        // The accent line above the sheet spans nearly the whole icon to suggest the width.
        p.setPen(QPen(accent, 1));
        p.drawLine(QPointF(1, 1.5), QPointF(15, 1.5));
    } else if (name == QLatin1String("_itemTwoPages")) {
        page(QRectF(0.5, 2.5, 7, 11));
        page(QRectF(8.5, 2.5, 7, 11));
    } else if (name == QLatin1String("_btnFirst")) {
        arrow(true, true);
    } else if (name == QLatin1String("_btnPrev")) {
        arrow(true, false);
    } else if (name == QLatin1String("_btnNext")) {
        arrow(false, false);
    } else if (name == QLatin1String("_btnLast")) {
        arrow(false, true);
    } else if (name == QLatin1String("_btnCancel")) {
        // PrintStarted and PrintEnded change the caption alone, so this cross stands for Stop as
        // well as Close.
        p.setPen(QPen(QColor(200, 50, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    return img;
}

}  // namespace karvolin::windows::forms
