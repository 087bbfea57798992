#pragma once
// The problem report: the form's values, their checks, and sending them to the support
// mailbox. The front ends (report form, `tolvane report`) gather the values and show the
// messages and status texts this code reports.
//
// Settings, section AppSection("Problem report") of the profile:
//   "Name", "E-mail"     the submitter, remembered after every send
//   "Server"             mail server host name or IPv4 address, default "localhost"
//   "Port"               SMTP port, default 25
//   "Support address"    the support mailbox; no default: sending needs one
//   "Timeout"            seconds a whole server reply may take, default 60
#include <optional>
#include <string>
#include <vector>

#include "platform/Profile.h"
#include "platform/Progress.h"

namespace tolvane {

inline constexpr const char* kReportSection = "Problem report";

// Form texts.
inline constexpr const char* kStrReportEnterName =
    "Please enter your name before you click \"Send\" Button";
inline constexpr const char* kStrReportEnterEMail =
    "Please enter your E-Mail address before you click \"Send\" Button";
inline constexpr const char* kStrReportEnterSynopsis =
    "Please enter your description before you click \"Send\" Button";
inline constexpr const char* kStrReportEnterDetails =
    "Plase enter the details of the problem before you click \"Send\" button.";
inline constexpr const char* kStrReportNotUtf8 = "The text of \"%s\" is not UTF-8";
inline constexpr const char* kStrReportNoSupportAddress =
    "No support address is set: add \"Support address\" to the \"Problem report\" settings";
inline constexpr const char* kStrReportConnecting = "System is connecting the server!";
// Both are filled with the failure in words (the server's refusing reply, or what happened
// on the connection), never with a bare error number.
inline constexpr const char* kStrReportConnectError = "System connects the server error::%s";
inline constexpr const char* kStrReportSendError = "Cann't send the message,Error:%s";
inline constexpr const char* kStrReportFinish = "Finish";
inline constexpr const char* kStrReportThanks = "Thank you for submitting a problem report!";
inline constexpr const char* kStrReportStatusPrefix = "Status: ";
inline constexpr const char* kStrReportInitialType = "Technic Support";
inline constexpr const char* kStrReportInitialPriority = "Low";

const std::vector<std::string>& ReportTypes();      // "Support request", "Software bug", ...
const std::vector<std::string>& ReportPriorities(); // "Low", "Medium", "High"

// The item a drop-down list selects for `strText`: the first that begins with it, ignoring
// case; empty when none does (or `strText` is empty).
std::string SelectListItem(const std::vector<std::string>& lstItems, const std::string& strText);

struct CProblemReport {
    std::string m_strSubmitterName;
    std::string m_strSubmitterEMail;
    std::string m_strProductVersion;
    std::string m_strSystemInfo;
    std::string m_strProblemType; // empty when no type is chosen
    std::string m_strPriority;
    std::string m_strSynopsis;
    std::string m_strDetails;
    std::string m_strHowToRepeat;
};

// The values a fresh form starts with: the remembered submitter, version and system texts,
// no type chosen, priority "Low", the rest empty.
CProblemReport NewProblemReport(const CProfile& profile);

struct ReportSettings {
    std::string m_strServer = "localhost";
    int m_nPort = 25;
    std::string m_strSupportAddress;
    int m_nTimeout = 60000; // milliseconds
};
ReportSettings LoadReportSettings(const CProfile& profile);

// The form control a refused report puts the focus on (values are the control ids).
enum class ReportField {
    None = 0,
    Name = 1044,
    EMail = 1055,
    Synopsis = 1215,
    Details = 1030,
    HowToRepeat = 1208
};
// The field's label in the form, without the colon ("E-mail").
std::string ReportFieldName(ReportField field);

struct ReportCheck {
    ReportField m_nField = ReportField::None;
    std::string m_strMessage;
};

// Trims name, e-mail, synopsis and details in place and checks them in the form's order,
// then that every text is UTF-8; the first failure, or nothing when the report may go.
std::optional<ReportCheck> CheckProblemReport(CProblemReport& report);

// "Type: synopsis" (the synopsis alone when no type is chosen).
std::string ReportSubject(const CProblemReport& report);
// The mail text: e-mail, priority, version, environment, description, how to repeat, with
// every line ending in CR LF.
std::string ReportBody(const CProblemReport& report);

struct ReportOutcome {
    std::optional<ReportCheck> m_Refused; // set when nothing was sent for a form reason
    bool m_bSent = false;                 // the server accepted the mail
};

// Checks the report, then connects, sends and disconnects, reporting each status text
// (without the "Status: " prefix) through `status`: connecting, then "Finish" when the
// server accepted the mail, or else the failure in words as the last text. The
// submitter's name and address are remembered in `profile` whenever a send was tried.
// `cancel`, set from another thread, ends the connecting or the wait for the server at once.
ReportOutcome SendProblemReport(CProblemReport& report, const ReportSettings& settings,
                                CProfile& profile, StatusSink& status,
                                const CancelToken* cancel = nullptr);

} // namespace tolvane
