#pragma once
#include <QString>

#include <functional>

namespace karvolin::pellumo {

// Path, modified flag and window title of the current profile. The title is
// "<base> - <path or Untitled>" with "*" when modified, and follows both the
// path and the flag: it is rewritten whenever either changes (and only then,
// so a new clean profile leaves the window's own title alone).
class ProfileTitle {
public:
    using TitleSink = std::function<void(const QString&)>;

    void SetBaseTitle(const QString& base) { base_ = base; }
    QString BaseTitle() const { return base_; }
    void SetTitleSink(TitleSink sink) { sink_ = std::move(sink); }

    QString ProfilePath() const { return path_; }
    void SetProfilePath(const QString& path);
    bool IsModified() const { return modified_; }
    void SetModified(bool modified);

    QString Title() const;
    static QString Compose(const QString& base, const QString& path, bool modified);

private:
    void Update();

    QString base_;
    QString path_;
    bool modified_ = false;
    TitleSink sink_;
};

}  // namespace karvolin::pellumo
