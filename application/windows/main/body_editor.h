#pragma once
// The message body editor. Its "bodyText" property is what the Body binding
// moves; UserEdited tells an edit by the user (typing, pasting, an inserted
// field or file) apart from text the program put there.
#include <QPlainTextEdit>

namespace karvolin::pellumo {

class BodyEditor : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString bodyText READ toPlainText WRITE SetBodyText NOTIFY textChanged)
public:
    explicit BodyEditor(QWidget* parent = nullptr);
    // Replaces the whole text as the program (no UserEdited).
    void SetBodyText(const QString& text);

signals:
    void UserEdited();

private:
    bool programmatic_ = false;
};

}  // namespace karvolin::pellumo
