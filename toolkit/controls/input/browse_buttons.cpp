/*
 * Turns a click into a path dialog and writes the answer into the target control. The base class
 * routes the click to the virtual OnClick, where each derived button asks DialogServices for a
 * path. An empty answer leaves the target as it was.
 */
#include "toolkit/controls/input/browse_buttons.h"

#include <QStringList>

#include "foundation/framework/helpers.h"

namespace karvolin::windows::forms {

BrowseButton::BrowseButton(QWidget* parent) : QPushButton(tr("Browse"), parent) {
    // The virtual call is made at click time, so the derived button's override runs.
    connect(this, &QPushButton::clicked, this, [this] { OnClick(); });
}

void BrowseButton::SetTargetValue(const QString& path) {
    if (!target_)
        return;
    const QByteArray name = targetProperty_.isEmpty() ? QByteArray("text") : targetProperty_.toUtf8();
    framework::SetPropertyByName(target_, name.constData(), path);
}

void FolderBrowseButton::OnClick() {
    if (!TargetControl())
        return;
    const QString path = DialogServices::AskFolder({}, {}, window());
    if (!path.isEmpty())
        SetTargetValue(path);
}

void SaveFileBrowseButton::OnClick() {
    const QString path = DialogServices::AskSaveFile(Filter, {}, {}, {}, window());
    if (!path.isEmpty())
        SetTargetValue(path);
}

QString OpenFileBrowseButton::EffectiveFilter() const {
    if (!Filter.isEmpty())
        return Filter;
    QStringList parts;
    // A label "Images" with the patterns *.png and *.jpg becomes Images|*.png;*.jpg, and further
    // entries follow after another bar.
    for (const auto& e : Filters)
        parts << e.Label << e.Patterns.join(QLatin1Char(';'));
    return parts.join(QLatin1Char('|'));
}

void OpenFileBrowseButton::OnClick() {
    if (!TargetControl())
        return;
    const QString path = DialogServices::AskOpenFile(EffectiveFilter(), Title, {}, window());
    if (!path.isEmpty())
        SetTargetValue(path);
}

}  // namespace karvolin::windows::forms
