#include "foundation/framework/xml_storage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

namespace karvolin::framework::xml_detail {

bool ParseBool(const QString& text, bool& out) {
    const QString t = text.trimmed();
    if (t == u"true" || t == u"1") {
        out = true;
        return true;
    }
    if (t == u"false" || t == u"0") {
        out = false;
        return true;
    }
    return false;
}

bool ParseInt64(const QString& text, qint64& out) {
    bool ok = false;
    out = text.trimmed().toLongLong(&ok, 10);
    return ok;
}

bool ParseUInt64(const QString& text, quint64& out) {
    bool ok = false;
    const QString t = text.trimmed();
    if (t.startsWith(u'-'))
        return false;
    out = t.toULongLong(&ok, 10);
    return ok;
}

bool ParseDouble(const QString& text, double& out) {
    const QString t = text.trimmed();
    if (t == u"INF") {
        out = std::numeric_limits<double>::infinity();
        return true;
    }
    if (t == u"-INF") {
        out = -std::numeric_limits<double>::infinity();
        return true;
    }
    if (t == u"NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    bool ok = false;
    out = QLocale::c().toDouble(t, &ok);
    return ok;
}

QString FormatBool(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

QString FormatDouble(double v) {
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

bool ReadText(QXmlStreamReader& reader, QString& out, QString& error) {
    const QString element = reader.name().toString();
    out = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (reader.hasError()) {
        error = QStringLiteral("element %1: %2").arg(element, reader.errorString());
        return false;
    }
    if (out.isNull())
        out = QStringLiteral("");
    return true;
}

void WriteTextElement(QXmlStreamWriter& writer, const QString& element, const QString& text) {
    writer.writeStartElement(element);
    // A parser turns a raw CR into LF; a character reference keeps it.
    qsizetype start = 0;
    for (;;) {
        qsizetype cr = text.indexOf(u'\r', start);
        if (cr < 0)
            break;
        if (cr > start)
            writer.writeCharacters(text.mid(start, cr - start));
        writer.writeEntityReference(QStringLiteral("#13"));
        start = cr + 1;
    }
    if (start < text.size() || text.isEmpty())
        writer.writeCharacters(text.mid(start));
    writer.writeEndElement();
}

QString BadValue(const QString& element, const QString& text, const char* kind) {
    QString shown = text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
    return QStringLiteral("element %1: \"%2\" is not %3").arg(element, shown, QString::fromLatin1(kind));
}

namespace {

LoadOutcome Walk(QIODevice& device, const QString& rootElement, const RootReader& readRoot) {
    QXmlStreamReader reader(&device);
    auto fail = [&](const QString& message) {
        return LoadOutcome{XmlLoadStatus::Malformed, message, reader.lineNumber(), reader.columnNumber()};
    };
    bool rootSeen = false;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        switch (token) {
        case QXmlStreamReader::DTD:
            // Refused before any entity declared in it could be used.
            return fail(QStringLiteral("document type declarations are not accepted"));
        case QXmlStreamReader::EntityReference:
            return fail(QStringLiteral("entity references are not accepted"));
        case QXmlStreamReader::StartElement: {
            if (rootSeen)
                return fail(QStringLiteral("more than one root element"));
            rootSeen = true;
            if (!rootElement.isEmpty() && reader.name() != rootElement)
                return fail(QStringLiteral("root element is <%1>, expected <%2>")
                                .arg(reader.name().toString(), rootElement));
            QString error;
            if (!readRoot(reader, error))
                return fail(error.isEmpty() ? reader.errorString() : error);
            break;
        }
        default:
            break;
        }
    }
    if (reader.hasError())
        return fail(reader.errorString());
    if (!rootSeen)
        return fail(QStringLiteral("no root element"));
    return LoadOutcome{XmlLoadStatus::Ok, {}};
}

}  // namespace

LoadOutcome LoadFile(const QString& path, const QString& rootElement, const XmlLoadOptions& options,
                     const RootReader& readRoot) {
    QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {XmlLoadStatus::Missing, QStringLiteral("%1: no such file").arg(path)};
    if (!info.exists())
        return {XmlLoadStatus::Missing, QStringLiteral("%1: link to a missing file").arg(path)};
    if (!info.isFile())
        return {XmlLoadStatus::Unreadable, QStringLiteral("%1: not a regular file").arg(path)};
    if (info.size() > options.MaxBytes)
        return {XmlLoadStatus::TooLarge,
                QStringLiteral("%1: %2 bytes, more than the limit of %3").arg(path).arg(info.size()).arg(
                    options.MaxBytes)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {XmlLoadStatus::Unreadable, QStringLiteral("%1: %2").arg(path, file.errorString())};
    LoadOutcome outcome = Walk(file, rootElement, readRoot);
    if (outcome.Status == XmlLoadStatus::Malformed && file.error() != QFileDevice::NoError)
        return {XmlLoadStatus::Unreadable, QStringLiteral("%1: %2").arg(path, file.errorString())};
    if (outcome.Status != XmlLoadStatus::Ok)
        outcome.Message = QStringLiteral("%1:%2:%3: %4")
                              .arg(path)
                              .arg(outcome.Line)
                              .arg(outcome.Column)
                              .arg(outcome.Message);
    return outcome;
}

LoadOutcome LoadBytes(const QByteArray& data, const QString& rootElement, const XmlLoadOptions& options,
                      const RootReader& readRoot) {
    if (data.size() > options.MaxBytes)
        return {XmlLoadStatus::TooLarge,
                QStringLiteral("%1 bytes, more than the limit of %2").arg(data.size()).arg(options.MaxBytes)};
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return Walk(buffer, rootElement, readRoot);
}

QByteArray WriteDocument(const QString& rootElement, const RootWriter& writeRoot, QString* error) {
    // Written by hand: the writer's own declaration spells the encoding in
    // capitals, and existing files carry "utf-8". The writer appends after
    // it, so a large document is never copied.
    QByteArray out("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    const qsizetype declarationEnd = out.size();
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartElement(rootElement);
    writer.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
    writer.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema"), QStringLiteral("xsd"));
    writeRoot(writer);
    writer.writeEndElement();
    writer.writeEndDocument();
    buffer.close();
    if (writer.hasError()) {
        if (error)
            *error = QStringLiteral("a value cannot be written as XML (it holds a character XML does not allow)");
        return {};
    }
    if (error)
        error->clear();
    if (out.size() == declarationEnd || out.at(declarationEnd) != '\n')
        out.insert(declarationEnd, '\n');
    if (!out.endsWith('\n'))
        out.append('\n');
    return out;
}

XmlSaveResult SaveFile(const QString& path, const QByteArray& document) {
    QFileInfo info(path);
    QDir dir = info.absoluteDir();
    if (!dir.exists() && !dir.mkpath(QStringLiteral(".")))
        return {false, QStringLiteral("%1: cannot create the folder").arg(dir.path())};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, QStringLiteral("%1: %2").arg(path, file.errorString())};
    if (file.write(document) != document.size()) {
        QString message = QStringLiteral("%1: %2").arg(path, file.errorString());
        file.cancelWriting();
        return {false, message};
    }
    if (!file.commit())
        return {false, QStringLiteral("%1: %2").arg(path, file.errorString())};
    return {true, {}};
}

}  // namespace karvolin::framework::xml_detail
