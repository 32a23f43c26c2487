#include "ledger/forms/overview_page.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QFontMetrics>
#include <QTreeWidget>
#include <algorithm>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/controls/bar_chart.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/forms/vat_panel.h"
#include "ledger/ledger_texts.h"
#include "ledger/overview_saved.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/flow_layout.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "sets/set_properties.h"
#include "sets/set_state.h"

namespace kvist {

namespace {

const QString kOversigtStart = QStringLiteral("Start");

// A row as the list draws it once it has any, else a line with the items' margins.
int raekkehoejde(const QTreeWidget* l) {
    return l->topLevelItemCount() > 0 ? l->sizeHintForRow(0) : l->fontMetrics().height() + 4;
}

// The height of a small list showing n rows under its header, with its frame.
int hoejdeMedRaekker(const QTreeWidget* l, int n) {
    return l->header()->sizeHint().height() + 2 * l->frameWidth() + n * raekkehoejde(l);
}

} // namespace

void TOverbliksside::AabnMenu(const QPoint& pos) {
    const QList<QTreeWidgetItem*> valgte = lwMdOversigt->selectedItems();
    VisMenupunkter(popOversigt, 1, !valgte.isEmpty());
    popVisMdKonto->setEnabled(valgte.size() == 1);
    // The page's other entries are its actions, enabled by the window's rules.
    popOversigt->popup(lwMdOversigt->viewport()->mapToGlobal(pos));
}

// The account of the one selected row; 0 for none, several or the "Akkumuleret" row.
qint64 TOverbliksside::valgtOversigtKonto() const {
    const QList<QTreeWidgetItem*> valgte = lwMdOversigt->selectedItems();
    if (valgte.size() != 1) return 0;
    return TryParseInteger(valgte.first()->text(0), 1, 99999).value_or(0);
}

void TOverbliksside::VisOversigtKontokort() {
    if (!m_aaben || !m_aaben()) return;
    if (lwMdOversigt->selectedItems().size() != 1) return;
    m_kroge.VisKontokort(valgtOversigtKonto());
}
BeskedSvarer& TOverbliksside::svarer() const {
    return m_svarer ? *m_svarer : AktivBeskedSvarer();
}

QString TOverbliksside::mappe() const {
    return m_egenskaber.Sti;
}

// ---- The list ------------------------------------------------------------------------------------

// The widths of the overview list's columns under the period kind they were laid out for, each
// column wider than 0.
void TOverbliksside::gemKolonner() {
    if (m_oversigtPeriode < 0) return;
    const QString moenster = m_oversigtPeriode == OversigtHelePerioden ? QStringLiteral("MdKol%1")
                             : m_oversigtPeriode == OversigtUger       ? QStringLiteral("UgeKol%1")
                                                                       : QStringLiteral("DageKol%1");
    for (int k = 0; k < lwMdOversigt->columnCount(); ++k)
        if (const int b = GivetKolonnebredde(lwMdOversigt, k); b > 0)
            RegIni().writeInteger(kOversigtStart, moenster.arg(k), b);
}

namespace {

// The top-5 lists and today's figures with their settings' names; the top-5 lists' hidden card
// number column is not theirs to size.
struct SmaaListe {
    QTreeWidget* liste;
    const char* navn;
    int kolonner;
};

} // namespace

void TOverbliksside::IndlaesLayout() {
    TRegIni& reg = RegIni();
    lwMdOversigt->setColumnWidth(0, int(reg.readInteger(kOversigtStart, QStringLiteral("MdKol0"), 55)));
    lwMdOversigt->setColumnWidth(1, int(reg.readInteger(kOversigtStart, QStringLiteral("MdKol1"), 100)));
    for (const SmaaListe& l : {SmaaListe{lwTopSalg, "KolTopSalg%1", 2}, SmaaListe{lwTopKoeb, "KolTopKoeb%1", 2},
                               SmaaListe{lwTopTilgode, "KolTopTilgoede%1", 2}, SmaaListe{lwTopGaeld, "KolTopGaeld%1", 2},
                               SmaaListe{lwDagensTal, "KolDagensTal%1", 5}})
        for (int k = 0; k < l.kolonner; ++k) {
            const int b = int(reg.readInteger(kOversigtStart, QString::fromLatin1(l.navn).arg(k), 0));
            if (b > 0) l.liste->setColumnWidth(k, b);
            if (b > 0 && k == 0) m_navnebredde.insert(l.liste, b);
        }
    // The chart's height, given to it once the page has its size.
    // Without one the chart takes its share of what the page has (anvendDiagramHoejde).
    m_diagramHoejde = std::max(0, int(reg.readInteger(kOversigtStart, QStringLiteral("DiagramHoejde"), 0)));
}

void TOverbliksside::Vis() {
    // The page opens in the choice of saved overviews; its list and panels are brought up to date.
    cmbMdOversigt->setFocus();
    if (m_aaben && m_aaben()) {
        if (lwMdOversigt->topLevelItemCount() == 0) VaelgGemtOversigt();
        OpdaterOverbliksPaneler();
    }
    QTimer::singleShot(0, this, [this] { anvendDiagramHoejde(); });
}

int TOverbliksside::diagrampanelMedTitel() const {
    return panDiagram->minimumSizeHint().height() - schMdOversigt->minimumHeight() + schMdOversigt->HoejdeMedTitel();
}

void TOverbliksside::tilpasTop5Plads() {
    if (panTop5->isHidden()) return;
    // A low page takes places from the top-5 lists before it takes the chart's title: the room the
    // lists share with the month list and the chart is theirs beyond the list's one row and the
    // chart with its title, down to their own least places.
    int gulv = lwMdOversigt->minimumHeight();
    if (!panDiagram->isHidden()) gulv += splOverblik->handleWidth() + diagrampanelMedTitel();
    const int mindst = panTop5->minimumSizeHint().height();
    const int fuld = std::max(panTop5->sizeHint().height(), mindst);
    int hoejde = std::clamp(splOverblik->height() + panTop5->height() - gulv, mindst, fuld);
    // Whole places on every line of lists: what is left of one goes to the chart.
    const int raekke = raekkehoejde(lwTopSalg) * m_top5Linjer->Linjer();
    if (hoejde < fuld) hoejde = mindst + (hoejde - mindst) / std::max(raekke, 1) * raekke;
    const int maks = hoejde >= fuld ? QWIDGETSIZE_MAX : hoejde;
    if (panTop5->maximumHeight() != maks) panTop5->setMaximumHeight(maks);
}

void TOverbliksside::anvendDiagramHoejde() {
    // The list's least height shows its header and one whole row of the height its rows have
    // above its horizontal scroll bar, no part of a second.
    const int mindsteListe = lwMdOversigt->header()->sizeHint().height() + raekkehoejde(lwMdOversigt) +
                             style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                  lwMdOversigt->horizontalScrollBar()) +
                             2 * lwMdOversigt->frameWidth();
    if (lwMdOversigt->minimumHeight() != mindsteListe) lwMdOversigt->setMinimumHeight(mindsteListe);
    tilpasTop5Plads();
    if (!panDiagram->isVisible()) return;
    // The splitter's height as it is now, also while its resize is on its way to the two.
    const int ialt = splOverblik->height() - splOverblik->handleWidth();
    if (ialt <= 0) return;
    // The list above keeps at least its minimum; the chart takes the height the user dragged it
    // to, else half of the two and what the list leaves below its rows, and before the list shows
    // more than its one row the height that keeps the chart's title; never less than its own
    // least height.
    int listensRaekker = lwMdOversigt->minimumHeight();
    if (const int n = lwMdOversigt->topLevelItemCount(); n > 1)
        listensRaekker += (n - 1) * lwMdOversigt->sizeHintForRow(0);
    const int oensket = m_diagramHoejde > 0 ? m_diagramHoejde
                                            : std::max({ialt / 2, ialt - listensRaekker, diagrampanelMedTitel()});
    int diagram = std::max(panDiagram->minimumSizeHint().height(),
                           std::min(oensket, ialt - lwMdOversigt->minimumHeight()));
    // The list shows whole rows: what would show part of a row below them (half under the
    // horizontal scroll bar) goes to the chart.
    const QHeaderView* hoved = lwMdOversigt->header();
    const int raekke = std::max(raekkehoejde(lwMdOversigt), 1);
    const int rammer = 2 * lwMdOversigt->frameWidth();
    const int bjaelke = hoved->length() > lwMdOversigt->width() - rammer
                            ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                   lwMdOversigt->horizontalScrollBar())
                            : 0;
    const int rum = ialt - diagram - hoved->sizeHint().height() - rammer - bjaelke;
    if ((m_diagramHoejde == 0 || diagram < m_diagramHoejde) && rum > 0 &&
        rum / raekke < lwMdOversigt->topLevelItemCount() &&
        ialt - diagram - rum % raekke >= lwMdOversigt->minimumHeight())
        diagram += rum % raekke;
    if (splOverblik->sizes() == QList<int>{ialt - diagram, diagram}) return;
    m_saetterDiagram = true;
    splOverblik->setSizes({ialt - diagram, diagram});
    m_saetterDiagram = false;
}

void TOverbliksside::GemLayout() {
    TRegIni& reg = RegIni();
    gemKolonner();
    for (const SmaaListe& l : {SmaaListe{lwTopSalg, "KolTopSalg%1", 2}, SmaaListe{lwTopKoeb, "KolTopKoeb%1", 2},
                               SmaaListe{lwTopTilgode, "KolTopTilgoede%1", 2}, SmaaListe{lwTopGaeld, "KolTopGaeld%1", 2},
                               SmaaListe{lwDagensTal, "KolDagensTal%1", 5}})
        for (int k = 0; k < l.kolonner; ++k)
            if (const int b = k == 0 ? m_navnebredde.value(l.liste) : GivetKolonnebredde(l.liste, k); b > 0)
                reg.writeInteger(kOversigtStart, QString::fromLatin1(l.navn).arg(k), b);
    // The height the user chose, not what a low window left of it.
    if (m_diagramHoejde > 0) reg.writeInteger(kOversigtStart, QStringLiteral("DiagramHoejde"), m_diagramHoejde);
}

void TOverbliksside::opsaetKolonner(int valg) {
    const int forrige = m_oversigtPeriode;
    if (valg != forrige) gemKolonner();
    const QStringList perioder = OversigtKolonneTekster(valg, m_egenskaber.Slut);
    const int n = int(perioder.size());
    QStringList kolonner{txt::KontoNr(), txt::Kontonavn()};
    kolonner += perioder;
    kolonner << txt::Saldo();
    lwMdOversigt->clear();
    lwMdOversigt->setColumnCount(n + 3);
    lwMdOversigt->setHeaderLabels(kolonner);
    QTreeWidgetItem* hoved = lwMdOversigt->headerItem();
    for (int k = 2; k < n + 3; ++k)
        hoved->setTextAlignment(k, Qt::AlignRight | Qt::AlignVCenter);
    if (valg == OversigtHelePerioden) {
        for (int k = 2; k <= 14 && k < n + 3; ++k)
            lwMdOversigt->setColumnWidth(k, int(RegIni().readInteger(kOversigtStart, QStringLiteral("MdKol%1").arg(k), 70)));
    } else if (valg == OversigtUger) {
        for (int k = 2; k < n + 3; ++k)
            lwMdOversigt->setColumnWidth(k, int(RegIni().readInteger(kOversigtStart, QStringLiteral("UgeKol%1").arg(k), 50)));
    } else if (forrige < 0 || forrige == OversigtHelePerioden || forrige == OversigtUger) {
        for (int k = 2; k < n + 3; ++k)
            lwMdOversigt->setColumnWidth(k, int(RegIni().readInteger(kOversigtStart, QStringLiteral("DageKol%1").arg(k), 50)));
    }
    m_oversigtPeriode = valg;
}

void TOverbliksside::udfyldListe(qint64 foerste, qint64 sidste, int valg) {
    Timeglas timeglas;
    const bool visTomme = m_actTomme && m_actTomme->isChecked();
    QHash<QString, QString> navne;
    for (const TKontoplanRaekke& r : m_kontoplan.raekker())
        if (KontotypeIndeks(r.sub[kkType]) <= 1) navne.insert(r.caption, r.sub[kkNavn]);
    const int n = OversigtKolonneAntal(valg, m_egenskaber.Slut);
    const TKontoMdr tabel =
        IndlaesKontoMdr(m_kontoplan, mappe(), foerste, sidste, valg, m_egenskaber.Start, m_egenskaber.Slut,
                        m_dagssummer);
    m_oversigt = LavOversigt(tabel, n, valg, m_valgteKonti, visTomme,
                             [&navne](const QString& nr) { return navne.value(nr); });
    lwMdOversigt->setUpdatesEnabled(false);
    QList<QTreeWidgetItem*> raekkerListe;
    for (const TOversigtLinje& l : m_oversigt.linjer) {
        auto* it = new QTreeWidgetItem;
        it->setText(0, l.nr);
        it->setText(1, l.navn);
        for (int k = 0; k < int(l.kolonner.size()); ++k) {
            it->setText(k + 2, FormatAmount(l.kolonner[size_t(k)]));
            it->setTextAlignment(k + 2, Qt::AlignRight | Qt::AlignVCenter);
        }
        it->setText(n + 2, FormatAmount(l.saldo));
        it->setTextAlignment(n + 2, Qt::AlignRight | Qt::AlignVCenter);
        raekkerListe << it;
    }
    lwMdOversigt->addTopLevelItems(raekkerListe);
    // A figure is never cut: a column narrower than its widest figure, or than its period's title,
    // widens to it.
    const QFontMetrics fm = lwMdOversigt->fontMetrics();
    for (int k = 2; k <= n + 2; ++k) {
        int behov = 0;
        for (const QTreeWidgetItem* it : std::as_const(raekkerListe))
            behov = std::max(behov, fm.horizontalAdvance(it->text(k)));
        behov = std::max(behov + 2 * fm.averageCharWidth(),
                         TitelbreddeTil(lwMdOversigt->header(), lwMdOversigt->headerItem()->text(k)));
        if (!raekkerListe.isEmpty()) TilpasKolonneTil(lwMdOversigt, k, behov);
    }
    lwMdOversigt->setUpdatesEnabled(true);
    TegnSoejlediagram(optDebet->isChecked());
    // Fewer rows leave the chart more of the height, more take it back.
    anvendDiagramHoejde();
}

void TOverbliksside::OpdaterOversigt(bool meld) {
    if (!m_aaben || !m_aaben() || m_udfylder) return;
    m_udfylder = true;
    const int valg = std::max(cmbPeriode->currentIndex(), 0);
    try {
        if (!m_valgteKonti.isEmpty()) {
            opsaetKolonner(valg);
            udfyldListe(1, 99999, valg);
        } else {
            const std::optional<qint64> start = TryParseInteger(txtStartKonto->text());
            const std::optional<qint64> slut = TryParseInteger(txtSlutKonto->text());
            if ((!start || !slut) && !meld) {
                lwMdOversigt->clear();
            } else if (!start) {
                svarer().Besked(UgyldigtKontointervalTekst(txt::Startkonto(), txtStartKonto->text()),
                                txt::Startkonto(), MB_OK | MB_ICONINFORMATION);
            } else if (!slut) {
                svarer().Besked(UgyldigtKontointervalTekst(txt::Slutkonto(), txtSlutKonto->text()),
                                txt::Slutkonto(), MB_OK | MB_ICONINFORMATION);
            } else {
                opsaetKolonner(valg);
                udfyldListe(*start, *slut, valg);
            }
        }
    } catch (const KvistError& e) {
        svarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    m_udfylder = false;
    emit infolinjeAendret();
    opdaterGemOversigt();
}

void TOverbliksside::OpdaterOverbliksPaneler() {
    panMoms->OpdaterMomsstatus();
    if (panTop5->isVisible() || (m_actTop5 && m_actTop5->isChecked())) udfyldTop5();
    if (panTal->isVisible() || (m_actTal && m_actTal->isChecked())) udfyldDagensTal();
}

void TOverbliksside::OpdaterOverblik(bool meld) {
    if (!m_aaben || !m_aaben()) return;
    OpdaterOversigt(meld);
    OpdaterOverbliksPaneler();
}

void TOverbliksside::RydOversigt() {
    if (cmbMdOversigt->count() > 0) cmbMdOversigt->setCurrentIndex(0);
    txtStartKonto->clear();
    txtSlutKonto->clear();
    m_valgteKonti.clear();
    lwMdOversigt->clear();
    m_oversigt = TOversigt{};
    schMdOversigt->Clear();
    schMdOversigt->SetCaption(QString());
    for (QTreeWidget* l : {lwTopSalg, lwTopKoeb, lwTopTilgode, lwTopGaeld, lwDagensTal})
        l->clear();
    opdaterGemOversigt();
    emit titelAendret();
    emit infolinjeAendret();
}

void TOverbliksside::opdaterGemOversigt() {
    const bool tal = TryParseInteger(txtStartKonto->text()).has_value() &&
                     TryParseInteger(txtSlutKonto->text()).has_value();
    actGemOS->setEnabled(tal || !m_valgteKonti.isEmpty());
    actSletOS->setEnabled(cmbMdOversigt->currentIndex() > 0);
    emit handlingerAendret();
}

// ---- The chart -----------------------------------------------------------------------------------

void TOverbliksside::TegnSoejlediagram(bool debet) {
    actDebet->setChecked(debet);
    actKredit->setChecked(!debet);
    optDebet->setChecked(debet);
    optKredit->setChecked(!debet);
    schMdOversigt->Clear();
    if (m_oversigt.antalKolonner == 0) {
        schMdOversigt->SetCaption(QString());
        schMdOversigt->setMinimumHeight(schMdOversigt->LaesbarHoejde());
        return;
    }
    schMdOversigt->SetCaption(SoejlediagramTitel(txtStartKonto->text(), txtSlutKonto->text(), m_valgteKonti, debet,
                                                 m_oversigt.valg));
    const QStringList tekster = OversigtKolonneTekster(m_oversigt.valg, m_egenskaber.Slut);
    const std::vector<double> v = SoejlediagramVaerdier(m_oversigt, debet);
    for (size_t i = 0; i < v.size(); ++i)
        schMdOversigt->AddValue(tekster.value(qsizetype(i)), v[i]);
    // Week captions take two lines: the readable chart is that much higher.
    schMdOversigt->setMinimumHeight(schMdOversigt->LaesbarHoejde());
    schMdOversigt->Draw();
}

// ---- Sorting -------------------------------------------------------------------------------------

void TOverbliksside::SorterEfterKolonne(int kolonne) {
    if (kolonne == m_sortKolonne)
        m_sortRetning = -m_sortRetning;
    else
        m_sortKolonne = kolonne;
    std::vector<QTreeWidgetItem*> raekkerListe;
    while (lwMdOversigt->topLevelItemCount() > 0)
        raekkerListe.push_back(lwMdOversigt->takeTopLevelItem(0));
    const int antal = lwMdOversigt->columnCount();
    auto tekster = [antal](const QTreeWidgetItem* it) {
        QStringList t;
        for (int k = 0; k < antal; ++k)
            t << it->text(k);
        return t;
    };
    std::stable_sort(raekkerListe.begin(), raekkerListe.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return SammenlignOversigtLinjer(tekster(a), tekster(b), kolonne, m_sortRetning) < 0;
    });
    for (QTreeWidgetItem* it : raekkerListe)
        lwMdOversigt->addTopLevelItem(it);
}

// ---- Saved overviews -----------------------------------------------------------------------------

void TOverbliksside::IndlaesGemteOversigter() {
    cmbMdOversigt->clear();
    cmbMdOversigt->addItem(QString());
    try {
        // A name written twice is named before the names are listed; "Nej" leaves the file, and
        // each row keeps the line it was listed from, so every command finds the row's own overview.
        const TDobbeltNoegleFil dobbelte = UndersoegOversigter(mappe());
        if (dobbelte.skadet())
            SpoergOmDobbelteNoegler(dobbelte, txt::OversigtsnavnToGangeNu(), txt::OversigtsnavnToGangeJa(), svarer());
        for (const TOversigtsnavn& o : IndlaesOversigtsliste(mappe()))
            cmbMdOversigt->addItem(o.navn, o.linje);
    } catch (const KvistError& e) {
        svarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    cmbMdOversigt->setCurrentIndex(0);
    opdaterGemOversigt();
}

void TOverbliksside::GemOversigtSom() {
    if (!m_aaben || !m_aaben() || !actGemOS->isEnabled()) return;
    const QString valgtNavn = cmbMdOversigt->currentIndex() > 0 ? cmbMdOversigt->currentText() : QString();
    QString skrevet = valgtNavn;
    if (!svarer().IndBoks(txt::GemOversigt(), txt::Navn() + u':', u'&' + txt::OK(), txt::Annuller(), skrevet)) return;
    // The names table: "=" ends a name in "oversigter.dat", and another overview of the name
    // whatever its letter case is replaced only when the user says so (the row chosen first, when
    // it is the name's); the one chosen is saved over itself under its own name.
    QStringList navne{valgtNavn};
    for (int i = 1; i < cmbMdOversigt->count(); ++i)
        if (i != cmbMdOversigt->currentIndex()) navne << cmbMdOversigt->itemText(i);
    const std::optional<QString> gem =
        NavnTilGem(Navneart::Oversigt, skrevet, navne, skrevet.trimmed() == valgtNavn ? valgtNavn : QString(),
                   txt::GemOversigt(), svarer());
    if (!gem) return;
    const QString navn = *gem;
    TGemtOversigt o;
    if (m_valgteKonti.isEmpty()) {
        o.start = txtStartKonto->text();
        o.slut = txtSlutKonto->text();
    } else {
        o.slut = m_valgteKonti;
    }
    o.debet = optDebet->isChecked();
    // The row chosen, when it is the name's: its own line in the file is the overview replaced.
    const int valgt = cmbMdOversigt->currentIndex();
    const bool egen = valgt > 0 && cmbMdOversigt->itemText(valgt).compare(navn, Qt::CaseInsensitive) == 0;
    QString ny;
    try {
        ny = GemOversigt(mappe(), navn, o, egen ? cmbMdOversigt->itemData(valgt).toString() : QString());
    } catch (const KvistError& e) {
        svarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    int i = egen ? valgt : cmbMdOversigt->findText(navn, Qt::MatchFixedString);
    if (i < 0) {
        cmbMdOversigt->addItem(navn);
        i = cmbMdOversigt->count() - 1;
    }
    cmbMdOversigt->setItemData(i, ny);
    cmbMdOversigt->setCurrentIndex(i);
    m_egenskaber.Oversigt = cmbMdOversigt->currentText();
    opdaterGemOversigt();
}

void TOverbliksside::SletValgtOversigt() {
    const int i = cmbMdOversigt->currentIndex();
    if (!m_aaben || !m_aaben() || i <= 0) return;
    const QString navn = cmbMdOversigt->currentText();
    if (svarer().Besked(txt::Udfyld(txt::OenskerDuAtSletteOversigten(), {navn}), txt::BekraeftSletning(),
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        SletOversigt(mappe(), navn, cmbMdOversigt->itemData(i).toString());
    } catch (const KvistError& e) {
        svarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    cmbMdOversigt->removeItem(i);
    cmbMdOversigt->setCurrentIndex(0);
    m_egenskaber.Oversigt.clear();
    opdaterGemOversigt();
}

void TOverbliksside::VaelgGemtOversigt() {
    const int i = cmbMdOversigt->currentIndex();
    m_egenskaber.Oversigt = i > 0 ? cmbMdOversigt->currentText() : QString();
    opdaterGemOversigt();
    if (i <= 0) return;
    std::optional<TGemtOversigt> o;
    try {
        o = HentOversigt(mappe(), cmbMdOversigt->currentText(), cmbMdOversigt->currentData().toString());
    } catch (const KvistError& e) {
        svarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    if (!o) return;
    if (!o->start.isEmpty()) {
        txtStartKonto->setText(o->start);
        txtSlutKonto->setText(o->slut);
        m_valgteKonti.clear();
    } else {
        txtStartKonto->clear();
        txtSlutKonto->clear();
        m_valgteKonti = o->slut;
    }
    optDebet->setChecked(o->debet);
    optKredit->setChecked(!o->debet);
    actDebet->setChecked(o->debet);
    actKredit->setChecked(!o->debet);
    OpdaterOversigt();
}

void TOverbliksside::VaelgFlereKonti() {
    if (!m_aaben || !m_aaben()) return;
    QString valgte = m_valgteKonti;
    if (!VaelgKonti(this, m_kontoplan, m_tilstand.IngenMoms, valgte, ktDriftStatus)) return;
    m_valgteKonti = valgte;
    if (!m_valgteKonti.isEmpty()) {
        txtStartKonto->clear();
        txtSlutKonto->clear();
    }
    OpdaterOversigt();
}

void TOverbliksside::vaelgKontoTilFelt(QLineEdit* felt) {
    if (!m_aaben || !m_aaben()) return;
    if (VaelgKontoTilFelt(this, m_kontoplan, m_tilstand.IngenMoms, felt, ktDriftStatus)) {
        m_valgteKonti.clear();
        opdaterGemOversigt();
    }
}

// ---- Top-5 lists and today's figures -------------------------------------------------------------

void TOverbliksside::udfyldTop5() {
    Timeglas timeglas;
    const TTop5Lister t = UdfyldTop5Lister(m_kortListe);
    const auto vis = [](QTreeWidget* l, const TTop5& tabel) {
        l->clear();
        for (const TTop5Plads& p : tabel) {
            auto* it = new QTreeWidgetItem(l);
            it->setText(0, p.navn.isEmpty() ? txt::TomTop5Plads() : p.navn);
            it->setText(1, FormatAmount(p.beloeb));
            it->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            it->setText(2, QString::number(p.kortnr));
        }
    };
    vis(lwTopSalg, t.salg);
    vis(lwTopKoeb, t.koeb);
    vis(lwTopTilgode, t.tilgode);
    vis(lwTopGaeld, t.gaeld);
    for (QTreeWidget* l : {lwTopSalg, lwTopKoeb, lwTopTilgode, lwTopGaeld})
        tilpasSmaaListe(l);
    tilpasTop5Hoejde();
}

void TOverbliksside::tilpasTop5Hoejde() {
    for (QTreeWidget* l : {lwTopSalg, lwTopKoeb, lwTopTilgode, lwTopGaeld}) {
        // Five places; a low window leaves them one whole beside their scroll bar (tilpasTop5Plads),
        // the chart keeping its readable plot.
        l->setMaximumHeight(hoejdeMedRaekker(l, int(std::tuple_size_v<TTop5>)));
        l->setMinimumHeight(hoejdeMedRaekker(l, 1));
    }
}

void TOverbliksside::tilpasSmaaListe(QTreeWidget* liste) {
    m_tilpasser = true;
    for (int k = 1; k < liste->columnCount(); ++k)
        UdvidKolonneTilIndhold(liste, k);
    int navne = m_navnebredde.value(liste, liste->columnWidth(0));
    // Today's figures name the program's own activities: each caption is shown whole where there is room.
    if (liste == lwDagensTal) navne = std::max(navne, IndholdsbreddeForKolonne(liste, 0));
    const int mindsteNavn = liste->fontMetrics().averageCharWidth() * 4;
    GivPladsTilTal(liste, 0, navne, mindsteNavn);
    // The list is never narrower than its figures beside the least of its names and, once the list
    // is too low for its rows, its scroll bar: the page gives it that room before the figures are
    // cut at its edge. A list showing all its rows leaves the bar's room to the page, which would
    // otherwise scroll sideways for a bar that is not there.
    const QHeaderView* hoved = liste->header();
    int sidste = -1;
    for (int v = hoved->count() - 1; v >= 0 && sidste < 0; --v)
        if (!hoved->isSectionHidden(hoved->logicalIndex(v))) sidste = hoved->logicalIndex(v);
    const int n = liste->topLevelItemCount();
    const bool rullebjaelke = n > 0 && hoejdeMedRaekker(liste, n) > liste->height();
    int bredde = 2 * liste->frameWidth() + mindsteNavn +
                 (rullebjaelke ? liste->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                             liste->verticalScrollBar())
                               : 0);
    for (int k = 1; k < hoved->count(); ++k) {
        if (hoved->isSectionHidden(k)) continue;
        bredde += k == sidste && hoved->stretchLastSection()
                      ? std::max(IndholdsbreddeForKolonne(liste, k), TitelbreddeTil(hoved, liste->headerItem()->text(k)))
                      : hoved->sectionSize(k);
    }
    if (liste->minimumWidth() != bredde) liste->setMinimumWidth(bredde);
    m_tilpasser = false;
}

void TOverbliksside::visTop5Konto(QTreeWidget* liste) {
    const QList<QTreeWidgetItem*> valgt = liste->selectedItems();
    if (valgt.isEmpty()) return;
    // An empty place carries card number 0 and opens nothing.
    const qint64 kortnr = TryParseInteger(valgt.first()->text(2)).value_or(0);
    if (kortnr <= 0) return;
    m_kroge.VisTop5Konto(quint32(kortnr), valgt.first()->text(0), liste == lwTopKoeb || liste == lwTopGaeld);
}

void TOverbliksside::udfyldDagensTal() {
    Timeglas timeglas;
    lwDagensTal->clear();
    try {
        for (const TDagensTalLinje& l : UdfyldDagensTal(m_salg, m_koeb, Today())) {
            auto* it = new QTreeWidgetItem(lwDagensTal);
            it->setText(0, l.aktivitet);
            it->setText(1, QString::number(l.antalIDag));
            it->setText(2, FormatAmount(l.beloebIDag));
            it->setText(3, QString::number(l.antalIGaar));
            it->setText(4, FormatAmount(l.beloebIGaar));
            for (int k = 1; k <= 4; ++k)
                it->setTextAlignment(k, Qt::AlignRight | Qt::AlignVCenter);
        }
    } catch (const KvistError& e) {
        svarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    tilpasSmaaListe(lwDagensTal);
    // As high as its rows: the VAT panel beside it sets the band's height, and room below the rows
    // would be taken from the month list and the chart.
    if (const int n = lwDagensTal->topLevelItemCount(); n > 0)
        lwDagensTal->setMaximumHeight(hoejdeMedRaekker(lwDagensTal, n));
}

// ---- The page ------------------------------------------------------------------------------------

QString TOverbliksside::Navn() const {
    return txt::SideOverblik();
}

QString TOverbliksside::Titel() const {
    return Navn();
}

QString TOverbliksside::Infolinje() {
    TOverbliksInfo info;
    info.periode = std::max(m_oversigtPeriode, 0);
    for (QTreeWidget* l : {lwTopSalg, lwTopKoeb, lwTopTilgode, lwTopGaeld}) {
        const QList<QTreeWidgetItem*> valgt = l->selectedItems();
        if (!l->hasFocus() || valgt.isEmpty()) continue;
        info.top5 = true;
        info.top5Caption = valgt.first()->text(0);
        info.kreditor = l == lwTopKoeb || l == lwTopGaeld;
        const QString kortnr = valgt.first()->text(2);
        if (TryParseInteger(kortnr).value_or(0) != 0)
            for (const QString& linje : m_kortListe)
                if (HentFelt(linje, 0) == kortnr) {
                    info.debKredNr = TryParseInteger(HentFelt(linje, info.kreditor ? 20 : 19)).value_or(0);
                    break;
                }
        return m_kroge.Infolinje(info);
    }
    const int sidste = lwMdOversigt->columnCount() - 1;
    for (int i = 0; i < lwMdOversigt->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lwMdOversigt->topLevelItem(i);
        info.raekker.emplace_back(it->text(0), it->text(sidste));
    }
    const QList<QTreeWidgetItem*> valgte = lwMdOversigt->selectedItems();
    if (valgte.size() == 1) {
        info.valgt = lwMdOversigt->indexOfTopLevelItem(valgte.first());
        info.valgtCaption = valgte.first()->text(0);
        info.valgtNavn = valgte.first()->text(1);
        info.valgtSaldo = valgte.first()->text(sidste);
    }
    return m_kroge.Infolinje(info);
}

QString TOverbliksside::FeltHjaelp() const {
    const QWidget* f = focusWidget();
    TOverbliksFokus fokus = TOverbliksFokus::Andet;
    if (f && (f == txtStartKonto || f == txtSlutKonto))
        fokus = TOverbliksFokus::StartSlutKonto;
    else if (f && (f == lwDagensTal || panMoms->isAncestorOf(f)))
        fokus = TOverbliksFokus::TalEllerMoms;
    else if (f && (f == lwMdOversigt || f == lwTopSalg || f == lwTopKoeb || f == lwTopTilgode || f == lwTopGaeld))
        fokus = TOverbliksFokus::Liste;
    return m_kroge.FeltHjaelp(fokus);
}

void TOverbliksside::Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const {
    bool top5 = false;
    for (const QTreeWidget* l : {lwTopSalg, lwTopKoeb, lwTopTilgode, lwTopGaeld})
        if (l->hasFocus() && !l->selectedItems().isEmpty()) top5 = true;
    m_kroge.Regler(p, vist, top5, r);
    // Storing needs a range or chosen accounts; deleting a saved overview chosen.
    const bool tal = TryParseInteger(txtStartKonto->text()).has_value() &&
                     TryParseInteger(txtSlutKonto->text()).has_value();
    r.E({"actGemOS"}, vist && p.RegnskabAabent && (tal || !m_valgteKonti.isEmpty()));
    r.E({"actSletOS"}, vist && p.RegnskabAabent && cmbMdOversigt->currentIndex() > 0);
    r.E({"actOSMultiSelect"}, vist && p.RegnskabAabent);
    r.V({"actDebet", "actKredit"}, vist);
    r.E({"actDebet", "actKredit"}, vist && p.RegnskabAabent);
}

QList<QAction*> TOverbliksside::Handlinger() const {
    QList<QAction*> a{actGemOS, actSletOS, actOSMultiSelect, actDebet, actKredit};
    // The window's view actions work through this page.
    for (QAction* v : {m_actDiagram, m_actTal, m_actTop5, m_actTomme})
        if (v) a << v;
    return a;
}

std::optional<QString> TOverbliksside::NyTip() const {
    return txt::NyOversigt();
}

std::vector<TSideGenvej> TOverbliksside::Genveje() const {
    return {{"actNyLinje", "Ctrl+L"}};
}

bool TOverbliksside::Kan(TFaellesHandling h) const {
    // The account card comes from the overview list; a top-5 list with the focus opens its card's
    // customer or supplier account view.
    if (h == TFaellesHandling::Kontokort) {
        for (const QTreeWidget* l : {lwTopSalg, lwTopKoeb, lwTopTilgode, lwTopGaeld})
            if (l->hasFocus()) return bool(m_kroge.VisTop5Konto) && !l->selectedItems().isEmpty();
        return bool(m_kroge.VisKontokort);
    }
    if (h == TFaellesHandling::GemIFil) return bool(m_kroge.GemListeIFil);
    return h == TFaellesHandling::Opdater || h == TFaellesHandling::Ny;
}

void TOverbliksside::Udfoer(TFaellesHandling h) {
    if (h == TFaellesHandling::Kontokort) {
        for (QTreeWidget* l : {lwTopSalg, lwTopKoeb, lwTopTilgode, lwTopGaeld})
            if (l->hasFocus()) {
                if (m_aaben && m_aaben()) visTop5Konto(l);
                return;
            }
        // The overview list's one selected row when the list has the focus, else no account.
        if (m_aaben && m_aaben() && Kan(h))
            m_kroge.VisKontokort(lwMdOversigt->hasFocus() ? valgtOversigtKonto() : 0);
    } else if (h == TFaellesHandling::GemIFil) {
        // The overview list under "Overblik" and the saved overview chosen, else the list's title.
        if (!m_aaben || !m_aaben() || !Kan(h)) return;
        const QString valg = cmbMdOversigt->currentText().trimmed();
        m_kroge.GemListeIFil(lwMdOversigt, txt::SideOverblik() + u' ' + (valg.isEmpty() ? txt::Maanedsoversigt() : valg));
    } else if (h == TFaellesHandling::Opdater) {
        OpdaterOverblik(true);
    } else if (h == TFaellesHandling::Ny) {
        // A new overview: nothing chosen, the cursor in the start account.
        RydOversigt();
        txtStartKonto->setFocus();
    }
}

void TOverbliksside::StartFokus() {
    txtStartKonto->setFocus();
}

void TOverbliksside::RegnskabSkiftet() {
    // The list's widths are kept for its period kind before the list goes.
    gemKolonner();
    RydOversigt();
    m_oversigtPeriode = -1;
    if (!m_aaben || !m_aaben()) {
        cmbMdOversigt->clear();
        panMoms->OpdaterMomsstatus();
        return;
    }
    const QString valgt = m_egenskaber.Oversigt;
    IndlaesGemteOversigter();
    const int i = valgt.isEmpty() ? -1 : cmbMdOversigt->findText(valgt, Qt::MatchFixedString);
    if (i > 0) {
        cmbMdOversigt->setCurrentIndex(i);
        VaelgGemtOversigt();
    } else {
        standardInterval();
        OpdaterOversigt(false);
    }
    OpdaterOverbliksPaneler();
}

// With no saved overview chosen the page starts on the whole chart: its first and last Drift or
// Status account.
void TOverbliksside::standardInterval() {
    qint64 foerste = 0, sidste = 0;
    for (const TKontoplanRaekke& r : m_kontoplan.raekker()) {
        if (KontotypeIndeks(r.sub[kkType]) > 1) continue;
        const std::optional<qint64> nr = TryParseInteger(r.caption, 1, 99999);
        if (!nr) continue;
        if (!foerste || *nr < foerste) foerste = *nr;
        if (*nr > sidste) sidste = *nr;
    }
    if (!foerste) return;
    txtStartKonto->setText(QString::number(foerste));
    txtSlutKonto->setText(QString::number(sidste));
    opdaterGemOversigt();
}

namespace {

bool erAltK(const QEvent* e) {
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<const QKeyEvent*>(e);
    return k->key() == Qt::Key_K && k->modifiers() == Qt::AltModifier;
}

// Alt+K is also the access key of a main menu: while the page is shown it chooses the accounts,
// wherever in the window the focus is (the page bar, another page's control left focused). It
// claims the key before the window's shortcuts see it, so the two never meet.
class TOverblikAltK : public QObject {
public:
    TOverblikAltK(QWidget* side, QAction* handling) : QObject(side), m_side(side), m_handling(handling) {}

    bool eventFilter(QObject* obj, QEvent* e) override {
        if (!erAltK(e) || !m_handling->isEnabled() || !m_side->isVisible()) return false;
        const auto* w = qobject_cast<QWidget*>(obj);
        if (!w || w->window() != m_side->window()) return false;
        // The key press itself goes to the focused control, which has no use for it.
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            QMetaObject::invokeMethod(m_handling, &QAction::trigger, Qt::QueuedConnection);
        }
        return true;
    }

private:
    QWidget* m_side;
    QAction* m_handling;
};

} // namespace

bool TOverbliksside::event(QEvent* e) {
    if (e->type() == QEvent::Show) {
        if (!m_altK) m_altK = new TOverblikAltK(this, actOSMultiSelect);
        qApp->installEventFilter(m_altK);
        // Laid out while hidden, the chart gets its height once the page is shown.
        QTimer::singleShot(0, this, [this] { anvendDiagramHoejde(); });
    } else if (e->type() == QEvent::Hide && m_altK) {
        qApp->removeEventFilter(m_altK);
    }
    return TSide::event(e);
}

bool TOverbliksside::eventFilter(QObject* obj, QEvent* e) {
    if (e->type() == QEvent::Resize && obj == splOverblik) anvendDiagramHoejde();
    // The lists going on to another number of lines ask the panel for another layout.
    if (((e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest) && obj == panTop5) ||
        ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && obj == panDiagram))
        tilpasTop5Plads();
    if (e->type() == QEvent::Resize) {
        for (QTreeWidget* l : {lwTopSalg, lwTopKoeb, lwTopTilgode, lwTopGaeld, lwDagensTal})
            if (obj == l->viewport()) tilpasSmaaListe(l);
    }
    if (e->type() == QEvent::FocusIn) {
        emit feltHjaelpAendret();
        emit infolinjeAendret();
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (obj == lwMdOversigt) {
            // The menu key and Shift+F10 open the list's menu at its current row; Enter shows the
            // account card of the selected row.
            if (k->key() == Qt::Key_Menu || (k->key() == Qt::Key_F10 && k->modifiers() == Qt::ShiftModifier)) {
                QTreeWidgetItem* it = lwMdOversigt->currentItem();
                AabnMenu(it ? lwMdOversigt->visualItemRect(it).center() : QPoint(0, 0));
                return true;
            }
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
                Udfoer(TFaellesHandling::Kontokort);
                return true;
            }
        }
        if (obj == txtStartKonto || obj == txtSlutKonto) {
            // F9 and Ctrl+Enter: the account picker into the field.
            const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            if (k->key() == Qt::Key_F9 || (enter && (k->modifiers() & Qt::ControlModifier))) {
                vaelgKontoTilFelt(static_cast<QLineEdit*>(obj));
                return true;
            }
        }
    }
    return TSide::eventFilter(obj, e);
}

} // namespace kvist
