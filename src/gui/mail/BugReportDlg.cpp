/*
 * A technical-support form fills itself from a problem report built from the freshly reloaded
 * profile, and mails the report on a detached thread. Send (accept) reads the controls into
 * m_report and checks them. It then disables the inputs and starts a worker that shares a Job with
 * the form. The worker posts each status text and its final outcome back through the Job. OnStatus
 * and OnDone drop them once m_pJob has been cleared, which Cancel and the destructor do after
 * cancelling the token. OnDone enables the inputs again, saves the submitter's name and e-mail,
 * and closes the form only when the mail went out. CSeparator draws the form's etched section
 * headings.
 */
#include "mail/BugReportDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <thread>

#include "app/Desktop.h"
#include "app/HyperLink.h"
#include "app/MessageBox.h"
#include "app/WorkerRelay.h"

namespace tolvane::gui {

// ---------------------------------------------------------------------------------------
// Separator

void CSeparator::paintEvent(QPaintEvent*) {
    // A vertical line is a dark 1-pixel column beside a light one at the centre. A horizontal line
    // is a dark row just above a light row. Together they give the etched look, and only the
    // horizontal form carries text.
    QPainter p(this);
    const QPalette& pal = palette();
    const QRect r = rect();
    if (r.height() > r.width()) {
        const int x = r.center().x();
        p.fillRect(QRect(x - 1, r.top(), 1, r.height()), pal.color(QPalette::Dark));
        p.fillRect(QRect(x, r.top(), 1, r.height()), pal.color(QPalette::Light));
        return;
    }
    const int y = r.center().y();
    p.fillRect(QRect(r.left(), y - 1, r.width(), 1), pal.color(QPalette::Dark));
    p.fillRect(QRect(r.left(), y, r.width(), 1), pal.color(QPalette::Light));
    QString shown = text();
    // Mnemonic ampersands are dropped unless the text is plain. "&&" is parked as \x01 so it
    // survives as a single "&". For example, "Save && &Quit" becomes "Save & Quit".
    if (textFormat() != Qt::PlainText)
        shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
            .remove(QLatin1Char('&'))
            .replace(QLatin1Char('\x01'), QLatin1Char('&'));
    if (shown.isEmpty())
        return;
    // The text box is the text's width plus 4 pixels each side. It is left-aligned unless the
    // alignment asks for centre or right.
    const int w = fontMetrics().horizontalAdvance(shown) + 8;
    QRect t(r.left(), r.top(), w, r.height());
    if (alignment() & Qt::AlignHCenter)
        t.moveLeft(r.left() + (r.width() - w) / 2);
    else if (alignment() & Qt::AlignRight)
        t.moveRight(r.right());
    // Filling with the button colour blanks out the etched line behind the text.
    p.fillRect(t, pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::WindowText));
    p.drawText(t, Qt::AlignCenter, shown);
}

// ---------------------------------------------------------------------------------------
// The worker's link back to the form. The form may close before the send is over; then
// the status texts and the outcome have nobody to go to.

struct CBugReportDlg::Job : CWorkerRelay<CBugReportDlg> {
    using CWorkerRelay::CWorkerRelay;
    QTemporaryDir scratch; // the worker's own settings file: the form writes the real one
    CancelToken cancel;    // set when the form closes: the connection ends at once
};

namespace {
// Adapts a std::function to StatusSink, so the worker's status texts go to a lambda that posts
// them to the form.
class CJobStatus : public StatusSink {
public:
    explicit CJobStatus(std::function<void(const std::string&)> fn) : m_fn(std::move(fn)) {}
    void SetStatusText(const std::string& text) override { m_fn(text); }

private:
    std::function<void(const std::string&)> m_fn;
};
} // namespace

// ---------------------------------------------------------------------------------------
// The form

namespace {
// The form tells the user to add settings by hand while the program runs: it reads them anew
// each time it opens.
// Tab moves on to the next box, as in every other box of the form; Ctrl+Tab puts a tab
// into the text.
class CCtrlTabInserts : public QObject {
public:
    using QObject::QObject;

protected:
    // Only exact Ctrl+Tab on an editable box is taken: Ctrl+Shift+Tab and the read-only system box
    // fall through. Every other key goes on to the default handling.
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* edit = qobject_cast<QPlainTextEdit*>(watched);
        if (edit && e->type() == QEvent::KeyPress && !edit->isReadOnly()) {
            auto* key = static_cast<QKeyEvent*>(e);
            if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
                edit->insertPlainText(QStringLiteral("\t"));
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }
};

// Reloads the profile inside the member initialisers. m_report is declared before m_settings, so
// both NewProblemReport and LoadReportSettings see settings added to the file since it was last
// read.
CProfile& Reloaded(CProfile& profile) {
    profile.Reload();
    return profile;
}
} // namespace

CBugReportDlg::CBugReportDlg(CProfile& profile, QWidget* parent)
    : QDialog(parent), m_report(NewProblemReport(Reloaded(profile))),
      m_settings(LoadReportSettings(profile)), m_pName(new QLineEdit(this)),
      m_pEMail(new QLineEdit(this)), m_pVersion(new QLineEdit(this)),
      m_pSystem(new QPlainTextEdit(this)), m_pType(new QComboBox(this)),
      m_pPriority(new QComboBox(this)), m_pSynopsis(new QLineEdit(this)),
      m_pDetails(new QPlainTextEdit(this)), m_pHowToRepeat(new QPlainTextEdit(this)),
      m_pStatus(new QLabel(this)), m_pNoAddress(new QLabel(this)),
      m_pFAQ(new CCJHyperLink(
          QStringLiteral("The Tolvane FAQ may already have the answer to your question."), this)),
      m_pSend(new QPushButton(QStringLiteral("&Send"), this)),
      m_pCancel(new QPushButton(QStringLiteral("&Cancel"), this)), m_profile(profile) {
    setWindowTitle(QStringLiteral("Technical Support"));
    m_pVersion->setReadOnly(true);
    m_pSystem->setReadOnly(true);
    m_pSystem->setMaximumHeight(48);
    m_pDetails->setMinimumHeight(70);
    m_pHowToRepeat->setMinimumHeight(50);
    auto* tabs = new CCtrlTabInserts(this);
    // With setTabChangesFocus, Tab moves the focus, and the filter gives Ctrl+Tab the job of
    // inserting a tab.
    for (QPlainTextEdit* box : {m_pSystem, m_pDetails, m_pHowToRepeat}) {
        box->setTabChangesFocus(true);
        box->installEventFilter(tabs);
    }
    for (const std::string& t : ReportTypes())
        m_pType->addItem(QString::fromStdString(t));
    for (const std::string& t : ReportPriorities())
        m_pPriority->addItem(QString::fromStdString(t));

    m_pName->setText(FromBytes(m_report.m_strSubmitterName));
    m_pEMail->setText(FromBytes(m_report.m_strSubmitterEMail));
    m_pVersion->setText(FromBytes(m_report.m_strProductVersion));
    m_pSystem->setPlainText(FromBytes(m_report.m_strSystemInfo));
    // findText gives -1 for a type or priority not in the list, which leaves that combo box with
    // no selection.
    m_pType->setCurrentIndex(m_pType->findText(FromBytes(m_report.m_strProblemType)));
    m_pPriority->setCurrentIndex(m_pPriority->findText(FromBytes(m_report.m_strPriority)));
    // The status line starts with the prefix alone.
    SetStatus(QString());

    m_pFAQ->SetLinkColours(QColor(0, 0, 157), QColor(0, 0, 157), QColor(51, 101, 255));
    // A "FAQ" entry in the report section overrides the link; when it is empty, the manual's
    // support page is used.
    std::string faq = profile.GetString(AppSection(kReportSection), "FAQ", std::string());
    m_pFAQ->SetAddress(faq.empty() ? ManualUrl(QStringLiteral("support")).toString()
                                   : FromBytes(faq));

    // Without a support address nothing can be sent: say so, and where to set it.
    m_pNoAddress->setWordWrap(true);
    m_pNoAddress->setStyleSheet(QStringLiteral("color: #a00000"));
    if (m_settings.m_strSupportAddress.empty()) {
        m_pNoAddress->setText(QString::fromLatin1(kStrReportNoSupportAddress) +
                              QStringLiteral(" of ") + FromPath(profile.Path()) +
                              QStringLiteral(" (\"Server\" and \"Port\" name the mail server)."));
        m_pSend->setEnabled(false);
    } else {
        m_pNoAddress->hide();
    }

    auto* intro = new QLabel(
        QStringLiteral("If you have any questions or if you would like to report a problem with "
                       "Tolvane, please use this form to submit directly to our support "
                       "database."),
        this);
    intro->setWordWrap(true);
    auto* grid = new QGridLayout;
    int row = 0;
    // heading takes a whole row across all four columns and moves to the next row. field does not
    // move on, so two fields can share a row at columns 0 and 2, and the caller advances the row.
    // A span of 3 fills the row.
    auto heading = [&](const char* text) {
        grid->addWidget(new CSeparator(QString::fromLatin1(text), this), row++, 0, 1, 4);
    };
    auto field = [&](const char* label, QWidget* w, int col, int span = 1) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), this), row, col);
        grid->addWidget(w, row, col + 1, 1, span);
    };
    heading("Submitter Information");
    field("Name:", m_pName, 0);
    field("E-mail:", m_pEMail, 2);
    ++row;
    heading("Environment");
    field("Version:", m_pVersion, 0, 3);
    ++row;
    field("System info:", m_pSystem, 0, 3);
    ++row;
    heading("Problem");
    field("Type:", m_pType, 0);
    field("Priority:", m_pPriority, 2);
    ++row;
    field("Synopsis:", m_pSynopsis, 0, 3);
    ++row;
    field("Description:", m_pDetails, 0, 3);
    ++row;
    field("How to repeat:", m_pHowToRepeat, 0, 3);
    ++row;
    auto* buttons = new QHBoxLayout;
    // A long failure text wraps instead of widening the form.
    m_pStatus->setWordWrap(true);
    buttons->addWidget(m_pStatus, 1);
    buttons->addWidget(m_pSend);
    buttons->addWidget(m_pCancel);
    m_pSend->setDefault(true);
    // Send and the Enter key (Send is the default button) both go through accept.
    connect(m_pSend, &QPushButton::clicked, this, &CBugReportDlg::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &CBugReportDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_pFAQ);
    layout->addWidget(m_pNoAddress);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(560, 560);
}

// A send still running is cancelled and its Job detached. The worker thread keeps its own
// shared_ptr, so the Job and its scratch folder live until the worker returns.
CBugReportDlg::~CBugReportDlg() {
    if (m_pJob) {
        m_pJob->cancel.Cancel();
        m_pJob->Detach();
    }
}

void CBugReportDlg::SetStatus(const QString& text) {
    m_pStatus->setText(QString::fromLatin1(kStrReportStatusPrefix) + text);
}

void CBugReportDlg::UpdateData() {
    m_report.m_strSubmitterName = ToBytes(m_pName->text());
    m_report.m_strSubmitterEMail = ToBytes(m_pEMail->text());
    m_report.m_strProblemType = ToBytes(m_pType->currentText());
    m_report.m_strPriority = ToBytes(m_pPriority->currentText());
    m_report.m_strSynopsis = ToBytes(m_pSynopsis->text());
    m_report.m_strDetails = ToBytes(m_pDetails->toPlainText());
    m_report.m_strHowToRepeat = ToBytes(m_pHowToRepeat->toPlainText());
}

// Maps the field a check refused to its control so the form can focus it. Type, priority and any
// other field give null, and the focus stays where it is.
QWidget* CBugReportDlg::FieldControl(ReportField field) const {
    switch (field) {
    case ReportField::Name:
        return m_pName;
    case ReportField::EMail:
        return m_pEMail;
    case ReportField::Synopsis:
        return m_pSynopsis;
    case ReportField::Details:
        return m_pDetails;
    case ReportField::HowToRepeat:
        return m_pHowToRepeat;
    default:
        return nullptr;
    }
}

// While a send is under way, a second Send does nothing. A refused check shows its message,
// focuses the field and leaves the form as it was. Cancel stays enabled so a send can be stopped.
void CBugReportDlg::accept() {
    if (m_bSending)
        return;
    UpdateData();
    if (std::optional<ReportCheck> refused = CheckProblemReport(m_report)) {
        AppMessageBox(FromBytes(refused->m_strMessage), MB_ICONINFORMATION, this);
        if (QWidget* w = FieldControl(refused->m_nField))
            w->setFocus();
        return;
    }
    m_bSending = true;
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_pName, m_pEMail, m_pType, m_pPriority, m_pSynopsis,
                                         m_pDetails, m_pHowToRepeat, m_pSend})
        w->setEnabled(false);
    m_pJob = std::make_shared<Job>(this);
    // The thread takes its own copies of the report and settings, so edits made later cannot reach
    // the mail. It also holds a reference to the Job, which keeps the cancel token and the scratch
    // folder alive.
    std::thread([job = m_pJob, report = m_report, settings = m_settings]() mutable {
        // The worker writes to a profile in the Job's temporary folder, never to the real one; the
        // form writes the real one in OnDone.
        CProfile scratch(job->scratch.filePath(QStringLiteral("report.ini")).toStdString());
        CJobStatus status([&job](const std::string& text) {
            QString s = FromBytes(text);
            job->Post([s](CBugReportDlg* dlg) { dlg->OnStatus(s); });
        });
        ReportOutcome outcome = SendProblemReport(report, settings, scratch, status, &job->cancel);
        job->Post([outcome, report](CBugReportDlg* dlg) { dlg->OnDone(outcome, report); });
    }).detach();
}

// After a cancel, m_pJob is null and late status texts are dropped.
void CBugReportDlg::OnStatus(const QString& text) {
    if (!m_pJob) // cancelled: the form no longer listens
        return;
    SetStatus(text);
}

// Returns at once for an outcome that arrives after a cancel. Otherwise it clears the sending
// state so Send can run again. A refused report shows its message without saving anything. A
// failed send saves the submitter and emits SendFinished(false) while the form stays open.
void CBugReportDlg::OnDone(const ReportOutcome& outcome, const CProblemReport& report) {
    if (!m_pJob)
        return;
    m_bSending = false;
    m_pJob.reset();
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_pName, m_pEMail, m_pType, m_pPriority, m_pSynopsis,
                                         m_pDetails, m_pHowToRepeat, m_pSend})
        w->setEnabled(true);
    if (outcome.m_Refused) {
        AppMessageBox(FromBytes(outcome.m_Refused->m_strMessage), MB_ICONINFORMATION, this);
        if (QWidget* w = FieldControl(outcome.m_Refused->m_nField))
            w->setFocus();
        return;
    }
    // The submitter is remembered whether or not the mail went out.
    m_profile.WriteString(AppSection(kReportSection), "Name", report.m_strSubmitterName);
    m_profile.WriteString(AppSection(kReportSection), "E-mail", report.m_strSubmitterEMail);
    if (!outcome.m_bSent) {
        // The status line says why; the form keeps what was typed, so Send can try again.
        emit SendFinished(false);
        m_pSend->setFocus();
        return;
    }
    AppMessageBox(QString::fromLatin1(kStrReportThanks), MB_ICONINFORMATION, this);
    emit SendFinished(true);
    // QDialog::accept is called directly, because this class's accept would start another send.
    QDialog::accept();
}

// m_pJob and m_bSending are cleared even when no send runs, so a later OnStatus or OnDone finds
// m_pJob null and returns.
void CBugReportDlg::reject() {
    // A send under way is stopped: its connection closes at once, and nothing it reports
    // reaches a closed form.
    if (m_pJob) {
        m_pJob->cancel.Cancel();
        m_pJob->Detach();
    }
    m_pJob.reset();
    m_bSending = false;
    QDialog::reject();
}

// Runs the form modally; when exec returns, the dialog is destroyed and its destructor cancels any
// send still running.
void RunTechnicalSupport(QWidget* parent, CProfile& profile) {
    CBugReportDlg dlg(profile, parent);
    dlg.exec();
}

} // namespace tolvane::gui
