#include "platform/core/nameserver_source.h"

#include <QFile>
#include <QMutex>

#include <arpa/inet.h>

namespace pellumo::platform {

namespace {

QMutex readerLock;
NameserverSource::Reader& currentReader()
{
    static NameserverSource::Reader reader;
    return reader;
}

QByteArray readSystemFile()
{
    QFile f(NameserverSource::DefaultPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(1 << 20);
}

}  // namespace

QStringList NameserverSource::Parse(const QByteArray& resolvConf)
{
    QStringList out;
    for (QByteArray line : resolvConf.split('\n')) {
        const qsizetype comment = line.indexOf('#');
        if (comment >= 0)
            line.truncate(comment);
        const qsizetype semi = line.indexOf(';');
        if (semi >= 0)
            line.truncate(semi);
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() < 2 || words[0] != "nameserver")
            continue;
        const QString address = QString::fromLatin1(words[1]);
        const QByteArray bare = words[1].split('%').front();
        unsigned char buf[16];
        if (inet_pton(AF_INET, bare.constData(), buf) != 1 && inet_pton(AF_INET6, bare.constData(), buf) != 1)
            continue;
        out.push_back(address);
    }
    return out;
}

QStringList NameserverSource::Nameservers()
{
    Reader reader;
    {
        QMutexLocker lock(&readerLock);
        reader = currentReader();
    }
    return Parse(reader ? reader() : readSystemFile());
}

NameserverSource::Reader NameserverSource::SetReader(Reader reader)
{
    QMutexLocker lock(&readerLock);
    Reader previous = std::move(currentReader());
    currentReader() = std::move(reader);
    return previous;
}

ScopedNameserverFixture::ScopedNameserverFixture(QByteArray resolvConf)
    : previous_(NameserverSource::SetReader([text = std::move(resolvConf)] { return text; }))
{
}

ScopedNameserverFixture::~ScopedNameserverFixture()
{
    NameserverSource::SetReader(std::move(previous_));
}

}  // namespace pellumo::platform
