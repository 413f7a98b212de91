/*
 * Small helpers for the campaign tests that find fixture files, convert strings and move raw bytes
 * to and from disk.
 */
#pragma once
#include "tests/support/temp_dir.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace campaign_test {

inline QString Fixture(const char* name)
{
    return QStringLiteral(PELLUMO_SOURCE_DIR "/tests/application/mailing/campaign/fixtures/") + QString::fromLatin1(name);
}

inline QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

}  // namespace campaign_test
