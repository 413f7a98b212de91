// A panel showing the children tagged with its selected item, a browser
// that reports new-window requests, and three small controls.
#pragma once

#include <QImage>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVariant>

#include "foundation/framework/event.h"
#include "toolkit/controls/panels/text_panels.h"

namespace karvolin::windows::forms {

// Shows exactly the children whose "Tag" property equals SelectedItem.
class TagSwitchPanel : public TextPanel {
    Q_OBJECT
    Q_PROPERTY(QVariant SelectedItem READ SelectedItem WRITE SetSelectedItem NOTIFY SelectedItemChanged)
public:
    explicit TagSwitchPanel(QWidget* parent = nullptr) : TextPanel(parent) {}
    static void SetTag(QWidget* child, const QVariant& tag) { child->setProperty("Tag", tag); }
    QVariant SelectedItem() const { return selected_; }
    void SetSelectedItem(const QVariant& item);

signals:
    void SelectedItemChanged();

private:
    QVariant selected_;
};

struct NewWindowEventArgs {
    QUrl Uri;
    bool Cancel = false;
};

// A browser without scripts or network loads. Every link followed is a
// request for a new window: subscribers of NewWindowRequested decide;
// without subscribers the browser follows local links itself and leaves
// any other address alone.
class NewWindowWebBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit NewWindowWebBrowser(QWidget* parent = nullptr);

    framework::Event<QObject*, NewWindowEventArgs&> NewWindowRequested;

    // Documents and resources come only from files, resources and inline data.
    static bool IsLocalAddress(const QUrl& url);
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    virtual void OnNewWindowRequested(NewWindowEventArgs& e);

private:
    void LinkClicked(const QUrl& url);
};

class ImageTabPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    QImage Image() const { return image_; }
    void SetImage(const QImage& image) { image_ = image; }

private:
    QImage image_;
};

class PlainTabControl : public QTabWidget {
    Q_OBJECT
public:
    using QTabWidget::QTabWidget;
};

// Self-painted and see-through; repaints on every size change.
class DoubleBufferedControl : public QWidget {
    Q_OBJECT
public:
    explicit DoubleBufferedControl(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* e) override;
};

}  // namespace karvolin::windows::forms
