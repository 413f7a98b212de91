#pragma once
// Diagnostic trace sink and error sink shared by every layer.
//
// TraceLog::Write("viewmodel {0} re-set in view {1}", {a, b}) fills the
// numbered holes and hands the line to the installed sink. Neither sink ever
// throws to its caller: a failing sink is ignored.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>

namespace karvolin::framework {

class TraceLog {
public:
    using Sink = std::function<void(const QString& line)>;

    // Writes one trace line; "{n}" is replaced by the n-th argument.
    static void Write(const QString& format);
    static void Write(const QString& format, std::initializer_list<QVariant> args);
    static void Write(const QString& format, const QVariantList& args);

    // Fills "{0}", "{1}", ... Unknown or malformed holes stay as written.
    static QString Format(const QString& format, const QVariantList& args);

    // Installs a sink and returns the previous one. An empty sink restores
    // the default (the "karvolin.trace" logging category, debug level).
    static Sink SetSink(Sink sink);
};

// Routes a caught exception to the error sink (the error report form once
// the application installs one) and returns normally.
class ExceptionReporter {
public:
    using Sink = std::function<void(std::exception_ptr error, const QString& message)>;

    static void Report(std::exception_ptr error);
    static void Report(const std::exception& error);
    // Reports the exception being handled; call from inside a catch block.
    static void ReportCurrent();

    // The readable text of an exception (what() or a generic text).
    static QString MessageOf(std::exception_ptr error);

    static Sink SetSink(Sink sink);
};

// Test helper: captures trace lines while alive and restores the old sink.
class ScopedTraceCapture {
public:
    ScopedTraceCapture();
    ~ScopedTraceCapture();
    ScopedTraceCapture(const ScopedTraceCapture&) = delete;
    ScopedTraceCapture& operator=(const ScopedTraceCapture&) = delete;
    const QStringList& Lines() const { return *lines_; }
    bool Contains(const QString& part) const;

private:
    std::shared_ptr<QStringList> lines_;
    TraceLog::Sink previous_;
};

}  // namespace karvolin::framework
