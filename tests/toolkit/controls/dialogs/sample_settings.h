// An editable record for the property grid tests.
#pragma once

#include <QObject>

#include "toolkit/controls/dialogs/property_edit_dialog.h"

// Gives the property grid two view models to work on. SampleSettings holds one property of each
// kind a grid has to tell apart: text, number, flag, enum, secret, read-only value and command.
// Its setters hand the property name, the backing field and the new value to SetProperty, so every
// edit takes one path. SelfDescribing also implements IEditableDialog and counts the Save and
// Cancel calls it gets.
class SampleSettings : public karvolin::windows::forms::EditViewModel {
    Q_OBJECT
    Q_CLASSINFO("SecretProperties", "Token")
    Q_PROPERTY(QString Host READ Host WRITE SetHost NOTIFY AnyPropertyChanged)
    Q_PROPERTY(int Port READ Port WRITE SetPort NOTIFY AnyPropertyChanged)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QString Password READ Password WRITE SetPassword NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QString Token READ Token WRITE SetToken NOTIFY AnyPropertyChanged)
    Q_PROPERTY(Mode Delivery READ Delivery WRITE SetDelivery NOTIFY AnyPropertyChanged)
    Q_PROPERTY(int Count READ Count)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandReset READ CommandReset CONSTANT)
public:
    enum Mode { Direct, Relay };
    // Registers Mode with the meta-object system, so Direct and Relay can be listed and turned
    // into names at run time.
    Q_ENUM(Mode)

    QString Host() const { return host_; }
    void SetHost(const QString& v) { SetProperty("Host", host_, v); }
    int Port() const { return port_; }
    void SetPort(int v) { SetProperty("Port", port_, v); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { SetProperty("Enabled", enabled_, v); }
    QString Password() const { return password_; }
    void SetPassword(const QString& v) { SetProperty("Password", password_, v); }
    QString Token() const { return token_; }
    void SetToken(const QString& v) { SetProperty("Token", token_, v); }
    Mode Delivery() const { return mode_; }
    void SetDelivery(Mode v) { SetProperty("Delivery", mode_, v); }
    // Has no setter behind it, so the meta-object system reports Count as not writable.
    int Count() const { return 3; }
    karvolin::windows::ViewModelCommand* CommandReset() {
        // Made on the first read and kept, so later reads return the same pointer, as CONSTANT
        // promises. The reset runs through SetPort and so takes the same path as an edit.
        if (!reset_)
            reset_ = CreateCommand("Reset", [this] { SetPort(25); });
        return reset_;
    }

private:
    QString host_ = "mail.example.org";
    int port_ = 25;
    bool enabled_ = true;
    QString password_ = "s3cret";
    QString token_;
    Mode mode_ = Direct;
    karvolin::windows::ViewModelCommand* reset_ = nullptr;
};

// A view model that describes its own edit dialog.
class SelfDescribing : public karvolin::windows::forms::EditViewModel, public karvolin::windows::IEditableDialog {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY AnyPropertyChanged)
public:
    QString Name() const { return name_; }
    void SetName(const QString& v) { SetProperty("Name", name_, v); }
    QString Title() const override { return "Own title"; }
    QVariant Image() const override { return {}; }
    QString Description() const override { return "Own description"; }
    bool SupportCancel() const override { return supportCancel; }
    void Save() override { ++saves; }
    void Cancel() override { ++cancels; }
    // Public so that a test can switch the answer of SupportCancel; false until then.
    bool supportCancel = false;
    int saves = 0;
    int cancels = 0;

private:
    QString name_ = "n";
};
