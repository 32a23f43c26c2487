/*
 * Makes the sample texts a layout shows in the designer before there is a real document to print.
 * LaesProeveTekster fills the label and column lists of a TProeveKilde, SikrProeveEtiketter can
 * have a short label list updated, and Feltproeve then picks a sample by the field's key in the
 * catalogue. Composite fields go on to the functions for the item list, the account statement and
 * the payment code line. Understreger and StorBoksStoerrelse turn measures into the number of
 * underscores and the box size in pixels. Short lists and a missing set are tolerated throughout:
 * they give empty texts.
 */
#include "layouts/design_samples.h"

#include <QFontMetrics>

#include <algorithm>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/payment_ids.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "layouts/design_texts.h"
#include "layouts/document_elements.h"
#include "layouts/label_texts.h"
#include "layouts/layouts_texts.h"
#include "layouts/print_job.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

// The labels are fetched by fixed numbers, up to 52 in this code, so every list is padded to this
// length before it is indexed.
constexpr int kProeveAntalEtiketter = 54;
constexpr int kProeveMomssats = 25;
const char* const kProeveFakturanr = "17003";
const char* const kProeveDebitornr = "85478319";

// Takes its own copy, so the source's list keeps its real length, which SikrProeveEtiketter
// measures. A longer list is not cut.
QStringList proevePolstret(QStringList l) {
    while (l.size() < kProeveAntalEtiketter) l << QString();
    return l;
}

// A label with the VAT rate put in front of its first colon (at its start when it has none).
QString proeveMomsEtiket(const QString& etiket) {
    const qsizetype kolon = etiket.indexOf(u':');
    const QString sats = QStringLiteral(" %1%").arg(kProeveMomssats);
    // "Moms:" becomes "Moms 25%:", the colon staying at the end because mid() starts at it.
    return kolon < 0 ? sats + etiket : etiket.left(kolon) + sats + etiket.mid(kolon);
}

QString proeveDato(const TProeveKilde& k, int dage) {
    // An idag of 0 or less stands for no fixed date, and the current day is used.
    return DateToStr((k.idag > 0 ? k.idag : Today()) + dage);
}

QString proeveUnderstreger(int n) {
    return QString(std::max(n, 0), u'_');
}

bool proeveBegynder(const QString& noegle, const char* start) {
    return noegle.startsWith(QLatin1String(start));
}

// The digit after a key's fixed start ("Fasttekst3" -> 3); 0 when there is none.
int proeveNummer(const QString& noegle, qsizetype fra) {
    const QString rest = noegle.mid(fra);
    // Just one digit is taken: "Fasttekst12" leaves "12" and gives 0, like a key with no number.
    return rest.size() == 1 && rest[0].isDigit() ? rest[0].digitValue() : 0;
}

QString proeveFirmaadresse(const TProeveKilde& k) {
    return k.egenskaber ? k.egenskaber->Adresse.join(u'\n') : QString();
}

} // namespace

void LaesProeveTekster(TProeveKilde& k) {
    const NavnVaerdiListe fil = LaesEtiketfil();
    const auto liste = [&fil](TTeksterTilstand t) {
        // The keys end in "0", so the samples always use set 0 of the label file. A missing key
        // gives an empty list, not an error.
        const QString v = fil.vaerdi(TeksterPraefiks(t) + QStringLiteral("0"));
        return v.isEmpty() ? QStringList() : LeesKommatekst(v);
    };
    k.etiketter = liste(TTeksterTilstand::Etiketter);
    k.vareKolonner = liste(TTeksterTilstand::Varekolonner);
    k.kontoudtogKolonner = liste(TTeksterTilstand::Kontoudtogkolonner);
}

void SikrProeveEtiketter(TProeveKilde& k, BeskedSvarer& svarer, const std::function<bool()>& opdaterEtiketter) {
    // Each OK of the editor reads the lists again and looks once more; an editor that cannot make
    // the list longer (a label file the update does not reach) must not ask forever, so after an
    // OK that changed nothing the short list is used.
    qsizetype foer = -1;
    // With 40 labels and an update that changes nothing, the second look finds foer equal to 40
    // and stops; growth from 40 to 50 asks once more.
    while (k.etiketter.size() < kProeveAntalEtiketter && k.etiketter.size() != foer) {
        foer = k.etiketter.size();
        svarer.Besked(txt::NyeStandardetiketter(), txt::Information(), MB_OK | MB_ICONINFORMATION);
        // Without an editor to call, or when it is cancelled, the list stays short; the sample
        // functions pad it themselves.
        if (!opdaterEtiketter || !opdaterEtiketter()) return;
        LaesProeveTekster(k);
    }
}

QStringList VisteEtiketter(const TDesign& d, const QStringList& etiketter) {
    // Labels switched off still give 54 empty entries, so callers can index the result without
    // asking.
    if (!d.etiket) return QStringList(kProeveAntalEtiketter);
    QStringList l = proevePolstret(etiketter);
    const std::vector<TFeltDef>& katalog = FeltKatalog(d.tilstand);
    // d.felter runs parallel to the catalogue, entry by entry, and may be shorter. A negative
    // etiket means the field has no label; a label shared by several fields disappears as soon as
    // one of them excludes it.
    for (size_t i = 0; i < katalog.size() && i < d.felter.size(); ++i)
        if (d.felter[i].ExclText && katalog[i].etiket >= 0 && katalog[i].etiket < l.size())
            l[katalog[i].etiket].clear();
    return l;
}

QString OCRLinjeProeve(const TDesign& d, const TProeveKilde& k) {
    // Stands in for the properties when no set is open, so the fields below can be read without a
    // null check.
    static const RegnskabsEgenskaber tomme;
    const RegnskabsEgenskaber& e = k.egenskaber ? *k.egenskaber : tomme;
    bool ok = false;
    int cifre = e.IDCifre.toInt(&ok);
    // An empty or unreadable digit count becomes 0 and is passed on as such; whether it can be
    // used is left to OCRLinje.
    if (!ok) cifre = 0;
    QString id;
    switch (d.betalingsId) {
    // 1 uses the customer number alone, 2 joins customer and invoice number, and anything else
    // gives the invoice number.
    case 1:
        id = QLatin1String(kProeveDebitornr);
        break;
    case 2:
        id = SammensatBetalingsId(QLatin1String(kProeveDebitornr), QLatin1String(kProeveFakturanr), cifre);
        break;
    default:
        id = QLatin1String(kProeveFakturanr);
        break;
    }
    const QString konto = d.betalingsKonto == 1 ? e.Krednr : e.Giro;
    try {
        return OCRLinje(e.Giroart, cifre, konto, id.toLongLong());
    } catch (const KvistError&) {
        // A payment-ID length the code line cannot carry: the sample shows nothing rather than
        // stopping the designer.
        return {};
    }
}

QString VarelisteProeve(const TDesign& d, const TProeveKilde& k, int understreger) {
    const QStringList titler = proevePolstret(k.vareKolonner);
    const QStringList etiketter = proevePolstret(k.etiketter);
    const QString tre(3, u' ');
    // The optional columns in their order with their title numbers.
    const std::pair<bool, int> kolonner[] = {{d.locationKol, 10}, {d.antalKol, 3}, {d.enhedKol, 4}, {d.prisKol, 5},
                                             {d.rabatKol, 6},     {d.momsKol, 7},  {d.beloebKol, 8}};
    QString t;
    if (d.kolTitler) {
        if (d.vareNrKol) t += titler[0] + tre;
        t += titler[1] + QString(20, u' ');
        for (const auto& [til, nr] : kolonner)
            if (til) t += titler[nr] + tre;
        t += u'\n';
    }
    if (d.linier) t += proeveUnderstreger(understreger);
    t += u'\n';
    if (d.vareNrKol) t += QStringLiteral("10   ");
    t += txt::ProeveVarelinjeTekst();
    if (d.locationKol) t += txt::ProeveVarelinjePlacering();
    if (d.antalKol) t += QStringLiteral("        1 ");
    if (d.enhedKol) t += txt::ProeveVarelinjeEnhed();
    if (d.prisKol) t += QStringLiteral("      1.196,00");
    if (d.momsKol) t += QStringLiteral("      299,00");
    if (d.beloebKol) t += QStringLiteral("   1.196,00");
    if (d.linier) t += u'\n' + proeveUnderstreger(understreger);
    // The amounts belong together: 25% of 1.196,00 is 299,00, and the sum is 1.495,00. A change of
    // kProeveMomssats alters only the label, so these texts must be changed with it.
    if (d.sum) {
        const QString streg = d.linier ? QStringLiteral("\n________________") : QString();
        t += u'\n' + etiketter[21] + QStringLiteral(" 1.196,00");
        t += u'\n' + proeveMomsEtiket(etiketter[22]) + QStringLiteral(" 299,00") + streg;
        t += u'\n' + etiketter[23] + QStringLiteral(" 1.495,00") + streg;
    }
    return t + QStringLiteral("\n\n") + txt::ProeveBeregnesVedUdskrivning();
}

QString KontoudtogProeve(const TDesign& d, const TProeveKilde& k, int understreger) {
    QString t;
    if (d.kolTitler) {
        QStringList titler = k.kontoudtogKolonner;
        // Six titles are needed because index 5 is read below. A shorter list is replaced as a
        // whole, not padded, so the columns do not end up partly nameless; entry 1 is not printed.
        if (titler.size() < 6)
            titler = QStringList{txt::Dato(), QString(), txt::Tekst(), txt::Debet(), txt::Kredit(), txt::Saldo()};
        t += titler[0] + QString(9, u' ') + titler[2] + QString(23, u' ') + titler[3] + QString(6, u' ') + titler[4] +
             QString(6, u' ') + titler[5] + u'\n';
    }
    if (d.linier) t += proeveUnderstreger(understreger);
    t += u'\n' + txt::ProeveKontoudtogLinje1() + u'\n' + txt::ProeveKontoudtogLinje2() + u'\n' +
         txt::ProeveKontoudtogLinje3();
    if (d.linier) t += u'\n' + proeveUnderstreger(understreger);
    return t + QStringLiteral("\n\n") + txt::ProeveBeregnesVedUdskrivning();
}

QString Feltproeve(const TDesign& d, int felt, const TProeveKilde& k, int understreger) {
    const std::vector<TFeltDef>& katalog = FeltKatalog(d.tilstand);
    // The catalogue belongs to the design's tilstand, so a field number is only valid for that
    // one. A number outside it, or a picture field, has no text to show.
    if (felt < 0 || size_t(felt) >= katalog.size() || katalog[size_t(felt)].grafik) return {};
    const QString& n = katalog[size_t(felt)].noegle;
    // E has the excluded labels blanked, so a field can put its label in front without looking at
    // its own setting.
    const QStringList E = VisteEtiketter(d, k.etiketter);
    static const RegnskabsEgenskaber tomme;
    const RegnskabsEgenskaber& e = k.egenskaber ? *k.egenskaber : tomme;
    const auto er = [&n](const char* noegle) { return n == QLatin1String(noegle); };

    if (er("Bilagsnavn")) {
        // The accounts cover page is named after the open set.
        TTitelKontekst titel;
        if (k.egenskaber) titel.saetNavn = k.egenskaber->Navn;
        return DokumenttypeNavn(d.bilagType, 0, titel);
    }
    if (er("Dato")) return E[18] + proeveDato(k, 0);
    if (er("Bilagsdato")) return E[19] + proeveDato(k, 0);
    if (er("Forfaldsdatofaktura")) return E[20] + proeveDato(k, 14);
    // The payment slip's date has no label and a two-digit year, 14 days ahead like the due date
    // above.
    if (er("ForfaldsdatogiroFIkort"))
        return SerialToQDate((k.idag > 0 ? k.idag : Today()) + 14).toString(QStringLiteral("dd.MM.yy"));
    if (er("Fakturanummer") || er("Fakturanummerkopi")) return E[11] + QLatin1String(kProeveFakturanr);
    if (er("Ordrenummer")) return E[14] + QLatin1String(kProeveFakturanr);
    if (er("Tilbudnummer")) return E[15] + QLatin1String(kProeveFakturanr);
    if (er("Debitorkreditornr")) return E[16] + QLatin1String(kProeveDebitornr);
    if (er("Kreditorsbilagsnr")) return E[13] + QStringLiteral("42537");
    if (er("Fakturabelb")) return E[23] + QStringLiteral("1.495,00");
    if (er("Fakturamomsbelb")) return proeveMomsEtiket(E[22]) + QStringLiteral("299,00");
    if (er("Fakturanettobelb")) return E[21] + QStringLiteral("1.196,00");
    if (er("Valuta")) return E[24] + k.basisValuta;
    if (er("Vgt")) return E[52] + QStringLiteral("200,000");
    if (er("Rumfang")) return E[51] + QStringLiteral("1,500");
    // 149500 is the sample total 1.495,00 in hundredths; the two must be kept alike.
    if (er("Belbcheckcifre")) return Modulus97Kontrol(149500);
    if (er("Belb") || er("Belbkopi"))
        return d.decSep ? AdskilOere(QStringLiteral("1.495,00")) : QStringLiteral("1.495,00");
    if (er("Modtager") || er("Modtagerkopi")) return txt::ProeveModtager();
    if (er("Leveringsadresse")) return E[35] + u'\n' + txt::ProeveLeveringsadresse();
    if (proeveBegynder(n, "Fakturabrugerfelt")) {
        // 17 is the length of "Fakturabrugerfelt". The numbers 1 to 6 take labels 43 to 48, and
        // any other key ending gives an empty sample.
        const int nr = proeveNummer(n, 17);
        return nr >= 1 && nr <= 6 ? E[42 + nr] + txt::ProeveFeltvaerdi() : QString();
    }
    if (er("Forfaldentilbetaling")) return E[39] + QStringLiteral("1.243,60");
    if (er("Forfalderdennemned")) return E[40] + QStringLiteral("1.443,60");
    if (er("CVRnummer")) return E[26] + e.SE;
    if (er("CPRnummer")) return E[25] + e.CPR;
    if (er("Afsender") || er("Afsenderkopi")) return e.Firmanavn + u'\n' + proeveFirmaadresse(k);
    if (er("Firmanavn")) return e.Firmanavn;
    if (er("Firmaadresse")) return proeveFirmaadresse(k);
    if (er("Firmaoplysninger")) {
        // The company details use many labels in one field, so HentFirmaoplysninger gets the full
        // list and a flag instead of E, where other fields' exclusions would leave gaps.
        const bool udenEtiketter = size_t(felt) < d.felter.size() && d.felter[size_t(felt)].ExclText;
        return HentFirmaoplysninger(proevePolstret(k.etiketter), d.etiket && !udenEtiketter, e).join(u'\n');
    }
    if (er("OCRlinje")) return OCRLinjeProeve(d, k);
    if (proeveBegynder(n, "Fasttekst")) {
        const QString tekst = FastTekst(d, proeveNummer(n, 9), 0);
        // The fixed text is stored as comma text, one entry per line of the field.
        return tekst.isEmpty() ? QString() : LeesKommatekst(tekst).join(u'\n');
    }
    if (er("Vareliste")) return VarelisteProeve(d, k, understreger);
    if (er("Kontoudtog")) return KontoudtogProeve(d, k, understreger);
    return {};
}

int Understreger(int breddePx, const QFont& font) {
    // The line is drawn with the glyph's exact advance, not a whole pixel: a rounded-up advance
    // would leave the rule short of the right margin.
    const qreal streg = QFontMetricsF(font).horizontalAdvance(u'_');
    // Rounded down so that the rule never runs past the box: 100 px at 6.4 px each gives 15. A
    // zero advance or width gives no underscores and avoids the division.
    return streg > 0 && breddePx > 0 ? int(breddePx / streg) : 0;
}

QSize StorBoksStoerrelse(const TDesign& d, int venstrePx, int ppi, int zoom) {
    // A paper number outside the table is moved to the nearest end, which keeps the two lookups
    // within bounds.
    const int papir = std::clamp(d.papir, 0, AntalPapirStoerrelser - 1);
    int bredde = PapirStoerrelser[size_t(papir)].bredde;
    int hoejde = PapirStoerrelser[size_t(papir)].hoejde;
    if (d.retning == 1) std::swap(bredde, hoejde);
    // 2540 is 25.4 mm to the inch times 100 for the zoom in percent: 210 mm at 96 ppi and zoom 100
    // gives 793 px. The product is formed in 64 bits so that high resolutions and zooms do not
    // overflow.
    const auto px = [ppi, zoom](int mm) { return int(qint64(mm) * ppi * zoom / 2540); };
    // venstrePx is already in pixels and is not scaled again, unlike the right margin in
    // millimetres. The height is a fifth of the page, and a left edge beyond the right margin
    // gives width 0, not a negative size.
    return QSize(std::max(0, px(bredde) - venstrePx - px(d.hoejreMargin)), std::max(0, px(hoejde) / 5));
}

} // namespace kvist
