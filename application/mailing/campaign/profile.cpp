#include "application/mailing/campaign/profile.h"

#include "application/mailing/campaign/xml_text.h"
#include "foundation/framework/xml_storage.h"

#include <QIODevice>
#include <QUtf8StringView>

namespace karvolin::pellumo {

using karvolin::framework::XmlRecordMap;
namespace xd = karvolin::framework::xml_detail;

const QString Profile::DefaultEncoding = QStringLiteral("utf8");
const QString Profile::DefaultFormat = QStringLiteral("Plain Text");
const QString Profile::DefaultBody = QStringLiteral("Dear recipient,\r\n\r\nwrite your message here.\r\n\r\nRegards");

QList<Address> Profile::Addresses() const
{
    QList<Address> out;
    out.reserve(AddressRows.size());
    for (int i = 0; i < AddressRows.size(); ++i)
        out.push_back(AddressAt(i));
    return out;
}

Address Profile::AddressAt(int row) const
{
    Address a;
    a.Index = size_t(row) < AddressIndexes.size() ? AddressIndexes[size_t(row)] : row;
    a.Email = AddressRows.text(row, ColumnEmail);
    a.Name = AddressRows.text(row, ColumnName);
    a.Company = AddressRows.text(row, ColumnCompany);
    a.Status = AddressRows.text(row, ColumnStatus);
    a.Memo = AddressRows.text(row, ColumnMemo);
    a.Carrier = AddressRows.text(row, ColumnCarrier);
    a.Checked = AddressRows.checked(row);
    a.Image = AddressRows.image(row);
    return a;
}

void Profile::SetAddresses(const std::optional<QList<Address>>& addresses)
{
    if (!addresses)
        return;
    ClearAddresses();
    for (const Address& a : *addresses)
        AppendAddress(a);
}

void Profile::ClearAddresses()
{
    AddressRows.clear();
    AddressIndexes.clear();
}

void Profile::AppendAddress(const Address& a)
{
    AddressRows.append({a.Email, a.Name, a.Company, a.Status, a.Memo, a.Carrier}, a.Checked, a.Image);
    AddressIndexes.push_back(a.Index);
}

void Profile::SetAddressRows(RecipientTable rows)
{
    AddressRows = std::move(rows);
    AddressIndexes.resize(size_t(AddressRows.size()));
    for (size_t i = 0; i < AddressIndexes.size(); ++i)
        AddressIndexes[i] = int(i);
}

void Profile::SetAttachments(const std::optional<QList<Attachment>>& attachments)
{
    if (attachments)
        AttachmentList = *attachments;
}

namespace {

template <class R>
XmlRecordMap<R>& SafeText(XmlRecordMap<R>& map, const char* element, QString R::*field)
{
    return map.Text(QString::fromLatin1(element), field, &XmlSafeText, nullptr);
}

XmlRecordMap<Address> makeAddressMap()
{
    XmlRecordMap<Address> m;
    m.Int(QStringLiteral("Index"), &Address::Index);
    SafeText(m, "Email", &Address::Email);
    SafeText(m, "Name", &Address::Name);
    SafeText(m, "Company", &Address::Company);
    SafeText(m, "Status", &Address::Status);
    SafeText(m, "Memo", &Address::Memo);
    SafeText(m, "Carrier", &Address::Carrier);
    m.Bool(QStringLiteral("Checked"), &Address::Checked);
    m.Int(QStringLiteral("Image"), &Address::Image);
    return m;
}

// The recipient rows are most of a profile: they go from the table's UTF-8
// straight into the document, in the layout the XML writer gives the other
// records (the rows sit one level under the root, indented by two), with the
// writer's escapes and XmlSafeText's cleaning.
bool needsNoCleaning(QByteArrayView v)
{
    bool ascii = true;
    for (const char ch : v) {
        const auto b = uchar(ch);
        if (b < 0x20 && b != 0x9 && b != 0xA && b != 0xD)
            return false;
        ascii = ascii && b < 0x80;
    }
    if (ascii)
        return true;
    // U+FFFE and U+FFFF are dropped; anything not UTF-8 is decoded first.
    return !v.contains(QByteArrayView("\xEF\xBF\xBE")) && !v.contains(QByteArrayView("\xEF\xBF\xBF")) &&
           QUtf8StringView(v.data(), v.size()).isValidUtf8();
}

void appendEscaped(QByteArray& out, QByteArrayView v)
{
    const char* p = v.data();
    const char* end = p + v.size();
    const char* run = p;
    for (; p < end; ++p) {
        const char* entity;
        switch (*p) {
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        case '&': entity = "&amp;"; break;
        case '"': entity = "&quot;"; break;
        case '\r': entity = "&#13;"; break;  // a parser would turn a raw CR into LF
        default: continue;
        }
        out.append(run, p - run);
        out.append(entity);
        run = p + 1;
    }
    out.append(run, end - run);
}

void appendTextElement(QByteArray& out, const char* open, const char* close, QByteArrayView text)
{
    out.append(open);
    if (needsNoCleaning(text)) {
        appendEscaped(out, text);
    } else {
        const QByteArray clean = XmlSafeText(QString::fromUtf8(text.data(), text.size())).toUtf8();
        appendEscaped(out, clean);
    }
    out.append(close);
}

void writeAddressRows(const Profile& p, QIODevice& device, const QByteArray& element)
{
    static constexpr const char* kTags[RecipientColumnCount][2] = {
        {"\n    <Email>", "</Email>"},     {"\n    <Name>", "</Name>"}, {"\n    <Company>", "</Company>"},
        {"\n    <Status>", "</Status>"},   {"\n    <Memo>", "</Memo>"}, {"\n    <Carrier>", "</Carrier>"},
    };
    const QByteArray open = "\n  <" + element + ">\n    <Index>";
    const QByteArray close = "\n  </" + element + ">";
    const RecipientTable& rows = p.AddressRows;
    QByteArray out;
    constexpr qsizetype kFlushAt = 1 << 20;
    out.reserve(kFlushAt + 4096);
    for (int i = 0; i < rows.size(); ++i) {
        out.append(open);
        out.append(QByteArray::number(size_t(i) < p.AddressIndexes.size() ? p.AddressIndexes[size_t(i)] : i));
        out.append("</Index>");
        for (int c = 0; c < RecipientColumnCount; ++c)
            appendTextElement(out, kTags[c][0], kTags[c][1], rows.textUtf8(i, c));
        out.append(rows.checked(i) ? "\n    <Checked>true</Checked>\n    <Image>"
                                   : "\n    <Checked>false</Checked>\n    <Image>");
        out.append(QByteArray::number(rows.image(i)));
        out.append("</Image>");
        out.append(close);
        if (out.size() >= kFlushAt) {
            device.write(out);
            out.resize(0);
        }
    }
    device.write(out);
}

XmlRecordMap<Profile> makeProfileMap()
{
    static const XmlRecordMap<Address> addressMap = makeAddressMap();
    XmlRecordMap<Attachment> attachmentMap;
    SafeText(attachmentMap, "File", &Attachment::File);

    XmlRecordMap<Profile> m(QStringLiteral("Fields"));
    SafeText(m, "FromEmail", &Profile::FromEmail);
    SafeText(m, "FromName", &Profile::FromName);
    SafeText(m, "Reply", &Profile::Reply);
    m.Int(QStringLiteral("Priority"), &Profile::Priority);
    SafeText(m, "Encoding", &Profile::Encoding);
    SafeText(m, "Format", &Profile::Format);
    SafeText(m, "Subject", &Profile::Subject);
    SafeText(m, "Body", &Profile::Body);
    // The recipients go straight between the file and the row table; one
    // Address record at a time is all that exists in between.
    m.Custom(
        QStringLiteral("Addresses"),
        [](const Profile& p, QXmlStreamWriter& w, const QString& el) {
            if (QIODevice* device = w.device()) {
                writeAddressRows(p, *device, el.toUtf8());
                return;
            }
            for (int i = 0; i < p.AddressRows.size(); ++i) {
                const Address a = p.AddressAt(i);
                w.writeStartElement(el);
                addressMap.WriteFields(a, w);
                w.writeEndElement();
            }
        },
        [](Profile& p, QXmlStreamReader& rd, QString& error) {
            Address a;
            if (!addressMap.ReadFields(a, rd, error))
                return false;
            p.AppendAddress(a);
            return true;
        });
    m.RecordList(QStringLiteral("Attachment"), &Profile::AttachmentList, attachmentMap);
    return m;
}

}  // namespace

const XmlRecordMap<Profile>& Profile::XmlMap()
{
    static const XmlRecordMap<Profile> map = makeProfileMap();
    return map;
}

}  // namespace karvolin::pellumo
