#pragma once
// The find dialog of the recipient list: one search text, Find and Cancel.
#include "platform/widgets/forms/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace karvolin::pellumo {

class FrmFind : public ::pellumo::platform::Form {
    Q_OBJECT
public:
    FrmFind();

    QLineEdit* textBox1 = nullptr;  // the search text
    QPushButton* findButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QLabel* label = nullptr;
};

}  // namespace karvolin::pellumo
