/*
 * Turns list views, the card and item lists and the chart of accounts into printouts. The report
 * functions return a TRapport whose Bygger makes the lines when it is called, as comma text or
 * laid out with a heading. Reports on lists carry their own copy of the data, while the chart
 * report keeps a pointer to the chart; the settings are fetched at each build. UdskrivArt builds
 * such a report and sends it to a file or the printer, and UdskrivListe goes straight from a view
 * to the output.
 */
#include "reports/forms/list_printout_forms.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <memory>

#include "cards_items/card_printout.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "reports/chart_printout.h"
#include "reports/forms/list_export_dialog.h"
#include "reports/forms/printout_output_forms.h"
#include "reports/list_printout_texts.h"
#include "reports/list_export.h"
#include "reports/printout_columns.h"
#include "reports/report_kinds.h"

namespace kvist {

namespace {

// Gives -1 when the model states no alignment, which lets the caller tell that from a stated left,
// 0. The mask drops the vertical flags: AlignRight with AlignVCenter gives 1, AlignVCenter alone
// gives 0.
int listeudskriftJustering(const QVariant& v) {
    if (!v.isValid()) return -1;
    const Qt::Alignment a = Qt::Alignment(v.toInt()) & Qt::AlignHorizontal_Mask;
    if (a & (Qt::AlignRight | Qt::AlignTrailing)) return 1;
    if (a & Qt::AlignHCenter) return 2;
    return 0;
}

double listeudskriftNu() {
    return Now();
}

TRapport listeudskriftRapport(int art, const QString& titel) {
    TRapport r;
    r.Rapportart = art;
    r.Rapporttitel = titel;
    r.Vinduestitel = titel;
    return r;
}

TUdskrift listeudskriftBygget(TRapport& rapport) {
    // Fills the caller's report, hence the non-const reference; the heading and the lines are then
    // copied out of it.
    rapport.OpbygRapport();
    TUdskrift u;
    u.Hoved = rapport.Hoved;
    u.Linjer = rapport.Linjer;
    // A kind that FindUdskriftsart does not know keeps the Venstremargin that a new TUdskrift
    // starts with.
    if (const TKolonneart* a = FindUdskriftsart(rapport.Rapportart))
        u.Venstremargin = LaesKolonnebredder(&RegIni(), a->Noegle, a->Standardliste, 0).Venstremargin;
    return u;
}

} // namespace

// Copies all text out of the model, so the result no longer depends on the view. Without a list or
// a model it is empty.
TListeudskriftKilde ListeudskriftKilde(const QAbstractItemView* liste) {
    TListeudskriftKilde k;
    const QAbstractItemModel* m = liste ? liste->model() : nullptr;
    if (!m) return k;
    const int kolonner = m->columnCount();
    for (int c = 0; c < kolonner; ++c) {
        k.Kolonnetitler << m->headerData(c, Qt::Horizontal).toString();
        // The first row speaks for its whole column: a left header over a right-aligned first cell
        // gives 1. The header decides when the list is empty or the cell states nothing, and 0 is
        // used when neither does.
        int j = listeudskriftJustering(m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole));
        if (m->rowCount() > 0) {
            const int celle = listeudskriftJustering(m->index(0, c).data(Qt::TextAlignmentRole));
            if (celle >= 0) j = celle;
        }
        k.Justering.push_back(j < 0 ? 0 : j);
    }
    k.Raekker.reserve(m->rowCount());
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList celler;
        celler.reserve(kolonner);
        for (int c = 0; c < kolonner; ++c)
            celler << m->index(r, c).data(Qt::DisplayRole).toString();
        k.Raekker << celler;
    }
    // Raekker stays complete, and Valgte holds row numbers that index into it, so the two must be
    // read at the same time.
    k.Valgte = ValgteRaekker(liste);
    return k;
}

QString MarkeringTekst(const QAbstractItemView* liste) {
    const int antal = liste && liste->model() ? liste->model()->rowCount() : 0;
    return MarkeringTekst(antal, int(ValgteRaekker(liste).size()));
}

QString ListeUndertitel(const QAbstractItemView* liste, const QString& listetitel) {
    // A single arg call with three strings replaces the markers in one pass, so a "%1" inside
    // listetitel is printed as it stands.
    return QStringLiteral("%1 %2 %3").arg(MarkeringTekst(liste), txt::ListeIGruppen(), listetitel);
}

// Fills only what is empty: a Noegle or Standardliste set by the caller wins, and an unknown art
// gives valg back unchanged.
TListeudskriftValg ListeudskriftValgForArt(TListeudskriftValg valg, int art) {
    if (const TKolonneart* a = FindUdskriftsart(art)) {
        if (valg.Noegle.isEmpty()) valg.Noegle = a->Noegle;
        if (valg.Standardliste.isEmpty()) valg.Standardliste = a->Standardliste;
    }
    return valg;
}

TRapport ListeRapport(const QAbstractItemView* liste, int art, const TListeudskriftValg& valg) {
    TRapport r = listeudskriftRapport(art, valg.Titel);
    r.Regnskabsnavn = valg.Regnskabsnavn;
    r.Liste = liste;
    // Read here and not in Bygger, so each build shows the list as it was when the report was
    // made. Copies of the report share this one source.
    auto kilde = std::make_shared<const TListeudskriftKilde>(ListeudskriftKilde(liste));
    const TListeudskriftValg v = ListeudskriftValgForArt(valg, art);
    r.Bygger = [kilde, v](QStringList& linjer, QStringList& hoved, bool kommasepareret, const TRapportValg&) {
        if (kommasepareret) {
            linjer << ListeudskriftSomKommatekst(*kilde, v);
            return;
        }
        // The captured v is const inside the lambda, so the settings pointer goes into a copy made
        // for this build.
        TListeudskriftValg m = v;
        m.Indstillinger = &RegIni();
        OpbygListeudskrift(linjer, hoved, *kilde, m, listeudskriftNu());
    };
    return r;
}

TRapport KartotekRapport(const QAbstractItemView* kortliste, const QStringList& visteKort,
                         const QStringList& brugerfelter, const QString& listetitel, const QString& regnskabsnavn) {
    TRapport r = listeudskriftRapport(ArtKartoteksliste, txt::KartotekTitel());
    r.Regnskabsnavn = regnskabsnavn;
    r.Liste = kortliste;
    auto kilde = std::make_shared<TKartotekslisteKilde>();
    kilde->VisteKort = visteKort;
    kilde->Valgte = ValgteRaekker(kortliste);
    kilde->Brugerfelter = brugerfelter;
    kilde->Listetitel = listetitel;
    r.Bygger = [kilde, regnskabsnavn](QStringList& linjer, QStringList& hoved, bool kommasepareret,
                                      const TRapportValg&) {
        if (kommasepareret) {
            // The stored lines of the printed cards, as the card list's export has them.
            linjer << ValgteEllerAlleLinjer(kilde->VisteKort, kilde->Valgte);
            return;
        }
        // The source is shared between builds, so the widths and the title line are put in a copy
        // that belongs to this build alone.
        TKartotekslisteKilde k = *kilde;
        const TKolonneart* a = FindUdskriftsart(ArtKartoteksliste);
        k.Bredder = LaesKolonnebredder(&RegIni(), a ? a->Noegle : QString(), a ? a->Standardliste : QString(),
                                       KartotekslisteKolonner)
                        .Bredder;
        // The clock is read once and captured by value, so the title line has the same time
        // however often it is asked for, whatever the width.
        const double nu = listeudskriftNu();
        k.Titellinje = [regnskabsnavn, nu](int w) { return Rapporttitel(regnskabsnavn, w, nu); };
        OpbygKartoteksliste(linjer, hoved, k);
    };
    return r;
}

TRapport VareRapport(int art, const QAbstractItemView* vareliste, TVareudskriftKilde kilde) {
    TRapport r = listeudskriftRapport(art, art == ArtPrisliste ? QStringLiteral("Prisliste") : QStringLiteral("Varer"));
    r.Regnskabsnavn = kilde.Regnskabsnavn;
    r.Liste = vareliste;
    const QList<int> valgte = ValgteRaekker(vareliste);
    // Left empty when no row is selected, although ValgteEllerAlleLinjer would then give every
    // line; the comma text branch tests for empty and falls back on Linjer.
    kilde.Valgte = valgte.isEmpty() ? QStringList() : ValgteEllerAlleLinjer(kilde.Linjer, valgte);
    // Whatever the caller put here is replaced by the captions from column index 12 on: a list of
    // 14 columns gives two, one of 12 or fewer gives none.
    kilde.Valutakolonner.clear();
    if (const QAbstractItemModel* m = vareliste ? vareliste->model() : nullptr)
        for (int c = 12; c < m->columnCount(); ++c)
            kilde.Valutakolonner << m->headerData(c, Qt::Horizontal).toString();
    // kilde is moved from here and may not be read afterwards, so Regnskabsnavn and the selected
    // lines are taken above.
    auto delt = std::make_shared<const TVareudskriftKilde>(std::move(kilde));
    r.Bygger = [delt, art](QStringList& linjer, QStringList& hoved, bool kommasepareret, const TRapportValg&) {
        if (kommasepareret) {
            linjer << (delt->Valgte.isEmpty() ? delt->Linjer : delt->Valgte);
            return;
        }
        TVareudskriftKilde k = *delt;
        k.Indstillinger = &RegIni();
        OpbygVareudskrift(linjer, hoved, art, k, listeudskriftNu());
    };
    return r;
}

TRapport KontoplanRapport(const Kontoplan& kontoplan, const QString& regnskabsnavn, bool ingenMoms) {
    TRapport r = listeudskriftRapport(ArtKontoplan, txt::KontoplanTitel());
    r.Regnskabsnavn = regnskabsnavn;
    // Only the address is captured, so the chart must outlive the report and its copies, and a
    // later build shows the chart as it is by then.
    const Kontoplan* k = &kontoplan;
    r.Bygger = [k, regnskabsnavn, ingenMoms](QStringList& linjer, QStringList& hoved, bool kommasepareret,
                                            const TRapportValg&) {
        TKontoplanudskriftKilde kilde;
        kilde.Kontoplanen = k;
        kilde.Regnskabsnavn = regnskabsnavn;
        kilde.IngenMoms = ingenMoms;
        kilde.Indstillinger = &RegIni();
        // Both forms go through this one call; the comma text choice is passed on instead of being
        // handled in the lambda.
        OpbygKontoplanudskrift(linjer, hoved, kommasepareret, kilde, listeudskriftNu());
    };
    return r;
}

// The report is taken by value because building it changes it; the caller's own stays as it was.
// An empty result can mean the printer, a cancel or a fault that has been told.
QString UdskrivArt(QWidget* parent, TRapport rapport, bool tilFil) {
    try {
        const TUdskrift u = listeudskriftBygget(rapport);
        // The third heading line names the output. value gives an empty string when the heading
        // has fewer than three lines, where indexing would go out of range.
        const QString titel = u.Hoved.value(2).trimmed();
        if (tilFil) return SkrivTilFil(parent, u, titel);
        UdskrivLinjer(parent, u, titel);
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    return {};
}

QString UdskrivListe(QWidget* parent, const QAbstractItemView* liste, const TListeudskriftValg& valg, bool tilFil,
                     bool somPDF) {
    TListeudskriftValg v = valg;
    v.Indstillinger = &RegIni();
    TUdskrift u;
    // No kind is given here, so Noegle and Standardliste are used as the caller set them. The call
    // fills the lines and the heading and returns the left margin.
    u.Venstremargin = OpbygListeudskrift(u.Linjer, u.Hoved, ListeudskriftKilde(liste), v, listeudskriftNu());
    // Trimmed so that one empty half leaves no stray space and two empty halves give an empty
    // string, for which the file is named by Titel instead. The PDF and the printer job use Titel
    // in any case.
    const QString undertitel = (v.Venstre + QLatin1Char(' ') + v.Hoejre).trimmed();
    // Tested first, so a text file wins when both tilFil and somPDF are true.
    if (tilFil) return SkrivTilFil(parent, u, undertitel.isEmpty() ? v.Titel : undertitel);
    if (somPDF) return LavPDF(parent, u, v.Titel);
    UdskrivLinjer(parent, u, v.Titel);
    return {};
}

} // namespace kvist
