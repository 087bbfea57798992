#pragma once
// Static texts that draw and behave as links: colours for link, visited and hover, an
// optional underline, a hand cursor and a tooltip with the address; a click opens the
// address through the desktop and reports a failure with its reason.
#include <QColor>
#include <QLabel>

namespace tolvane::gui {

// The reason text of an open result code (32 or below is a failure).
QString HyperLinkErrorText(int code);

class CHyperLink : public QLabel {
    Q_OBJECT
public:
    explicit CHyperLink(const QString& text = QString(), QWidget* parent = nullptr);

    virtual void SetAddress(const QString& address);
    QString Address() const { return m_strAddress; }
    // A hover colour that is not valid means the system highlight colour.
    virtual void SetLinkColours(const QColor& link, const QColor& visited, const QColor& hover);
    virtual void SetUnderlined(bool underline);
    virtual void SetFitToText(bool fit);
    virtual void SetVisitedState(bool visited);
    virtual void SetHandCursor(const QCursor& cursor);
    bool IsVisited() const { return m_bVisited; }
    bool IsOverControl() const { return m_bOverControl; }
    QColor CurrentColour() const;
    // Asks the desktop to open the address: more than 32 on success, else a reason code.
    virtual int OpenAddress(const QString& address);

    QColor m_clrLink{0, 0, 238};
    QColor m_clrVisited{85, 26, 139};
    QColor m_clrHover;

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void ApplyLook();

    QString m_strAddress;
    bool m_bOverControl = false;
    bool m_bVisited = false;
    bool m_bUnderline = true;
    bool m_bFitToText = true;
};

// The same control with every operation open to override; used by the problem report form.
class CCJHyperLink : public CHyperLink {
    Q_OBJECT
public:
    using CHyperLink::CHyperLink;
};

} // namespace tolvane::gui
