#include "startup/pellumo_startup.h"

#include "application/windows/app_context/pellumo_app_context.h"
#include "application/windows/error_report/error_report_form.h"
#include "application/windows/main/main_form.h"
#include "startup/resources.h"

namespace pellumo {

using karvolin::appframework::AppContextCommon;
using karvolin::pellumo::PellumoAppContext;

QPointer<PellumoStartup::Form> PellumoStartup::mainWindow_;

PellumoStartup::PellumoStartup() {
    SetSplashTopMost(false);
    AppContextCommon::SetCompanyName(QStringLiteral("Karvolin"));
    AppContextCommon::SetProductName(QStringLiteral("Pellumo"));
    AppContextCommon::Setup(QStringLiteral("en"));
}

QPixmap PellumoStartup::GetSplashImage() { return Resources::splashscreen(); }

PellumoStartup::Form* PellumoStartup::CreateMainForm() {
    PellumoAppContext::Default().SetAppIcon(Resources::app());
    mainWindow_ = new karvolin::pellumo::MainForm();
    return mainWindow_.data();
}

PellumoStartup::Form* PellumoStartup::CreateErrorReportForm(std::exception_ptr error) {
    return new karvolin::pellumo::ErrorReportForm(error);
}

}  // namespace pellumo
