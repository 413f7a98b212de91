#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <memory>

namespace karvolin::pellumo {

// Opens `path` for reading when it is a regular file (a pipe, a device or a
// socket is refused without waiting for a writer). On failure `why` says
// what is wrong, without the path.
bool OpenRegularFile(const QString& path, QFile& file, QString& why);

// Reads a text file line by line as UTF-8, in chunks, for the importers.
// A byte-order mark of UTF-8, UTF-16 or UTF-32 is honoured; without one the
// file must be UTF-8. Lines end at LF, CR LF or a lone CR. The reader stops
// with a message naming the file and the line at binary data (a NUL byte),
// text that is not valid in its encoding (a lone surrogate, a unit cut off
// at the end), or a line longer than MaxLineBytes; a file above
// MaxFileBytes, and anything that is not a regular file, is refused before
// reading.
class TextLineReader {
public:
    static constexpr qsizetype MaxLineBytes = 64 * 1024;
    static constexpr qint64 MaxFileBytes = qint64(1) << 30;

    enum class Next { Line, End, Error };

    TextLineReader();
    ~TextLineReader();

    bool Open(const QString& path);
    // Reads from memory; `displayName` names it in messages.
    void OpenBytes(QByteArray bytes, const QString& displayName);

    // The next line without its end, valid until the next call. Valid UTF-8
    // without NUL bytes.
    Next ReadLine(QByteArrayView& line);

    qint64 LineNumber() const { return line_; }
    // How the last line read ended: "\n", "\r\n", "\r", or empty at the end
    // of the file.
    QByteArrayView LastLineEnd() const { return lastEnd_; }
    // Whether the last line read holds a control character other than the
    // tab (see HoldsControlCharacters).
    bool LastLineHasControls() const { return controls_; }
    QString ErrorMessage() const { return error_; }
    QString DisplayName() const { return name_; }
    // Progress: bytes of the source consumed and its size.
    qint64 BytesRead() const { return consumed_ - (buf_.size() - pos_); }
    qint64 TotalBytes() const { return total_; }

    // Fails the reader with a message about the current line (used by the
    // formats for their own limits).
    void Fail(const QString& what);
    // The same naming another line (where a quoted field opened).
    void FailAt(qint64 line, const QString& what);

private:
    enum class Wide { None, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

    bool Refill();
    void Compact();
    void DetectEncoding();
    // Appends `raw` decoded from the wide encoding to the line buffer, up to
    // the first unit that is not valid; keeps an incomplete unit for the next
    // chunk (or reports it at the end).
    void DecodeWide(QByteArrayView raw, bool last);

    std::unique_ptr<QFile> file_;
    QByteArray memory_;
    qint64 memoryPos_ = 0;
    bool eof_ = false;
    bool started_ = false;
    Wide wide_ = Wide::None;
    QByteArray carry_;    // an incomplete unit of the wide encoding
    QString badText_;     // why decoding stopped; reported at its line
    QByteArray pending_;  // raw bytes read before the encoding was known

    QByteArray buf_;
    qsizetype pos_ = 0;
    qint64 line_ = 0;
    QByteArrayView lastEnd_;
    qint64 consumed_ = 0;
    qint64 total_ = 0;
    QString name_;
    QString error_;
    bool failed_ = false;
    bool controls_ = false;
};

// Whether `bytes` is valid UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(QByteArrayView bytes);
// Whether `text` (valid UTF-8) holds a control character other than the
// tab: C0, DEL or C1.
bool HoldsControlCharacters(QByteArrayView text);
// Removes at both ends what QString::trimmed would remove, on UTF-8 bytes.
QByteArrayView TrimUtf8(QByteArrayView text);

}  // namespace karvolin::pellumo
