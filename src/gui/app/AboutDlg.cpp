/*
 * Builds the About box and the System Information dialog. The constructor gathers the version, the
 * user's name and the support links from the profile, then stacks its widgets top to bottom in a
 * vertical layout with the button box last. The "&System..." button calls ShowSystemInformation,
 * which shows a modal dialog whose text SystemInformationText assembles from /etc/os-release,
 * uname, Qt, the environment and /proc/meminfo. The two file helpers in the unnamed namespace
 * serve only that text.
 */
#include "app/AboutDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "app/Desktop.h"
#include "app/HyperLink.h"
#include "app/SarnithApp.h"
#include "mail/ProblemReport.h"
#include "mail/Version.h"
#include "platform/Profile.h"

namespace tolvane::gui {

// A GECOS field such as "Full Name,Office,Phone" gives "Full Name". A field that is blank or only
// spaces gives the login name instead, and a uid with no password entry gives an empty string.
QString UserFullName() {
    if (const passwd* pw = ::getpwuid(::getuid())) {
        // A null pw_gecos is read as an empty field, so the login is used.
        QString gecos = QString::fromLocal8Bit(pw->pw_gecos ? pw->pw_gecos : "").section(',', 0, 0);
        if (!gecos.trimmed().isEmpty())
            return gecos.trimmed();
        return QString::fromLocal8Bit(pw->pw_name);
    }
    return QString();
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("About Tolvane"));
    CVersion version;
    QString v = QString::fromStdString(version.m_strVersion);
    m_pProduct = new QLabel(QStringLiteral("Visual Tolvane (") + v + QStringLiteral(")"), this);
    QFont big = m_pProduct->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_pProduct->setFont(big);
    m_pVersion = new QLabel(QStringLiteral("Product Version:") + v, this);
    m_pUser = new QLabel(QStringLiteral("User Name:") + UserFullName(), this);
    m_pSystem = new QLabel(QStringLiteral("Current Operating System:") +
                               FromBytes(version.GetOSDescription()) + QStringLiteral(")"),
                           this);
    m_pSystem->setWordWrap(true);
    auto* toolkit =
        new QLabel(QStringLiteral("Qt ") + FromBytes(version.GetCommonControlsVersion()), this);
    // A disabled label is drawn greyed, which sets the toolkit line apart from the product lines.
    toolkit->setEnabled(false);

    QString home, mail;
    // Without the application object, `home` and `mail` stay empty. The dialog then shows the
    // manual link and the text explaining where to set the support address.
    if (CSarnithApp* app = TheApp()) {
        home =
            FromBytes(app->Profile().GetString(AppSection("Settings"), "HomePage", std::string()));
        // The mailbox the problem reports go to; "SupportMail" where only that is set.
        mail = FromBytes(app->Profile().GetString(
            AppSection(kReportSection), "Support address",
            app->Profile().GetString(AppSection("Settings"), "SupportMail", std::string())));
    }
    m_pWebLink = new CHyperLink(QString(), this);
    QPalette pal = QApplication::palette();
    m_pWebLink->SetLinkColours(pal.color(QPalette::Active, QPalette::Highlight), Qt::black,
                               QColor());
    m_pWebLink->SetUnderlined(false);
    // With no home page in the profile, the link leads to the "home" anchor of the bundled manual.
    if (home.isEmpty()) {
        m_pWebLink->setText(tr("Visual Tolvane manual"));
        m_pWebLink->SetAddress(ManualUrl(QStringLiteral("home")).toString());
    } else {
        m_pWebLink->SetAddress(home);
    }
    m_pMailLink = new CHyperLink(QString(), this);
    m_pMailLink->SetLinkColours(pal.color(QPalette::Active, QPalette::Highlight), Qt::black,
                                QColor());
    m_pMailLink->SetUnderlined(false);
    if (!mail.isEmpty()) {
        m_pMailLink->setText(QStringLiteral("E-Mail:") + mail);
        // The "mailto:" scheme makes the link open a new message to the address.
        m_pMailLink->SetAddress(QStringLiteral("mailto:") + mail);
    } else {
        // Still shown, so the user learns where the address is set.
        m_pMailLink->setText(QStringLiteral("E-Mail:") +
                             tr("(no support address: set \"Support address\" in the \"Problem "
                                "report\" settings)"));
        m_pMailLink->setEnabled(false);
    }

    auto* notice = new QPlainTextEdit(this);
    notice->setReadOnly(true);
    notice->setPlainText(
        tr("Visual Tolvane writes the reference documentation of a C++ class library: class "
           "pages, member pages, an index, class charts and HTML Help projects.\n\n"
           "This program is provided as is, without warranty of any kind."));
    // Capped at 90 pixels so the notice scrolls instead of stretching the dialog.
    notice->setMaximumHeight(90);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // An ActionRole button sits in the same box as OK. It opens the system information as a child
    // of this dialog.
    m_pSystem_ = buttons->addButton(QStringLiteral("&System..."), QDialogButtonBox::ActionRole);
    connect(m_pSystem_, &QPushButton::clicked, this, [this] { ShowSystemInformation(this); });

    auto* layout = new QVBoxLayout(this);
    // The order of this list is the top-to-bottom order of the dialog.
    for (QWidget* w : std::initializer_list<QWidget*>{m_pProduct, m_pVersion, m_pUser, m_pSystem,
                                                      toolkit, m_pWebLink, m_pMailLink, notice})
        layout->addWidget(w);
    layout->addWidget(buttons);
}

namespace {
// One value of a "KEY=value" or "Key:   value" file.
QString FileValue(const QString& path, const QString& key, QChar separator) {
    // Reads the whole file and returns the value from the first line whose part before the first
    // separator, once trimmed, equals `key`. The value is the rest of the line after that
    // separator, trimmed, with every double quote removed, so `PRETTY_NAME="Some Linux 12"` gives
    // `Some Linux 12`. An unreadable file or a key that is not found gives an empty string.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray& raw : f.readAll().split('\n')) {
        QString line = QString::fromUtf8(raw);
        if (line.section(separator, 0, 0).trimmed() == key)
            return line.section(separator, 1).trimmed().remove(QLatin1Char('"'));
    }
    return QString();
}

// Takes the first space-separated field as kilobytes and divides by 1024, rounding down. "16303412
// kB" gives 15921 MB. Text that is empty or not a number gives "unknown".
QString MemoryText(const QString& kb) {
    bool ok = false;
    const qint64 value = kb.section(QLatin1Char(' '), 0, 0).toLongLong(&ok);
    return ok ? QStringLiteral("%1 MB").arg(value / 1024) : QStringLiteral("unknown");
}
} // namespace

QString SystemInformationText() {
    QString distribution = FileValue(QStringLiteral("/etc/os-release"),
                                     QStringLiteral("PRETTY_NAME"), QLatin1Char('='));
    utsname u{};
    // Shows the system name, release and machine, for example "Linux 6.1.0 (x86_64)". If uname
    // fails, it shows "unknown".
    QString kernel = ::uname(&u) == 0 ? QStringLiteral("%1 %2 (%3)")
                                            .arg(QString::fromLocal8Bit(u.sysname),
                                                 QString::fromLocal8Bit(u.release),
                                                 QString::fromLocal8Bit(u.machine))
                                      : QStringLiteral("unknown");
    QStringList lines;
    lines << QStringLiteral("Distribution: ") +
                 (distribution.isEmpty() ? QStringLiteral("unknown") : distribution);
    lines << QStringLiteral("Kernel: ") + kernel;
    // Gives the Qt version loaded at run time and the one the program was compiled against. The
    // two differ when the library was changed after the build.
    lines << QStringLiteral("Qt: %1 (built with %2)")
                 .arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR));
    // With XDG_CURRENT_DESKTOP set, the line reads "VALUE (platform)", for example "X (xcb)".
    // Without it, only Qt's platform name is shown.
    lines << QStringLiteral("Desktop: ") +
                 (qEnvironmentVariableIsEmpty("XDG_CURRENT_DESKTOP")
                      ? QGuiApplication::platformName()
                      : qEnvironmentVariable("XDG_CURRENT_DESKTOP") + QStringLiteral(" (") +
                            QGuiApplication::platformName() + QStringLiteral(")"));
    // The count of logical processors as Qt reports it.
    lines << QStringLiteral("Processors: %1").arg(QThread::idealThreadCount());
    lines << QStringLiteral("Memory: ") +
                 MemoryText(FileValue(QStringLiteral("/proc/meminfo"), QStringLiteral("MemTotal"),
                                      QLatin1Char(':')));
    lines << QStringLiteral("Memory available: ") +
                 MemoryText(FileValue(QStringLiteral("/proc/meminfo"),
                                      QStringLiteral("MemAvailable"), QLatin1Char(':')));
    return lines.join(QLatin1Char('\n'));
}

// The dialog lives on the stack, and exec() blocks until OK. The text and buttons are its
// children, so they are destroyed with it when the function returns.
void ShowSystemInformation(QWidget* parent) {
    QDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("SystemInformation"));
    dlg.setWindowTitle(QStringLiteral("System Information"));
    auto* text = new QPlainTextEdit(SystemInformationText(), &dlg);
    text->setReadOnly(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dlg);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dlg.resize(460, 260);
    dlg.exec();
}

} // namespace tolvane::gui
