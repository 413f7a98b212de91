#pragma once
// XML storage of plain records with an explicit field map per record.
//
// Each record type gets one XmlRecordMap that names the element of every
// field. Reading starts from a record with its defaults and sets what the file
// holds, matching child elements by name; an element the file lacks keeps its
// default, an element the map does not know is skipped. List entries are
// written flat, one element per entry named after the list, directly under
// the parent, and on reading each entry is appended to the list in file order.
// A null QString is written as no element, an empty one as an empty element;
// flags are "true"/"false", integers decimal.
//
// Usage:
//
//   struct Server { QString Host; int Port = 25; bool Enabled = true; };
//   struct Settings {
//       bool IfRetryFail = false;
//       QStringList DNS;
//       QList<Server> SMTPServers;
//       static const XmlRecordMap<Settings>& XmlMap() {
//           static const auto server = XmlRecordMap<Server>()
//               .Text("Host", &Server::Host)
//               .Int("Port", &Server::Port)
//               .Bool("Enabled", &Server::Enabled);
//           static const auto map = XmlRecordMap<Settings>("Settings")
//               .Bool("IfRetryFail", &Settings::IfRetryFail)
//               .TextList("DNS", &Settings::DNS)
//               .RecordList("SMTPServers", &Settings::SMTPServers, server);
//           return map;
//       }
//   };
//
//   XmlLoadResult<Settings> r = XmlStorage::Load<Settings>(path);
//   if (r.Status == XmlLoadStatus::Missing) ...      // first start: defaults
//   else if (!r.Ok()) report(r.Message);             // never replace silently
//   XmlSaveResult s = XmlStorage::Save(path, settings);  // temp file + rename
//
// Loading refuses any document type declaration (so no internal or external
// entities are ever expanded) and files larger than XmlLoadOptions::MaxBytes,
// and tells a missing file from an unreadable and a malformed one.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <functional>
#include <limits>
#include <type_traits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace karvolin::framework {

enum class XmlLoadStatus {
    Ok,
    Missing,     // no file at the path
    Unreadable,  // exists but cannot be opened or read (rights, a folder, ...)
    TooLarge,    // larger than the size cap
    Malformed,   // not well-formed, a DTD, wrong root element, bad field value
};

struct XmlLoadOptions {
    // Cap on the input size; a profile with a million recipients is a few
    // hundred megabytes.
    qint64 MaxBytes = qint64(1) << 30;
};

template <class R>
struct XmlLoadResult {
    XmlLoadStatus Status = XmlLoadStatus::Missing;
    std::optional<R> Record;
    QString Message;  // empty when Ok
    qint64 Line = 0;  // position of a parse error, 0 when none
    qint64 Column = 0;

    bool Ok() const { return Status == XmlLoadStatus::Ok; }
    explicit operator bool() const { return Ok(); }
};

struct XmlSaveResult {
    bool Ok = false;
    QString Message;
    explicit operator bool() const { return Ok; }
};

// Marks the record types that carry their own map (static XmlMap()).
template <class R>
concept XmlSerializable = requires { R::XmlMap(); };

namespace xml_detail {
// Scalar conversions shared by the maps; false when the text is no value.
bool ParseBool(const QString& text, bool& out);
bool ParseInt64(const QString& text, qint64& out);
bool ParseUInt64(const QString& text, quint64& out);
bool ParseDouble(const QString& text, double& out);
QString FormatBool(bool v);
QString FormatDouble(double v);
// Reads the text of the current element; nested elements are an error.
bool ReadText(QXmlStreamReader& reader, QString& out, QString& error);
// Writes one text element; carriage returns survive the round trip.
void WriteTextElement(QXmlStreamWriter& writer, const QString& element, const QString& text);
QString BadValue(const QString& element, const QString& text, const char* kind);

// Opens, checks and walks a document; readRoot gets the reader positioned on
// the root element's start and must consume it to its end element.
using RootReader = std::function<bool(QXmlStreamReader& reader, QString& error)>;
struct LoadOutcome {
    XmlLoadStatus Status;
    QString Message;
    qint64 Line = 0;
    qint64 Column = 0;
};
LoadOutcome LoadFile(const QString& path, const QString& rootElement, const XmlLoadOptions& options,
                     const RootReader& readRoot);
LoadOutcome LoadBytes(const QByteArray& data, const QString& rootElement, const XmlLoadOptions& options,
                      const RootReader& readRoot);

using RootWriter = std::function<void(QXmlStreamWriter& writer)>;
QByteArray WriteDocument(const QString& rootElement, const RootWriter& writeRoot, QString* error);
XmlSaveResult SaveFile(const QString& path, const QByteArray& document);
}  // namespace xml_detail

template <class R>
class XmlRecordMap {
public:
    // reader: positioned on the field's start element, must consume it to
    // its end element; returns false with an error text on a bad value.
    using FieldReader = std::function<bool(R& record, QXmlStreamReader& reader, QString& error)>;
    // writer: writes zero or more elements named `element`.
    using FieldWriter = std::function<void(const R& record, QXmlStreamWriter& writer, const QString& element)>;

    // The root element name matters only when the map is used for a document.
    explicit XmlRecordMap(QString rootElement = {}) : root_(std::move(rootElement)) {}

    const QString& RootElement() const { return root_; }

    XmlRecordMap& Custom(const QString& element, FieldWriter write, FieldReader read) {
        fields_.push_back(Field{element, std::move(write), std::move(read)});
        return *this;
    }

    XmlRecordMap& Text(const QString& element, QString R::*field) {
        return Text(element, field, nullptr, nullptr);
    }
    // A text stored through conversions (e.g. a protected password).
    XmlRecordMap& Text(const QString& element, QString R::*field, std::function<QString(const QString&)> toFile,
                       std::function<QString(const QString&)> fromFile) {
        return Custom(
            element,
            [field, toFile](const R& r, QXmlStreamWriter& w, const QString& el) {
                const QString& v = r.*field;
                if (v.isNull())
                    return;
                xml_detail::WriteTextElement(w, el, toFile ? toFile(v) : v);
            },
            [field, fromFile](R& r, QXmlStreamReader& rd, QString& error) {
                QString text;
                if (!xml_detail::ReadText(rd, text, error))
                    return false;
                r.*field = fromFile ? fromFile(text) : text;
                return true;
            });
    }

    template <class I>
        requires std::is_integral_v<I> && (!std::is_same_v<I, bool>)
    XmlRecordMap& Int(const QString& element, I R::*field) {
        return Custom(
            element,
            [field](const R& r, QXmlStreamWriter& w, const QString& el) {
                w.writeTextElement(el, QString::number(r.*field));
            },
            [field, element](R& r, QXmlStreamReader& rd, QString& error) {
                QString text;
                if (!xml_detail::ReadText(rd, text, error))
                    return false;
                if constexpr (std::is_signed_v<I>) {
                    qint64 v = 0;
                    if (!xml_detail::ParseInt64(text, v) || v < qint64(std::numeric_limits<I>::min()) ||
                        v > qint64(std::numeric_limits<I>::max())) {
                        error = xml_detail::BadValue(element, text, "an integer");
                        return false;
                    }
                    r.*field = static_cast<I>(v);
                } else {
                    quint64 v = 0;
                    if (!xml_detail::ParseUInt64(text, v) || v > quint64(std::numeric_limits<I>::max())) {
                        error = xml_detail::BadValue(element, text, "an unsigned integer");
                        return false;
                    }
                    r.*field = static_cast<I>(v);
                }
                return true;
            });
    }

    XmlRecordMap& Bool(const QString& element, bool R::*field) {
        return Custom(
            element,
            [field](const R& r, QXmlStreamWriter& w, const QString& el) {
                w.writeTextElement(el, xml_detail::FormatBool(r.*field));
            },
            [field, element](R& r, QXmlStreamReader& rd, QString& error) {
                QString text;
                if (!xml_detail::ReadText(rd, text, error))
                    return false;
                bool v = false;
                if (!xml_detail::ParseBool(text, v)) {
                    error = xml_detail::BadValue(element, text, "true or false");
                    return false;
                }
                r.*field = v;
                return true;
            });
    }

    XmlRecordMap& Double(const QString& element, double R::*field) {
        return Custom(
            element,
            [field](const R& r, QXmlStreamWriter& w, const QString& el) {
                w.writeTextElement(el, xml_detail::FormatDouble(r.*field));
            },
            [field, element](R& r, QXmlStreamReader& rd, QString& error) {
                QString text;
                if (!xml_detail::ReadText(rd, text, error))
                    return false;
                double v = 0;
                if (!xml_detail::ParseDouble(text, v)) {
                    error = xml_detail::BadValue(element, text, "a number");
                    return false;
                }
                r.*field = v;
                return true;
            });
    }

    // Any scalar with its own text form; fromFile answers nothing for a bad text.
    template <class T>
    XmlRecordMap& Value(const QString& element, T R::*field, std::function<QString(const T&)> toFile,
                        std::function<std::optional<T>(const QString&)> fromFile) {
        return Custom(
            element,
            [field, toFile](const R& r, QXmlStreamWriter& w, const QString& el) {
                xml_detail::WriteTextElement(w, el, toFile(r.*field));
            },
            [field, fromFile, element](R& r, QXmlStreamReader& rd, QString& error) {
                QString text;
                if (!xml_detail::ReadText(rd, text, error))
                    return false;
                std::optional<T> v = fromFile(text);
                if (!v) {
                    error = xml_detail::BadValue(element, text, "a valid value");
                    return false;
                }
                r.*field = std::move(*v);
                return true;
            });
    }

    // A list of texts: one element per entry, appended on reading.
    template <class Container>
    XmlRecordMap& TextList(const QString& element, Container R::*field) {
        return Custom(
            element,
            [field](const R& r, QXmlStreamWriter& w, const QString& el) {
                for (const QString& v : r.*field)
                    xml_detail::WriteTextElement(w, el, v);
            },
            [field](R& r, QXmlStreamReader& rd, QString& error) {
                QString text;
                if (!xml_detail::ReadText(rd, text, error))
                    return false;
                (r.*field).push_back(text);
                return true;
            });
    }

    // A list of records: one element per entry holding the entry's fields.
    template <class Container, class C>
    XmlRecordMap& RecordList(const QString& element, Container R::*field, const XmlRecordMap<C>& itemMap) {
        auto map = std::make_shared<XmlRecordMap<C>>(itemMap);
        return Custom(
            element,
            [field, map](const R& r, QXmlStreamWriter& w, const QString& el) {
                for (const C& item : r.*field) {
                    w.writeStartElement(el);
                    map->WriteFields(item, w);
                    w.writeEndElement();
                }
            },
            [field, map](R& r, QXmlStreamReader& rd, QString& error) {
                C item{};
                if (!map->ReadFields(item, rd, error))
                    return false;
                (r.*field).push_back(std::move(item));
                return true;
            });
    }

    // A list of records whose entries start from a given record.
    template <class Container, class C>
    XmlRecordMap& RecordList(const QString& element, Container R::*field, const XmlRecordMap<C>& itemMap,
                             std::function<C()> makeItem) {
        auto map = std::make_shared<XmlRecordMap<C>>(itemMap);
        return Custom(
            element,
            [field, map](const R& r, QXmlStreamWriter& w, const QString& el) {
                for (const C& item : r.*field) {
                    w.writeStartElement(el);
                    map->WriteFields(item, w);
                    w.writeEndElement();
                }
            },
            [field, map, makeItem](R& r, QXmlStreamReader& rd, QString& error) {
                C item = makeItem();
                if (!map->ReadFields(item, rd, error))
                    return false;
                (r.*field).push_back(std::move(item));
                return true;
            });
    }

    // One nested record in its own element.
    template <class C>
    XmlRecordMap& Record(const QString& element, C R::*field, const XmlRecordMap<C>& itemMap) {
        auto map = std::make_shared<XmlRecordMap<C>>(itemMap);
        return Custom(
            element,
            [field, map](const R& r, QXmlStreamWriter& w, const QString& el) {
                w.writeStartElement(el);
                map->WriteFields(r.*field, w);
                w.writeEndElement();
            },
            [field, map](R& r, QXmlStreamReader& rd, QString& error) {
                return map->ReadFields(r.*field, rd, error);
            });
    }

    // Writes the fields, in map order, as children of the current element.
    void WriteFields(const R& record, QXmlStreamWriter& writer) const {
        for (const Field& f : fields_)
            f.write(record, writer, f.element);
    }

    // The reader stands on the start element of the container; reads up to
    // and including its end element.
    bool ReadFields(R& record, QXmlStreamReader& reader, QString& error) const {
        while (reader.readNextStartElement()) {
            const Field* f = Find(reader.name());
            if (!f) {
                reader.skipCurrentElement();
                continue;
            }
            if (!f->read(record, reader, error))
                return false;
        }
        if (reader.hasError()) {
            if (error.isEmpty())
                error = reader.errorString();
            return false;
        }
        return true;
    }

private:
    struct Field {
        QString element;
        FieldWriter write;
        FieldReader read;
    };

    const Field* Find(QStringView name) const {
        for (const Field& f : fields_)
            if (f.element == name)
                return &f;
        return nullptr;
    }

    QString root_;
    std::vector<Field> fields_;
};

class XmlStorage {
public:
    template <class R>
    static XmlLoadResult<R> Load(const QString& path, const XmlRecordMap<R>& map, R start = R{},
                                 const XmlLoadOptions& options = {}) {
        auto record = std::make_shared<R>(std::move(start));
        auto outcome = xml_detail::LoadFile(path, map.RootElement(), options,
                                            [&](QXmlStreamReader& rd, QString& error) {
                                                return map.ReadFields(*record, rd, error);
                                            });
        return Finish<R>(outcome, record);
    }
    template <XmlSerializable R>
    static XmlLoadResult<R> Load(const QString& path, R start = R{}, const XmlLoadOptions& options = {}) {
        return Load<R>(path, R::XmlMap(), std::move(start), options);
    }

    template <class R>
    static XmlLoadResult<R> Parse(const QByteArray& data, const XmlRecordMap<R>& map, R start = R{},
                                  const XmlLoadOptions& options = {}) {
        auto record = std::make_shared<R>(std::move(start));
        auto outcome = xml_detail::LoadBytes(data, map.RootElement(), options,
                                             [&](QXmlStreamReader& rd, QString& error) {
                                                 return map.ReadFields(*record, rd, error);
                                             });
        return Finish<R>(outcome, record);
    }
    template <XmlSerializable R>
    static XmlLoadResult<R> Parse(const QByteArray& data, R start = R{}, const XmlLoadOptions& options = {}) {
        return Parse<R>(data, R::XmlMap(), std::move(start), options);
    }

    // The whole document: declaration, root with the xsi/xsd namespace
    // declarations, the fields. Empty with *error set when a value cannot be
    // written as XML (e.g. a control character).
    template <class R>
    static QByteArray Serialize(const R& record, const XmlRecordMap<R>& map, QString* error = nullptr) {
        return xml_detail::WriteDocument(
            map.RootElement(), [&](QXmlStreamWriter& w) { map.WriteFields(record, w); }, error);
    }
    template <XmlSerializable R>
    static QByteArray Serialize(const R& record, QString* error = nullptr) {
        return Serialize(record, R::XmlMap(), error);
    }

    // Writes to a temporary file next to `path` and renames it over the old
    // file, so a failure never leaves half a file. Creates the folder.
    template <class R>
    static XmlSaveResult Save(const QString& path, const R& record, const XmlRecordMap<R>& map) {
        QString error;
        QByteArray doc = Serialize(record, map, &error);
        if (!error.isEmpty())
            return XmlSaveResult{false, error};
        return xml_detail::SaveFile(path, doc);
    }
    template <XmlSerializable R>
    static XmlSaveResult Save(const QString& path, const R& record) {
        return Save(path, record, R::XmlMap());
    }

private:
    template <class R>
    static XmlLoadResult<R> Finish(const xml_detail::LoadOutcome& outcome, const std::shared_ptr<R>& record) {
        XmlLoadResult<R> result;
        result.Status = outcome.Status;
        result.Message = outcome.Message;
        result.Line = outcome.Line;
        result.Column = outcome.Column;
        if (outcome.Status == XmlLoadStatus::Ok)
            result.Record = std::move(*record);
        return result;
    }
};

}  // namespace karvolin::framework
