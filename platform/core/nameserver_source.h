#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace pellumo::platform {

// Where the machine's DNS servers come from: the `nameserver` lines of the
// resolver configuration. The source is a replaceable function so that tests
// hand in a fixture and never look at the machine's own servers.
class NameserverSource {
public:
    using Reader = std::function<QByteArray()>;

    // The addresses of the `nameserver` lines, in file order (duplicates
    // kept, as the file lists them). Unreadable or absent file: empty.
    static QStringList Nameservers();
    // Parses resolv.conf text: "nameserver <address>" lines, comments
    // (# or ;) and other keywords ignored, a zone suffix (%eth0) kept.
    static QStringList Parse(const QByteArray& resolvConf);

    // Replaces the reader (an empty function restores /etc/resolv.conf) and
    // returns the previous one.
    static Reader SetReader(Reader reader);
    static QString DefaultPath() { return QStringLiteral("/etc/resolv.conf"); }
};

// Test helper: a fixed resolv.conf text while alive.
class ScopedNameserverFixture {
public:
    explicit ScopedNameserverFixture(QByteArray resolvConf);
    ~ScopedNameserverFixture();
    ScopedNameserverFixture(const ScopedNameserverFixture&) = delete;
    ScopedNameserverFixture& operator=(const ScopedNameserverFixture&) = delete;

private:
    NameserverSource::Reader previous_;
};

}  // namespace pellumo::platform
