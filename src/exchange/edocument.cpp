/*
 * Reads how electronic invoices are to be delivered, gathers the texts and lines of one invoice,
 * and saves and sends the finished XML. The settings travel inside TEBilagKilde, where the
 * provider and sending method decide both the file's name and its route. EkspederEBilag runs the
 * last part in order: ask about missing data, save, then send, so what goes out is the file on
 * disk. The sending itself is done by functions the caller puts in TEBilagKilde, and messages to
 * the user go through BeskedSvarer.
 */
#include "exchange/edocument.h"

#include <QDir>
#include <QFileInfo>

#include "cards_items/card_balances.h"
#include "exchange/edocument_texts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/record_lists.h"
#include "foundation/text_helpers.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

// What a file name cannot hold besides the separators and wildcards: control characters (a tab
// or line break typed into the CVR field).
QString eBilagUdenStyretegn(const QString& tekst) {
    QString ud;
    for (const QChar c : tekst)
        if (c.category() != QChar::Other_Control) ud += c;
    return ud;
}

} // namespace

QString SendeMaadeTekst(int indeks) {
    // The order is the stored setting's: eBilagLever also tests the index 1 directly for FTP, so
    // the entries cannot be moved. An index outside 0 to 2 gives an empty text.
    static const QStringList maader{QStringLiteral("E-mail"), QStringLiteral("FTP"), QStringLiteral("Manuelt")};
    return indeks >= 0 && indeks < maader.size() ? maader[indeks] : QString();
}

TEBilagForsendelse LaesEBilagForsendelse(const TRegIni& regIni, TAdgangskodeLager& lager) {
    const QString start = QString::fromLatin1(IndstillingSektion);
    const QString vans = QStringLiteral("VANS");
    TEBilagForsendelse f;
    f.Udbyder = VansUdbydere().value(VansIndeks(regIni.readString(start, QStringLiteral("VANS"), QString())));
    f.SendeMaade = int(regIni.readInteger(start, QStringLiteral("SendeMaade"), 0));
    const int timeout = int(regIni.readInteger(start, QStringLiteral("FTPTimeout"), 3));
    f.EgenFtp.Server = regIni.readString(start, QStringLiteral("FTPServer"), QString());
    f.EgenFtp.Port = regIni.readString(start, QStringLiteral("FTPPort"), QString());
    f.EgenFtp.Bruger = regIni.readString(start, QStringLiteral("VANSkonto"), QString());
    f.EgenFtp.Adgangskode = lager.Hent(QString::fromLatin1(FtpAdgangskodeNavn)).value_or(QString());
    f.EgenEmail = regIni.readString(start, QStringLiteral("VANSEmailAddress"), QString());
    f.XomiloFtp.Server = regIni.readString(vans, QStringLiteral("XomiloServer"), QStringLiteral("ftp.xomilo.dk"));
    f.XomiloFtp.Bruger = regIni.readString(vans, QStringLiteral("XomiloBruger"), QStringLiteral("doc-pelik"));
    f.XomiloFtp.Port = QStringLiteral("21");
    // The providers' own accounts: a password kept in the password store, else the account's
    // published one.
    const auto fastKode = [&lager](const QString& navn, const QString& standard) {
        const QString kode = lager.Hent(navn).value_or(QString());
        return kode.isEmpty() ? standard : kode;
    };
    f.XomiloFtp.Adgangskode = fastKode(QStringLiteral("VANS.Xomilo"), QStringLiteral("K402816053"));
    f.XomiloEmail = regIni.readString(vans, QStringLiteral("XomiloEmail"), QStringLiteral("efaktura@xomilo.dk"));
    f.DigitalCabFtp.Server =
        regIni.readString(vans, QStringLiteral("DigitalCabServer"), QStringLiteral("ftp.digitalcab.dk"));
    f.DigitalCabFtp.Bruger = regIni.readString(vans, QStringLiteral("DigitalCabBruger"), QStringLiteral("birchwood"));
    f.DigitalCabFtp.Mappe = QStringLiteral("outbox");
    f.DigitalCabFtp.Port = QStringLiteral("21");
    f.DigitalCabFtp.Adgangskode = fastKode(QStringLiteral("VANS.Digital Cab"), QStringLiteral("klintgaard"));
    // The one stored time limit applies to all three accounts, and 0 or a negative value becomes 3
    // seconds.
    for (TFtpOpgave* o : {&f.EgenFtp, &f.XomiloFtp, &f.DigitalCabFtp})
        o->TimeoutSek = timeout > 0 ? timeout : 3;
    return f;
}

void LaesEBilagFeltmapning(const TRegIni& regIni, TEBilagKilde& kilde) {
    const QString start = QString::fromLatin1(IndstillingSektion);
    const auto map = [&](const char* noegle, int standard) {
        const qint64 v = regIni.readInteger(start, QString::fromLatin1(noegle), standard);
        // A stored value outside 0 to 6 becomes 0, not the standard: 9 gives 0, for which
        // Brugerfelt returns an empty text.
        return v >= 0 && v <= 6 ? int(v) : 0;
    };
    kilde.MapRekv = map("MapRekv", 2);
    kilde.MapDeresRef = map("MapDeresRef", 3);
    kilde.MapCVR = map("MapCVR", 4);
    kilde.MapEAN = map("MapEAN", 5);
    kilde.MapInternKonto = map("MapInternKonto", 6);
}

QString TEBilagData::Brugerfelt(int nr) const {
    // The six user fields do not lie together in Tekster: number 2 is entry 5, while number 3 is
    // felter[2], entry 9.
    static const int felter[] = {4, 5, 9, 10, 11, 12};
    return nr >= 1 && nr <= 6 ? Tekster[size_t(felter[nr - 1])] : QString();
}

TEBilagData HentEBilagData(const TFakturaRec& bilag, const QString& andetRegnskab, const TEBilagKilde& kilde) {
    TEBilagData d;
    static const BilagTekster ingenTekster;
    // Without texts from the caller an empty set is used, so the reference passed on is valid in
    // both cases.
    HentFakturaTekster(bilag.Id, bilag.Type, andetRegnskab, kilde.Tekster ? *kilde.Tekster : ingenTekster, d.Tekster);
    d.Adresse = LeesKommatekst(d.Tekster[0]);
    const QString mappe = andetRegnskab.isEmpty() ? kilde.RegnskabsMappe : AddBackslash(andetRegnskab);
    d.LinjeTekst = HentFakturalinjer(bilag.Id, bilag.Type, mappe);
    d.Linjer = LeesKommatekst(d.LinjeTekst);
    // Empty entries go from Linjer only. LinjeTekst keeps them, so a position in one cannot be
    // used in the other.
    d.Linjer.removeAll(QString());
    return d;
}

QString EBilagFilnavn(const QString& udbyder, const QString& sendeMaade, qint32 id, qint32 fakturanr, bool test,
                      const QString& cvr, const QString& regnskabsMappe) {
    // The letter keeps the two number series apart: invoice 17 gives "I17", while one without an
    // invoice number and with id 17 gives "O17".
    const QString nummer = fakturanr != 0 ? QStringLiteral("I%1").arg(fakturanr) : QStringLiteral("O%1").arg(id);
    const bool xomilo = udbyder == QLatin1String(kVansXomilo);
    QString navn;
    // A file that goes to a provider is named by CVR and invoice number, any other by the set's
    // folder: folder "Firma", invoice 17 and no test give "oioFirma_I17_0.xml". The ending "oio"
    // is used for one provider only, and not in a test.
    if (xomilo || udbyder == QLatin1String(kVansDigitalCab) ||
        (udbyder == QLatin1String(kVansAnden) && sendeMaade != QLatin1String("Manuelt"))) {
        navn = QStringLiteral("%1-%2.%3")
                   .arg(cvr)
                   .arg(fakturanr)
                   .arg(xomilo && !test ? QStringLiteral("oio") : QStringLiteral("xml"));
    } else {
        navn = QStringLiteral("oio%1_%2_%3.xml")
                   .arg(LastFolderName(regnskabsMappe), nummer,
                        test ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // The cleaning comes last and covers the whole name, because the CVR text and the folder name
    // are put in as they stand. "DK 1234" and invoice 17 thus give "DK1234-17.xml".
    return eBilagUdenStyretegn(RemoveFileNameChars(RemoveChars(navn, QStringLiteral(" "))));
}

namespace {

// Delivers the saved file as the settings say; false when it did not go out.
bool eBilagLever(const QString& sti, const TFakturaRec& bilag, const TEBilagKilde& kilde, BeskedSvarer& svarer) {
    const TEBilagForsendelse& f = kilde.Forsendelse;
    // The task is taken by value, so the file path is set on a copy and the settings stay as read.
    // A missing server is told to the user, while an unset SendFtp just gives false.
    const auto ftp = [&](TFtpOpgave opgave) {
        if (opgave.Server.trimmed().isEmpty()) {
            svarer.Besked(txt::Udfyld(txt::EBilagIngenServer(), {f.Udbyder}), txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
        opgave.LokalFil = sti;
        return kilde.SendFtp && kilde.SendFtp(opgave);
    };
    const auto mail = [&](const QString& adresse) {
        if (adresse.trimmed().isEmpty()) {
            svarer.Besked(txt::Udfyld(txt::EBilagIngenEmail(), {f.Udbyder}), txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
        return kilde.SendEmail && kilde.SendEmail(QStringLiteral("%1 %2").arg(txt::Faktura()).arg(bilag.Fakturanr),
                                                  QString(), {sti}, {adresse});
    };
    // The first provider takes FTP only for index 1 and mail for every other value, "Manuelt"
    // included; the second takes FTP whatever the method says. Only the remaining providers follow
    // the method's text.
    if (f.Udbyder == QLatin1String(kVansXomilo)) return f.SendeMaade == 1 ? ftp(f.XomiloFtp) : mail(f.XomiloEmail);
    if (f.Udbyder == QLatin1String(kVansDigitalCab)) return ftp(f.DigitalCabFtp);
    const QString maade = SendeMaadeTekst(f.SendeMaade);
    if (maade == QLatin1String("FTP")) return ftp(f.EgenFtp);
    if (maade == QLatin1String("E-mail")) return mail(f.EgenEmail);
    // With manual sending, or a method text that is empty, there is nothing to deliver, and the
    // saved file counts as success.
    return true;
}

} // namespace

bool EkspederEBilag(const QByteArray& xml, const QString& mangler, const TFakturaRec& bilag, const TEBilagValg& valg,
                    const TEBilagKilde& kilde, BeskedSvarer& svarer, QString* gemtSti) {
    // The question comes before anything is written, and No is the default button; an answer other
    // than Yes leaves no file behind.
    if (!mangler.isEmpty() &&
        svarer.Besked(txt::Udfyld(txt::EBilagManglerSpoergsmaal(), {mangler, QString::number(bilag.Fakturanr)}),
                      txt::Advarsel(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return false;
    const QString navn =
        EBilagFilnavn(kilde.Forsendelse.Udbyder, SendeMaadeTekst(kilde.Forsendelse.SendeMaade), bilag.Id,
                      bilag.Fakturanr, valg.Test, kilde.Firma ? kilde.Firma->SE : QString(), kilde.RegnskabsMappe);
    const QString sti = JoinPath(valg.Mappe, navn);
    try {
        // A folder that cannot be made is raised as an error inside the try, so one handler
        // reports both this and a failed write.
        if (!FolderExists(valg.Mappe) && !ForceFolder(valg.Mappe))
            throw FileError(txt::Udfyld(txt::EBilagMappeKanIkkeOprettes(), {QDir::toNativeSeparators(valg.Mappe)}));
        writeFileAtomic(sti, xml);
    } catch (const KvistError& e) {
        svarer.Besked(txt::Udfyld(txt::EBilagKanIkkeGemmes(), {QDir::toNativeSeparators(sti), e.message()}),
                      txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    // The path is given as soon as the file is stored, so the caller has it even when the delivery
    // below fails. On the earlier returns gemtSti is left untouched.
    if (gemtSti) *gemtSti = sti;
    if (!valg.Send) return true;
    // An invoice without a number is saved but not sent. The result is still true, so true does
    // not by itself mean that the file went out.
    if (bilag.Fakturanr == 0) {
        svarer.Besked(txt::Udfyld(txt::EBilagIkkeBogfoert(), {QString::number(bilag.Id)}), txt::Advarsel(),
                      MB_OK | MB_ICONWARNING);
        return true;
    }
    return eBilagLever(sti, bilag, kilde, svarer);
}

} // namespace kvist
