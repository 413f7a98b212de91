#pragma once
#include "application/mailing/campaign/email_index.h"
#include "application/mailing/campaign/recipient_formats.h"

#include <QString>
#include <QStringList>

#include <array>

#include <functional>
#include <memory>

namespace karvolin::pellumo {

class RecipientListModel;
struct ClassSettings;

// Texts the import writes into the rows.
struct ImportTexts {
    static QString NewRowStatus() { return QStringLiteral("New"); }
    static QString UpdatedStatus() { return QStringLiteral("Updated"); }
};

// How a known address is treated (the three duplicate flags of the settings).
struct DuplicateRules {
    bool ReplaceDup = true;
    bool NoImportDup = false;
    bool CreateDup = false;
    static DuplicateRules From(const ClassSettings& settings);
};

// Adds recipients to the recipient list under the duplicate rules, with the
// scratch address index of one import file.
class RecipientAdder {
public:
    RecipientAdder(RecipientListModel& model, EmailIndex& index, DuplicateRules rules);

    // Fills the index from the current rows (start of each file) and
    // empties it (end of each file).
    void BeginFile();
    void EndFile();

    // Adds or updates one row; true when it counts as imported.
    bool AddImportedRecipient(const QString& address, const QString& name, const QString& company,
                              const QString& memo);
    bool AddImportedRecipient(const ImportedFields& fields);

    // The fast path of a file: each record is appended at once and its
    // address checked a few records later, so that its index slot (hash
    // from EmailIndex::HashOf, prefetched here) has loaded by then. Returns
    // how many of the records checked meanwhile count as imported. Settle()
    // checks all that wait; call it before the rows are shown.
    int AppendPending(const ImportedFields& fields, uint32_t emailHash);
    int Settle();

    // The last row added or updated that counted (-1 when none): the one to
    // scroll into view.
    int LastTouchedRow() const { return lastRow_; }
    // Room in the index for `more` addresses of a large file.
    void Reserve(int more);

private:
    RecipientListModel& model_;
    EmailIndex& index_;
    DuplicateRules rules_;
    QByteArray newStatus_;
    QByteArray updatedStatus_;
    int lastRow_ = -1;
    // Checks the oldest waiting record; 1 when it counts.
    int SettleOldest();

    // The records waiting for their check are the last rows of the table,
    // oldest first.
    static constexpr int kDepth = 8;
    uint32_t pendingHash_[kDepth] = {};
    int pendingFirst_ = 0;  // ring position of the oldest
    int pendingCount_ = 0;
    std::array<QByteArray, RecipientColumnCount> moved_[kDepth];
};

// One import of one or more files, taken in steps so that the caller can
// keep the window responsive between them. While it runs the recipient list
// is locked against changes from the view; rows reach the views at every
// step. A failure stops the import at that point; rows already added stay.
class RecipientImport {
public:
    struct Progress {
        int FileIndex = 0;      // from 0
        int FileCount = 0;
        double FileFraction = 0; // 0 .. 1 of the current file
        int Imported = 0;
        int LastTouchedRow = -1;
    };
    enum class Step { More, Done, Failed };

    RecipientImport(RecipientListModel& model, EmailIndex& index, DuplicateRules rules, RecipientFileFormat format,
                    QStringList paths, RecipientFileReader::Log log = {});
    ~RecipientImport();

    // Reads up to `maxRecords` recipients.
    Step Run(int maxRecords);
    // Runs to the end; `between` is called after every step but the last,
    // while the list is still locked (process events, show progress there).
    Step RunAll(const std::function<void(const Progress&)>& between = {}, int recordsPerStep = 4096);

    int Imported() const { return imported_; }
    QString ErrorMessage() const { return error_; }
    Progress CurrentProgress() const;

    // Reads from memory instead of the files (tests, fuzzing).
    void UseBytes(QList<QByteArray> contents);

private:
    bool OpenNext();
    void CloseFile();
    void Finish();

    RecipientListModel& model_;
    RecipientAdder adder_;
    RecipientFileFormat format_;
    QStringList paths_;
    QList<QByteArray> contents_;
    bool fromMemory_ = false;
    RecipientFileReader::Log log_;
    std::unique_ptr<RecipientFileReader> reader_;
    int file_ = -1;
    int imported_ = 0;
    int fileRecords_ = 0;
    bool reserved_ = false;
    bool finished_ = false;
    bool wasLocked_ = false;
    QString error_;
};

}  // namespace karvolin::pellumo
