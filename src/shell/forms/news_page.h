#pragma once

#include <QTextBrowser>

#include "platform/gui/page.h"

namespace kvist {

class TGlimtvisHenter;

// The news browser: shows HTML only. It loads no pictures or other files the page names and runs
// nothing; links open in the desktop's browser when they are web addresses. Ctrl alone never
// reaches it, and Ctrl+O asks for the start dialog.
class TGlimtvisBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit TGlimtvisBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

signals:
    void aabnRegnskab();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

// Page 0, "Norvane Glimtvis": the maker's news page for the program, fetched from the address in
// "Start"/"GlimtvisAdresse" each time the page is shown or refreshed. A page whose title holds
// "Glimtvis" counts as loaded: the time goes to the info line and the day to "Start"/"GlimtvisVist".
// Anything else (no address, no network, an error page) shows the fallback page "glimtvis_off.htm"
// of the program folder once.
class TGlimtvisside : public TSide {
    Q_OBJECT
public:
    explicit TGlimtvisside(QWidget* parent = nullptr);

    QString Navn() const override;
    QString Titel() const override;
    QString Infolinje() override;
    void Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const override;
    std::vector<TSideGenvej> Genveje() const override { return {{"actNyLinje", "Ctrl+L"}}; }
    bool Kan(TFaellesHandling h) const override { return h == TFaellesHandling::Opdater; }
    bool KraeverRegnskab(TFaellesHandling h) const override { return h != TFaellesHandling::Opdater; }
    void Udfoer(TFaellesHandling h) override;
    // Every showing fetches the page again, once the window is on the screen.
    void Vis() override;
    void StartFokus() override;

    // Fetches the news page again.
    void VisGlimtvis();
    // When the news page was last loaded in full (0: not since the last fallback).
    double Indlaest() const { return m_indlaest; }
    TGlimtvisBrowser* Browser() const { return m_browser; }
    // The fallback page is what is shown.
    bool ViserReserveside() const { return m_reserve; }

signals:
    // A navigation ended, with the news page or with the fallback page.
    void indlaest();
    void aabnRegnskab();

private:
    void dokumentFaerdigt();
    void visReserveside();
    TGlimtvisBrowser* m_browser = nullptr;
    TGlimtvisHenter* m_henter = nullptr;
    bool m_reserve = false;
    double m_indlaest = 0;
};

} // namespace kvist
