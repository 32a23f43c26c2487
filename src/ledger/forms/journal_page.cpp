#include "ledger/forms/journal_page.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/amounts.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "ledger/forms/error_panel.h"
#include "ledger/forms/frm_bilagsnr.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/forms/journal_account_picker.h"
#include "ledger/forms/posting_action.h"
#include "ledger/journal.h"
#include "ledger/ledger_texts.h"
#include "ledger/lookups.h"
#include "ledger/page_help.h"
#include "ledger/page_rules.h"
#include "ledger/posting_engine.h"
#include "ledger/posting_files.h"
#include "sets/set_properties.h"
#include "platform/gui/message_boxes.h"

namespace kvist {

TKassekladdeside::TKassekladdeside(TKladde& kladde, Kontoplan& kontoplan,
                                   const RegnskabsEgenskaber& egenskaber, const RegnskabsTilstand& tilstand,
                                   std::function<QString(qint64)> kortNavn, std::function<bool()> regnskabAabent,
                                   std::function<TBogfoeringsKontekst()> bogfoeringsKontekst, QWidget* vindue,
                                   QWidget* parent)
    : TSide(parent), m_kladde(kladde), m_kontoplan(kontoplan), m_egenskaber(egenskaber), m_tilstand(tilstand),
      m_kortNavn(std::move(kortNavn)), m_regnskabAabent(std::move(regnskabAabent)),
      m_vindue(vindue) {
    setObjectName(QStringLiteral("panKladde"));
    // The journal choice and the grid over the open set's journal.
    auto* kladdeLayout = new QVBoxLayout(this);
    kladdeLayout->setContentsMargins(0, 0, 0, 0);
    m_frmKladde = new TfrmKladde(this, &m_kladde);
    kladdeLayout->addWidget(m_frmKladde);
    m_frmKladde->OnVisSide = [this](int side) { emit visSide(side); };
    m_frmKladde->OnNaesteSide = [this] { emit naesteSide(); };

    auto* actTjek = new QAction(QStringLiteral("&Tjek kassekladde"), m_vindue);
    actTjek->setObjectName(QStringLiteral("actTjekKladde"));
    actTjek->setShortcut(QKeySequence(Qt::Key_F8));
    actTjek->setEnabled(false);
    connect(actTjek, &QAction::triggered, this, [this] {
        if (!m_regnskabAabent()) return;
        m_frmKladde->actTjekKladdeExecute([this] { return Fortegnsadvarsler(m_kladde, m_kontoplan); });
    });
    QAction* actBogfoer = OpretBogfoerHandling(*m_frmKladde, std::move(bogfoeringsKontekst));
    actBogfoer->setParent(m_vindue);
    actBogfoer->setEnabled(false);
    // The current cell's chooser: calendar, list or account picker.
    auto* actVisListe = new QAction(QStringLiteral("Vis liste"), m_vindue);
    actVisListe->setObjectName(QStringLiteral("actVisListe"));
    actVisListe->setShortcut(QKeySequence(Qt::Key_F9));
    actVisListe->setEnabled(false);
    connect(actVisListe, &QAction::triggered, this, [this] {
        if (m_regnskabAabent() && !isHidden()) m_frmKladde->VisListe();
    });
    m_frmKladde->VaelgKonto = [this](QString& nummer, QString& momskode) {
        return VaelgKladdekonto(m_frmKladde, m_kontoplan, m_tilstand.IngenMoms, nummer, momskode);
    };
    m_frmKladde->OnKalenderSkiftet = [this] { emit feltHjaelpAendret(); };
    m_handlinger = {actTjek, actBogfoer, actVisListe};
    // Voucher numbers: insert, the series dialog and the register of posted numbers.
    m_handlinger.append(
        OpretBilagsnrHandlinger(m_vindue, *m_frmKladde, m_regnskabAabent, [this] { return !isHidden(); },
                                m_tilstand));
    m_frmKladde->setEnabled(false);

    // A new cell shows its column's hints and its line's figures; a finished cell changes the
    // figures once its line's digest is up to date, many cells changed at once (a pasted or inserted
    // block) once.
    TImpStringgrid* grid = m_frmKladde->Grid();
    connect(&m_kladde, &TKladde::kladdeSkiftet, this, [this] {
        emit titelAendret();
        emit infolinjeAendret();
        emit handlingerAendret();
    });
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        emit feltHjaelpAendret();
        emit infolinjeAendret();
        emit handlingerAendret();
    });
    m_infoTimer = new QTimer(this);
    m_infoTimer->setSingleShot(true);
    m_infoTimer->setInterval(0);
    connect(m_infoTimer, &QTimer::timeout, this, &TSide::infolinjeAendret);
    connect(&m_kladde.Celler(), &TGridCells::cellChanged, this, [this] {
        m_infoTimer->start();
        emit handlingerAendret();
    });
    connect(&m_kladde, &TKladde::aendretChanged, this, &TSide::handlingerAendret);
}

QString TKassekladdeside::Navn() const {
    return txt::SideKassekladde();
}

QString TKassekladdeside::Titel() const {
    return txt::TitelKassekladde() + KladdeTitelnavn(m_kladde.AktuelKladdefil);
}

QString TKassekladdeside::Infolinje() {
    if (!m_regnskabAabent()) return {};
    const int raekke = m_frmKladde->Grid()->Row();
    KladdeInfoData d;
    d.Raekke = raekke;
    d.KontoCelle = m_kladde.Celle(m_kladde.Kol().Konto, raekke);
    d.KontoNavn = [this](qint64 konto) { return KontoNavn(m_kontoplan.kontoNavne(), konto); };
    d.KortNavn = m_kortNavn;
    d.KontoSaldo = KontoSaldoIKontoplan(m_kontoplan, m_egenskaber, d.KontoCelle);
    d.Summer = &m_kladde.KladdeLinjeSummer;
    d.IngenMoms = m_tilstand.IngenMoms;
    d.AfstemningTekst = AfstemningskontoInfo(m_afstemPoster, m_kladde, raekke);
    const KladdeInfoResultat res = KladdeInfolinje(d);
    m_kladdeBalanceTilLinje = res.BalanceTilLinje;
    m_kladdeBalanceIAlt = res.BalanceIAlt;
    return res.Tekst;
}

void TKassekladdeside::IndlaesAfstemningskonti() {
    m_afstemPoster.clear();
    if (m_regnskabAabent()) m_afstemPoster = AfstemningsPoster(m_egenskaber, m_kladde.RegnskabsMappe);
}

QString TKassekladdeside::FeltHjaelp() const {
    KladdeHjaelpData d;
    d.Kolonne = m_frmKladde->Grid()->Col();
    d.KalenderVist = m_frmKladde->KalenderVist();
    d.TekstHaandtering = m_kladde.TekstHaandtering;
    d.TekstListe =
        m_frmKladde->Grid()->Column(KladdeKolTekst).ButtonStyle() == TImpColumnButtonStyle::cbsPicklist;
    d.Kol = m_kladde.Kol();
    return KladdeFeltHjaelp(d);
}

void TKassekladdeside::Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const {
    TKladdesideTilstand t;
    const KladdeKolonner& kol = m_kladde.Kol();
    t.Kol = kol;
    t.Bogfoeringsmaade = m_kladde.Bogfoeringsmaade();
    if (TImpStringgrid* grid = m_frmKladde->Grid()) {
        t.KladdeKolonne = grid->Col();
        const int raekke = grid->Row();
        if (raekke >= 1 && raekke <= m_kladde.AntalLinjer()) {
            t.DebetCelle = m_kladde.Celle(kol.Debet, raekke);
            t.KreditCelle = m_kladde.Celle(kol.Kredit, raekke);
        }
    }
    t.StandardKladde = m_frmKladde->KladdeValg()->currentText() == QLatin1String("Standard");
    t.FejlpanelVist = !m_frmKladde->FejlPanel()->isHidden();
    if (p.RegnskabAabent && window()->findChild<QAction*>(QStringLiteral("actSidsteKladde")))
        t.SidsteKladdeFindes = FilFindesIMappe(m_kladde.RegnskabsMappe, QStringLiteral("kladde.BAK"));
    KladdesideRegler(p, vist, t, r);
}

void TKassekladdeside::OpdaterEgneHandlinger(const TProgramTilstand& p, bool vist) {
    // The voucher series command the rules do not name.
    OpdaterBilagsnrHandlinger(m_vindue, p.RegnskabAabent, vist);
}

std::optional<QString> TKassekladdeside::NyTip() const {
    return QStringLiteral("Ny kassekladde");
}

std::vector<TSideGenvej> TKassekladdeside::Genveje() const {
    // Ctrl+L adds a journal line; Ctrl+Shift+F chooses an invoice.
    return {{"actImportKladde", "Ctrl+I"}, {"actNyLinje", "Ctrl+L"}, {"actFakturaer", "Ctrl+Shift+F"}};
}

bool TKassekladdeside::Kan(TFaellesHandling h) const {
    return h == TFaellesHandling::Ny || h == TFaellesHandling::Slet;
}

void TKassekladdeside::Udfoer(TFaellesHandling h) {
    if (h == TFaellesHandling::Ny) {
        nyKladde();
    } else if (h == TFaellesHandling::Slet) {
        if (m_frmKladde->SletKladdelinje()) emit infolinjeAendret();
    }
}

void TKassekladdeside::nyKladde() {
    m_frmKladde->AfslutKladdecelle();
    try {
        if (!m_kladde.NyKladde(AktivBeskedSvarer())) return;
    } catch (const AbortError&) {
        return;
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    m_frmKladde->OpdaterKladdeValg();
    m_frmKladde->Grid()->FocusCell(1, 1);
    m_frmKladde->Grid()->viewport()->update();
    emit titelAendret();
    emit infolinjeAendret();
}

void TKassekladdeside::Vis() {
    TImpStringgrid* grid = m_frmKladde->Grid();
    grid->setFocus();
    // The lines stand where the user left them.
    if (m_kladdeTopRaekke >= 1 && m_kladdeTopRaekke < grid->RowCount())
        grid->scrollTo(grid->model()->index(m_kladdeTopRaekke - grid->FixedRows(), 0),
                       QAbstractItemView::PositionAtTop);
}

void TKassekladdeside::Forlad() {
    m_frmKladde->SkjulKalender();
    TImpStringgrid* grid = m_frmKladde->Grid();
    const int top = grid->rowAt(0);
    if (top >= 0) m_kladdeTopRaekke = top + grid->FixedRows();
}

void TKassekladdeside::StartFokus() {
    // The cursor starts in the first column of the journal's first line.
    m_frmKladde->Grid()->FocusCell(1, 1);
    m_frmKladde->Grid()->setFocus();
}

} // namespace kvist
