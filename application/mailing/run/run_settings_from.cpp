#include "application/mailing/run/run_settings_from.h"

namespace karvolin::pellumo {

RunSettings RunSettingsFrom(const ClassSettings& s)
{
    RunSettings r;
    r.IfRetryFail = s.IfRetryFail;
    r.RetryFail = s.RetryFail;
    r.IfLimitPerConn = s.IfLimitPerConn;
    r.LimitPerConn = s.LimitPerConn;
    r.PerConnDelay = s.PerConnDelay;
    r.MaxThreads = s.MaxThreads;
    r.IfSendDirect = s.IfSendDirect;
    r.IfSendMAPI = s.IfSendMAPI;
    r.IfSMTP = s.IfSMTP;
    r.EmailBlackList = s.EmailBlackList;
    r.NoSendList = s.NoSendList;
    r.NameBlackList = s.NameBlackList;
    r.DomainBlackList = s.DomainBlackList;
    r.DNS = s.DNS;
    for (const SmtpServer& server : s.SMTPServerList) {
        RunServer out;
        out.HostID = server.HostID;
        out.Host = server.Host;
        out.Port = server.Port;
        out.IfAuth = server.IfAuth;
        out.UserID = server.UserID;
        out.Password = server.Password;
        out.IfLimit = server.IfLimit;
        out.NrPerSession = server.NrPerSession;
        out.IfSpecifySender = server.IfSpecifySender;
        out.SenderEmail = server.SenderEmail;
        out.SenderName = server.SenderName;
        out.ReplyEmail = server.ReplyEmail;
        out.Enabled = server.Enabled;
        r.SMTPServers.push_back(out);
    }
    return r;
}

}  // namespace karvolin::pellumo
