// Test helpers shared by the panel, label and decorated-panel tests: a
// capture of the error sink and a picture of a widget as it paints.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include "foundation/framework/trace_log.h"

namespace pellumo::testing {

class ErrorCapture {
public:
    ErrorCapture() {
        previous_ = karvolin::framework::ExceptionReporter::SetSink(
            [this](std::exception_ptr, const QString& message) { messages_ << message; });
    }
    ~ErrorCapture() { karvolin::framework::ExceptionReporter::SetSink(previous_); }
    const QStringList& Messages() const { return messages_; }

private:
    karvolin::framework::ExceptionReporter::Sink previous_;
    QStringList messages_;
};

inline void Spin(int rounds = 3) {
    for (int i = 0; i < rounds; ++i)
        QCoreApplication::processEvents();
}

// The widget (and its children) rendered over a white ground.
inline QImage Picture(QWidget* w) {
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

}  // namespace pellumo::testing
