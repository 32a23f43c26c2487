#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/document_lists.h"
#include "reports/annual_accounts.h"
#include "reports/printout_columns.h"
#include "reports/report_dispatch.h"
#include "reports/report_lines.h"
#include "reports/results_balance.h"

// The report kinds of the "Udskrifter" menu, each declared once (report_kinds.cpp): its menu
// entry and the rule that shows it, its printout widths, how it starts, and how its report is made
// over the open set. The main window's menu and dispatcher (shell/forms/frm_kvist_rapport.cpp),
// the action rules (shell/action_rules.cpp), the width table (FindUdskriftsart) and the report
// start (RapportStart) all read these declarations.

namespace kvist {

class BeskedSvarer;
class Kontoplan;
class RegnskabsEgenskaber;
class TRegIni;
struct BilagTekster;
struct VareLister;

// What a kind's report is made from: the open set's parts and what the main window and its pages
// answer. The main window fills it for each report it opens; the pointers point into the open
// set, which outlives the report window.
struct TRapportKontekst {
    QString Mappe;
    QString Regnskabsnavn;
    QString Basisvaluta;
    QString Landekodefil; // "landekoder.dat" of the program folder
    const RegnskabsEgenskaber* Egenskaber = nullptr;
    const Kontoplan* Kontoplanen = nullptr;
    const TFakturaListe* Salgsbilag = nullptr;
    const TFakturaListe* Koebsbilag = nullptr;
    const BilagTekster* Bilagstekster = nullptr;
    const QStringList* KortListe = nullptr;
    const QStringList* VisteKort = nullptr;
    const VareLister* Varer = nullptr;
    const TRegIni* Indstillinger = nullptr;
    BeskedSvarer* Svarer = nullptr;
    // The card-index page: whether it is the page shown, its title and its marked card lines.
    bool Kartotekssiden = false;
    QString Kartotekstitel;
    QStringList MarkeredeKort;
    // The items page: its selected lines, how many are selected, whether its tree stands on the
    // top node, and the group node chosen.
    QStringList ValgteVarer;
    int AntalValgteVarer = 0;
    bool AlleVarer = true;
    QString Varegruppe;
    // The card selection dialog of the item sales report: its choice, the hook that shows it and
    // what is done when the report window has closed.
    std::function<QStringList()> ValgteKort;
    std::function<void(QWidget*)> Kortvalg;
    std::function<void()> KortvalgLukket;
    // A purchase currency's rate per 100, asked for when missing (AbortError on Cancel).
    std::function<double(const QString& valuta)> HentKurs;
    // The sources of the results and balance kinds and of the annual accounts.
    std::function<TResultatBalanceKilde()> ResultatBalance;
    std::function<TAarsregnskabKilde()> Aarsregnskab;
    // The annual accounts' result-account picker and cover page (TRapportKroge).
    std::function<bool(QWidget*, QString& konto)> VaelgResultatkonto;
    std::function<bool(const TUdData& job, const TFakturaRec& bilag, TPdfDokument* pdf)> Forside;
    // The EU sales list's hook when the list leaves the window (TRapportKroge::Udlevering).
    std::function<std::function<void(QWidget*, const TRapportValg&)>(std::shared_ptr<const bool>)> EUUdlevering;
    // The journal printouts (1, 15, 18), nothing when the open journal fails its check; the chart.
    std::function<std::optional<TRapport>(int art)> Kladderapport;
    std::function<TRapport()> Kontoplanrapport;
};

// What a kind gives the report window besides its hooks (TRapportKroge).
struct TRapportOpbygning {
    bool Vises = true;              // false: no window (the open journal failed its check)
    std::optional<TRapport> Rapport; // a report made whole (kind, title, lines or builder)
    RapportByggerFn Bygger;         // else the builder over the open set; none: an empty report
    // The title follows the choice box: asked at every build.
    std::function<QString(const TRapportValg&)> Titel;
    // The choice box's entries and the one chosen (none: the start's, RapportStart).
    std::optional<QStringList> Valgliste;
    std::optional<int> ValgIndeks;
    std::optional<QString> Resultatkonto; // the annual accounts' result-account field
    std::function<void()> Lukket;        // after the report window has closed
};

// One report kind.
struct TRapportart {
    int Art = 0;
    // The menu entry: the action's object name (none: the kind is opened from elsewhere only), its
    // text, and a separator above it.
    const char* Handling = nullptr;
    QString (*Menutekst)() = nullptr;
    bool Skillelinje = false;
    // The enabling rule: every entry needs an open set; a VAT kind is shown only in a set with VAT.
    bool KunMedMoms = false;
    // The printout widths (FindUdskriftsart); an empty key: the kind has none of its own.
    TKolonneart Bredder = {};
    // The title, unless a case gives it, and whether the caption is the title too.
    QString (*Titel)() = nullptr;
    bool Vinduestitel = false;
    // The start (RapportStart): a kind with a case box takes the case's title and range; Start
    // sets the rest (title, caption, period, date, options).
    bool Sag = false;
    QString (*Sagsdel)() = nullptr; // the part after "<case name> - "
    void (*Start)(TRapportStart& s, const TRapportStartKilde& k) = nullptr;
    // Asked when the menu opens the kind (a warning, a setting); false: not opened.
    bool (*FoerAabning)(const TRapportKontekst& k) = nullptr;
    // The report over the open set, and the window's hooks it needs. Throws AbortError or
    // KvistError; nothing is shown then.
    TRapportOpbygning (*Byg)(const TRapportKontekst& k, TRapportKroge& kroge) = nullptr;
    // The status line says "Indlæser..." while the report is first built.
    bool Indlaeser = false;
    // A report that comes out empty is told in this message, titled with the kind's title, and
    // not shown.
    QString (*TomBesked)() = nullptr;
};

// Every report kind, the menu's in menu order.
const std::vector<TRapportart>& Rapportarter();
// The kind's declaration; null for a number that is no report kind.
const TRapportart* FindRapportart(int art);

// The start of the report of the kind for the case (-1 for none; only the results and balance
// kinds 4 to 9 take one), as the kind's declaration says.
TRapportStart RapportStart(int art, qint64 sagsnr, const TRapportStartKilde& kilde);

// The widths entry of a printout kind: a report kind's stands in its declaration, the list
// printouts' in their table (FindListeudskriftsart); null for a number without one (29 has no
// widths of its own).
const TKolonneart* FindUdskriftsart(int art);

} // namespace kvist
