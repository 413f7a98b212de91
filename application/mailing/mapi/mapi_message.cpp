#include "application/mailing/mapi/mapi_message.h"

namespace karvolin::pellumo {

int ComposeMapiMessage(const MapiRecipDesc&, const std::vector<MapiRecipDesc>&, const QString&,
                       const QString&, const QStringList&, QByteArray*)
{
    return MAPI_E_NOT_SUPPORTED;
}

}  // namespace karvolin::pellumo
