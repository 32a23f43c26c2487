/*
 * Drives the settings dialog's logic from one catalogue of keys, types and defaults.
 * LaesIndstillinger and SkrivIndstillinger walk that catalogue, so a key added there is read and
 * written without further code, and its type decides how bad text is replaced. Two mapping
 * functions translate between positions in the card-field list and record field numbers. The
 * data-folder move checks its target first and changes the program's global folders only after the
 * move has succeeded. The password stores share one interface, and the session store wraps another
 * to hold what that one could not keep.
 */
#include "platform/settings.h"

#include <QDir>

#include "foundation/amounts.h"
#include "foundation/data_folder_moves.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "platform/reg_ini.h"

namespace kvist {

namespace {

const QString kSektion = QString::fromLatin1(IndstillingSektion);

// The type of the default picks the overload and thereby the setting's type: true makes a Bool, 0
// a Heltal. Pass text as a QString, because a bare string literal would convert to bool and land
// here.
void tilfoej(std::vector<Indstilling>& k, const char* noegle, bool standard) {
    k.push_back({QString::fromLatin1(noegle), IndstillingArt::Bool,
                 standard ? QStringLiteral("1") : QStringLiteral("0")});
}
void tilfoej(std::vector<Indstilling>& k, const char* noegle, int standard) {
    k.push_back({QString::fromLatin1(noegle), IndstillingArt::Heltal, QString::number(standard)});
}
void tilfoej(std::vector<Indstilling>& k, const char* noegle, const QString& standard) {
    k.push_back({QString::fromLatin1(noegle), IndstillingArt::Tekst, standard});
}

} // namespace

QStringList DesignNavne(const QString& formularMappe) {
    QStringList navne;
    // An empty path would make QDir list the working folder instead.
    if (formularMappe.isEmpty()) return navne;
    for (const QString& fil : QDir(formularMappe).entryList({QStringLiteral("*.fds")}, QDir::Files))
        navne << fil.left(fil.size() - 4);
    // Name filters in QDir ignore letter case by default, so "A.FDS" is found too, and cutting
    // four characters fits either spelling.
    navne.sort(Qt::CaseInsensitive);
    return navne;
}

// The two folders only feed defaults; nothing is read from disk or from the stored settings here.
// The order of the calls is the order SkrivIndstillinger writes in.
std::vector<Indstilling> IndstillingsKatalog(const QString& dataMappe, const QString& dokumentMappe) {
    std::vector<Indstilling> k;
    // Journal and general.
    tilfoej(k, "Kladdelayout", 2);
    tilfoej(k, "Farveskema", 1);
    tilfoej(k, "VisValg", true);
    tilfoej(k, "VisVersion", false);
    tilfoej(k, "GlimtvisEnGang", false);
    tilfoej(k, "DatoSidstePost", false);
    tilfoej(k, "GentagBilagNr", false);
    tilfoej(k, "GentagAfstem", true);
    tilfoej(k, "AutoStdTekster", false);
    tilfoej(k, "TjekUdskriv", true);
    tilfoej(k, "DebKredMenu", false);
    tilfoej(k, "OverskrivTekst", false);
    tilfoej(k, "MomsKol", false);
    tilfoej(k, "FakturaKol", false);
    tilfoej(k, "SagKol", false);
    // User fields.
    tilfoej(k, "Ex1", QString());
    tilfoej(k, "Ex2", txt::CvrNr());
    tilfoej(k, "Ex3", QStringLiteral("EAN-lokationsnr."));
    tilfoej(k, "Ex4", txt::InternKonto());
    tilfoej(k, "FakEx1", QString());
    tilfoej(k, "FakEx2", QStringLiteral("Rekvisitionsnr."));
    tilfoej(k, "FakEx3", QStringLiteral("Deres ref."));
    tilfoej(k, "FakEx4", txt::CvrNr());
    tilfoej(k, "FakEx5", QStringLiteral("EAN-lokationsnr."));
    tilfoej(k, "FakEx6", txt::InternKonto());
    tilfoej(k, "KarFelt1", 0);
    tilfoej(k, "KarFelt2", 0);
    tilfoej(k, "KarFelt3", 8);
    tilfoej(k, "KarFelt4", 14);
    // The KarFelt values are positions in KartotekFeltListe, not record fields, so field 18 is
    // stored as 16 and field 27 as 17. The plain 8 and 14 above are the same in both numberings.
    tilfoej(k, "KarFelt5", FeltTilListepost(18));
    tilfoej(k, "KarFelt6", FeltTilListepost(27));
    // Data handling.
    tilfoej(k, "MaxMail", QStringLiteral("50"));
    tilfoej(k, "Eksportmappe", dokumentMappe);
    tilfoej(k, "Datamappe", dataMappe);
    tilfoej(k, "EmailMappe", dokumentMappe);
    // Default layouts.
    static const std::pair<const char*, int> designs[] = {
        {"Std_Fak", 1},     {"Std_Ordre", 5},       {"Std_KoebsOrdre", 9},    {"Std_PaaMin", 6},
        {"Std_Rykker1", 7}, {"Std_Rykker2", 8},     {"Std_Giro", 3},          {"Std_Kuv", 4},
        {"Std_Tilbud", 10}, {"Std_Plukseddel", 14}, {"Std_Foelgeseddel", 11}, {"Std_Kontoudtog", 12}};
    for (const auto& [noegle, type] : designs)
        tilfoej(k, noegle, StandardDesignNavn(type));
    // Backup, dunning, items, documents.
    tilfoej(k, "BUDage", 7);
    tilfoej(k, "AutoBU", true);
    tilfoej(k, "RykkerDage", 10);
    tilfoej(k, "PaaminDage", 10);
    tilfoej(k, "Ryk1Dage", 14);
    tilfoej(k, "Ryk2Dage", 14);
    tilfoej(k, "InkassoDage", 21);
    tilfoej(k, "ReminderOriginalPDF", true);
    tilfoej(k, "EetBeloebsfelt", false);
    tilfoej(k, "FlerePriser", false);
    tilfoej(k, "Lagerstyring", true);
    tilfoej(k, "WarnVarer", true);
    tilfoej(k, "WarnBooking", true);
    tilfoej(k, "WarnDebitorBalance", true);
    tilfoej(k, "WarnStock", true);
    // E-invoicing, calendar, e-mail, lists.
    tilfoej(k, "MapRekv", 2);
    tilfoej(k, "MapDeresRef", 3);
    tilfoej(k, "MapCVR", 4);
    tilfoej(k, "MapEAN", 5);
    tilfoej(k, "MapInternKonto", 6);
    // Stored as the provider's text, not its index. The last provider is also what VansIndeks
    // falls back to, so the two agree.
    tilfoej(k, "VANS", VansUdbydere().last());
    tilfoej(k, "SendeMaade", 0);
    tilfoej(k, "VANSkonto", QString());
    tilfoej(k, "FTPServer", QString());
    tilfoej(k, "FTPPort", QString());
    tilfoej(k, "FTPTimeout", 3);
    tilfoej(k, "VANSEmailAddress", QString());
    tilfoej(k, "KalFraKl", 8);
    tilfoej(k, "KalTilKl", 20);
    tilfoej(k, "AlarmLyd", AddBackslash(dataMappe) + QStringLiteral("klokke.wav"));
    tilfoej(k, "AlarmStart", 2);
    tilfoej(k, "AlarmVisDag", true);
    tilfoej(k, "AutoEmail", false);
    tilfoej(k, "SmtpServer", QString());
    tilfoej(k, "SmtpPort", QString());
    tilfoej(k, "SmtpBruger", QString());
    tilfoej(k, "SmtpAfsender", QString());
    tilfoej(k, "KeepSorting", false);
    // The list sort keys.
    for (const char* liste : {"Bilag", "Kartotek", "Varekartotek", "Sag", "Aktivitet"}) {
        // The key is put together from the list's name, as in "BilagSortIndex", so the entry is
        // pushed directly instead of through tilfoej, which takes a finished key.
        k.push_back({QString::fromLatin1(liste) + QStringLiteral("SortIndex"), IndstillingArt::Heltal,
                     QStringLiteral("0")});
        k.push_back({QString::fromLatin1(liste) + QStringLiteral("SortDirection"), IndstillingArt::Bool,
                     QStringLiteral("0")});
    }
    return k;
}

// The catalogue is built with empty folders, so a missing "Datamappe" or "Eksportmappe" gives an
// empty text here. The stored text is returned as it stands, without the integer and boolean
// clean-up of LaesIndstillinger. A key outside the catalogue gives its stored text or an empty
// one.
QString LaesIndstillingTekst(const TRegIni& regIni, const QString& noegle) {
    for (const Indstilling& i : IndstillingsKatalog(QString(), QString()))
        if (i.noegle == noegle) return regIni.readString(kSektion, noegle, i.standard);
    return regIni.readString(kSektion, noegle, QString());
}

IndstillingsVaerdier LaesIndstillinger(const TRegIni& regIni, const std::vector<Indstilling>& katalog) {
    IndstillingsVaerdier v;
    for (const Indstilling& i : katalog) {
        switch (i.art) {
        case IndstillingArt::Bool:
            // Normalises the value: a stored "2" becomes "1", and unreadable text becomes the
            // default.
            v[i.noegle] = regIni.readBool(kSektion, i.noegle, i.standard != QLatin1String("0"))
                              ? QStringLiteral("1")
                              : QStringLiteral("0");
            break;
        case IndstillingArt::Heltal:
            v[i.noegle] = QString::number(regIni.readInteger(kSektion, i.noegle, i.standard.toLongLong()));
            break;
        case IndstillingArt::Tekst:
            v[i.noegle] = regIni.readString(kSektion, i.noegle, i.standard);
            break;
        }
    }
    return v;
}

// Keys in udelad are skipped entirely, so what is stored for them stays. The file is synced once,
// after the last key.
void SkrivIndstillinger(TRegIni& regIni, const std::vector<Indstilling>& katalog,
                        const IndstillingsVaerdier& vaerdier, const QStringList& udelad) {
    for (const Indstilling& i : katalog) {
        if (udelad.contains(i.noegle)) continue;
        const QString tekst = vaerdier.value(i.noegle, i.standard);
        switch (i.art) {
        case IndstillingArt::Bool: {
            const std::optional<qint64> n = TryParseInteger(tekst);
            // Any whole number other than 0 counts as true; text that is no number writes the
            // default, so the file never receives the bad text.
            regIni.writeBool(kSektion, i.noegle, n ? *n != 0 : i.standard != QLatin1String("0"));
            break;
        }
        case IndstillingArt::Heltal: {
            const std::optional<qint64> n = TryParseInteger(tekst);
            regIni.writeInteger(kSektion, i.noegle, n ? *n : TryParseInteger(i.standard).value_or(0));
            break;
        }
        case IndstillingArt::Tekst:
            regIni.writeString(kSektion, i.noegle, tekst);
            break;
        }
    }
    regIni.sync();
}

// Only the length is tested: "DKK" passes, while an empty text or "DK" gives the message.
QString TjekBasisvaluta(const QString& kode) {
    if (kode.length() == 3) return {};
    return QStringLiteral(
        "Der skal angives en basisvaluta med en ISO-kode på 3 tegn, fx \"DKK\" for danske kroner.");
}

// The order matters: VansIndeks returns positions in this list and accepts stored ones, and the
// last entry is the default. Adding a provider at the end changes that default.
const QStringList& VansUdbydere() {
    static const QStringList l{QStringLiteral("Digital Cab"), QStringLiteral("Xomilo"),
                               QStringLiteral("Anden"), QStringLiteral("Norvane NemHandel")};
    return l;
}

// The text is tried before the number. With four providers a stored "2" gives 2, while "7" is out
// of range and gives 3, the last.
int VansIndeks(const QString& gemt) {
    const int i = VansUdbydere().indexOf(gemt);
    if (i >= 0) return i;
    if (const std::optional<qint64> n = TryParseInteger(gemt, 0, VansUdbydere().size() - 1))
        return static_cast<int>(*n);
    return VansUdbydere().size() - 1;
}

// The positions are stored in the KarFelt settings and translated by DatabladFelt and
// FeltTilListepost, so a new or moved item must be matched in both.
const QStringList& KartotekFeltListe() {
    static const QStringList l{QStringLiteral("Intet"),
                               txt::Nr(),
                               txt::Navn(),
                               txt::PostNr(),
                               txt::By(),
                               txt::Land(),
                               txt::Kontaktperson(),
                               txt::Brugerfelt1(),
                               txt::EMail(),
                               txt::Webside(),
                               txt::Debitorgruppe(),
                               txt::Kreditorgruppe(),
                               txt::Tlf(),
                               txt::Mobiltlf(),
                               txt::Brugerfelt2(),
                               txt::Bank(),
                               txt::Brugerfelt3(),
                               txt::Brugerfelt4()};
    return l;
}

// Record field 2 has no item, so items 1 and 2 lie one above their fields 0 and 1, and from 3 to
// 15 the numbers agree. The last two items jump to fields 18 and 27.
int DatabladFelt(int listepost) {
    if (listepost == 1) return 0;
    if (listepost == 2) return 1;
    if (listepost >= 3 && listepost <= 15) return listepost;
    if (listepost == 16) return 18;
    if (listepost == 17) return 27;
    return -1;
}

// The exact inverse of DatabladFelt; change both together. Field 1 gives item 2, and
// DatabladFelt(2) gives 1 again.
int FeltTilListepost(int felt) {
    if (felt == 0) return 1;
    if (felt == 1) return 2;
    if (felt >= 3 && felt <= 15) return felt;
    if (felt == 18) return 16;
    if (felt == 27) return 17;
    return -1;
}

bool MappeErTom(const QString& mappe) {
    // A missing folder counts as empty because FlytDatamappeHelt creates its target after this
    // check.
    if (!FolderExists(mappe)) return true;
    // Hidden and system entries count as well, so a folder holding just a dot file is not taken
    // for empty.
    return QDir(mappe)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .isEmpty();
}

DataflytResultat FlytDatamappeHelt(const QString& fra, const QString& til,
                                   const std::function<bool(const QString&)>& gemNyDatamappe) {
    DataflytResultat r;
    // Both paths get a trailing separator so that the prefix test compares whole folder names:
    // "/x/data2/" does not start with "/x/data/", but "/x/data/ny/" does and is refused.
    const QString kilde = AddBackslash(QDir::cleanPath(fra));
    const QString maal = AddBackslash(QDir::cleanPath(til));
    // The message is filled in before the first check, so every early return carries it; only
    // success clears it.
    r.fejl =
        QStringLiteral("Der skete en fejl under flytning af data fra %1 til %2. Kontrollér, at alle data er "
                       "blevet flyttet. Hvis ikke, skal du flytte mapperne manuelt, før du "
                       "fortsætter.\rKontrollér også, at %3 er angivet som datamappe under Indstillinger.")
            .arg(fra, til, til);
    // A folder inside the data folder would be moved into itself.
    if (maal.startsWith(kilde) || kilde == maal || !MappeErTom(maal) || !ForceFolder(maal)) return r;
    // The target has passed every check by now. ForceFolder stands last among them, so a target
    // refused by the other checks is not created.
    const DatamappeFlytning flytning = FlytDatamappensMapper(kilde, maal, gemNyDatamappe);
    if (!flytning.ok) return r;
    r.regnskaber = flytning.regnskaber;
    r.andre = flytning.andre;
    // Reached only after a complete move, so a failure leaves the running program on its old
    // folders. The cleaned path with its separator is used, not til as given.
    globals().DataMappe = maal;
    globals().FormularMappe = maal + txt::Formularer() + StiSeparator;
    r.ok = true;
    r.fejl.clear();
    return r;
}

bool THukommelsesLager::Gem(const QString& navn, const QString& kode) {
    if (SvarerIkke) return false;
    m_koder[navn] = kode;
    return true;
}

std::optional<QString> THukommelsesLager::Hent(const QString& navn) {
    if (SvarerIkke) return std::nullopt;
    // An unknown name gives an optional holding an empty text, which callers can tell from
    // std::nullopt, the sign of no answer.
    return m_koder.value(navn);
}

// Succeeds even when nothing was stored under the name.
bool THukommelsesLager::Slet(const QString& navn) {
    if (SvarerIkke) return false;
    m_koder.remove(navn);
    return true;
}

bool TSessionsLager::Gem(const QString& navn, const QString& kode) {
    if (m_bag.Gem(navn, kode)) {
        // An older held copy must go once the other store has the new password, or Hent would keep
        // returning the old one.
        m_holdt.remove(navn);
        return true;
    }
    // The password is kept here, yet the answer stays false so the caller can tell the user it
    // will not outlast the session.
    m_holdt[navn] = kode;
    return false;
}

std::optional<QString> TSessionsLager::Hent(const QString& navn) {
    const auto i = m_holdt.constFind(navn);
    // A held password is newer than whatever the other store has, since it is held only when
    // saving it there failed.
    if (i != m_holdt.constEnd()) return *i;
    return m_bag.Hent(navn);
}

// The held copy is dropped whatever the other store answers, and the result tells only of the
// other store.
bool TSessionsLager::Slet(const QString& navn) {
    m_holdt.remove(navn);
    return m_bag.Slet(navn);
}

// The promise in the second sentence rests on TSessionsLager, which holds the password after a
// failed Gem.
QString NoeglringSvarerIkkeTekst() {
    return QStringLiteral("Skrivebordets nøglering svarer ikke, så adgangskoden til FTP kan ikke gemmes. "
                          "Den huskes kun, indtil Kvistborg lukkes.");
}

} // namespace kvist
