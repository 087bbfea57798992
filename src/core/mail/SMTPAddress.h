#pragma once
// A mail address with an optional friendly name.
#include <string>

namespace tolvane {

class CSMTPAddress {
public:
    CSMTPAddress() = default;
    explicit CSMTPAddress(std::string strAddress, std::string strFriendlyName = std::string())
        : m_strFriendlyName(std::move(strFriendlyName)), m_strAddress(std::move(strAddress)) {}

    // "Name <address>", or the address alone when there is no friendly name. A name holding
    // any of the characters that end or split a phrase in a mail header ("Lee, Ann",
    // "A. Lee", "x <y>") is written as a quoted string, with every backslash and double
    // quote escaped, so the header still names one address.
    std::string FormatAddress() const;

    std::string m_strFriendlyName;
    std::string m_strAddress;
};

} // namespace tolvane
