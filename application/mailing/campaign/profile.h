#pragma once
#include "application/mailing/campaign/recipient_table.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace karvolin::framework {
template <class R>
class XmlRecordMap;
}

namespace karvolin::pellumo {

// One recipient row of a stored profile.
struct Address {
    int Index = 0;
    QString Email;
    QString Name;
    QString Company;
    QString Status;
    QString Memo;
    QString Carrier;
    bool Checked = false;
    int Image = 0;

    bool operator==(const Address&) const = default;
};

// One attached file of a profile.
struct Attachment {
    QString File;
    bool operator==(const Attachment&) const = default;
};

// The campaign: message fields, attachments and recipients. Stored as XML
// with root element `Fields`. The recipients are kept in the compact row
// table so that storing and showing a large list copies bytes, not records.
struct Profile {
    static const QString DefaultEncoding;
    static const QString DefaultFormat;
    static const QString DefaultBody;

    QString FromEmail = QStringLiteral("");
    QString FromName = QStringLiteral("");
    QString Reply = QStringLiteral("");
    int Priority = 1;
    QString Encoding = DefaultEncoding;
    QString Format = DefaultFormat;
    QString Subject = QStringLiteral("");
    QString Body = DefaultBody;

    // Recipients in list order; `AddressIndexes` holds each row's stored
    // `Index` (the row's position when the profile was stored).
    RecipientTable AddressRows;
    std::vector<int> AddressIndexes;
    QList<Attachment> AttachmentList;

    // The lists as copies; assigning nothing leaves a list as it is.
    QList<Address> Addresses() const;
    void SetAddresses(const std::optional<QList<Address>>& addresses);
    void ClearAddresses();
    void AppendAddress(const Address& address);
    // Takes the rows of a recipient table, each `Index` its position.
    void SetAddressRows(RecipientTable rows);
    int AddressCount() const { return AddressRows.size(); }
    Address AddressAt(int row) const;

    QList<Attachment> Attachments() const { return AttachmentList; }
    void SetAttachments(const std::optional<QList<Attachment>>& attachments);
    void ClearAttachments() { AttachmentList.clear(); }
    void AppendAttachment(const Attachment& attachment) { AttachmentList.push_back(attachment); }

    static const karvolin::framework::XmlRecordMap<Profile>& XmlMap();
};

}  // namespace karvolin::pellumo
