#include "mail/SMTPAddress.h"

namespace tolvane {

std::string CSMTPAddress::FormatAddress() const {
    if (m_strFriendlyName.empty())
        return m_strAddress;
    return m_strFriendlyName + " <" + m_strAddress + ">";
}

} // namespace tolvane
