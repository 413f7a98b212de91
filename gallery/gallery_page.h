#pragma once
// The gallery's page registry. A page is a function that builds a widget
// showing one group of controls; pages register at static-initialisation time
// so that each group's file stands alone.
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace karvolin::gallery {

struct GalleryPage {
    QString key;    // file-name stem for --shots, e.g. "buttons"
    QString title;  // shown in the page list
    std::function<QWidget*()> create;
};

// Every registered page, sorted by title.
std::vector<GalleryPage> RegisteredPages();

struct PageRegistration {
    PageRegistration(QString key, QString title, std::function<QWidget*()> create);
};

// A window that --shots also writes, beside the pages (a dialog, say):
// create makes it (top-level, not shown); the shot deletes it afterwards.
struct GalleryShot {
    QString key;
    std::function<QWidget*()> create;
};
std::vector<GalleryShot> RegisteredShots();
struct ShotRegistration {
    ShotRegistration(QString key, std::function<QWidget*()> create);
};

}  // namespace karvolin::gallery

#define GALLERY_PAGE_CAT2(a, b) a##b
#define GALLERY_PAGE_CAT(a, b) GALLERY_PAGE_CAT2(a, b)
// GALLERY_PAGE("buttons", "Buttons", [] { return new ButtonsPage; });
#define GALLERY_PAGE(key, title, factory)                                     \
    static const ::karvolin::gallery::PageRegistration GALLERY_PAGE_CAT(      \
        galleryPage_, __LINE__){QStringLiteral(key), QStringLiteral(title), factory}
// GALLERY_SHOT("design-dialog", [] { return new SomeDialog; });
#define GALLERY_SHOT(key, factory)                                            \
    static const ::karvolin::gallery::ShotRegistration GALLERY_PAGE_CAT(      \
        galleryShot_, __LINE__){QStringLiteral(key), factory}
