#pragma once
// Composes the message of one bridge send with the transport's composer.
#include "application/mailing/mapi/simple_mapi.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace karvolin::pellumo {

// Writes the whole message into `out`; returns a result code (0 on success).
int ComposeMapiMessage(const MapiRecipDesc& originator, const std::vector<MapiRecipDesc>& recipients,
                       const QString& subject, const QString& text, const QStringList& attachments,
                       QByteArray* out);

}  // namespace karvolin::pellumo
