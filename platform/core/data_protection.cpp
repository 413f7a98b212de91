/*
 * Encrypts byte arrays with AES-256-GCM under a key file of the current user, and decrypts them
 * again. Protect and Unprotect each fetch the key through LoadKey, which reads the file anew on
 * every call; Protect lets it create a missing key, Unprotect does not. The sealed form is magic,
 * nonce, cipher text and tag in that order, and both methods compute their offsets from the same
 * constants. Changing a constant or the order makes data sealed earlier unreadable.
 */
#include "platform/core/data_protection.h"

#include <QDir>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pellumo::platform {

namespace {

constexpr char kMagic[4] = {'P', 'L', 'P', '1'};
constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Reads to the end of the file and returns true only there. A read interrupted by a signal is
// repeated. The size limit is checked after each chunk, so an oversized file is given up early
// instead of being loaded whole.
bool readAll(int fd, QByteArray& out)
{
    char buf[256];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        out.append(buf, qsizetype(n));
        if (out.size() > 4096)
            return false;
    }
}

// A write may take fewer bytes than asked: if 20 of 32 are taken, the pointer moves on by 20 and
// the loop writes the other 12.
bool writeAll(int fd, const unsigned char* p, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

}  // namespace

DataProtection::DataProtection(QString keyFolder)
    : folder_(keyFolder.isEmpty() ? DefaultKeyFolder() : std::move(keyFolder))
{
}

QString DataProtection::DefaultKeyFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // The XDG rules call for ignoring a relative path, so it is treated like an unset variable.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/Pellumo");
}

QString DataProtection::KeyFilePath() const
{
    return folder_ + QStringLiteral("/protection.key");
}

// Checks the form alone, not whether the data can be decrypted. The shortest sealed form is 4 + 12
// + 16 = 32 bytes, for an empty clear text. The size is tested first, so the comparison does not
// read past a short array.
bool DataProtection::LooksProtected(const QByteArray& bytes)
{
    return bytes.size() >= qsizetype(sizeof kMagic) + kNonceBytes + kTagBytes &&
           std::memcmp(bytes.constData(), kMagic, sizeof kMagic) == 0;
}

std::optional<QByteArray> DataProtection::LoadKey(bool create, QString* error) const
{
    const QByteArray keyPath = QFile::encodeName(KeyFilePath());
    // O_NOFOLLOW makes a symbolic link in the key's place an error. That error is not ENOENT, so
    // no new key is created for it; only a missing file leads there.
    int fd = ::open(keyPath.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && create) {
        const QByteArray folder = QFile::encodeName(folder_);
        // The folder holds nothing but the key: only the user may enter it.
        if (!QDir().mkpath(folder_) || ::chmod(folder.constData(), 0700) != 0) {
            if (error)
                *error = QStringLiteral("cannot create the key folder %1: %2").arg(folder_, errnoText());
            return std::nullopt;
        }
        unsigned char key[kKeyBytes];
        if (RAND_bytes(key, kKeyBytes) != 1) {
            if (error)
                *error = QStringLiteral("no random bytes for a new key");
            return std::nullopt;
        }
        // Written under a temporary name and linked into place, so that two
        // programs starting at once agree on one key and nobody reads half.
        const QByteArray temp = keyPath + ".tmp." + QByteArray::number(qint64(::getpid()));
        int tfd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (tfd < 0) {
            if (error)
                *error = QStringLiteral("cannot write the key file %1: %2").arg(KeyFilePath(), errnoText());
            return std::nullopt;
        }
        // The data is synced before the link is made, so the final name does not appear ahead of
        // the contents.
        const bool written = writeAll(tfd, key, kKeyBytes) && ::fsync(tfd) == 0;
        ::close(tfd);
        // link does not replace an existing file. EEXIST means another program put its key in
        // place first; that counts as success, and the open below then reads that key instead of
        // the one made here.
        const bool linked = written && (::link(temp.constData(), keyPath.constData()) == 0 || errno == EEXIST);
        ::unlink(temp.constData());
        OPENSSL_cleanse(key, sizeof key);
        if (!linked) {
            if (error)
                *error = QStringLiteral("cannot write the key file %1: %2").arg(KeyFilePath(), errnoText());
            return std::nullopt;
        }
        fd = ::open(keyPath.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
        if (error)
            *error = QStringLiteral("cannot read the key file %1: %2").arg(KeyFilePath(), errnoText());
        return std::nullopt;
    }
    struct stat st {};
    QByteArray key;
    // The checks and the read use the same descriptor, so they concern the same file even if the
    // name is replaced meanwhile. The file must be a regular one, owned by the effective user and
    // exactly 32 bytes long. As an example for the mode test that follows, 0644 & 077 is 044, so
    // such a file is set to 0600.
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                    readAll(fd, key) && key.size() == kKeyBytes;
    // A key others can read no longer protects anything; close it to them.
    if (ok && (st.st_mode & 077) != 0)
        ::fchmod(fd, 0600);
    ::close(fd);
    if (!ok) {
        if (error)
            *error = QStringLiteral("the key file %1 is not a key of this user").arg(KeyFilePath());
        return std::nullopt;
    }
    return key;
}

// Returns an empty array on failure. Success gives at least 32 bytes, even for empty input, so the
// two cases can be told apart.
QByteArray DataProtection::Protect(const QByteArray& clear, QString* error) const
{
    std::optional<QByteArray> key = LoadKey(true, error);
    if (!key)
        return {};
    QByteArray out(qsizetype(sizeof kMagic) + kNonceBytes + clear.size() + kTagBytes, Qt::Uninitialized);
    auto* base = reinterpret_cast<unsigned char*>(out.data());
    std::memcpy(base, kMagic, sizeof kMagic);
    unsigned char* nonce = base + sizeof kMagic;
    unsigned char* body = nonce + kNonceBytes;
    // GCM needs a nonce that is not used twice with one key, so each call draws a new one. Sealing
    // the same text twice therefore gives different bytes.
    if (RAND_bytes(nonce, kNonceBytes) != 1) {
        if (error)
            *error = QStringLiteral("no random bytes for a nonce");
        return {};
    }
    CipherContext c;
    int len = 0;
    int total = 0;
    // The order matters: cipher first, then nonce length, then key and nonce, then the magic as
    // authenticated data (null output), then the text. The tag can be fetched only after the final
    // step.
    const bool ok =
        c.ctx && EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1 &&
        EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key->constData()),
                           nonce) == 1 &&
        // The magic is authenticated too, so the form cannot be altered.
        EVP_EncryptUpdate(c.ctx, nullptr, &len, base, int(sizeof kMagic)) == 1 &&
        EVP_EncryptUpdate(c.ctx, body, &len, reinterpret_cast<const unsigned char*>(clear.constData()),
                          int(clear.size())) == 1 &&
        ((total = len), EVP_EncryptFinal_ex(c.ctx, body + total, &len) == 1) &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes, body + clear.size()) == 1;
    key->fill('\0');
    if (!ok) {
        if (error)
            *error = QStringLiteral("encryption failed");
        return {};
    }
    return out;
}

// Every failure gives an empty optional without a reason. LoadKey is told not to create a key,
// since a new one could not open existing data.
std::optional<QByteArray> DataProtection::Unprotect(const QByteArray& sealed) const
{
    if (!LooksProtected(sealed))
        return std::nullopt;
    std::optional<QByteArray> key = LoadKey(false, nullptr);
    if (!key)
        return std::nullopt;
    const auto* base = reinterpret_cast<const unsigned char*>(sealed.constData());
    const unsigned char* nonce = base + sizeof kMagic;
    const unsigned char* body = nonce + kNonceBytes;
    // The check above guarantees at least 32 bytes, so this is not negative: 37 sealed bytes give
    // 5, and 32 give 0.
    const int bodyLen = int(sealed.size()) - int(sizeof kMagic) - kNonceBytes - kTagBytes;
    QByteArray clear(bodyLen, Qt::Uninitialized);
    CipherContext c;
    int len = 0;
    QByteArray tag(reinterpret_cast<const char*>(body + bodyLen), kTagBytes);
    // The tag must be set before the final step, which succeeds only if it matches both the magic
    // and the body. The clear text is already in the buffer by then, so it may be returned only
    // when the whole chain holds.
    const bool ok =
        c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1 &&
        EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key->constData()),
                           nonce) == 1 &&
        EVP_DecryptUpdate(c.ctx, nullptr, &len, base, int(sizeof kMagic)) == 1 &&
        EVP_DecryptUpdate(c.ctx, reinterpret_cast<unsigned char*>(clear.data()), &len, body, bodyLen) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(c.ctx, reinterpret_cast<unsigned char*>(clear.data()) + len, &len) == 1;
    key->fill('\0');
    if (!ok)
        return std::nullopt;
    return clear;
}

}  // namespace pellumo::platform
