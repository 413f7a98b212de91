// An editable record for the property grid tests.
#pragma once

#include <QObject>

#include "foundation/framework/observable_object.h"

class SampleSettings : public karvolin::framework::ObservableObject {
    Q_OBJECT
    Q_CLASSINFO("SecretProperties", "Token")
    Q_PROPERTY(QString Host READ Host WRITE SetHost NOTIFY AnyPropertyChanged)
    Q_PROPERTY(int Port READ Port WRITE SetPort NOTIFY AnyPropertyChanged)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QString Password READ Password WRITE SetPassword NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QString Token READ Token WRITE SetToken NOTIFY AnyPropertyChanged)
    Q_PROPERTY(Mode Delivery READ Delivery WRITE SetDelivery NOTIFY AnyPropertyChanged)
    Q_PROPERTY(int Count READ Count)
public:
    enum Mode { Direct, Relay };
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
    int Count() const { return 3; }

private:
    QString host_ = "mail.example.org";
    int port_ = 25;
    bool enabled_ = true;
    QString password_ = "s3cret";
    QString token_;
    Mode mode_ = Direct;
};
