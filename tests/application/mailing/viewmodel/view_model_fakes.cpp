#include "view_model_fakes.h"

#include "application/mailing/campaign/profile_lists.h"
#include "application/mailing/run/sending_run.h"
#include "platform/core/data_protection.h"

#include <QCoreApplication>

#include <chrono>
#include <thread>

namespace karvolin::pellumo::test {

bool pumpUntil(const std::function<bool()>& pred, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    auto pumpOnce = [] {
        if (auto s = std::dynamic_pointer_cast<karvolin::testkit::ManualDispatchService>(
                windows::CurrentDispatchService()))
            s->Pump();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    while (std::chrono::steady_clock::now() < deadline) {
        pumpOnce();
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    pumpOnce();
    return pred();
}

// ---- FakeWindow ----------------------------------------------------------------

int FakeWindow::addRow(const QString& email, bool checked, const QString& name)
{
    return recipients.AppendRow(email, name, QString(), QString(), QString(), QString(), checked, 0);
}

void FakeWindow::SetSendingState(bool sending)
{
    sendingStates.append(sending);
    vm->SetIsSending(sending);
}

void FakeWindow::UncheckDuplicateRecipients()
{
    if (vm->classSettings()->CheckDuplicate)
        recipients.UncheckDuplicates(QStringLiteral("Duplicate"));
}

void FakeWindow::SetRecipientRowStatus(int pIndex, int pImageIndex, const QString& pText)
{
    recipients.SetRowStatus(pIndex, pImageIndex, pText);
}

void FakeWindow::ShowProfile()
{
    ++showProfileCalls;
    // The editor's boxes are bound: showing the fields writes them back.
    if (const Profile* p = vm->CurrentProfile()) {
        vm->SetFromEmail(p->FromEmail);
        vm->SetFromName(p->FromName);
        vm->SetReply(p->Reply);
        vm->SetPriority(p->Priority);
        vm->SetFormat(p->Format);
        vm->SetEncoding(p->Encoding);
        vm->SetSubject(p->Subject);
        vm->SetBody(p->Body);
    }
    ShowProfileLists(vm->CurrentProfile(), recipients, attachments,
                     [this](const QString& p) { vm->AddAttachmentFile(p); });
}

void FakeWindow::StoreProfile()
{
    ++storeProfileCalls;
    vm->EnsureProfile();
    Profile& p = *vm->CurrentProfile();
    p.FromEmail = vm->FromEmail();
    p.FromName = vm->FromName();
    p.Reply = vm->Reply();
    p.Priority = vm->Priority();
    p.Format = vm->Format();
    p.Encoding = vm->Encoding();
    p.Subject = vm->Subject();
    p.Body = vm->Body();
    StoreProfileLists(p, recipients, attachments);
}

void FakeWindow::SetAttachmentIcon(int attachmentRow, const QString& filePath)
{
    icons.append({attachmentRow, filePath});
    attachments.SetImage(attachmentRow, nextImage_++);
}

void FakeWindow::InsertBodyText(const QString& text)
{
    QString body = vm->Body();
    body.replace(selectionStart, selectionLength, text);
    vm->SetBody(body);
}

// ---- FakeDialogs -------------------------------------------------------------

std::optional<RecipientProperties> FakeDialogs::ShowRecipientProperties(const RecipientProperties& fields, QObject*)
{
    shownProperties.append(fields);
    if (propertyAnswers.empty())
        return std::nullopt;
    auto answer = propertyAnswers.front();
    propertyAnswers.pop_front();
    return answer;
}

bool FakeDialogs::ShowSettingsDialog(QObject*)
{
    ++settingsShown;
    if (onSettings)
        onSettings();
    return settingsAnswer;
}

// ---- FakeDeliveryClient ------------------------------------------------------

void FakeDeliveryClient::SendAsync(const DeliverySettings& settings, const std::vector<std::string>& recipients,
                                   const std::string& sender, ostrelan::net::core::MemoryStream message,
                                   const std::string& tag)
{
    std::lock_guard lock(mutex_);
    handovers_.push_back({settings, recipients, sender, tag, std::string(message.Remaining())});
}

std::vector<FakeDeliveryClient::Handover> FakeDeliveryClient::handovers() const
{
    std::lock_guard lock(mutex_);
    return handovers_;
}

std::size_t FakeDeliveryClient::handoverCount() const
{
    std::lock_guard lock(mutex_);
    return handovers_.size();
}

void FakeDeliveryClient::Succeed(const std::string& tag)
{
    const QString t = Q(tag);
    groupStarted(t, QStringLiteral("mx.example.test"));
    sendProgress(t, 10, 20);
    groupFinished(t);
    jobCompleted();
}

void FakeDeliveryClient::Fail(const std::string& tag, const std::string& text)
{
    const QString t = Q(tag);
    groupStarted(t, QStringLiteral("mx.example.test"));
    sendError(t, Q(text));
    jobCompleted();
}

void FakeDeliveryClient::SubscribeJobCompleted(std::function<void()> h)
{
    subscriptions << QStringLiteral("JobCompleted");
    jobCompleted = std::move(h);
}
void FakeDeliveryClient::SubscribeGroupFinished(std::function<void(const QString&)> h)
{
    subscriptions << QStringLiteral("GroupFinished");
    groupFinished = std::move(h);
}
void FakeDeliveryClient::SubscribeSendProgress(std::function<void(const QString&, qint64, qint64)> h)
{
    subscriptions << QStringLiteral("SendProgress");
    sendProgress = std::move(h);
}
void FakeDeliveryClient::SubscribeSendError(std::function<void(const QString&, const QString&)> h)
{
    subscriptions << QStringLiteral("SendError");
    sendError = std::move(h);
}
void FakeDeliveryClient::SubscribeGroupStarted(std::function<void(const QString&, const QString&)> h)
{
    subscriptions << QStringLiteral("GroupStarted");
    groupStarted = std::move(h);
}
void FakeDeliveryClient::SubscribeSessionLog(std::function<void(const QString&)> h)
{
    subscriptions << QStringLiteral("SessionLog");
    sessionLog = std::move(h);
}

// ---- fixture -----------------------------------------------------------------

ViewModelFixture::ViewModelFixture(bool initialize)
{
    vm = std::make_unique<MailingViewModel>();
    vm->SetSettingsFilePath(path("MailSettings.xml"));
    vm->SetProtectionKeyFolder(path("keys"));
    vm->SetPreviewFolder(Q(dir.path()));
    vm->SetRunSecondMs(1);
    vm->SetDeliveryClientFactory([this](ostrelan::net::core::ISynchronousInvoker* control) {
        auto c = std::make_unique<FakeDeliveryClient>();
        c->control = control;
        client = c.get();
        return c;
    });
    window.vm = vm.get();
    vm->SetView(&window);
    if (initialize)
        vm->Initialize();
}

ViewModelFixture::~ViewModelFixture()
{
    if (vm && vm->Run() && vm->Run()->workerAlive()) {
        vm->CommandStop()->Execute();
        settle();
    }
    vm.reset();
}

void ViewModelFixture::writeSettings(const std::function<void(ClassSettings&)>& change)
{
    ClassSettings s;
    change(s);
    const ::pellumo::platform::DataProtection protection(path("keys"));
    ASSERT_TRUE(SettingsFile::Save(path("MailSettings.xml"), s, protection).Ok);
}

void ViewModelFixture::giveProfilePath()
{
    files().QueueFiles({path("campaign.xml")});
    ASSERT_TRUE(vm->SaveProfileAs());
}

bool ViewModelFixture::settle()
{
    // The worker's end and what was told before it, applied.
    const bool ended = pumpUntil([this] { return !vm->Run()->workerAlive(); });
    vm->Run()->DrainUiQueue();
    return ended;
}

}  // namespace karvolin::pellumo::test
