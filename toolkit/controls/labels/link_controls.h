// Link labels and a link-style button.
#pragma once

#include <QImage>
#include <QLabel>
#include <QUrl>
#include <functional>
#include <memory>

#include "toolkit/controls/panels/dividers.h"
#include "toolkit/skinning/painters.h"

namespace karvolin::windows::forms {

// A see-through label whose whole text is one link: underlined in the link
// colour, a hand cursor, LinkClicked on a left click.
class TransparentLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TransparentLinkLabel(QWidget* parent = nullptr);
    explicit TransparentLinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void LinkClicked();

protected:
    virtual void OnLinkClicked() { emit LinkClicked(); }
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // Enter or Space follows the link, as a click does.
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool pressed_ = false;
};

// Opens its Url when clicked. Only web and mail addresses (http, https,
// mailto) are handed on, so a link can never start a program or open a
// local file.
class UrlLinkLabel : public TransparentLinkLabel {
    Q_OBJECT
public:
    explicit UrlLinkLabel(QWidget* parent = nullptr);

    QString Url() const { return url_; }
    void SetUrl(const QString& url) { url_ = url; }
    static bool IsOpenable(const QUrl& url);
    // Hands the address to the desktop; QDesktopServices by default.
    std::function<bool(const QUrl&)> Opener;

protected:
    void OnLinkClicked() override;

private:
    QString url_;
};

class LinkButton : public DividerBase {
    Q_OBJECT
public:
    explicit LinkButton(QWidget* parent = nullptr);

    QString Text() const { return text_; }
    void SetText(const QString& text);
    QImage Image() const { return image_; }
    void SetImage(const QImage& image);
    bool HotTracking() const { return hotTracking_; }
    void SetHotTracking(bool on) { hotTracking_ = on; }
    bool ClickOnlyInContent() const { return clickOnlyInContent_; }
    void SetClickOnlyInContent(bool on) { clickOnlyInContent_ = on; }
    bool IsHot() const { return hot_; }
    void SetIsHot(bool hot);
    ButtonElementState State() const;
    std::shared_ptr<IButtonStatePainter> StatePainter;

    // Text and image together, centred in the client area.
    QRect ContentRectangle() const;
    QSize sizeHint() const override;

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QSize TextSize() const;

    QString text_;
    QImage image_;
    bool hotTracking_ = true;
    bool clickOnlyInContent_ = false;
    bool hot_ = false;
    bool leftDown_ = false;
};

}  // namespace karvolin::windows::forms
