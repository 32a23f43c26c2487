// The main window's share of the activities: the page's rules, info line and key hints, and the
// writing of the activities and their types at idle moments and when the set closes.
#include "shell/forms/frm_kvist.h"

#include <QMenu>

#include "cards_items/forms/card_page.h"
#include "cards_items/forms/frm_kortvalg.h"
#include "cards_items/forms/frm_varer.h"
#include "cards_items/item_records.h"
#include "cases_calendar/activity_list.h"
#include "cases_calendar/activity_orders.h"
#include "cases_calendar/forms/frm_akt_til_ordre.h"
#include "cards_items/card_file.h"
#include "documents/document_files.h"
#include "documents/forms/documents_page.h"
#include "documents/orders.h"
#include "ledger/forms/frm_fakturaer.h"
#include "ledger/journal_documents.h"
#include "cases_calendar/cases.h"
#include "cases_calendar/forms/activity_page.h"
#include "cases_calendar/forms/case_page.h"
#include "cases_calendar/forms/frm_aktiviteter.h"
#include "cases_calendar/forms/frm_sager.h"
#include "documents/forms/bilag_ikoner.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "ledger/page_info_line.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"
#include "shell/coming_page_rules.h"
#include "shell/field_help.h"
#include "shell/forms/frm_indstil.h"
#include "shell/forms/frm_search_constraints.h"
#include "shell/info_line.h"

namespace kvist {

// Builds the activities page once and hands it its view of the main window as hooks. The hooks
// that need the set capture the window and read m_regnskab when they are called, not now, so they
// follow whichever set is open at that moment. The page itself writes no file through them: it
// reports a change, and the writing waits for idle time or the closing.
TSide* TfrmKvist::opretAktivitetsside() {
    TAktivitetssideKroge k;
    k.Aaben = [this] { return m_regnskab.Aaben; };
    k.Mappe = [this] { return m_regnskab.Mappe(); };
    k.PeriodeStart = [this] { return m_regnskab.Egenskaber.Start; };
    k.PeriodeSlut = [this] { return m_regnskab.Egenskaber.Slut; };
    // Captures nothing: the program's state, the visibility and the page's selection all come in
    // as arguments, and the answer goes out through r.
    k.Regler = [](const TProgramTilstand& p, bool vist, const TAktivitetssideValg& v, TRegler& r) {
        TAktivitetssideTilstand t;
        t.AktivitetstraeFokus = v.TraeFokus;
        t.AktivitetslisteFokus = v.ListeFokus;
        t.AktivitetstraePosition = v.TraePosition;
        t.AktivitetstraeAntal = v.TraeAntal;
        t.ValgteAktiviteter = v.Valgte;
        t.ValgtAktivitetTilstand = v.ValgtTilstand;
        AktivitetssideRegler(p, vist, t, r);
    };
    // Focus decides before the selection does. One selected line in the focused list shows that
    // activity's own text, three show the text for several, and focus outside the list gives the
    // count, with the search description when a search is on.
    k.Infolinje = [](const TAktivitetInfo& i) {
        if (i.ListeFokus && i.ValgteLinjer.size() == 1)
            return AktivitetInfolinje(i.Caption, i.Underpunkt1, i.Start, i.Slut);
        if (i.ListeFokus) return AktiviteterValgteInfolinje(i.ValgteLinjer);
        return AntalInfolinje(i.Antal, AktiviteterInfoAntalOrd(), i.Soegeresultat, i.SoegeBeskrivelse);
    };
    k.FeltHjaelp = [](bool findboks, bool trae, bool valgt) {
        return FeltHjaelpTekst({.Side = 8,
                                .Fokus = findboks ? HjaelpFokus::Findboks
                                         : trae   ? HjaelpFokus::Trae
                                                  : HjaelpFokus::Andet,
                                .Editor = true,
                                .Valgt = valgt});
    };
    // Without a search constraints window the mask is -1, which has all 64 bits set, so no bit is
    // missing from it.
    k.Soegemaske = [this] { return m_soegeVilkaar ? m_soegeVilkaar->AktiviteterMaske() : qint64(-1); };
    // Only raises the flag and asks for an idle round; gemAktiviteter does the writing later, so
    // several quick edits can share one write.
    k.AktiviteterAendret = [this] {
        m_aendringer.AktiviteterAendret = true;
        PlanlaegTomgang();
    };
    k.AktivitetstyperAendret = [this] {
        m_aendringer.AktivitetstyperAendret = true;
        PlanlaegTomgang();
    };
    // No value means that the page gets no stored sorting, which is the case unless KeepSorting is
    // on. A settings dialog that already exists is asked before the registry, since it holds the
    // sort keys in its own fields. Without it the stored values are used, falling back to column 0
    // and false.
    k.GemtSortering = []() -> std::optional<std::pair<int, bool>> {
        if (!RegIni().readBool(QStringLiteral("Start"), QStringLiteral("KeepSorting"), false))
            return std::nullopt;
        if (const TfrmIndstil* indstil = frmIndstilHvisOprettet())
            return std::pair{indstil->AktivitetSortIndex, indstil->AktivitetSortDirection};
        return std::pair{
            int(RegIni().readInteger(QStringLiteral("Start"), QStringLiteral("AktivitetSortIndex"), 0)),
            RegIni().readBool(QStringLiteral("Start"), QStringLiteral("AktivitetSortDirection"), false)};
    };
    k.GemSortering = [this](int kolonne, bool faldende) {
        // Through the settings dialog, which writes every list's sort keys from what it holds.
        TfrmIndstil& indstil = frmIndstil(this);
        // Both keys are set before GemSortering is called, or the dialog would write an old column
        // or direction together with the new one.
        indstil.AktivitetSortIndex = kolonne;
        indstil.AktivitetSortDirection = faldende;
        indstil.GemSortering();
    };
    k.Kontekst = [this] { return aktivitetsKontekst(); };
    k.NyAktivitet = [this] { NyAktivitetForSide(); };
    k.OverfoerTilOrdre = [this](const QStringList& linjer, int udenDebitor, bool forskellige) {
        OverfoerAktiviteterTilOrdre(linjer, udenDebitor, forskellige);
    };
    // The hooks are moved into the page, so k must not be used after this line.
    m_aktivitetsside = new TAktivitetsside(m_regnskab.Aktiviteter, std::move(k), m_siderPanel);
    return m_aktivitetsside;
}

namespace {

// An item as the activity editor shows it: its number, the bar "<name>, pris: <sales price>" and
// its unit.
TAktivitetsvare aktivitetsvareAfVarelinje(const QString& linje) {
    // The fields are number, name, unit, price, so the price is field 3 although it is shown
    // before the unit. "100,Skrue,stk,25" gives the number 100, the bar "Skrue, pris: 25" and the
    // unit "stk". A short line gives empty texts, since value() tolerates a missing field.
    const QStringList f = LeesKommatekst(linje);
    // Both texts go into one arg() call, so a name that happens to contain "%2" is not replaced by
    // the price.
    return {f.value(0), QStringLiteral("%1, pris: %2").arg(f.value(1), f.value(3)), f.value(2)};
}

} // namespace

// Gathers what the activity editor and the activity list need from the window. The folder, the
// stamp and the year link are copied now, while the lookups read the open set when they are
// called. Build it anew for each use, as the callers here do, so the copied part belongs to the
// set that is open.
TAktivitetsKontekst TfrmKvist::aktivitetsKontekst() {
    TAktivitetsKontekst k;
    k.Aktiviteter = &m_regnskab.Aktiviteter;
    k.Mappe = m_regnskab.Mappe();
    try {
        // A stamp that cannot be read is only logged: Stempel keeps its initial value and the rest
        // of the context is still filled in.
        k.Stempel = LaesRegnskabVaerdiIMappe(k.Mappe, QStringLiteral("Oprettet"));
    } catch (const KvistError& e) {
        LogFejl(e.message());
    }
    k.NytAarTilknyttet = m_regnskab.Tilstand.NytAarTilknyttet;
    // With no AlarmStart stored the default 2 applies, so reminders count as in use until the
    // value is set to 0.
    k.PaamindelserIBrug = RegIni().readInteger(QStringLiteral("Start"), QStringLiteral("AlarmStart"), 2) != 0;
    k.AktiviteterAendret = [this] {
        m_aendringer.AktiviteterAendret = true;
        PlanlaegTomgang();
    };
    // An activity names its customer by card number (the card picker gives it, the transfer to an
    // order reads it so): the bar shows that card's name.
    k.Debitornavn = [this](const QString& nr) { return KortnavnForKortnrTekst(m_regnskab.Kort.KortListe, nr); };
    // The case number arrives as text; anything that is not a whole number gives an empty name
    // instead of an error.
    k.Sagsnavn = [this](const QString& nr) {
        const std::optional<qint64> tal = TryParseInteger(nr);
        return tal ? SagsnavnForNr(m_regnskab.Sager, *tal) : QString();
    };
    // An empty text means that no card was chosen. Otherwise only the first field of the chosen
    // card's line is passed on.
    k.VaelgDebitor = [](const QString& start, QWidget* parent) {
        const std::optional<QString> linje = VaelgKort(parent, KraevetDebitor, start);
        return linje ? HentFoersteFelt(*linje) : QString();
    };
    k.VaelgSag = [this](QWidget* parent) {
        TSagsKontekst sk = sagsKontekst();
        return VaelgSag(parent, sk);
    };
    // The item field's bar and the item picker: the sales items of the open set.
    k.Varebeskrivelse = [this](const QString& nr) {
        const QString varenr = nr.trimmed();
        // An empty number is turned into -1 without a search, so an empty item field shows an
        // empty bar whatever the item list holds.
        const int i = varenr.isEmpty() ? -1 : FindVare(m_regnskab.Varer.VareListe, varenr);
        return i < 0 ? QString() : aktivitetsvareAfVarelinje(m_regnskab.Varer.VareListe.at(i)).Beskrivelse;
    };
    k.VaelgVare = [this](QWidget* parent) -> std::optional<TAktivitetsvare> {
        TVarevalg valg;
        valg.EtValg = true;
        valg.Varetype = 1;
        const QStringList valgt = VaelgVare(parent, VareMiljoe(), valg);
        // The picker is set to a single choice, so an empty list means nothing was picked and
        // front() is the whole answer.
        if (valgt.isEmpty()) return std::nullopt;
        return aktivitetsvareAfVarelinje(valgt.front());
    };
    return k;
}

// On the activities page the page's own editor is used; on other pages the editor opens from the
// window, with card or case filled in where there is a selection. Without one it still opens, with
// both fields empty.
void TfrmKvist::NyAktivitetForSide() {
    // "Ny aktivitet..." on the card-index page is for the selected card, on the cases page for the
    // selected case.
    if (!m_regnskab.Aaben) return;
    if (AktuelSide() == m_aktivitetsside) {
        m_aktivitetsside->RedigerAktivitet(-1, false);
        return;
    }
    QString debitor, sag;
    // A negative card number means that no card is selected, and it must not reach the editor as a
    // customer.
    if (AktuelSide() == m_kartoteksside && m_kartoteksside->ValgtKortnr() >= 0)
        debitor = QString::number(m_kartoteksside->ValgtKortnr());
    else if (AktuelSide() == m_sagsside) {
        // The case's customer comes with it.
        sag = m_sagsside->ValgtSagsnr();
        debitor = m_sagsside->ValgtSagsdebitor();
    }
    TAktivitetsKontekst k = aktivitetsKontekst();
    // The activities page is refreshed although another page is in front, so the new activity is
    // there when the user turns to it.
    if (RedigerAktivitet(this, k, -1, debitor, sag, false, false, 0)) m_aktivitetsside->VisAktiviteter();
}

// Needs the activities page to exist, since its actions are found by object name among the page's
// children and put into the Edit menu. A name that is not found is skipped. Without the menu
// nothing is added, and the two actions of the window itself are not made either.
void TfrmKvist::opretAktivitetsmenu() {
    QMenu* rediger = findChild<QMenu*>(QStringLiteral("mnuRediger"));
    if (!rediger) return;
    rediger->addSeparator();
    for (const char* navn : {"actNyAktivitet", "actNyAktType", "actOmdoeb", "actOverfoerAktTilOrdre",
                             "actOpdaterAktIKalenderOgAlarm"})
        if (QAction* a = m_aktivitetsside->findChild<QAction*>(QString::fromLatin1(navn)))
            rediger->addAction(a);
    // The activities of the selected card or case.
    QAction* aktiviteter = nyHandling("actAktiviteter", QStringLiteral("Aktiviteter..."));
    connect(aktiviteter, &QAction::triggered, this, [this] { AktiviteterForValgt(false); });
    rediger->insertAction(m_aktivitetsside->findChild<QAction*>(QStringLiteral("actNyAktType")), aktiviteter);
    // The same list, picking the activities to transfer to an order.
    QAction* overfoer = nyHandling("actOverfoerAktTilOrdre2", QStringLiteral("Overfør aktiviteter til ordre..."));
    connect(overfoer, &QAction::triggered, this, [this] { AktiviteterForValgt(true); });
    // Both insertions go before the same action, so the one inserted last stands nearest to it.
    // The order becomes actNyAktivitet, actAktiviteter, actOverfoerAktTilOrdre2, actNyAktType.
    rediger->insertAction(m_aktivitetsside->findChild<QAction*>(QStringLiteral("actNyAktType")), overfoer);
}

// Shows the list for the selected card or case and, with overfoer, sends the picked lines on to an
// order. Unlike NyAktivitetForSide it needs a selection and does nothing without one.
void TfrmKvist::AktiviteterForValgt(bool overfoer) {
    if (!m_regnskab.Aaben) return;
    // On the card-index page the selected card's activities, on the cases page the selected case's.
    QString debitor, sag;
    if (AktuelSide() == m_kartoteksside && m_kartoteksside->ValgtKortnr() >= 0)
        debitor = QString::number(m_kartoteksside->ValgtKortnr());
    else if (AktuelSide() == m_sagsside && !m_sagsside->ValgtSagsnr().isEmpty())
        sag = m_sagsside->ValgtSagsnr();
    else
        return;
    TAktivitetsKontekst k = aktivitetsKontekst();
    // aktivitetsKontekst leaves Typer unset, so the activity types are added here before the list
    // is shown.
    k.Typer = m_regnskab.Aktiviteter.Aktivitetstyper;
    QString resultat;
    // The list is shown in both modes, because the call stands first in the condition; overfoer
    // only decides whether its result is used afterwards.
    if (!VisAktivitetsliste(this, k, debitor, sag, false, overfoer, &resultat,
                            [this] { m_aktivitetsside->VisAktiviteter(); }) ||
        !overfoer)
        return;
    // The result is comma text on two levels: this unpacks the activity lines, and each line is
    // comma text again, which HentFelt reads below.
    const QStringList linjer = LeesKommatekst(resultat);
    if (linjer.isEmpty()) return;
    // A case's activities may belong to several customers or none; a card's all belong to it.
    int udenDebitor = 0;
    bool forskellige = false;
    // Customers "12", "" and "12" give udenDebitor 1 and forskellige true, since an empty customer
    // also differs from the first. If all are empty, udenDebitor is the number of lines and
    // forskellige stays false.
    if (!sag.isEmpty()) {
        const QString foerste = HentFelt(linjer.front(), akDebitor);
        for (const QString& l : linjer) {
            if (HentFelt(l, akDebitor).isEmpty()) ++udenDebitor;
            if (HentFelt(l, akDebitor) != foerste) forskellige = true;
        }
    }
    OverfoerAktiviteterTilOrdre(linjer, udenDebitor, forskellige);
    m_aktivitetsside->VisAktiviteter();
}

void TfrmKvist::OpdaterAktiviteterFraBilag(qint64 ordreId, qint64 fakturanr, const QString& gamleLinjer,
                                           const QString& nyeLinjer, bool kreditnota, bool faktureret) {
    if (!m_regnskab.Aaben) return;
    // The qualified name picks the free function; without it the call would find this method. A
    // false result means no activity was touched, so nothing is marked for writing or shown again.
    if (!kvist::OpdaterAktiviteterFraBilag(m_regnskab.Aktiviteter, ordreId, fakturanr, gamleLinjer, nyeLinjer,
                                           kreditnota, faktureret))
        return;
    m_aendringer.AktiviteterAendret = true;
    PlanlaegTomgang();
    m_aktivitetsside->VisAktiviteter();
}

// Holds pointers into m_regnskab and lambdas bound to this window, so it is meant to live only as
// long as one transfer with the set open.
TAktTilOrdreDialogKilde TfrmKvist::AktTilOrdreDialogKilde() {
    TAktTilOrdreDialogKilde kilde;
    kilde.Salgsbilag = &m_regnskab.Salgsbilag;
    kilde.KortListe = &m_regnskab.Kort.KortListe;
    kilde.VaelgDebitor = [](QWidget* parent, const QString& start) { return VaelgKort(parent, KraevetDebitor, start); };
    kilde.VaelgOrdre = [this](QWidget* parent, qint64 debitornr) -> std::optional<std::pair<qint32, QString>> {
        TFakturaValg valg;
        valg.Visning = 2;
        valg.DebitorFilter = debitornr;
        const std::unique_ptr<TfrmFakturaer> vaelger = fakturavaelger(parent, valg);
        if (vaelger->exec() != QDialog::Accepted) return std::nullopt;
        const TFakturaRec rec = vaelger->ValgtBilag();
        QString navn = LeesKommatekst(m_regnskab.Bilagstekster.SalgsbilagTekster.value(QString::number(rec.Id))).value(0);
        // Only the part before the first comma is kept as the name, and quotation marks are
        // removed: "Smed, Odense" becomes "Smed". A document without a stored text gives an empty
        // name.
        if (const int komma = navn.indexOf(u','); komma >= 0) navn.truncate(komma);
        return std::make_pair(rec.Id, navn.remove(u'"'));
    };
    kilde.DebitornrForKort = [this](qint64 kortnr) { return DebitornrForKort(m_regnskab.Kort.KortListe, kortnr); };
    return kilde;
}

// The returned context refers to ordre, kilde and bilag without copying them, so all three must
// outlive it.
TAktTilOrdreKontekst TfrmKvist::AktTilOrdreKontekst(TOrdreKontekst& ordre, const TAktTilOrdreDialogKilde& kilde,
                                                    TBilagsKroge& bilag) {
    TAktTilOrdreKontekst k;
    k.Ordre = &ordre;
    k.Kortnavn = [this](const QString& kortnr) {
        const int i = FindLinjeMedNr(quint32(StrToInt64Lenient(kortnr)), m_regnskab.Kort.KortListe);
        return i >= 0 ? KortFelter(m_regnskab.Kort.KortListe.at(i)).value(KfNavn) : QString();
    };
    k.VisDialog = [this, &kilde](TAktTilOrdreValg& valg) { return VisAktTilOrdre(this, valg, kilde); };
    // Read from the set's status each time it is called, so an order stored during the transfer
    // can be seen.
    k.NyesteSalgsbilag = [this] {
        return qint32(StrToInt64Lenient(LaesStatusVaerdiIMappe(m_regnskab.Mappe(), SidsteBilagIdNoegle(0))));
    };
    // The editor opens once the orders are stored and the lists are up to date.
    k.RedigerBilag = [&bilag](const TFakturaRec& rec) { bilag.RedigerBilag(rec, false); };
    return k;
}

void TfrmKvist::OverfoerAktiviteterTilOrdre(const QStringList& linjer, int udenDebitor, bool forskellige) {
    if (!m_regnskab.Aaben || linjer.isEmpty()) return;
    BeskedSvarer& svarer = AktivBeskedSvarer();
    TBilagsKroge bilag;
    udfyldFakturaKroge(bilag);
    // Made outside the lambda, as are bilag and lavet, because the context built inside refers to
    // it while the transfer runs.
    const TAktTilOrdreDialogKilde kilde = AktTilOrdreDialogKilde();
    bool lavet = false;
    bilag.MedOrdreKontekst(svarer, [&](TOrdreKontekst& ordre) {
        TAktTilOrdreKontekst k = AktTilOrdreKontekst(ordre, kilde, bilag);
        try {
            lavet = kvist::OverfoerAktiviteterTilOrdre(linjer, udenDebitor, forskellige, k, svarer) > 0;
        } catch (const KvistError& e) {
            svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            // An error may come after part of the work is done, so it counts as done and the
            // window is refreshed all the same.
            lavet = true;
        }
    });
    if (!lavet) return;
    // Reached after a transfer or an error, not when the user leaves without making anything.
    MarkerVarerAendret(true);
    regnskabSkiftet();
    OpdaterHandlinger();
}

// Activities and activity types each have their own changed flag and failed flag, so trouble
// writing one is not recorded against the other.
void TfrmKvist::gemAktiviteter() {
    gemAendring([this] { GemAktiviteter(m_regnskab.Mappe(), m_regnskab.Aktiviteter); },
                m_aendringer.AktiviteterAendret, m_aktiviteterGemFejlet);
}

void TfrmKvist::gemAktivitetstyper() {
    gemAendring([this] { m_aktivitetsside->GemAktivitetstyper(); }, m_aendringer.AktivitetstyperAendret,
                m_aktivitetstyperGemFejlet);
}

void TfrmKvist::aktivitetsrutiner(TTomgangsRutiner& r) {
    r.GemAktiviteter = [this] { gemAktiviteter(); };
    r.GemAktivitetstyper = [this] { gemAktivitetstyper(); };
    r.VisAktiviteter = [this] { m_aktivitetsside->VisAktiviteter(); };
}

// Wraps the two closing hooks instead of replacing them. The earlier function is copied into the
// new lambda, because the assignment overwrites the original and the local copy is gone when this
// method returns.
void TfrmKvist::aktiviteterVedLukning(TLukRegnskab& sider) {
    // The activities and types changed since the last idle moment are written before the set goes,
    // and the node shown is kept for the next opening.
    std::function<void()> gemFoer = sider.gemSider;
    sider.gemSider = [this, gemFoer] {
        // The earlier hook may be empty, and calling an empty std::function throws.
        if (gemFoer) gemFoer();
        // Failures from earlier idle rounds are forgotten, so the closing makes its own attempt at
        // whatever is still marked as changed.
        m_aktiviteterGemFejlet = m_aktivitetstyperGemFejlet = false;
        if (m_aendringer.AktivitetstyperAendret) gemAktivitetstyper();
        if (m_aendringer.AktiviteterAendret) gemAktiviteter();
    };
    std::function<TSidevalg()> valgFoer = sider.sidevalg;
    sider.sidevalg = [this, valgFoer] {
        TSidevalg v;
        if (valgFoer)
            v = valgFoer();
        else
            v.oversigt = m_regnskab.Egenskaber.Oversigt;
        // Set after the earlier choices are fetched, so only the activity node is replaced and the
        // other pages' choices stand.
        v.aktivitetType = m_aktivitetsside->SidsteKnude();
        return v;
    };
}

} // namespace kvist
