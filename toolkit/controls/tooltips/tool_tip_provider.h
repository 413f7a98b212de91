#pragma once
// Plain tool tips behind an interface: the control's own tool tip text.
#include <QImage>
#include <QObject>
#include <QString>
#include <QWidget>

namespace karvolin::windows::forms {

class IToolTipProvider {
public:
    virtual ~IToolTipProvider() = default;
    virtual bool Active() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual void SetToolTip(QWidget* control, const QString& text) = 0;
    // The plain tip shows the text only (image and title are not shown).
    virtual void SetToolTip(QWidget* control, const QImage& image, const QString& text, const QString& title) = 0;
};

class ToolTipProvider : public QObject, public IToolTipProvider {
    Q_OBJECT
public:
    explicit ToolTipProvider(QObject* parent = nullptr) : QObject(parent) {}
    bool Active() const override { return active_; }
    // While inactive, the tips of the controls set here stay hidden.
    void SetActive(bool active) override { active_ = active; }
    void SetToolTip(QWidget* control, const QString& text) override { SetToolTip(control, QImage(), text, QString()); }
    void SetToolTip(QWidget* control, const QImage& image, const QString& text, const QString& title) override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool active_ = true;
};

}  // namespace karvolin::windows::forms
