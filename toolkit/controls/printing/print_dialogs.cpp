/*
 * Both dialogs edit a temporary high-resolution QPrinter: the document's settings are copied onto
 * it, the Qt dialog changes it, and an accepted dialog copies the result back. A dismissed dialog
 * returns false before anything is written to the document. Current chooses which service callers
 * talk to.
 */
#include "toolkit/controls/printing/print_dialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <algorithm>

#include "foundation/framework/service_registry.h"

namespace karvolin::windows::forms {

bool PrintDialogService::ShowPrintDialog(PrintDocument& document, int pageCount, QWidget* owner) {
    QPrinter printer(QPrinter::HighResolution);
    PrinterSettings settings = document.Settings();
    // Before a page is rendered pageCount is 0; the dialog is then offered the range 1..1, as 1..0
    // would be reversed.
    const int last = std::max(pageCount, 1);
    settings.FromPage = 1;
    settings.ToPage = last;
    settings.ApplyTo(printer);
    printer.setPageLayout(document.DefaultPageSettings().Layout);
    QPrintDialog dialog(&printer, owner);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintSelection | QAbstractPrintDialog::PrintCurrentPage |
                      QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
    dialog.setMinMax(1, last);
    dialog.setFromTo(1, last);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings.ReadFrom(printer);
    // ReadFrom does not touch these two, so the limits the dialog worked with are stored by hand.
    settings.MinimumPage = 1;
    settings.MaximumPage = last;
    document.Settings() = settings;
    document.DefaultPageSettings().Layout = printer.pageLayout();
    return true;
}

bool PrintDialogService::ShowPageSetupDialog(PrintDocument& document, QWidget* owner) {
    QPrinter printer(QPrinter::HighResolution);
    document.Settings().ApplyTo(printer);
    printer.setPageLayout(document.DefaultPageSettings().Layout);
    QPageSetupDialog dialog(&printer, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    document.DefaultPageSettings().Layout = printer.pageLayout();
    return true;
}

std::shared_ptr<IPrintDialogService> PrintDialogService::Current() {
    if (auto registered = framework::ServiceRegistry::Get<IPrintDialogService>())
        return registered;
    // Created anew per call; the fallback keeps no state between dialogs.
    return std::make_shared<PrintDialogService>();
}

}  // namespace karvolin::windows::forms
