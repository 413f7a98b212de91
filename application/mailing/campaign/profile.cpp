#include "application/mailing/campaign/profile.h"

#include "application/mailing/campaign/xml_text.h"
#include "foundation/framework/xml_storage.h"

#include <QIODevice>
#include <QUtf8StringView>

#include <charconv>
#include <string>
#include <string_view>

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
class RowText {
public:
    explicit RowText(std::size_t capacity) { out_.reserve(capacity); }
    template <std::size_t N>
    void Put(const char (&literal)[N]) { out_.append(literal, N - 1); }
    void Put(std::string_view v) { out_.append(v); }
    void PutNumber(long long n)
    {
        char digits[24];
        const auto r = std::to_chars(digits, digits + sizeof digits, n);
        out_.append(digits, std::size_t(r.ptr - digits));
    }
    // A text as the writer's characters, cleaned the way XmlSafeText cleans.
    void PutText(QByteArrayView v)
    {
        switch (classify(v)) {
        case Plain: out_.append(v.data(), std::size_t(v.size())); return;
        case Escaped: putEscaped(v); return;
        case Unclean: break;
        }
        const QByteArray clean = XmlSafeText(QString::fromUtf8(v.data(), v.size())).toUtf8();
        putEscaped(clean);
    }
    std::size_t Size() const { return out_.size(); }
    void FlushTo(QIODevice& device)
    {
        device.write(out_.data(), qint64(out_.size()));
        out_.clear();
    }

private:
    enum Kind { Plain, Escaped, Unclean };
    static Kind classify(QByteArrayView v)
    {
        bool ascii = true, escapes = false;
        for (const char ch : v) {
            const auto b = uchar(ch);
            if (b < 0x20 && b != 0x9 && b != 0xA) {
                if (b != 0xD)
                    return Unclean;
                escapes = true;
            }
            escapes = escapes || b == '<' || b == '>' || b == '&' || b == '"';
            ascii = ascii && b < 0x80;
        }
        // U+FFFE and U+FFFF are dropped; anything not UTF-8 is decoded first.
        if (!ascii && (v.contains(QByteArrayView("\xEF\xBF\xBE")) || v.contains(QByteArrayView("\xEF\xBF\xBF")) ||
                       !QUtf8StringView(v.data(), v.size()).isValidUtf8()))
            return Unclean;
        return escapes ? Escaped : Plain;
    }
    void putEscaped(QByteArrayView v)
    {
        const char* p = v.data();
        const char* end = p + v.size();
        const char* run = p;
        for (; p < end; ++p) {
            std::string_view entity;
            switch (*p) {
            case '<': entity = "&lt;"; break;
            case '>': entity = "&gt;"; break;
            case '&': entity = "&amp;"; break;
            case '"': entity = "&quot;"; break;
            case '\r': entity = "&#13;"; break;  // a parser would turn a raw CR into LF
            default: continue;
            }
            out_.append(run, std::size_t(p - run));
            out_.append(entity);
            run = p + 1;
        }
        out_.append(run, std::size_t(end - run));
    }
    std::string out_;
};

void writeAddressRows(const Profile& p, QIODevice& device, const QByteArray& element)
{
    static constexpr std::string_view kTags[RecipientColumnCount][2] = {
        {"\n    <Email>", "</Email>"},   {"\n    <Name>", "</Name>"}, {"\n    <Company>", "</Company>"},
        {"\n    <Status>", "</Status>"}, {"\n    <Memo>", "</Memo>"}, {"\n    <Carrier>", "</Carrier>"},
    };
    const std::string open = "\n  <" + element.toStdString() + ">\n    <Index>";
    const std::string close = "\n  </" + element.toStdString() + ">";
    const RecipientTable& rows = p.AddressRows;
    constexpr std::size_t kFlushAt = 1 << 20;
    RowText out(kFlushAt + 4096);
    for (int i = 0; i < rows.size(); ++i) {
        out.Put(open);
        out.PutNumber(size_t(i) < p.AddressIndexes.size() ? p.AddressIndexes[size_t(i)] : i);
        out.Put("</Index>");
        for (int c = 0; c < RecipientColumnCount; ++c) {
            out.Put(kTags[c][0]);
            out.PutText(rows.textUtf8(i, c));
            out.Put(kTags[c][1]);
        }
        if (rows.checked(i))
            out.Put("\n    <Checked>true</Checked>\n    <Image>");
        else
            out.Put("\n    <Checked>false</Checked>\n    <Image>");
        out.PutNumber(rows.image(i));
        out.Put("</Image>");
        out.Put(close);
        if (out.Size() >= kFlushAt)
            out.FlushTo(device);
    }
    out.FlushTo(device);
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
