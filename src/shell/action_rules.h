#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace kvist {

// Everything the visibility and enabling rules of the main window's actions read: the current page,
// the focus and selection on it, the journal's current cell and the open set's state. The window
// fills one from its widgets; the rules themselves never touch a widget.
struct THandlingsTilstand {
    int Side = 0; // AktivSide, 0 to 9
    bool RegnskabAabent = false;

    // ---- The open set ----------------------------------------------------------------------
    bool IngenMoms = false;
    bool RegnskabAfsluttet = false;
    bool ForrigeAarIkkeAfsluttet = false;
    bool NytAarTilknyttet = false;
    bool NytAarMangler = false;
    bool Webshop = false;      // the set's webshop option
    bool KalenderVist = false; // the calendar window is on the screen

    // ---- Journal (page 1) ------------------------------------------------------------------
    int KladdeKolonne = -1; // the grid's current column
    int KolAfstem = -1, KolDebet = -1, KolKredit = -1, KolKonto = -1, KolMoms = -1;
    int Bogfoeringsmaade = 2; // 0 reconciliation account, 1 Drift/Status account, 2 debit and credit
    QString DebetCelle;       // the current row's amount (debit) and credit cells
    QString KreditCelle;
    bool StandardKladde = false;     // the journal choice shows "Standard"
    bool FejlpanelVist = false;      // the error list under the grid
    bool SidsteKladdeFindes = false; // the backup of the last posted journal exists
    bool KladdeAendret = false;      // unsaved changes

    // ---- Chart of accounts (page 2) --------------------------------------------------------
    int ValgteKonti = 0;
    QString ValgtKontotype; // type column of the selected account ("Drift", "Status", "Sum", ...)

    // ---- Overview (page 3) -----------------------------------------------------------------
    bool Top5FokusMedValg = false; // a top-5 list has the focus and a selected row

    // ---- Card index (page 4) ---------------------------------------------------------------
    int ValgteKort = 0;
    bool KortlisteFokus = false;
    bool KorttraeFokus = false;
    bool KorttraeValgt = false;     // the card tree has a selected node
    bool VistKortDebitor = false;   // the shown card is a debtor
    bool DatabladDebitornr = false; // the data sheet shows a debtor number
    bool DatabladKreditornr = false;

    // ---- Documents (page 5) ----------------------------------------------------------------
    int ValgteBilag = 0;
    bool BilagslisteTom = true;
    int BilagstraePosition = -1; // absolute position of the selected documents-tree node, -1 none
    // The focused selected document (all zero when nothing is selected).
    bool ErSalgsfaktura = false;
    bool ErKoebsfaktura = false;
    qint64 Fakturanr = 0;
    int Bilagsart = 0;
    qint64 Saldo = 0;
    int DagePaamindelse = 0, DageRykker1 = 0, DageRykker2 = 0, DageInkasso = 0;

    // ---- Items, cases, activities (pages 6 to 8) -------------------------------------------
    // Per tree: focused, the selected node's absolute position (-1 none) and the node count.
    bool VaretraeFokus = false, VarelisteFokus = false;
    int VaretraePosition = -1, VaretraeAntal = 0;
    int AntalFasteVarenoder = 1;
    int ValgteVarer = 0;
    bool VarelisteHarRaekker = false;
    bool SagstraeFokus = false, SagslisteFokus = false;
    int SagstraePosition = -1, SagstraeAntal = 0;
    int ValgteSager = 0;
    bool AktivitetstraeFokus = false, AktivitetslisteFokus = false;
    int AktivitetstraePosition = -1, AktivitetstraeAntal = 0;
    int ValgteAktiviteter = 0;
    int ValgtAktivitetTilstand = 0; // state image index of the one selected activity
};

// The outcome for one action: shown or hidden, enabled or disabled; no value leaves it as it is.
struct THandlingsRegel {
    std::optional<bool> Synlig;
    std::optional<bool> Aktiv;
};

struct THandlingsResultat {
    QHash<QString, THandlingsRegel> Regler; // by object name ("actSlet", "popUdskrivKontokort", ...)
    QHash<QString, QString> Tekster;        // captions that follow the page or column
    bool OmdoebF2 = false;                  // actOmdoeb has F2 while enabled

    std::optional<bool> synlig(const QString& navn) const { return Regler.value(navn).Synlig; }
    std::optional<bool> aktiv(const QString& navn) const { return Regler.value(navn).Aktiv; }
};

// The rules of every action of the main window, applied in their fixed order (OpdaterHandlinger).
// With no set open every action the rules name is disabled; its visibility still follows the page.
THandlingsResultat BeregnHandlinger(const THandlingsTilstand& t);

// The caption of "Slet" (F4) on a page; empty where the page leaves it unchanged (0, 3 and 9).
QString SletTekst(int side, bool traeFokus);
// The caption of the refresh action (F5) on a page.
QString OpdaterTekst(int side);

} // namespace kvist
