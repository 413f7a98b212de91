#pragma once
// What a data-bound control shows while it is designed instead of its data:
// a light ground, a 3-pixel border, its name and one line per binding.
#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

namespace karvolin::windows::forms {

struct DesignBinding {
    QString PropertyName;
    QString DataMember;
};

class DesignPlaceholderPainter {
public:
    static QColor Background() { return QColor(245, 245, 245); }
    static QColor TextColor() { return QColor(0, 0, 139); }
    static constexpr int BorderWidth = 3;

    // The lines drawn: the name, then one per binding.
    static QStringList Lines(const QString& controlName, const QList<DesignBinding>& bindings);
    // Paints over bounds; a failure while painting leaves what was drawn.
    static void Paint(QPainter& painter, const QRect& bounds, const QColor& borderColor, const QString& controlName,
                      const QList<DesignBinding>& bindings);
};

}  // namespace karvolin::windows::forms
