/*
 * Builds the dialog that lists a set's activity lines, either to maintain them or to pick some for
 * an order. FyldListe() filters the context's AktivitetListe into m_viste, which the model shows,
 * so a selected row number is an index into m_viste and not into the full list. New, edit and
 * delete work on the full list, set m_aendret and fill the list again. Closing goes through
 * done(), which on OK stores the activities and the filters and builds the result.
 * VisAktivitetsliste() runs the dialog and hands the result to the caller.
 */
#include "cases_calendar/forms/frm_aktiviteter.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "cards_items/cards_texts.h"
#include "cases_calendar/activity_calendar.h"
#include "cases_calendar/activity_list.h"
#include "cases_calendar/activity_picker.h"
#include "cases_calendar/activity_texts.h"
#include "cases_calendar/calendar_list.h"
#include "cases_calendar/forms/activity_page.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"

namespace kvist {

namespace {
const QString kAktListeSektion = QStringLiteral("Aktiviteter");
constexpr int kAktListeKolonner = 6;
// Widths of columns 0 to 5 used until a "KolAkt0" to "KolAkt5" value has been stored; the array
// must keep one entry for each column.
const int kAktListeBredder[kAktListeKolonner] = {60, 160, 90, 110, 110, 90};
} // namespace

// The order matters: the actions exist before their buttons, the model before the connections to
// its selection, and the stored filters are set before the single FyldListe() at the end.
TfrmAktiviteter::TfrmAktiviteter(TAktivitetsKontekst& kontekst, const QString& debitor, const QString& sag, bool vaelg,
                                 bool enkelt, QWidget* parent)
    : QDialog(parent), m_k(kontekst), m_debitor(debitor), m_sag(sag), m_vaelg(vaelg), m_enkelt(enkelt) {
    setObjectName(QStringLiteral("frmAktiviteter"));
    cmbType = navngiv(new QComboBox(this), "cmbType");
    // The blank first entry stands for no type filter, so index 1 is the first name of Typer. The
    // index is also what done() stores.
    cmbType->addItem(QString());
    cmbType->addItems(m_k.Typer);
    cmbFakturastatus = navngiv(new QComboBox(this), "cmbFakturastatus");
    // FyldListe() casts the chosen index straight to AktivitetFakturastatus, and the index is
    // stored between sessions. The order here must therefore follow the enum: 0 is no filter, 4 is
    // done but not carried, 5 is not invoiceable.
    cmbFakturastatus->addItems({QString(), txt::KnudeFakturerbare(), QStringLiteral("    ") + txt::KnudeUdfoertOgOverfoert(),
                                QStringLiteral("    ") + txt::KnudeIkkeUdfoertIkkeOverfoert(),
                                QStringLiteral("    ") + txt::KnudeUdfoertIkkeOverfoert(), txt::KnudeIkkeFakturerbare()});

    lwAktiviteter = navngiv(new QTreeView(this), "lwAktiviteter");
    lwAktiviteter->setRootIsDecorated(false);
    lwAktiviteter->setUniformRowHeights(true);
    // Several rows can be marked so that many can be picked at once and their time added up; edit,
    // copy and delete still ask for exactly one row.
    lwAktiviteter->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lwAktiviteter->setSelectionBehavior(QAbstractItemView::SelectRows);
    lwAktiviteter->setContextMenuPolicy(Qt::CustomContextMenu);
    // The model gets m_viste once, here. Whenever m_viste is filled or sorted later, Nulstil()
    // must follow so that the view shows the new rows.
    m_model = new TAktivitetModel(m_viste, this);
    lwAktiviteter->setModel(m_model);
    lwAktiviteter->header()->setSectionsClickable(true);

    const auto handling = [this](const char* navn, const QString& tekst) {
        auto* a = new QAction(tekst, this);
        a->setObjectName(QString::fromLatin1(navn));
        return a;
    };
    actNy = handling("actNy", QStringLiteral("&Ny..."));
    actSlet = handling("actSlet", QStringLiteral("&Slet"));
    actSlet->setShortcut(QKeySequence(Qt::Key_Delete));
    // With this context the Delete key works only while the list has the focus, which is why the
    // action is also added to the list itself. In the combo boxes the key keeps its usual meaning.
    actSlet->setShortcutContext(Qt::WidgetShortcut);
    lwAktiviteter->addAction(actSlet);
    actEgenskaber = handling("actEgenskaber", QStringLiteral("&Egenskaber"));
    actKopierTilNy = handling("actKopierTilNy", txt::KopierTilNy());
    popAkt = navngiv(new QMenu(this), "popAkt");
    popAkt->addActions({actNy, actKopierTilNy, actEgenskaber, actSlet});

    // Makes a button that runs an action and follows its enabled state, so opdaterHandlinger()
    // need only set the actions. The text is copied once, when the button is made.
    const auto knapFor = [this](QAction* a, const char* navn) {
        QPushButton* b = knap(a->text(), navn, this);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        return b;
    };
    btnNy = knapFor(actNy, "btnNy");
    btnSlet = knapFor(actSlet, "btnSlet");
    btnEgenskaber = knapFor(actEgenskaber, "btnEgenskaber");
    btnOK = knap(txt::OKGenvej(), "btnOK", this, true);
    btnAnnuller = knap(txt::Annuller(), "btnAnnuller", this);

    auto* status = navngiv(new QStatusBar(this), "stbAktiviteter");
    status->setSizeGripEnabled(false);
    stbAntal = navngiv(new QLabel(status), "stbAntal");
    stbTid = navngiv(new QLabel(status), "stbTid");
    stbMarkeret = navngiv(new QLabel(status), "stbMarkeret");
    status->addWidget(stbAntal);
    status->addWidget(stbTid);
    status->addWidget(stbMarkeret, 1);

    auto* filtre = new QHBoxLayout;
    auto* lblType = new QLabel(QStringLiteral("&Type:"), this);
    lblType->setBuddy(cmbType);
    auto* lblStatus = new QLabel(QStringLiteral("Fakt&urastatus:"), this);
    lblStatus->setBuddy(cmbFakturastatus);
    filtre->addWidget(lblType);
    filtre->addWidget(cmbType, 1);
    filtre->addWidget(lblStatus);
    filtre->addWidget(cmbFakturastatus, 1);
    auto* midt = new QHBoxLayout;
    midt->addWidget(lwAktiviteter, 1);
    auto* knapper = new QVBoxLayout;
    knapper->addWidget(btnNy);
    knapper->addWidget(btnSlet);
    knapper->addWidget(btnEgenskaber);
    knapper->addStretch();
    midt->addLayout(knapper);
    auto* panOK = navngiv(new QWidget(this), "panOK");
    auto* ok = new QHBoxLayout(panOK);
    ok->setContentsMargins(0, 0, 0, 0);
    ok->addStretch();
    ok->addWidget(btnOK);
    ok->addWidget(btnAnnuller);
    // Outside picking mode there is no OK or Cancel to press, so the dialog is then left by
    // closing it.
    panOK->setVisible(m_vaelg);
    auto* l = new QVBoxLayout(this);
    l->addLayout(filtre);
    l->addLayout(midt, 1);
    l->addWidget(panOK);
    l->addWidget(status);

    timData = new QTimer(this);
    timData->setSingleShot(true);
    // Each selection change starts the 300 ms again. Dragging over many rows thus adds up the
    // marked time once, when the selection has come to rest.
    timData->setInterval(300);
    connect(timData, &QTimer::timeout, this, [this] { visMarkeret(); });
    connect(cmbType, &QComboBox::currentIndexChanged, this, [this] { FyldListe(); });
    connect(cmbFakturastatus, &QComboBox::currentIndexChanged, this, [this] { FyldListe(); });
    // Connected after setModel(), since the view gets a new selection model there and a connection
    // to the earlier one would stay silent.
    connect(lwAktiviteter->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        opdaterHandlinger();
        timData->start();
    });
    connect(lwAktiviteter->header(), &QHeaderView::sectionClicked, this, [this](int k) { sorter(k); });
    // Enter or a double click opens the activity (not while picking, where they would pick).
    connect(lwAktiviteter, &QTreeView::activated, this, [this] {
        if (!m_vaelg) rediger(false);
    });
    // The position arrives in the coordinates of the viewport, below the header, so it is the
    // viewport that maps it to the screen.
    connect(lwAktiviteter, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popAkt->popup(lwAktiviteter->viewport()->mapToGlobal(p)); });
    connect(actNy, &QAction::triggered, this, [this] { ny(); });
    connect(actKopierTilNy, &QAction::triggered, this, [this] { rediger(true); });
    connect(actEgenskaber, &QAction::triggered, this, [this] { rediger(false); });
    connect(actSlet, &QAction::triggered, this, [this] { slet(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);

    // The caption, with the customer's or the case's name.
    QString titel = m_vaelg ? QStringLiteral("Overfør aktiviteter til ordre") : txt::AktiviteterOrd();
    // The customer goes first: when both a customer and a case are given, the caption names the
    // customer. Without a name function the caption ends after the colon.
    if (!m_debitor.isEmpty())
        titel = QStringLiteral("%1 - %2: %3").arg(titel, QStringLiteral("Debitor"),
                                                  m_k.Debitornavn ? m_k.Debitornavn(m_debitor) : QString());
    else if (!m_sag.isEmpty())
        titel = QStringLiteral("%1 - %2: %3").arg(titel, QStringLiteral("Sag"), m_k.Sagsnavn ? m_k.Sagsnavn(m_sag) : QString());
    setWindowTitle(titel);

    // The filters as last chosen in this mode; picking starts on the done activities not yet carried.
    const QString type = LaesStatusVaerdiIMappe(m_k.Mappe, noegle("AktType"));
    // Both values are read as text, so that a missing or unreadable one can be told from a stored
    // 0 by the ok flags below.
    const QString tilstand = LaesStatusVaerdiIMappe(m_k.Mappe, noegle("AktFakStatus"));
    bool ok1 = false, ok2 = false;
    const int ti = type.toInt(&ok1), si = tilstand.toInt(&ok2);
    {
        // The signals are held back so that setting the two filters does not fill the list twice
        // before the widths are in place.
        const QSignalBlocker b1(cmbType), b2(cmbFakturastatus);
        // A stored index is used only while it still fits. With four entries in the box a stored 6
        // gives 0, no type filter, as can happen when the tree has got fewer types.
        cmbType->setCurrentIndex(ok1 && ti >= 0 && ti < cmbType->count() ? ti : 0);
        cmbFakturastatus->setCurrentIndex(ok2 && si >= 0 && si < cmbFakturastatus->count() ? si : (m_vaelg ? 4 : 0));
    }
    const TRegIni& reg = RegIni();
    resize(int(reg.readInteger(kAktListeSektion, QStringLiteral("AktBredde"), 640)),
           int(reg.readInteger(kAktListeSektion, QStringLiteral("AktHoejde"), 420)));
    for (int k = 0; k < kAktListeKolonner; ++k)
        lwAktiviteter->setColumnWidth(
            k, int(reg.readInteger(kAktListeSektion, QStringLiteral("KolAkt%1").arg(k), kAktListeBredder[k])));
    SetFormFonts(this);
    // The number and the start and end times are never cut, whatever width was stored.
    HoldTalHele(lwAktiviteter, [](int kolonne) { return kolonne == 0 || kolonne == 3 || kolonne == 4; });
    FyldListe();
    // Picking starts with all the rows marked, and the user takes away those not wanted. The rows
    // must have been filled in first.
    if (m_vaelg) lwAktiviteter->selectAll();
    opdaterHandlinger();
}

// Stores the size and column widths however the dialog was closed, OK or not. The list can still
// be asked here, since Qt deletes child widgets in the base class destructor. A column of width 0
// is passed over, so its last stored width stays.
TfrmAktiviteter::~TfrmAktiviteter() {
    TRegIni& reg = RegIni();
    reg.writeInteger(kAktListeSektion, QStringLiteral("AktHoejde"), height());
    reg.writeInteger(kAktListeSektion, QStringLiteral("AktBredde"), width());
    for (int k = 0; k < kAktListeKolonner; ++k)
        if (lwAktiviteter->columnWidth(k) > 0)
            reg.writeInteger(kAktListeSektion, QStringLiteral("KolAkt%1").arg(k),
                             GivetKolonnebredde(lwAktiviteter, k));
}

// Gives the two modes filter memories of their own: "AktType" is the key of the plain list and
// "AktTypeV" that of picking.
QString TfrmAktiviteter::noegle(const char* navn) const {
    return QString::fromLatin1(navn) + (m_vaelg ? QStringLiteral("V") : QString());
}

// Sets the focus the first time the dialog is shown; m_vist keeps a later show from moving it. The
// list gets the focus when picking, or when the type box holds nothing but its blank entry.
void TfrmAktiviteter::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_vist) return;
    m_vist = true;
    if (cmbType->count() < 2 || m_vaelg) lwAktiviteter->setFocus();
}

// Builds m_viste anew from the full list; without a list it becomes empty. The type is handed on
// as text and the invoicing state as a number. The count and the total time in the status bar
// cover the shown lines, not the whole set.
void TfrmAktiviteter::FyldListe() {
    const QString type = cmbType->currentIndex() > 0 ? cmbType->currentText() : QString();
    m_viste = AktiviteterTilListe(m_k.Aktiviteter ? m_k.Aktiviteter->AktivitetListe : QStringList(), m_debitor, m_sag,
                                  type, static_cast<AktivitetFakturastatus>(cmbFakturastatus->currentIndex()));
    // A column chosen earlier is applied again, so the order survives a change of filter or an
    // edit. With -1 the lines stay as AktiviteterTilListe() returned them.
    if (m_sortKolonne >= 0) SorterAktiviteter(m_viste, m_sortKolonne, m_faldende);
    m_model->Nulstil();
    stbAntal->setText(QStringLiteral("%1 %2").arg(m_viste.size()).arg(txt::AktivitetTaelleord()));
    stbTid->setText(QStringLiteral("%1: %2").arg(txt::SamletTid(), AktivitetTidTekst(AktivitetTimer(m_viste))));
    stbMarkeret->clear();
    opdaterHandlinger();
}

// The selection model promises no order, so the rows are sorted. The picked activities thereby
// come out in the order shown on the screen.
QList<int> TfrmAktiviteter::valgteRaekker() const {
    QList<int> r;
    for (const QModelIndex& i : lwAktiviteter->selectionModel()->selectedRows())
        r << i.row();
    std::sort(r.begin(), r.end());
    return r;
}

// Copy, edit and delete need exactly one marked row, OK at least one. The side buttons follow
// through the actions' changed signal.
void TfrmAktiviteter::opdaterHandlinger() {
    const int n = int(valgteRaekker().size());
    actKopierTilNy->setEnabled(n == 1);
    actSlet->setEnabled(n == 1);
    actEgenskaber->setEnabled(n == 1);
    btnOK->setEnabled(n >= 1);
}

// Runs when timData expires and adds up the time of the marked lines for the status bar.
void TfrmAktiviteter::visMarkeret() {
    QStringList valgte;
    for (int r : valgteRaekker())
        valgte << m_viste.value(r);
    stbMarkeret->setText(QStringLiteral("%1 %2 - %3: %4")
                             .arg(valgte.size())
                             .arg(QStringLiteral("markeret"), QStringLiteral("Tid"),
                                  AktivitetTidTekst(AktivitetTimer(valgte))));
}

// A click on a new column sorts it ascending and another click on the same column turns it round.
// Clicking 3, 3, 1 gives 3 ascending, 3 descending, 1 ascending. The direction must be worked out
// before m_sortKolonne is overwritten.
void TfrmAktiviteter::sorter(int kolonne) {
    m_faldende = kolonne == m_sortKolonne ? !m_faldende : false;
    m_sortKolonne = kolonne;
    SorterAktiviteter(m_viste, kolonne, m_faldende);
    m_model->Nulstil();
}

void TfrmAktiviteter::ny() {
    if (!m_k.Aktiviteter) return;
    // The dialog's own customer and case are the presets, so the new activity belongs to the list
    // it was made from. The -1 asks for a new one, and a time of 0 sets no start.
    if (RedigerAktivitet(this, m_k, -1, m_debitor, m_sag, false, false, 0, nullptr)) {
        m_aendret = true;
        FyldListe();
    }
}

// Opens the marked activity, or a copy of it, in the editor. The row counts in the filtered and
// sorted m_viste while the editor wants an index in AktivitetListe, so the whole line is looked up
// there first. When it is gone the user is told its number.
void TfrmAktiviteter::rediger(bool kopi) {
    const QList<int> r = valgteRaekker();
    if (r.size() != 1 || !m_k.Aktiviteter) return;
    const QString linje = m_viste.value(r.first());
    const int index = int(m_k.Aktiviteter->AktivitetListe.indexOf(linje));
    if (index < 0) {
        VisBesked(txt::KanIkkeFindeNr().arg(txt::Produktnavn(), HentFelt(linje, akNr)),
                  txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    // Customer and case are left empty because the line opened brings its own.
    if (RedigerAktivitet(this, m_k, index, QString(), QString(), kopi, false, 0, nullptr)) {
        m_aendret = true;
        FyldListe();
    }
}

void TfrmAktiviteter::slet() {
    const QList<int> r = valgteRaekker();
    if (r.size() != 1 || !m_k.Aktiviteter) return;
    const QString linje = m_viste.value(r.first());
    // "No" is the default button, so pressing Enter by habit deletes nothing.
    if (VisBesked(QString::fromUtf8("Ønsker du at slette %1?").arg(HentFelt(linje, akNavn)), txt::SletTitel(),
                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        // The activity goes with its entry and its reminder as one step, as on the activities page.
        if (SletAktiviteter(*m_k.Aktiviteter, {HentFelt(linje, akNr)}, m_k.Mappe, m_k.Stempel) == 0) return;
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    m_aendret = true;
    // Asks for the list to be written later. The new and edit paths need no such call here, as
    // RedigerAktivitet() flags the change itself.
    if (m_k.AktiviteterAendret) m_k.AktiviteterAendret();
    FyldListe();
}

// Both accept() and reject() end here. On OK the activities are written before the base class
// closes the dialog, and a failed write returns early, which leaves the dialog open with its
// changes.
void TfrmAktiviteter::done(int r) {
    if (r == QDialog::Accepted) {
        if (m_aendret && m_k.Aktiviteter) {
            try {
                GemAktiviteter(m_k.Mappe, *m_k.Aktiviteter);
            } catch (const KvistError& e) {
                VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
                return;
            }
        }
        if (m_vaelg) {
            QStringList valgte;
            for (int i : valgteRaekker())
                valgte << m_viste.value(i);
            // A single choice gives the raw line; otherwise the lines are packed as comma text,
            // also when just one is marked.
            m_resultat = m_enkelt && valgte.size() == 1 ? valgte.first() : SkrivKommatekst(valgte);
        }
        try {
            SkrivStatusVaerdiIMappe(m_k.Mappe, noegle("AktType"), QString::number(cmbType->currentIndex()));
            SkrivStatusVaerdiIMappe(m_k.Mappe, noegle("AktFakStatus"), QString::number(cmbFakturastatus->currentIndex()));
        } catch (const KvistError&) {
            // The filters are only remembered; the activities are stored.
        }
    }
    QDialog::done(r);
}

// Runs the dialog on the stack and reads its answer before it is destroyed. The refill also
// happens after Cancel, because edits and deletions have by then already changed the lists.
// resultat is left untouched unless picking ended with OK.
bool VisAktivitetsliste(QWidget* parent, TAktivitetsKontekst& k, const QString& debitor, const QString& sag, bool enkelt,
                        bool vaelg, QString* resultat, const std::function<void()>& visAktiviteter) {
    TfrmAktiviteter dlg(k, debitor, sag, vaelg, enkelt, parent);
    PlacerOverEjer(dlg);
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (dlg.Aendret() && visAktiviteter) visAktiviteter();
    if (ok && vaelg && resultat) *resultat = dlg.Resultat();
    return ok;
}

} // namespace kvist
