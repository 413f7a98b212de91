// The one-entry-per-line editor of the settings' text lists (black lists,
// the no-send list, DNS servers). The caller sets the caption, the
// description and the text, shows the dialog modally and reads `entries`
// after OK.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

#include "shell/ribbons/banner_command_dialog.h"

namespace karvolin::pellumo {

class TextListDialog : public karvolin::windows::forms::ribbons::BannerCommandDialog {
    Q_OBJECT
public:
    TextListDialog();

    // Caption and banner title together.
    void SetText(const QString& text) override;
    void SetDescription(const QString& description);

    // The entries of a text: lines split at line feeds and carriage
    // returns, empty lines dropped, nothing trimmed.
    static QStringList SplitEntries(const QString& text);
    // The text the editor starts with: each entry followed by a line break.
    static QString JoinEntries(const QStringList& entries);
    // The filter of its load and save dialogs.
    static QString FileFilter();

    QPlainTextEdit* textBox1 = nullptr;
    // The result; filled only by OK.
    QStringList entries;

    karvolin::windows::forms::KButton* importButton = nullptr;
    karvolin::windows::forms::KButton* exportButton = nullptr;

protected:
    void OnLoad() override;

private:
    void OnOk();
    void OnImport();
    void OnExport();
};

}  // namespace karvolin::pellumo
