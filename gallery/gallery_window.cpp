#include "gallery/gallery_window.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTextStream>

#include <algorithm>
#include <memory>

#include "gallery/gallery_page.h"

namespace karvolin::gallery {

GalleryWindow::GalleryWindow(QWidget* parent)
    : QWidget(parent), list_(new QListWidget(this)), stack_(new QStackedWidget(this)) {
    setWindowTitle(QStringLiteral("Karvolin toolkit gallery"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(stack_, 1);
    const auto pages = RegisteredPages();
    for (const auto& page : pages)
        list_->addItem(page.title);
    built_.assign(pages.size(), nullptr);
    // Wide enough for the longest title, so none is cut.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setFixedWidth(std::max(180, list_->sizeHintForColumn(0) + 2 * list_->frameWidth() + 8));
    if (pages.empty()) {
        stack_->addWidget(new QLabel(QStringLiteral("No pages."), stack_));
    }
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { ShowPage(row); });
    resize(900, 600);
    if (!pages.empty())
        list_->setCurrentRow(0);
}

int GalleryWindow::PageCount() const { return static_cast<int>(built_.size()); }

QString GalleryWindow::PageKey(int index) const {
    const auto pages = RegisteredPages();
    return index >= 0 && index < static_cast<int>(pages.size()) ? pages[index].key : QString();
}

QWidget* GalleryWindow::ShowPage(int index) {
    if (index < 0 || index >= PageCount())
        return nullptr;
    if (!built_[index]) {
        built_[index] = RegisteredPages()[index].create();
        stack_->addWidget(built_[index]);
    }
    if (list_->currentRow() != index)
        list_->setCurrentRow(index);  // comes back here through the signal
    stack_->setCurrentWidget(built_[index]);
    return built_[index];
}

bool GalleryWindow::WriteShots(const QString& folder) {
    if (!QDir().mkpath(folder))
        return false;
    bool ok = true;
    for (int i = 0; i < PageCount(); ++i) {
        ShowPage(i);
        // Let pending layouts, timers and paints run before grabbing.
        for (int turn = 0; turn < 5; ++turn)
            QApplication::processEvents();
        const QString path = QDir(folder).filePath(PageKey(i) + QStringLiteral(".png"));
        if (!grab().save(path)) {
            QTextStream(stderr) << "cannot write " << path << '\n';
            ok = false;
        }
    }
    for (const auto& shot : RegisteredShots()) {
        std::unique_ptr<QWidget> window(shot.create());
        window->show();
        for (int turn = 0; turn < 5; ++turn)
            QApplication::processEvents();
        const QString path = QDir(folder).filePath(shot.key + QStringLiteral(".png"));
        if (!window->grab().save(path)) {
            QTextStream(stderr) << "cannot write " << path << '\n';
            ok = false;
        }
    }
    return ok;
}

}  // namespace karvolin::gallery
