#pragma once

#include "foundation/krog.h"
#include "sets/set_properties.h"

#include "platform/gui/page.h"

#include <functional>

class QAction;
class QMenu;
class QPoint;

namespace kvist {

class BeskedSvarer;
class Kontoplan;
class TfrmKonto;
class KontoplanListe;
class TKladde;

// The chart page ("panKontoplan"): the chart of accounts with balances, the toggle that shows every
// account number, new and edited accounts (the account editor), blank lines and page breaks,
// sorting by a column, deleting an account (F4 or Delete) and reading the balances again (F5).

class TKontoplanside : public TSide {
    Q_OBJECT
public:
    // The open set's folder is the journal's. The page also makes the account picker's new accounts.
    TKontoplanside(Kontoplan& kontoplan, const TKladde& kladde, RegnskabsEgenskaber& egenskaber,
                   const RegnskabsTilstand& tilstand, QWidget* parent = nullptr);
    ~TKontoplanside() override;

    // The account editor for a new account (opret) or the selected one, after the warnings of the
    // linked years; true when it was closed with OK.
    bool OpretKonto(bool opret, QWidget* parent = nullptr);
    // The account card of the one selected Drift or Status account (Enter, a double click).
    void VisKontokort();
    // A blank line (or a manual page break) before the selected row, in the list and the file.
    void IndsaetKontoplanlinje(bool sideskift);
    // A click on a column header: sorts the rows by it, the direction turning at each click.
    void SorterEfterKolonne(int kolonne);
    // Who answers the page's questions; the real boxes unless set.
    void SaetSvarer(BeskedSvarer& svarer) { m_svarer = &svarer; }
    // What the page asks of the main window. A command whose hook is unset is off; a call of an
    // unset hook is a wiring fault and fails loudly (Krog).
    struct TKroge {
        // Called with the editor before it is shown (a test fills it in; the window leaves it unset).
        Krog<void(TfrmKonto&)> FoerVisKonto;
        // After an edited account got a new number: what refers to it outside the chart follows.
        Krog<void(const QString& gammeltNr, const QString& nytNr)> KontonummerAendret;
        // Shows the account card of a finance account (0: none chosen).
        Krog<void(qint64 konto)> AabnKontokort;
        // "Udskriv kontokort fra/til...": the printout of a range of cards (unset: not offered).
        Krog<void()> UdskrivKontokortSerie;
        // "Udskriv": the chart list's printout (unset: the command is off).
        Krog<void()> Udskriv;
    };
    TKroge Kroge;

    KontoplanListe* Liste() const { return m_kontoplanListe; }
    // The list's pop-up menu "popKontoplan" (right click, the menu key, Shift+F10): with a selected
    // row the entries for that account, without one those that need none.
    QMenu* Menu() const { return m_popKontoplan; }
    // Makes the menu's entries fit the selection and opens it at pos (list viewport coordinates).
    void AabnMenu(const QPoint& pos);

    QString Navn() const override;
    QString Titel() const override;
    QString Infolinje() override;
    QString FeltHjaelp() const override;
    void Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const override;
    QList<QAction*> Handlinger() const override {
        return {m_actVisAlleKontoNumre, m_actNyKonto, m_actLinje, m_actPermSideskift};
    }
    std::optional<QString> NyTip() const override;
    std::vector<TSideGenvej> Genveje() const override;
    bool Kan(TFaellesHandling h) const override;
    void Udfoer(TFaellesHandling h) override;
    void Vis() override;

signals:
    // An edited account changed the set's reconciliation accounts.
    void afstemningskontiAendret();

private:
    void visKontokortEllerTomt();
    void sletKonto();
    void opdaterSaldi();
    BeskedSvarer& svarer() const;
    void vaelgKonto(const QString& caption);

    Kontoplan& m_kontoplan;
    const TKladde& m_kladde;
    RegnskabsEgenskaber& m_egenskaber; // the open set's
    const RegnskabsTilstand& m_tilstand;
    KontoplanListe* m_kontoplanListe = nullptr;
    QAction* m_actVisAlleKontoNumre = nullptr;
    QAction* m_actNyKonto = nullptr;
    QAction* m_actLinje = nullptr;
    QAction* m_actPermSideskift = nullptr;
    QMenu* m_popKontoplan = nullptr;
    QAction* m_popKontokort = nullptr;
    QAction* m_popKontokortFraTil = nullptr;
    QAction* m_popEgenskaber = nullptr;
    QAction* m_popSlet = nullptr;
    int m_popValgtAntal = 0; // the menu's first entries, those for a selected row
    BeskedSvarer* m_svarer = nullptr;
    int m_sorteringsRetning = -1;
    std::function<bool(QWidget*)> m_forrigeOpretKonto; // the picker's hook before this page
    qint64 m_valgtKontoAntalPoster = 0;
    double m_valgtKontoSidstePostering = 0;
};

} // namespace kvist
