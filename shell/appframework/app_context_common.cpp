/*
 * Keeps the process's names and text language behind one mutex and copies them into the Qt
 * application. The name setters only store, while Setup stores the language and applies
 * everything. Applying may happen before the application object exists, when just the names reach
 * Qt, and again afterwards, when the translation can be loaded as well. The icon belongs to each
 * context object and is not covered by the mutex.
 */
#include "shell/appframework/app_context_common.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTranslator>

namespace karvolin::appframework {

namespace {
struct Names {
    QMutex mutex;
    QString company;
    QString product;
    QString language;
    QPointer<QTranslator> translator;  // owned by the application
};
Names& names() {
    // Never deleted, so the names stay usable while other static objects are destroyed at exit.
    static Names* const n = new Names();
    return *n;
}
}  // namespace

AppContextCommon::AppContextCommon() = default;
AppContextCommon::~AppContextCommon() = default;

QString AppContextCommon::CompanyName() {
    QMutexLocker lock(&names().mutex);
    return names().company;
}

void AppContextCommon::SetCompanyName(const QString& name) {
    QMutexLocker lock(&names().mutex);
    names().company = name;
}

QString AppContextCommon::ProductName() {
    QMutexLocker lock(&names().mutex);
    return names().product;
}

void AppContextCommon::SetProductName(const QString& name) {
    QMutexLocker lock(&names().mutex);
    names().product = name;
}

QString AppContextCommon::ProductVersion() { return QCoreApplication::applicationVersion(); }

QString AppContextCommon::TextLanguage() {
    QMutexLocker lock(&names().mutex);
    return names().language;
}

void AppContextCommon::Setup(const QString& textLanguage) {
    {
        // The inner block releases the mutex before ApplyToApplication locks it again; QMutex is
        // not recursive, so holding it would deadlock.
        QMutexLocker lock(&names().mutex);
        names().language = textLanguage;
    }
    ApplyToApplication();
}

void AppContextCommon::ApplyToApplication() {
    QString company, product, language;
    {
        QMutexLocker lock(&names().mutex);
        company = names().company;
        product = names().product;
        language = names().language;
    }
    // The names may be set before the application object exists.
    if (!company.isEmpty())
        QCoreApplication::setOrganizationName(company);
    if (!product.isEmpty()) {
        QCoreApplication::setApplicationName(product);
        QGuiApplication::setApplicationDisplayName(product);
    }
    auto* app = QCoreApplication::instance();
    if (app == nullptr || language.isEmpty())
        return;
    QMutexLocker lock(&names().mutex);
    // An installed translator stays, even if Setup later names another language. The pointer
    // clears itself when the application deletes its children, so a new application object gets
    // its own.
    if (!names().translator.isNull())
        return;
    // English texts need no translation of the standard dialogs; another
    // language takes Qt's own when it is installed.
    auto* translator = new QTranslator(app);
    // The language "de" looks for qtbase_de. A failed load leaves the pointer null, so the next
    // call tries again.
    if (translator->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        names().translator = translator;
    } else {
        delete translator;
    }
}

void AppContextCommon::SetAppIcon(const QIcon& icon) {
    appIcon_ = icon;
    // Without a GUI application the icon is only stored and announced.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        QGuiApplication::setWindowIcon(icon);
    emit AppIconChanged();
}

}  // namespace karvolin::appframework
