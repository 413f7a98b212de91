#pragma once
// The recipient properties dialog (add recipient, edit recipient) on the
// banner dialog frame. It only holds the fields: the caller fills them
// before showing it and reads them after OK.
#include "shell/ribbons/banner_command_dialog.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace karvolin::pellumo {

class FrmProperties : public windows::forms::ribbons::BannerCommandDialog {
    Q_OBJECT
public:
    FrmProperties();

    QLineEdit* textBox1 = nullptr;       // e-mail (column 0)
    QLineEdit* textBox2 = nullptr;       // name (1)
    QLineEdit* textBox5 = nullptr;       // company (2)
    QLineEdit* textBox3 = nullptr;       // status (3), read-only
    QPlainTextEdit* textBox4 = nullptr;  // memo (4)
    QCheckBox* checkBox1 = nullptr;      // the row's tick
};

}  // namespace karvolin::pellumo
