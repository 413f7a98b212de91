#include "application/windows/recipients/frm_properties.h"

#include "application/windows/resources/resources.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace karvolin::pellumo {

FrmProperties::FrmProperties()
{
    setWindowTitle(QStringLiteral("Properties"));
    resize(430, 380);
    bannerControl->SetTitle(tr("Recipient details"));
    bannerControl->SetDescription(tr("The address, name, company and memo of one recipient."));
    bannerControl->SetImage(Resources::email_to_friend());
    panelContent->SetBackColor(Qt::white);
    panelContent->SetUseSkin(false);

    const int labelX = 16, fieldX = 90, fieldW = 310;
    auto label = [&](const QString& text, int y) {
        auto* l = new QLabel(text, panelContent);
        l->setGeometry(labelX, y + 2, fieldX - labelX - 4, 20);
        return l;
    };
    auto line = [&](int y) {
        auto* e = new QLineEdit(panelContent);
        e->setGeometry(fieldX, y, fieldW, 22);
        return e;
    };
    // Creation order is the tab order: e-mail, name, company, status, memo, tick.
    label(QStringLiteral("Email:"), 14);
    textBox1 = line(14);
    label(QStringLiteral("Name:"), 44);
    textBox2 = line(44);
    label(QStringLiteral("Company:"), 74);
    textBox5 = line(74);
    label(QStringLiteral("Status:"), 104);
    textBox3 = line(104);
    textBox3->setReadOnly(true);
    // Shown, not edited: it looks like the panel around it.
    QPalette shown = textBox3->palette();
    shown.setColor(QPalette::Base, QColor(240, 240, 240));
    textBox3->setPalette(shown);
    label(QStringLiteral("Memo:"), 134);
    textBox4 = new QPlainTextEdit(panelContent);
    textBox4->setGeometry(fieldX, 134, fieldW, 64);
    textBox4->setTabChangesFocus(true);
    checkBox1 = new QCheckBox(QStringLiteral("Included in next email sending"), panelContent);
    checkBox1->setGeometry(fieldX, 206, fieldW, 22);
    checkBox1->setChecked(true);

    setTabOrder(textBox1, textBox2);
    setTabOrder(textBox2, textBox5);
    setTabOrder(textBox5, textBox3);
    setTabOrder(textBox3, textBox4);
    setTabOrder(textBox4, checkBox1);
    textBox1->setFocus();
}

}  // namespace karvolin::pellumo
