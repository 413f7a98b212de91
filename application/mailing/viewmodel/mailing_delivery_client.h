#pragma once
// The delivery client as the mailing view model owns it: the run's hand-over
// side and the six events, each subscribed on its own so that the order of
// the subscriptions is the view model's. The real one wraps the transport's
// SmtpDeliveryClient; tests give a fake through the factory.
#include "application/mailing/run/delivery_client.h"
#include "application/mailing/run/smtp_client_adapter.h"
#include "transport/core/synchronous_invoker.h"
#include "transport/smtp/smtp_delivery_client.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace karvolin::pellumo {

class IMailingDeliveryClient : public IDeliveryClient {
public:
    virtual void SubscribeJobCompleted(std::function<void()> handler) = 0;
    virtual void SubscribeGroupFinished(std::function<void(const QString& tag)> handler) = 0;
    virtual void SubscribeSendProgress(std::function<void(const QString& tag, qint64 sent, qint64 total)> handler) = 0;
    virtual void SubscribeSendError(std::function<void(const QString& tag, const QString& text)> handler) = 0;
    virtual void SubscribeGroupStarted(std::function<void(const QString& tag, const QString& relayHost)> handler) = 0;
    virtual void SubscribeSessionLog(std::function<void(const QString& text)> handler) = 0;
};

// Makes the client; `control` is where its marshalled events run.
using DeliveryClientFactory =
    std::function<std::unique_ptr<IMailingDeliveryClient>(ostrelan::net::core::ISynchronousInvoker* control)>;

class SmtpMailingDeliveryClient : public IMailingDeliveryClient {
public:
    explicit SmtpMailingDeliveryClient(ostrelan::net::core::ISynchronousInvoker* control);

    bool IsBusy() const override { return adapter_.IsBusy(); }
    void SendAsync(const DeliverySettings& settings, const std::vector<std::string>& recipients,
                   const std::string& sender, ostrelan::net::core::MemoryStream message,
                   const std::string& tag) override;

    void SubscribeJobCompleted(std::function<void()> handler) override;
    void SubscribeGroupFinished(std::function<void(const QString& tag)> handler) override;
    void SubscribeSendProgress(std::function<void(const QString& tag, qint64 sent, qint64 total)> handler) override;
    void SubscribeSendError(std::function<void(const QString& tag, const QString& text)> handler) override;
    void SubscribeGroupStarted(std::function<void(const QString& tag, const QString& relayHost)> handler) override;
    void SubscribeSessionLog(std::function<void(const QString& text)> handler) override;

    ostrelan::net::smtp::SmtpDeliveryClient& Client() { return client_; }

private:
    ostrelan::net::smtp::SmtpDeliveryClient client_;
    SmtpClientAdapter adapter_{client_};
};

}  // namespace karvolin::pellumo
