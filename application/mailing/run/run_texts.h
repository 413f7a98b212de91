#pragma once
// Texts of the run: row status, log lines and status messages.
#include <QString>

namespace karvolin::pellumo::runtext {

inline QString Queued() { return QStringLiteral("Queued"); }
inline QString Paused() { return QStringLiteral("Paused"); }
inline QString Stopped() { return QStringLiteral("Stopped"); }
inline QString Sending() { return QStringLiteral("Sending now"); }
inline QString Sent() { return QStringLiteral("Sent"); }
inline QString RunStartedLog() { return QStringLiteral("Sending started"); }
inline QString RunStarted() { return QStringLiteral("Sending:"); }
inline QString NothingCheckedLog() { return QStringLiteral("No recipient is checked for sending"); }
inline QString NothingChecked() { return QStringLiteral("Nothing to send"); }
inline QString ClientBusyLog()
{
    return QStringLiteral("Messages of the previous run are still being delivered; try again later");
}
inline QString Resumed() { return QStringLiteral("Resumed"); }
inline QString PauseLog() { return QStringLiteral("Paused"); }
inline QString PauseState() { return QStringLiteral("Pause"); }
inline QString Stop() { return QStringLiteral("Stopping"); }
inline QString Throttle(int seconds)
{
    return QStringLiteral("Connection limit reached, waiting %1 seconds before going on").arg(seconds);
}
inline QString FinishedLog() { return QStringLiteral("Finished"); }
inline QString Finished() { return QStringLiteral("Sending finished"); }
inline QString RetryScheduled(int seconds)
{
    return QStringLiteral("Failed recipients are retried in %1 seconds").arg(seconds);
}
inline QString MapiRetryScheduled(int seconds)
{
    return QStringLiteral("Failed recipients are retried through the mail program in %1 seconds").arg(seconds);
}
inline QString JobCompleted(int remaining)
{
    return QStringLiteral("Delivery job completed, remaining: %1").arg(remaining);
}
inline QString NoUsableServer()
{
    return QStringLiteral(
        "No SMTP server can be used: enable a server or raise its limit in the settings. Sending stopped.");
}
inline QString GroupStarted(const QString& tag, const QString& host)
{
    return QStringLiteral("Sending message #%1 via %2").arg(tag, host);
}
inline QString Progress(qint64 sent, qint64 total)
{
    return QStringLiteral("%1 %2 of %3 bytes").arg(RunStarted()).arg(sent).arg(total);
}
inline QString SentLog(const QString& what) { return QStringLiteral("Message sent to #%1").arg(what); }
inline QString ErrorLog(const QString& tag, const QString& text)
{
    return QStringLiteral("Error on message #%1: %2").arg(tag, text);
}
inline QString RelayCarrier(int hostId) { return QStringLiteral("SMTP #") + QString::number(hostId); }
inline QString DirectCarrier() { return QStringLiteral("Direct"); }
inline QString MapiCarrier() { return QStringLiteral("MAPI"); }
inline QString MapiLogonFailed(const QString& error)
{
    return QStringLiteral("Mail program logon failed: %1").arg(error);
}
inline QString MapiSendFailed(const QString& error)
{
    return QStringLiteral("Mail program send failed: %1").arg(error);
}
inline QString MapiSent(const QString& email) { return QStringLiteral("Sent by mail program to %1").arg(email); }
inline QString MapiNoSelection() { return QStringLiteral("Done"); }
inline QString HtmlFormat() { return QStringLiteral("HTML Text"); }

}  // namespace karvolin::pellumo::runtext
