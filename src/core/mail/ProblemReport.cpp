/*
 * Builds, checks and mails the problem report. NewProblemReport fills a fresh form from the
 * profile and version data, and LoadReportSettings reads the server settings. SendProblemReport
 * runs CheckProblemReport and turns the report into a subject and a CR LF body. It then drives a
 * CSMTPConnection through connecting, sending and disconnecting, reporting each status text as it
 * goes. The profile supplies defaults and gets the submitter written back once a send has been
 * tried.
 */
#include "mail/ProblemReport.h"

#include <cstdio>

#include "mail/SMTPConnection.h"
#include "mail/SMTPMessage.h"
#include "mail/Version.h"
#include "platform/Encoding.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

std::string Section() {
    return AppSection(kReportSection);
}

// Mail lines end in CR LF; text typed on Linux ends its lines in LF alone.
std::string ToCrLf(const std::string& s) {
    std::string out;
    out.reserve(s.size() + 16);
    // Each CR LF pair, lone CR and lone LF becomes one CR LF: "a\nb\r\nc\r" gives
    // "a\r\nb\r\nc\r\n", so text already in mail form is not doubled.
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            out += "\r\n";
            if (i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
        } else if (s[i] == '\n') {
            out += "\r\n";
        } else {
            out += s[i];
        }
    }
    return out;
}

} // namespace

const std::vector<std::string>& ReportTypes() {
    // A function-local static is built once on first call, so the returned reference stays valid
    // for the whole run.
    static const std::vector<std::string> v = {"Support request", "Software bug", "Suggestion",
                                               "Documentation error"};
    return v;
}

const std::vector<std::string>& ReportPriorities() {
    static const std::vector<std::string> v = {"Low", "Medium", "High"};
    return v;
}

std::string SelectListItem(const std::vector<std::string>& lstItems, const std::string& strText) {
    // An empty text would be a prefix of every item, so it selects nothing rather than the first
    // item.
    if (strText.empty())
        return std::string();
    std::string strLower = ToLowerAscii(strText);
    for (const auto& item : lstItems)
        if (StartsWith(ToLowerAscii(item), strLower))
            return item;
    return std::string();
}

CProblemReport NewProblemReport(const CProfile& profile) {
    CVersion version;
    CProblemReport r;
    r.m_strSubmitterName = profile.GetString(Section(), "Name", "");
    r.m_strSubmitterEMail = profile.GetString(Section(), "E-mail", "");
    r.m_strProductVersion = "Visual Tolvane " + version.m_strVersion;
    r.m_strSystemInfo =
        version.GetOSDescription() + "\r\n" + "Comctl32.dll " + version.GetCommonControlsVersion();
    // The initial type text begins none of the ReportTypes items, so the type starts empty and
    // ReportSubject leaves it out; "Low" matches itself.
    r.m_strProblemType = SelectListItem(ReportTypes(), kStrReportInitialType);
    r.m_strPriority = SelectListItem(ReportPriorities(), kStrReportInitialPriority);
    return r;
}

ReportSettings LoadReportSettings(const CProfile& profile) {
    ReportSettings s;
    s.m_strServer = profile.GetString(Section(), "Server", s.m_strServer);
    s.m_nPort = profile.GetInt(Section(), "Port", s.m_nPort);
    s.m_strSupportAddress = profile.GetString(Section(), "Support address", "");
    int nSeconds = profile.GetInt(Section(), "Timeout", 60);
    // Only 1 second to one day is taken: 90 becomes 90000 ms, while 0, a negative value or more
    // than 86400 keeps the 60000 default, and nSeconds * 1000 stays well inside an int.
    if (nSeconds > 0 && nSeconds <= 24 * 3600)
        s.m_nTimeout = nSeconds * 1000;
    return s;
}

std::string ReportFieldName(ReportField field) {
    switch (field) {
    case ReportField::Name:
        return "Name";
    case ReportField::EMail:
        return "E-mail";
    case ReportField::Synopsis:
        return "Synopsis";
    case ReportField::Details:
        return "Description";
    case ReportField::HowToRepeat:
        return "How to repeat";
    default:
        return std::string();
    }
}

std::optional<ReportCheck> CheckProblemReport(CProblemReport& r) {
    // Each field is trimmed before its check, so a name of blanks alone counts as empty and the
    // trimmed text is what gets sent.
    r.m_strSubmitterName = Trim(r.m_strSubmitterName);
    if (r.m_strSubmitterName.empty())
        return ReportCheck{ReportField::Name, kStrReportEnterName};
    r.m_strSubmitterEMail = Trim(r.m_strSubmitterEMail);
    const std::string& e = r.m_strSubmitterEMail;
    // The address also goes into the Reply-To header: a line break in it is refused.
    if (e.size() < 5 || !Contains(e, "@") || !Contains(e, ".") || !IsSafeMailAddress(e))
        return ReportCheck{ReportField::EMail, kStrReportEnterEMail};
    r.m_strSynopsis = Trim(r.m_strSynopsis);
    if (r.m_strSynopsis.empty())
        return ReportCheck{ReportField::Synopsis, kStrReportEnterSynopsis};
    r.m_strDetails = Trim(r.m_strDetails);
    if (r.m_strDetails.empty())
        return ReportCheck{ReportField::Details, kStrReportEnterDetails};
    // The mail is labelled UTF-8: bytes that are not (a terminal in another encoding) would
    // reach support as garbage.
    const std::pair<const std::string*, ReportField> texts[] = {
        {&r.m_strSubmitterName, ReportField::Name},
        {&r.m_strSubmitterEMail, ReportField::EMail},
        {&r.m_strSynopsis, ReportField::Synopsis},
        {&r.m_strDetails, ReportField::Details},
        {&r.m_strHowToRepeat, ReportField::HowToRepeat}};
    // A failed conversion from UTF-8 to itself is read as text that is not UTF-8; the optional
    // how-to-repeat text is checked too, though it is never required.
    for (const auto& [text, field] : texts)
        if (!ConvertEncoding(*text, "UTF-8", "UTF-8"))
            return ReportCheck{field, FormatMessage(kStrReportNotUtf8, ReportFieldName(field))};
    return std::nullopt;
}

std::string ReportSubject(const CProblemReport& r) {
    // "Software bug" and "Crash on open" give "Software bug: Crash on open".
    return r.m_strProblemType.empty() ? r.m_strSynopsis
                                      : r.m_strProblemType + ": " + r.m_strSynopsis;
}

std::string ReportBody(const CProblemReport& r) {
    // The e-mail address and priority lead, so whoever answers sees them first.
    std::string s = "E-mail:\r\n" + r.m_strSubmitterEMail + "\r\n\r\n";
    s += "Priority:\r\n" + r.m_strPriority + "\r\n\r\n";
    s += "Version:\r\n" + r.m_strProductVersion + "\r\n\r\n";
    s += "Environment:\r\n" + r.m_strSystemInfo + "\r\n\r\n";
    s += "Description:\r\n" + r.m_strDetails + "\r\n\r\n";
    s += "How to Repeat:\r\n" + r.m_strHowToRepeat;
    // The synopsis is not repeated here, since it is the subject; ToCrLf runs over the whole text
    // so line breaks typed in the fields also end in CR LF.
    return ToCrLf(s);
}

ReportOutcome SendProblemReport(CProblemReport& report, const ReportSettings& settings,
                                CProfile& profile, StatusSink& status, const CancelToken* cancel) {
    ReportOutcome outcome;
    // A refused report returns before anything is sent and before the profile is written.
    outcome.m_Refused = CheckProblemReport(report);
    if (outcome.m_Refused)
        return outcome;

    CSMTPMessage message;
    // A support address that does not parse, or parses to no recipient, refuses the report with no
    // field to focus.
    if (!message.AddRecipients(settings.m_strSupportAddress) || message.m_lstTo.empty()) {
        outcome.m_Refused = ReportCheck{ReportField::None, kStrReportNoSupportAddress};
        return outcome;
    }
    message.m_strSubject = ReportSubject(report);
    message.SetBody(ReportBody(report));
    // The sender is the first support address under the submitter's name, while the Reply-To below
    // carries the submitter's own address.
    message.m_From = CSMTPAddress(message.m_lstTo.front().m_strAddress, report.m_strSubmitterName);
    // Replies go to the submitter, so support can answer the report directly.
    message.m_ReplyTo = CSMTPAddress(report.m_strSubmitterEMail, report.m_strSubmitterName);

    status.SetStatusText(kStrReportConnecting);
    CSMTPConnection connection;
    connection.SetTimeout(settings.m_nTimeout);
    // Time-out and cancel token must be in place before Connect, since the handshake and greeting
    // already wait on them.
    connection.SetCancel(cancel);
    // A mail that is all ASCII goes as it always did; other text needs to know whether the
    // server takes 8-bit mail.
    if (!connection.Connect(settings.m_strServer, settings.m_nPort, message.NeedsUtf8())) {
        // A failed Connect has already closed the connection and kept its reason, so no Disconnect
        // follows.
        status.SetStatusText(FormatMessage(kStrReportConnectError, connection.GetLastErrorText()));
    } else if (!connection.SendMail(message)) {
        // The error text is read before Disconnect, which replaces the code with
        // kMailErrBadCommand when QUIT fails.
        status.SetStatusText(FormatMessage(kStrReportSendError, connection.GetLastErrorText()));
        connection.Disconnect();
    } else {
        outcome.m_bSent = true;
        // The outcome already counts as sent; a QUIT that fails afterwards changes neither it nor
        // the status.
        connection.Disconnect();
        status.SetStatusText(kStrReportFinish);
    }

    // Reached after every attempt to connect, whether it worked or not.
    profile.WriteString(Section(), "Name", report.m_strSubmitterName);
    profile.WriteString(Section(), "E-mail", report.m_strSubmitterEMail);
    return outcome;
}

} // namespace tolvane
