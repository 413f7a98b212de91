#pragma once
// The "default mail client" delivery mode. On this system the default mail
// client is the local mail submission program (sendmail or a compatible one
// such as msmtp): the message is composed here and piped to it. The shape and
// the result codes are those of the classic logon / add recipient / attach /
// send / log off bridge, so callers report the same texts.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace karvolin::pellumo {

// Result codes of the bridge.
enum MapiResult : int {
    SUCCESS_SUCCESS = 0,
    MAPI_USER_ABORT = 1,
    MAPI_E_FAILURE = 2,
    MAPI_E_LOGIN_FAILURE = 3,
    MAPI_E_DISK_FULL = 4,
    MAPI_E_INSUFFICIENT_MEMORY = 5,
    MAPI_E_ACCESS_DENIED = 6,
    MAPI_E_TOO_MANY_SESSIONS = 8,
    MAPI_E_TOO_MANY_FILES = 9,
    MAPI_E_TOO_MANY_RECIPIENTS = 10,
    MAPI_E_ATTACHMENT_NOT_FOUND = 11,
    MAPI_E_ATTACHMENT_OPEN_FAILURE = 12,
    MAPI_E_ATTACHMENT_WRITE_FAILURE = 13,
    MAPI_E_UNKNOWN_RECIPIENT = 14,
    MAPI_E_BAD_RECIPTYPE = 15,
    MAPI_E_NO_MESSAGES = 16,
    MAPI_E_INVALID_MESSAGE = 17,
    MAPI_E_TEXT_TOO_LARGE = 18,
    MAPI_E_INVALID_SESSION = 19,
    MAPI_E_TYPE_NOT_SUPPORTED = 20,
    MAPI_E_AMBIGUOUS_RECIPIENT = 21,
    MAPI_E_MESSAGE_IN_USE = 22,
    MAPI_E_NETWORK_FAILURE = 23,
    MAPI_E_INVALID_EDITFIELDS = 24,
    MAPI_E_INVALID_RECIPS = 25,
    MAPI_E_NOT_SUPPORTED = 26,
};

enum MapiRecipClass : int { MAPI_ORIG = 0, MAPI_TO = 1, MAPI_CC = 2 };

struct MapiRecipDesc {
    int RecipClass = MAPI_ORIG;
    QString Name;
    QString Address;
};

// The text shown for a result code.
QString MapiResultText(int result);

// The exit status of the submission program turned into a result code
// (sysexits values as sendmail and msmtp use them).
int MapiResultFromExitCode(int exitCode);

class SimpleMapi {
public:
    SimpleMapi();

    // Finds the submission program: $PELLUMO_SENDMAIL, else /usr/sbin/sendmail.
    // A program that is missing or cannot be run is the logon failure.
    bool Logon(void* window = nullptr);
    void AddRecipient(const QString& name, const QString& address, bool cc);
    void Attach(const QString& filepath);
    // Composes the message and hands it to the program with the recipients as
    // arguments after "--" (never -t: no header can add a recipient).
    // Every attached file goes out; the lists are emptied whatever the result.
    bool Send(const QString& subject, const QString& text);
    void Logoff();
    // The text for the last result; after a failed run of the program, with
    // what went wrong beside it (its first line of error output, a time-out,
    // a message it did not take whole).
    QString Error() const;

    int LastResult() const { return lastResult_; }
    bool HasSession() const { return !program_.isEmpty(); }
    // The program's own error output of the last send (for diagnostics).
    const QString& ProgramMessage() const { return programMessage_; }
    // Time the program may take for one message.
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }
    // The time-out of instances made from now on (tests shorten it).
    static void SetDefaultTimeoutMs(int ms);
    static int DefaultTimeoutMs();

    static QString DefaultProgram();

private:
    void resetMessage();

    QString program_;  // empty: no session
    void* window_ = nullptr;
    MapiRecipDesc originator_;
    std::vector<MapiRecipDesc> recipients_;
    QStringList attachments_;
    int lastResult_ = SUCCESS_SUCCESS;
    QString programMessage_;
    QStringList failureNotes_;
    int timeoutMs_;
};

}  // namespace karvolin::pellumo
