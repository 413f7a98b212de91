#pragma once
// The gallery's main window: the page list on the left, the chosen page on
// the right. Pages are built when first shown.
#include <QWidget>

#include <vector>

class QListWidget;
class QStackedWidget;

namespace karvolin::gallery {

class GalleryWindow : public QWidget {
    Q_OBJECT
public:
    explicit GalleryWindow(QWidget* parent = nullptr);

    int PageCount() const;
    QString PageKey(int index) const;
    // Shows the page, building it on first use; returns the page's widget.
    QWidget* ShowPage(int index);
    // Writes each page, shown in turn, to DIR/<key>.png; false when one
    // could not be written.
    bool WriteShots(const QString& folder);

private:
    QListWidget* list_;
    QStackedWidget* stack_;
    std::vector<QWidget*> built_;
};

}  // namespace karvolin::gallery
