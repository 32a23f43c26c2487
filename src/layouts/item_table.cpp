/*
 * Builds the item table and the account statement table as design elements appended to b.liste. A
 * column is one element whose text is a comma text with one entry per row, so the columns line up
 * as long as they have equally many rows. Both builders read the titles first, measure the columns
 * with the element's font, place the amount columns from the right margin leftwards and give the
 * text column what is left. For plain-text e-mail one element with finished lines is appended
 * instead. OpbygVarelisteTabel also leaves the VAT rate found in b, and whether several occur.
 */
#include "layouts/item_table.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/faktura_rec.h"
#include "foundation/message_box.h"
#include "foundation/record_lists.h"
#include "foundation/userdata.h"
#include "layouts/elements_texts.h"
#include "layouts/label_texts.h"
#include "layouts/layouts_texts.h"
#include "sets/currency.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// Bit 1 of a document header's flag: its prices include VAT.
constexpr quint8 kTabelFlagInklMoms = 0x02;

// The row of a table at row position r as a pixel offset, halves to the even neighbour.
int tabelRunding(double v) { return int(std::nearbyint(v)); }

QString tabelStreg() { return QString(70, u'-'); }

// Whether a layout flag is on: "1" only, or (for the columns shown by default) anything but "0".
bool tabelFlagTil(const NavnVaerdiListe& layout, const char* noegle) {
    return layout.vaerdi(QString::fromLatin1(noegle)) == QLatin1String("1");
}
bool tabelKolonneVist(const NavnVaerdiListe& layout, const char* noegle) {
    return layout.vaerdi(QString::fromLatin1(noegle)) != QLatin1String("0");
}

// A column's rows: with titles shown its title and an empty row, then field felt of every line.
QStringList kolonneraekker(bool titelraekke, const QString& titel, const QList<QStringList>& linjer, int felt) {
    QStringList r;
    // Titles take two rows, the second a single blank, so line i stands at row i + 2 with titles
    // and at row i without; the placing of the rules counts on this.
    if (titelraekke) r << titel << QStringLiteral(" ");
    for (const QStringList& f : linjer)
        r << f.value(felt);
    return r;
}

// The column titles of the document's language ("Varekol_<n>", "KontoudtogKol_<n>"), padded to
// antal; when the language has none, the user is told and the first language's titles are used.
QStringList tabelTitler(const TTabelBygning& b, const QString& praefiks, int antal) {
    NavnVaerdiListe fil;
    try {
        fil = LaesEtiketfil();
    } catch (const KvistError&) {
        // The build has read the label file already; a file gone since gives empty titles.
    }
    const int sprog = b.bilag.Sprog;
    QStringList titler = LeesKommatekst(fil.vaerdi(praefiks + QString::number(sprog)));
    // One empty entry counts as no titles, like an empty list. For language 2 the item table tries
    // "Varekol_2" first and "Varekol_0" after it.
    if (titler.isEmpty() || (titler.size() == 1 && titler.first().isEmpty())) {
        const QStringList sprognavne = LeesKommatekst(HentSprogliste(EtiketFil()));
        if (b.svarer)
            b.svarer->Besked(txt::Udfyld(txt::IngenOversaettelse(),
                                         {txt::Produktnavn(), sprognavne.value(sprog), sprognavne.value(0)}),
                             txt::Fejl(), MB_OK | MB_ICONERROR);
        titler = LeesKommatekst(fil.vaerdi(praefiks + QLatin1Char('0')));
    }
    // OpbygKontoudtogTabel clears entry 1 by index, which needs this padding; a longer list is not
    // cut.
    while (titler.size() < antal)
        titler << QString();
    return titler;
}

struct TTabelMaal {
    QFontMetrics fm;
    explicit TTabelMaal(const QFont& f) : fm(f) {}
    int bredde(const QString& s) const { return fm.horizontalAdvance(s); }
};

// A rule line under row position r of a table at y0.
TDesignElement tabelRegel(const TTabelBygning& b, double r, int x, int y0) {
    TDesignElement e = b.element;
    e.Kode = 0;
    e.Klasse = 4;
    e.Tekst.clear();
    e.Hoejrestillet = false;
    // With a row height of 20 and y0 = 100, r = 2 gives 40 + 100 + 6 = 146. r = -1 gives 86, above
    // the table's first row.
    e.Y = tabelRunding(r * b.linjehoejde + y0 + 0.3 * b.linjehoejde);
    e.X = x;
    e.Bredde = b.sidebredde - x - b.hoejreMargin;
    return e;
}

TDesignElement tabelSidehoved(const TTabelBygning& b, int x0) {
    TDesignElement e = b.element;
    e.Kode = KodeSidehoved;
    e.Klasse = 2;
    e.Tekst.clear();
    e.X = x0;
    e.Y = -1;
    e.Bredde = b.sidebredde - x0 - b.hoejreMargin;
    return e;
}

// The item table as fixed-pitch text lines (plain-text e-mail).
void tabelVarerSomTekst(TTabelBygning& b, const QStringList& titler, const QList<QStringList>& linjer) {
    const NavnVaerdiListe& L = *b.layout;
    const bool titelraekke = tabelFlagTil(L, "KolTitler");
    const bool inklMoms = (b.bilag.Flag & kTabelFlagInklMoms) != 0;
    // Titles and lines share this row builder, but two columns are numbered differently: the
    // location is title 10 and field 16, the amount is title 8 and, with prices including VAT,
    // field 9.
    const auto raekke = [&](const QStringList& f, bool erTitel) {
        const QString to = QStringLiteral("  ");
        QString s;
        if (tabelKolonneVist(L, "VareNrKol")) s += f.value(0) + to;
        s += f.value(1) + to;
        if (tabelFlagTil(L, "LocationKol")) s += (erTitel ? f.value(10) : f.value(16)) + to;
        if (tabelKolonneVist(L, "AntalKol")) s += f.value(3) + to;
        if (tabelKolonneVist(L, "EnhedKol")) s += f.value(4) + to;
        if (tabelKolonneVist(L, "PrisKol")) s += f.value(5) + to;
        if (tabelKolonneVist(L, "RabatKol")) s += f.value(6) + to;
        if (!b.ingenMoms && tabelKolonneVist(L, "MomsKol")) s += f.value(7) + to;
        if (tabelKolonneVist(L, "BeloebKol")) {
            QString beloeb = erTitel ? f.value(8) : (inklMoms ? f.value(9) : f.value(8));
            while (beloeb.endsWith(u' '))
                beloeb.chop(1);
            s += beloeb;
        }
        return s;
    };
    QStringList ud;
    if (titelraekke) ud << raekke(titler, true);
    ud << tabelStreg();
    for (const QStringList& f : linjer)
        ud << raekke(f, false);
    ud << tabelStreg();
    if (tabelFlagTil(L, "Sum")) {
        const QString moms = b.blandedeSatser ? b.etiketter.value(22) : IndsaetMomssats(b.etiketter.value(22), b.momssats);
        ud << b.etiketter.value(21) + FormatAmount(b.bilag.Brutto - b.bilag.Moms) << moms + FormatAmount(b.bilag.Moms)
           << tabelStreg() << b.etiketter.value(23) + FormatAmount(b.bilag.Brutto) << tabelStreg();
    }
    TDesignElement e = b.element;
    e.Klasse = 7;
    e.Tekst = SkrivKommatekst(ud);
    b.liste->append(e);
}

// The item table's columns beside the text column, in the order they are appended.
enum TVarekolonne { vkVarenr, vkAntal, vkPlacering, vkEnhed, vkPris, vkRabat, vkMoms, vkBeloeb, vkAntalKolonner };

} // namespace

QFont ElementSkrift(const TDesignElement& e, int ppi) {
    QFont f(e.FontNavn.isEmpty() ? QStringLiteral("DejaVu Sans") : e.FontNavn);
    // Points to pixels: 12 points at 96 per inch are 12 * 96 / 72 = 16 pixels. Qt refuses a pixel
    // size of 0, hence the floor of 1.
    f.setPixelSize(std::max(1, tabelRunding(double(e.FontStr) * ppi / 72.0)));
    f.setBold(e.FontFed);
    f.setItalic(e.FontKur);
    f.setUnderline(e.FontUnd);
    return f;
}

// An inch is 25.4 mm, kept in whole numbers as 254 / 10: 3 mm at 96 per inch is 2880 / 254 = 11,
// the fraction dropped.
int MmTilSkaermPixel(int mm, int ppi) { return int(qint64(mm) * ppi * 10 / 254); }

// The distance is 3 mm unless the stored value can be read and is a whole number from -2000 to
// 2000; zero and negative distances are accepted.
int KolonneafstandFraStatus(const QString& mappe, int ppi) {
    qint64 mm = 3;
    QString v;
    try {
        v = LaesStatusVaerdiIMappe(mappe, QStringLiteral("KolDist"));
    } catch (const KvistError&) {
        v.clear();
    }
    qint64 tal = 0;
    if (TryStrToInt64(v, tal) && tal >= -2000 && tal <= 2000) mm = tal;
    return MmTilSkaermPixel(int(mm), ppi);
}

// For the printer the caller's own measure wins; without one the screen height is raised by a
// tenth, so 20 becomes 22.
double Linjehoejde(const TDesignElement& e, int ppi, quint8 udskrivning,
                   const std::function<double(const QFont&)>& printerLinjehoejde) {
    const QFont f = ElementSkrift(e, ppi);
    const double skaerm = QFontMetrics(f).height();
    if (udskrivning != UdPrinter) return skaerm;
    if (printerLinjehoejde) return printerLinjehoejde(f);
    return skaerm * 1.1;
}

// The rate goes in before the first colon: "Moms:" with "25,00" becomes "Moms 25,00%:". An empty
// label or rate leaves the label as it is.
QString IndsaetMomssats(const QString& etiket, const QString& sats) {
    if (sats.isEmpty() || etiket.isEmpty()) return etiket;
    const QString indsat = QLatin1Char(' ') + sats + QLatin1Char('%');
    const qsizetype kolon = etiket.indexOf(u':');
    if (kolon < 0) return indsat + etiket;
    return etiket.left(kolon) + indsat + etiket.mid(kolon);
}

// Fills a row word by word while it measures less than plads. Blanks stay at the end of their
// word, so the pieces put together give the text again. With one unit per character and plads = 5,
// "ab cd" gives "ab " and "cd", and "ab cdefgh" gives "ab c", "defg" and "h".
QStringList OmbrydTabeltekst(const QString& tekst, int plads, const std::function<int(const QString&)>& bredde) {
    // Words: each up to and including its blank; the last is what follows the last blank.
    QStringList ord;
    qsizetype start = 0;
    for (qsizetype i = 0; i < tekst.size(); ++i)
        if (tekst[i] == u' ') {
            ord << tekst.mid(start, i - start + 1);
            start = i + 1;
        }
    if (start < tekst.size()) ord << tekst.mid(start);

    QStringList stykker;
    QString stykke;
    qsizetype i = 0;
    while (i < ord.size()) {
        const QString& w = ord[i];
        if (bredde(stykke + w) < plads) {
            stykke += w;
            ++i;
            continue;
        }
        if (bredde(w) >= plads) {
            // A word wider than the room is cut by characters, at least one per row.
            qsizetype j = 0;
            while (j < w.size() && bredde(stykke + QLatin1Char('A')) < plads)
                stykke += w[j++];
            // With nothing on the row yet, one character is taken though it does not fit; without
            // this a width too small for an "A" would loop forever.
            if (j == 0 && stykke.isEmpty()) stykke += w[j++];
            if (j < w.size()) {
                ord[i] = w.mid(j);
                stykker << stykke;
                stykke.clear();
            } else {
                ++i;
            }
            continue;
        }
        // i is not moved on: the word is tried again on an empty row, where it fits, having just
        // measured less than plads.
        stykker << stykke;
        stykke.clear();
    }
    // An empty text still gives one empty row, so the result is never an empty list.
    if (!stykke.isEmpty() || stykker.isEmpty()) stykker << stykke;
    return stykker;
}

void OpbygVarelisteTabel(TTabelBygning& b, const QStringList& linjetekster) {
    const NavnVaerdiListe& L = *b.layout;
    b.momssats.clear();
    b.blandedeSatser = false;
    const QStringList titler = tabelTitler(b, QStringLiteral("Varekol_"), 11);

    QList<QStringList> linjer;
    for (const QString& l : linjetekster) {
        QStringList f = LeesKommatekst(l);
        while (f.size() < 19)
            f << QString();
        linjer << f;
    }

    // The sort of the layout; the program's shared sort state is not touched.
    const QString sortering = L.vaerdi(QStringLiteral("SortListItem"));
    // A sort name other than the two tested leaves field 0 as the key. Lines with equal keys keep
    // their order.
    if (!sortering.isEmpty() && sortering != txt::SomIndtastetPaaBilag()) {
        int felt = 0;
        if (sortering == QLatin1String("Tekst"))
            felt = 1;
        else if (sortering == QLatin1String("Placering"))
            felt = 16;
        std::stable_sort(linjer.begin(), linjer.end(), [felt](const QStringList& a, const QStringList& c) {
            return AnsiCompareText(a.value(felt), c.value(felt)) < 0;
        });
    }
    if (linjer.isEmpty()) return;

    // A text row has neither an item number (field 0) nor a price (field 5). When this removes the
    // last line the build still goes on, with titles and totals as the layout asks.
    if (tabelFlagTil(L, "HideTextRows"))
        linjer.removeIf([](const QStringList& f) { return f.value(0).isEmpty() && f.value(5).isEmpty(); });

    // The first rate met becomes the table's rate, and a different one marks the table as mixed.
    // Rates are compared as texts, and lines without one do not count.
    for (const QStringList& f : linjer) {
        if (f.value(10).isEmpty()) continue;
        if (b.momssats.isEmpty())
            b.momssats = f.value(10);
        else if (f.value(10) != b.momssats)
            b.blandedeSatser = true;
    }
    // A VAT field "50,00" at rate "25" becomes "50,00 (25%)". This comes before the measuring, so
    // the column gets room for it.
    if (b.blandedeSatser)
        for (QStringList& f : linjer)
            if (!f.value(10).isEmpty()) f[7] += QStringLiteral(" (") + f.value(10) + QStringLiteral("%)");

    if (b.udskrivning == UdEmailTekst) {
        tabelVarerSomTekst(b, titler, linjer);
        return;
    }

    const int x0 = b.element.X;
    const int y0 = b.element.Y;
    const TTabelMaal maal(ElementSkrift(b.element, b.ppi));
    const bool titelraekke = tabelFlagTil(L, "KolTitler");
    const bool inklMoms = (b.bilag.Flag & kTabelFlagInklMoms) != 0;

    // Widths from the lines: fields 0-7, the amount from field 9, the location from field 16.
    int w[9] = {};
    int wPlacering = 0;
    for (const QStringList& f : linjer) {
        for (int c = 0; c <= 7; ++c)
            w[c] = std::max(w[c], maal.bredde(f.value(c)));
        w[8] = std::max(w[8], maal.bredde(f.value(9)));
        wPlacering = std::max(wPlacering, maal.bredde(f.value(16)));
    }
    // Width 0 stands for a hidden column from here on; a column whose fields are all empty ends up
    // the same way.
    if (b.ingenMoms || !tabelKolonneVist(L, "MomsKol")) w[7] = 0;
    if (!tabelKolonneVist(L, "VareNrKol")) w[0] = 0;
    if (!tabelKolonneVist(L, "AntalKol")) w[3] = 0;
    if (!tabelKolonneVist(L, "EnhedKol")) w[4] = 0;
    if (!tabelKolonneVist(L, "PrisKol")) w[5] = 0;
    if (!tabelKolonneVist(L, "RabatKol")) w[6] = 0;
    if (!tabelKolonneVist(L, "BeloebKol")) w[8] = 0;
    if (!tabelFlagTil(L, "LocationKol")) wPlacering = 0;

    // Per column: its field, its title and its width.
    struct Kolonne {
        int felt;
        int titel;
        int bredde;
        bool hoejre;
        QStringList raekker;
    };
    // The order must be that of TVarekolonne, whose names index this array. Prices including VAT
    // take the amount from field 9, others from field 8.
    Kolonne kol[vkAntalKolonner] = {
        {0, 0, w[0], true, {}},
        {3, 3, w[3], true, {}},
        {16, 10, wPlacering, false, {}},
        {4, 4, w[4], false, {}},
        {5, 5, w[5], true, {}},
        {6, 6, w[6], true, {}},
        {7, 7, w[7], true, {}},
        {inklMoms ? 9 : 8, 8, w[8], true, {}},
    };
    for (Kolonne& k : kol) {
        // A hidden column is left before its title is measured, so a title alone cannot bring it
        // back; its empty row list is the mark used below.
        if (k.bredde <= 0) continue;
        if (titelraekke) k.bredde = std::max(k.bredde, maal.bredde(titler.value(k.titel)));
        k.raekker = kolonneraekker(titelraekke, titler.value(k.titel), linjer, k.felt);
    }

    TDesignElement kolElement[vkAntalKolonner];
    for (int i = 0; i < vkAntalKolonner; ++i) {
        kolElement[i] = b.element;
        kolElement[i].Klasse = 7;
        kolElement[i].Bredde = kol[i].bredde;
        kolElement[i].Hoejrestillet = kol[i].hoejre;
    }
    kolElement[vkVarenr].X = x0;
    // From the right margin leftwards.
    const int gap = b.kolonneafstand;
    // acc is the room taken so far, gaps included. With page width 800, right margin 40 and gap
    // 10, an amount 80 wide makes acc 90 and X = 10 + 800 - 90 - 40 = 680, ending at 760. A VAT
    // column 60 wide then gets X = 610, ending one gap before it.
    int acc = 0;
    for (int i : {vkBeloeb, vkMoms, vkRabat, vkPris, vkEnhed, vkAntal, vkPlacering}) {
        if (kol[i].bredde <= 0) continue;
        acc += gap + kol[i].bredde;
        kolElement[i].X = gap + b.sidebredde - acc - b.hoejreMargin;
    }

    // The text column, on the working element.
    TDesignElement tekst = b.element;
    tekst.Klasse = 7;
    tekst.Hoejrestillet = false;
    tekst.X = gap + x0 + kol[vkVarenr].bredde;
    // acc already holds the gap before the leftmost placed column, so the text ends one gap short
    // of it.
    const int plads = b.sidebredde - acc - b.hoejreMargin - tekst.X;
    tekst.Bredde = plads;
    QStringList tekstraekker = kolonneraekker(titelraekke, titler.value(1), linjer, 1);
    int itemRaekker = int(linjer.size());
    // Wrap from the last row up; each further piece gets an empty row in every shown column.
    const auto bredde = [&maal](const QString& s) { return maal.bredde(s); };
    for (qsizetype r = tekstraekker.size() - 1; r >= 0; --r) {
        if (maal.bredde(tekstraekker[r]) <= plads) continue;
        const QStringList stykker = OmbrydTabeltekst(tekstraekker[r], plads, bredde);
        tekstraekker[r] = stykker.value(0);
        for (qsizetype s = 1; s < stykker.size(); ++s) {
            // A text in row 3 that becomes three pieces fills rows 4 and 5 too; without empty rows
            // there, the other columns' later entries would stand beside the wrong text.
            tekstraekker.insert(r + s, stykker[s]);
            for (Kolonne& k : kol)
                if (!k.raekker.isEmpty()) k.raekker.insert(std::min(r + s, k.raekker.size()), QString());
            if (!titelraekke || r >= 2) ++itemRaekker;
        }
    }
    tekst.Tekst = SkrivKommatekst(tekstraekker);
    b.liste->append(tekst);
    // Hidden columns are appended too, with width 0 and no text, so the list gets the same number
    // of column elements whatever the layout shows.
    for (int i = 0; i < vkAntalKolonner; ++i) {
        kolElement[i].Tekst = kol[i].raekker.isEmpty() ? QString() : SkrivKommatekst(kol[i].raekker);
        b.liste->append(kolElement[i]);
    }

    // The totals block.
    const bool sum = tabelFlagTil(L, "Sum");
    int sumX = 0;
    if (sum) {
        const QString brutto = FormatAmount(b.bilag.Brutto);
        // The width leaves room for the net label, the currency, a sample rate and the gross
        // amount; labels and amounts become two elements over this same width, aligned left and
        // right.
        const int ws = maal.bredde(b.etiketter.value(21) + txt::Dkk() + QStringLiteral(" (25,00%) ") + brutto);
        sumX = b.sidebredde - b.hoejreMargin - ws;
        const int y = tabelRunding(b.linjehoejde * double(tekstraekker.size() + 1) + y0);
        QStringList etiketter, beloeb;
        // The empty third entry separates VAT from the total, and both lists have it so that label
        // and amount stay on one row. Without VAT the total is the sole row.
        if (!b.ingenMoms) {
            etiketter << b.etiketter.value(21)
                      << (b.blandedeSatser ? b.etiketter.value(22) : IndsaetMomssats(b.etiketter.value(22), b.momssats))
                      << QString();
            beloeb << FormatAmount(b.bilag.Brutto - b.bilag.Moms) << FormatAmount(b.bilag.Moms) << QString();
        }
        etiketter << b.etiketter.value(23);
        beloeb << brutto;
        TDesignElement e = b.element;
        e.Klasse = 5;
        e.Y = y;
        e.X = sumX;
        e.Bredde = ws;
        e.Hoejrestillet = false;
        e.Tekst = SkrivKommatekst(etiketter);
        b.liste->append(e);
        e.Hoejrestillet = true;
        e.Tekst = SkrivKommatekst(beloeb);
        b.liste->append(e);
    }

    b.liste->append(tabelSidehoved(b, x0));

    if (tabelFlagTil(L, "Linier")) {
        // t is the first line's row. With titles, 5 lines and no wrapping, the rules stand at row
        // 1, the blank one under the titles, and at row 7, after the last line. The totals take
        // rows 8 to 11, with rules at 10, before the total, and 12, under it. Without VAT the
        // total is at row 8 and its rule at 9.
        const int t = titelraekke ? 2 : 0;
        const int n = itemRaekker;
        b.liste->append(tabelRegel(b, t - 1, x0, y0));
        b.liste->append(tabelRegel(b, t + n, x0, y0));
        if (sum) {
            if (b.ingenMoms) {
                b.liste->append(tabelRegel(b, t + n + 2, sumX, y0));
            } else {
                b.liste->append(tabelRegel(b, t + n + 3, sumX, y0));
                b.liste->append(tabelRegel(b, t + n + 5, sumX, y0));
            }
        }
    }
}

void OpbygKontoudtogTabel(TTabelBygning& b, const std::optional<QStringList>& linjetekster) {
    const NavnVaerdiListe& L = *b.layout;
    QStringList titler = tabelTitler(b, QStringLiteral("KontoudtogKol_"), 6);
    // Field 1 is not shown in either form of the statement, so its title goes too and its width is
    // set to 0 below.
    titler[1].clear();
    if (!linjetekster || linjetekster->isEmpty()) return;
    QList<QStringList> linjer;
    for (const QString& l : *linjetekster)
        linjer << LeesKommatekst(l);
    const bool titelraekke = tabelFlagTil(L, "KolTitler");

    if (b.udskrivning == UdEmailTekst) {
        const QString tre = QStringLiteral("   ");
        const auto raekke = [&tre](const QStringList& f) {
            return f.value(0) + tre + f.value(2) + tre + f.value(3) + tre + f.value(4) + tre + f.value(5);
        };
        QStringList ud;
        if (titelraekke) ud << raekke(titler);
        ud << tabelStreg();
        for (const QStringList& f : linjer)
            ud << raekke(f);
        ud << tabelStreg();
        TDesignElement e = b.element;
        e.Klasse = 3;
        e.Tekst = SkrivKommatekst(ud);
        b.liste->append(e);
        return;
    }

    const int x0 = b.element.X;
    const int y0 = b.element.Y;
    const TTabelMaal maal(ElementSkrift(b.element, b.ppi));
    int w[6] = {};
    for (int k = 0; k < 6; ++k) {
        w[k] = maal.bredde(titler.value(k));
        if (k == 1) continue;
        for (const QStringList& f : linjer)
            w[k] = std::max(w[k], maal.bredde(f.value(k)));
    }
    w[1] = 0;
    const auto kolonne = [&](int felt) {
        return SkrivKommatekst(kolonneraekker(titelraekke, titler.value(felt), linjer, felt));
    };
    const int gap = b.kolonneafstand;
    if (w[0] > 0) {
        TDesignElement e = b.element;
        e.Klasse = 3;
        e.X = x0;
        e.Bredde = w[0];
        e.Hoejrestillet = false;
        e.Tekst = kolonne(0);
        b.liste->append(e);
    }
    int acc = 0;
    // Placed as in the item table, but with two gaps between columns, and a column with nothing in
    // it still takes its gaps.
    for (int felt : {5, 4, 3}) {
        acc += 2 * gap + w[felt];
        TDesignElement e = b.element;
        e.Klasse = 3;
        e.X = 2 * gap + b.sidebredde - acc - b.hoejreMargin;
        e.Bredde = w[felt];
        e.Hoejrestillet = true;
        e.Tekst = kolonne(felt);
        b.liste->append(e);
    }
    TDesignElement tekst = b.element;
    tekst.Klasse = 3;
    tekst.Hoejrestillet = false;
    tekst.X = gap + x0 + w[0];
    const int plads = b.sidebredde - acc - b.hoejreMargin - tekst.X;
    tekst.Bredde = plads;
    // Cutting keeps one row per line, which the count n below relies on. With no room at all the
    // text ends up empty, and that ends the loop.
    QStringList raekker = kolonneraekker(titelraekke, titler.value(2), linjer, 2);
    // Statement texts are cut, never wrapped.
    for (QString& r : raekker)
        while (!r.isEmpty() && maal.bredde(r) > plads)
            r.chop(1);
    tekst.Tekst = SkrivKommatekst(raekker);
    b.liste->append(tekst);
    b.liste->append(tabelSidehoved(b, x0));
    if (tabelFlagTil(L, "Linier")) {
        const int t = titelraekke ? 2 : 0;
        const int n = int(linjer.size());
        b.liste->append(tabelRegel(b, t - 1, x0, y0));
        b.liste->append(tabelRegel(b, t + n, x0, y0));
    }
}

} // namespace kvist
