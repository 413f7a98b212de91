#include "application/mailing/campaign/recipient_formats.h"

#include "application/mailing/campaign/xml_text.h"
#include "foundation/framework/xml_storage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <QSaveFile>

#include <cstring>

namespace karvolin::pellumo {

using karvolin::framework::XmlRecordMap;
using karvolin::framework::XmlStorage;

namespace {

// Keys of the keyed-lines format: written with a trailing space, matched
// without it.
constexpr QByteArrayView kEmailKey("E-mail:");
constexpr QByteArrayView kNameKey("Contact:");
constexpr QByteArrayView kMemoKey("Memo:");
constexpr char kCompanySeparator = '.';
constexpr char kNameEnd = '<';
constexpr QByteArrayView kLineEnd("\r\n");

XmlRecordMap<ExternalData> makeExternalMap()
{
    XmlRecordMap<ExternalAddress> item;
    item.Text(QStringLiteral("Email"), &ExternalAddress::Email, &XmlSafeText, nullptr);
    item.Text(QStringLiteral("Name"), &ExternalAddress::Name, &XmlSafeText, nullptr);
    item.Text(QStringLiteral("Company"), &ExternalAddress::Company, &XmlSafeText, nullptr);
    item.Text(QStringLiteral("Memo"), &ExternalAddress::Memo, &XmlSafeText, nullptr);
    XmlRecordMap<ExternalData> m(QStringLiteral("ExternalData"));
    m.RecordList(QStringLiteral("Addresses"), &ExternalData::AddressList, item);
    return m;
}

// Removes every occurrence of `key` (the reader's rule), then trims.
QByteArray withoutKey(QByteArrayView line, QByteArrayView key)
{
    QByteArray out;
    out.reserve(line.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = line.indexOf(key, from);
        if (at < 0)
            break;
        out.append(line.sliced(from, at - from));
        from = at + key.size();
    }
    out.append(line.sliced(from));
    return TrimUtf8(out).toByteArray();
}

QByteArray cutAtNameEnd(const QByteArray& value)
{
    const qsizetype at = value.indexOf(kNameEnd);
    if (at > 0)
        return TrimUtf8(value.left(at)).toByteArray();
    return value;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

class KeyedLinesReader final : public RecipientFileReader {
public:
    Next Read(ImportedFields& out) override
    {
        QByteArrayView line;
        // Between blocks: skip lines that are empty once trimmed.
        for (;;) {
            const auto r = lines_.ReadLine(line);
            if (r == TextLineReader::Next::Error)
                return Next::Error;
            if (r == TextLineReader::Next::End)
                return Next::End;
            if (!TrimUtf8(line).isEmpty())
                break;
        }
        LogLine("New block ", line);
        const qsizetype sep = line.indexOf(kCompanySeparator);
        company_ = UnescapeKeyedValue(TrimUtf8(sep >= 0 ? line.sliced(sep + 1) : line));
        email_.clear();
        name_.clear();
        memo_.clear();
        for (;;) {
            const auto r = lines_.ReadLine(line);
            if (r == TextLineReader::Next::Error)
                return Next::Error;
            if (r == TextLineReader::Next::End || line.isEmpty())
                break;
            if (line.startsWith(kEmailKey))
                email_ = UnescapeKeyedValue(withoutKey(line, kEmailKey));
            else if (line.startsWith(kNameKey))
                name_ = UnescapeKeyedValue(cutAtNameEnd(withoutKey(line, kNameKey)));
            else if (line.startsWith(kMemoKey))
                memo_ = UnescapeKeyedValue(cutAtNameEnd(withoutKey(line, kMemoKey)));
        }
        out = ImportedFields{email_, name_, company_, memo_};
        return Next::Record;
    }

private:
    QByteArray company_, email_, name_, memo_;
};

class SeparatedReader final : public RecipientFileReader {
public:
    explicit SeparatedReader(char separator) : sep_(separator) {}

    Next Read(ImportedFields& out) override
    {
        for (;;) {
            QByteArrayView line;
            Next stop;
            if (!NextLine(line, stop))
                return stop;
            if (line.isEmpty())
                continue;
            const qint64 firstLine = lines_.LineNumber();
            QByteArrayView record = line;
            bool owned = false;
            Parse parsed;
            for (;;) {
                parsed = parse(record);
                if (parsed != Parse::NeedMore)
                    break;
                // A quoted field goes on over the line break.
                if (!owned) {
                    joined_ = record.toByteArray();
                    owned = true;
                }
                QByteArrayView more;
                const QByteArrayView end = lines_.LastLineEnd();
                const auto r2 = lines_.ReadLine(more);
                if (r2 == TextLineReader::Next::Error)
                    return Next::Error;
                if (r2 == TextLineReader::Next::End) {
                    lines_.FailAt(firstLine, QStringLiteral("the quoted field that opens on this line is not closed "
                                                            "(the file ends before its closing double quote)"));
                    return Next::Error;
                }
                joined_.append(end);
                joined_.append(more);
                if (joined_.size() > TextLineReader::MaxLineBytes) {
                    lines_.FailAt(firstLine, QStringLiteral("the quoted field that opens on this line is not closed "
                                                            "within %1 KB")
                                                 .arg(TextLineReader::MaxLineBytes / 1024));
                    return Next::Error;
                }
                record = joined_;
            }
            if (owned)
                record = joined_;
            LogLine("Reading: ", record);
            if (parsed == Parse::TooFew) {
                if (log_)
                    log_(QStringLiteral("Line %1 skipped: it needs four fields (address, name, company, memo).")
                             .arg(firstLine));
                continue;
            }
            out = ImportedFields{field_[0], field_[1], field_[2], field_[3]};
            return Next::Record;
        }
    }

private:
    enum class Parse { Ok, TooFew, NeedMore };

    // Splits `rec` into the four fields (views into rec or into own buffers).
    Parse parse(QByteArrayView rec)
    {
        qsizetype p = 0;
        for (int i = 0; i < 4; ++i) {
            const bool last = i == 3;
            if (p < rec.size() && rec[p] == '"') {
                QByteArray& buf = own_[i];
                buf.clear();
                qsizetype q = p + 1;
                for (;;) {
                    const qsizetype close = rec.indexOf('"', q);
                    if (close < 0)
                        return Parse::NeedMore;
                    buf.append(rec.sliced(q, close - q));
                    if (close + 1 < rec.size() && rec[close + 1] == '"') {
                        buf.append('"');
                        q = close + 2;
                        continue;
                    }
                    q = close + 1;
                    break;
                }
                // Anything after the closing quote is kept as written.
                const qsizetype stop = last ? rec.size() : rec.indexOf(sep_, q);
                if (stop < 0) {
                    return Parse::TooFew;
                }
                buf.append(rec.sliced(q, stop - q));
                field_[i] = buf;
                p = stop + 1;
                continue;
            }
            if (last) {
                field_[i] = rec.sliced(p);
                break;
            }
            const qsizetype stop = rec.indexOf(sep_, p);
            if (stop < 0)
                return Parse::TooFew;
            field_[i] = rec.sliced(p, stop - p);
            p = stop + 1;
        }
        return Parse::Ok;
    }

    char sep_;
    QByteArrayView field_[4];
    QByteArray own_[4];
    QByteArray joined_;
};

class PlainListReader final : public RecipientFileReader {
public:
    Next Read(ImportedFields& out) override
    {
        for (;;) {
            QByteArrayView line;
            Next stop;
            if (!NextLine(line, stop))
                return stop;
            const QByteArrayView address = TrimUtf8(line);
            if (address.isEmpty())
                continue;
            if (lines_.LastLineHasControls() && HoldsControlCharacters(address)) {
                lines_.Fail(QStringLiteral("the line holds control characters; this does not look like a list of "
                                           "addresses"));
                return Next::Error;
            }
            LogLine("Reading: ", address);
            out = ImportedFields{address, {}, {}, {}};
            return Next::Record;
        }
    }
};

// Reads the XML record one recipient at a time from the file (or memory),
// so that neither the whole text nor the whole record list is held.
class ExternalDataReader final : public RecipientFileReader {
public:
    bool Open(const QString& path) override
    {
        name_ = QDir::toNativeSeparators(path);
        QString why;
        auto file = std::make_unique<QFile>();
        if (!OpenRegularFile(path, *file, why))
            return fail(why);
        if (file->size() > TextLineReader::MaxFileBytes)
            return fail(QStringLiteral("the file is too large (%1 MB; at most %2 MB can be imported)")
                            .arg(file->size() >> 20)
                            .arg(TextLineReader::MaxFileBytes >> 20));
        device_ = std::move(file);
        xml_.setDevice(device_.get());
        return true;
    }
    void OpenBytes(QByteArray bytes, const QString& displayName) override
    {
        name_ = displayName;
        memory_ = std::move(bytes);
        auto buffer = std::make_unique<QBuffer>(&memory_);
        buffer->open(QIODevice::ReadOnly);
        device_ = std::move(buffer);
        xml_.setDevice(device_.get());
    }
    Next Read(ImportedFields& out) override
    {
        if (!error_.isEmpty())
            return Next::Error;
        if (!device_ || done_)
            return Next::End;
        while (!xml_.atEnd()) {
            const auto token = xml_.readNext();
            switch (token) {
            case QXmlStreamReader::DTD:
                // Refused before any entity declared in it could be used.
                return failHere(QStringLiteral("document type declarations are not accepted"));
            case QXmlStreamReader::EntityReference:
                return failHere(QStringLiteral("entity references are not accepted"));
            case QXmlStreamReader::StartElement:
                if (depth_ == 0) {
                    if (rootSeen_)
                        return failHere(QStringLiteral("more than one root element"));
                    rootSeen_ = true;
                    if (xml_.name() != u"ExternalData")
                        return failHere(QStringLiteral("root element is <%1>, expected <ExternalData>")
                                            .arg(xml_.name().toString()));
                    depth_ = 1;
                    break;
                }
                if (xml_.name() != u"Addresses") {
                    xml_.skipCurrentElement();
                    break;
                }
                if (!readAddress())
                    return failHere(error_.isEmpty() ? xml_.errorString() : error_);
                out = ImportedFields{utf8_[0], utf8_[1], utf8_[2], utf8_[3]};
                return Next::Record;
            case QXmlStreamReader::EndElement:
                depth_ = 0;
                break;
            default:
                break;
            }
        }
        if (xml_.hasError())
            return failHere(xml_.errorString());
        if (!rootSeen_)
            return failHere(QStringLiteral("no root element"));
        done_ = true;
        return Next::End;
    }
    QString ErrorMessage() const override { return error_; }
    double Progress() const override
    {
        if (!device_ || device_->size() <= 0)
            return 1.0;
        return double(device_->pos()) / double(device_->size());
    }

private:
    // The reader stands on <Addresses>: reads the fields up to its end.
    bool readAddress()
    {
        for (QByteArray& f : utf8_)
            f.clear();
        while (xml_.readNextStartElement()) {
            const QStringView n = xml_.name();
            const int field = n == u"Email" ? 0 : n == u"Name" ? 1 : n == u"Company" ? 2 : n == u"Memo" ? 3 : -1;
            if (field < 0) {
                xml_.skipCurrentElement();
                continue;
            }
            const QString element = n.toString();
            const QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (xml_.hasError()) {
                error_ = QStringLiteral("element %1: %2").arg(element, xml_.errorString());
                return false;
            }
            utf8_[field] = text.toUtf8();
        }
        return !xml_.hasError();
    }
    bool fail(const QString& why)
    {
        error_ = QStringLiteral("The XML file could not be read: %1: %2").arg(name_, why);
        return false;
    }
    Next failHere(const QString& why)
    {
        auto* file = qobject_cast<QFile*>(device_.get());
        if (file && file->error() != QFileDevice::NoError)
            error_ = QStringLiteral("The XML file could not be read: %1: %2").arg(name_, device_->errorString());
        else
            error_ = QStringLiteral("The XML file could not be read: %1:%2:%3: %4")
                         .arg(name_)
                         .arg(xml_.lineNumber())
                         .arg(xml_.columnNumber())
                         .arg(why);
        return Next::Error;
    }

    QString name_;
    QString error_;
    QByteArray memory_;
    std::unique_ptr<QIODevice> device_;
    QXmlStreamReader xml_;
    int depth_ = 0;
    bool rootSeen_ = false;
    bool done_ = false;
    QByteArray utf8_[4];
};

// Streams the output through QSaveFile in large writes.
class OutputBuffer {
public:
    explicit OutputBuffer(QSaveFile& file) : file_(file) {}
    void append(QByteArrayView bytes)
    {
        buf_.append(bytes);
        if (buf_.size() >= (1 << 20))
            flush();
    }
    void flush()
    {
        if (!buf_.isEmpty() && file_.write(buf_) != buf_.size())
            ok_ = false;
        buf_.clear();
    }
    bool ok() const { return ok_; }

private:
    QSaveFile& file_;
    QByteArray buf_;
    bool ok_ = true;
};

void appendSeparatedField(OutputBuffer& out, QByteArrayView field, char sep)
{
    const bool quote = field.contains(sep) || field.contains('\n') || field.contains('\r') || field.startsWith('"');
    if (!quote) {
        out.append(field);
        return;
    }
    QByteArray q;
    q.reserve(field.size() + 2);
    q.append('"');
    for (char c : field) {
        if (c == '"')
            q.append('"');
        q.append(c);
    }
    q.append('"');
    out.append(q);
}

}  // namespace

const XmlRecordMap<ExternalData>& ExternalData::XmlMap()
{
    static const XmlRecordMap<ExternalData> map = makeExternalMap();
    return map;
}

QString RecipientFileFilter()
{
    // One entry per format, in RecipientFileFormat's order.
    return QStringLiteral(
        "Keyed text lines (*.txt)|*.txt|Comma-separated values (*.csv;*.txt)|*.csv;*.txt|"
        "Tab-separated values (*.tsv;*.txt)|*.tsv;*.txt|XML recipient list (*.xml)|*.xml|"
        "Plain address list (*.txt)|*.txt");
}

QString RecipientDefaultSuffix()
{
    return QStringLiteral("txt");
}

std::unique_ptr<RecipientFileReader> RecipientFileReader::Create(RecipientFileFormat format)
{
    switch (format) {
    case RecipientFileFormat::KeyedLines: return std::make_unique<KeyedLinesReader>();
    case RecipientFileFormat::CommaSeparated: return std::make_unique<SeparatedReader>(',');
    case RecipientFileFormat::TabSeparated: return std::make_unique<SeparatedReader>('\t');
    case RecipientFileFormat::ExternalData: return std::make_unique<ExternalDataReader>();
    case RecipientFileFormat::PlainList: return std::make_unique<PlainListReader>();
    }
    return nullptr;
}

bool RecipientFileReader::Open(const QString& path)
{
    return lines_.Open(path);
}

void RecipientFileReader::OpenBytes(QByteArray bytes, const QString& displayName)
{
    lines_.OpenBytes(std::move(bytes), displayName);
}

double RecipientFileReader::Progress() const
{
    return lines_.TotalBytes() > 0 ? double(lines_.BytesRead()) / double(lines_.TotalBytes()) : 1.0;
}

bool RecipientFileReader::NextLine(QByteArrayView& line, Next& stop)
{
    switch (lines_.ReadLine(line)) {
    case TextLineReader::Next::Line: return true;
    case TextLineReader::Next::End: stop = Next::End; return false;
    case TextLineReader::Next::Error: stop = Next::Error; return false;
    }
    return false;
}

void RecipientFileReader::LogLine(const char* prefix, QByteArrayView line)
{
    if (log_)
        log_(QString::fromLatin1(prefix) + QString::fromUtf8(line));
}

QByteArray EscapeKeyedValue(QByteArrayView utf8)
{
    const QByteArrayView core = TrimUtf8(utf8);
    const qsizetype lead = core.data() - utf8.data();
    const qsizetype coreEnd = lead + core.size();
    QByteArray out;
    out.reserve(utf8.size());
    static const char hex[] = "0123456789ABCDEF";
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const unsigned char c = uchar(utf8[i]);
        const bool edge = i < lead || i >= coreEnd;
        if (edge || c < 0x20 || c == '%' || c == ':' || c == uchar(kNameEnd)) {
            out.append('%');
            out.append(hex[c >> 4]);
            out.append(hex[c & 15]);
        } else {
            out.append(char(c));
        }
    }
    return out;
}

QByteArray UnescapeKeyedValue(QByteArrayView utf8)
{
    if (!utf8.contains('%'))
        return utf8.toByteArray();
    QByteArray out;
    out.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '%' && i + 2 < utf8.size() && hexValue(utf8[i + 1]) >= 0 && hexValue(utf8[i + 2]) >= 0) {
            out.append(char(hexValue(utf8[i + 1]) << 4 | hexValue(utf8[i + 2])));
            i += 2;
        } else {
            out.append(utf8[i]);
        }
    }
    // Only a decoding that gives clean text replaces what the file says.
    if (!IsValidUtf8(out) || out.contains('\0'))
        return utf8.toByteArray();
    return out;
}

RecipientWriteResult WriteRecipients(const QString& path, RecipientFileFormat format, const RecipientTable& table,
                                     const std::vector<int>& rows)
{
    RecipientWriteResult result;
    const QString shown = QDir::toNativeSeparators(path);
    QByteArray xml;
    if (format == RecipientFileFormat::ExternalData) {
        ExternalData data;
        data.AddressList.reserve(qsizetype(rows.size()));
        for (int row : rows)
            data.AddressList.push_back({table.text(row, ColumnEmail), table.text(row, ColumnName),
                                        table.text(row, ColumnCompany), table.text(row, ColumnMemo)});
        QString error;
        XmlCleanCount cleaned;
        xml = XmlStorage::Serialize(data, ExternalData::XmlMap(), &error);
        result.RemovedCharacters = cleaned.Removed();
        if (xml.isEmpty()) {
            result.Message = QStringLiteral("Cannot write %1: %2").arg(shown, error);
            return result;
        }
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.Message = QStringLiteral("Cannot write %1: %2").arg(shown, file.errorString());
        return result;
    }
    OutputBuffer out(file);
    switch (format) {
    case RecipientFileFormat::ExternalData:
        out.append(xml);
        break;
    case RecipientFileFormat::KeyedLines: {
        out.append(kLineEnd);
        out.append(kLineEnd);
        int number = 0;
        for (int row : rows) {
            out.append(QByteArray::number(++number));
            out.append(". ");
            out.append(EscapeKeyedValue(table.textUtf8(row, ColumnCompany)));
            out.append(kLineEnd);
            out.append(kEmailKey);
            out.append(" ");
            out.append(EscapeKeyedValue(table.textUtf8(row, ColumnEmail)));
            out.append(kLineEnd);
            out.append(kNameKey);
            out.append(" ");
            out.append(EscapeKeyedValue(table.textUtf8(row, ColumnName)));
            out.append(kLineEnd);
            out.append(kMemoKey);
            out.append(" ");
            out.append(EscapeKeyedValue(table.textUtf8(row, ColumnMemo)));
            out.append(kLineEnd);
            out.append(kLineEnd);
        }
        break;
    }
    case RecipientFileFormat::CommaSeparated:
    case RecipientFileFormat::TabSeparated: {
        const char sep = format == RecipientFileFormat::CommaSeparated ? ',' : '\t';
        const QByteArrayView sepView(&sep, 1);
        for (int row : rows) {
            appendSeparatedField(out, table.textUtf8(row, ColumnEmail), sep);
            out.append(sepView);
            appendSeparatedField(out, table.textUtf8(row, ColumnName), sep);
            out.append(sepView);
            appendSeparatedField(out, table.textUtf8(row, ColumnCompany), sep);
            out.append(sepView);
            appendSeparatedField(out, table.textUtf8(row, ColumnMemo), sep);
            out.append(kLineEnd);
        }
        break;
    }
    case RecipientFileFormat::PlainList:
        for (int row : rows) {
            out.append(table.textUtf8(row, ColumnEmail));
            out.append(kLineEnd);
        }
        break;
    }
    out.flush();
    if (!out.ok() || !file.commit()) {
        result.Message = QStringLiteral("Cannot write %1: %2").arg(shown, file.errorString());
        return result;
    }
    result.Ok = true;
    result.Written = int(rows.size());
    return result;
}

}  // namespace karvolin::pellumo
