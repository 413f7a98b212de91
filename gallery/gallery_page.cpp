#include "gallery/gallery_page.h"

#include <algorithm>

namespace karvolin::gallery {

namespace {
std::vector<GalleryPage>& Pages() {
    static std::vector<GalleryPage> pages;
    return pages;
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

}  // namespace karvolin::gallery
