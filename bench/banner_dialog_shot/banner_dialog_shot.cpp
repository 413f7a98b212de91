// banner_dialog_shot OUT.png: shows a sample BannerCommandDialog with its
// command bar (and one extra button in the left panel), waits for it to be
// painted and writes the window's picture.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

#include "shell/ribbons/banner_command_dialog.h"

using namespace karvolin::windows::forms;
using namespace karvolin::windows::forms::ribbons;

namespace {

QImage envelope() {
    QImage img(48, 48, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 90, 140), 2));
    p.setBrush(QColor(250, 240, 200));
    p.drawRoundedRect(QRectF(4, 10, 40, 28), 3, 3);
    p.drawLine(QPointF(5, 11), QPointF(24, 26));
    p.drawLine(QPointF(43, 11), QPointF(24, 26));
    return img;
}

class Sample : public BannerCommandDialog {
public:
    Sample() {
        setWindowTitle("Properties");
        resize(420, 300);
        bannerControl->SetTitle("Recipient details");
        bannerControl->SetDescription("Address, name and company of the recipient.");
        bannerControl->SetImage(envelope());
        panelContent->SetBackColor(Qt::white);
        panelContent->SetUseSkin(false);
        const char* labels[] = {"Email:", "Name:", "Company:"};
        for (int i = 0; i < 3; ++i) {
            auto* l = new QLabel(labels[i], panelContent);
            l->setGeometry(16, 18 + i * 32, 70, 20);
            auto* e = new QLineEdit(panelContent);
            e->setGeometry(90, 16 + i * 32, 300, 22);
        }
        auto* c = new QCheckBox("Included in next email sending", panelContent);
        c->setGeometry(90, 116, 300, 22);
        c->setChecked(true);
        auto* defaults = new KButton(commandBottomBar->LeftPanel());
        defaults->resize(90, 25);
        defaults->setText("Defaults");
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("banner_dialog.png");
    Sample dialog;
    dialog.Show();
    int rc = 1;
    QTimer::singleShot(300, [&] {
        rc = dialog.grab().save(out) ? 0 : 1;
        dialog.Close();
        app.quit();
    });
    app.exec();
    return rc;
}
