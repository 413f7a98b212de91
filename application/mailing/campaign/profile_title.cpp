#include "application/mailing/campaign/profile_title.h"

#include <QDir>

namespace karvolin::pellumo {

QString ProfileTitle::Compose(const QString& base, const QString& path, bool modified)
{
    QString t = base + QStringLiteral(" - ") + (path.isEmpty() ? QStringLiteral("Untitled") : QDir::toNativeSeparators(path));
    if (modified)
        t += QLatin1Char('*');
    return t;
}

QString ProfileTitle::Title() const
{
    return Compose(base_, path_, modified_);
}

void ProfileTitle::SetProfilePath(const QString& path)
{
    if (path == path_)
        return;
    path_ = path;
    Update();
}

void ProfileTitle::SetModified(bool modified)
{
    if (modified == modified_)
        return;
    modified_ = modified;
    Update();
}

void ProfileTitle::Update()
{
    if (sink_)
        sink_(Title());
}

}  // namespace karvolin::pellumo
