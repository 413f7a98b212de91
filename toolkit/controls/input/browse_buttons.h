// Buttons that ask for a folder or a file and put the chosen path into a
// target control (its text, or a named property).
#pragma once

#include <QList>
#include <QPointer>
#include <QPushButton>

#include "foundation/viewmodel/dialog_services.h"

namespace karvolin::windows::forms {

class BrowseButton : public QPushButton {
    Q_OBJECT
public:
    explicit BrowseButton(QWidget* parent = nullptr);
    QWidget* TargetControl() const { return target_.data(); }
    void SetTargetControl(QWidget* target) { target_ = target; }
    QString TargetProperty() const { return targetProperty_; }
    void SetTargetProperty(const QString& name) { targetProperty_ = name; }

protected:
    // Without a target nothing; else the target's text, or its named
    // property, becomes path.
    void SetTargetValue(const QString& path);
    virtual void OnClick() {}

private:
    QPointer<QWidget> target_;
    QString targetProperty_;
};

class FolderBrowseButton : public BrowseButton {
    Q_OBJECT
public:
    explicit FolderBrowseButton(QWidget* parent = nullptr) : BrowseButton(parent) {}

protected:
    void OnClick() override;
};

class SaveFileBrowseButton : public BrowseButton {
    Q_OBJECT
public:
    explicit SaveFileBrowseButton(QWidget* parent = nullptr) : BrowseButton(parent) {}
    QString Filter;

protected:
    void OnClick() override;
};

class OpenFileBrowseButton : public BrowseButton {
    Q_OBJECT
public:
    explicit OpenFileBrowseButton(QWidget* parent = nullptr) : BrowseButton(parent) {}
    QString Title;
    QString Filter;
    QList<FileFilter::Entry> Filters;
    // Filter when set, else the text of Filters.
    QString EffectiveFilter() const;

protected:
    void OnClick() override;
};

}  // namespace karvolin::windows::forms
