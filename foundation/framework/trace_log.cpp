#include "foundation/framework/trace_log.h"

#include <QLoggingCategory>
#include <mutex>
#include <stdexcept>

namespace karvolin::framework {

Q_LOGGING_CATEGORY(lcTrace, "karvolin.trace", QtWarningMsg)

namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
TraceLog::Sink& traceSink() {
    static TraceLog::Sink sink;
    return sink;
}
ExceptionReporter::Sink& errorSink() {
    static ExceptionReporter::Sink sink;
    return sink;
}

}  // namespace

QString TraceLog::Format(const QString& format, const QVariantList& args) {
    QString out;
    out.reserve(format.size() + 16 * args.size());
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'{') {
            qsizetype close = format.indexOf(u'}', i + 1);
            if (close > i + 1) {
                bool ok = false;
                int n = format.mid(i + 1, close - i - 1).toInt(&ok);
                if (ok && n >= 0 && n < args.size()) {
                    const QVariant& v = args[n];
                    out += v.metaType().id() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray())
                                                                      : v.toString();
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

void TraceLog::Write(const QString& format) { Write(format, QVariantList{}); }

void TraceLog::Write(const QString& format, std::initializer_list<QVariant> args) {
    Write(format, QVariantList(args));
}

void TraceLog::Write(const QString& format, const QVariantList& args) {
    try {
        const QString line = args.isEmpty() ? format : Format(format, args);
        Sink sink;
        {
            std::lock_guard lock(sinkMutex());
            sink = traceSink();
        }
        if (sink)
            sink(line);
        else
            qCDebug(lcTrace).noquote() << line;
    } catch (...) {
        // A trace line must never disturb its caller.
    }
}

TraceLog::Sink TraceLog::SetSink(Sink sink) {
    std::lock_guard lock(sinkMutex());
    Sink old = std::move(traceSink());
    traceSink() = std::move(sink);
    return old;
}

QString ExceptionReporter::MessageOf(std::exception_ptr error) {
    if (!error)
        return QStringLiteral("no error");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void ExceptionReporter::Report(std::exception_ptr error) {
    try {
        const QString message = MessageOf(error);
        Sink sink;
        {
            std::lock_guard lock(sinkMutex());
            sink = errorSink();
        }
        if (sink)
            sink(error, message);
        else
            TraceLog::Write(QStringLiteral("exception: {0}"), {message});
    } catch (...) {
    }
}

void ExceptionReporter::Report(const std::exception& error) {
    // The dynamic type is lost here; the text is what the sink shows.
    Report(std::make_exception_ptr(std::runtime_error(error.what())));
}

void ExceptionReporter::ReportCurrent() { Report(std::current_exception()); }

ExceptionReporter::Sink ExceptionReporter::SetSink(Sink sink) {
    std::lock_guard lock(sinkMutex());
    Sink old = std::move(errorSink());
    errorSink() = std::move(sink);
    return old;
}

ScopedTraceCapture::ScopedTraceCapture() : lines_(std::make_shared<QStringList>()) {
    auto lines = lines_;
    auto mutex = std::make_shared<std::mutex>();
    previous_ = TraceLog::SetSink([lines, mutex](const QString& line) {
        std::lock_guard lock(*mutex);
        lines->append(line);
    });
}

ScopedTraceCapture::~ScopedTraceCapture() { TraceLog::SetSink(std::move(previous_)); }

bool ScopedTraceCapture::Contains(const QString& part) const {
    for (const QString& l : *lines_)
        if (l.contains(part))
            return true;
    return false;
}

}  // namespace karvolin::framework
