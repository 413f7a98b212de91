/*
 * Turns a file or a byte array into a run of UTF-8 lines. ReadLine searches buf_ from pos_ on for
 * a line end; when it needs more, Compact drops the bytes already delivered and Refill adds a
 * chunk, decoding UTF-16 or UTF-32 once DetectEncoding has seen the first bytes. Open or OpenBytes
 * has to come first. Errors pass through Fail into failed_ and error_, after which ReadLine
 * returns only Error. A wide unit that cannot be decoded waits in badText_ until the lines before
 * it are delivered. The free functions check and trim UTF-8 views without copying them.
 */
#include "application/mailing/campaign/text_line_reader.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvolin::pellumo {

namespace {

// 262144 bytes, four times MaxLineBytes, so one full read can hold several lines of the greatest
// length.
constexpr qint64 kChunk = 256 << 10;

// Length of the UTF-8 sequence at p (valid input) and its code point.
char32_t decodeAt(const unsigned char* p, qsizetype n, int& len)
{
    const unsigned char b = p[0];
    if (b < 0x80) {
        len = 1;
        return b;
    }
    if ((b >> 5) == 6 && n >= 2) {
        len = 2;
        return char32_t((b & 0x1f) << 6 | (p[1] & 0x3f));
    }
    // Each case also asks for enough remaining bytes, so a cut sequence is not read past n. E2 82
    // AC gives 0x2000 | 0x80 | 0x2c = U+20AC.
    if ((b >> 4) == 14 && n >= 3) {
        len = 3;
        return char32_t((b & 0x0f) << 12 | (p[1] & 0x3f) << 6 | (p[2] & 0x3f));
    }
    if (n >= 4) {
        len = 4;
        return char32_t((b & 0x07) << 18 | (p[1] & 0x3f) << 12 | (p[2] & 0x3f) << 6 | (p[3] & 0x3f));
    }
    // Reached when fewer bytes remain than the lead byte needs. len is still set, and U+FFFD is
    // not a space, so trimming stops here.
    len = 1;
    return 0xFFFD;
}

bool isSpace(char32_t c)
{
    if (c < 0x80)
        return c == ' ' || (c >= 0x09 && c <= 0x0d);
    // Beyond ASCII this takes in the no-break space U+00A0 and the other Unicode spaces, as
    // QString::trimmed does.
    return QChar::isSpace(c);
}

}  // namespace

bool IsValidUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Eight ASCII bytes at a time.
        if (end - p >= 8) {
            // Copied with memcpy because p may not be aligned for a 64-bit load. The mask tests
            // the top bit of all eight bytes alike, so byte order does not matter.
            uint64_t w;
            std::memcpy(&w, p, 8);
            if ((w & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        // n counts the continuation bytes after the lead byte, and min is the smallest code point
        // that needs a sequence of that length.
        int n;
        char32_t min;
        char32_t c;
        if ((b & 0xe0) == 0xc0) {
            n = 1;
            min = 0x80;
            c = b & 0x1f;
        } else if ((b & 0xf0) == 0xe0) {
            n = 2;
            min = 0x800;
            c = b & 0x0f;
        } else if ((b & 0xf8) == 0xf0) {
            n = 3;
            min = 0x10000;
            c = b & 0x07;
        } else {
            return false;
        }
        // The sequence takes n + 1 bytes, so exactly n left is already too few. This has to come
        // before the loop below, which reads up to p[n].
        if (end - p <= n)
            return false;
        for (int i = 1; i <= n; ++i) {
            if ((p[i] & 0xc0) != 0x80)
                return false;
            c = (c << 6) | (p[i] & 0x3f);
        }
        // The min test refuses overlong forms: C0 80 decodes to 0, which is below 0x80. The other
        // tests refuse values above Unicode and the surrogates.
        if (c < min || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
            return false;
        p += n + 1;
    }
    return true;
}

QByteArrayView TrimUtf8(QByteArrayView text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    // Most texts start and end with a printable ASCII character.
    auto plain = [](unsigned char c) { return c > 0x20 && c < 0x7f; };
    // The empty test must come first, since p[0] and the last byte are read next. DEL and bytes
    // from 0x80 on are not plain and take the slow path.
    if (text.isEmpty() || (plain(p[0]) && plain(p[text.size() - 1])))
        return text;
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end) {
        int len;
        const char32_t c = decodeAt(p + begin, end - begin, len);
        if (!isSpace(c))
            break;
        begin += len;
    }
    // Going backwards, the start of the last character is found by stepping over continuation
    // bytes. For C2 A0 20 61 20 the first loop stops at 3 and this one at 4, leaving "a". If all
    // of the text is space, begin has reached end and the result is empty.
    while (end > begin) {
        qsizetype start = end - 1;
        while (start > begin && (p[start] & 0xc0) == 0x80)
            --start;
        int len;
        const char32_t c = decodeAt(p + start, end - start, len);
        if (!isSpace(c))
            break;
        end = start;
    }
    return text.sliced(begin, end - begin);
}

TextLineReader::TextLineReader() = default;
TextLineReader::~TextLineReader() = default;

bool OpenRegularFile(const QString& path, QFile& file, QString& why)
{
    // These checks by path only serve to give clearer messages; the fstat below decides whether
    // the file is accepted.
    const QFileInfo info(path);
    if (!info.exists()) {
        why = QStringLiteral("the file does not exist");
        return false;
    }
    if (info.isDir()) {
        why = QStringLiteral("this is a folder, not a file");
        return false;
    }
    // Opened without waiting (a pipe would wait for a writer), then looked
    // at through the descriptor, so that what is read is what was checked.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = QStringLiteral("the file cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = QStringLiteral("this is not a regular file (a pipe, a device or a socket cannot be imported)");
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here the QFile owns the descriptor and closes it. If open fails, ownership has not
    // passed, so it is closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        why = QStringLiteral("the file cannot be read (%1)").arg(file.errorString());
        return false;
    }
    return true;
}

bool TextLineReader::Open(const QString& path)
{
    name_ = QDir::toNativeSeparators(path);
    file_ = std::make_unique<QFile>();
    QString why;
    // line_ is still 0 here, so the messages of Open name the file but no line.
    if (!OpenRegularFile(path, *file_, why)) {
        Fail(why);
        return false;
    }
    total_ = file_->size();
    // A file of exactly MaxFileBytes is accepted. The shifts by 20 turn bytes into MB, so the
    // limit of 1 << 30 is shown as 1024.
    if (total_ > MaxFileBytes) {
        Fail(QStringLiteral("the file is too large (%1 MB; at most %2 MB can be imported)")
                 .arg(total_ >> 20)
                 .arg(MaxFileBytes >> 20));
        return false;
    }
    return true;
}

void TextLineReader::OpenBytes(QByteArray bytes, const QString& displayName)
{
    // file_ stays null, and that is how Refill knows to take its chunks from memory_. The size is
    // read before the bytes are moved away.
    name_ = displayName;
    total_ = bytes.size();
    memory_ = std::move(bytes);
}

void TextLineReader::Fail(const QString& what)
{
    FailAt(line_, what);
}

void TextLineReader::FailAt(qint64 line, const QString& what)
{
    // Nothing resets this flag, so a format that calls Fail for its own limits also ends the
    // reading for good.
    failed_ = true;
    if (line > 0)
        error_ = QStringLiteral("%1, line %2: %3").arg(name_).arg(line).arg(what);
    else
        error_ = QStringLiteral("%1: %2").arg(name_, what);
}

void TextLineReader::Compact()
{
    // Only the unread tail is kept, moved to the front, which shifts every offset into buf_. Views
    // handed out by earlier ReadLine calls are no longer valid after this.
    if (pos_ > 0) {
        // Moved by hand so that the buffer keeps its allocation.
        const qsizetype tail = buf_.size() - pos_;
        char* d = buf_.data();
        std::memmove(d, d + pos_, size_t(tail));
        buf_.resize(tail);
        pos_ = 0;
    }
}

void TextLineReader::DetectEncoding()
{
    const QByteArray& b = pending_;
    auto starts = [&](const char* bom, int n) { return b.size() >= n && std::memcmp(b.constData(), bom, size_t(n)) == 0; };
    int skip = 0;
    // The UTF-32 marks are tested before the UTF-16 ones because the little-endian UTF-32 mark
    // begins with the same two bytes as the UTF-16 one. The UTF-8 mark is skipped but leaves wide_
    // at None, as does text without a mark.
    if (starts("\xEF\xBB\xBF", 3)) {
        skip = 3;
    } else if (starts("\xFF\xFE\x00\x00", 4)) {
        wide_ = Wide::Utf32LE;
        skip = 4;
    } else if (starts("\x00\x00\xFE\xFF", 4)) {
        wide_ = Wide::Utf32BE;
        skip = 4;
    } else if (starts("\xFF\xFE", 2)) {
        wide_ = Wide::Utf16LE;
        skip = 2;
    } else if (starts("\xFE\xFF", 2)) {
        wide_ = Wide::Utf16BE;
        skip = 2;
    }
    pending_.remove(0, skip);
}

namespace {

// c must be a Unicode scalar value; DecodeWide refuses surrogates and anything above 0x10FFFF
// before calling. U+00E9 becomes C3 A9: 0xc0 | 3, then 0x80 | 0x29.
void appendUtf8(QByteArray& out, char32_t c)
{
    char b[4];
    int n;
    if (c < 0x80) {
        b[0] = char(c);
        n = 1;
    } else if (c < 0x800) {
        b[0] = char(0xc0 | (c >> 6));
        b[1] = char(0x80 | (c & 0x3f));
        n = 2;
    } else if (c < 0x10000) {
        b[0] = char(0xe0 | (c >> 12));
        b[1] = char(0x80 | ((c >> 6) & 0x3f));
        b[2] = char(0x80 | (c & 0x3f));
        n = 3;
    } else {
        b[0] = char(0xf0 | (c >> 18));
        b[1] = char(0x80 | ((c >> 12) & 0x3f));
        b[2] = char(0x80 | ((c >> 6) & 0x3f));
        b[3] = char(0x80 | (c & 0x3f));
        n = 4;
    }
    out.append(b, n);
}

}  // namespace

void TextLineReader::DecodeWide(QByteArrayView raw, bool last)
{
    // The bytes left over from the previous chunk go in front, so a character split between two
    // chunks is decoded whole.
    QByteArray in = carry_ + raw.toByteArray();
    carry_.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(in.constData());
    const qsizetype n = in.size();
    const bool utf32 = wide_ == Wide::Utf32LE || wide_ == Wide::Utf32BE;
    const bool little = wide_ == Wide::Utf16LE || wide_ == Wide::Utf32LE;
    const int unit = utf32 ? 4 : 2;
    auto read = [&](qsizetype at) -> char32_t {
        if (utf32)
            return little ? char32_t(p[at] | p[at + 1] << 8 | p[at + 2] << 16 | uint32_t(p[at + 3]) << 24)
                          : char32_t(uint32_t(p[at]) << 24 | p[at + 1] << 16 | p[at + 2] << 8 | p[at + 3]);
        return little ? char32_t(p[at] | p[at + 1] << 8) : char32_t(p[at] << 8 | p[at + 1]);
    };
    // Only a first estimate: a two-byte UTF-16 unit can become three bytes of UTF-8, and append
    // grows the buffer when needed.
    buf_.reserve(buf_.size() + n);
    qsizetype i = 0;
    while (i + unit <= n) {
        char32_t c = read(i);
        qsizetype used = unit;
        // A high surrogate needs the unit after it. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
        // = U+1F600.
        if (!utf32 && c >= 0xd800 && c <= 0xdbff) {
            if (i + 4 > n)
                break;  // its pair may be in the next chunk
            const char32_t low = read(i + 2);
            if (low < 0xdc00 || low > 0xdfff) {
                // What was decoded before this point stays in buf_, so the lines ahead of the bad
                // unit can still be read.
                badText_ = QStringLiteral("the text is not valid UTF-16 (a lone surrogate)");
                return;
            }
            c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
            used = 4;
        } else if (c >= 0xd800 && c <= 0xdfff) {
            badText_ = utf32 ? QStringLiteral("the text is not valid UTF-32 (a surrogate code point)")
                             : QStringLiteral("the text is not valid UTF-16 (a lone surrogate)");
            return;
        } else if (c > 0x10ffff) {
            badText_ = QStringLiteral("the text is not valid UTF-32 (a value beyond Unicode)");
            return;
        }
        appendUtf8(buf_, c);
        i += used;
    }
    // At most three bytes remain: part of a UTF-32 unit, or a high surrogate with perhaps one more
    // byte. They wait in carry_ unless no more input will come.
    if (i < n) {
        if (last) {
            badText_ = utf32 ? QStringLiteral("the file ends inside a character (its length is not a multiple of 4 "
                                              "bytes, as UTF-32 needs)")
                             : QStringLiteral("the file ends inside a character (an odd number of bytes, or half "
                                              "of a surrogate pair, in UTF-16)");
            return;
        }
        carry_ = in.sliced(i);
    }
}

bool TextLineReader::Refill()
{
    // A true result does not promise new bytes. The read that meets the end sets eof_ and returns
    // true, so that ReadLine goes round once more and can deliver an unterminated last line.
    if (eof_ || !badText_.isEmpty())
        return false;
    QByteArray raw;
    // Possible only after the first bytes have been checked for a mark, since those must be able
    // to leave the buffer again or be decoded.
    if (file_ && started_ && wide_ == Wide::None) {
        // Plain UTF-8: straight into the line buffer.
        const qsizetype old = buf_.size();
        buf_.resize(old + kChunk);
        const qint64 n = file_->read(buf_.data() + old, kChunk);
        // The buffer is cut back to what was really read before the error test, so unfilled bytes
        // are not taken for text.
        buf_.resize(old + std::max<qint64>(n, 0));
        if (n < 0) {
            Fail(QStringLiteral("reading failed (%1)").arg(file_->errorString()));
            return false;
        }
        consumed_ += n;
        if (n == 0)
            eof_ = true;
        return true;
    }
    if (file_) {
        raw.resize(kChunk);
        const qint64 n = file_->read(raw.data(), kChunk);
        if (n < 0) {
            Fail(QStringLiteral("reading failed (%1)").arg(file_->errorString()));
            return false;
        }
        raw.resize(n);
    } else {
        const qint64 n = std::min<qint64>(kChunk, memory_.size() - memoryPos_);
        raw = memory_.mid(memoryPos_, n);
        memoryPos_ += n;
    }
    consumed_ += raw.size();
    // Taken from this read alone, before pending_ replaces raw. A two-byte file is held back at
    // first; the next read is empty, so last is true while raw then receives those two bytes.
    const bool last = raw.isEmpty();
    if (!started_) {
        // Collect enough bytes to tell the byte-order mark.
        pending_ += raw;
        // Four bytes is the longest mark. A shorter source is examined with what it has once its
        // end is reached.
        if (pending_.size() < 4 && !last)
            return true;
        started_ = true;
        DetectEncoding();
        raw = std::move(pending_);
        pending_.clear();
    }
    if (wide_ != Wide::None)
        DecodeWide(raw, last);
    else
        buf_ += raw;
    if (last)
        eof_ = true;
    return true;
}

namespace {

// Position of the first LF or CR in p[from, n), or n. `special` is set when
// a byte before it is not printable ASCII or a tab (a control character,
// DEL, or part of a multi-byte character), so that only such lines need a
// closer look.
qsizetype scanLine(const char* p, qsizetype from, qsizetype n, bool& special)
{
    qsizetype i = from;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), tab = _mm_set1_epi8('\t');
    const __m128i space = _mm_set1_epi8(0x20), del = _mm_set1_epi8(0x7f);
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const unsigned eol = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
        // Signed: bytes from 0x80 on count as below the space too.
        const unsigned odd = unsigned(_mm_movemask_epi8(_mm_andnot_si128(
            _mm_cmpeq_epi8(v, tab), _mm_or_si128(_mm_cmplt_epi8(v, space), _mm_cmpeq_epi8(v, del)))));
        if (eol) {
            // The lowest set bit is the first line end. With at = 5 the mask is 0x1f, keeping only
            // the bytes before it; LF and CR count as odd themselves, and bytes after them belong
            // to the next line.
            const unsigned at = unsigned(__builtin_ctz(eol));
            if (odd & ((1u << at) - 1))
                special = true;
            return i + at;
        }
        if (odd)
            special = true;
    }
#endif
    // Handles the last bytes that do not fill a block of 16, or the whole range when SSE2 is not
    // available.
    for (; i < n; ++i) {
        const unsigned char c = uchar(p[i]);
        if (c == '\n' || c == '\r')
            return i;
        if ((c < 0x20 && c != '\t') || c >= 0x7f)
            special = true;
    }
    // A result equal to n means no line end was found; ReadLine tests for this by comparing with
    // avail.
    return n;
}

}  // namespace

bool HoldsControlCharacters(QByteArrayView text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const unsigned char c = p[i];
        // C1 controls are C2 80 to C2 9F in UTF-8, so C2 A0, the no-break space, is not counted.
        if ((c < 0x20 && c != '\t') || c == 0x7f || (c == 0xc2 && i + 1 < n && p[i + 1] >= 0x80 && p[i + 1] < 0xa0))
            return true;
    }
    return false;
}

TextLineReader::Next TextLineReader::ReadLine(QByteArrayView& line)
{
    if (failed_)
        return Next::Error;
    // Both live outside the loop, so after a refill the scan goes on where it stopped and still
    // remembers odd bytes seen earlier in the line.
    qsizetype scanned = 0;
    bool special = false;
    for (;;) {
        const char* base = buf_.constData() + pos_;
        const qsizetype avail = buf_.size() - pos_;
        const qsizetype length = scanLine(base, scanned, avail, special);
        const bool found = length < avail;
        const bool atCr = found && base[length] == '\r';
        bool complete = found;
        // Once decoding has stopped, nothing more will follow the buffer, so a CR at its end is
        // taken as a complete line end, just as at the end of the file.
        const bool badAhead = !badText_.isEmpty();
        // A CR at the very end of the buffer may be the first half of CR LF.
        if (atCr && length == avail - 1 && !eof_ && !badAhead)
            complete = false;
        if (!complete && badAhead) {
            // The text that could not be decoded stands on this line.
            ++line_;
            Fail(badText_);
            return Next::Error;
        }
        // The last line may lack a line end. With avail at 0 there is no such line, so a file
        // ending in LF gives no extra empty line.
        if (!complete && eof_ && avail > 0)
            complete = true;
        if (complete) {
            // Counted before the checks below, so that their messages name this line.
            ++line_;
            if (length > MaxLineBytes) {
                Fail(QStringLiteral("the line is longer than %1 KB; this does not look like a list of recipients")
                         .arg(MaxLineBytes / 1024));
                return Next::Error;
            }
            line = QByteArrayView(base, length);
            qsizetype next = length;
            lastEnd_ = QByteArrayView();
            if (atCr && length + 1 < avail && base[length + 1] == '\n') {
                next += 2;
                lastEnd_ = QByteArrayView("\r\n", 2);
            } else if (atCr) {
                next += 1;
                lastEnd_ = QByteArrayView("\r", 1);
            } else if (found) {
                next += 1;
                lastEnd_ = QByteArrayView("\n", 1);
            }
            pos_ += next;
            controls_ = false;
            // Lines of printable ASCII and tabs skip all three passes over their bytes.
            if (special) {
                // NUL is valid UTF-8 and would pass the next test, so it is looked for separately,
                // and first.
                if (std::memchr(line.data(), '\0', size_t(line.size()))) {
                    Fail(QStringLiteral("the file holds binary data, not text"));
                    return Next::Error;
                }
                if (!IsValidUtf8(line)) {
                    Fail(QStringLiteral("the text is not UTF-8 (the file may use another encoding; save it as "
                                        "UTF-8 and import it again)"));
                    return Next::Error;
                }
                controls_ = HoldsControlCharacters(line);
            }
            return Next::Line;
        }
        // Stops a source without line ends from filling memory: the buffer gets another chunk only
        // while the open line is within the limit.
        if (avail > MaxLineBytes) {
            ++line_;
            Fail(QStringLiteral("the line is longer than %1 KB; this does not look like a list of recipients")
                     .arg(MaxLineBytes / 1024));
            return Next::Error;
        }
        if (eof_)
            return Next::End;
        // A CR left at the end is looked at again with what follows it.
        scanned = length;
        Compact();
        if (!Refill())
            return failed_ ? Next::Error : Next::End;
    }
}

}  // namespace karvolin::pellumo
