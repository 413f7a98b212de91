#include "application/windows/error_report/error_report_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include "application/windows/error_report/error_report_details.h"
#include "application/windows/error_report/error_report_settings.h"
#include "foundation/framework/trace_log.h"
#include "foundation/viewmodel/message_service.h"
#include "platform/widgets/forms/dock_layout.h"

namespace karvolin::pellumo {

using ::pellumo::platform::AnchorBottom;
using ::pellumo::platform::AnchorLeft;
using ::pellumo::platform::AnchorRight;
using ::pellumo::platform::AnchorTop;
using ::pellumo::platform::DialogResult;
using ::pellumo::platform::DockAnchorLayout;
using ::pellumo::platform::FormStartPosition;

namespace {

const QString kCaption = QStringLiteral("Error report");
const QString kSendText = QStringLiteral("Send error report");
const QString kNotSetUpText = QStringLiteral("Sending not set up");

// The form's own icon: a warning sign, painted here.
QIcon reportIcon() {
    QIcon icon;
    for (int size : {16, 32, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal m = size / 16.0;
        QPainterPath triangle;
        triangle.moveTo(size / 2.0, 1 * m);
        triangle.lineTo(size - 1 * m, size - 1.5 * m);
        triangle.lineTo(1 * m, size - 1.5 * m);
        triangle.closeSubpath();
        p.setPen(QPen(QColor(0x9a, 0x3b, 0x00), m));
        p.setBrush(QColor(0xf2, 0x8c, 0x1c));
        p.drawPath(triangle);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(size / 2.0 - m, 5 * m, 2 * m, 5.5 * m), m / 2, m / 2);
        p.drawEllipse(QPointF(size / 2.0, 12.5 * m), m * 1.1, m * 1.1);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

}  // namespace

ErrorReportForm::ErrorReportForm(std::exception_ptr error) : error_(std::move(error)) {
    setObjectName(QStringLiteral("ErrorReportForm"));
    SetText(kCaption);
    setWindowIcon(reportIcon());
    SetStartPosition(FormStartPosition::CenterScreen);
    resize(440, 191);

    auto* layout = new DockAnchorLayout(this);
    layout->SetDesignSize(QSize(440, 191));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setText(QStringLiteral("The application generated a run-time error. Please send the debug information "
                                   "below to us, so that the product can be improved. Information collected will "
                                   "be used only for software debug purpose."));
    layout->AddAnchored(Label1, QRect(16, 9, 412, 44), AnchorTop | AnchorLeft | AnchorRight);

    uxCloseApplication = new QCheckBox(QStringLiteral("Close program"), this);
    uxCloseApplication->setObjectName(QStringLiteral("uxCloseApplication"));
    uxCloseApplication->setChecked(true);
    layout->AddAnchored(uxCloseApplication, QRect(16, 67, 120, 24));

    uxCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Close this form"),
                               this);
    uxCancel->setObjectName(QStringLiteral("uxCancel"));
    layout->AddAnchored(uxCancel, QRect(142, 68, 128, 23));
    SetButtonDialogResult(uxCancel, DialogResult::Cancel);
    SetCancelButton(uxCancel);

    uxSendReport = new QPushButton(style()->standardIcon(QStyle::SP_ArrowForward), kSendText, this);
    uxSendReport->setObjectName(QStringLiteral("uxSendReport"));
    layout->AddAnchored(uxSendReport, QRect(296, 67, 132, 23));
    connect(uxSendReport, &QPushButton::clicked, this, &ErrorReportForm::SendReport);

    uxDetails = new QPlainTextEdit(this);
    uxDetails->setObjectName(QStringLiteral("uxDetails"));
    uxDetails->setFrameShape(QFrame::Box);
    uxDetails->setLineWrapMode(QPlainTextEdit::NoWrap);
    uxDetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->AddAnchored(uxDetails, QRect(16, 97, 412, 82), AnchorTop | AnchorBottom | AnchorLeft | AnchorRight);

    const QString address = ErrorReportSettings::Default().Endpoint();
    endpoint_ = ErrorReportSettings::UsableEndpoint(address);
    if (!endpoint_) {
        if (!address.trimmed().isEmpty())
            karvolin::framework::TraceLog::Write(
                QStringLiteral("error report: the endpoint is not an http or https address: {0}"),
                {ErrorReportDetails::RemoveSecrets(address)});
        uxSendReport->setText(kNotSetUpText);
        uxSendReport->setEnabled(false);
        uxSendReport->setToolTip(QStringLiteral("No report address is set up: the setting Endpoint of the group "
                                                "ErrorReport takes an http or https address."));
    }
}

ErrorReportForm::~ErrorReportForm() { DropSend(); }

void ErrorReportForm::DropSend() {
    // A send still under way when the form goes is dropped without a word.
    if (QNetworkReply* reply = reply_.data()) {
        reply_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void ErrorReportForm::OnLoad() {
    Form::OnLoad();
    // appended, as a caller may have put text there already
    uxDetails->appendPlainText(ErrorReportDetails::Collect(error_));
    uxDetails->moveCursor(QTextCursor::Start);
}

void ErrorReportForm::OnFormClosed(::pellumo::platform::FormClosedEventArgs& e) {
    DropSend();
    if (uxCloseApplication->isChecked())
        SetDialogResult(DialogResult::Abort);
    else if (GetDialogResult() == DialogResult::None)
        SetDialogResult(DialogResult::Cancel);
    Form::OnFormClosed(e);
}

QByteArray ErrorReportForm::BuildBody(const QString& details) {
    QByteArray ascii;
    ascii.reserve(details.size());
    for (char32_t c : details.toUcs4())
        ascii.append(c < 0x80 ? char(c) : '?');
    return QByteArray(ReportField) + '=' + ascii.toPercentEncoding();
}

void ErrorReportForm::SendReport() {
    if (!endpoint_ || reply_)
        return;
    uxSendReport->setEnabled(false);
    if (network_ == nullptr)
        network_ = new QNetworkAccessManager(this);
    const QByteArray body = BuildBody(ErrorReportDetails::RemoveSecrets(uxDetails->toPlainText()));
    QNetworkRequest request(*endpoint_);
    request.setHeader(QNetworkRequest::UserAgentHeader, QCoreApplication::applicationName());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(ReportContentType));
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    // No stored credentials or cookies go with a report.
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(requestTimeout_);
    reply_ = network_->post(request, body);
    connect(reply_, &QNetworkReply::finished, this, &ErrorReportForm::OnReplyFinished);
}

void ErrorReportForm::OnReplyFinished() {
    QNetworkReply* reply = reply_.data();
    reply_ = nullptr;
    if (reply == nullptr)
        return;
    reply->deleteLater();
    reply->readAll();  // the answer is not shown
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString failure;
    if (reply->error() == QNetworkReply::OperationCanceledError)
        failure = QStringLiteral("The report address gave no answer within %1 seconds.")
                      .arg(requestTimeout_ / 1000.0, 0, 'g', 3);
    else if (reply->error() != QNetworkReply::NoError)
        failure = reply->errorString();
    else if (status < 200 || status > 299)
        failure = QStringLiteral("The report address answered with status %1.").arg(status);
    uxSendReport->setEnabled(true);
    if (failure.isEmpty()) {
        emit SendFinished(true, QString());
        Close();
        return;
    }
    karvolin::windows::MessageService::Error(QStringLiteral("The error report could not be sent to the maker. ") +
                                                 failure,
                                             Text(), this);
    emit SendFinished(false, failure);
}

}  // namespace karvolin::pellumo
