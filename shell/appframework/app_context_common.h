#pragma once
// The application context: the names the process runs under and the
// application icon that windows take as their own.
//
//   class MyAppContext : public AppContextCommonGeneric<MyAppContext> {};
//   MyAppContext::Default().SetAppIcon(icon);   // at start-up
//   setWindowIcon(MyAppContext::Default().AppIcon());   // in a window
//
// The names are process-wide (static): CompanyName and ProductName name the
// per-user settings and data folders; Setup records the language the
// program's own texts are written in, so that the toolkit's standard dialogs
// speak the same language. They are applied to the Qt application when the
// starter has made it (ApplyToApplication).
#include <QIcon>
#include <QObject>
#include <QString>

#include "foundation/framework/default_object.h"

namespace karvolin::appframework {

class AppContextCommon : public QObject {
    Q_OBJECT
public:
    AppContextCommon();
    ~AppContextCommon() override;

    // --- process-wide names ---------------------------------------------
    static QString CompanyName();
    static void SetCompanyName(const QString& name);
    static QString ProductName();
    static void SetProductName(const QString& name);
    // The version of the program (the Qt application's version, set by the
    // program before it starts).
    static QString ProductVersion();
    // The language of the program's texts ("en"); empty until Setup.
    static QString TextLanguage();
    static void Setup(const QString& textLanguage);
    // Hands the names to the Qt application and loads the standard dialogs'
    // translation for the text language (none is needed for English).
    // Without an application only the names are set; safe to call again.
    static void ApplyToApplication();

    // --- this context -----------------------------------------------------
    QIcon AppIcon() const { return appIcon_; }
    // Also becomes the application's default window icon, so that dialogs
    // without an icon of their own show it.
    void SetAppIcon(const QIcon& icon);

signals:
    void AppIconChanged();

private:
    QIcon appIcon_;
};

// The typed singleton of an application's context class, closed over that
// class: Default() is made on first use and is the same object ever after.
template <class TContext>
class AppContextCommonGeneric : public AppContextCommon, public framework::DefaultObject<TContext> {
public:
    using framework::DefaultObject<TContext>::Default;
};

}  // namespace karvolin::appframework
