#pragma once
#include <QList>
#include <QString>

#include <optional>

namespace karvolin::framework {
template <class R>
class XmlRecordMap;
}

namespace karvolin::pellumo {

// One recipient of the XML exchange format.
struct ExternalAddress {
    QString Email;
    QString Name;
    QString Company;
    QString Memo;
    bool operator==(const ExternalAddress&) const = default;
};

// The XML exchange format of recipients; root `ExternalData`, one
// `Addresses` element per recipient.
struct ExternalData {
    QList<ExternalAddress> AddressList;

    QList<ExternalAddress> Addresses() const { return AddressList; }
    void SetAddresses(const std::optional<QList<ExternalAddress>>& list)
    {
        if (list)
            AddressList = *list;
    }
    int Append(const ExternalAddress& a)
    {
        AddressList.push_back(a);
        return int(AddressList.size() - 1);
    }

    static const karvolin::framework::XmlRecordMap<ExternalData>& XmlMap();
};

}  // namespace karvolin::pellumo
