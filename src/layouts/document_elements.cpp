/*
 * Turns a document, or a card without one, and a saved layout into a flat list of positioned
 * elements for output. OpbygDesignelementer creates a TDesignBygning, whose constructor loads
 * layout, labels, lines and addresses into Data, and then calls Opbyg, which walks the layout's
 * field names and appends elements. DesignfeltVaerdi gives the text of one field, and
 * ErstatTekstfelter puts the same values into tags inside free text. The fields share one working
 * element in Data, restyled by stil for each of them. VAT, volume and weight are added after the
 * walk, since the item table has to find the VAT rate first.
 */
#include "layouts/document_elements.h"

#include <QFileInfo>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

#include "cards_items/card_balances.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/paths.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/payment_ids.h"
#include "foundation/tables.h"
#include "foundation/text_helpers.h"
#include "foundation/userdata.h"
#include "layouts/elements_texts.h"
#include "layouts/item_table.h"
#include "layouts/label_texts.h"
#include "layouts/layout_file.h"
#include "layouts/output_store.h"
#include "layouts/print_job.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

// Labels are looked up by number, 0 to 53; the code here reads as far as 52.
constexpr int kElementEtiketter = 54;

QStringList elementTommeEtiketter() { return QStringList(kElementEtiketter); }

// Fills a short list with empty labels so that indexing up to the last number is valid. A longer
// list is left as it is.
QStringList elementPolstret(QStringList l) {
    while (l.size() < kElementEtiketter)
        l << QString();
    return l;
}

// The lines of a comma text; none for an empty text.
QStringList elementLinjer(const QString& s) { return s.isEmpty() ? QStringList() : LeesKommatekst(s); }

bool elementBegynder(const QString& k, const char* start) { return k.startsWith(QLatin1String(start)); }

// Every occurrence of tag in s replaced by v, without regard to letter case.
QString elementErstatAlle(QString s, const QString& tag, const QString& v) {
    return s.replace(tag, v, Qt::CaseInsensitive);
}

} // namespace

struct TDesignBygning::Data {
    // A store given by the source is shared with its other users; without one this build makes its
    // own.
    Data(const TUdskriftKilde& k, const TFakturaRec& b, const TUdData& j)
        : kilde(k), bilag(b), job(j), lager(k.lager ? k.lager : std::make_shared<TUdskriftLager>()) {}

    // Held by reference, so the source must outlive this object. The document and the job are
    // copies.
    const TUdskriftKilde& kilde;
    quint32 kortnr = 0;
    TFakturaRec bilag;
    QString mappe;      // the folder of the document's set (never empty)
    QString andenMappe; // empty: the open set's texts in memory
    quint8 udskrivning = UdPrinter;
    int art = 0;
    TUdData job;
    std::shared_ptr<TUdskriftLager> lager;

    QString designFil;
    NavnVaerdiListe layout;
    QStringList felter;
    QString typeNavn;
    QStringList etiketter;
    QString linjeTekst;    // the comma text of the document's lines
    QStringList linjer;    // each line a comma text of 19 fields
    TVaegtOgRumfang maal;
    QStringList modtager;
    QStringList levering;
    std::array<QString, 6> brugerfelter;
    bool brugerEtiketfil = false;
    // Page width and right margin are in pixels at kilde.ppi, the unit of an element's X, so Opbyg
    // can subtract them from each other.
    int sidebredde = 0;
    int hoejreMargin = 0;

    // The rate and the mixed-rates mark are results of the item table, copied here by Opbyg for
    // the VAT amount.
    QString momssats;
    bool blandedeSatser = false;
    // For both the width and the X below, 0 means not settled yet: the first amount field settles
    // them and later ones follow it.
    int beloebBredde = 0;
    int beloebX = 0;
    TDesignElement element; // the working element

    const RegnskabsEgenskaber* saetEgenskaber() const { return kilde.egenskaber; }
    QString firma(QString RegnskabsEgenskaber::*felt) const {
        return kilde.egenskaber ? kilde.egenskaber->*felt : QString();
    }
    bool etiketLayout() const { return layout.vaerdi(QStringLiteral("Etiket")) == QLatin1String("1"); }

    // A strict whole number of the layout, within lo..hi: anything else stops the build.
    int heltal(const QString& noegle, int lo, int hi) const {
        const QString v = layout.vaerdi(noegle);
        qint64 tal = 0;
        if (!TryStrToInt64(v, tal) || tal < lo || tal > hi)
            throw ConversionError(txt::Udfyld(txt::UgyldigFeltvaerdi(), {job.Design, v, noegle}));
        return int(tal);
    }
    int mmPixel(int mm) const { return MmTilSkaermPixel(mm, kilde.ppi); }

    // The working element styled from the layout keys of field k.
    void stil(const QString& k, quint8 klasse) {
        // A key is the field's name with the property appended, so the font of Dato is read from
        // DatoFontNavn. Tekst, Bredde and Hoejrestillet are not touched here and keep the previous
        // field's values, so a caller has to set those it relies on.
        const auto v = [&](const char* s) { return layout.vaerdi(k + QLatin1String(s)); };
        element.Kode = 0;
        element.X = mmPixel(heltal(k + QStringLiteral("X"), -2000, 2000));
        element.Y = mmPixel(heltal(k + QStringLiteral("Y"), -2000, 2000));
        element.FontNavn = v("FontNavn");
        element.FontStr = heltal(k + QStringLiteral("FontStr"), 0, 1000);
        element.FontFed = v("FontFed") == QLatin1String("1");
        element.FontKur = v("FontKur") == QLatin1String("1");
        element.FontUnd = v("FontUnd") == QLatin1String("1");
        qint64 farve = 0;
        // An unreadable colour becomes 0, whereas a bad position or font size stops the build.
        element.Farve = TryStrToInt64(v("Farve"), farve) ? qint32(farve) : 0;
        // Repeating is on unless the layout says 0, so a missing key means yes. The other switches
        // need a 1 to be on.
        element.Gentag = v("Gentag") != QLatin1String("0");
        element.ExclText = v("ExclText") == QLatin1String("1");
        element.FixRightEdge = v("FixRightEdge") == QLatin1String("1");
        element.Klasse = klasse;
    }

    // The payment slip's code line: the set's payment-slip kind and identifier length, the
    // layout's choice of identifier (the set's own when it has none below 1) and of account (the
    // set's own when the layout names none, as the shipped layouts do).
    QString kodelinje() const {
        const RegnskabsEgenskaber* e = kilde.egenskaber;
        qint64 cifre = 0;
        // No set, or an identifier length that is not a number, counts as length 0.
        if (!e || !TryStrToInt64(e->IDCifre, cifre)) cifre = 0;
        qint64 valg = 0;
        qint64 id = 0;
        if (TryStrToInt64(layout.vaerdi(QStringLiteral("OCRValg")), valg)) {
            // The layout counts the kinds from 1 and BetalingsIdTal from 0, so a layout value of 3
            // asks for kind 2. The set's own BetId gets 1 added here because the next line takes 1
            // off. If OCRValg is no number at all, this is skipped and the identifier stays 0.
            if (valg < 1) valg = (e ? e->BetId : 0) + 1;
            id = BetalingsIdTal(int(valg - 1), int(cifre), kortnr, bilag.Fakturanr);
        }
        const QString kontovalg = layout.vaerdi(QStringLiteral("OCRNr"));
        const bool kreditornr = kontovalg.isEmpty() ? e && e->BetKonto == 1 : kontovalg == QLatin1String("1");
        const QString konto =
            kreditornr ? firma(&RegnskabsEgenskaber::Krednr) : firma(&RegnskabsEgenskaber::Giro);
        return OCRLinje(firma(&RegnskabsEgenskaber::Giroart), int(cifre), konto, id);
    }

    // Measures in the element's own font at kilde.ppi, so the width can be added to positions from
    // mmPixel.
    int tekstbredde(const TDesignElement& e, const QString& s) const {
        return QFontMetrics(ElementSkrift(e, kilde.ppi)).horizontalAdvance(s);
    }
};

TDesignBygning::TDesignBygning(const TUdskriftKilde& kilde, quint32 kortnr, const TFakturaRec& bilag,
                               const QString& mappe, quint8 udskrivning, int art, const TUdData& job)
    : d(new Data(kilde, bilag, job)) {
    try {
        d->kortnr = kortnr;
        d->mappe = mappe.isEmpty() ? kilde.mappe : mappe;
        // Stays empty only when the caller named no folder and the source holds texts in memory;
        // otherwise the texts are fetched by folder.
        d->andenMappe = mappe.isEmpty() && kilde.bilagstekster ? QString() : d->mappe;
        d->udskrivning = udskrivning;
        d->art = art;

        // The layout: a bare name of the layout folder.
        const QString endelse = art == uaEtiketter ? QStringLiteral(".etk") : QStringLiteral(".fds");
        d->designFil = FindBrugerfil(kilde.formularMappe + job.Design + endelse);
        // The design must be a bare file name: a/b differs from its fileName, and the backslash is
        // tested separately because Qt does not take it as a separator on every platform. The path
        // is put together first so that the message can show it.
        if (job.Design.isEmpty() || QFileInfo(job.Design).fileName() != job.Design || job.Design.contains(u'\\'))
            throw FileError(txt::Udfyld(txt::FejlVedIndlaesningAfFil(), {d->designFil}));
        TUdskriftLager& lager = *d->lager;
        d->layout = lager.Layout(d->designFil, art == uaEtiketter);
        d->felter = LeesKommatekst(d->layout.vaerdi(QStringLiteral("Felter")));
        // An empty name would otherwise reach Opbyg as a field with no name to build its layout
        // keys from.
        d->felter.removeAll(QString());

        d->typeNavn = DokumenttypeNavn(art, bilag.Sprog, kilde.titel);
        // Language 2 reads Etiket_2. Labels the file lacks are filled in as empty ones.
        d->etiketter = elementPolstret(
            LeesKommatekst(lager.Etiketfil().vaerdi(QStringLiteral("Etiket_") + QString::number(bilag.Sprog))));
        d->brugerEtiketfil = lager.BrugerEtiketfil();

        // Id 0 means there is no stored document, as when printing from a card. Lines and measures
        // then stay empty, and the recipient comes from the card list further down.
        if (bilag.Id != 0) {
            d->linjeTekst = lager.Fakturalinjer(bilag.Id, art, d->mappe);
            d->linjer = LeesKommatekst(d->linjeTekst);
            d->linjer.removeAll(QString());
            d->maal = BeregnVaegtOgRumfang(d->linjeTekst);
        }

        // A layout that names no paper counts as A4, here and in the call below, so both work from
        // the same paper.
        d->sidebredde = PapirSidebredde(
            d->layout.vaerdi(QStringLiteral("Papir")).isEmpty() ? QStringLiteral("A4") : d->layout.vaerdi(QStringLiteral("Papir")),
            job.Retning, kilde.ppi);
        PapirTilUdskrift(d->layout.vaerdi(QStringLiteral("Papir")).isEmpty() ? QStringLiteral("A4")
                                                                             : d->layout.vaerdi(QStringLiteral("Papir")),
                         job.Design);
        // Unlike the numbers read by heltal, a bad margin does not stop the build: a missing,
        // unreadable or out-of-range value, such as 600, becomes 10 mm.
        qint64 margin = 10;
        if (!TryStrToInt64(d->layout.vaerdi(QStringLiteral("HoejreMargin")), margin) || margin < 0 || margin > 500)
            margin = 10;
        d->hoejreMargin = d->mmPixel(int(margin));

        // The recipient: the document's texts, or the card's own lines.
        if (bilag.Id != 0) {
            TFakturaTekster t;
            const BilagTekster tomme;
            if (HentFakturaTekster(bilag.Id, bilag.Type, d->andenMappe, kilde.bilagstekster ? *kilde.bilagstekster : tomme,
                                   t)) {
                d->modtager = elementLinjer(t[0]);
                d->levering = elementLinjer(t[1]);
                // The six user fields do not lie side by side among the stored texts: the third
                // one, for example, is text 9.
                const int nr[6] = {4, 5, 9, 10, 11, 12};
                for (int i = 0; i < 6; ++i)
                    d->brugerfelter[size_t(i)] = t[size_t(nr[i])];
            }
        } else if (kilde.kortListe) {
            const int i = FindLinjeMedNr(kortnr, *kilde.kortListe);
            if (i >= 0) {
                // Columns are read with value(), which gives an empty text for a column the line
                // lacks, so a short card line gives blanks instead of failing.
                const QStringList f = LeesKommatekst(kilde.kortListe->at(i));
                d->modtager << f.value(1);
                if (!f.value(6).isEmpty()) d->modtager << txt::Att() + QStringLiteral(": ") + f.value(6);
                d->modtager << elementLinjer(f.value(2));
                // The blank is put in only when column 3 is filled, so the line never starts with
                // a stray space.
                d->modtager << (f.value(3).isEmpty() ? f.value(4) : f.value(3) + QLatin1Char(' ') + f.value(4));
                if (!f.value(5).isEmpty()) d->modtager << f.value(5);
                d->levering = elementLinjer(f.value(17));
            }
        }

        // Labels on or off.
        if (!d->etiketLayout() && udskrivning != UdEmailTekst) {
            // With labels off, captions from number 11 up are emptied and a field prints its bare
            // value; the first 11 stay. Plain e-mail text keeps its labels even then.
            for (int i = 11; i < kElementEtiketter; ++i)
                d->etiketter[i].clear();
        } else {
            // Labels may hold tags themselves. This has to come last, since the values put in are
            // taken from the texts, lines and addresses loaded above.
            ErstatTekstfelter(d->etiketter);
        }
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so d has to be freed
        // here.
        delete d;
        throw;
    }
}

TDesignBygning::~TDesignBygning() { delete d; }

const QStringList& TDesignBygning::Etiketter() const { return d->etiketter; }
const QStringList& TDesignBygning::Fakturalinjer() const { return d->linjer; }

QStringList HentFirmaoplysninger(const QStringList& etiketter, bool etiketterTil, const RegnskabsEgenskaber& e) {
    const QStringList l = etiketterTil ? elementPolstret(etiketter) : elementTommeEtiketter();
    // Pairs each value with its label number, in the order the lines are printed. An empty value
    // gives no line, not even its label.
    const std::pair<int, QString> felter[] = {{27, e.Tlf},    {28, e.Mobil}, {29, e.Fax},
                                              {30, e.Bank},   {31, e.Giro},  {17, e.Krednr},
                                              {49, e.EAN},    {32, e.Email}, {33, e.WWW}};
    QStringList ud;
    for (const auto& [nr, v] : felter)
        if (!v.isEmpty()) ud << l.value(nr) + v;
    return ud;
}

QString HentFirmaoplysningerTekst(const QStringList& etiketter, bool etiketterTil, const RegnskabsEgenskaber& e) {
    return HentFirmaoplysninger(etiketter, etiketterTil, e).join(QStringLiteral("\r\n"));
}

// Appends the field's lines to ud and returns the same lines joined by a comma and a blank. Opbyg
// uses the lines and ErstatTekstfelter the joined text: an address of two lines comes back as one.
// Lines already in ud are kept and are not part of the result. An unknown name adds nothing and
// gives an empty text.
QString TDesignBygning::DesignfeltVaerdi(QStringList& ud, const QString& k, const QStringList& givne,
                                         bool udenEtiket) const {
    // udenEtiket swaps in empty labels, so the branches below can put a label in front without
    // testing for it.
    const QStringList E = udenEtiket ? elementTommeEtiketter() : elementPolstret(givne);
    const TFakturaRec& f = d->bilag;
    const int art = d->art;
    QStringList l;
    const auto med = [&E](int nr, const QString& v) { return E.value(nr) + v; };
    if (elementBegynder(k, "Afsender")) {
        l << d->firma(&RegnskabsEgenskaber::Firmanavn);
        if (d->saetEgenskaber()) l << d->saetEgenskaber()->Adresse;
    } else if (k == QLatin1String("Firmanavn")) {
        l << d->firma(&RegnskabsEgenskaber::Firmanavn);
    } else if (k == QLatin1String("Firmaadresse")) {
        if (d->saetEgenskaber()) l << d->saetEgenskaber()->Adresse;
    } else if (k == QLatin1String("Firmaoplysninger")) {
        if (d->saetEgenskaber()) l << HentFirmaoplysninger(E, d->etiketLayout(), *d->saetEgenskaber());
    } else if (k == QLatin1String("CVRnummer")) {
        l << med(26, d->firma(&RegnskabsEgenskaber::SE));
    } else if (k == QLatin1String("CPRnummer")) {
        l << med(25, d->firma(&RegnskabsEgenskaber::CPR));
    } else if (k == QLatin1String("Bilagsnavn")) {
        l << d->typeNavn;
    } else if (k == QLatin1String("Dato")) {
        l << med(18, DateToStr(Today()));
    } else if (elementBegynder(k, "Fakturabrugerfelt")) {
        // The prefix is 17 characters long and exactly one digit from 1 to 6 must follow.
        // Fakturabrugerfelt3 is field 3, while Fakturabrugerfelt12 gives 0 and prints nothing.
        const QString rest = k.mid(17);
        const int nr = rest.size() == 1 && rest[0] >= u'1' && rest[0] <= u'6' ? rest[0].digitValue() : 0;
        // A field placed on the layout prints its caption even while the document leaves it empty.
        if (nr > 0) {
            const QString& v = d->brugerfelter[size_t(nr - 1)];
            // A field the settings give no caption prints its value alone, as its empty label does.
            const QString& titel = d->kilde.brugerfeltTitler[size_t(nr - 1)];
            // With a label file of the user's own, the captions are labels 43 to 48. Otherwise the
            // caption comes from the settings and gets its colon here.
            if (d->brugerEtiketfil)
                l << med(42 + nr, v);
            else if (udenEtiket || titel.isEmpty())
                l << v;
            else
                l << titel + QStringLiteral(": ") + v;
        }
    } else if (k == QLatin1String("Bilagsdato")) {
        l << med(19, DateToStr(f.Dato));
    } else if (k == QLatin1String("ForfaldsdatogiroFIkort")) {
        l << SerialToQDate(d->job.BetalingsDato).toString(QStringLiteral("dd.MM.yy"));
    } else if (k == QLatin1String("Forfaldsdatofaktura") && art != uaKreditnota && art != uaKoebskreditnota) {
        l << med(20, DateToStr(f.Forfald));
    } else if (k == QLatin1String("Forfaldsdatofaktura")) {
        // A credit note has no due date.
    } else if (k == QLatin1String("Forfaldentilbetaling")) {
        l << med(39, FormatAmount(f.Saldo));
    } else if (k == QLatin1String("Forfalderdennemned")) {
        l << med(40, FormatAmount(f.Brutto));
    } else if (k == QLatin1String("Kreditorsbilagsnr")) {
        if (art == uaKoebsfaktura || art == uaKoebskreditnota) l << med(13, QString::number(f.KredFakNr));
    } else if (k == QLatin1String("Ordrenummer")) {
        l << med(14, QString::number(f.Id));
    } else if (k == QLatin1String("Tilbudnummer")) {
        l << med(15, QString::number(f.Id));
    } else if (elementBegynder(k, "Fakturanummer")) {
        // Number 0 means not posted, and the document says so in words. Payment slips leave the
        // line empty instead; credit notes use label 12 where other documents use 11.
        const QString nr = f.Fakturanr != 0 ? QString::number(f.Fakturanr) : txt::IkkeBogfoert();
        if (art == uaKreditnota || art == uaKoebskreditnota)
            l << med(12, nr);
        else if (f.Fakturanr != 0 || (art != uaIndbetalingskortSerie && art != uaIndbetalingskort))
            l << med(11, nr);
        else
            l << QString();
    } else if (k == QLatin1String("Debitorkreditornr")) {
        // Purchase documents and orders take label 17, the rest label 16.
        const bool koeb = art == uaKoebsfaktura || art == uaKoebskreditnota || art == uaOrdre;
        l << med(koeb ? 17 : 16, QString::number(d->kortnr));
    } else if (k == QLatin1String("OCRlinje")) {
        l << d->kodelinje();
    } else if (k == QLatin1String("Belbcheckcifre")) {
        // Has to be tested before the Belb prefix further down, which this name matches too.
        l << Modulus97Kontrol(d->job.Beloeb);
    } else if (k == QLatin1String("Valuta")) {
        l << med(24, f.Valuta);
    } else if (k == QLatin1String("Rumfang")) {
        l << med(51, FormatFloat(d->maal.Rumfang, 3, true));
    } else if (k == QLatin1String("Vgt")) {
        l << med(52, FormatFloat(d->maal.Vaegt, 3, true));
    } else if (k == QLatin1String("Fakturabelb")) {
        l << med(23, FormatAmount(f.Brutto));
    } else if (k == QLatin1String("Fakturamomsbelb")) {
        // With mixed rates there is no single rate to show, so the label stands as it is.
        // Otherwise the rate goes into the label, or the amount stands alone when the layout has
        // labels off. The rate is empty until Opbyg has built the item table.
        if (d->blandedeSatser)
            l << med(22, FormatAmount(f.Moms));
        else if (!d->etiketLayout())
            l << FormatAmount(f.Moms);
        else
            l << IndsaetMomssats(E.value(22), d->momssats) + FormatAmount(f.Moms);
    } else if (k == QLatin1String("Fakturanettobelb")) {
        l << med(21, FormatAmount(f.Brutto - f.Moms));
    } else if (elementBegynder(k, "Belb")) {
        const QString b = FormatAmount(d->job.Beloeb);
        l << (d->layout.vaerdi(QStringLiteral("DecSep")) == QLatin1String("1") ? AdskilOere(b) : b);
    } else if (elementBegynder(k, "Modtager")) {
        l << d->modtager;
    } else if (k == QLatin1String("Leveringsadresse")) {
        // Lines that are all empty (an empty memo stored as one empty line) are no address.
        const bool adresse = !d->levering.join(QString()).trimmed().isEmpty();
        // The heading is printed only above an address with some content, never by itself.
        if (!E.value(35).isEmpty() && adresse) l << E.value(35);
        l << d->levering;
    }
    ud << l;
    return l.join(QStringLiteral(", "));
}

// Replaces tags in place, in two rounds: first the fields of the catalogue, then a few tags that
// exist only in texts. The values are fetched with empty labels, so no label text is pulled in
// when the labels themselves are being filled.
void TDesignBygning::ErstatTekstfelter(QStringList& linjer) const {
    const QStringList tomme = elementTommeEtiketter();
    for (const TFeltDef& felt : FeltKatalog(TDesignerTilstand::Formular)) {
        // A catalogue field named Dato is written [#Dato] in a text.
        const QString tag = QStringLiteral("[#") + felt.navn + QLatin1Char(']');
        std::optional<QString> vaerdi;
        for (QString& linje : linjer) {
            if (!linje.contains(tag)) continue;
            // The value is worked out at the first line that holds the tag and reused for the
            // rest. Being optional, an empty value also counts as worked out.
            if (!vaerdi) {
                // The tag carries the catalogue's name unchanged, while DesignfeltVaerdi compares
                // with names that have been through FjernSpecialtegn.
                QStringList ud;
                vaerdi = DesignfeltVaerdi(ud, FjernSpecialtegn(felt.navn), tomme, false);
            }
            linje = elementErstatAlle(linje, tag, *vaerdi);
        }
    }

    // The tags of the reminders and the card's e-mail: replaced line by line, so a value holding a
    // comma stays inside its line.
    const TFakturaRec& f = d->bilag;
    // Adds a number of days to the due date: due on 15 March with 10 days gives 25 March. A step
    // of 0 days, or a due date that is no finite number, gives an empty text.
    const auto dag = [&f](quint8 forskydning) {
        if (!std::isfinite(f.Forfald) || forskydning == 0) return QString();
        return DateToStr(f.Forfald + forskydning);
    };
    const auto email = [this]() {
        return d->kilde.kortListe ? HentBilagEmail(d->bilag, *d->kilde.kortListe) : QString();
    };
    // Functions rather than finished values, so the card list is searched for an address only when
    // the text asks for one.
    const std::pair<QString, std::function<QString()>> saerlige[] = {
        {QStringLiteral("[#Email]"), email},
        {QStringLiteral("[#ReminderDate]"), [&] { return dag(f.Paamindelse); }},
        {QStringLiteral("[#Dun1Date]"), [&] { return dag(f.Rykker1); }},
        {QStringLiteral("[#Dun2Date]"), [&] { return dag(f.Rykker2); }},
        {QStringLiteral("[#DunFee]"), [this] { return d->job.Gebyr == 0 ? QString() : FormatAmount(d->job.Gebyr); }},
        {QStringLiteral("[#OverdueInterest]"),
         [this] { return std::isfinite(d->job.Morarente) ? FloatToStr(d->job.Morarente) : QString(); }},
    };
    // Joined after the first round, so it includes what the catalogue values brought in. It serves
    // only to see whether a tag occurs; the replacing is done on the separate lines.
    const QString alt = linjer.join(QLatin1Char('\n'));
    for (const auto& [tag, hent] : saerlige) {
        if (!alt.contains(tag)) continue;
        const QString v = hent();
        for (QString& linje : linjer)
            linje = elementErstatAlle(linje, tag, v);
    }
}

// Appends two elements at the same place: the label from the left and the amount right-aligned in
// a box of bredde pixels. The working element must have been styled by stil for this field just
// before.
void TDesignBygning::TilfoejBeloebspar(QList<TDesignElement>& liste, const QString& etiket, const QString& beloeb,
                                       int bredde, const QString& proeve) {
    TDesignElement& e = d->element;
    e.Hoejrestillet = false;
    e.Bredde = bredde;
    // When the label is left out, its element is still appended with an empty text, so a pair is
    // two elements either way.
    e.Tekst = e.ExclText ? QString() : SkrivKommatekst({etiket});
    if (e.FixRightEdge) {
        // Keeps the right edge where the label and the sample amount would have ended. With X 100,
        // a sample 90 wide and bredde 120, X becomes 70 and the edge stays at 190.
        e.X = e.X + d->tekstbredde(e, etiket + proeve) - bredde;
        // The first amount sets the column, and later ones less than 10 pixels from it are moved
        // onto it: after 70, an X of 76 becomes 70. This evens out small differences in label
        // width.
        if (d->beloebX == 0)
            d->beloebX = e.X;
        else if (std::abs(e.X - d->beloebX) < 10)
            e.X = d->beloebX;
    }
    liste.append(e);
    e.Hoejrestillet = true;
    e.Tekst = SkrivKommatekst({beloeb});
    liste.append(e);
}

// Breaks lines wider than plads at blanks; a line that fits is kept as it stands, empty ones
// included. With room for 10 equal characters, "Betales inden fredag" loses its last word until
// "Betales" fits, and "inden" and "fredag" follow as lines of their own.
QStringList OmbrydFastTekst(const QStringList& linjer, int plads, const QFontMetrics& fm) {
    QStringList ud;
    for (const QString& linje : linjer) {
        if (fm.horizontalAdvance(linje) <= plads) {
            ud << linje;
            continue;
        }
        QString rest = linje;
        while (!rest.isEmpty()) {
            if (fm.horizontalAdvance(rest) <= plads) {
                ud << rest;
                break;
            }
            QString stykke = rest;
            while (fm.horizontalAdvance(stykke) > plads) {
                const qsizetype blank = stykke.lastIndexOf(u' ');
                // A blank at the very start counts as none, since cutting there would leave an
                // empty piece and the loop would get nowhere.
                if (blank <= 0) {
                    // One word wider than the room: cut it by characters, at least one.
                    qsizetype n = 1;
                    while (n < stykke.size() && fm.horizontalAdvance(stykke.left(n + 1)) <= plads)
                        ++n;
                    stykke.truncate(n);
                    break;
                }
                stykke.truncate(blank);
            }
            // rest moves on by the full length of the piece, so this must come before the piece
            // loses its leading blanks. Otherwise characters already used would be printed again.
            rest = rest.mid(stykke.size());
            while (stykke.startsWith(u' '))
                stykke.remove(0, 1);
            while (rest.startsWith(u' '))
                rest.remove(0, 1);
            ud << stykke;
        }
    }
    return ud;
}

QString TDesignBygning::Opbyg(QList<TDesignElement>& liste) {
    Data& D = *d;
    const int art = D.art;
    // Cleared so that a second call on the same object does not inherit the rate, width or column
    // of the first.
    D.momssats.clear();
    D.blandedeSatser = false;
    D.beloebBredde = 0;
    D.beloebX = 0;

    // The list opens with a marker that has no text; its Gentag tells whether the whole design
    // repeats. That is off unless the layout says 1, unlike the fields' own Gentag.
    TDesignElement markoer;
    markoer.Kode = KodeGentagDesign;
    markoer.Klasse = 2;
    markoer.Y = -2;
    markoer.Gentag = D.layout.vaerdi(QStringLiteral("GentagDesign")) == QLatin1String("1");
    liste.append(markoer);

    // The returned title is the type name in capitals, with the number added for the kinds from
    // uaFaktura to uaKoebskreditnota: Faktura 1042 gives FAKTURA 1042. The test relies on these
    // kinds being numbered in sequence.
    QString titel = D.typeNavn.toUpper();
    if (art >= uaFaktura && art <= uaKoebskreditnota) titel += QLatin1Char(' ') + QString::number(D.bilag.Fakturanr);

    const auto beregnBeloebBredde = [&D]() {
        // Worked out once, in the font of the first amount field, and then shared so that the
        // amounts get equally wide boxes. stil must therefore have run before the first call.
        if (D.beloebBredde != 0) return;
        const int nul = D.tekstbredde(D.element, QStringLiteral("0"));
        // The longest of the three labels counts, with 4 characters extra for the rate put into
        // the VAT label. A zero 8 pixels wide, an amount of 8 characters and a longest label of 12
        // give 160 pixels.
        const qsizetype etiket = std::max({D.etiketter.value(23).size(), D.etiketter.value(21).size(),
                                           D.etiketter.value(22).size() + 4});
        D.beloebBredde = int(nul * (FormatAmount(D.bilag.Brutto).size() + etiket));
    };

    QString momsNoegle, rumfangNoegle, vaegtNoegle;
    for (const QString& k : D.felter) {
        if (elementBegynder(k, "Grafik")) {
            // Plain e-mail text cannot carry pictures.
            if (D.udskrivning == UdEmailTekst) continue;
            for (int i = 0; i < 3; ++i) {
                if (k != GrafikNoegler().at(i)) continue;
                // Pictures are set up by hand rather than by stil, which would demand a font size
                // for them and stop the build without one.
                D.element.Kode = 0;
                D.element.X = D.mmPixel(D.heltal(k + QStringLiteral("X"), -2000, 2000));
                D.element.Y = D.mmPixel(D.heltal(k + QStringLiteral("Y"), -2000, 2000));
                D.element.Hoejrestillet = false;
                D.element.Tekst = D.layout.vaerdi(k);
                // A relative path is taken from the layout folder; an absolute one is used as it
                // is.
                if (!D.element.Tekst.isEmpty() && QFileInfo(D.element.Tekst).isRelative())
                    D.element.Tekst = D.kilde.formularMappe + D.element.Tekst;
                D.element.Tekst = FindBrugerfil(D.element.Tekst);
                qint64 procent = 100;
                if (!TryStrToInt64(D.layout.vaerdi(GrafikProcentNoegler().at(i)), procent)) procent = 100;
                // In a picture element Bredde holds the size in percent, not a width in pixels,
                // and Tekst holds the path of the file.
                D.element.Bredde = qint32(procent);
                D.element.Klasse = 1;
                D.element.Gentag = D.layout.vaerdi(k + QStringLiteral("Gentag")) != QLatin1String("0");
                liste.append(D.element);
            }
        } else if (elementBegynder(k, "Vareliste") || elementBegynder(k, "Kontoudtog")) {
            const bool varer = elementBegynder(k, "Vareliste");
            D.stil(k, varer ? 7 : 3);
            TTabelBygning b;
            // The table builders append straight to liste. The pointers refer to this build's own
            // data, so b must not be kept beyond this branch.
            b.liste = &liste;
            b.layout = &D.layout;
            b.etiketter = D.etiketter;
            b.bilag = D.bilag;
            b.art = art;
            b.udskrivning = D.udskrivning;
            b.sidebredde = D.sidebredde;
            b.hoejreMargin = D.hoejreMargin;
            b.ppi = D.kilde.ppi;
            b.kolonneafstand = KolonneafstandFraStatus(D.kilde.mappe, D.kilde.ppi);
            b.linjehoejde = Linjehoejde(D.element, D.kilde.ppi, D.udskrivning, D.kilde.printerLinjehoejde);
            b.ingenMoms = D.kilde.egenskaber && D.kilde.egenskaber->IngenMoms();
            b.svarer = &D.kilde.svarer;
            b.element = D.element;
            if (varer) {
                OpbygVarelisteTabel(b, D.linjer);
                // Brings the rate found among the item lines back for the VAT amount, which is
                // written after the loop.
                D.momssats = b.momssats;
                D.blandedeSatser = b.blandedeSatser;
            } else {
                // Left unset when the source has no function for the statement, which differs from
                // a statement without rows.
                std::optional<QStringList> raekker;
                if (D.kilde.kontoudtogLinjer) raekker = D.kilde.kontoudtogLinjer(D.job, D.bilag.Sprog);
                OpbygKontoudtogTabel(b, raekker);
            }
        } else if (elementBegynder(k, "Fasttekst")) {
            // The digit after the 9 letters of Fasttekst picks the text: Fasttekst2 in language 1
            // reads the key ending in 2_1. Without a digit the number is 0.
            const QChar c = k.size() > 9 ? k.at(9) : QChar();
            const int n = c.isDigit() ? c.digitValue() : 0;
            QStringList linjer = LeesKommatekst(
                D.layout.vaerdi(txt::FastTekstNoegle() + QString::number(n) + QLatin1Char('_') + QString::number(D.bilag.Sprog)));
            // An empty text splits into one empty line, which would otherwise be kept as a blank
            // line.
            if (linjer.size() == 1 && linjer.first().isEmpty()) linjer.clear();
            // Tags are filled in before the wrapping, so the width is measured on the text that
            // will be printed.
            ErstatTekstfelter(linjer);
            D.stil(k, 6);
            D.element.Hoejrestillet = false;
            // The room runs from the element's left edge to the right margin: a page of 794
            // pixels, a margin of 38 and X 76 leave 680. With no room left the user is warned and
            // this field alone is skipped; the build goes on.
            const int plads = D.sidebredde - D.hoejreMargin - D.element.X;
            if (plads < 1) {
                D.kilde.svarer.Besked(txt::Udfyld(txt::IngenPladsTilElement(), {k, txt::ForoegHoejremargin()}),
                                      txt::Fejl(), MB_OK | MB_ICONWARNING);
                continue;
            }
            const QFontMetrics fm(ElementSkrift(D.element, D.kilde.ppi));
            D.element.Tekst = SkrivKommatekst(OmbrydFastTekst(linjer, plads, fm));
            liste.append(D.element);
        } else if (elementBegynder(k, "Fakturamomsbelb")) {
            // Only noted here: the item table may come later in the layout, and the VAT label
            // needs the rate it finds.
            momsNoegle = k;
        } else if (elementBegynder(k, "Fakturabelb")) {
            D.stil(k, 6);
            beregnBeloebBredde();
            TilfoejBeloebspar(liste, D.etiketter.value(23), FormatAmount(D.bilag.Brutto), D.beloebBredde,
                              QStringLiteral("1.495,00"));
        } else if (elementBegynder(k, "Fakturanettobelb")) {
            D.stil(k, 6);
            beregnBeloebBredde();
            TilfoejBeloebspar(liste, D.etiketter.value(21), FormatAmount(D.bilag.Brutto - D.bilag.Moms),
                              D.beloebBredde, QStringLiteral("1.196,00"));
        } else if (elementBegynder(k, "Rumfang")) {
            rumfangNoegle = k;
        } else if (elementBegynder(k, "Vgt")) {
            vaegtNoegle = k;
        } else {
            D.stil(k, elementBegynder(k, "Fakturanummer") ? 0 : 6);
            D.element.Hoejrestillet = false;
            QStringList l;
            DesignfeltVaerdi(l, k, D.etiketter, D.element.ExclText);
            D.element.Tekst = SkrivKommatekst(l);
            // Moves a short amount to the right by one digit width for each character below 10, so
            // that amounts of different length end at about the same place. A text of 8 characters
            // moves by two digits, and one of 12 moves two to the left.
            if (elementBegynder(k, "Belb"))
                D.element.X += int((10 - D.element.Tekst.size()) * D.tekstbredde(D.element, QStringLiteral("0")));
            liste.append(D.element);
        }
    }

    if (!momsNoegle.isEmpty()) {
        // Styled anew, because the working element still holds the settings of the last field in
        // the loop.
        D.stil(momsNoegle, 6);
        beregnBeloebBredde();
        const QString etiket =
            D.blandedeSatser ? D.etiketter.value(22) : IndsaetMomssats(D.etiketter.value(22), D.momssats);
        TilfoejBeloebspar(liste, etiket, FormatAmount(D.bilag.Moms), D.beloebBredde, QStringLiteral("299,00"));
    }
    // Volume and then weight come last, whatever their place in the layout. An empty key means
    // that the layout does not have the field.
    for (const QString& k : {rumfangNoegle, vaegtNoegle}) {
        if (k.isEmpty()) continue;
        D.stil(k, 6);
        D.element.Hoejrestillet = false;
        QStringList l;
        DesignfeltVaerdi(l, k, D.etiketter, D.element.ExclText);
        D.element.Tekst = SkrivKommatekst(l);
        liste.append(D.element);
    }
    return titel;
}

// Gives the title, or nothing when the build was stopped by a KvistError, whose message is then
// shown to the user; other exceptions pass through. After a failure inside Opbyg, liste may
// already hold some elements, so a caller must look at the result before using the list.
std::optional<QString> OpbygDesignelementer(QList<TDesignElement>& liste, const TUdskriftKilde& kilde, quint32 kortnr,
                                            const TFakturaRec& bilag, const QString& mappe, quint8 udskrivning,
                                            int art, const TUdData& job) {
    try {
        TDesignBygning bygning(kilde, kortnr, bilag, mappe, udskrivning, art, job);
        return bygning.Opbyg(liste);
    } catch (const KvistError& e) {
        kilde.svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return std::nullopt;
    }
}

} // namespace kvist
