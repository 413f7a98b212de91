/*
 * Sends a message by handing it to a local submission program, with results expressed as MAPI
 * codes. Logon finds the program, AddRecipient and Attach gather the message, and Send checks it,
 * has it composed, runs the program and translates the outcome; Logoff forgets the program. Each
 * Send, whether it succeeds or not, clears the recipients and attachments, while the logon stays.
 * lastResult_ and failureNotes_ carry the outcome to Error.
 */
#include "application/mailing/mapi/simple_mapi.h"

#include "application/mailing/mapi/mapi_message.h"
#include "application/mailing/mapi/submission_program.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <atomic>

namespace karvolin::pellumo {

namespace {

// Indexed directly by the result code, so the order must follow the numbers, and a new entry also
// needs the upper bound in MapiResultText raised.
const char* const kResultTexts[] = {
    "Success",                                  // 0
    "Cancelled by the user",                    // 1
    "The mail program reported a failure",      // 2
    "Could not log on to the mail program",     // 3
    "The disk is full",                         // 4
    "Not enough memory",                        // 5
    "Access denied",                            // 6
    "Unknown error",                            // 7
    "Too many sessions are open",               // 8
    "Too many attachments",                     // 9
    "Too many recipients",                      // 10
    "An attachment was not found",              // 11
    "An attachment could not be opened",        // 12
    "An attachment could not be written",       // 13
    "Unknown recipient",                        // 14
    "Bad recipient type",                       // 15
    "No messages",                              // 16
    "Invalid message",                          // 17
    "Text too large",                           // 18
    "Invalid session",                          // 19
    "Type not supported",                       // 20
    "A recipient is ambiguous",                 // 21
    "The message is in use",                    // 22
    "Network failure",                          // 23
    "Invalid edit fields",                      // 24
    "Invalid recipients",                       // 25
    "Not supported",                            // 26
};

// An envelope address goes to the program as one argument; characters that a
// submission program could read as a list, a comment or a route are refused.
bool plainEnvelopeAddress(const QString& address)
{
    if (address.isEmpty()) return false;
    for (QChar c : address) {
        // Refuses control characters, the space and DEL, so an address cannot split into several
        // words or lines.
        if (c.unicode() < 0x21 || c.unicode() == 0x7f) return false;
        if (QStringLiteral(",;<>()\"\\").contains(c)) return false;
    }
    return true;
}

// Atomic, so that it can be changed from any thread. Each SimpleMapi copies it when constructed; a
// later change affects only objects created afterwards.
std::atomic<int> defaultTimeoutMs{120000};

// The first line the program wrote to its error output, shown beside the
// result: printable characters only, bounded.
QString firstLine(const QString& text)
{
    constexpr int kMax = 200;
    // Blank lines are passed over. Control characters become spaces, which simplified then folds,
    // so "\n\tUser unknown\r\n" gives "User unknown".
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        QString line;
        for (QChar c : raw)
            line.append(c.category() == QChar::Other_Control ? QChar(QLatin1Char(' ')) : c);
        line = line.simplified();
        if (line.isEmpty()) continue;
        // The limit applies before the dots are added, so the result can reach 203 characters.
        if (line.size() > kMax) line = line.left(kMax) + QStringLiteral("...");
        return line;
    }
    return {};
}

}  // namespace

QString MapiResultText(int result)
{
    if (result >= 0 && result <= 26) return QString::fromLatin1(kResultTexts[result]);
    return QStringLiteral("Error code %1.").arg(result);
}

// Several exit codes share one result, so the mapping cannot be reversed. Codes not listed, such
// as 64 or 70, become the general failure.
int MapiResultFromExitCode(int exitCode)
{
    switch (exitCode) {
    case 0: return SUCCESS_SUCCESS;
    case 65: return MAPI_E_INVALID_MESSAGE;       // EX_DATAERR
    case 67:                                      // EX_NOUSER
    case 68: return MAPI_E_UNKNOWN_RECIPIENT;     // EX_NOHOST
    case 69:                                      // EX_UNAVAILABLE
    case 74:                                      // EX_IOERR
    case 75:                                      // EX_TEMPFAIL
    case 76: return MAPI_E_NETWORK_FAILURE;       // EX_PROTOCOL
    case 71: return MAPI_E_INSUFFICIENT_MEMORY;   // EX_OSERR
    case 73: return MAPI_E_DISK_FULL;             // EX_CANTCREAT
    case 77: return MAPI_E_ACCESS_DENIED;         // EX_NOPERM
    case 78: return MAPI_E_LOGIN_FAILURE;         // EX_CONFIG
    default: return MAPI_E_FAILURE;
    }
}

SimpleMapi::SimpleMapi() : timeoutMs_(defaultTimeoutMs.load()) {}

void SimpleMapi::SetDefaultTimeoutMs(int ms) { defaultTimeoutMs.store(ms); }
int SimpleMapi::DefaultTimeoutMs() { return defaultTimeoutMs.load(); }

QString SimpleMapi::Error() const
{
    const QString result = MapiResultText(lastResult_);
    // Notes are added only when the program ran and failed, so for other errors the plain result
    // text stands alone.
    if (lastResult_ == SUCCESS_SUCCESS || failureNotes_.isEmpty()) return result;
    return QStringLiteral("%1 (%2)").arg(result, failureNotes_.join(QStringLiteral("; ")));
}

QString SimpleMapi::DefaultProgram()
{
    // An environment variable that is set but empty counts as not set.
    const QString fromEnv = qEnvironmentVariable("PELLUMO_SENDMAIL");
    return fromEnv.isEmpty() ? QStringLiteral("/usr/sbin/sendmail") : fromEnv;
}

// Starts nothing: it only checks that the program exists and may be executed. The environment is
// read again at each call.
bool SimpleMapi::Logon(void* window)
{
    window_ = window;
    failureNotes_.clear();
    QString program = DefaultProgram();
    // A bare name is looked up in PATH, and an empty result means it was not found. A name with a
    // slash is used as a path.
    if (!program.contains(QLatin1Char('/'))) program = QStandardPaths::findExecutable(program);
    const QFileInfo info(program);
    if (program.isEmpty() || !info.isFile() || !info.isExecutable()) {
        // An earlier successful logon is dropped too, so Send then reports an invalid session.
        program_.clear();
        lastResult_ = MAPI_E_LOGIN_FAILURE;
        return false;
    }
    program_ = info.absoluteFilePath();
    lastResult_ = SUCCESS_SUCCESS;
    return true;
}

void SimpleMapi::AddRecipient(const QString& name, const QString& address, bool cc)
{
    recipients_.push_back({cc ? MAPI_CC : MAPI_TO, name, address});
}

void SimpleMapi::Attach(const QString& filepath)
{
    attachments_.append(filepath);
}

void SimpleMapi::resetMessage()
{
    recipients_.clear();
    attachments_.clear();
    originator_ = MapiRecipDesc{};
}

bool SimpleMapi::Send(const QString& subject, const QString& text)
{
    programMessage_.clear();
    failureNotes_.clear();
    // The destructor runs on every way out of Send, early returns included, so recipients and
    // attachments must be added again before another attempt.
    struct Reset {
        SimpleMapi* self;
        ~Reset() { self->resetMessage(); }
    } reset{this};

    // The comparison with SUCCESS_SUCCESS is false here, so the line stores the code and returns
    // false in one step.
    if (program_.isEmpty()) return (lastResult_ = MAPI_E_INVALID_SESSION) == SUCCESS_SUCCESS;
    if (recipients_.empty()) return (lastResult_ = MAPI_E_INVALID_RECIPS) == SUCCESS_SUCCESS;
    // With -i a line holding a single dot does not end the message. After -- an address that
    // begins with a dash is not read as an option.
    QStringList arguments{QStringLiteral("-i"), QStringLiteral("--")};
    for (const MapiRecipDesc& r : recipients_) {
        const QString address = r.Address.trimmed();
        // One bad address refuses the whole message before anything is started. To and Cc
        // recipients alike become arguments.
        if (!plainEnvelopeAddress(address)) {
            lastResult_ = MAPI_E_INVALID_RECIPS;
            return false;
        }
        arguments.append(address);
    }
    for (const QString& path : attachments_) {
        const QFileInfo info(path);
        // Checked ahead of composing so that a missing file gets its own code, apart from one that
        // cannot be opened.
        if (!info.exists()) return (lastResult_ = MAPI_E_ATTACHMENT_NOT_FOUND) == SUCCESS_SUCCESS;
        if (!info.isFile() || !info.isReadable())
            return (lastResult_ = MAPI_E_ATTACHMENT_OPEN_FAILURE) == SUCCESS_SUCCESS;
    }

    QByteArray message;
    const int composed = ComposeMapiMessage(originator_, recipients_, subject, text, attachments_, &message);
    if (composed != SUCCESS_SUCCESS) {
        lastResult_ = composed;
        return false;
    }

    std::vector<std::string> argv;
    for (const QString& a : arguments) argv.push_back(a.toStdString());
    const SubmissionOutcome outcome =
        RunSubmissionProgram(program_.toStdString(), argv, message.toStdString(), timeoutMs_);
    programMessage_ = QString::fromLocal8Bit(outcome.errorOutput).trimmed();
    // Returns before any note is added; what the program wrote is still kept in programMessage_.
    if (!outcome.started) {
        lastResult_ = MAPI_E_LOGIN_FAILURE;
        return false;
    }
    if (outcome.Succeeded()) {
        lastResult_ = SUCCESS_SUCCESS;
        return true;
    }
    // The timeout is tested first because a program that was ended has no exit code of its own to
    // translate. With 120000 ms the note says 120 s.
    if (outcome.timedOut) {
        failureNotes_.append(QStringLiteral("the mail program did not finish within %1 s and was ended")
                                 .arg(QString::number(timeoutMs_ / 1000.0)));
        lastResult_ = MAPI_E_FAILURE;
    } else if (!outcome.exited) {
        failureNotes_.append(QStringLiteral("the mail program did not end normally"));
        lastResult_ = MAPI_E_FAILURE;
    } else if (outcome.exitCode != 0) {
        lastResult_ = MapiResultFromExitCode(outcome.exitCode);
    } else {
        // It said success, but did not take the whole message.
        failureNotes_.append(QStringLiteral("the mail program took only %1 of %2 bytes of the message")
                                 .arg(outcome.written)
                                 .arg(message.size()));
        lastResult_ = MAPI_E_FAILURE;
    }
    // Added last, so in Error the program's own words follow the explanation given above.
    const QString said = firstLine(programMessage_);
    if (!said.isEmpty()) failureNotes_.append(said);
    return false;
}

void SimpleMapi::Logoff()
{
    if (program_.isEmpty()) return;
    program_.clear();
}

}  // namespace karvolin::pellumo
