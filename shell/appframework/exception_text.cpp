#include "shell/appframework/exception_text.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace karvolin::appframework {

namespace {

QString demangle(const std::type_info* type) {
    if (type == nullptr)
        return QStringLiteral("unknown exception");
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                std::free);
    QString text = QString::fromUtf8(status == 0 && name ? name.get() : type->name());
    // std::throw_with_nested wraps the thrown type; the wrapped one is meant.
    const QString wrapper = QStringLiteral("std::_Nested_exception<");
    if (text.startsWith(wrapper) && text.endsWith(QLatin1Char('>')))
        text = text.mid(wrapper.size(), text.size() - wrapper.size() - 1);
    return text;
}

// The type and message of one level; next is the error it was raised from.
QString describe(std::exception_ptr error, std::exception_ptr& next) {
    next = nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        if (const auto* nested = dynamic_cast<const std::nested_exception*>(&e))
            next = nested->nested_ptr();
        const QString message = QString::fromUtf8(e.what());
        const QString type = demangle(&typeid(e));
        return message.isEmpty() ? type : type + QStringLiteral(": ") + message;
    } catch (...) {
        return demangle(abi::__cxa_current_exception_type());
    }
}

}  // namespace

QString ExceptionText::TypeName(std::exception_ptr error) {
    if (!error)
        return QStringLiteral("no error");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return demangle(&typeid(e));
    } catch (...) {
        return demangle(abi::__cxa_current_exception_type());
    }
}

QString ExceptionText::FullText(std::exception_ptr error) {
    if (!error)
        return QStringLiteral("no error");
    QString text;
    // A chain is short; the bound only guards against a cycle of rethrows.
    for (int depth = 0; error && depth < 32; ++depth) {
        std::exception_ptr next;
        const QString line = describe(error, next);
        text += depth == 0 ? line : QStringLiteral("\n ---> ") + line;
        error = next;
    }
    return text;
}

}  // namespace karvolin::appframework
