#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

namespace pellumo::platform {

// Per-user protection of small secrets (relay passwords in the settings
// file). A value is sealed with AES-256-GCM under a random key that lives in
// a file only the user can read: <folder>/protection.key, mode 0600, in a
// folder of mode 0700. The default folder is $XDG_DATA_HOME/Pellumo
// (~/.local/share/Pellumo when XDG_DATA_HOME is unset).
//
// Sealed form: "PLP1" | 12-byte nonce | ciphertext | 16-byte tag. Anything
// else, a value sealed under another user's key, or a tampered value does
// not unprotect.
class DataProtection {
public:
    // Uses the key in `keyFolder`; an empty folder means the default one.
    explicit DataProtection(QString keyFolder = {});

    static QString DefaultKeyFolder();
    QString KeyFolder() const { return folder_; }
    QString KeyFilePath() const;

    // Seals `clear`. Creates the key on first use. Empty on failure, with
    // the reason in *error.
    QByteArray Protect(const QByteArray& clear, QString* error = nullptr) const;
    // Opens a sealed value; nothing when it is not one of ours or does not
    // open under this user's key. Never creates a key.
    std::optional<QByteArray> Unprotect(const QByteArray& sealed) const;
    // Whether the bytes have the sealed form (magic and minimum length).
    static bool LooksProtected(const QByteArray& bytes);

private:
    std::optional<QByteArray> LoadKey(bool create, QString* error) const;

    QString folder_;
};

}  // namespace pellumo::platform
