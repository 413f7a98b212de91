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
    const uint32_t hash = EmailIndex::HashOf(f.Email);
    index_.Prefetch(hash);
    return AddImportedRecipient(f, hash);
}

bool RecipientAdder::AddImportedRecipient(const ImportedFields& f, uint32_t hash)
{
    const RecipientTextsUtf8 texts{f.Email, f.Name, f.Company, newStatus_, f.Memo, QByteArrayView()};
    // Most addresses are new: the row is written while the index slot
    // loads, and taken back when the address turns out to be known.
    const int fresh = model_.AppendRowQuiet(texts, true, 0);  // counted rows are ticked, image 0
    const int known = index_.FindOrInsert(f.Email, hash, fresh);
    if (known < 0) {
        lastRow_ = fresh;
        return true;
    }
    model_.PopQuiet();
    bool counts = false;
    int row = known;
    if (rules_.ReplaceDup) {
        const RecipientTextsUtf8 update{QByteArrayView(), f.Name, f.Company, updatedStatus_, f.Memo, QByteArrayView()};
        const unsigned mask = 1u << ColumnName | 1u << ColumnCompany | 1u << ColumnStatus | 1u << ColumnMemo |
                              1u << ColumnCarrier;
        model_.UpdateRowQuiet(known, update, mask, model_.IsChecked(known), model_.Image(known));
        counts = true;
    }
    if (rules_.NoImportDup) {
        counts = false;
    } else if (rules_.CreateDup) {
        // The index keeps pointing at the first row of the address.
        row = model_.AppendRowQuiet(texts, true, 0);
        counts = true;
    }
    if (counts) {
        if (row == known)
            model_.UpdateRowQuiet(known, {}, 0, true, 0);
        lastRow_ = row;
    }
    return counts;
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
            if (haveAhead_ && adder_.AddImportedRecipient(aheadFields(), aheadHash_))
                ++imported_;
            haveAhead_ = false;
            error_ = reader_->ErrorMessage();
            Finish();
            return Step::Failed;
        }
        if (next == RecipientFileReader::Next::End) {
            if (haveAhead_ && adder_.AddImportedRecipient(aheadFields(), aheadHash_))
                ++imported_;
            haveAhead_ = false;
            CloseFile();
            continue;
        }
        const uint32_t hash = EmailIndex::HashOf(fields.Email);
        adder_.Prefetch(hash);
        if (haveAhead_ && adder_.AddImportedRecipient(aheadFields(), aheadHash_))
            ++imported_;
        // The reader's views last only to its next read: keep a copy.
        ahead_[0].assign(fields.Email.data(), size_t(fields.Email.size()));
        ahead_[1].assign(fields.Name.data(), size_t(fields.Name.size()));
        ahead_[2].assign(fields.Company.data(), size_t(fields.Company.size()));
        ahead_[3].assign(fields.Memo.data(), size_t(fields.Memo.size()));
        aheadHash_ = hash;
        haveAhead_ = true;
        ++done;
        ++fileRecords_;
    }
    // Once a part of a large file is read, make room for all of it, so that
    // neither the rows nor the index grow step by step.
    if (reader_ && !reserved_ && fileRecords_ >= 1000) {
        reserved_ = true;
        const double part = reader_->Progress();
        if (part > 0 && part < 0.5) {
            const double expected = double(fileRecords_) / part * 1.02;
            if (expected < double(INT_MAX / 4)) {
                model_.ReserveRows(model_.RowCount() + int(expected));
                adder_.Reserve(int(expected));
            }
        }
    }
    model_.FlushAppended();
    return Step::More;
}

ImportedFields RecipientImport::aheadFields() const
{
    auto view = [](const std::string& s) { return QByteArrayView(s.data(), qsizetype(s.size())); };
    return ImportedFields{view(ahead_[0]), view(ahead_[1]), view(ahead_[2]), view(ahead_[3])};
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
