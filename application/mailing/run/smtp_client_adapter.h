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

// The client's control. The run's handlers are safe on any thread and do the
// marshalling themselves (they tell the run's ordered UI queue), so a told
// event runs right away on the raising thread and the client's loop never
// waits for the UI thread. Asked (synchronous) calls still go there.
class RunEventPort : public ostrelan::net::core::ISynchronousInvoker {
public:
    explicit RunEventPort(ISendingRunHost& host) : host_(host) {}
    void Invoke(const std::function<void()>& action) override { host_.InvokeOnUi(action); }
    void Post(std::function<void()> action) override { action(); }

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
