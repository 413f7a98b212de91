#include "application/mailing/viewmodel/mailing_delivery_client.h"

namespace karvolin::pellumo {

using namespace ostrelan::net::smtp;

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

SmtpMailingDeliveryClient::SmtpMailingDeliveryClient(ostrelan::net::core::ISynchronousInvoker* control)
    : client_(control)
{
}

void SmtpMailingDeliveryClient::SendAsync(const DeliverySettings& settings, const std::vector<std::string>& recipients,
                                          const std::string& sender, ostrelan::net::core::MemoryStream message,
                                          const std::string& tag)
{
    adapter_.SendAsync(settings, recipients, sender, std::move(message), tag);
}

void SmtpMailingDeliveryClient::SubscribeJobCompleted(std::function<void()> handler)
{
    client_.JobCompleted.Add([h = std::move(handler)](SmtpDeliveryClient&) { h(); });
}

void SmtpMailingDeliveryClient::SubscribeGroupFinished(std::function<void(const QString&)> handler)
{
    client_.GroupFinished.Add([h = std::move(handler)](SmtpDeliveryClient&, const SendGroupEventArgs& e) { h(q(e.Tag)); });
}

void SmtpMailingDeliveryClient::SubscribeSendProgress(std::function<void(const QString&, qint64, qint64)> handler)
{
    client_.SendProgress.Add([h = std::move(handler)](SmtpDeliveryClient&, const SendProgressEventArgs& e) {
        h(q(e.Tag), e.SentBytes, e.TotalBytes);
    });
}

void SmtpMailingDeliveryClient::SubscribeSendError(std::function<void(const QString&, const QString&)> handler)
{
    client_.SendError.Add(
        [h = std::move(handler)](SmtpDeliveryClient&, const SendErrorEventArgs& e) { h(q(e.Tag), q(e.Text)); });
}

void SmtpMailingDeliveryClient::SubscribeGroupStarted(std::function<void(const QString&, const QString&)> handler)
{
    client_.GroupStarted.Add(
        [h = std::move(handler)](SmtpDeliveryClient&, const SendGroupEventArgs& e) { h(q(e.Tag), q(e.RelayHost)); });
}

void SmtpMailingDeliveryClient::SubscribeSessionLog(std::function<void(const QString&)> handler)
{
    client_.SessionLog.Add(
        [h = std::move(handler)](ostrelan::net::SessionLogWriter&, const ostrelan::net::LogTextEventArgs& e) {
            h(q(e.Text));
        });
}

}  // namespace karvolin::pellumo
