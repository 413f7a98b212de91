#include "application/windows/recipients/frm_find.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace karvolin::pellumo {

using ::pellumo::platform::DialogResult;
using ::pellumo::platform::Form;
using ::pellumo::platform::FormStartPosition;

FrmFind::FrmFind()
{
    const QString caption = tr("Find");
    setWindowTitle(caption);
    setWindowFlag(Qt::Tool);
    setFixedSize(400, 99);
    SetStartPosition(FormStartPosition::CenterScreen);
    SetTopMost(true);

    label = new QLabel(tr("Find what:"), this);
    label->move(24, 12);
    label->adjustSize();

    textBox1 = new QLineEdit(this);
    textBox1->setGeometry(24, 28, 268, 20);

    findButton = new QPushButton(caption, this);
    findButton->setGeometry(312, 28, 75, 23);
    Form::SetButtonDialogResult(findButton, DialogResult::OK);

    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setGeometry(312, 60, 75, 23);
    Form::SetButtonDialogResult(cancelButton, DialogResult::Cancel);

    SetAcceptButton(findButton);
    SetCancelButton(cancelButton);
    textBox1->setFocus();
}

}  // namespace karvolin::pellumo
