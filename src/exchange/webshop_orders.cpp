/*
 * Turns webshop orders into unposted invoices. ImporterWebshopOrdrer first retries the orders that
 * failed earlier and then fetches the new ones; each fetched order that needs handling goes
 * through WebshopOrdreTilKort, which finds or makes the debtor card, and the card line it returns
 * feeds WebshopOrdreTilFaktura. The last order number and the failed orders live in the status
 * file, and they are handed along with the invoice so that both are stored together.
 * TjekWebshopOrdreIndstillinger checks the booking settings separately and is not called by the
 * import.
 */
#include "exchange/webshop_orders.h"

#include <QDate>
#include <QFileInfo>
#include <QSet>

#include "cards_items/card_editor.h"
#include "cards_items/card_file.h"
#include "cards_items/card_lists.h"
#include "cards_items/item_records.h"
#include "documents/document_lines.h"
#include "documents/documents_texts.h"
#include "documents/orders.h"
#include "exchange/webshop_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/document_header.h"
#include "foundation/errors.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/payment_ids.h"
#include "foundation/text_file.h"
#include "ledger/chart.h"
#include "ledger/lookups.h"
#include "sets/currency.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// Positions in the comma text of a card (31) and of an item (27, 4 and 24). The 27 among the
// card's user fields below has nothing to do with the item field of the same number.
constexpr int kWebshopKortKundenr = 31;
constexpr int kWebshopVarenrMarke = 27;
constexpr int kWebshopVareKontofelt = 4;
constexpr int kWebshopStykliste = 24;
// The card fields of user fields 1 to 4.
constexpr std::array<int, 4> kWebshopBrugerfelter{7, 14, 18, 27};

// A number text of the service ("12.50") read as a number; nothing when it is none.
std::optional<double> webshopTal(const QString& tekst) {
    double v = 0;
    QString t = tekst.trimmed();
    // With a comma as DecimalSeparator "12.50" becomes "12,50" and reads as 12.5. No number gives
    // nothing and not 0, so the callers choose: 0 for price and VAT, 1 for a quantity, a refusal
    // for a VAT rate.
    t.replace(u'.', DecimalSeparator);
    if (t.isEmpty() || !TryStrToFloat(t, v)) return std::nullopt;
    return v;
}

// The same four fields as TWebshopResultat::KommaTekst. Number 0 gives an empty key, which marks a
// line about the import as a whole and not about one order.
QString webshopResultat(qint64 nr, const QString& tekst) {
    return SkrivKommatekst({nr > 0 ? QString::number(nr) : QString(), txt::WebshopInfotypeFejl(), tekst, QString()});
}

QString webshopKundenrFil(const QString& mappe) {
    return FilIMappe(mappe, txt::WebshopKundenrFil());
}

// The customer numbers of "custno_webshop.dat"; none when the file is missing.
QStringList webshopKendteKunder(const QString& mappe) {
    const QString fil = webshopKundenrFil(mappe);
    return QFileInfo::exists(fil) ? LaesTekstfil(fil) : QStringList();
}

// The first card whose webshop customer number is nr, when the file knows the customer.
int webshopKortForKunde(const KortLister& kort, const QString& mappe, const QString& nr) {
    // The file is read anew on every call, so a customer added earlier in the same import is
    // found. A card carrying the number does not count when the file lacks it.
    if (!webshopKendteKunder(mappe).contains(nr)) return -1;
    for (int i = 0; i < kort.KortListe.size(); ++i)
        if (HentFelt(kort.KortListe.at(i), kWebshopKortKundenr) == nr) return i;
    return -1;
}

QStringList webshopIkkeTomme(std::initializer_list<QString> linjer) {
    QStringList ud;
    for (const QString& l : linjer)
        if (!l.isEmpty()) ud.append(l);
    return ud;
}

// The delivery address lines of an order.
QStringList webshopLeveringslinjer(const TWebshopOrdre& o) {
    // Two empty parts must give an empty text: the joining blank alone would pass the filter below
    // and leave a blank address line.
    const QString navn = o.Felt(25).isEmpty() && o.Felt(26).isEmpty() ? QString() : o.Felt(25) + u' ' + o.Felt(26);
    const QString postnrBy =
        o.Felt(29).trimmed().isEmpty() && o.Felt(30).isEmpty() ? QString() : o.Felt(29).trimmed() + u' ' + o.Felt(30);
    return webshopIkkeTomme({navn, o.Felt(27), o.Felt(28), postnrBy, o.Felt(31)});
}

// The order's name, address and contact data written into card fields.
void webshopUdfyldKort(const TWebshopOrdre& o, const TWebshopKortKontekst& k, QStringList& f, bool nyt) {
    const QString navn = o.Felt(17) + u' ' + o.Felt(18);
    // A company name in field 19 makes the order a company's: that name heads the card and the
    // person goes to the attention field. Otherwise the person is the card name and the attention
    // field is emptied.
    const bool firma = !o.Felt(19).isEmpty();
    f[KfNavn] = firma ? o.Felt(19) : navn;
    f[KfAtt] = firma ? navn : QString();
    // The user fields named for a CVR number (a company) or a CPR number (a private customer).
    const QString noegle = firma ? QStringLiteral("cvr") : QStringLiteral("cpr");
    // A user field is matched by its caption, so "CVR-nr." takes the number of a company. On a new
    // card an empty number is not written; on a known card it clears the field.
    for (int i = 0; i < 4; ++i)
        if (k.Brugerfeltnavne[size_t(i)].contains(noegle, Qt::CaseInsensitive) && (!nyt || !o.Felt(12).isEmpty()))
            f[kWebshopBrugerfelter[size_t(i)]] = o.Felt(12);
    f[KfAdresse] = SkrivKommatekst(webshopIkkeTomme({o.Felt(20), o.Felt(21)}));
    f[KfPostnr] = o.Felt(22);
    f[KfBy] = o.Felt(23);
    f[KfLand] = o.Felt(24) != QLatin1String("DK") ? LandenavnFraKode(o.Felt(24)) : QString();
    f[8] = o.Felt(14);
    f[12] = o.Felt(15);
    f[13] = o.Felt(16);
    // A comma text inside one card field; WebshopOrdreTilFaktura later copies field 17 whole into
    // the invoice texts.
    f[17] = SkrivKommatekst(webshopLeveringslinjer(o));
    f[KfWebshop] = QStringLiteral("1");
}

} // namespace

// Each control character, such as a tab or a line break, becomes one blank, so a value from the
// service stays on one line. Text that must be split into lines has to be split before this call.
QString WebshopFeltTekst(const QString& tekst) {
    QString t = tekst;
    for (QChar& c : t)
        if (c.category() == QChar::Other_Control) c = u' ';
    return t;
}

// A field the order does not have reads as empty, so callers need no separate test for a missing
// one.
QString TWebshopOrdre::Felt(int nr) const {
    const auto it = Tekster.find(nr);
    return it == Tekster.end() ? QString() : WebshopFeltTekst(it->second);
}

QString WebshopAntal(const QString& antal) {
    QString t = antal;
    t.replace(u'.', DecimalSeparator);
    // Without this return the loop below would eat the zeros of a whole number and turn "100" into
    // "1". With decimals "2.500" becomes "2,5", and "3.000" becomes "3," and then "3" when the
    // separator is a comma.
    if (!t.contains(DecimalSeparator)) return t;
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(DecimalSeparator)) t.chop(1);
    return t;
}

// The VAT amount covers the whole line, so it is divided by the quantity before it is taken off
// the unit price. A price of 10 with VAT 2 for 3 pieces gives 10 - 0.66667, rounded to 9.3333. A
// price without VAT is returned as it was read.
QString WebshopNettoEnhedspris(const QString& pris, const QString& moms, const QString& antal, bool inklMoms) {
    const double p = webshopTal(pris).value_or(0);
    if (!inklMoms) return FloatToStr(p);
    const double v = webshopTal(moms).value_or(0);
    double n = webshopTal(antal).value_or(1);
    // A quantity of 0 would divide by zero; it counts as 1, like an unreadable one.
    if (n == 0) n = 1;
    // Rounded to ten-thousandths, so 125 - 50 / 2 reads 100 and not 99.99999.
    return FloatToStr(double(RoundHalfAway((long double)(p - v / n) * 10000)) / 10000.0);
}

// Gives the message for the first fault found, or nothing when the settings can be used. Each of
// the two table rows needs an item or an account, and a row with an account alone skips the item
// checks.
std::optional<QString> TjekWebshopOrdreIndstillinger(const TWebshopOrdreIndstillinger& s, const QStringList& vareListe,
                                                     const QStringList& debitorgrupper, const TIniStrList& ini) {
    if (s.MomsLinjevis) return txt::WebshopMomsLinjevis();
    for (int r = 0; r < 2; ++r)
        if (s.Varenr[size_t(r)].isEmpty() && s.Konto[size_t(r)].isEmpty()) return txt::WebshopTabelMangler();
    const QString afsnit = QStringLiteral("\r\n\r\n");
    for (int r = 0; r < 2; ++r) {
        const QString& nr = s.Varenr[size_t(r)];
        if (nr.isEmpty()) continue;
        const QString ugyldig = txt::Udfyld(txt::WebshopUgyldigtVarenr(), {s.RaekkeNavn[size_t(r)]});
        const int i = FindVare(vareListe, nr);
        if (i < 0) return txt::WebshopTabelMangler() + afsnit + ugyldig;
        const QString brug = HentFelt(vareListe.at(i), kWebshopStykliste);
        // The empty type is tested by itself because contains() is true for an empty text.
        if (brug.isEmpty() || !QStringLiteral("0,1,2").contains(brug))
            return txt::WebshopTabelMangler() + afsnit + ugyldig + afsnit + txt::WebshopStyklistetype();
    }
    if (s.Debitorgruppe.isEmpty() || !debitorgrupper.contains(s.Debitorgruppe, Qt::CaseInsensitive))
        return txt::WebshopIngenStandardgruppe() + afsnit + txt::WebshopVaelgGruppe();
    // A group that names no currency falls back to the base currency and so passes.
    const QString valuta =
        ini.ReadString(QStringLiteral("DebGrp\\%1").arg(s.Debitorgruppe), QStringLiteral("Valuta"), s.Basisvaluta);
    if (valuta != s.Basisvaluta) return txt::WebshopGruppeValuta();
    return std::nullopt;
}

// Gives the card line the invoice is made from, or nothing when a new card is refused. The card
// lists are changed in memory and KortAendret is told. For a known customer the returned line
// carries the order's data even when the stored card keeps its own.
std::optional<QString> WebshopOrdreTilKort(const TWebshopOrdre& ordre, TWebshopKortKontekst& k) {
    KortLister& kort = *k.Kort;
    const QString kundenr = QString::number(ordre.Kundenr);
    const int indeks = webshopKortForKunde(kort, k.Mappe, kundenr);

    if (indeks < 0) {
        // A new debtor card in the webshop's group, numbered as the card editor numbers it.
        QStringList f = KortFelter(QString());
        f[KfNr] = QString::number(ForeslaaKortnr(kort.BrugteKortnr));
        f[KfDebitor] = QStringLiteral("1");
        f[KfKreditor] = QStringLiteral("0");
        // Needs the card number set above, as the account number is suggested from it.
        f[KfDebitornr] = QString::number(ForeslaaKontonr(f[KfNr], QString(), QString(), kort.BrugteDebKredKonti));
        f[KfDebGruppe] = k.Debitorgruppe;
        f[KfSpaerret] = QStringLiteral("0");
        webshopUdfyldKort(ordre, k, f, true);
        // This field is what webshopKortForKunde searches for at the customer's next order.
        f[kWebshopKortKundenr] = kundenr;

        TKortIndtastning ind;
        ind.Nr = f[KfNr];
        ind.KraevetArt = KraevetDebitor;
        ind.Debitor = true;
        ind.Debitornr = f[KfDebitornr];
        ind.DebGruppe = f[KfDebGruppe];
        // A message from the check ends the attempt before the customer file or the lists are
        // touched, so a refused card leaves nothing behind.
        if (TjekKort(ind, kort.BrugteKortnr, kort.BrugteDebKredKonti, kort.Grupper, k.HarPosteringer))
            return std::nullopt;

        // The customer is remembered first: a card written without it would never be found again.
        QStringList kendte = webshopKendteKunder(k.Mappe);
        kendte.append(kundenr);
        SkrivTekstfil(webshopKundenrFil(k.Mappe), kendte);
        if (!kort.BrugteDebKredKonti.contains(f[KfDebitornr])) kort.BrugteDebKredKonti.add(f[KfDebitornr]);
        // The next new customer of the same import gets suggestions from these lists, so the
        // numbers must be marked as used at once.
        kort.BrugteKortnr.add(f[KfNr]);
        const QString linje = SkrivKommatekst(f);
        IndsaetKortSorteret(f[KfNavn], linje, kort.KortListe);
        if (k.KortAendret) k.KortAendret();
        return linje;
    }

    // The known customer's card, with the order's data.
    QStringList forrige = KortFelter(kort.KortListe.at(indeks));
    QStringList f = forrige;
    webshopUdfyldKort(ordre, k, f, false);
    forrige[KfWebshop] = QStringLiteral("1");
    const QString ny = SkrivKommatekst(f);
    // Without "update the cards" the card keeps its own data; only its webshop mark is set.
    const QStringList& gemt = k.OpdaterKunde ? f : forrige;
    const QString gemtLinje = SkrivKommatekst(gemt);
    const QString nr = f[KfNr];
    // Taken out and inserted again because the name, which decides the place in the list, may have
    // changed. The index is stale from here on.
    kort.KortListe.removeAt(indeks);
    // The search result holds its own copy of the line, so it is replaced too, at its old place.
    for (QString& l : kort.KortSoegeresultat)
        if (HentFelt(l, KfNr) == nr) {
            l = gemtLinje;
            break;
        }
    IndsaetKortSorteret(gemt[KfNavn], gemtLinje, kort.KortListe);
    if (k.KortAendret) k.KortAendret();
    return ny;
}

namespace {

// The order lines, freight, fee and text rows of an invoice, and the checks on the way.
class TWebshopFakturabygger {
public:
    // Keeps references to the order and the context, so both must outlive the builder. m_lk is the
    // line context inside k.Ordre.
    TWebshopFakturabygger(const TWebshopOrdre& o, TWebshopFakturaKontekst& k, double dato)
        : m_o(o), m_k(k), m_lk(k.Ordre->Linjer), m_dato(dato) {}

    // Builds the rows in a fixed order: goods, freight, fee, payment reference, order number. The
    // first fault ends the work and gives its message; the rows collected so far must then not be
    // used.
    std::optional<QString> Linjer() {
        const QString O = txt::WebshopOrdreIkkeIndlaest();
        const QStringList kontoNavne = m_lk.Kontoplanen ? m_lk.Kontoplanen->kontoNavne() : QStringList();
        for (const TWebshopOrdrelinje& ol : m_o.Linjer) {
            const QString varenr = WebshopFeltTekst(ol.Varenr);
            const int i = m_lk.VareListe ? FindVare(*m_lk.VareListe, varenr) : -1;
            // An item marked "0" in field 27 is reported just like one that does not exist.
            if (i < 0 || HentFelt(m_lk.VareListe->at(i), kWebshopVarenrMarke) == QLatin1String("0"))
                return O + u' ' + txt::Udfyld(txt::WebshopVareMangler(), {varenr});
            const QStringList vare = LeesKommatekst(m_lk.VareListe->at(i));
            const std::optional<qint64> konto = TryParseInteger(vare.value(kWebshopVareKontofelt));
            if (!konto || !KontoFindes(kontoNavne, *konto))
                return O + u'-' + txt::Udfyld(txt::WebshopVareKonto(), {varenr});
            QString kode;
            if (m_lk.Kontoplanen) KontoMomskode(*m_lk.Kontoplanen, *konto, kode);
            // The VAT code of the item's account must be the one the webshop used, or the invoice
            // would be calculated on other terms than the order.
            if (kode != WebshopFeltTekst(ol.Momskode)) return txt::Udfyld(txt::WebshopVareMomskode(), {varenr});

            QStringList l(kLinjefelter);
            l[0] = vare.value(0);
            l[1] = WebshopFeltTekst(ol.Tekst);
            l[3] = WebshopAntal(WebshopFeltTekst(ol.Antal));
            l[5] = WebshopNettoEnhedspris(ol.Pris, ol.Moms, ol.Antal, m_o.InklMoms);
            QStringList vf = vare;
            // Padded so that the item has its full number of fields even when its line was stored
            // with fewer.
            while (vf.size() < kVarefelter)
                vf.append(QString());
            SaetVareIBilagslinje(vf, l, QStringLiteral("DKK"), false, false, m_lk);
            // Set once more after the item has been filled in, so that the text and price of the
            // order stand whatever that call put there.
            l[1] = WebshopFeltTekst(ol.Tekst);
            l[5] = WebshopNettoEnhedspris(ol.Pris, ol.Moms, ol.Antal, m_o.InklMoms);
            l[6] = QString();
            if (!beregn(l)) return txt::Udfyld(txt::WebshopVareMomssats(), {varenr});
            // Field 10 is compared after the calculation, so beregn has to come first.
            if (!sammeSats(l, ol.Momssats)) return txt::Udfyld(txt::WebshopVareMomssats(), {varenr});
            m_linjer.append(SkrivKommatekst(l));
        }
        if (auto fejl = gebyr(0, 32, 36, 35, 6, txt::WebshopFragtmetode())) return fejl;
        if (auto fejl = gebyr(1, 33, 39, 38, 8, txt::WebshopBetalingsmetode())) return fejl;
        if (!m_o.Felt(11).isEmpty()) tekstlinje(txt::WebshopBetalingsreference() + QStringLiteral(": ") + m_o.Felt(11));
        tekstlinje(txt::WebshopOrdrenr() + QStringLiteral(": ") + QString::number(m_o.Nr));
        return std::nullopt;
    }

    const QStringList& linjer() const { return m_linjer; }

private:
    // Turns an exception from the calculation into false, so the caller can answer with a message
    // naming the item or the fee.
    bool beregn(QStringList& l) {
        try {
            BeregnBilagslinje(l, m_dato, m_lk);
            return true;
        } catch (const KvistError&) {
            return false;
        }
    }

    // Compared as numbers with a small tolerance, so "25.00" equals "25". An empty rate on the
    // line counts as 0, but an empty or unreadable rate from the webshop never matches.
    static bool sammeSats(const QStringList& l, const QString& webshopSats) {
        double sats = 0;
        const std::optional<double> ws = webshopTal(webshopSats);
        if (!TryStrToFloat(l.value(10).isEmpty() ? QStringLiteral("0") : l.value(10), sats) || !ws) return false;
        return qAbs(sats - *ws) < 0.00001;
    }

    void tekstlinje(const QString& tekst) {
        QStringList l(kLinjefelter);
        l[1] = tekst;
        m_linjer.append(SkrivKommatekst(l));
    }

    // The freight (raekke 0) or the payment fee (1): a priced row on the booking table's item and
    // account, or only its text when the amount is 0.
    std::optional<QString> gebyr(int raekke, int prisfelt, int momsfelt, int satsfelt, int tekstfelt,
                                 const QString& navn) {
        // The quantity is 1, so the whole VAT amount comes off: 50 including 10 in VAT gives 40.
        const QString pris = WebshopNettoEnhedspris(m_o.Felt(prisfelt), m_o.Felt(momsfelt), QStringLiteral("1"),
                                                     m_o.InklMoms);
        double beloeb = 0;
        TryStrToFloat(pris, beloeb);
        // No amount means no row to book: the item, account and VAT rate are not looked at, and an
        // unreadable price ends here too.
        if (beloeb == 0) {
            if (!m_o.Felt(tekstfelt).isEmpty()) tekstlinje(m_o.Felt(tekstfelt));
            return std::nullopt;
        }
        QStringList l(kLinjefelter);
        const QString& varenr = m_k.Varenr[size_t(raekke)];
        const QString& konto = m_k.Konto[size_t(raekke)];
        if (!varenr.isEmpty()) {
            l[0] = varenr;
            const int i = m_lk.VareListe ? FindVare(*m_lk.VareListe, varenr) : -1;
            if (i >= 0) {
                QStringList vf = LeesKommatekst(m_lk.VareListe->at(i));
                while (vf.size() < kVarefelter)
                    vf.append(QString());
                if (!konto.isEmpty()) l[2] = konto;
                SaetVareIBilagslinje(vf, l, QStringLiteral("DKK"), false, false, m_lk);
            }
        }
        // Set after the item has been filled in, so the account of the booking table wins over the
        // item's own.
        if (!konto.isEmpty()) l[2] = konto;
        l[1] = m_o.Felt(tekstfelt);
        l[3] = QStringLiteral("1");
        l[5] = pris;
        l[6] = QString();
        const QString fejl = txt::Udfyld(txt::WebshopGebyrMomssats(), {navn});
        if (!beregn(l) || !sammeSats(l, m_o.Felt(satsfelt))) return fejl;
        m_linjer.append(SkrivKommatekst(l));
        return std::nullopt;
    }

    const TWebshopOrdre& m_o;
    TWebshopFakturaKontekst& m_k;
    const TBilagslinjeKontekst& m_lk;
    double m_dato;
    QStringList m_linjer;
};

} // namespace

// Gives nothing when the invoice was made, else the reason it was not. Every check comes before
// OpretBilag, so an order refused by one of them creates no document.
std::optional<QString> WebshopOrdreTilFaktura(const TWebshopOrdre& ordre, const QString& kortlinje,
                                              TWebshopFakturaKontekst& k, BeskedSvarer& svarer,
                                              const std::vector<std::pair<QString, QString>>& statusMed) {
    const QString O = txt::WebshopOrdreIkkeIndlaest();
    const QStringList kort = KortFelter(kortlinje);
    if (kort[KfSpaerret] == QLatin1String("1")) return O + u' ' + txt::DebitorLaast();
    TOrdreKontekst& ok = *k.Ordre;
    const TIniStrList tomIni;
    const TIniStrList& ini = ok.Ini ? *ok.Ini : tomIni;
    const QString gruppe = QStringLiteral("DebGrp\\") + kort[KfDebGruppe];
    const QString valuta = ini.ReadString(gruppe, QStringLiteral("Valuta"), ok.Linjer.Basisvaluta);
    if (valuta != QLatin1String("DKK")) return O + u' ' + txt::WebshopKundegruppeValuta();
    // The upper limit is the largest quint32, so the conversion further down cannot cut the
    // number.
    const std::optional<qint64> debitornr = TryParseInteger(kort[KfDebitornr], 1, 0xFFFFFFFFLL);
    const QDate d = QDate::fromString(ordre.Felt(4).trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!debitornr || !d.isValid()) return O;
    const double dato = QDateToSerial(d);

    TWebshopFakturabygger bygger(ordre, k, dato);
    if (std::optional<QString> fejl = bygger.Linjer()) return fejl;
    const QString linjer = SkrivKommatekst(bygger.linjer());
    const TBilagstotaler tot = BeregnBilagstotaler(linjer, false);
    QString total = FormatAmount(tot.Brutto);
    // The totals are compared as text: with Danish separators "1.234,50" becomes "1234.50". The
    // thousand separators must go first, or the new decimal point would be removed with them.
    total.remove(ThousandSeparator).replace(DecimalSeparator, u'.');
    if (ordre.Felt(43).trimmed() != total) return O + u' ' + txt::WebshopTotalForskellig();

    TFakturaRec rec = BygFakturaRec(quint32(*debitornr), 0, dato, BeregnForfaldsdato(ini, gruppe, dato),
                                    tot.Brutto.value(), tot.Moms.value(), HentSprogkode(ini, gruppe), valuta, 0, ok);
    SaetWebshopOrdre(rec.Flag, true);
    TFakturaTekster t;
    t[0] = SkrivKommatekst(KortAdresseblok(kort));
    t[1] = kort[17];
    QStringList note;
    // Read from Tekster directly because Felt() would turn the line breaks into blanks before the
    // split. Each line is then cleaned and trimmed, and blank ones are dropped.
    for (const QString& l : ordre.Tekster.count(10) ? ordre.Tekster.at(10).split(u'\n') : QStringList())
        if (!WebshopFeltTekst(l).trimmed().isEmpty()) note.append(WebshopFeltTekst(l).trimmed());
    t[2] = SkrivKommatekst(note);
    for (int i = 0; i < 6; ++i) {
        const int felt = ok.BrugerfeltKortfelt[size_t(i)];
        const QString v = felt >= 0 && felt < kort.size() ? kort.at(felt) : QString();
        // The six user fields lie in two runs: the first two go to texts 4 and 5, the other four
        // to 9 to 12. A field number outside the card gives an empty text.
        t[size_t(i < 2 ? 4 + i : 7 + i)] = v;
    }
    t[14] = QString::number(ordre.Nr);
    t[15] = ordre.Kortbetaling ? QStringLiteral("1") : QStringLiteral("0");
    t[16] = ordre.Felt(11);
    t[17] = kort[8];
    try {
        OpretBilag(rec, linjer, t, ok, svarer, statusMed);
    } catch (const KvistError& e) {
        // The exception becomes a result text, so one order that cannot be stored does not stop
        // the rest of the import.
        return O + u' ' + e.message();
    }
    return std::nullopt;
}

namespace {

// The last order fetched and the orders kept to fetch again, in one write of the status.
void gemSidsteOgFejlede(const QString& mappe, qint64 sidste, const QStringList& beholdt) {
    const QString fil = FilIMappe(mappe, kStatusFil);
    // The status is read first so that its other values survive the write.
    NavnVaerdiListe status = NavnVaerdiListe::laes(fil);
    status.saetVaerdi(txt::WebshopSidsteOrdreNoegle(), QString::number(sidste));
    status.saetVaerdi(txt::WebshopFejledeOrdrerNoegle(), SkrivKommatekst(beholdt));
    status.gem(fil);
}

} // namespace

TWebshopImportResultat ImporterWebshopOrdrer(TWebshopOrdrekilde& kilde, TWebshopImportKontekst& k,
                                             BeskedSvarer& svarer) {
    TWebshopImportResultat r;
    qint64 sidste = TryParseInteger(LaesStatusVaerdiIMappe(k.Mappe, txt::WebshopSidsteOrdreNoegle())).value_or(0);
    int nye = 0;
    if (const int fejl = kilde.AntalNyeOrdrer(sidste, nye); fejl != 0) {
        svarer.Besked(kilde.Fejltekst(fejl), txt::WebshopIndlaeserTitel(), MB_OK | MB_ICONERROR);
        // Without a count the new orders are left out, but the ones that failed earlier are still
        // tried.
        nye = 0;
    }
    QStringList fejlede;
    if (const QString t = LaesStatusVaerdiIMappe(k.Mappe, txt::WebshopFejledeOrdrerNoegle()); !t.isEmpty())
        for (const QString& nr : LeesKommatekst(t))
            if (!nr.isEmpty()) fejlede.append(nr);
    const int total = int(fejlede.size()) + nye;
    if (total > 0 && k.Fremdrift) k.Fremdrift(0, txt::WebshopIndlaeserOrdrer());
    // True when the progress hook asks to stop; without a hook the import cannot be interrupted.
    // With 2 failed and 3 new orders the percentages run 20, 40 and then 60, 80, 100.
    const auto afbrudt = [&k](int procent) { return k.Fremdrift && k.Fremdrift(procent, txt::WebshopIndlaeserOrdrer()); };

    // The orders that failed before, each fetched exactly.
    QStringList beholdt;
    QSet<qint64> foersteFase;
    for (int i = 0; i < fejlede.size(); ++i) {
        const QString& nr = fejlede.at(i);
        // An entry that is no number is not carried over, so it disappears when the list is
        // written back.
        if (!KunCifre(nr) || nr.isEmpty()) continue;
        if (afbrudt((i + 1) * 100 / total)) {
            // This order and all after it stay on the list; nothing of this one has been fetched
            // yet.
            beholdt += fejlede.mid(i);
            r.Resultatlinjer.append(webshopResultat(0, txt::WebshopAfbrudt()));
            break;
        }
        TWebshopOrdre ordre;
        const qint64 ordrenr = nr.toLongLong();
        const int fejl = kilde.HentOrdre(ordrenr, true, ordre);
        // On this code the order leaves the list without a result line. It is still noted as
        // handled, so the second phase will not make it.
        if (fejl == 919) {
            foersteFase.insert(ordrenr);
            continue;
        }
        if (fejl != 0) {
            // Any other error ends the phase and keeps this order and the rest for the next
            // import.
            beholdt += fejlede.mid(i);
            r.Resultatlinjer.append(webshopResultat(0, kilde.Fejltekst(fejl)));
            break;
        }
        foersteFase.insert(ordrenr);
        const std::optional<QString> kort = WebshopOrdreTilKort(ordre, k.Kort);
        if (!kort) {
            r.Resultatlinjer.append(webshopResultat(ordrenr, txt::WebshopOrdreIkkeIndlaest()));
            beholdt.append(nr);
            continue;
        }
        // Stored with the list of orders still to fetch again as it stands after this one.
        const std::vector<std::pair<QString, QString>> fejledeEfter{
            {txt::WebshopFejledeOrdrerNoegle(), SkrivKommatekst(beholdt + fejlede.mid(i + 1))}};
        if (const std::optional<QString> f = WebshopOrdreTilFaktura(ordre, *kort, k.Faktura, svarer, fejledeEfter)) {
            r.Resultatlinjer.append(webshopResultat(ordrenr, *f));
            beholdt.append(nr);
        } else {
            ++r.Indlaest;
        }
    }
    // Brings the file in line with the refusals and skipped entries, which no stored invoice has
    // carried with it.
    SkrivStatusVaerdiIMappe(k.Mappe, txt::WebshopFejledeOrdrerNoegle(), SkrivKommatekst(beholdt));

    // The new orders, each the first after the last one fetched.
    for (int i = 0; i < nye; ++i) {
        if (afbrudt((i + total - nye + 1) * 100 / total)) {
            // When the first phase was interrupted, the hook may well say stop again at once; the
            // message is then not given twice.
            if (!(i == 0 && r.Resultatlinjer.contains(webshopResultat(0, txt::WebshopAfbrudt()))))
                r.Resultatlinjer.append(webshopResultat(0, txt::WebshopAfbrudt()));
            break;
        }
        TWebshopOrdre ordre;
        const int fejl = kilde.HentOrdre(sidste, false, ordre);
        if (fejl == 919) {
            // Moves past the number, or the next round would ask from the same place again. The
            // round still counts as one of nye.
            ++sidste;
            continue;
        }
        if (fejl != 0) {
            r.Resultatlinjer.append(webshopResultat(0, kilde.Fejltekst(fejl)));
            break;
        }
        // Moved on before the order is handled, so a refused order does not block the ones behind
        // it.
        sidste = ordre.Nr;
        // An order the first phase just handled (or kept for the next import) is not made twice.
        if (foersteFase.contains(ordre.Nr) || beholdt.contains(QString::number(ordre.Nr))) {
            gemSidsteOgFejlede(k.Mappe, sidste, beholdt);
            continue;
        }
        const std::optional<QString> kort = WebshopOrdreTilKort(ordre, k.Kort);
        if (!kort) {
            r.Resultatlinjer.append(webshopResultat(ordre.Nr, txt::WebshopOrdreIkkeIndlaest()));
            beholdt.append(QString::number(ordre.Nr));
            continue;
        }
        // Stored with the last order fetched and the orders kept to fetch again.
        const std::vector<std::pair<QString, QString>> sidsteEfter{
            {txt::WebshopSidsteOrdreNoegle(), QString::number(sidste)},
            {txt::WebshopFejledeOrdrerNoegle(), SkrivKommatekst(beholdt)}};
        if (const std::optional<QString> f = WebshopOrdreTilFaktura(ordre, *kort, k.Faktura, svarer, sidsteEfter)) {
            r.Resultatlinjer.append(webshopResultat(ordre.Nr, *f));
            beholdt.append(QString::number(ordre.Nr));
            // No invoice was made to carry the status along, so the number and the list are
            // written here. The order is then fetched by its own number in the next import.
            gemSidsteOgFejlede(k.Mappe, sidste, beholdt);
        } else {
            ++r.Indlaest;
        }
    }
    // Needed for orders refused at the card step, as that branch adds to the list without writing
    // it.
    SkrivStatusVaerdiIMappe(k.Mappe, txt::WebshopFejledeOrdrerNoegle(), SkrivKommatekst(beholdt));
    return r;
}

} // namespace kvist
