// The main window's pages: switching them, their titles, the per-page shortcuts, the find box, the
// key hints in the status bar and the info line under the title.
#include "shell/forms/frm_kvist.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "ledger/debkred_postings.h"
#include "foundation/amounts.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/forms/chart_list.h"
#include "ledger/lookups.h"
#include "ledger/posting_files.h"
#include "platform/reg_ini.h"
#include "sets/set_properties.h"
#include "shell/field_help.h"
#include "shell/shell_texts.h"

namespace kvist {

namespace {

const QString kSoeg = QStringLiteral("Søg");

// Calls fn for the events of one widget it watches; the event goes on as usual.
class HaendelsesFilter : public QObject {
public:
    HaendelsesFilter(QObject* parent, std::function<void(QObject*, QEvent*)> fn)
        : QObject(parent), m_fn(std::move(fn)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        m_fn(watched, event);
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> m_fn;
};

// The view choice "Detaljer" of the list pages 4 to 8 in the settings section "Kartotek".
struct DetaljerValg {
    const char* navn;
    bool standard;
};
const DetaljerValg kDetaljer[] = {{"Detaljer", false},
                                  {"FakDetaljer", true},
                                  {"VarerDetaljer", true},
                                  {"SagerDetaljer", true},
                                  {"AktivitetDetaljer", true}};

const DetaljerValg* detaljerFor(int side) {
    return side >= 4 && side <= 8 ? &kDetaljer[side - 4] : nullptr;
}

// Pages whose content the program has: the journal and the chart of accounts. The others show their
// panel, title and info line but offer no keys yet, so their hints stay empty and the find box of
// the list pages stays disabled until those lists can be searched.
bool sideHarIndhold(int side) {
    return side == 1 || side == 2;
}

} // namespace

// ---- Building ------------------------------------------------------------------------------------

void TfrmKvist::opretSidehjaelp() {
    // A new window starts on page 0; nothing of an earlier window's page is left behind.
    m_aktivSide = 0;
    // The find box of the list pages sits at the right end of the title bar.
    panTopFind = new QWidget(txbTop);
    panTopFind->setObjectName(QStringLiteral("panTopFind"));
    auto* findLayout = new QHBoxLayout(panTopFind);
    findLayout->setContentsMargins(0, 0, 0, 0);
    txtFind = new QLineEdit(panTopFind);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setFixedWidth(180);
    txtFind->setEnabled(false);
    findLayout->addWidget(txtFind);
    if (auto* top = qobject_cast<QHBoxLayout*>(txbTop->layout())) {
        top->addStretch(1);
        top->addWidget(panTopFind);
    }
    panTopFind->setVisible(false);
    VisSoegTekst(txtFind);
    auto* findFilter = new HaendelsesFilter(this, [this](QObject*, QEvent* e) {
        if (e->type() == QEvent::FocusIn) {
            FjernSoegTekst(txtFind);
            VisFeltHjaelp(-1);
        } else if (e->type() == QEvent::FocusOut) {
            VisSoegTekst(txtFind);
        }
    });
    txtFind->installEventFilter(findFilter);
    m_sideFiltre.append(findFilter);

    // Clicking the info line switches it between bold and regular.
    auto* klik = new HaendelsesFilter(this, [this](QObject*, QEvent* e) {
        if (e->type() == QEvent::MouseButtonRelease) lblInfoClick();
    });
    lblInfo->installEventFilter(klik);
    lblInfoSkygge->installEventFilter(klik);
    m_sideFiltre.append(klik);

    // The key hints follow the focus.
    m_fokusForbindelse = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ny) {
        if (ny && isAncestorOf(ny)) VisFeltHjaelp(m_aktivSide == 1 ? m_frmKladde->Grid()->Col() : -1);
    });

    // The journal page: a new cell shows its column's hints and its line's figures; a finished cell
    // changes the figures once its line's digest is up to date.
    TImpStringgrid* grid = m_frmKladde->Grid();
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (m_aktivSide != 1) return;
        VisFeltHjaelp(m_frmKladde->Grid()->Col());
        OpdaterStatuslinje();
    });
    // Many cells changed at once (a pasted or inserted block) refresh the line once.
    m_infoTimer = new QTimer(this);
    m_infoTimer->setSingleShot(true);
    m_infoTimer->setInterval(0);
    connect(m_infoTimer, &QTimer::timeout, this, [this] {
        if (m_aktivSide == 1) OpdaterStatuslinje();
    });
    connect(&m_kladde.Celler(), &TGridCells::cellChanged, m_infoTimer, qOverload<>(&QTimer::start));
    connect(&m_kladde, &TKladde::kladdeSkiftet, this, [this] {
        if (m_aktivSide == 1) OpdaterStatuslinje();
    });

    // The chart page: the selected account.
    connect(m_kontoplanListe->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (m_aktivSide == 2) OpdaterStatuslinje();
    });

    // Posting and the set's properties change the reconciliation accounts' balances.
    for (const char* navn : {"actBogfoer", "actEgenskaber"}) {
        if (QAction* a = findChild<QAction*>(QString::fromLatin1(navn)))
            connect(a, &QAction::triggered, this, [this] {
                IndlaesAfstemningskonti();
                OpdaterStatuslinje();
            });
    }
}

void TfrmKvist::frigivSidehjaelp() {
    // The window's widgets are going: nothing may call back into it while they lose focus.
    disconnect(m_fokusForbindelse);
    m_infoTimer->stop();
    for (const QObject* afsender :
         {static_cast<const QObject*>(m_frmKladde->Grid()->selectionModel()),
          static_cast<const QObject*>(&m_kladde.Celler()), static_cast<const QObject*>(&m_kladde),
          static_cast<const QObject*>(m_kontoplanListe->selectionModel())})
        disconnect(afsender, nullptr, this, nullptr);
    qDeleteAll(m_sideFiltre);
    m_sideFiltre.clear();
}

void TfrmKvist::OpsaetSider() {
    OpdaterVinduestitel();
    m_frmKladde->VisMomsKolonner();
    // Every page button is shown and every window action works; the tabs follow the buttons.
    for (int p = 0; p < AntalSider; ++p) {
        m_sideVist[p] = true;
        m_sideknapper[p]->setVisible(true);
        m_vinduer[p]->setVisible(true);
        m_vinduer[p]->setEnabled(true);
    }
    bygFaneblade();
    IndlaesAfstemningskonti();
}

// ---- Switching pages ----------------------------------------------------------------------------

void TfrmKvist::VisSide(int side, bool opdaterInfo) {
    // Past the last page comes the first again, and before the first the last: a page number
    // outside 0 to 9 would leave no page shown.
    side = ((side % AntalSider) + AntalSider) % AntalSider;
    for (int p = 0; p < AntalSider; ++p)
        m_sideknapper[p]->setChecked(p == side);
    {
        const QSignalBlocker block(tabPage);
        if (side < tabPage->count()) tabPage->setCurrentIndex(side);
    }
    ForladSide(m_aktivSide);
    m_aktivSide = side;
    for (int p = 0; p < AntalSider; ++p)
        m_sider[p]->setVisible(p == side);
    OpsaetSideGenveje(side);

    switch (side) {
    case 1: {
        TImpStringgrid* grid = m_frmKladde->Grid();
        grid->setFocus();
        VisFeltHjaelp(grid->Col());
        if (m_kladdeTopRaekke >= 1 && m_kladdeTopRaekke < grid->RowCount())
            grid->scrollTo(grid->model()->index(m_kladdeTopRaekke - grid->FixedRows(), 0),
                           QAbstractItemView::PositionAtTop);
        break;
    }
    case 2:
        m_kontoplanListe->setFocus();
        break;
    default:
        break;
    }
    if (const DetaljerValg* d = detaljerFor(side))
        VisDetaljer(RegIni().readBool(QStringLiteral("Kartotek"), QString::fromLatin1(d->navn), d->standard));

    if (side != 1) VisFeltHjaelp(-1);
    panTopFind->setVisible(side >= 4 && side <= 8);
    OpdaterSidetitel();
    if (opdaterInfo) OpdaterStatuslinje();
    OpdaterHandlinger();
}

void TfrmKvist::ForladSide(int side) {
    if (side == 1) {
        TImpStringgrid* grid = m_frmKladde->Grid();
        const int top = grid->rowAt(0);
        if (top >= 0) m_kladdeTopRaekke = top + grid->FixedRows();
        return;
    }
    const DetaljerValg* d = detaljerFor(side);
    QAction* detaljer = findChild<QAction*>(QStringLiteral("actDetaljer"));
    if (d && detaljer)
        RegIni().writeBool(QStringLiteral("Kartotek"), QString::fromLatin1(d->navn), detaljer->isChecked());
}

void TfrmKvist::VisDetaljer(bool detaljer) {
    // The details and list views are one choice of two actions.
    if (QAction* a = findChild<QAction*>(QStringLiteral("actDetaljer"))) a->setChecked(detaljer);
    if (QAction* a = findChild<QAction*>(QStringLiteral("actOversigt"))) a->setChecked(!detaljer);
}

void TfrmKvist::OpsaetSideGenveje(int side) {
    auto handling = [this](const char* navn) { return findChild<QAction*>(QString::fromLatin1(navn)); };
    static const char* const kNyHint[AntalSider] = {
        nullptr,     "Ny kassekladde", "Ny konto", "Ny oversigt",  "Nyt kartotekskort",
        "Nyt bilag", "Ny vare",        "Ny sag",   "Ny aktivitet", ""};
    if (QAction* ny = handling("actNy"); ny && kNyHint[side]) {
        const QString hint = QString::fromUtf8(kNyHint[side]);
        ny->setStatusTip(hint);
        ny->setToolTip(hint.isEmpty() ? ny->text() : hint);
    }

    // Ctrl+I imports to the page's own list.
    struct Import {
        const char* navn;
        int side;
    };
    const Import importer[] = {{"actImportKladde", 1},
                               {"actImportKontoplan", 2},
                               {"actImportKartotek", 4},
                               {"actImportFaktura", 5},
                               {"actImportVarer", 6}};
    for (const Import& i : importer)
        if (QAction* a = handling(i.navn)) a->setShortcut({});
    for (const Import& i : importer)
        if (QAction* a = handling(i.navn); a && i.side == side)
            a->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));

    // Ctrl+L adds a journal line, or on the cards and documents pages adds to the label list.
    const bool etiket = side == 4 || side == 5;
    QAction* tilfoejEtiket = handling("actTilfoejEtiket");
    QAction* nyLinje = handling("actNyLinje");
    if (tilfoejEtiket) tilfoejEtiket->setShortcut({});
    if (nyLinje) nyLinje->setShortcut({});
    if (etiket && tilfoejEtiket) tilfoejEtiket->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    if (!etiket && nyLinje) nyLinje->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));

    // Ctrl+Shift+F: choose an invoice on the journal page, insert one into the journal from the
    // documents page.
    QAction* fakturaer = handling("actFakturaer");
    QAction* indsaet = handling("actIndsaetFakIKladde");
    if (fakturaer)
        fakturaer->setShortcut(side == 1 ? QKeySequence(QStringLiteral("Ctrl+Shift+F")) : QKeySequence());
    if (indsaet)
        indsaet->setShortcut(side == 5 ? QKeySequence(QStringLiteral("Ctrl+Shift+F")) : QKeySequence());
}

void TfrmKvist::OpdaterSidetitel() {
    const int side = m_aktivSide;
    QString titel;
    switch (side) {
    case 0:
        titel = txt::SideNorvaneGlimtvis();
        break;
    case 1:
        titel = txt::TitelKassekladde() + KladdeTitelnavn(m_kladde.AktuelKladdefil);
        break;
    case 2:
        titel = txt::SideKontoplan();
        break;
    case 3:
        titel = txt::SideOverblik();
        break;
    // The list pages show the bare word while their trees have no group chosen.
    case 4:
        titel = txt::SideKartotek();
        break;
    case 5:
        titel = txt::SideBilag();
        break;
    case 6:
        titel = txt::SideVarer();
        break;
    case 7:
        titel = txt::SideSager();
        break;
    case 8:
        titel = txt::SideAktiviteter();
        break;
    case 9:
        titel = txt::SideBudget();
        break;
    default:
        return;
    }
    lblTitel->setText(titel);
}

// ---- Find box -----------------------------------------------------------------------------------

void TfrmKvist::VisSoegTekst(QLineEdit* edit) {
    if (!edit || !edit->text().isEmpty()) return;
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Text, Qt::gray);
    edit->setPalette(pal);
    QFont f = edit->font();
    f.setItalic(true);
    edit->setFont(f);
    edit->setText(kSoeg);
    edit->setProperty("soegTekst", true);
}

void TfrmKvist::FjernSoegTekst(QLineEdit* edit) {
    if (!edit || !edit->property("soegTekst").toBool()) return;
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Text, Qt::black);
    edit->setPalette(pal);
    QFont f = edit->font();
    f.setItalic(false);
    edit->setFont(f);
    edit->setProperty("soegTekst", false);
    if (edit->text() == kSoeg) edit->clear();
}

// ---- Key hints and the info line ----------------------------------------------------------------

void TfrmKvist::VisFeltHjaelp(int kolonne) {
    FeltHjaelpData d;
    d.Side = m_aktivSide;
    d.Kolonne = kolonne;
    const QWidget* fokus = QApplication::focusWidget();
    if (fokus && fokus == txtFind && panTopFind->isVisible()) d.Fokus = HjaelpFokus::Findboks;
    d.TekstHaandtering = m_kladde.TekstHaandtering;
    d.TekstListe =
        m_frmKladde->Grid()->Column(KladdeKolTekst).ButtonStyle() == TImpColumnButtonStyle::cbsPicklist;
    const KladdeKolonner& k = m_kladde.Kol();
    d.KolAfstem = k.Afstem;
    d.KolDebet = k.Debet;
    d.KolKredit = k.Kredit;
    d.KolKonto = k.Konto;
    d.KolMoms = k.Moms;
    const QString tekst = sideHarIndhold(d.Side) ? FeltHjaelpTekst(d) : QString();
    if (m_statusPaneler[0]->text() != tekst) m_statusPaneler[0]->setText(tekst);
}

void TfrmKvist::IndlaesAfstemningskonti() {
    m_afstemPoster.clear();
    if (!m_regnskabAabent) return;
    const RegnskabsEgenskaber& e = egenskaber();
    for (const KontoPost& p : e.AfstemKonti) {
        AfstemningsPost post;
        post.Navn = p.navn;
        post.Nummer = p.nummer;
        // The balance kept in the set's status under the account number, else the account's
        // postings up to the period end.
        bool fundet = false;
        const QString status = e.LaesStatusVaerdi(p.nummer);
        if (!status.isEmpty()) {
            try {
                post.Saldo = ParseAmount(status);
                fundet = true;
            } catch (const KvistError&) {
            }
        }
        qint64 konto = 0;
        if (!fundet && TryStrToInt64(p.nummer, konto)) {
            try {
                post.Saldo = KontoSaldo(m_kladde.RegnskabsMappe, konto, e.Slut);
            } catch (const KvistError&) {
                post.Saldo = 0; // the info line never reports an error itself
            }
        }
        m_afstemPoster.push_back(post);
    }
}

QString TfrmKvist::KladdeInfolinje() {
    const int raekke = m_frmKladde->Grid()->Row();
    KladdeInfoData d;
    d.Raekke = raekke;
    d.KontoCelle = m_kladde.Celle(m_kladde.Kol().Konto, raekke);
    d.KontoNavn = [](qint64 konto) { return KontoNavn(konto); };
    d.KortNavn = [](qint64 nr) { return KortnavnForDebKredNr(globals().KortListe, nr); };
    d.KontoSaldo = KontoSaldoIKontoplan(m_kontoplan, egenskaber(), d.KontoCelle);
    d.Summer = &m_kladde.KladdeLinjeSummer;
    d.IngenMoms = globals().IngenMoms;
    d.AfstemningTekst = AfstemningskontoInfo(m_afstemPoster, m_kladde, raekke);
    const KladdeInfoResultat res = kvist::KladdeInfolinje(d);
    m_kladdeBalanceTilLinje = res.BalanceTilLinje;
    m_kladdeBalanceIAlt = res.BalanceIAlt;
    return res.Tekst;
}

QString TfrmKvist::DebKredTekst(qint64 nr, bool kreditor) const {
    DebKredSummer s;
    if (m_regnskabAabent) {
        try {
            s = DebKredBevaegelser(m_kladde.RegnskabsMappe + kDebKredPosteringer, nr);
        } catch (const KvistError&) {
        }
    }
    return kvist::DebKredTekst(s, kreditor);
}

void TfrmKvist::OpdaterStatuslinje() {
    QString tekst;
    switch (m_aktivSide) {
    case 0:
        tekst = GlimtvisInfolinje(GlimtvisIndlaest);
        break;
    case 1:
        if (m_regnskabAabent) tekst = KladdeInfolinje();
        break;
    case 2: {
        const QModelIndex aktuel = m_kontoplanListe->currentIndex();
        const bool valgt =
            aktuel.isValid() && m_kontoplanListe->selectionModel()->isRowSelected(aktuel.row(), {});
        const KontoplanInfoResultat res = KontoplanInfolinje(
            valgt && aktuel.row() < m_kontoplan.antal() ? &m_kontoplan.raekke(aktuel.row()) : nullptr,
            m_kladde.RegnskabsMappe);
        m_valgtKontoAntalPoster = res.AntalPoster;
        m_valgtKontoSidstePostering = res.SidstePostering;
        tekst = res.Tekst;
        break;
    }
    // The card, item, case and activity lists count what they show.
    case 4:
        tekst = AntalInfolinje(int(globals().VisteKort.size()), KortInfoAntalOrd(), false, SoegeBeskrivelse);
        break;
    case 6:
        tekst =
            AntalInfolinje(int(globals().VisteVarer.size()), VarerInfoAntalOrd(), false, SoegeBeskrivelse);
        break;
    case 7:
        tekst =
            AntalInfolinje(int(globals().VisteSager.size()), SagerInfoAntalOrd(), false, SoegeBeskrivelse);
        break;
    case 8:
        tekst = AntalInfolinje(int(globals().VisteAktiviteter.size()), AktiviteterInfoAntalOrd(), false,
                               SoegeBeskrivelse);
        break;
    case 9:
        tekst = txt::BudgetMedLikviditetsprognose();
        break;
    default:
        break;
    }
    lblInfo->setText(tekst);
    lblInfo->setToolTip(tekst);
    lblInfoSkygge->setText(tekst);
}

bool TfrmKvist::SpoergAdvarsel(const QString& tekst) {
    return ShowMessageBoxXL(tekst, txt::Advarsel(), QStringLiteral("Ja"), QStringLiteral("Nej"),
                            style()->standardIcon(QStyle::SP_MessageBoxWarning));
}

void TfrmKvist::lblInfoClick() {
    QFont f = lblInfo->font();
    f.setBold(!f.bold());
    lblInfo->setFont(f);
    lblInfoSkygge->setFont(f);
}

} // namespace kvist
