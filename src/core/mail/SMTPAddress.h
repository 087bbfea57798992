#pragma once
// A mail address with an optional friendly name.
#include <string>

namespace tolvane {

class CSMTPAddress {
public:
    CSMTPAddress() = default;
    explicit CSMTPAddress(std::string strAddress, std::string strFriendlyName = std::string())
        : m_strFriendlyName(std::move(strFriendlyName)), m_strAddress(std::move(strAddress)) {}

    // "Name <address>", or the address alone when there is no friendly name.
    std::string FormatAddress() const;

    std::string m_strFriendlyName;
    std::string m_strAddress;
};

} // namespace tolvane
