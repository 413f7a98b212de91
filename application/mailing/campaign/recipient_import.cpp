#include "application/mailing/campaign/recipient_import.h"

#include "application/mailing/campaign/class_settings.h"
#include "application/mailing/campaign/recipient_list_model.h"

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
    const RecipientTextsUtf8 texts{f.Email, f.Name, f.Company, newStatus_, f.Memo, QByteArrayView()};
    const int known = index_.Find(f.Email);
    if (known < 0) {
        // A counted row is ticked with image 0.
        const int row = model_.AppendRowQuiet(texts, true, 0);
        index_.Insert(f.Email, row);
        lastRow_ = row;
        return true;
    }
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
            error_ = reader_->ErrorMessage();
            Finish();
            return Step::Failed;
        }
        if (next == RecipientFileReader::Next::End) {
            CloseFile();
            continue;
        }
        if (adder_.AddImportedRecipient(fields))
            ++imported_;
        ++done;
    }
    model_.FlushAppended();
    return Step::More;
}

RecipientImport::Step RecipientImport::RunAll(const std::function<void(const Progress&)>& between,
                                              int recordsPerStep)
{
    for (;;) {
        const Step s = Run(recordsPerStep);
        if (between)
            between(CurrentProgress());
        if (s != Step::More)
            return s;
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
