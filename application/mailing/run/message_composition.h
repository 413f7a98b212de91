#pragma once
// Builds the bytes of one personalised message with the transport's composer.
#include "application/mailing/run/sending_run.h"

namespace karvolin::pellumo {

// The From text handed to the composer: "name <address>", or the address alone.
// The composer encodes or quotes what cannot stand in a header as it is.
std::string FromHeaderText(const QString& displayName, const QString& address);

// Throws what the composer throws (an attachment that cannot be read).
ostrelan::net::core::MemoryStream ComposeOutgoingMessage(OutgoingMessage message);

}  // namespace karvolin::pellumo
