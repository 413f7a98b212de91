#pragma once
// The print preview window: a tool bar (print, page setup, zoom, paging,
// stop/close) over a DocumentPreviewSurface. It is the toolkit's print
// preview view: view models open it through the service registry
// (IPrintPreviewView) and hand it a PrintDocument.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

#include "foundation/viewmodel/view_contracts.h"
#include "platform/widgets/forms/form.h"
#include "toolkit/controls/printing/preview_surface.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::Form;

class PrintPreviewForm : public Form, public karvolin::windows::IPrintPreviewView {
    Q_OBJECT
public:
    PrintPreviewForm();
    // Takes the size of the given control.
    explicit PrintPreviewForm(QWidget* sizeFrom);
    ~PrintPreviewForm() override;

    using Form::Show;
    using Form::ShowDialog;

    PrintDocument* PreviewDocument() const { return document_.data(); }
    void SetPreviewDocument(PrintDocument* document);

    // IPrintPreviewView: the document is a PrintDocument (others are taken as none).
    QObject* Document() const override { return document_.data(); }
    void SetDocument(QObject* document) override;
    void Show() override { Form::Show(); }
    void Show(QObject* owner) override;
    std::optional<bool> ShowDialog(QObject* owner) override;

    DocumentPreviewSurface* Surface() const { return surface_; }
    QToolBar* ToolBar() const { return toolBar_; }
    // The tool bar's items by name ("_btnPrint", "_btnZoom", ...).
    QAction* Item(const QString& name) const;
    QToolButton* ZoomButton() const { return zoomButton_; }
    QLineEdit* PageBox() const { return pageBox_; }
    QLabel* PageCountLabel() const { return pageCount_; }

    // The tool bar's actions, for callers that drive the form by code.
    void PrintClicked();
    void PageSetupClicked();
    void CancelClicked();

protected:
    void OnShown() override;
    void OnFormClosing(::pellumo::platform::FormClosingEventArgs& e) override;
    void Dispose(bool disposing) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Build();
    QAction* AddButton(const QString& name, const QString& text, bool imageOnly);
    void Subscribe(PrintDocument* document);
    void Unsubscribe();
    void CommitPageBox();
    void PrintStarted();
    void PrintEnded();

    QPointer<PrintDocument> document_;
    framework::Event<PrintDocument*, PrintEventArgs&>::Token beginToken_ = 0;
    framework::Event<PrintDocument*, PrintEventArgs&>::Token endToken_ = 0;
    QToolBar* toolBar_ = nullptr;
    DocumentPreviewSurface* surface_ = nullptr;
    QToolButton* zoomButton_ = nullptr;
    QLineEdit* pageBox_ = nullptr;
    QLabel* pageCount_ = nullptr;
    bool closeAfterRender_ = false;
};

// The tool bar images, drawn here (16 x 16) by item name.
class PrintPreviewImages {
public:
    static QImage Image(const QString& name);
};

}  // namespace karvolin::windows::forms
