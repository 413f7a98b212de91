#include "application/mailing/campaign/recipient_import.h"

#include "application/mailing/campaign/class_settings.h"
#include "application/mailing/campaign/recipient_list_model.h"

#include <climits>

namespace karvolin::pellumo {

DuplicateRules DuplicateRules::From(const ClassSettings& s)
{
    return DuplicateRules{s.IfReplaceDup, s.IfNoImportDup, s.IfCreateDup};
}

RecipientAdder::RecipientAdder(RecipientListModel& model, EmailIndex& index, DuplicateRules rules)
    : model_(model),
      index_(index),
      rules_(rules),
      newStatus_(ImportTexts::NewRowStatus().toUtf8()),
      updatedStatus_(ImportTexts::UpdatedStatus().toUtf8())
{
}

void RecipientAdder::BeginFile()
{
    index_.Build(model_.Table());
}

void RecipientAdder::EndFile()
{
    index_.Clear();
}

bool RecipientAdder::AddImportedRecipient(const QString& address, const QString& name, const QString& company,
                                          const QString& memo)
{
    const QByteArray a = address.toUtf8(), n = name.toUtf8(), c = company.toUtf8(), m = memo.toUtf8();
    return AddImportedRecipient(ImportedFields{a, n, c, m});
}

bool RecipientAdder::AddImportedRecipient(const ImportedFields& f)
{
    int counted = Settle();
    counted += AppendPending(f, EmailIndex::HashOf(f.Email));
    return (counted + Settle()) != 0;
}

void RecipientAdder::Reserve(int more)
{
    index_.Reserve(index_.Count() + more, model_.RowCount() + more);
}

int RecipientAdder::AppendPending(const ImportedFields& f, uint32_t hash)
{
    int counted = 0;
    if (pendingCount_ == kDepth)
        counted = SettleOldest();
    index_.Prefetch(hash);
    const RecipientTextsUtf8 texts{f.Email, f.Name, f.Company, newStatus_, f.Memo, QByteArrayView()};
    // Most addresses are new: the row is written now and taken back when the
    // address turns out to be known.
    model_.AppendRowQuiet(texts, true, 0);  // counted rows are ticked, image 0
    pendingHash_[(pendingFirst_ + pendingCount_) % kDepth] = hash;
    ++pendingCount_;
    return counted;
}

int RecipientAdder::Settle()
{
    int counted = 0;
    while (pendingCount_ > 0)
        counted += SettleOldest();
    return counted;
}

int RecipientAdder::SettleOldest()
{
    const RecipientTable& table = model_.Table();
    const int fresh = table.size() - pendingCount_;
    const uint32_t hash = pendingHash_[pendingFirst_];
    pendingFirst_ = (pendingFirst_ + 1) % kDepth;
    --pendingCount_;
    const int known = index_.FindOrInsert(table.textUtf8(fresh, ColumnEmail), hash, fresh);
    if (known < 0) {
        lastRow_ = fresh;
        return 1;
    }
    bool counts = false;
    int row = known;
    if (rules_.ReplaceDup) {
        // The fresh row holds the imported texts.
        const RecipientTextsUtf8 update{QByteArrayView(), table.textUtf8(fresh, ColumnName),
                                        table.textUtf8(fresh, ColumnCompany), updatedStatus_,
                                        table.textUtf8(fresh, ColumnMemo), QByteArrayView()};
        const unsigned mask = 1u << ColumnName | 1u << ColumnCompany | 1u << ColumnStatus | 1u << ColumnMemo |
                              1u << ColumnCarrier;
        model_.UpdateRowQuiet(known, update, mask, model_.IsChecked(known), model_.Image(known));
        counts = true;
    }
    if (!rules_.NoImportDup && rules_.CreateDup) {
        // The fresh row stays; the index keeps pointing at the first row of
        // the address.
        row = fresh;
        counts = true;
    } else {
        // Take the fresh row out from under the records still waiting (they
        // are not in the index yet, so they may move).
        const int waiting = pendingCount_;
        for (int i = 0; i < waiting; ++i)
            for (int c = 0; c < RecipientColumnCount; ++c)
                moved_[i][size_t(c)] = table.textUtf8(fresh + 1 + i, c).toByteArray();
        for (int i = 0; i <= waiting; ++i)
            model_.PopQuiet();
        for (int i = 0; i < waiting; ++i) {
            RecipientTextsUtf8 texts;
            for (int c = 0; c < RecipientColumnCount; ++c)
                texts[size_t(c)] = moved_[i][size_t(c)];
            model_.AppendRowQuiet(texts, true, 0);
        }
        if (rules_.NoImportDup)
            counts = false;
    }
    if (counts) {
        if (row == known)
            model_.UpdateRowQuiet(known, {}, 0, true, 0);
        lastRow_ = row;
    }
    return counts ? 1 : 0;
}

RecipientImport::RecipientImport(RecipientListModel& model, EmailIndex& index, DuplicateRules rules,
                                 RecipientFileFormat format, QStringList paths, RecipientFileReader::Log log)
    : model_(model), adder_(model, index, rules), format_(format), paths_(std::move(paths)), log_(std::move(log))
{
    wasLocked_ = model_.IsLocked();
    model_.SetLocked(true);
}

RecipientImport::~RecipientImport()
{
    Finish();
}

void RecipientImport::UseBytes(QList<QByteArray> contents)
{
    contents_ = std::move(contents);
    fromMemory_ = true;
}

bool RecipientImport::OpenNext()
{
    ++file_;
    const int count = fromMemory_ ? int(contents_.size()) : int(paths_.size());
    if (file_ >= count)
        return false;
    reader_ = RecipientFileReader::Create(format_);
    reader_->SetLog(log_);
    adder_.BeginFile();
    fileRecords_ = 0;
    reserved_ = false;
    bool ok = true;
    if (fromMemory_)
        reader_->OpenBytes(contents_[file_], file_ < paths_.size() ? paths_[file_] : QStringLiteral("input"));
    else
        ok = reader_->Open(paths_[file_]);
    if (!ok)
        error_ = reader_->ErrorMessage();
    return true;
}

void RecipientImport::CloseFile()
{
    if (reader_) {
        adder_.EndFile();
        reader_.reset();
    }
}

void RecipientImport::Finish()
{
    if (finished_)
        return;
    finished_ = true;
    CloseFile();
    model_.FlushAppended();
    model_.SetLocked(wasLocked_);
}

RecipientImport::Step RecipientImport::Run(int maxRecords)
{
    if (finished_)
        return error_.isEmpty() ? Step::Done : Step::Failed;
    int done = 0;
    while (done < maxRecords) {
        if (!reader_) {
            if (!OpenNext()) {
                Finish();
                return Step::Done;
            }
            if (!error_.isEmpty()) {
                Finish();
                return Step::Failed;
            }
        }
        ImportedFields fields;
        const auto next = reader_->Read(fields);
        if (next == RecipientFileReader::Next::Error) {
            // What was read before the failure is still added.
            imported_ += adder_.Settle();
            error_ = reader_->ErrorMessage();
            Finish();
            return Step::Failed;
        }
        if (next == RecipientFileReader::Next::End) {
            imported_ += adder_.Settle();
            CloseFile();
            continue;
        }
        imported_ += adder_.AppendPending(fields, EmailIndex::HashOf(fields.Email));
        ++done;
        ++fileRecords_;
    }
    // Once a part of a large file is read, make room for all of it, so that
    // neither the rows nor the index grow step by step.
    if (reader_ && !reserved_ && fileRecords_ >= 1000) {
        reserved_ = true;
        const double part = reader_->Progress();
        if (part > 0 && part < 0.5) {
            // Row room that is never written costs no memory: err on the
            // large side there. The index is touched all over: size it as
            // estimated (it still grows when the file holds more).
            const double expected = double(fileRecords_) / part;
            if (expected < double(INT_MAX / 4)) {
                model_.ReserveRows(model_.RowCount() + int(expected * 1.25));
                adder_.Reserve(int(expected * 1.02));
            }
        }
    }
    imported_ += adder_.Settle();
    model_.FlushAppended();
    return Step::More;
}

RecipientImport::Step RecipientImport::RunAll(const std::function<void(const Progress&)>& between,
                                              int recordsPerStep)
{
    for (;;) {
        const Step s = Run(recordsPerStep);
        if (s != Step::More)
            return s;
        if (between)
            between(CurrentProgress());
    }
}

RecipientImport::Progress RecipientImport::CurrentProgress() const
{
    Progress p;
    p.FileIndex = std::max(0, file_);
    p.FileCount = fromMemory_ ? int(contents_.size()) : int(paths_.size());
    p.FileFraction = reader_ ? reader_->Progress() : 1.0;
    p.Imported = imported_;
    p.LastTouchedRow = adder_.LastTouchedRow();
    return p;
}

}  // namespace karvolin::pellumo
