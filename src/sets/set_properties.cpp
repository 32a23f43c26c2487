/*
 * Loads and saves the properties and running status of an accounting set, held as members of
 * RegnskabsEgenskaber. IndlaesEgenskaber fills them from regnskab.dat and has to come first,
 * because IndlaesStatus, which reads status.dat, falls back on the Start it loaded. On the way out
 * EgenskabsBytes and StatusBytes lay the members over the file as it then stands on disk and
 * return the new contents, which GemEgenskaber and GemStatus write. Loading and saving must agree
 * on each key's name and coding. Questions and warnings go through BeskedSvarer, and what is
 * learnt about the set's state is put in RegnskabsTilstand.
 */
#include "sets/set_properties.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>
#include <climits>
#include <cmath>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "sets/set_files.h"
#include "sets/sets_texts.h"

namespace kvist {

namespace {

// The values IDCifre may hold; the empty one stands for no choice, and a stored text outside the
// list is read as empty.
const QStringList kIDCifre{QString(), QStringLiteral("15"), QStringLiteral("16")};

// The floor drops the time of day, so the result is a whole day as the stored dates are.
double idagSerial() {
    return std::floor(Today());
}

// Goes by way of an integer because QString::number on a double keeps six significant digits and
// would write 1234567 as "1.23457e+06". A time of day is cut off: 45000.75 gives "45000".
QString serialTekst(double serial) {
    return QString::number(qint64(std::floor(serial)));
}

// On false, serial may already hold the number that was refused, so a caller must set its own
// fallback and not use what is left there.
bool laesDato(const QString& tekst, double& serial) {
    if (tekst.trimmed().isEmpty()) return false;
    try {
        serial = StrToFloatLenient(tekst);
        // Years 1 to 9999; anything else (NaN, infinity, 1e300) is no day and would not survive
        // being written back as a whole number.
        return serial >= -693593 && serial < 2958466;
    } catch (const ConversionError&) {
        return false;
    }
}

// True when the text reads as a number at all, a day or not; "NaN" and "INF" count as numbers.
bool erTal(const QString& tekst) {
    static const QRegularExpression ikkeEndelig(QStringLiteral("^[+-]?(nan|inf|infinity)$"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QString t = tekst.trimmed();
    if (t.isEmpty()) return false;
    // These words are answered before the parser is tried, so a period stored as "NaN" counts as a
    // damaged number and not as a missing one.
    if (ikkeEndelig.match(t).hasMatch()) return true;
    try {
        // The value is thrown away; only whether the conversion throws matters.
        StrToFloatLenient(tekst);
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

QString flag(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// An index stored by the dialog; a text that is no number makes the read fail, naming the file and
// the key.
int indeks(const NavnVaerdiListe& r, const QString& fil, const QString& noegle, int mangler, int antal) {
    // Three outcomes: an empty text gives mangler, a text that is no integer throws, and an
    // integer outside 0 to antal - 1 gives mangler without a word.
    const QString tekst = r.vaerdi(noegle);
    if (tekst.isEmpty()) return mangler;
    const std::optional<qint64> i = TryParseInteger(tekst, INT_MIN, INT_MAX);
    if (!i)
        throw ConversionError(
            txt::Udfyld(txt::UgyldigHeltalsnoegle(), {QDir::toNativeSeparators(fil), noegle, tekst}));
    // For BetKonto, with mangler 1 and antal 2, "0" and "1" are kept while "7" becomes 1.
    return (*i >= 0 && *i < antal) ? static_cast<int>(*i) : mangler;
}

QString kontoNavnFra(const QStringList& kontoNavne, qint64 konto) {
    // The "=" belongs to the search text, so account 12 does not match the line "120=Bank".
    const QString noegle = QString::number(konto) + QLatin1Char('=');
    for (const QString& linje : kontoNavne)
        if (linje.startsWith(noegle)) return linje.mid(noegle.size());
    return {};
}

} // namespace

// The empty first entry lets a set have no type chosen. IndlaesEgenskaber accepts only texts found
// here, so a type taken off the list is read as empty in sets that use it.
const QStringList& Giroarter() {
    static const QStringList arter{QString(),
                                   QStringLiteral("+01"),
                                   QStringLiteral("+04"),
                                   QStringLiteral("+05"),
                                   QStringLiteral("+10"),
                                   QStringLiteral("+11"),
                                   QStringLiteral("+15"),
                                   QStringLiteral("+71"),
                                   QStringLiteral("+73"),
                                   QStringLiteral("+75")};
    return arter;
}

// The codes are the file format and must stay the inverse of MomsPeriodeFraKode. Kvartal leaves
// the switch and shares the final "0".
QString MomsPeriodeKode(MomsPeriode p) {
    switch (p) {
    case MomsPeriode::Maaned:
        return QStringLiteral("3");
    case MomsPeriode::Halvaar:
        return QStringLiteral("1");
    case MomsPeriode::Ingen:
        return QStringLiteral("2");
    case MomsPeriode::Kvartal:
        break;
    }
    return QStringLiteral("0");
}

MomsPeriode MomsPeriodeFraKode(const QString& kode) {
    if (kode == QLatin1String("1")) return MomsPeriode::Halvaar;
    if (kode == QLatin1String("2")) return MomsPeriode::Ingen;
    if (kode == QLatin1String("3")) return MomsPeriode::Maaned;
    // A missing or unknown code lands here along with "0", so a set without the key is settled by
    // quarter.
    return MomsPeriode::Kvartal;
}

// The position in this list ties a key to its slot in StdDesign: entry 0, "Std_Fak", goes with
// StdDesign[0]. Moving an entry would load designs into the wrong slots, and both loops over the
// list count on twelve.
const QStringList& StdDesignNoegler() {
    static const QStringList noegler{QStringLiteral("Std_Fak"),        QStringLiteral("Std_Ordre"),
                                     QStringLiteral("Std_Koebsordre"), QStringLiteral("Std_PaaMin"),
                                     QStringLiteral("Std_Rykker1"),    QStringLiteral("Std_Rykker2"),
                                     QStringLiteral("Std_Giro"),       QStringLiteral("Std_Kuv"),
                                     QStringLiteral("Std_Tilbud"),     QStringLiteral("Std_Foelgeseddel"),
                                     QStringLiteral("Std_Kontoudtog"), QStringLiteral("Std_Plukseddel")};
    return noegler;
}

QString KontolisteTekst(const std::vector<KontoPost>& liste) {
    QStringList numre;
    for (const KontoPost& p : liste)
        numre.append(p.nummer);
    return numre.join(QLatin1Char(','));
}

// Fields that are not integers are dropped, so "1000,abc,2000" gives two accounts, and the next
// save writes only those two. An account that kontoNavne does not know is kept with an empty name.
// The number stays the text that was read, which is what KontolisteTekst writes back.
std::vector<KontoPost> KontolisteFraTekst(const QString& tekst, const QStringList& kontoNavne) {
    std::vector<KontoPost> liste;
    if (tekst.isEmpty()) return liste;
    for (const QString& felt : LeesKommatekst(tekst)) {
        if (const std::optional<qint64> nr = TryParseInteger(felt))
            liste.push_back(KontoPost{kontoNavnFra(kontoNavne, *nr), felt});
    }
    return liste;
}

bool HarUdstedteFakturaer(const QString& mappe) {
    const QString fil = FilIMappe(mappe, QStringLiteral("fakturaer_s.dat"));
    QByteArray alt;
    try {
        alt = LaesFilBytes(fil);
    } catch (const FileError&) {
        return false; // missing, or no regular file: no invoices to be found
    }
    // 76-byte document headers; the invoice number is the signed 32-bit field at offset 0.
    constexpr qsizetype kPost = 76;
    // Only whole records are looked at: in a file of 160 bytes those at 0 and 76 are read and the
    // last 8 bytes ignored. One number other than zero is enough to answer.
    for (qsizetype p = 0; p + kPost <= alt.size(); p += kPost)
        if (qFromLittleEndian<qint32>(alt.constData() + p) != 0) return true;
    return false;
}

// ---- single keys of the set ----

QString RegnskabsEgenskaber::LaesRegnskabVaerdi(const QString& navn) const {
    // Reads the file on each call, so a member changed in memory but not yet saved does not show
    // here.
    return LaesRegnskabVaerdiIMappe(Sti, navn);
}

QString RegnskabsEgenskaber::LaesStatusVaerdi(const QString& navn) const {
    return LaesStatusVaerdiIMappe(Sti, navn);
}

int RegnskabsEgenskaber::LaesStatusTal(const QString& navn, int standard) const {
    return TekstTilHeltal(LaesStatusVaerdi(navn), standard);
}

void RegnskabsEgenskaber::SkrivRegnskabVaerdi(const QString& navn, const QString& vaerdi) const {
    // Writes the one key to disk at once and leaves the loaded members as they are.
    SkrivRegnskabVaerdiIMappe(Sti, navn, vaerdi);
}

void RegnskabsEgenskaber::SkrivStatusVaerdi(const QString& navn, const QString& vaerdi) const {
    SkrivStatusVaerdiIMappe(Sti, navn, vaerdi);
}

bool RegnskabsEgenskaber::IndlaesMomsperiode(RegnskabsTilstand& tilstand) const {
    // The result says whether the flag in tilstand changed, so a caller can leave alone what
    // depends on it when it did not.
    const bool ingen = IngenMoms();
    if (tilstand.IngenMoms == ingen) return false;
    tilstand.IngenMoms = ingen;
    return true;
}

// An empty result means the account was added; otherwise it is the message to show, and the list
// is unchanged. The addition lives in memory until the properties are saved.
QString RegnskabsEgenskaber::TilfoejAfgiftskonto(const QString& nummer, const QString& navn) {
    if (const std::optional<qint64> nr = TryParseInteger(nummer); nr && Moms.erMomskonto(*nr))
        return txt::DenValgteKontoAnvendesSomMomskonto();
    AfgiftKonti.push_back(KontoPost{navn, nummer});
    return {};
}

// ---- properties ----

void RegnskabsEgenskaber::IndlaesEgenskaber(const QString& navn, const QString& mappe,
                                            const QStringList& kontoNavne, RegnskabsTilstand& tilstand,
                                            BeskedSvarer& svarer, const QString& basisValuta) {
    const qint64 posteringer = tilstand.PosteringsAntal;
    // Filled into a copy first, so a read that fails leaves the open set's properties as they were.
    RegnskabsEgenskaber e = *this;
    // The path helpers and later single-key calls build on Sti, so it is given its separator
    // before anything is read.
    e.Sti = AddBackslash(mappe);
    const QString regnskabFil = FilIMappe(e.Sti, kRegnskabFil);
    const NavnVaerdiListe r = NavnVaerdiListe::laes(regnskabFil);
    // The set's name is the one its folder keeps: the name a list showed for it may be another (a
    // set of the same name as another, open here, is listed as "<name> (2)" without being renamed).
    // The name given serves only a set whose file keeps none.
    const QString gemtNavn = r.vaerdi(QStringLiteral("Navn"));
    e.Navn = gemtNavn.isEmpty() ? navn : gemtNavn;

    e.BUSti = r.vaerdi(QStringLiteral("BUSti"));
    // A period that is not there or not a number starts today; a number that is no day (NaN,
    // infinity, beyond year 9999) is damage, and the set is not opened on a period nobody chose.
    for (const QString& noegle : {QStringLiteral("Start"), txt::Slut()}) {
        // An empty text or "abc" passes this check and leads to today's date below; "1e300" is a
        // number but no day and throws. The throw comes before the copy replaces the open
        // properties.
        const QString vaerdi = r.vaerdi(noegle);
        double dag = 0;
        if (erTal(vaerdi) && !laesDato(vaerdi, dag))
            throw FileError(
                QStringLiteral("Filen %1 er beskadiget: \"%2\" er ikke en gyldig dato (læst: %3).")
                    .arg(QDir::toNativeSeparators(FilIMappe(e.Sti, kRegnskabFil)), noegle, vaerdi.left(40)));
    }
    // One unreadable end resets both, so a stored start is not paired with an end made up from
    // today.
    if (!laesDato(r.vaerdi(QStringLiteral("Start")), e.Start) || !laesDato(r.vaerdi(txt::Slut()), e.Slut))
        e.Start = e.Slut = idagSerial();

    e.Oprettet = r.vaerdi(QStringLiteral("Oprettet"));
    double oprettet = 0;
    // The user is told, but the set still opens. EgenskabsBytes does not set this key, so the file
    // keeps the text it had.
    if (!laesDato(e.Oprettet, oprettet))
        svarer.Besked(
            QStringLiteral("%1 kunne ikke indlæse regnskabets oprettelsesdato. Luk %1 og forsøg at indlæse "
                           "regnskabet igen. Er der fortsat problemer, bør du gendanne regnskabet fra din "
                           "sidste sikkerhedskopi. (Indlæst værdi: %2)")
                .arg(txt::Produktnavn(), e.Oprettet),
            txt::Fejl(), MB_OK | MB_ICONERROR);

    const QString valuta = r.vaerdi(QStringLiteral("BasisValuta"));
    // The currencies are compared only when both are known; a set that has none stored gives no
    // warning.
    if (!valuta.isEmpty() && !basisValuta.isEmpty() && valuta != basisValuta) {
        const QString indledning =
            QStringLiteral(
                "Dette regnskab er udarbejdet i en anden valuta (%1) end %2 er sat op til (%3).\r\r")
                .arg(valuta, txt::Produktnavn(), basisValuta);
        // Once there are entries, their amounts are in the old currency, so the user is only
        // warned. An offer to change it is made for a set without entries.
        if (posteringer != 0) {
            svarer.Besked(
                indledning +
                    QStringLiteral("Der må kun bogføres via kassekladden. Beløb angives i %1.").arg(valuta),
                txt::Advarsel(), MB_OK | MB_ICONWARNING);
        } else if (svarer.Besked(indledning + QStringLiteral("Skal %1 ændre regnskabets valuta til %2?")
                                              .arg(txt::Produktnavn(), basisValuta),
                             txt::Valuta(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            // Written straight to the file, since no member holds the currency. EgenskabsBytes
            // reads the file again before it fills in its keys, so the new currency survives the
            // next save.
            SkrivRegnskabVaerdiIMappe(e.Sti, QStringLiteral("BasisValuta"), basisValuta);
        }
    }

    e.Firmanavn = r.vaerdi(QStringLiteral("Firmanavn"));
    const QString adresse = r.vaerdi(QStringLiteral("Adresse"));
    // An empty text is made an empty list here and not handed to the field reader; saving does the
    // reverse and removes the key of an empty list.
    e.Adresse = adresse.isEmpty() ? QStringList() : LeesKommatekst(adresse);
    e.SE = r.vaerdi(QStringLiteral("SE"));
    e.CPR = r.vaerdi(QStringLiteral("CPR"));
    e.EAN = r.vaerdi(QStringLiteral("EAN"));
    e.Fax = r.vaerdi(QStringLiteral("Fax"));
    e.Tlf = r.vaerdi(QStringLiteral("Tlf"));
    e.Mobil = r.vaerdi(QStringLiteral("Mobil"));
    e.Bank = r.vaerdi(QStringLiteral("Bank"));
    e.Giro = r.vaerdi(QStringLiteral("Giro"));
    e.Krednr = r.vaerdi(QStringLiteral("Krednr"));
    if (e.Firmanavn.isEmpty())
        svarer.Besked(
            QStringLiteral("Firmanavn er ikke udfyldt. Hvis du skal anvende Kvistborg til fakturering skal "
                           "dette udfyldes.\r\n\r\nSe Filer, Egenskaber for regnskab, Firmaoplysninger"),
            txt::Produktnavn(), MB_OK | MB_ICONWARNING);

    const QString giroart = r.vaerdi(QStringLiteral("Giroart"));
    e.Giroart = Giroarter().contains(giroart) ? giroart : QString();
    const QString idCifre = r.vaerdi(QStringLiteral("IDCifre"));
    e.IDCifre = kIDCifre.contains(idCifre) ? idCifre : QString();
    // The last two arguments are the fallback and the number of choices: BetKonto is 0 or 1 and
    // falls back to 1, BetId is 0 to 2 and falls back to 0.
    e.BetKonto = indeks(r, regnskabFil, QStringLiteral("BetKonto"), 1, 2);
    e.BetId = indeks(r, regnskabFil, QStringLiteral("BetId"), 0, 3);

    e.Email = r.vaerdi(QStringLiteral("Email"));
    e.WWW = r.vaerdi(QStringLiteral("WWW"));
    const QString afdelinger = r.vaerdi(QStringLiteral("Afdelinger"));
    e.Afdelinger = afdelinger.isEmpty() ? QStringList() : LeesKommatekst(afdelinger);

    // Only the numbers are stored; the names come from the chart lines given in kontoNavne and are
    // those of the moment of loading.
    e.AfstemKonti = KontolisteFraTekst(r.vaerdi(QStringLiteral("AfstemKonti")), kontoNavne);
    e.DebitorKonti = KontolisteFraTekst(r.vaerdi(QStringLiteral("DebitorKonti")), kontoNavne);
    e.KreditorKonti = KontolisteFraTekst(r.vaerdi(QStringLiteral("KreditorKonti")), kontoNavne);
    e.AfgiftKonti = KontolisteFraTekst(r.vaerdi(QStringLiteral("AfgiftKonti")), kontoNavne);
    e.LiquidityPrognoseAccounts =
        KontolisteFraTekst(r.vaerdi(QStringLiteral("LiquidityPrognoseAccounts")), kontoNavne);
    e.KursDifSalg = r.vaerdi(QStringLiteral("KursDifSalg"));
    e.KursDifKoeb = r.vaerdi(QStringLiteral("KursDifKoeb"));

    e.Moms.indlaesFil(e.Sti, [&](qint64 konto) { return kontoNavnFra(kontoNavne, konto); });
    // The copy started out from the set that was open, so whatever slettede held must not follow
    // into this one.
    e.Moms.slettede.clear();
    e.Periode = MomsPeriodeFraKode(r.vaerdi(QStringLiteral("MomsPeriode")));

    e.Momsafregningskonto = r.vaerdi(QStringLiteral("Momsafregningskonto"));
    // When regnskab.dat lacks the account, the one in status.dat is used. The next save of the
    // properties writes it to regnskab.dat, which then comes first.
    if (e.Momsafregningskonto.isEmpty())
        e.Momsafregningskonto = LaesStatusVaerdiIMappe(e.Sti, QStringLiteral("Momsafregningskonto"));

    // Only the exact text "1" is on, so a missing key reads as off.
    const auto erSat = [&](const char* n) { return r.vaerdi(QString::fromLatin1(n)) == QLatin1String("1"); };
    e.FakturaInklMoms = erSat("FakturaInklMoms");
    e.MomsLinievis = erSat("MomsLinievis");
    e.TekstHaandtering = TekstTilHeltal(r.vaerdi(QStringLiteral("TekstHaandtering")), 0);
    e.AntalTekster = TekstTilHeltal(r.vaerdi(QStringLiteral("AntalTekster")), 25);
    e.Advarsel = erSat("Advarsel");
    e.TilladKronologibrud = erSat("TilladKronologibrud");
    e.TilladPostPaaSamleK = erSat("TilladPostPaaSamleK");
    e.BilagLineAsBookingText = erSat("BilagLineAsBookingText");
    e.IsolateFakNrSerie = erSat("IsolateFakNrSerie");
    e.Username = r.vaerdi(QStringLiteral("Username"));
    e.WebshopStdGruppe = r.vaerdi(QStringLiteral("WebshopStdGruppe"));
    e.Webshop = erSat("Webshop");
    const QString opdater = r.vaerdi(QStringLiteral("WebshopUpdateCustomer"));
    // Unlike the other switches, this one is on when the key is missing. Saving writes "0" for
    // off, so a choice to turn it off is kept.
    e.WebshopUpdateCustomer = opdater.isEmpty() || opdater == QLatin1String("1");
    e.FreightItemNo = r.vaerdi(QStringLiteral("FreightItemNo"));
    e.FreightAccount = r.vaerdi(QStringLiteral("FreightAccount"));
    e.PaymentItemNo = r.vaerdi(QStringLiteral("PaymentItemNo"));
    e.PaymentAccount = r.vaerdi(QStringLiteral("PaymentAccount"));
    e.CardAccount = r.vaerdi(QStringLiteral("CardAccount"));
    e.WeightUnit = TekstTilHeltal(r.vaerdi(QStringLiteral("WeightUnit")), 0);

    e.OverrideBrugerfelter = erSat("OverrideBrugerfelter");
    // The keys count from 1 and the arrays from 0: Ex[0] is "Ex1" and Ex[3] is "Ex4".
    for (int i = 0; i < 4; ++i)
        e.Ex[i] = r.vaerdi(QStringLiteral("Ex%1").arg(i + 1));
    for (int i = 0; i < 6; ++i) {
        e.FakEx[i] = r.vaerdi(QStringLiteral("FakEx%1").arg(i + 1));
        e.KarFelter[i] = TekstTilHeltal(r.vaerdi(QStringLiteral("KarFelter%1").arg(i + 1)), 0);
    }
    e.OverrideDesign = erSat("OverrideDesign");
    for (int i = 0; i < 12; ++i)
        e.StdDesign[i] = r.vaerdi(StdDesignNoegler().at(i));

    // EgenskabsBytes saves the departments from AfdelingsListe and not from Afdelinger, so the
    // list must be filled here or the next save would drop the key.
    e.AfdelingsListe.setLines(e.Afdelinger);
    *this = std::move(e);
    // Must follow the move, because it asks this object, not the copy, whether the set has VAT.
    IndlaesMomsperiode(tilstand);
}

void RegnskabsEgenskaber::GemEgenskaber() const {
    // The VAT accounts go first; if writing them throws, regnskab.dat has not been touched.
    Moms.gemFil(Sti);
    writeFileAtomic(FilIMappe(Sti, kRegnskabFil), EgenskabsBytes());
}

// Builds the new contents without writing them. It starts from the file on disk, so keys that are
// not set below, such as "Oprettet" and "BasisValuta", are carried over; with no file it starts
// from an empty list.
QByteArray RegnskabsEgenskaber::EgenskabsBytes() const {
    const QString fil = FilIMappe(Sti, kRegnskabFil);
    NavnVaerdiListe r;
    if (QFileInfo::exists(fil)) r = NavnVaerdiListe::laes(fil);
    // Setting an empty value removes the key. Switches and numbers are therefore written as "0"
    // and not left empty, which keeps a stored zero apart from a missing key with another default,
    // as with BetKonto.
    const auto saet = [&](const QString& n, const QString& v) { r.saetVaerdi(n, v); };

    saet(QStringLiteral("Navn"), Navn);
    saet(QStringLiteral("Start"), serialTekst(Start));
    saet(txt::Slut(), serialTekst(Slut));
    saet(QStringLiteral("BUSti"), BUSti);
    saet(QStringLiteral("Firmanavn"), Firmanavn);
    saet(QStringLiteral("Adresse"), Adresse.isEmpty() ? QString() : SkrivKommatekst(Adresse));
    saet(QStringLiteral("SE"), SE);
    saet(QStringLiteral("CPR"), CPR);
    saet(QStringLiteral("EAN"), EAN);
    saet(QStringLiteral("Fax"), Fax);
    saet(QStringLiteral("Tlf"), Tlf);
    saet(QStringLiteral("Mobil"), Mobil);
    saet(QStringLiteral("Bank"), Bank);
    saet(QStringLiteral("Giro"), Giro);
    saet(QStringLiteral("Krednr"), Krednr);
    saet(QStringLiteral("Giroart"), Giroart);
    saet(QStringLiteral("IDCifre"), IDCifre);
    saet(QStringLiteral("BetKonto"), QString::number(BetKonto));
    saet(QStringLiteral("BetId"), QString::number(BetId));
    saet(QStringLiteral("Email"), Email);
    saet(QStringLiteral("WWW"), WWW);
    saet(QStringLiteral("Username"), Username);
    saet(QStringLiteral("WeightUnit"), QString::number(WeightUnit));
    saet(QStringLiteral("WebshopStdGruppe"), WebshopStdGruppe);
    // The departments come from the list object, which may have changed since Afdelinger was
    // loaded.
    const QStringList& afdelinger = AfdelingsListe.lines();
    saet(QStringLiteral("Afdelinger"), afdelinger.isEmpty() ? QString() : SkrivKommatekst(afdelinger));
    saet(QStringLiteral("AfstemKonti"), KontolisteTekst(AfstemKonti));
    saet(QStringLiteral("DebitorKonti"), KontolisteTekst(DebitorKonti));
    saet(QStringLiteral("KreditorKonti"), KontolisteTekst(KreditorKonti));
    saet(QStringLiteral("KursDifSalg"), KursDifSalg);
    saet(QStringLiteral("KursDifKoeb"), KursDifKoeb);
    saet(QStringLiteral("AfgiftKonti"), KontolisteTekst(AfgiftKonti));

    saet(QStringLiteral("MomsPeriode"), MomsPeriodeKode(Periode));
    saet(QStringLiteral("Momsafregningskonto"), Momsafregningskonto);
    saet(QStringLiteral("FakturaInklMoms"), flag(FakturaInklMoms));
    saet(QStringLiteral("MomsLinievis"), flag(MomsLinievis));
    saet(QStringLiteral("TekstHaandtering"), QString::number(TekstHaandtering));
    saet(QStringLiteral("AntalTekster"), QString::number(AntalTekster));
    saet(QStringLiteral("Advarsel"), flag(Advarsel));
    saet(QStringLiteral("TilladKronologibrud"), flag(TilladKronologibrud));
    saet(QStringLiteral("TilladPostPaaSamleK"), flag(TilladPostPaaSamleK));
    saet(QStringLiteral("BilagLineAsBookingText"), flag(BilagLineAsBookingText));
    saet(QStringLiteral("IsolateFakNrSerie"), flag(IsolateFakNrSerie));
    saet(QStringLiteral("Webshop"), flag(Webshop));
    saet(QStringLiteral("WebshopUpdateCustomer"), flag(WebshopUpdateCustomer));
    saet(QStringLiteral("FreightItemNo"), FreightItemNo);
    saet(QStringLiteral("FreightAccount"), FreightAccount);
    saet(QStringLiteral("PaymentItemNo"), PaymentItemNo);
    saet(QStringLiteral("PaymentAccount"), PaymentAccount);
    saet(QStringLiteral("CardAccount"), CardAccount);
    saet(QStringLiteral("LiquidityPrognoseAccounts"), KontolisteTekst(LiquidityPrognoseAccounts));

    saet(QStringLiteral("OverrideBrugerfelter"), flag(OverrideBrugerfelter));
    // With the override off, the field keys already in the file are left as they are, so turning
    // it on again after a later load brings back the former texts.
    if (OverrideBrugerfelter) {
        for (int i = 0; i < 4; ++i)
            saet(QStringLiteral("Ex%1").arg(i + 1), Ex[i]);
        for (int i = 0; i < 6; ++i)
            saet(QStringLiteral("FakEx%1").arg(i + 1), FakEx[i]);
        for (int i = 0; i < 6; ++i)
            saet(QStringLiteral("KarFelter%1").arg(i + 1), QString::number(KarFelter[i]));
    }
    saet(QStringLiteral("OverrideDesign"), flag(OverrideDesign));
    // As with the fields above, designs stored earlier stay in the file while the override is off.
    if (OverrideDesign)
        for (int i = 0; i < 12; ++i)
            saet(StdDesignNoegler().at(i), StdDesign[i]);

    // Keeps the file in sorted order, which NoterSkrevneFiler looks for when it adds its own keys
    // to a set file.
    r.sorter();
    return r.bytes();
}

// ---- status ----

void StemplSidsteVersion(const QString& mappe, const QString& programVersion) {
    // (A program without a version, as under test, leaves the set's as it is: an empty value would
    // remove the key, and the next opening would take the set for one from before every version.)
    if (programVersion.isEmpty()) return;
    // The file is written only when the version differs. Stamp after IndlaesStatus has run: it
    // reports the former version from this same key.
    if (LaesStatusVaerdiIMappe(mappe, QStringLiteral("SidsteVer")) != programVersion)
        SkrivStatusVaerdiIMappe(mappe, QStringLiteral("SidsteVer"), programVersion);
}

// Expects IndlaesEgenskaber to have run for the same set, since DatoLaas may be taken from Start.
// Steps the caller may have to follow up, such as a change of version or a budget file to merge,
// are handed back in the result.
StatusIndlaesning RegnskabsEgenskaber::IndlaesStatus(const QString& mappe, RegnskabsTilstand& tilstand,
                                                     BeskedSvarer& svarer) {
    StatusIndlaesning svar;
    const QString m = AddBackslash(mappe);
    const QString fil = FilIMappe(m, kStatusFil);
    // A missing file is made empty first, because reading one that is not there throws.
    if (!QFileInfo::exists(fil)) NavnVaerdiListe().gem(fil);
    NavnVaerdiListe s = NavnVaerdiListe::laes(fil);
    // Sorting gathers the lines that begin with a digit at the front, where the loop below removes
    // them; it would stop at the first other line.
    s.sorter();

    svar.forrigeVersion = s.vaerdi(QStringLiteral("SidsteVer"));

    // Lines of the old layout begin with a digit; they are dropped and the file written without
    // them (with the former "SidsteVer", as read).
    QStringList& linjer = s.linjer();
    bool fjernet = false;
    // isDigit also accepts digits of other scripts, so the test against 128 narrows it to 0 to 9.
    // Of "1234", "25" and "Bilagsnr=7" the first two go and the loop stops at "B".
    while (!linjer.isEmpty() && !linjer.first().isEmpty() && linjer.first().at(0).isDigit() &&
           linjer.first().at(0).unicode() < 128) {
        linjer.removeFirst();
        fjernet = true;
    }
    // An unchanged file is not written back, even if sorting moved its lines in memory.
    if (fjernet) {
        s.gem(fil);
        svar.gammelStatusOpgraderet = true;
    }
    // Only the presence of the file is reported; nothing is merged here.
    svar.budgetSkalFlettes = QFileInfo::exists(FilIMappe(m, QStringLiteral("budget.dat")));

    Id = quint16(TekstTilHeltal(s.vaerdi(QStringLiteral("Id")), 0));
    FoersteDato = s.vaerdi(QStringLiteral("FoersteDato"));
    SidsteDato = s.vaerdi(QStringLiteral("SidsteDato"));
    SidsteBF = s.vaerdi(QStringLiteral("SidsteBF"));
    SidsteBU = s.vaerdi(QStringLiteral("SidsteBU"));

    const QString sidsteFaktura = s.vaerdi(QStringLiteral("SidsteFaktura"));
    if (const std::optional<qint64> tal = TryParseInteger(sidsteFaktura)) {
        // Written back from the parsed number, so the member holds it in plain form.
        SidsteFaktura = QString::number(*tal);
    } else if (HarUdstedteFakturaer(m)) {
        svarer.Besked(
            QStringLiteral("%1 kan ikke finde nummeret på den sidst udstedte faktura. Angiv dette under "
                           "\"Egenskaber for regnskab\", før du fortsætter.")
                .arg(txt::Produktnavn()),
            txt::Fejl(), MB_OK | MB_ICONERROR);
    } else {
        // Without a stored number the count may start from 0 only when no issued invoice is found;
        // otherwise the user is asked to enter the last number.
        SidsteFaktura = QStringLiteral("0");
    }
    // Passing through an integer turns a missing or unreadable number into "0".
    Bilagsnr = QString::number(TekstTilHeltal(s.vaerdi(QStringLiteral("Bilagsnr")), 0));
    if (!laesDato(s.vaerdi(QStringLiteral("DatoLaas")), DatoLaas)) DatoLaas = Start;
    AfstemKonto = s.vaerdi(QStringLiteral("AfstemKonto"));
    PostDato = s.vaerdi(QStringLiteral("PostDato"));

    RegnskabsTilstand& t = tilstand;
    t.RegnskabAfsluttet = s.vaerdi(txt::Afsluttet()) == QLatin1String("1");
    t.NytAarOpretDato = s.vaerdi(txt::NyOpretDato());
    // There is no key of its own for this: a stored creation date is what says that a new year is
    // attached.
    t.NytAarTilknyttet = !t.NytAarOpretDato.isEmpty();
    t.NytAarMangler = false;
    // The count is read only for a set that is closed or has a new year attached; otherwise the
    // field keeps its value.
    if (t.RegnskabAfsluttet || t.NytAarTilknyttet)
        t.AntalVedAfslutning = TekstTilHeltal(s.vaerdi(txt::SidsteNr()), 0);

    Oversigt = s.vaerdi(QStringLiteral("Oversigt"));
    // A missing or invalid date gives the fixed day serial 30000 and no message.
    if (!laesDato(s.vaerdi(QStringLiteral("MomsAfregDato")), MomsAfregDato)) MomsAfregDato = 30000;
    return svar;
}

void RegnskabsEgenskaber::GemStatus(BeskedSvarer& svarer) {
    // The contents are built before the file is touched, since StatusBytes may stop to ask the
    // user and may throw.
    const QByteArray bytes = StatusBytes(svarer);
    // writeFileAtomic is called directly and not through NavnVaerdiListe::gem, so the refusal of
    // links has to be made here.
    AfvisLink(FilIMappe(Sti, kStatusFil));
    writeFileAtomic(FilIMappe(Sti, kStatusFil), bytes);
}

// Not const: the answer to the question below and the limit on DatoLaas are put back into the
// members, so they match what is written. Unlike EgenskabsBytes it needs the file to exist, which
// IndlaesStatus sees to.
QByteArray RegnskabsEgenskaber::StatusBytes(BeskedSvarer& svarer) {
    const QString fil = FilIMappe(Sti, kStatusFil);
    NavnVaerdiListe s = NavnVaerdiListe::laes(fil);

    // Written only when it differs from the value kept in BilagsnrVedVisning; otherwise the number
    // in the file stands, even if it has moved on since.
    if (Bilagsnr != BilagsnrVedVisning) s.saetVaerdi(QStringLiteral("Bilagsnr"), Bilagsnr);

    const std::optional<qint64> gemtNr = TryParseInteger(s.vaerdi(QStringLiteral("SidsteFaktura")));
    const std::optional<qint64> nytNr = TryParseInteger(SidsteFaktura);
    const qint64 gammel = gemtNr.value_or(0), ny = nytNr.value_or(0);
    // With no stored number there is nothing to compare against, so the member is taken without a
    // question.
    if (!gemtNr) {
        s.saetVaerdi(QStringLiteral("SidsteFaktura"), SidsteFaktura);
    } else if (nytNr) {
        bool gem = true;
        // Only a lower number needs a yes. From 120 to 130 is saved at once; from 120 to 95 asks,
        // and a no leaves the file alone and sets the member back to "120".
        if (ny < gammel)
            gem = svarer.Besked(QStringLiteral(
                                "Du har ændret Sidste fakturanummer fra %1 til %2. Det kan resultere i fejl "
                                "i dit regnskab. Er du sikker på, du ønsker at gemme ændringen?")
                                .arg(gammel)
                                .arg(SidsteFaktura),
                            txt::Advarsel(), MB_YESNO | MB_ICONWARNING) == IDYES;
        if (gem)
            s.saetVaerdi(QStringLiteral("SidsteFaktura"), QString::number(ny));
        else
            SidsteFaktura = QString::number(gammel);
    } else {
        // A box that holds no number keeps the stored number.
        SidsteFaktura = QString::number(gammel);
    }

    // The lock date cannot lie before the start of the period: with Start 45000, a DatoLaas of
    // 44900.6 becomes 45000, while 45010.6 becomes 45010.
    DatoLaas = std::max(std::floor(DatoLaas), std::floor(Start));
    s.saetVaerdi(QStringLiteral("DatoLaas"), serialTekst(DatoLaas));
    s.sorter();
    return s.bytes();
}

} // namespace kvist
