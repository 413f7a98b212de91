#include "gallery/gallery_page.h"

#include <algorithm>

namespace karvolin::gallery {

namespace {
std::vector<GalleryPage>& Pages() {
    static std::vector<GalleryPage> pages;
    return pages;
}
std::vector<GalleryShot>& Shots() {
    static std::vector<GalleryShot> shots;
    return shots;
}
}  // namespace

PageRegistration::PageRegistration(QString key, QString title, std::function<QWidget*()> create) {
    Pages().push_back({std::move(key), std::move(title), std::move(create)});
}

std::vector<GalleryPage> RegisteredPages() {
    auto pages = Pages();
    std::sort(pages.begin(), pages.end(),
              [](const GalleryPage& a, const GalleryPage& b) { return a.title < b.title; });
    return pages;
}

ShotRegistration::ShotRegistration(QString key, std::function<QWidget*()> create) {
    Shots().push_back({std::move(key), std::move(create)});
}

std::vector<GalleryShot> RegisteredShots() { return Shots(); }

}  // namespace karvolin::gallery
