// libFuzzer target over the recipient importers: the first byte picks the
// format and the duplicate rules, the rest is the file. Every format goes
// through the same import as the program's (readers, duplicate rules, row
// table, address index); a second pass re-imports the rows it wrote.
#include "application/mailing/campaign/recipient_formats.h"
#include "application/mailing/campaign/recipient_import.h"
#include "application/mailing/campaign/recipient_list_model.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

using namespace karvolin::pellumo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t control = data[0];
    const auto format = RecipientFileFormat(1 + control % 5);
    const DuplicateRules rules{bool(control & 0x08), bool(control & 0x10), bool(control & 0x20)};
    const QByteArray file(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    RecipientListModel model;
    model.AppendRow("known@example.com", "Known", "", "Sent", "", "1", false, 6);
    EmailIndex index;
    int imported = 0;
    {
        RecipientImport job(model, index, rules, format, {QStringLiteral("fuzz-input")});
        job.UseBytes({file, file.left(file.size() / 2)});
        const auto step = job.RunAll({}, 7);
        if (step == RecipientImport::Step::Failed && job.ErrorMessage().isEmpty())
            std::abort();  // a failure always says why
        imported = job.Imported();
    }
    // The list is free again, the scratch index gone, the first row kept.
    if (model.IsLocked() || !index.IsEmpty() || model.RowCount() < 1 || imported < 0 ||
        model.Text(0, ColumnEmail) != QStringLiteral("known@example.com"))
        std::abort();

    // What the import holds must survive its own export and re-import.
    if (control & 0x40) {
        static const QString path = QDir::tempPath() + QStringLiteral("/pellumo-fuzz-%1").arg(::getpid());
        std::vector<int> rows(size_t(model.RowCount()));
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = int(i);
        const auto written = WriteRecipients(path, format, model.Table(), rows);
        if (written.Ok) {
            RecipientListModel again;
            EmailIndex index2;
            RecipientImport job(again, index2, DuplicateRules{false, false, true}, format, {path});
            job.RunAll();
            if (job.ErrorMessage().isEmpty() && format != RecipientFileFormat::PlainList &&
                again.RowCount() != model.RowCount())
                std::abort();
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}
