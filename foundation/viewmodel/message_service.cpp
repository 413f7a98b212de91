#include "foundation/viewmodel/message_service.h"

#include "foundation/framework/service_registry.h"
#include "foundation/framework/trace_log.h"

namespace karvolin::windows {

using framework::ServiceRegistry;
using framework::TraceLog;

namespace {
std::shared_ptr<IMessageService> service() { return ServiceRegistry::Get<IMessageService>(); }
void traceBox(const char* kind, const QString& text, const QString& caption) {
    TraceLog::Write(QStringLiteral("{0} (no message service): {1}: {2}"), {QString::fromLatin1(kind), caption, text});
}
}  // namespace

void MessageService::Error(const QString& text, const QString& caption, QObject* owner) {
    if (auto s = service())
        s->Error(owner, text, caption);
    else
        traceBox("error", text, caption);
}

void MessageService::Info(const QString& text, const QString& caption, QObject* owner) {
    if (auto s = service())
        s->Info(owner, text, caption);
    else
        traceBox("info", text, caption);
}

void MessageService::Warn(const QString& text, const QString& caption, QObject* owner) {
    if (auto s = service())
        s->Warn(owner, text, caption);
    else
        traceBox("warning", text, caption);
}

void MessageService::Notify(std::exception_ptr error) {
    if (auto s = service())
        s->Notify(error);
    else
        framework::ExceptionReporter::Report(error);
}

bool MessageService::AskQuestion(const QString& text, const QString& caption) {
    if (auto s = service())
        return s->AskQuestion(text, caption);
    traceBox("question", text, caption);
    return false;
}

std::optional<bool> MessageService::AskQuestionOrCancel(const QString& text, const QString& caption) {
    if (auto s = service())
        return s->AskQuestionOrCancel(text, caption);
    traceBox("question", text, caption);
    return std::nullopt;
}

}  // namespace karvolin::windows
