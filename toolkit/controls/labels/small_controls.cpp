/*
 * Switches a panel between tagged children, turns link clicks in a text browser into requests, and
 * repaints a see-through widget on resizing. A clicked link passes through LinkClicked to
 * OnNewWindowRequested, where subscribers take over or a local address is opened in place.
 */
#include "toolkit/controls/labels/small_controls.h"

namespace karvolin::windows::forms {

void TagSwitchPanel::SetSelectedItem(const QVariant& item) {
    if (item == selected_)
        return;
    selected_ = item;
    // Children are compared only at this moment; one added or retagged later waits for the next
    // change of the item.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->property("Tag") == item) {
            child->show();
            child->raise();
        } else {
            child->hide();
        }
    }
    emit SelectedItemChanged();
}

NewWindowWebBrowser::NewWindowWebBrowser(QWidget* parent) : QTextBrowser(parent) {
    // With this off, a click merely emits anchorClicked and the browser does not navigate by
    // itself.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &NewWindowWebBrowser::LinkClicked);
}

bool NewWindowWebBrowser::IsLocalAddress(const QUrl& url) {
    static const QStringList local{QString(), QStringLiteral("file"), QStringLiteral("qrc"), QStringLiteral("data")};
    // An address without a scheme is relative and counts as local, unless it names a host.
    return local.contains(url.scheme().toLower()) && (url.scheme().isEmpty() ? url.host().isEmpty() : true);
}

QVariant NewWindowWebBrowser::loadResource(int type, const QUrl& name) {
    // An invalid variant leaves the resource unloaded.
    return IsLocalAddress(name) ? QTextBrowser::loadResource(type, name) : QVariant();
}

void NewWindowWebBrowser::LinkClicked(const QUrl& url) {
    NewWindowEventArgs args{url, false};
    OnNewWindowRequested(args);
}

void NewWindowWebBrowser::OnNewWindowRequested(NewWindowEventArgs& e) {
    if (!NewWindowRequested.Empty()) {
        NewWindowRequested.Raise(this, e);
        return;
    }
    e.Cancel = true;
    if (IsLocalAddress(e.Uri))
        setSource(source().resolved(e.Uri));
}

DoubleBufferedControl::DoubleBufferedControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void DoubleBufferedControl::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    update();
}

}  // namespace karvolin::windows::forms
