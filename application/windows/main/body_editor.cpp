#include "application/windows/main/body_editor.h"

namespace karvolin::pellumo {

BodyEditor::BodyEditor(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(false);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!programmatic_)
            emit UserEdited();
    });
}

void BodyEditor::SetBodyText(const QString& text)
{
    if (text == toPlainText())
        return;
    programmatic_ = true;
    setPlainText(text);
    programmatic_ = false;
}

}  // namespace karvolin::pellumo
