#include "application/mailing/campaign/profile.h"

#include "application/mailing/campaign/xml_text.h"
#include "foundation/framework/xml_storage.h"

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
