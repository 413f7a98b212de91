#pragma once
#include "application/mailing/campaign/external_data.h"
#include "application/mailing/campaign/recipient_table.h"
#include "application/mailing/campaign/text_line_reader.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace karvolin::pellumo {

// The five file formats, numbered as the entries of the file dialogs.
enum class RecipientFileFormat {
    KeyedLines = 1,      // blocks: "1. company", "E-mail: ...", "Contact: ...", "Memo: ..."
    CommaSeparated = 2,  // address,name,company,memo
    TabSeparated = 3,    // the same with tabs
    ExternalData = 4,    // XML root ExternalData
    PlainList = 5,       // one address per line
};

// The file dialog filter with the five entries in that order.
QString RecipientFileFilter();
QString RecipientDefaultSuffix();

// The fields of one recipient read from a file, as UTF-8; valid until the
// next read.
struct ImportedFields {
    QByteArrayView Email;
    QByteArrayView Name;
    QByteArrayView Company;
    QByteArrayView Memo;
};

// Reads the recipients of one file, one at a time, so that a large file can
// be taken in chunks. Formats:
// - keyed lines: blocks separated by empty lines; the first line of a block
//   holds the company after the first '.', the lines starting with
//   "E-mail:", "Contact:" and "Memo:" the other fields (every occurrence of
//   the key removed, trimmed; name and memo cut before a '<' after the first
//   position). Values are percent-decoded where the writer encoded them
//   (%25, line breaks, ':' and '<', spaces at the ends).
// - separated: lines not trimmed, split into at most four fields, the last
//   taking the rest; fewer than four fields: the line is skipped and logged.
//   A field starting with a double quote is read up to its closing quote
//   ("" for a quote inside), line breaks included, as the writer quotes
//   fields holding the separator, a line break or a leading quote.
// - ExternalData: the whole XML record.
// - plain list: each line trimmed, empty lines skipped.
class RecipientFileReader {
public:
    using Log = std::function<void(const QString&)>;
    enum class Next { Record, End, Error };

    static std::unique_ptr<RecipientFileReader> Create(RecipientFileFormat format);
    virtual ~RecipientFileReader() = default;

    virtual bool Open(const QString& path);
    virtual void OpenBytes(QByteArray bytes, const QString& displayName);
    virtual Next Read(ImportedFields& out) = 0;

    // Log lines of the reading (each line read, skipped lines); none when
    // no log is set, so nothing is built for it.
    void SetLog(Log log) { log_ = std::move(log); }
    virtual QString ErrorMessage() const { return lines_.ErrorMessage(); }
    virtual double Progress() const;

protected:
    void LogLine(const char* prefix, QByteArrayView line);
    // The next line; false at the end or on an error, with what to answer.
    bool NextLine(QByteArrayView& line, Next& stop);

    TextLineReader lines_;
    Log log_;
};

struct RecipientWriteResult {
    bool Ok = false;
    int Written = 0;
    QString Message;
    qsizetype RemovedCharacters = 0;  // XML only: characters XML cannot hold
};

// Writes the given rows (positions in `rows`, in that order) of `table` in
// `format`, UTF-8, atomically.
RecipientWriteResult WriteRecipients(const QString& path, RecipientFileFormat format, const RecipientTable& table,
                                     const std::vector<int>& rows);

// The keyed-lines value escape: percent-encodes what would not survive a
// re-read, and its inverse (exposed for tests).
QByteArray EscapeKeyedValue(QByteArrayView utf8);
QByteArray UnescapeKeyedValue(QByteArrayView utf8);

}  // namespace karvolin::pellumo
