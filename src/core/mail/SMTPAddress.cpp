#include "mail/SMTPAddress.h"

namespace tolvane {

namespace {

// Characters that may stand unquoted in a display name: the atom characters of a mail
// header and blanks. Bytes of 0x80 and above pass as they are; quoting would not make them
// any more legal.
bool IsPhraseChar(unsigned char c) {
    if (c >= 0x80 || c == ' ' || c == '\t')
        return true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    for (char a : std::string_view("!#$%&'*+-/=?^_`{|}~"))
        if (c == static_cast<unsigned char>(a))
            return true;
    return false;
}

std::string DisplayName(const std::string& name) {
    bool plain = true;
    for (unsigned char c : name)
        plain = plain && IsPhraseChar(c);
    if (plain)
        return name;
    std::string out = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace

std::string CSMTPAddress::FormatAddress() const {
    if (m_strFriendlyName.empty())
        return m_strAddress;
    return DisplayName(m_strFriendlyName) + " <" + m_strAddress + ">";
}

} // namespace tolvane
