// Drag and drop: a list taking dropped files, a list taking dropped web
// links, link and deferred-file drag sources, a strip whose items light up
// under a drag, the visual drag cursors, and a borderless sample window that
// keeps its place and size between runs.
//
// Each drop is also written to standard output, and when the page is shown
// it writes where its targets are on the screen, so that a script driving
// the pointer can find them.
#include <QDir>
#include <QDrag>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "gallery/gallery_page.h"
#include "toolkit/controls/dragdrop/data_object.h"
#include "toolkit/controls/dragdrop/drag_helpers.h"
#include "toolkit/controls/dragdrop/drop_targets.h"
#include "toolkit/controls/dragdrop/tool_strip_drop_targets.h"
#include "toolkit/controls/dragdrop/visual_cursor.h"
#include "toolkit/controls/dragdrop/web_link_drag_data.h"
#include "toolkit/controls/utilities/window_drag_resizer.h"
#include "toolkit/controls/utilities/window_placement.h"
#include "toolkit/skinning/toolstrips/tool_strip_items.h"
#include "toolkit/skinning/toolstrips/tool_strips.h"

namespace karvolin::gallery {
namespace {

using namespace windows::forms;

void Say(const QString& line) {
    QTextStream out(stdout);
    out << line << '\n';
    out.flush();
}

QString ActionName(Qt::DropAction a) {
    switch (a) {
    case Qt::CopyAction:
        return QStringLiteral("copy");
    case Qt::MoveAction:
        return QStringLiteral("move");
    case Qt::LinkAction:
        return QStringLiteral("link");
    default:
        return QStringLiteral("none");
    }
}

QString Where(const QWidget* w) {
    const QPoint p = w->mapToGlobal(QPoint(0, 0));
    return QStringLiteral("%1,%2,%3,%4").arg(p.x()).arg(p.y()).arg(w->width()).arg(w->height());
}

// Takes any drag that carries a web link: shell entries or what browsers
// and file managers send.
class LinkDropTarget : public DropTargetBase {
public:
    using DropTargetBase::DropTargetBase;
    std::function<void(const WebLinkDragData&)> Dropped;

protected:
    void OnDragEnter(QDragEnterEvent* e) override {
        const Qt::DropAction a = WebLinkDragData::Create(e->mimeData()) ? FileDropTarget::FileDropAction(e->possibleActions())
                                                                        : Qt::IgnoreAction;
        e->setDropAction(a);
        e->setAccepted(a != Qt::IgnoreAction);
    }
    void OnDragDrop(QDropEvent* e) override {
        const auto link = WebLinkDragData::Create(e->mimeData());
        const Qt::DropAction a = FileDropTarget::FileDropAction(e->possibleActions());
        if (!link || a == Qt::IgnoreAction)
            return;
        e->setDropAction(a);
        e->accept();
        if (Dropped)
            Dropped(*link);
    }
};

// A label that starts a drag once the pointer leaves the drag rectangle.
class DragLabel : public QLabel {
public:
    DragLabel(const QString& text, std::function<void(QWidget*)> start, QWidget* parent)
        : QLabel(text, parent), start_(std::move(start)) {
        setFrameShape(QFrame::StyledPanel);
        setMargin(6);
        setCursor(Qt::OpenHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            pressed_ = e->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if ((e->buttons() & Qt::LeftButton) && pressed_ &&
            DragHelpers::IsOutsideDragRectangle(*pressed_, e->position().toPoint())) {
            pressed_.reset();
            start_(this);
        }
    }
    void mouseReleaseEvent(QMouseEvent*) override { pressed_.reset(); }

private:
    std::function<void(QWidget*)> start_;
    std::optional<QPoint> pressed_;
};

// A borderless window moved and resized by the drag resizer, whose place,
// size and state are kept in the application settings.
class PlacementSample : public Form {
public:
    PlacementSample() : placement_(this, QStringLiteral("GalleryPlacementSample")) {
        SetText(QStringLiteral("Placement sample"));
        SetFormBorderStyle(::pellumo::platform::FormBorderStyle::None);
        SetDeleteOnDispose(true);
        setMinimumSize(220, 140);
        move(140, 160);
        resize(360, 220);
        auto* close = new QPushButton(QStringLiteral("Close"), this);
        close->setObjectName(QStringLiteral("sampleClose"));
        close->setGeometry(10, 10, 80, 26);
        connect(close, &QPushButton::clicked, this, [this] { Close(); });
        resizer_ = new FormDragResizer(this);
        resizer_->ResizeBorder = PaddingF::All(8);
        resizer_->DoubleClickMaximize = true;
        placement_.Attach();
        // Saved at once, so the place survives however the gallery ends.
        connect(this, &Form::FormClosed, this, [this] {
            placement_.Settings().Save();
            Say(QStringLiteral("sample window stored at %1,%2,%3,%4 %5")
                    .arg(pos().x())
                    .arg(pos().y())
                    .arg(width())
                    .arg(height())
                    .arg(WindowSettings::StateName(WindowState())));
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(214, 230, 250));
        p.setPen(QColor(40, 80, 150));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.drawRect(rect().adjusted(7, 7, -8, -8));
        p.drawText(rect().adjusted(12, 44, -12, -12), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("Drag inside to move, drag the 8-pixel border to resize, double-click to "
                                  "maximise or restore. Close it and open it again: it comes back where it was."));
    }

private:
    FormSettingsAccessor placement_;
    FormDragResizer* resizer_ = nullptr;
};

QLabel* Picture(const QImage& image, const QString& tip, QWidget* parent) {
    auto* label = new QLabel(parent);
    QImage shown(image.size(), QImage::Format_ARGB32);
    // A checker shows where the picture is transparent.
    QPainter p(&shown);
    for (int y = 0; y < shown.height(); y += 8)
        for (int x = 0; x < shown.width(); x += 8)
            p.fillRect(x, y, 8, 8, ((x + y) / 8) % 2 ? QColor(235, 235, 235) : QColor(255, 255, 255));
    p.drawImage(0, 0, image);
    p.end();
    label->setPixmap(QPixmap::fromImage(shown));
    label->setToolTip(tip);
    return label;
}

class DragDropPage : public QWidget {
public:
    DragDropPage() {
        auto* grid = new QGridLayout(this);
        status_ = new QLabel(QStringLiteral("Drop something on a list."), this);

        auto* files = new QGroupBox(QStringLiteral("File drop target"), this);
        auto* filesLayout = new QVBoxLayout(files);
        fileList_ = new QListWidget(files);
        fileList_->setObjectName(QStringLiteral("fileDropList"));
        fileList_->setMinimumHeight(110);
        filesLayout->addWidget(new QLabel(QStringLiteral("Files are taken as a link or a copy, never moved."), files));
        filesLayout->addWidget(fileList_);
        fileTarget_ = new FileDropTarget(this);
        fileTarget_->SetTarget(fileList_);
        connect(fileTarget_, &FileDropTarget::filesDropped, this, [this](const QStringList& paths) {
            fileList_->addItems(paths);
            status_->setText(QStringLiteral("%1 file(s) dropped.").arg(paths.size()));
            Say(QStringLiteral("files dropped: %1").arg(paths.join(QStringLiteral(", "))));
        });
        grid->addWidget(files, 0, 0);

        auto* links = new QGroupBox(QStringLiteral("Web-link drop target"), this);
        auto* linksLayout = new QVBoxLayout(links);
        linkList_ = new QListWidget(links);
        linkList_->setObjectName(QStringLiteral("linkDropList"));
        linkList_->setMinimumHeight(110);
        linksLayout->addWidget(linkList_);
        auto* sources = new QHBoxLayout;
        sources->addWidget(new DragLabel(
            QStringLiteral("Drag this link"),
            [](QWidget* from) {
                WebLinkDragData(QStringLiteral("https://example.org/docs"), QStringLiteral("Docs")).DoDragDrop(from);
            },
            links));
        sources->addWidget(new DragLabel(
            QStringLiteral("Drag a deferred file"),
            [this](QWidget* from) {
                // The file is made only when a target takes the drop.
                auto* data = new DeferredFileDataObject({QDir(deferredFolder_.path()).filePath(
                    QStringLiteral("deferred-%1.txt").arg(++deferredCount_))});
                auto* drag = new QDrag(from);
                drag->setMimeData(data);
                drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
            },
            links));
        linksLayout->addLayout(sources);
        // A strip whose items light up under a drag and take the drop.
        auto* strip = new ToolStrip(links);
        strip->setObjectName(QStringLiteral("dropStrip"));
        auto* inbox = new ToolStripButton(QStringLiteral("Inbox"), strip);
        auto* archive = new ToolStripButton(QStringLiteral("Archive"), strip);
        strip->addAction(inbox);
        strip->addAction(archive);
        strip->addAction(new ToolStripButton(QStringLiteral("No target"), strip));
        auto* stripTargets = new ToolStripDropTargetManager(strip, this);
        const auto takeDrop = [this](ToolStripDropTarget* target, const QString& name) {
            connect(target, &ToolStripDropTarget::DragDrop, this, [this, name](QDropEvent*) {
                status_->setText(QStringLiteral("Dropped on %1.").arg(name));
                Say(QStringLiteral("strip drop: %1").arg(name));
            });
        };
        takeDrop(stripTargets->AddTarget(inbox, QStringLiteral("Drop into Inbox"), QColor(255, 214, 110)), inbox->text());
        takeDrop(stripTargets->AddTarget(archive, std::nullopt, QColor(160, 220, 160)), archive->text());
        linksLayout->addWidget(strip);
        auto* linkTarget = new LinkDropTarget(this);
        linkTarget->SetTarget(linkList_);
        linkTarget->Dropped = [this](const WebLinkDragData& link) {
            const QString title = link.Title().isNull() ? QStringLiteral("(no title)") : link.Title();
            linkList_->addItem(QStringLiteral("%1 \u2014 %2").arg(title, link.URL()));
            status_->setText(QStringLiteral("Link dropped."));
            Say(QStringLiteral("link dropped: %1 | %2").arg(link.URL(), title));
        };
        grid->addWidget(links, 1, 0);

        auto* cursors = new QGroupBox(QStringLiteral("Visual drag cursors"), this);
        auto* cursorsLayout = new QGridLayout(cursors);
        VisualCursorProvider provider(VisualCursorFactory::Create(QStringLiteral("3 recipients"), 100, 30));
        provider.VisualCursor->TextBox.Visible = true;
        const Qt::DropAction effects[] = {Qt::IgnoreAction, Qt::CopyAction, Qt::MoveAction};
        int column = 0;
        for (Qt::DropAction effect : effects) {
            provider.SetEffect(effect);
            provider.UpdateCursor(true);
            cursorsLayout->addWidget(Picture(provider.CursorFactory.CursorBitmap, ActionName(effect), cursors), 0,
                                     column);
            cursorsLayout->addWidget(new QLabel(ActionName(effect), cursors), 1, column++);
        }
        // Dragged along: the picture alone; the platform draws the arrow.
        dragPicture_ = provider.ComposeBitmap(false);
        dragHotSpot_ = provider.CursorFactory.HotSpot();
        DragCursorGenerator generator;
        generator.Text = QStringLiteral("campaign.xml");
        generator.Font = QFont(QStringLiteral("DejaVu Sans"), 9);
        generator.Image = QImage(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-32.png"));
        if (generator.Image.isNull()) {
            generator.Image = QImage(32, 40, QImage::Format_ARGB32);
            generator.Image.fill(QColor(250, 220, 120));
        }
        generator.SetImageSize(QSize(32, 40));
        generator.SetTextAlign(ContentAlignment::MiddleCenter);
        cursorsLayout->addWidget(Picture(generator.Generate(QSize(200, 60)), QStringLiteral("drag picture"), cursors),
                                 0, column);
        cursorsLayout->addWidget(new QLabel(QStringLiteral("drag picture"), cursors), 1, column);
        cursorsLayout->addWidget(new DragLabel(
                                     QStringLiteral("Drag with the visual cursor"),
                                     [this](QWidget* from) {
                                         auto* drag = new QDrag(from);
                                         auto* data = new QMimeData;
                                         data->setText(QStringLiteral("3 recipients"));
                                         drag->setMimeData(data);
                                         drag->setPixmap(QPixmap::fromImage(dragPicture_));
                                         drag->setHotSpot(dragHotSpot_);
                                         drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
                                     },
                                     cursors),
                                 2, 0, 1, 4);
        cursorsLayout->setRowStretch(3, 1);
        grid->addWidget(cursors, 0, 1);

        auto* placement = new QGroupBox(QStringLiteral("Window placement and drag resizer"), this);
        auto* placementLayout = new QVBoxLayout(placement);
        open_ = new QPushButton(QStringLiteral("Open sample window"), placement);
        open_->setObjectName(QStringLiteral("openSample"));
        connect(open_, &QPushButton::clicked, this, [] { (new PlacementSample)->Show(); });
        placementLayout->addWidget(new QLabel(
            QStringLiteral("The sample opens maximised the first time, then as it was left."), placement));
        placementLayout->addWidget(open_);
        placementLayout->addStretch();
        grid->addWidget(placement, 1, 1);
        grid->addWidget(status_, 2, 0, 1, 2);
    }

protected:
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        Say(QStringLiteral("dragdrop targets: files=%1 links=%2 open=%3")
                .arg(Where(fileList_), Where(linkList_), Where(open_)));
    }

private:
    QLabel* status_ = nullptr;
    QListWidget* fileList_ = nullptr;
    QListWidget* linkList_ = nullptr;
    QPushButton* open_ = nullptr;
    FileDropTarget* fileTarget_ = nullptr;
    QImage dragPicture_;
    QPoint dragHotSpot_;
    QTemporaryDir deferredFolder_;
    int deferredCount_ = 0;
};

}  // namespace

GALLERY_PAGE("dragdrop", "Drag and drop", [] { return new DragDropPage; });

}  // namespace karvolin::gallery
