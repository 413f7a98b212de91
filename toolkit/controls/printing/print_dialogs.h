#pragma once
// The print and page setup dialogs over a PrintDocument. The preview form
// asks the registered IPrintDialogService (tests script one) and falls back
// to PrintDialogService, which shows QPrintDialog and QPageSetupDialog.
#include <QWidget>

#include "toolkit/controls/printing/print_document.h"

namespace karvolin::windows::forms {

class IPrintDialogService {
public:
    virtual ~IPrintDialogService() = default;
    // Lets the user choose the printer and the range (all, pages within
    // 1..pageCount, the selection or the current page); on OK the choice is
    // stored in the document's printer settings and true answered.
    virtual bool ShowPrintDialog(PrintDocument& document, int pageCount, QWidget* owner) = 0;
    // Lets the user change the document's default page settings.
    virtual bool ShowPageSetupDialog(PrintDocument& document, QWidget* owner) = 0;
};

class PrintDialogService : public IPrintDialogService {
public:
    bool ShowPrintDialog(PrintDocument& document, int pageCount, QWidget* owner) override;
    bool ShowPageSetupDialog(PrintDocument& document, QWidget* owner) override;
    // The registered service, else a PrintDialogService.
    static std::shared_ptr<IPrintDialogService> Current();
};

}  // namespace karvolin::windows::forms
