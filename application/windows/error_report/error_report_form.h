#pragma once
// The form shown for an error that no operation handled: it tells the user
// that a run-time error occurred, shows the error and machine details, and
// can post them to the report endpoint. Whenever it closes with its check
// box ticked (the default) the result is Abort, which ends the application;
// otherwise Cancel.
//
// The endpoint comes from ErrorReportSettings; without a usable (http/https)
// address the send button says so and nothing is ever posted.
#include <QPointer>
#include <QUrl>
#include <exception>
#include <optional>

#include "platform/widgets/forms/form.h"

class QCheckBox;
class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QPlainTextEdit;
class QPushButton;

namespace karvolin::pellumo {

class ErrorReportForm : public ::pellumo::platform::Form {
    Q_OBJECT
public:
    // The form field holding the details, and how the body is encoded.
    static constexpr const char* ReportField = "report";
    static constexpr const char* ReportContentType = "application/x-www-form-urlencoded";
    static constexpr int DefaultRequestTimeout = 30000;  // ms

    explicit ErrorReportForm(std::exception_ptr error);
    ~ErrorReportForm() override;

    std::exception_ptr Error() const { return error_; }
    // The endpoint in use; none when sending is not set up.
    std::optional<QUrl> Endpoint() const { return endpoint_; }
    bool SendingSetUp() const { return endpoint_.has_value(); }
    bool IsSending() const { return !reply_.isNull(); }

    int RequestTimeout() const { return requestTimeout_; }
    void SetRequestTimeout(int milliseconds) { requestTimeout_ = milliseconds; }

    // The body of a report: the field name, "=", and the text with every
    // character outside ASCII turned into "?", percent-encoded.
    static QByteArray BuildBody(const QString& details);

    // The send button's work: posts the details; closes the form when the
    // endpoint took them, shows the failure otherwise.
    void SendReport();

    QLabel* Label1 = nullptr;
    QCheckBox* uxCloseApplication = nullptr;
    QPushButton* uxCancel = nullptr;
    QPushButton* uxSendReport = nullptr;
    QPlainTextEdit* uxDetails = nullptr;

signals:
    // After each send attempt: whether the endpoint took the report, and the
    // reason when it did not.
    void SendFinished(bool sent, const QString& failure);

protected:
    void OnLoad() override;
    void OnFormClosed(::pellumo::platform::FormClosedEventArgs& e) override;

private:
    void OnReplyFinished();
    void DropSend();

    std::exception_ptr error_;
    std::optional<QUrl> endpoint_;
    int requestTimeout_ = DefaultRequestTimeout;
    QNetworkAccessManager* network_ = nullptr;
    QPointer<QNetworkReply> reply_;
};

}  // namespace karvolin::pellumo
