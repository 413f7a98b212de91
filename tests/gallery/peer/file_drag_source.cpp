// A second program for the drag test under X: a small window that drags one
// file (as text/uri-list, offering copy, move and link) when the left button
// is pressed and moved in it, and prints the action the target chose. It
// keeps running afterwards, until it is ended.
//
//   gallery_file_drag_source FILE X Y
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextStream>
#include <QUrl>

namespace {

class Source : public QLabel {
public:
    explicit Source(QString file) : QLabel(QStringLiteral("drag me")), file_(std::move(file)) {
        setWindowTitle(QStringLiteral("file drag source"));
        setAlignment(Qt::AlignCenter);
        setStyleSheet(QStringLiteral("background: #ffe9a8;"));
    }

protected:
    void mousePressEvent(QMouseEvent* e) override { pressed_ = e->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton) || dragging_ ||
            (e->position().toPoint() - pressed_).manhattanLength() < QApplication::startDragDistance())
            return;
        dragging_ = true;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(file_)});
        drag->setMimeData(data);
        const Qt::DropAction a = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
        const char* name = a == Qt::LinkAction ? "link" : a == Qt::CopyAction ? "copy" : a == Qt::MoveAction ? "move" : "none";
        QTextStream(stdout) << "drag result: " << name << Qt::endl;
        // The drag returns before the target has read the data: the program
        // stays to answer it, and the caller ends it.
    }

private:
    QString file_;
    QPoint pressed_;
    bool dragging_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) {
        QTextStream(stderr) << "usage: gallery_file_drag_source FILE X Y\n";
        return 2;
    }
    Source source(QString::fromLocal8Bit(argv[1]));
    source.setGeometry(atoi(argv[2]), atoi(argv[3]), 200, 120);
    source.show();
    return app.exec();
}
