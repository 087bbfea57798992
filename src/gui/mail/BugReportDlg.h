#pragma once
// "Technical Support": the problem report form. Send checks the form, then mails the report
// on a worker thread, showing each status text as it comes; the form stays responsive.
#include <QDialog>
#include <QLabel>
#include <memory>

#include "mail/ProblemReport.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tolvane::gui {

class CCJHyperLink;

// A section heading: an etched line across the control with its text over it, or a
// vertical etched line when the control is taller than wide.
class CSeparator : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class CBugReportDlg : public QDialog {
    Q_OBJECT
public:
    explicit CBugReportDlg(CProfile& profile, QWidget* parent = nullptr);
    ~CBugReportDlg() override;

    void SetStatus(const QString& text);
    bool IsSending() const { return m_bSending; }
    // Reads the controls into the report.
    void UpdateData();

    void accept() override; // "&Send"
    void reject() override; // "&Cancel": closes, also while a send is under way

    CProblemReport m_report;
    ReportSettings m_settings;

    QLineEdit* m_pName;
    QLineEdit* m_pEMail;
    QLineEdit* m_pVersion;
    QPlainTextEdit* m_pSystem;
    QComboBox* m_pType;
    QComboBox* m_pPriority;
    QLineEdit* m_pSynopsis;
    QPlainTextEdit* m_pDetails;
    QPlainTextEdit* m_pHowToRepeat;
    QLabel* m_pStatus;
    QLabel* m_pNoAddress;
    CCJHyperLink* m_pFAQ;
    QPushButton* m_pSend;
    QPushButton* m_pCancel;

signals:
    void SendFinished(bool sent);

private:
    struct Job;
    void OnStatus(const QString& text);
    void OnDone(const ReportOutcome& outcome, const CProblemReport& report);
    QWidget* FieldControl(ReportField field) const;

    CProfile& m_profile;
    std::shared_ptr<Job> m_pJob;
    bool m_bSending = false;
};

void RunTechnicalSupport(QWidget* parent, CProfile& profile);

} // namespace tolvane::gui
