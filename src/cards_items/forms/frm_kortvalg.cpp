/*
 * Runs the modal dialog in which the user picks one or several cards of the open set. Lines that
 * fit the wanted kind and the chosen group are copied from KortListe into m_viste, and row r of
 * the view stands for m_viste[r], so a change to that list is followed by Nulstil on the model.
 * Choosing a group, clicking a header and making or editing a card all work on m_viste, and OK
 * copies the chosen lines out before the dialog closes. VaelgKort and VaelgFlereKort build the
 * dialog from one shared context, which has to be set with SaetKortvalgKontekst first: without
 * cards they return nothing.
 */
#include "cards_items/forms/frm_kortvalg.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "cards_items/card_editor.h"
#include "cards_items/card_file.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/hourglass.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/form_fonts.h"
#include "platform/reg_ini.h"
#include "platform/gui/window_place.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

const QString kStart = QStringLiteral("Start");

// The card picker's place among the start settings, in the middle of the screen at first.
TVinduesplads kortvalgPlads() {
    TVinduesplads p{kStart, QSize(480, 400), 0, 0, QSize(200, 150)};
    SaetPladsNoegler(p, QStringLiteral("DK"), false, false);
    p.StandardMidt = true;
    return p;
}

// Everything but KraevetKreditor gives the debtor field, KraevetAlle included; callers that accept
// any card must decide for themselves whether the account number means anything.
int kontoFelt(int art) {
    return art == KraevetKreditor ? KfKreditornr : KfDebitornr;
}

// One context for the whole program, built on first use, so it does not depend on the order in
// which static objects are initialised.
TKortvalgKontekst& kontekst() {
    static TKortvalgKontekst k;
    return k;
}

} // namespace

// With KraevetAlle there is no single account field to show, so the third column gets -1 and the
// dialog hides it.
TKortvalgModel::TKortvalgModel(const QStringList& vist, int art, QObject* parent)
    : TKommatekstModel(vist,
                       {{QStringLiteral("Navn"), TJustering::Ingen, KfNavn, {}},
                        {QStringLiteral("Nr."), TJustering::Ingen, KfNr, {}},
                        {QStringLiteral("Kontonr."), TJustering::Ingen, art == KraevetAlle ? -1 : kontoFelt(art), {}}},
                       parent) {}

// Builds the widgets, restores the window, fills the group combo and then the list. The signals
// are connected last, so that setting the first group and row does not run the handlers on a
// half-built dialog; fyldListe and opdaterKnapper are called directly instead.
TfrmDebKred::TfrmDebKred(const TKortvalgKontekst& k, int kortArt, const QString& valgtKortnr, QWidget* parent)
    : QDialog(parent), m_k(k), m_art(kortArt) {
    setObjectName(QStringLiteral("frmDebKred"));
    const QString titel = m_art == KraevetDebitor    ? QStringLiteral("Debitorer")
                          : m_art == KraevetKreditor ? QStringLiteral("Kreditorer")
                                                     : QStringLiteral("Kartotek");
    setWindowTitle(titel);
    auto* lag = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    cmbGruppe = new QComboBox(this);
    cmbGruppe->setObjectName(QStringLiteral("cmbGruppe"));
    auto* lbl = new QLabel(QStringLiteral("&Gruppe:"), this);
    lbl->setBuddy(cmbGruppe);
    top->addWidget(lbl);
    top->addWidget(cmbGruppe, 1);
    lag->addLayout(top);
    auto* midte = new QHBoxLayout;
    lwKort = new QTreeView(this);
    lwKort->setObjectName(QStringLiteral("lwKort"));
    lwKort->setRootIsDecorated(false);
    lwKort->setUniformRowHeights(true);
    lwKort->setSelectionMode(QAbstractItemView::SingleSelection);
    lwKort->setSelectionBehavior(QAbstractItemView::SelectRows);
    lwKort->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // m_viste is still empty here; fyldListe fills it later and tells the model through Nulstil.
    m_model = new TKortvalgModel(m_viste, m_art, lwKort);
    lwKort->setModel(m_model);
    lwKort->setColumnWidth(0, 182);
    lwKort->setColumnWidth(1, 70);
    lwKort->setColumnWidth(2, 70);
    lwKort->setColumnHidden(2, m_art == KraevetAlle);
    // The numbers show whole, a card number of ten digits too; the name gives way.
    HoldTalHele(lwKort, [](int kolonne) { return kolonne == 1 || kolonne == 2; });
    lwKort->header()->setSectionsClickable(true);
    midte->addWidget(lwKort, 1);
    auto* knapper = new QVBoxLayout;
    auto knap = [&](const QString& tekst, const char* navn) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QString::fromLatin1(navn));
        knapper->addWidget(b);
        return b;
    };
    btnOK = knap(txt::OKGenvej(), "btnOK");
    btnOK->setDefault(true);
    btnAnnuller = knap(txt::Annuller(), "btnAnnuller");
    btnNy = knap(QStringLiteral("&Ny..."), "btnNy");
    btnEgenskaber = knap(QStringLiteral("&Egenskaber"), "btnEgenskaber");
    knapper->addStretch();
    midte->addLayout(knapper);
    lag->addLayout(midte, 1);
    auto* status = new QHBoxLayout;
    stbAntal = new QLabel(this);
    stbAntal->setObjectName(QStringLiteral("stbAntal"));
    stbGruppe = new QLabel(this);
    stbGruppe->setObjectName(QStringLiteral("stbGruppe"));
    status->addWidget(stbAntal);
    status->addWidget(stbGruppe, 1);
    lag->addLayout(status);
    // Without the editor's storing there is nothing to make or change cards with.
    btnNy->setVisible(bool(m_k.Rediger));
    btnEgenskaber->setVisible(bool(m_k.Rediger));
    SetFormFonts(this);

    // Size and place as the user left them, kept on the screen.
    IndlaesVinduesplads(*this, RegIni(), kortvalgPlads());

    // The entries of the group combo and the remembered one.
    const TKortgrupper* g = m_k.Kort ? &m_k.Kort->Grupper : nullptr;
    // fyldListe relies on these positions: 0 is every card, 1 the debtors, 2 the creditors, and
    // from 3 on come the general groups, which are looked up by name.
    if (m_art == KraevetAlle) {
        cmbGruppe->addItems({QStringLiteral("Kartotek"), QStringLiteral("Debitorer"), QStringLiteral("Kreditorer")});
        if (g)
            for (const TGenerelGruppe& gg : g->Generelle)
                cmbGruppe->addItem(gg.Navn);
    } else {
        // Entry 0 is the whole kind, so an index above 0 means one of the groups of that kind.
        cmbGruppe->addItem(titel);
        if (g) cmbGruppe->addItems(GruppenavneForType(*g, m_art == KraevetKreditor ? GruppeKreditor : GruppeDebitor));
    }
    // The groups show the group glyph, the whole kinds the card index's.
    for (int i = 0; i < cmbGruppe->count(); ++i)
        cmbGruppe->setItemIcon(i, style()->standardIcon(i == 0 || (m_art == KraevetAlle && i < 3) ? QStyle::SP_FileDialogListView
                                                                                               : QStyle::SP_DirIcon));
    // The group is remembered as a position in the combo. With three entries a stored 2 is used,
    // while 3, a negative number or text that is no number falls back to 0, the whole kind.
    int husket = 0;
    if (m_art != KraevetAlle && m_k.Mappe) {
        const std::optional<qint64> v = TryParseInteger(LaesStatusVaerdiIMappe(
            m_k.Mappe(), m_art == KraevetDebitor ? QStringLiteral("DebGruppe") : QStringLiteral("KredGruppe")));
        if (v && *v >= 0 && *v < cmbGruppe->count()) husket = int(*v);
    }
    cmbGruppe->setCurrentIndex(husket);
    fyldListe();
    // The wanted card may be missing from the remembered group; the first row is then selected.
    int start = 0;
    for (int r = 0; r < m_viste.size() && !valgtKortnr.isEmpty(); ++r)
        if (HentFelt(m_viste[r], KfNr) == valgtKortnr) {
            start = r;
            break;
        }
    if (!m_viste.isEmpty()) vaelgRaekke(start);

    // An empty group selects no row, so the buttons are brought up to date here and not left to
    // selectionChanged.
    connect(cmbGruppe, &QComboBox::currentIndexChanged, this, [this] {
        fyldListe();
        if (!m_viste.isEmpty()) vaelgRaekke(0);
        opdaterKnapper();
    });
    // The view gets its selection model from setModel, so this connection must come after it;
    // giving the view another model would require connecting again.
    connect(lwKort->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { opdaterKnapper(); });
    connect(lwKort->header(), &QHeaderView::sectionClicked, this, [this](int c) { sorter(c); });
    // A double click accepts like OK but leaves the remembered group as it was; only the OK button
    // stores it.
    connect(lwKort, &QAbstractItemView::doubleClicked, this, [this] {
        if (valgtRaekke() >= 0) ok(false);
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { ok(true); });
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNy, &QPushButton::clicked, this, [this] { ny(); });
    connect(btnEgenskaber, &QPushButton::clicked, this, [this] { egenskaber(); });
    opdaterKnapper();
    lwKort->setFocus();
}

// Saving here covers every way out of the dialog, cancelling too.
TfrmDebKred::~TfrmDebKred() {
    GemVinduesplads(*this, RegIni(), kortvalgPlads());
}

// Rebuilds m_viste from scratch in KortListe order, by kind and group. Without cards the list is
// simply empty. No row is selected here; that is left to the caller.
void TfrmDebKred::fyldListe() {
    m_viste.clear();
    if (m_k.Kort) {
        const QStringList& alle = m_k.Kort->KortListe;
        const int e = cmbGruppe->currentIndex();
        const QString navn = cmbGruppe->currentText();
        const auto mark = [](const QString& l, int felt) { return HentFelt(l, felt) == QLatin1String("1"); };
        if (m_art == KraevetAlle) {
            if (e <= 0) {
                m_viste = alle;
            } else if (e == 1 || e == 2) {
                for (const QString& l : alle)
                    if (mark(l, e == 1 ? KfDebitor : KfKreditor)) m_viste << l;
            } else if (const int g = GenerelGruppeVedNavn(m_k.Kort->Grupper, navn); g >= 0) {
                // Members of a general group are card numbers, not lines. The upper limit of
                // 0xFFFFFFFF makes the cast to quint32 lossless, and a card whose number does not
                // parse is left out.
                const std::vector<quint32>& m = m_k.Kort->Grupper.Generelle[size_t(g)].Data.Medlemmer;
                for (const QString& l : alle) {
                    const std::optional<qint64> nr = TryParseInteger(HentFelt(l, KfNr), 0, 0xFFFFFFFFLL);
                    if (nr && std::find(m.begin(), m.end(), quint32(*nr)) != m.end()) m_viste << l;
                }
            }
        } else {
            // For one kind the card itself carries its group's name, so the combo text is compared
            // with the group field of that kind. A card must have the kind's mark whichever group
            // is chosen.
            const int markFelt = m_art == KraevetKreditor ? KfKreditor : KfDebitor;
            const int grpFelt = m_art == KraevetKreditor ? KfKredGruppe : KfDebGruppe;
            for (const QString& l : alle)
                if (mark(l, markFelt) && (e <= 0 || HentFelt(l, grpFelt) == navn)) m_viste << l;
        }
    }
    m_model->Nulstil();
    visAntal();
    stbGruppe->setText(cmbGruppe->currentText());
}

void TfrmDebKred::visAntal() {
    stbAntal->setText(QStringLiteral("%1 %2").arg(m_viste.size()).arg(QStringLiteral("kartotekskort")));
}

// VaelgSortering updates the shared sort column and direction, which are then read back to order
// the shown lines. The selected card is found again by its number, since its row changes.
void TfrmDebKred::sorter(int kolonne) {
    Timeglas timeglas;
    Globals& g = globals();
    VaelgSortering(kolonne, g.ListeSortKolonne, g.ListeSortFaldende);
    const int r = valgtRaekke();
    const QString nr = r >= 0 ? HentFelt(m_viste[r], KfNr) : QString();
    const int kol = globals().ListeSortKolonne;
    if (kol >= 0 && kol <= 2) {
        const int felt = kol == 0 ? KfNavn : kol == 1 ? KfNr : kontoFelt(m_art);
        const bool faldende = globals().ListeSortFaldende;
        // Each key is taken out of its line once and kept beside it, so the comparisons need not
        // split the lines again.
        std::vector<std::pair<QString, QString>> n;
        n.reserve(size_t(m_viste.size()));
        for (const QString& l : m_viste)
            n.emplace_back(HentFelt(l, felt), l);
        // Descending order tests c > 0 and does not negate c < 0: equal keys must give false both
        // ways for a valid ordering, and the stable sort then keeps their previous order.
        std::stable_sort(n.begin(), n.end(), [&](const auto& a, const auto& b) {
            const int c = kol == 0 ? QString::localeAwareCompare(a.first.toLower(), b.first.toLower())
                                   : CompareIntegerText(a.first, b.first);
            return faldende ? c > 0 : c < 0;
        });
        for (qsizetype i = 0; i < m_viste.size(); ++i)
            m_viste[i] = n[size_t(i)].second;
    }
    m_model->Nulstil();
    for (int i = 0; i < m_viste.size() && !nr.isEmpty(); ++i)
        if (HentFelt(m_viste[i], KfNr) == nr) vaelgRaekke(i);
}

// Sets both the current index and the selection, because valgtRaekke reads the current index when
// several cards may be chosen. The Rows flag is needed since selectedRows reports only rows
// selected in full.
void TfrmDebKred::vaelgRaekke(int r) {
    const QModelIndex i = m_model->index(r, 0);
    lwKort->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lwKort->scrollTo(i);
}

// Must be called before exec; the row selected by the constructor stays selected.
void TfrmDebKred::SaetFlervalg() {
    m_flervalg = true;
    lwKort->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Gives the row that stands for the selection, or -1. In single choice exactly one row must be
// selected; in multiple choice the current row counts, or the first selected one if there is no
// current row.
int TfrmDebKred::valgtRaekke() const {
    const QModelIndexList v = lwKort->selectionModel()->selectedRows();
    if (m_flervalg && !v.isEmpty()) {
        const int r = lwKort->currentIndex().isValid() ? lwKort->currentIndex().row() : v[0].row();
        return r < m_viste.size() ? r : -1;
    }
    return v.size() == 1 && v[0].row() < m_viste.size() ? v[0].row() : -1;
}

void TfrmDebKred::opdaterKnapper() {
    btnOK->setEnabled(valgtRaekke() >= 0);
    btnEgenskaber->setEnabled(valgtRaekke() >= 0);
}

// The number -1 asks the editor for a new card, whose line comes back in ud. It is added at the
// end if it has the mark of the picker's kind; the chosen group is not checked.
void TfrmDebKred::ny() {
    if (!m_k.Rediger) return;
    QString ud;
    if (!m_k.Rediger(-1, m_art, ud) || ud.isEmpty()) return;
    const bool passer = m_art == KraevetAlle || (m_art == KraevetDebitor && HentFelt(ud, KfDebitor) == QLatin1String("1")) ||
                        (m_art == KraevetKreditor && HentFelt(ud, KfKreditor) == QLatin1String("1"));
    if (!passer) return;
    m_viste << ud;
    m_model->Nulstil();
    visAntal();
    vaelgRaekke(int(m_viste.size()) - 1);
    lwKort->setFocus();
}

void TfrmDebKred::egenskaber() {
    const int r = valgtRaekke();
    if (r < 0 || !m_k.Rediger) return;
    // The range starts at 0, so an existing card can never be passed as -1, which means a new one.
    const std::optional<qint64> nr = TryParseInteger(HentFelt(m_viste[r], KfNr), 0, 0xFFFFFFFFLL);
    if (!nr) return;
    QString ud = m_viste[r];
    m_k.Rediger(*nr, m_art, ud);
    // Cancelled, or stopped at a notice: the row keeps its line.
    if (!ud.isEmpty()) m_viste[r] = ud;
    m_model->Nulstil();
    vaelgRaekke(r);
}

// Copies the chosen lines out before accept, so the results do not depend on the list afterwards.
void TfrmDebKred::ok(bool gemGruppe) {
    const int r = valgtRaekke();
    if (r < 0) return;
    if (gemGruppe && m_art != KraevetAlle && m_k.Mappe)
        SkrivStatusVaerdiIMappe(m_k.Mappe(), m_art == KraevetDebitor ? QStringLiteral("DebGruppe") : QStringLiteral("KredGruppe"),
                                QString::number(cmbGruppe->currentIndex()));
    m_valgt = m_viste[r];
    if (m_flervalg) {
        QList<int> raekker;
        for (const QModelIndex& i : lwKort->selectionModel()->selectedRows())
            if (i.row() < m_viste.size()) raekker << i.row();
        // Selected rows come in no promised order: rows 5, 2 and 9 are sorted to 2, 5 and 9 to
        // give the lines in list order.
        std::sort(raekker.begin(), raekker.end());
        m_valgte.clear();
        for (const int n : raekker)
            m_valgte << m_viste[n];
    }
    accept();
}

// The context is copied, but Kort stays a plain pointer that is not owned here; the cards must
// outlive any picker opened on them.
void SaetKortvalgKontekst(const TKortvalgKontekst& k) {
    kontekst() = k;
}

const TKortvalgKontekst& KortvalgKontekst() {
    return kontekst();
}

// The dialog takes its own copy of the context, so setting a new one while it is open does not
// change what it works on.
std::optional<QString> VaelgKort(QWidget* parent, int kortArt, const QString& valgtKortnr) {
    if (!kontekst().Kort) return std::nullopt;
    TfrmDebKred dlg(kontekst(), kortArt, valgtKortnr, parent);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.ValgtKort();
}

QStringList VaelgFlereKort(QWidget* parent) {
    if (!kontekst().Kort) return {};
    TfrmDebKred dlg(kontekst(), KraevetAlle, QString(), parent);
    dlg.SaetFlervalg();
    if (dlg.exec() != QDialog::Accepted) return {};
    return dlg.ValgteKort();
}

} // namespace kvist
