#pragma once

#include "foundation/krog.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ledger/account_card.h"
#include "reports/forms/frm_poster.h"

class QAction;
class QDateEdit;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QTreeView;
class QVBoxLayout;

namespace kvist {

class Kontoplan;

// "Kontokort": the postings of one finance account in a period, headed by the balance brought
// forward, with a running balance. One window serves the whole program run; it is shown without
// blocking and Esc hides it. It saves the rows shown, prints them (printer, ".prn", PDF, mail),
// steps through the months and the accounts, sorts by a column and totals the selection.
class TfrmKontokort : public QDialog {
    Q_OBJECT
public:
    // The window of the main window hovedvindue, made at the first call.
    static TfrmKontokort* Vindue(QWidget* hovedvindue);

    // What the card reads of the open set and what it asks of the windows above it. A call of an
    // unset hook fails loudly (Krog).
    struct Opslag {
        // The year folders (the open set first), the set's period and the day of its last posting.
        Krog<QStringList()> AarMapper;
        double Start = 0, Slut = 0, SidstePostering = 0;
        // The open chart: names, the Drift and Status accounts to step through, departments, the
        // account picker. Must outlive the window's use of it (the main window's own).
        const Kontoplan* Kontoplanen = nullptr;
        bool IngenMoms = false;
        // The VAT columns shown (not for a set without VAT or a VAT account).
        bool VisMoms = true;
        QString Regnskabsnavn;
        // "Kontokort fra/til...": the printout of a series of cards; unset: not offered.
        Krog<void()> UdskrivSerie;
        // What the postings window reads of the open set: "Sammenhængende poster" opens it for one
        // transaction, and the case commands take its case chooser and its cases' totals. None:
        // neither is offered.
        std::optional<TPosterKilde> Poster;
        // "Hjælp"; unset: not offered.
        Krog<void()> Hjaelp;
    };
    // Shows the card of the account (0: none chosen) and the window. With fra and til (the
    // postings window's period) the card takes that period.
    void VisKonto(qint64 konto, const Opslag& opslag, std::optional<std::pair<double, double>> periode = {});

    qint64 Konto() const { return m_konto; }
    void SaetPeriode(double fra, double til);
    double Fra() const;
    double Til() const;

    // Reads the account's postings again and shows the period.
    void IndlaesOgVis();
    // Sorts by a column of the list: the column sorted by already turns the direction.
    void Sorter(int kolonne);
    // Puts the selected rows on case sag (0: off their case).
    void SaetSag(qint32 sag);
    // Prints the card: to the printer, or to a ".prn" file (tilFil), or as PDF (somPDF); gives the
    // file written.
    QString Udskriv(bool tilFil, bool somPDF = false);
    // "Gem i fil...": the rows shown, as the settings want them; gives the file written.
    QString GemIFil();

    // A view over the card's rows: the texts of a row are made only when it is drawn.
    QTreeView* lwKontokort = nullptr;
    class TKontokortModel* Model() const { return m_model; }
    QDateEdit* dtpFra = nullptr;
    QDateEdit* dtpTil = nullptr;
    // Rows, debit, credit, balance, the selection's totals.
    QLabel* stbKontokort[5] = {};
    QToolBar* tbKontokort = nullptr;
    QMenu* popKontokort = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Makes the window a window of ejer, keeping its place and whether it is shown.
    void flytTil(QWidget* ejer);
    void opretListe(QVBoxLayout* lag);
    void opretPeriodemenu();
    explicit TfrmKontokort(QWidget* parent);
    ~TfrmKontokort() override;
    QAction* handling(const char* navn, const QString& tekst, const QKeySequence& tast, std::function<void()> udfoer);
    void visPeriode();
    void datoAendret();
    void trin(int retning);
    void vaelgKonto();
    void opdaterMarkeretSum();
    void aabnMenu(const QPoint& pos);
    void sammenhaengendePoster();
    void saetPaaSag();
    void fjernSag();
    void udskrivMedBredder();
    void gemLayout() const;
    void gemMomskolonner() const;
    QString kontoNavn(qint64 konto) const;
    QString titel() const;

    qint64 m_konto = 0;
    Opslag m_opslag;
    std::shared_ptr<const TKontokort> m_kort;
    class TKontokortModel* m_model = nullptr;
    bool m_opdaterer = false;
    bool m_periodeSat = false;
    QTimer* m_markeretTimer = nullptr;
    QMenu* m_mnuVis = nullptr;
    QMenu* m_mnuPeriode = nullptr;
    QAction* m_actSammenhaengende = nullptr;
    QAction* m_actSaetSag = nullptr;
    QAction* m_actFjernSag = nullptr;
    QAction* m_actSerie = nullptr;
    QAction* m_actHjaelp = nullptr;
    QAction* m_sepSag = nullptr;
};

} // namespace kvist
