#pragma once
// The part of the program settings that a run uses, copied once at Start so
// that the worker never reads a record the UI thread may replace.
#include <QString>
#include <QStringList>
#include <vector>

namespace karvolin::pellumo {

struct RunServer {
    int HostID = 0;
    QString Host;
    int Port = 25;
    bool IfAuth = false;
    QString UserID;
    QString Password;
    bool IfLimit = false;
    int NrPerSession = 0;
    bool IfSpecifySender = false;
    QString SenderEmail;
    QString SenderName;
    QString ReplyEmail;
    bool Enabled = true;
};

struct RunSettings {
    bool IfRetryFail = false;
    int RetryFail = 60;
    bool IfLimitPerConn = false;
    int LimitPerConn = 5;
    int PerConnDelay = 2;
    int MaxThreads = 1;
    bool IfSendDirect = true;
    bool IfSendMAPI = false;
    bool IfSMTP = false;
    QStringList EmailBlackList;
    QStringList NoSendList;
    QStringList NameBlackList;
    QStringList DomainBlackList;
    QStringList DNS;
    std::vector<RunServer> SMTPServers;

    // Hand-overs allowed to wait for an answer at once (below 1 counts as 1).
    int threadLimit() const { return MaxThreads < 1 ? 1 : MaxThreads; }
};

}  // namespace karvolin::pellumo
