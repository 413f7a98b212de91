#pragma once
// Connects the run to the transport's SMTP delivery client: settings set
// just before each hand-over, the six events passed on to the run.
#include "application/mailing/run/delivery_client.h"
#include "application/mailing/run/sending_run_host.h"
#include "transport/core/synchronous_invoker.h"
#include "transport/smtp/smtp_delivery_client.h"

#include <memory>

namespace karvolin::pellumo {

class SendingRun;

// The client's control: its marshalled events run on the UI thread through
// the host's synchronous invoke.
class HostInvoker : public ostrelan::net::core::ISynchronousInvoker {
public:
    explicit HostInvoker(ISendingRunHost& host) : host_(host) {}
    void Invoke(const std::function<void()>& action) override { host_.InvokeOnUi(action); }

private:
    ISendingRunHost& host_;
};

class SmtpClientAdapter : public IDeliveryClient {
public:
    explicit SmtpClientAdapter(ostrelan::net::smtp::SmtpDeliveryClient& client) : client_(client) {}

    // Subscribes the run to the client's six events (once).
    void Subscribe(SendingRun& run);

    bool IsBusy() const override { return client_.IsBusy(); }
    void SendAsync(const DeliverySettings& settings, const std::vector<std::string>& recipients,
                   const std::string& sender, ostrelan::net::core::MemoryStream message,
                   const std::string& tag) override;

private:
    ostrelan::net::smtp::SmtpDeliveryClient& client_;
};

}  // namespace karvolin::pellumo
