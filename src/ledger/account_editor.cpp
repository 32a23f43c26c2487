/*
 * Checks one account as typed into an editor and writes it to the chart file and the set's
 * properties. The checks ask and tell through the answerer and write nothing; TjekNytAar also
 * gives the folder of the linked next year, which is to be handed on to GemKonto. GemKonto puts
 * the line made by KontoLinjeFelter among the lines that KontoplanFilLinjer::laes read, sorts and
 * writes them, and then reloads the chart in memory. It does not repeat the checks, so they must
 * have passed first.
 */
#include "ledger/account_editor.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "foundation/amounts.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/record_keys.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "ledger/chart_fields.h"
#include "ledger/ledger_texts.h"
#include "ledger/lookups.h"
#include "ledger/posting_files.h"
#include "sets/set_properties.h"
#include "sets/set_step.h"
#include "sets/sets_texts.h"

namespace kvist {

namespace {

const QString kKanIkkeOprettes = QStringLiteral("Konto kan ikke oprettes");
const QString kUdfyldes = QStringLiteral("Feltet \"%1\" skal udfyldes");
const QString kInterval = QStringLiteral("Kontonummeret skal være et helt tal mellem 1 og 99999");
const QString kFinderIkkeNytAar = QStringLiteral(
    "Dette regnskab er knyttet sammen med et nyt regnskabsår, men det lykkedes ikke Kvistborg at "
    "lokalisere det nye regnskabsår. Det kan skyldes at det nye regnskab ikke er indlæst eller ikke er "
    "tilgængeligt.");
const QString kKopiFejlede = QStringLiteral("Kvistborg kunne ikke oprette kontoen (%1) i det nye regnskab.");

void fejl(BeskedSvarer& svarer, const QString& tekst) {
    svarer.Besked(tekst, kKanIkkeOprettes, MB_OK | MB_ICONWARNING);
}

// Only IDYES counts as consent; any other answer is a no.
bool ja(BeskedSvarer& svarer, const QString& tekst, const QString& titel, unsigned ikon) {
    return svarer.Besked(tekst, titel, MB_YESNO | ikon) == IDYES;
}

// Text that cannot be read gives 0, which lies outside the 1 to 99999 that TjekKonto accepts, so
// letters and a typed 0 are refused alike. Where the two must be told apart, kontoVaerdi is used.
qint64 heltal(const QString& tekst) {
    qint64 v = 0;
    return TryStrToInt64(tekst.trimmed(), v) ? v : 0;
}

bool kontoVaerdi(const QString& tekst, qint64& v) {
    return TryStrToInt64(tekst.trimmed(), v);
}

// The number in the form the chart file gets: "01010" becomes "1010".
QString nytNr(const KontoIndtastning& k) {
    return QString::number(heltal(k.Nr));
}

// Compares values, not texts, so retyping "1010" as "01010" is no change and raises no question
// about the number being in use.
bool nrAendret(const KontoIndtastning& k) {
    return !k.Ny && heltal(k.Nr) != heltal(k.GammeltNr);
}

// Asks before changing a field of an account with postings.
bool spoergPosteret(BeskedSvarer& svarer, const QString& felt) {
    return ja(svarer,
              QStringLiteral("Du er ved at ændre %1 på en konto, der allerede er posteret på.\r%2")
                  .arg(felt, txt::OenskerDuAtFortsaette()),
              QStringLiteral("Ændring af %1").arg(felt), MB_ICONWARNING);
}

} // namespace

// The position in the list is the value of Anvendelse, so the order of each pair must stay:
// TjekMomsAnvendelse looks its word up that way.
QStringList AnvendelsesOrd(int type) {
    switch (type) {
    case 0: return {QStringLiteral("Udgifter"), QStringLiteral("Indtægter")};
    case 1: return {QStringLiteral("Aktiver"), QStringLiteral("Passiver")};
    case 2: return {txt::AktiverUdgifter(), txt::PassiverIndtaegter()};
    default: return {QStringLiteral("Afsnit"), QStringLiteral("Sektion")};
    }
}

const QStringList& NiveauNavne() {
    static const QStringList navne{QStringLiteral("Intern"), QStringLiteral("Delsum"), QStringLiteral("Sum"),
                                   QStringLiteral("Subtotal"), QStringLiteral("Total")};
    return navne;
}

const QStringList& GenvejBogstaver() {
    // Built once, at the first call. The empty first entry is the choice of no shortcut, which
    // TjekKonto lets through without looking for a holder.
    static const QStringList bogstaver = [] {
        QStringList l{QString()};
        for (char c = 'A'; c <= 'Z'; ++c)
            l << QString(QChar(c));
        l << QStringLiteral("Æ") << QStringLiteral("Ø") << QStringLiteral("Å");
        return l;
    }();
    return bogstaver;
}

KontoplanFilLinjer KontoplanFilLinjer::laes(const QString& mappe) {
    KontoplanFilLinjer f;
    f.linjer = LaesKontoplanLinjer(KontoplanFil(mappe));
    for (const QString& l : f.linjer) {
        const QStringList felter = KontoplanFelter(l);
        // By the number's key: a number written with leading zeros is the number.
        const std::optional<qint64> nr = Kontonoegle(felter.value(kfNr));
        // Every line adds an entry, even one whose number has no key, because GemKonto uses a
        // position in numre as the position in linjer.
        f.numre << (nr ? QString::number(*nr) : felter.value(kfNr));
        // Lines without a name field are passed over, so a position in navne does not point to a
        // line; the list serves only to tell whether a name is in use.
        if (felter.size() > kfNavn) f.navne << felter[kfNavn];
    }
    return f;
}

bool TjekKonto(const KontoIndtastning& k, const KontoplanFilLinjer& fil, const Kontoplan& kontoplan,
               const RegnskabsEgenskaber& e, BeskedSvarer& svarer) {
    // These limits concern only an existing account with postings; a new one goes straight to the
    // number.
    if (!k.Ny && k.NrLaast) {
        // Sum and Tekst (2 and 3) are refused outright here, while a change between Drift and
        // Status is only asked about below.
        if (k.Type > 1) {
            fejl(svarer, QStringLiteral("Der er allerede posteret på denne konto. Du kan ikke ændre den til en "
                                        "%1-konto.")
                             .arg(KontotypeNavn(k.Type)));
            return false;
        }
        if (KontotypeNavn(k.Type) != k.RaekkeType && !spoergPosteret(svarer, QStringLiteral("kontotype")))
            return false;
        if (k.Moms != k.MomsVedStart && !spoergPosteret(svarer, QStringLiteral("momskode"))) return false;
    }
    if (k.Nr.trimmed().isEmpty()) {
        fejl(svarer, kUdfyldes.arg(txt::KontoNr()));
        return false;
    }
    // From here on nr is the typed number as a value, and past the range check it is known to lie
    // in 1 to 99999; the Sum check further down compares against it.
    const qint64 nr = heltal(k.Nr);
    if (nr < 1 || nr > 99999) {
        fejl(svarer, kInterval);
        return false;
    }
    // "01010" is the number 1010: compared as the file writes it.
    if ((k.Ny || nrAendret(k)) && fil.numre.contains(QString::number(nr))) {
        fejl(svarer, txt::DetAngivneErIBrug().arg(QStringLiteral("kontonr. ") + k.Nr));
        return false;
    }
    // A Tekst account may go without a name, for instance as an empty line in the chart.
    if (k.Navn.isEmpty() && !k.erType(Kontotype::Tekst)) {
        fejl(svarer, kUdfyldes.arg(txt::Kontonavn()));
        return false;
    }
    // An edited account finds its own name in fil.navne, so keeping it, or changing only its
    // capitals, must not count as a clash. A new account has no entry of its own to excuse.
    const bool egetNavn = !k.Ny && k.Navn.compare(k.NavnVedStart, Qt::CaseInsensitive) == 0;
    if (!k.Navn.isEmpty() && !egetNavn && fil.navne.contains(k.Navn, Qt::CaseInsensitive) &&
        !ja(svarer,
            QStringLiteral("Kontonavnet \"%1\" er allerede i brug. %2").arg(k.Navn, txt::OenskerDuAtFortsaette()),
            txt::Kontonavn(), MB_ICONQUESTION))
        return false;
    // Asked here because GemKonto will carry the new number into the properties. An account that
    // is both a reconciliation and a VAT account gets one question, worded for the first.
    if (nrAendret(k)) {
        qint64 gammel = 0;
        const bool afstem = !AfstemningskontoNavn(e, k.GammeltNr).isEmpty();
        const bool moms = kontoVaerdi(k.GammeltNr, gammel) && ErMomskonto(e.Moms, gammel);
        if ((afstem || moms) &&
            !ja(svarer,
                QStringLiteral("Kontoen \"%1\" anvendes som %2. Du er ved at ændre kontonummeret. Kvistborg vil "
                               "opdatere kontonummeret i regnskabets egenskaber. %3")
                    .arg(k.GammeltNr, afstem ? QStringLiteral("afstemningskonto") : QStringLiteral("momskonto"),
                         txt::OenskerDuAtFortsaette()),
                txt::Kontonavn(), MB_ICONQUESTION))
            return false;
    }
    if (k.erType(Kontotype::Sum)) {
        qint64 fra = 0;
        if (k.SumFra.trimmed().isEmpty()) {
            fejl(svarer, kUdfyldes.arg(QStringLiteral("Sum fra konto")));
            return false;
        }
        if (!kontoVaerdi(k.SumFra, fra)) {
            fejl(svarer, kInterval);
            return false;
        }
        // The sum must start below its own account: for Sum account 1999 a start at 1000 passes
        // and one at 1999 does not.
        if (fra >= nr) {
            fejl(svarer, QStringLiteral("\"Fra konto\" skal være mindre end Sum-kontoen"));
            return false;
        }
    }
    if (!k.Genvej.isEmpty()) {
        QString indehaver;
        KontoForGenvej(kontoplan, k.Genvej, indehaver);
        // An edited account may keep the shortcut it already holds. The holder is compared with
        // the old number, since the chart in memory still knows the account by that one.
        if (!indehaver.isEmpty() && (k.Ny || indehaver != k.GammeltNr)) {
            fejl(svarer,
                 QStringLiteral("Genvejen \"%1\" benyttes i forvejen af kontoen %2").arg(k.Genvej, indehaver));
            return false;
        }
    }
    return true;
}

bool TjekNytAar(const KontoIndtastning& k, const RegnskabsTilstand& t, BeskedSvarer& svarer,
                QString& kopiMappe) {
    // Emptied first, so that every return before the last leaves no folder, and a yes to one of
    // the questions means going on without a copy.
    kopiMappe.clear();
    if (!t.NytAarTilknyttet) return true;
    if (!k.Ny)
        return ja(svarer,
                  QStringLiteral("Bemræk! Ændringer i ”Egenskaber” på allerede oprettede konti overføres ikke "
                                 "automatisk til det nye regnskab. Eventuelle ændringer skal derfor også "
                                 "foretages i det nye regnskab. ") +
                      txt::OenskerDuAtFortsaette(),
                  txt::Advarsel(), MB_ICONWARNING);
    const QString nr = nytNr(k);
    // The user may still create the account in this set alone.
    if (t.NytAarMappe.isEmpty() || !QDir(t.NytAarMappe).exists())
        return ja(svarer,
                  kFinderIkkeNytAar + QStringLiteral("\r\n\r\n") + kKopiFejlede.arg(nr) + QLatin1Char(' ') +
                      txt::OenskerDuAtFortsaette(),
                  txt::Fejl(), MB_ICONERROR);
    for (const QString& l : LaesKontoplanLinjer(KontoplanFil(t.NytAarMappe))) {
        // The comma ends the number: looking for "101," does not stop at account 1010.
        if (!l.startsWith(nr + QLatin1Char(','))) continue;
        // With the number taken in the next year nothing is copied there, whatever the name; the
        // question shows both names so that the user can see whether they are the same account.
        return ja(svarer,
                  QStringLiteral("Konto %1 findes allerede i det nye regnskab med kontonavnet \"%2\". Ønsker du at "
                                 "oprette en konto \"%1 %3\" i dette regnskab?")
                      .arg(nr, KontoplanFelter(l).value(kfNavn), k.Navn),
                  txt::Advarsel(), MB_ICONWARNING);
    }
    // Reached only for a new account whose number was not found in a next year that is there; no
    // question is needed.
    kopiMappe = t.NytAarMappe;
    return true;
}

bool TjekMomsAnvendelse(const KontoIndtastning& k, const RegnskabsEgenskaber& e, BeskedSvarer& svarer) {
    // Usage is weighed against VAT only for Drift accounts with a code, in a set that uses VAT.
    if (e.IngenMoms() || k.Moms.isEmpty() || !k.erType(Kontotype::Drift)) return true;
    const bool udland = ErMomsAfKoebIUdlandet(e.Moms, k.Moms);
    const bool indtaegt = k.Anvendelse == 1;
    bool advar = false;
    // A code for sales only passes with usage 1 and warns with 0; one for purchases only does the
    // reverse; one for both passes with either. A code with udland set counts as a purchase code
    // even if it is a sales code too, so it warns with usage 1.
    if (ErSalgsmomskode(e.Moms, k.Moms) && !udland && indtaegt)
        advar = false;
    else if (!ErKoebsmomskode(e.Moms, k.Moms) && !udland)
        advar = true;
    else
        advar = indtaegt;
    if (!advar) return true;
    // The first word is the usage chosen and the second its opposite, the side the code belongs
    // to.
    return ja(svarer,
              QStringLiteral("Kontoens anvendelse er sat til %1, mens den valgte momskode anvendes til %2.\r%3")
                  .arg(AnvendelsesOrd(0).value(k.Anvendelse),
                       indtaegt ? QStringLiteral("udgifter") : QStringLiteral("indtægter"),
                       txt::OenskerDuAtFortsaette()),
              txt::Advarsel(), MB_ICONWARNING);
}

// The order is the file's layout, which readers index by kfNr, kfNavn and the like. Fields the
// type has no use for are written empty, so turning a Drift account into a Sum account drops its
// VAT code, shortcut and department.
QStringList KontoLinjeFelter(const KontoIndtastning& k) {
    const bool driftStatus = k.Type <= 1;
    QString budget;
    qint64 b = 0;
    // A budget that cannot be read as a whole number is written as empty, not as 0.
    if (!k.Budget.trimmed().isEmpty() && TryStrToInt64(CleanIntegerText(k.Budget), b)) budget = FormatThousands(b);
    // The balance of a new account starts as "0,00"; an edited one keeps the text of its row, and
    // a Tekst account has none.
    return {nytNr(k),
            k.Navn,
            KontotypeNavn(k.Type),
            driftStatus ? k.Moms : QString(),
            k.erType(Kontotype::Sum) ? k.SumFra.trimmed() : QString(),
            driftStatus ? k.Genvej : QString(),
            driftStatus ? k.Afdeling : QString(),
            k.erType(Kontotype::Tekst) ? QString() : (k.Ny ? QStringLiteral("0,00") : k.Saldo),
            budget,
            QString::number(k.Anvendelse),
            QString::number(k.Niveau)};
}

void SorterKontoplanLinjer(QStringList& linjer) {
    // Compared as numbers, 900 comes before 1010; plain text order would put it after.
    std::stable_sort(linjer.begin(), linjer.end(), [](const QString& a, const QString& b) {
        return CompareNumberText(KontoplanFelter(a).value(kfNr), KontoplanFelter(b).value(kfNr)) < 0;
    });
}

void TilfoejKontoplanLinje(const QString& mappe, const QString& linje) {
    const QString fil = KontoplanFil(mappe);
    // Read from the folder at the time of the call, because GemKonto uses this for the next year's
    // chart, whose lines are not those in its own fil.
    QStringList linjer = LaesKontoplanLinjer(fil);
    linjer << linje;
    SorterKontoplanLinjer(linjer);
    SkrivKontoplanLinjer(fil, linjer);
}

bool GemKonto(const KontoIndtastning& k, KontoplanFilLinjer fil, Kontoplan& kontoplan, RegnskabsEgenskaber& e,
              const QString& mappe, double slutDato, const QString& kopiMappe, BeskedSvarer& svarer) {
    // The line is made once and used for both years, so the copy in the next year is the same text
    // as the line written here.
    const QStringList felter = KontoLinjeFelter(k);
    const QString linje = KontoplanLinje(felter);
    const QString nr = felter[kfNr];
    bool afstemAendret = false;
    if (!k.Ny) {
        // Every reference the properties keep follows the account: reconciliation and VAT alike.
        if (nr != k.GammeltNr || k.Navn != k.NavnVedStart) {
            // Only this list sets afstemAendret; changes in the other lists and in the VAT lines
            // do not show in the result. All of them must be done before EgenskabsBytes and
            // filBytes are called, or the old numbers would be written.
            for (KontoPost& p : e.AfstemKonti) {
                if (p.nummer != k.GammeltNr) continue;
                p.nummer = nr;
                p.navn = k.Navn;
                afstemAendret = true;
            }
            // The collective, duty and forecast accounts are lists of the same kind.
            for (std::vector<KontoPost>* liste :
                 {&e.DebitorKonti, &e.KreditorKonti, &e.AfgiftKonti, &e.LiquidityPrognoseAccounts})
                for (KontoPost& p : *liste) {
                    if (p.nummer != k.GammeltNr) continue;
                    p.nummer = nr;
                    p.navn = k.Navn;
                }
            // The single accounts: exchange-rate differences, VAT settlement and the webshop's.
            if (nr != k.GammeltNr)
                for (QString* konto : {&e.KursDifSalg, &e.KursDifKoeb, &e.Momsafregningskonto, &e.FreightAccount,
                                       &e.PaymentAccount, &e.CardAccount})
                    if (konto->trimmed() == k.GammeltNr) *konto = nr;
            // The VAT lines are matched by value, so a line holding "01010" follows account 1010.
            // A line whose account text is no number is left alone.
            qint64 gammel = 0;
            if (kontoVaerdi(k.GammeltNr, gammel))
                for (MomsLinje& m : e.Moms.linjer) {
                    qint64 konto = 0;
                    if (!kontoVaerdi(m.konto, konto) || konto != gammel) continue;
                    m.konto = nr;
                    m.kontonavn = k.Navn;
                }
        }
        const std::optional<qint64> gammeltNr = Kontonoegle(k.GammeltNr);
        // The old number is brought to the form laes gave numre, with the raw text where there is
        // no key; otherwise "01010" would not be found and the account would be added a second
        // time.
        const qsizetype i = fil.numre.indexOf(gammeltNr ? QString::number(*gammeltNr) : k.GammeltNr);
        if (i >= 0)
            fil.linjer[i] = linje;
        else
            fil.linjer << linje; // the list and the file disagreed: the account is written anyway
    } else {
        fil.linjer << linje;
    }
    // A new account goes into the linked next year first: a kill between the two leaves it in the
    // next year alone, where it does no harm and where the next save of it asks before copying
    // again, never in this year alone, which the next year's update does not carry over.
    if (!kopiMappe.isEmpty()) {
        // Looked at again, since the folder may have gone after TjekNytAar found it, for instance
        // with a drive that was removed.
        if (QDir(kopiMappe).exists()) {
            try {
                TilfoejKontoplanLinje(kopiMappe, linje);
            } catch (const KvistError&) {
                // The failure is told but not passed on, so this year's chart is still written
                // below.
                svarer.Besked(kKopiFejlede.arg(nr), txt::Fejl(), MB_OK | MB_ICONERROR);
            }
        } else {
            svarer.Besked(kFinderIkkeNytAar + QStringLiteral("\r\n\r\n") + kKopiFejlede.arg(nr), txt::Fejl(),
                          MB_OK | MB_ICONERROR);
        }
    }

    // A new line was put last and a changed number may belong elsewhere, so the lines are sorted
    // before their bytes are taken.
    SorterKontoplanLinjer(fil.linjer);
    // This year's chart and the properties that keep the references to its accounts, as one step
    // (without a set folder, no set open, there are no properties to write).
    const QString kontoplanFil = KontoplanFil(mappe);
    std::vector<TSkridtfil> filer{{QFileInfo(kontoplanFil).fileName(), NavnVaerdiListe(fil.linjer).bytes(), false}};
    // The properties join the step only when they belong to the folder being written. Compared as
    // QDir, a trailing slash makes no difference.
    const bool egenskaber = !e.Sti.isEmpty() && QDir(e.Sti) == QDir(mappe);
    if (egenskaber) {
        // The departments the properties keep are those of the chart as written.
        Kontoplan ny;
        // A temporary chart is used because kontoplan must keep the old accounts until the files
        // are written.
        ny.indlaesLinjer(fil.linjer);
        ny.opdaterAfdelingsliste(e.AfdelingsListe);
        // "moms.dat" with its record in the same step, whether or not its bytes change.
        filer.push_back({QStringLiteral("moms.dat"), e.Moms.filBytes(), true});
        // Taken after the department list was rebuilt, so that the file gets the new list.
        filer.push_back({kRegnskabFil, e.EgenskabsBytes(), false});
    }
    // An error thrown here leaves before the reload, so the chart in memory still matches the
    // files as they were.
    SkrivSkridt(mappe, filer);

    // Sum rows and changed budgets need the totals written again; else the file as it stands.
    if (k.Budget != k.BudgetVedStart || k.erType(Kontotype::Sum))
        kontoplan.genindlaes(mappe, slutDato);
    else
        kontoplan.indlaes(KontoplanFil(mappe));
    kontoplan.opdaterAfdelingsliste(e.AfdelingsListe);
    // When the properties were part of the step they are already on disk; this saves those that
    // belong to another folder.
    if (!e.Sti.isEmpty() && !egenskaber) e.GemEgenskaber();
    return afstemAendret;
}

bool KontoHarPoster(const QString& mappe, qint64 nr) {
    // The name is cut to its last part because the lookup is given the folder separately.
    return FilFindesIMappe(mappe, QFileInfo(PosteringsfilNavn(nr, mappe)).fileName());
}

// The first state that fits decides, so a closed set gets its own notice even if a next year is
// linked. False comes only from an answer, in the two questions at the end.
bool OpretKontoAdvarsler(const RegnskabsTilstand& t, bool opret, BeskedSvarer& svarer) {
    if (t.RegnskabAfsluttet) {
        svarer.Besked(QStringLiteral("Regnskabet er afsluttet. Der bør normalt ikke ændres i kontoplanen, da dette "
                                     "kan få konsekvenser for det nye regnskab ved overførsel af "
                                     "efterposteringer. "),
                      txt::Information(), MB_OK | MB_ICONINFORMATION);
        return true;
    }
    if (t.NytAarMangler) {
        svarer.Besked(QStringLiteral("Bemærk! Du har oprettet et nyt regnskab (nyt år), som er sammenhængende med "
                                     "dette regnskab. Det nye regnskab findes ikke, og derfor kan kontokort ikke "
                                     "ændres eller oprettes."),
                      txt::Information(), MB_OK | MB_ICONINFORMATION);
        return true;
    }
    if (!t.NytAarTilknyttet) return true;
    // Anything but OK, closing the box included, stops.
    if (svarer.Besked(QStringLiteral("Bemærk! Du har oprettet et nyt regnskab (nyt år), som er sammenhængende med "
                                     "dette regnskab, som endnu ikke er afsluttet.\r\n\r\nNår du skaber en ny "
                                     "konto overføres denne automatisk også til det nye regnskab. Ændringer i "
                                     "”Egenskaber” på allerede oprettede konti overføres derimod ikke. Eventuelle "
                                     "ændringer skal derfor også foretages i det nye regnskab."),
                      txt::Information(), MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return false;
    // Asked only when creating: a new account is carried forward to the next year, not back to the
    // previous one.
    if (opret && t.ForrigeAarIkkeAfsluttet)
        return ja(svarer,
                  QStringLiteral("Du er ved at skabe en ny konto. Bemærk at denne IKKE oprettes i det gamle "
                                 "regnskab, som endnu ikke er afsluttet. Alternativt kan du i stedet skabe kontoen "
                                 "i det gamle regnskab, så overføres den automatisk til det nye. ") +
                      txt::OenskerDuAtFortsaette(),
                  QStringLiteral("Ny konto i nyt år"), MB_ICONWARNING);
    return true;
}

} // namespace kvist
