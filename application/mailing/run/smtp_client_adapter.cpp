#include "application/mailing/run/smtp_client_adapter.h"

#include "application/mailing/run/sending_run.h"

namespace karvolin::pellumo {

using namespace ostrelan::net::smtp;

void SmtpClientAdapter::Subscribe(SendingRun& run)
{
    SendingRun* r = &run;
    client_.JobCompleted.Add([r](SmtpDeliveryClient&) { r->OnJobCompleted(); });
    client_.GroupFinished.Add(
        [r](SmtpDeliveryClient&, const SendGroupEventArgs& e) { r->OnGroupFinished(QString::fromStdString(e.Tag)); });
    client_.SendProgress.Add([r](SmtpDeliveryClient&, const SendProgressEventArgs& e) {
        r->OnSendProgress(QString::fromStdString(e.Tag), e.SentBytes, e.TotalBytes);
    });
    client_.SendError.Add([r](SmtpDeliveryClient&, const SendErrorEventArgs& e) {
        r->OnSendError(QString::fromStdString(e.Tag), QString::fromStdString(e.Text));
    });
    client_.GroupStarted.Add([r](SmtpDeliveryClient&, const SendGroupEventArgs& e) {
        r->OnGroupStarted(QString::fromStdString(e.Tag), QString::fromStdString(e.RelayHost));
    });
    client_.SessionLog.Add([r](ostrelan::net::SessionLogWriter&, const ostrelan::net::LogTextEventArgs& e) {
        r->OnSessionLog(QString::fromStdString(e.Text));
    });
}

void SmtpClientAdapter::SendAsync(const DeliverySettings& settings, const std::vector<std::string>& recipients,
                                  const std::string& sender, ostrelan::net::core::MemoryStream message,
                                  const std::string& tag)
{
    client_.SetRelayHost(settings.RelayHost);
    client_.SetUseRelay(settings.UseRelay);
    client_.SetPort(settings.Port);
    client_.SetAuthUserName(settings.AuthUserName);
    client_.SetPassword(settings.Password);
    if (!settings.UseRelay) client_.SetDnsServers(settings.DnsServers);
    client_.SetMaxConcurrentGroups(settings.MaxConcurrentGroups);
    client_.SendAsync(recipients, sender, std::move(message), tag);
}

}  // namespace karvolin::pellumo
